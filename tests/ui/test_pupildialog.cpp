#include "ui/pupildialog.h"

#include <QAccessible>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tellura;

TEST(PupilDialog, AClassTestNeedsANameAndAClass) {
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
        PupilDialog d({}, c.required, 1.0, nullptr);
        d.show();
        auto* naam = d.findChild<QLineEdit*>("NaamVeld");
        auto* klas = d.findChild<QLineEdit*>("KlasVeld");
        naam->setText(c.naam);
        klas->setText(c.klas);
        QTest::mouseClick(d.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        EXPECT_EQ(d.findChild<QLabel*>("FoutLabel")->text().toStdString(), c.fout.toStdString());
        EXPECT_EQ(d.result() == QDialog::Accepted, c.fout.isEmpty()) << c.naam.toStdString();
        if (c.focus) {
            EXPECT_EQ(d.focusWidget(), c.focus == std::string("naam") ? naam : klas);
        }
    }
    PupilDialog d({}, true, 1.0, nullptr);
    auto* naam = d.findChild<QLineEdit*>("NaamVeld");
    auto* klas = d.findChild<QLineEdit*>("KlasVeld");
    naam->setText("  Zoë   O'Brien ");
    klas->setText(" 5V2");
    EXPECT_EQ(d.pupil(), (Pupil{"Zoë O'Brien", "5V2"}));
    EXPECT_EQ(d.windowTitle(), "Klassentoets: wie ben je?");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(naam)->text(QAccessible::Name), "Naam");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(klas)->text(QAccessible::Name), "Klas");
}

TEST(PupilDialog, TheLastNameIsOfferedAgain) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("tellura.ini"), QSettings::IniFormat);
    EXPECT_EQ(rememberedPupil(settings), Pupil{});
    rememberPupil(settings, {"Anna de Vries", "5V2"});
    PupilDialog d(rememberedPupil(settings), false, 1.0, nullptr);
    EXPECT_EQ(d.findChild<QLineEdit*>("NaamVeld")->text(), "Anna de Vries");
    EXPECT_EQ(d.findChild<QLineEdit*>("KlasVeld")->text(), "5V2");
    EXPECT_EQ(d.windowTitle(), "Wie ben je?");
}
