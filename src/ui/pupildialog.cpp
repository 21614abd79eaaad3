#include "ui/pupildialog.h"

#include "drawing/colours.h"
#include "drawing/screenfit.h"
#include "ui/controls.h"

#include <QSettings>

namespace tellura {

PupilDialog::PupilDialog(const Pupil& known, bool required, double factor, QWidget* parent)
    : QDialog(parent), required_(required) {
    const double f = factor;
    setWindowTitle(required ? "Klassentoets: wie ben je?" : "Wie ben je?");
    setFixedSize(scaled(360, f), scaled(190, f));
    setFont(windowFont(14, f));

    auto* uitleg = new QLabel(required ? "Vul je naam en je klas in. Ze komen bij je uitslag."
                                       : "Je naam en klas komen bij je resultaten (mag leeg).",
                              this);
    place(uitleg, 10, 8, 340, 40, f);
    uitleg->setWordWrap(true);

    auto* naamLabel = new QLabel("&Naam:", this);
    place(naamLabel, 10, 54, 70, 26, f);
    NaamVeld = new QLineEdit(known.name, this);
    NaamVeld->setObjectName("NaamVeld");
    place(NaamVeld, 85, 54, 265, 26, f);
    NaamVeld->setMaxLength(kMaxPupilText + 20); // the check says what is too long
    nameAfterLabel(NaamVeld, naamLabel);

    auto* klasLabel = new QLabel("&Klas:", this);
    place(klasLabel, 10, 86, 70, 26, f);
    KlasVeld = new QLineEdit(known.klas, this);
    KlasVeld->setObjectName("KlasVeld");
    place(KlasVeld, 85, 86, 120, 26, f);
    KlasVeld->setMaxLength(kMaxPupilText + 20);
    nameAfterLabel(KlasVeld, klasLabel);

    FoutLabel = new QLabel(this);
    FoutLabel->setObjectName("FoutLabel");
    place(FoutLabel, 10, 116, 340, 36, f);
    FoutLabel->setWordWrap(true);
    FoutLabel->setFont(windowFont(13, f));
    setTextColour(FoutLabel, kMaroon);

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    place(OkButton, 170, 154, 85, 28, f);
    OkButton->setDefault(true);
    AnnulerenButton = new QPushButton("Annuleren", this);
    AnnulerenButton->setObjectName("AnnulerenButton");
    place(AnnulerenButton, 265, 154, 85, 28, f);
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (check()) accept();
    });
    connect(AnnulerenButton, &QPushButton::clicked, this, &QDialog::reject);
    NaamVeld->setFocus();
    NaamVeld->selectAll();
}

Pupil PupilDialog::pupil() const {
    return {cleanPupilText(NaamVeld->text()), cleanPupilText(KlasVeld->text())};
}

bool PupilDialog::check() {
    const QString naam = pupilNameError(NaamVeld->text(), required_);
    const QString klas = pupilClassError(KlasVeld->text(), required_);
    FoutLabel->setText(naam.isEmpty() ? klas : naam);
    if (!naam.isEmpty())
        NaamVeld->setFocus();
    else if (!klas.isEmpty())
        KlasVeld->setFocus();
    return naam.isEmpty() && klas.isEmpty();
}

Pupil rememberedPupil(QSettings& settings) {
    return {settings.value("Leerling/naam").toString(), settings.value("Leerling/klas").toString()};
}

void rememberPupil(QSettings& settings, const Pupil& p) {
    settings.setValue("Leerling/naam", p.name);
    settings.setValue("Leerling/klas", p.klas);
}

} // namespace tellura
