#include "ui/teacherdialog.h"

#include "drawing/screenfit.h"
#include "ui/controls.h"

namespace tellura {

TeacherDialog::TeacherDialog(const QString& question, double factor, QWidget* parent)
    : QDialog(parent) {
    const double f = factor;
    setWindowTitle("Docent");
    setFixedSize(scaled(380, f), scaled(172, f));
    setFont(windowFont(14, f));

    VraagLabel = new QLabel(question, this);
    VraagLabel->setObjectName("VraagLabel");
    place(VraagLabel, 10, 8, 360, 76, f);
    VraagLabel->setWordWrap(true);
    VraagLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VraagLabel->setAccessibleName("Vraag");
    setAccessibleDescription(question);

    auto* wachtwoordLabel = new QLabel("&Wachtwoord van de docent:", this);
    place(wachtwoordLabel, 10, 90, 360, 24, f);
    WachtwoordVeld = new QLineEdit(this);
    WachtwoordVeld->setObjectName("WachtwoordVeld");
    place(WachtwoordVeld, 10, 114, 360, 26, f);
    WachtwoordVeld->setEchoMode(QLineEdit::Password);
    nameAfterLabel(WachtwoordVeld, wachtwoordLabel);

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    place(OkButton, 190, 142, 85, 26, f);
    OkButton->setDefault(true);
    OkButton->setAccessibleName("OK");
    AnnulerenButton = new QPushButton("Annuleren", this);
    AnnulerenButton->setObjectName("AnnulerenButton");
    place(AnnulerenButton, 285, 142, 85, 26, f);
    AnnulerenButton->setAccessibleName("Annuleren");
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(AnnulerenButton, &QPushButton::clicked, this, &QDialog::reject);
    WachtwoordVeld->setFocus();
}

QString noTeacherPasswordText() {
    return QStringLiteral("Op deze computer is geen wachtwoord voor de docent ingesteld, dus "
                          "dit blijft dicht. De beheerder stelt het in met de opdracht: sudo "
                          "tellura --docentwachtwoord");
}

bool askTeacher(const TeacherGate& gate, const QString& question, double factor, QWidget* parent) {
    const QString title = QStringLiteral("Docent");
    if (!gate.ready()) {
        showMessage(parent, QMessageBox::Information, title, noTeacherPasswordText(), factor);
        return false;
    }
    TeacherDialog dialog(question, factor, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (gate.accepts({dialog.password()})) return true;
    showMessage(parent, QMessageBox::Warning, title,
                QStringLiteral("Dit wachtwoord klopt niet. Alleen de docent kan dit openen."),
                factor);
    return false;
}

} // namespace tellura
