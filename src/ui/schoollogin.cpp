#include "ui/schoollogin.h"

#include "drawing/colours.h"
#include "drawing/screenfit.h"
#include "ui/controls.h"

#include <QAccessible>

namespace tellura {

ServerWaitDialog::ServerWaitDialog(double f, QWidget* parent, const QString& explanation)
    : QDialog(parent) {
    setWindowTitle("Klassentoets");
    setFixedSize(scaled(360, f), scaled(110, f));
    setFont(windowFont(14, f));
    Uitleg = new QLabel(explanation, this);
    Uitleg->setObjectName("Uitleg");
    place(Uitleg, 10, 8, 340, 56, f);
    Uitleg->setWordWrap(true);
    AnnulerenButton = new QPushButton("Annuleren", this);
    AnnulerenButton->setObjectName("AnnulerenButton");
    place(AnnulerenButton, 265, 74, 85, 28, f);
    AnnulerenButton->setAccessibleDescription(Uitleg->text());
    connect(AnnulerenButton, &QPushButton::clicked, this, &QDialog::reject);
    AnnulerenButton->setFocus();
}

SchoolLoginDialog::SchoolLoginDialog(const QString& user, const QString& problem, double f,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Klassentoets: aanmelden bij school");
    setFixedSize(scaled(380, f), scaled(200, f));
    setFont(windowFont(14, f));

    FoutLabel = new QLabel(problem + " Meld je aan met je eigen schoolaccount.", this);
    FoutLabel->setObjectName("FoutLabel");
    place(FoutLabel, 10, 8, 360, 56, f);
    FoutLabel->setWordWrap(true);

    auto* accountLabel = new QLabel("&Schoolaccount:", this);
    place(accountLabel, 10, 72, 120, 26, f);
    AccountVeld = new QLineEdit(user, this);
    AccountVeld->setObjectName("AccountVeld");
    place(AccountVeld, 135, 72, 235, 26, f);
    AccountVeld->setMaxLength(63); // the longest login the server knows
    nameAfterLabel(AccountVeld, accountLabel);

    auto* wachtwoordLabel = new QLabel("&Wachtwoord:", this);
    place(wachtwoordLabel, 10, 104, 120, 26, f);
    WachtwoordVeld = new QLineEdit(this);
    WachtwoordVeld->setObjectName("WachtwoordVeld");
    place(WachtwoordVeld, 135, 104, 235, 26, f);
    WachtwoordVeld->setEchoMode(QLineEdit::Password);
    nameAfterLabel(WachtwoordVeld, wachtwoordLabel);
    WachtwoordVeld->setAccessibleDescription(FoutLabel->text());

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    place(OkButton, 190, 164, 85, 28, f);
    OkButton->setDefault(true);
    AnnulerenButton = new QPushButton("Annuleren", this);
    AnnulerenButton->setObjectName("AnnulerenButton");
    place(AnnulerenButton, 285, 164, 85, 28, f);
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (!AccountVeld->text().trimmed().isEmpty() && !WachtwoordVeld->text().isEmpty())
            return accept();
        FoutLabel->setText("Vul je schoolaccount en je wachtwoord in.");
        QAccessibleEvent changed(FoutLabel, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        // The field that gets the focus says it too, so that a screen reader reads it out.
        QLineEdit* empty = AccountVeld->text().trimmed().isEmpty() ? AccountVeld : WachtwoordVeld;
        empty->setAccessibleDescription(FoutLabel->text());
        empty->setFocus();
    });
    connect(AnnulerenButton, &QPushButton::clicked, this, &QDialog::reject);
    (user.isEmpty() ? AccountVeld : WachtwoordVeld)->setFocus();
}

ServerLogin SchoolLoginDialog::login() const {
    return {AccountVeld->text().trimmed(), WachtwoordVeld->text()};
}

} // namespace tellura
