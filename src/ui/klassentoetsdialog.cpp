#include "ui/klassentoetsdialog.h"

#include "drawing/colours.h"
#include "drawing/screenfit.h"
#include "series/toetsdruk.h"
#include "ui/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>

namespace tellura {

namespace {

const char* const kNivoItems[3] = {" Starter", " Durver", " Prof !"};

} // namespace

KlassentoetsDialog::KlassentoetsDialog(const ThemeRegistry& themes, const QImage& barBitmap,
                                       int nivo, double factor, QWidget* parent)
    : QDialog(parent), bar_(barBitmap), factor_(factor), seed_(newToetsSeed()) {
    const double f = factor;
    setWindowTitle("Klassentoets");
    setFixedSize(scaled(420, f), scaled(350, f));
    setFont(windowFont(14, f));

    auto* themeBox = new QGroupBox("Thema's", this);
    place(themeBox, 10, 8, 200, 300, f);
    setTextColour(themeBox, kPurple);
    for (int t = 1; t <= kThemeCount; ++t) {
        auto* box = new QCheckBox(" " + themeName(t), themeBox);
        place(box, 10, 22 + 27 * (t - 1), 185, 26, f);
        // Only themes this version has can be in a test.
        box->setEnabled(themes.find(t) != nullptr);
        box->setChecked(box->isEnabled());
        connect(box, &QCheckBox::toggled, this, [this] { update(); });
        ThemeBoxes[t] = box;
    }

    auto* nivoBox = new QGroupBox("Niveau", this);
    place(nivoBox, 220, 8, 190, 110, f);
    setTextColour(nivoBox, kPurple);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(kNivoItems[i], nivoBox);
        place(r, 10, 24 + 27 * i, 170, 26, f);
        group->addButton(r, i);
        NivoItems[i] = r;
    }
    NivoItems[std::clamp(nivo, 1, 3) - 1]->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) update();
    });

    auto* vragenLabel = new QLabel("Aantal vragen:", this);
    place(vragenLabel, 220, 128, 110, 26, f);
    VragenVeld = new QSpinBox(this);
    place(VragenVeld, 335, 128, 75, 26, f);
    VragenVeld->setRange(kMinToetsVragen, kMaxToetsVragen);
    VragenVeld->setValue(10);
    connect(VragenVeld, &QSpinBox::valueChanged, this, [this] { update(); });

    auto* codeCaption = new QLabel("Toetscode:", this);
    place(codeCaption, 220, 162, 190, 22, f);
    CodeLabel = new QLabel(this);
    place(CodeLabel, 220, 184, 190, 38, f);
    CodeLabel->setFont(windowFont(28, f, true));
    CodeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(CodeLabel, kBlue);
    FoutLabel = new QLabel(this);
    place(FoutLabel, 220, 224, 190, 42, f);
    FoutLabel->setWordWrap(true);
    FoutLabel->setFont(windowFont(13, f));
    setTextColour(FoutLabel, kMaroon);

    NieuweCodeButton = new QPushButton("Nieuwe code", this);
    place(NieuweCodeButton, 220, 270, 92, 30, f);
    connect(NieuweCodeButton, &QPushButton::clicked, this, [this] { NieuweCodeButtonClick(); });
    AfdrukkenButton = new QPushButton("Afdrukken...", this);
    place(AfdrukkenButton, 318, 270, 92, 30, f);
    connect(AfdrukkenButton, &QPushButton::clicked, this, [this] { AfdrukkenButtonClick(); });
    SluitenButton = new QPushButton("Sluiten", this);
    place(SluitenButton, 318, 310, 92, 30, f);
    connect(SluitenButton, &QPushButton::clicked, this, &QDialog::accept);

    askOverwrite = [this](const QString& path) {
        QMessageBox box(QMessageBox::Question, "Klassentoets",
                        QString("Het bestand \"%1\" bestaat al. Wilt u het vervangen?")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton("Vervangen", QMessageBox::YesRole);
        QPushButton* no = box.addButton("Niet vervangen", QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.setFont(windowFont(kMessagePixels, factor_));
        box.exec();
        return box.clickedButton() == yes;
    };
    tell = [this](QMessageBox::Icon icon, const QString& text) {
        showMessage(this, icon, "Klassentoets", text, factor_);
    };
    // Check marks, radio dots and the spin arrows grow with the fonts, as in the test window.
    setStyleSheet(QString("QCheckBox::indicator, QRadioButton::indicator { width: %1px; height: "
                          "%1px; } QSpinBox::up-button, QSpinBox::down-button { width: %2px; }")
                      .arg(scaled(14, f))
                      .arg(scaled(18, f)));
    update();
}

ToetsKeuze KlassentoetsDialog::keuze() const {
    ToetsKeuze k;
    for (int t = 1; t <= kThemeCount; ++t)
        k.themes[t] = ThemeBoxes[t]->isChecked() && ThemeBoxes[t]->isEnabled();
    for (int i = 0; i < 3; ++i)
        if (NivoItems[i]->isChecked()) k.nivo = i + 1;
    k.vragen = VragenVeld->value();
    k.seed = seed_;
    return k;
}

void KlassentoetsDialog::update() {
    const ToetsKeuze k = keuze();
    const QString why = toetsKeuzeFout(k);
    CodeLabel->setText(why.isEmpty() ? encodeToets(k) : QString());
    FoutLabel->setText(why);
    AfdrukkenButton->setEnabled(why.isEmpty());
}

void KlassentoetsDialog::NieuweCodeButtonClick() {
    seed_ = newToetsSeed();
    update();
}

void KlassentoetsDialog::AfdrukkenButtonClick() {
    if (code().isEmpty()) return;
    QString bare = code();
    bare.remove('-');
    const QString path = QFileDialog::getSaveFileName(
        this, "Klassentoets afdrukken", QDir::home().filePath("klassentoets-" + bare + ".pdf"),
        "PDF-bestanden (*.pdf)", nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) printTo(path);
}

bool KlassentoetsDialog::printTo(const QString& path) {
    const ToetsKeuze k = keuze();
    if (!toetsKeuzeFout(k).isEmpty()) return false;
    if (QFileInfo::exists(path) && !askOverwrite(path)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString why = writeToetsPdf(buildToetsDocument(k, bar_), path);
    QApplication::restoreOverrideCursor();
    if (!why.isEmpty()) {
        tell(QMessageBox::Warning, why);
        return false;
    }
    tell(QMessageBox::Information,
         QString("De toets %1 staat in \"%2\".").arg(code(), QDir::toNativeSeparators(path)));
    return true;
}

} // namespace tellura
