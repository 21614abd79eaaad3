#include "ui/leerlingdialog.h"

#include <QAccessible>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tellura;

TEST(LeerlingDialog, AClassTestNeedsANameAndAClass) {
    struct Case {
        QString naam, klas;
        bool required;
        QString fout;      // empty: accepted
        const char* focus; // the field that has the focus after OK
    };
    const Case cases[] = {
        {"", "", true, "Vul je naam in.", "naam"},
        {"  Anna  de Vries ", "", true, "Vul je klas in.", "klas"},
        {"Anna3", "5V2", true,
         "Het teken \"3\" kan niet in je naam. Een naam heeft letters, spaties, streepjes en "
         "apostroffen.",
         "naam"},
        {"Zoë O'Brien", " 5V2 ", true, "", nullptr},
        {"", "", false, "", nullptr},
        {"Anna", "5V2!", false,
         "Het teken \"!\" kan niet in je klas. Een klas heeft letters, cijfers, spaties, "
         "streepjes en punten.",
         "klas"},
    };
    for (const Case& c : cases) {
        LeerlingDialog d({}, c.required, 1.0, nullptr);
        d.show();
        d.NaamVeld->setText(c.naam);
        d.KlasVeld->setText(c.klas);
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
        EXPECT_EQ(d.FoutLabel->text().toStdString(), c.fout.toStdString());
        EXPECT_EQ(d.result() == QDialog::Accepted, c.fout.isEmpty()) << c.naam.toStdString();
        if (c.focus) {
            EXPECT_EQ(d.focusWidget(), c.focus == std::string("naam") ? d.NaamVeld : d.KlasVeld);
        }
    }
    LeerlingDialog d({}, true, 1.0, nullptr);
    d.NaamVeld->setText("  Zoë   O'Brien ");
    d.KlasVeld->setText(" 5V2");
    EXPECT_EQ(d.pupil(), (Pupil{"Zoë O'Brien", "5V2"}));
    EXPECT_EQ(d.windowTitle(), "Klassentoets: wie ben je?");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.NaamVeld)->text(QAccessible::Name), "Naam");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.KlasVeld)->text(QAccessible::Name), "Klas");
}

TEST(LeerlingDialog, TheLastNameIsOfferedAgain) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("tellura.ini"), QSettings::IniFormat);
    EXPECT_EQ(rememberedPupil(settings), Pupil{});
    rememberPupil(settings, {"Anna de Vries", "5V2"});
    LeerlingDialog d(rememberedPupil(settings), false, 1.0, nullptr);
    EXPECT_EQ(d.NaamVeld->text(), "Anna de Vries");
    EXPECT_EQ(d.KlasVeld->text(), "5V2");
    EXPECT_EQ(d.windowTitle(), "Wie ben je?");
}
