// "Mijn voortgang", the pupil's name and "Uitslagen" as a pupil and a teacher reach them: from
// the main menu and the test's set-up, on a record in a temporary folder, and on the school's
// server when scripts/test-server.sh has started one.

#include "practicedriver.h"
#include "record/pgstore.h"
#include "record/serversettings.h"
#include "record/sqlitestore.h"
#include "record/teacherpassword.h"
#include "resultrows.h"
#include "series/toetsuitslag.h"
#include "ui/docentdialog.h"
#include "ui/leerlingdialog.h"
#include "ui/uitslagenvenster.h"
#include "ui/voortgangvenster.h"
#include "windowfixture.h"

#include <QApplication>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

namespace {

// Clicks the button and, once the window of type T is the modal one (after any message box,
// which the watcher answers), hands it to `look` and closes it. False when it never opened.
template <typename T> bool whileOpen(QAbstractButton* button, const std::function<void(T&)>& look) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!w) return;
        poll.stop();
        seen = true;
        look(*w);
        if (w->isVisible()) w->reject();
    });
    poll.start();
    QTimer::singleShot(3000, &poll, &QTimer::stop);
    QTest::mouseClick(button, Qt::LeftButton);
    return seen;
}

ToetsKeuze keuze() {
    return tellura::testing::fiveQuestionTest(515);
}

const QString kDocent = "juf Jansen 2027";

// Answers the teacher's password dialogs that come up with these passwords in turn (the last
// for any more), cancelling where there is none, and notes what each one asked.
class TeacherAnswers {
public:
    explicit TeacherAnswers(std::vector<std::optional<QString>> passwords)
        : passwords_(std::move(passwords)) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* d = dynamic_cast<DocentDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            const std::optional<QString> typed =
                passwords_[std::min(std::size_t(questions.size()), passwords_.size() - 1)];
            questions << d->VraagLabel->text();
            EXPECT_EQ(d->WachtwoordVeld->echoMode(), QLineEdit::Password);
            EXPECT_EQ(d->WachtwoordVeld->accessibleName(), "Wachtwoord van de docent");
            if (!typed) {
                QTest::mouseClick(d->AnnulerenButton, Qt::LeftButton);
                return;
            }
            d->WachtwoordVeld->setText(*typed);
            QTest::mouseClick(d->OkButton, Qt::LeftButton);
        });
        poll_.start();
    }
    explicit TeacherAnswers(const std::optional<QString>& password)
        : TeacherAnswers(std::vector<std::optional<QString>>{password}) {}
    QStringList questions;

private:
    std::vector<std::optional<QString>> passwords_;
    QTimer poll_;
};

// One pupil's class test, as the practice window hands it to the record.
struct Taken {
    SeriesResult series;
    AnsweredQuestion answer;
};

Taken classTest(const QString& name, const QString& outcomes) {
    Taken t;
    SeriesResult& s = t.series;
    s.key = newRowKey();
    s.started = QDateTime::currentDateTimeUtc().addSecs(-1200);
    s.ended = s.started.addSecs(900);
    s.name = name;
    s.klas = "5V2";
    s.mode = SeriesMode::Klassentoets;
    s.code = encodeToets(keuze());
    s.outcomes = outcomes;
    s.items = int(outcomes.size());
    s.points = toetsPoints(outcomesFromText(outcomes), 1);
    s.maxPoints = toetsMaxPoints(keuze());
    AnsweredQuestion& a = t.answer;
    a.key = newRowKey();
    a.seriesKey = s.key;
    a.at = s.ended;
    a.name = name;
    a.klas = s.klas;
    a.mode = s.mode;
    a.code = s.code;
    a.theme = 3;
    a.item = 1;
    a.firstAnswer = 12;
    a.correctAnswer = outcomes[0] == '2' ? 12 : 24;
    a.points = outcomes[0] == '2' ? 2 : 0;
    return t;
}

QStringList pupilsShown(const UitslagenVenster& w) {
    QStringList names;
    for (const PupilResult& p : w.overview().pupils)
        names << p.name;
    names.sort();
    return names;
}

// A program on a record of its own; the computer's user keeps the pupil's name in the same
// folder.
struct Record : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Program> p;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("data/tellura.sqlite");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        p = startProgram(1366, 768);
        QApplication::setActiveWindow(p->menu.get());
        // The administrator set the teacher's password (testmain keeps the system file apart).
        QFile::remove(systemSettingsPath());
        ASSERT_EQ(writeTeacherKey(systemSettingsPath(), makeTeacherKey(kDocent, 1000)), "");
    }
    void TearDown() override { QFile::remove(systemSettingsPath()); }
    Pupil remembered() const {
        QSettings pupils(QSettings::UserScope, "Tellura", "leerling");
        return rememberedPupil(pupils);
    }
    // Opens the test's set-up with this code typed.
    void typeCode(const QString& code) {
        QTest::mouseClick(p->menu->TestButton, Qt::LeftButton);
        QApplication::setActiveWindow(&p->practiceWindow());
        QLineEdit* field = PracticeDriver::controls(p->practiceWindow()).ToetsCodeVeld;
        field->clear();
        QTest::keyClicks(field, code);
    }
    QPushButton* uitslagen() const {
        return PracticeDriver::controls(p->practiceWindow()).UitslagenButton;
    }
    void hand(const Taken& t) {
        p->record->storeSeries(t.series);
        p->record->storeAnswer(t.answer);
    }
};

} // namespace

TEST_F(Record, ThePupilGivesANamePractisesAndSeesItInMijnVoortgang) {
    p->openRecord(path, {});
    // The name: asked only when the pupil asks, kept for the next start.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(whileOpen<LeerlingDialog>(p->menu->NaamButton, [](LeerlingDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Wie ben je?");
        d.NaamVeld->setText("  Zoë d'Ancona "); // QTest types ASCII only
        QTest::keyClicks(d.KlasVeld, "5V2");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    }));
    EXPECT_EQ(remembered(), (Pupil{"Zoë d'Ancona", "5V2"}));
    // Cancelling changes nothing.
    ASSERT_TRUE(whileOpen<LeerlingDialog>(p->menu->NaamButton, [](LeerlingDialog& d) {
        EXPECT_EQ(d.NaamVeld->text(), "Zoë d'Ancona");
        d.NaamVeld->setText("Iemand anders");
    }));
    EXPECT_EQ(remembered(), (Pupil{"Zoë d'Ancona", "5V2"}));

    TelTestForm& w = p->practiceWindow();
    const PracticeDriver d = startPractice(*p, {3}, 2);
    d.answer(QString::number(p->st.series.CorrectAnswer)); // right at the first try
    d.continueSeries();
    const std::int32_t second = p->st.series.CorrectAnswer;
    d.answer(QString::number(second + 1000)); // wrong, then right
    d.continueSeries();
    d.answer(QString::number(second));
    // "Einde" ends the series, and once more closes the window.
    QTest::mouseClick(PracticeDriver::controls(w).EindButton, Qt::LeftButton);
    QTest::mouseClick(PracticeDriver::controls(w).EindButton, Qt::LeftButton);
    ASSERT_TRUE(p->menu->isVisible());
    QApplication::setActiveWindow(p->menu.get());

    QPushButton* voortgang = p->menu->VoortgangButton;
    ASSERT_TRUE(whileOpen<VoortgangVenster>(voortgang, [](VoortgangVenster& v) {
        EXPECT_EQ(v.KopLabel->text(), "Voortgang van Zoë d'Ancona");
        EXPECT_FALSE(v.LeegLabel->isVisible());
        ASSERT_EQ(v.ThemaModel->rowCount(), 1);
        QStringList row;
        for (int c = 0; c < v.ThemaModel->columnCount(); ++c)
            row << v.ThemaModel->item(0, c)->text();
        EXPECT_EQ(row, (QStringList{themeName(3), nivoName(2), "2", "50%", "6"}));
    }));
    EXPECT_EQ(p->menu->focusWidget(), voortgang);
}

TEST_F(Record, WithoutARecordMijnVoortgangSaysSoInsteadOfAnEmptyWindow) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "the record could not be made" : "no record opened");
        if (opened) {
            // A file where the record's folder should be: no record can be kept.
            QFile blocker(dir.filePath("data"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            MessageBoxWatcher startUp;
            p->openRecord(path, {});
            p->record->flush();
            QTest::qWait(100); // the notice crosses from the writer's thread
            ASSERT_FALSE(p->record->available());
        }
        MessageBoxWatcher watcher;
        EXPECT_FALSE(
            whileOpen<VoortgangVenster>(p->menu->VoortgangButton, [](VoortgangVenster&) {}));
        EXPECT_EQ(watcher.count(), 1);
        EXPECT_EQ(watcher.text(), "Je voortgang kan niet getoond worden: op deze computer worden "
                                  "je resultaten niet bewaard.");
        EXPECT_EQ(p->menu->focusWidget(), p->menu->VoortgangButton);
    }
}

TEST_F(Record, UitslagenShowsTheClassTestOfTheCodeTyped) {
    p->openRecord(path, {});
    hand(classTest("Anna de Vries", "22222"));
    hand(classTest("Bram O'Neill", "20000"));
    const QString code = encodeToets(keuze());
    struct Case {
        const char* what;
        QString typed;
        QString shown;
        QStringList pupils;
    } cases[] = {
        {"the code as the pupils type it",
         code.toLower().remove('-'),
         code,
         {"Anna de Vries", "Bram O'Neill"}},
        {"no code", "", "", {}},
        {"a code with a typing error", code.left(code.size() - 1) + "Q", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeCode(c.typed);
        TeacherAnswers teacher(kDocent);
        ASSERT_TRUE(whileOpen<UitslagenVenster>(uitslagen(), [&](UitslagenVenster& u) {
            EXPECT_EQ(u.CodeVeld->text(), c.shown);
            EXPECT_EQ(pupilsShown(u), c.pupils) << u.ProblemenLabel->text().toStdString();
        }));
        EXPECT_EQ(p->practiceWindow().focusWidget(), uitslagen());
        QTest::mouseClick(PracticeDriver::controls(p->practiceWindow()).EindButton, Qt::LeftButton);
    }
}

TEST_F(Record, AServerThatCannotBeReachedIsNamedAndTheLocalResultsShow) {
    p->openRecord(path, {});
    hand(classTest("Anna de Vries", "22222"));
    p->recordPlace.server = {"host=127.0.0.1 port=1 dbname=tellura connect_timeout=2", {}};
    typeCode(encodeToets(keuze()));
    TeacherAnswers teacher(kDocent);
    MessageBoxWatcher watcher;
    ASSERT_TRUE(whileOpen<UitslagenVenster>(uitslagen(), [](UitslagenVenster& u) {
        EXPECT_EQ(pupilsShown(u), QStringList{"Anna de Vries"});
    }));
    EXPECT_EQ(watcher.count(), 1);
    EXPECT_EQ(watcher.text(), "De server van school is niet bereikbaar. Je ziet alleen de "
                              "uitslagen van deze computer en de geplakte uitslagcodes.");
}

// On a pupil's computer "Uitslagen..." shows everyone's names and grades: it opens for the
// teacher's password alone, and without one set it says how to set one and shows nothing.
TEST_F(Record, UitslagenOpensForTheTeachersPasswordOnly) {
    p->openRecord(path, {});
    hand(classTest("Anna de Vries", "22222"));
    typeCode(encodeToets(keuze()));
    struct Case {
        const char* what;
        bool keySet;
        std::optional<QString> typed; // none: Annuleren
        bool opens;
        QString told;
    };
    const Case cases[] = {
        {"no password set", false, kDocent, false, noTeacherPasswordText()},
        {"a wrong password", true, QString("juf Jansen 2026"), false,
         "Dit wachtwoord klopt niet. Alleen de docent kan dit openen."},
        {"an empty one", true, QString(), false,
         "Dit wachtwoord klopt niet. Alleen de docent kan dit openen."},
        {"cancelled", true, std::nullopt, false, ""},
        {"the teacher's", true, kDocent, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.keySet) QFile::remove(systemSettingsPath());
        TeacherAnswers teacher(c.typed);
        MessageBoxWatcher watcher; // the message, after the dialog
        EXPECT_EQ(whileOpen<UitslagenVenster>(uitslagen(),
                                              [](UitslagenVenster& u) {
                                                  EXPECT_EQ(pupilsShown(u),
                                                            QStringList{"Anna de Vries"});
                                              }),
                  c.opens);
        EXPECT_EQ(watcher.text(), c.told);
        EXPECT_EQ(teacher.questions.size(), c.keySet ? 1 : 0);
        if (!c.keySet) {
            ASSERT_EQ(writeTeacherKey(systemSettingsPath(), makeTeacherKey(kDocent, 1000)), "");
        }
    }
    EXPECT_TRUE(noTeacherPasswordText().contains("tellura --docentwachtwoord"));
}

// A retake changes what a pupil may do: the window asks the password again before it allows one.
TEST_F(Record, ARetakeNeedsThePasswordAgain) {
    p->openRecord(path, {});
    hand(classTest("Bram O'Neill", "20000"));
    const QString code = encodeToets(keuze());
    typeCode(code);
    const auto mayRetake = [&](const QString& atRetake) {
        bool may = false;
        TeacherAnswers teacher({kDocent, atRetake});
        EXPECT_TRUE(whileOpen<UitslagenVenster>(uitslagen(), [&](UitslagenVenster& u) {
            u.LeerlingTabel->selectRow(0);
            EXPECT_EQ(u.selectedName(), "Bram O'Neill");
            MessageBoxWatcher watcher;
            may = u.allowRetakeForSelected();
        }));
        EXPECT_EQ(teacher.questions.size(), 2);
        EXPECT_TRUE(teacher.questions.value(1).startsWith("Mag Bram O'Neill de toets " + code +
                                                          " nog een keer maken?"))
            << teacher.questions.value(1).toStdString();
        return may;
    };
    EXPECT_FALSE(mayRetake(QString("geraden")));
    p->record->withStore([&](SqliteStore& s) { EXPECT_TRUE(s.hasAttempt("Bram O'Neill", code)); });
    EXPECT_TRUE(mayRetake(kDocent));
    p->record->withStore([&](SqliteStore& s) { EXPECT_FALSE(s.hasAttempt("Bram O'Neill", code)); });
}

// --- Against the real server -----------------------------------------------------------------

TEST_F(Record, UitslagenReadsTheServerWithTheTeachersAccount) {
    if (qEnvironmentVariableIsEmpty("TELLURA_TEST_SERVER"))
        GTEST_SKIP() << "TELLURA_TEST_SERVER is not set: run scripts/test-server.sh";
    PgStore admin;
    ASSERT_TRUE(admin.open({qEnvironmentVariable("PG_ADMIN"), {}}))
        << admin.openMessage().toStdString();
    const auto exec = [&](const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(admin.connectionName(), false));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    };
    exec("TRUNCATE tellura.series, tellura.answer, tellura.retake");
    {
        // Bram took the test on another computer, which handed it to the server.
        PgStore pupil;
        ASSERT_TRUE(pupil.open({qEnvironmentVariable("PG_PUPIL1"), {}}));
        const Taken bram = classTest("Bram O'Neill", "20000");
        ASSERT_TRUE(pupil.storeSeries(bram.series)) << pupil.lastError().toStdString();
        ASSERT_TRUE(pupil.storeAnswer(bram.answer)) << pupil.lastError().toStdString();
    }
    p->openRecord(path, {});
    hand(classTest("Anna de Vries", "22222"));
    p->recordPlace.server = {qEnvironmentVariable("PG_TEACHER"), {}};
    typeCode(encodeToets(keuze()));
    TeacherAnswers teacher(kDocent);
    {
        MessageBoxWatcher watcher;
        ASSERT_TRUE(whileOpen<UitslagenVenster>(uitslagen(), [](UitslagenVenster& u) {
            EXPECT_EQ(pupilsShown(u), (QStringList{"Anna de Vries", "Bram O'Neill"}));
            EXPECT_FALSE(u.ProblemenLabel->isVisible()) << u.ProblemenLabel->text().toStdString();
        }));
        EXPECT_EQ(watcher.count(), 0) << watcher.text().toStdString();
    }
    // A server of another schema: its message, and this computer's results.
    exec("UPDATE tellura.schema_version SET version = 2");
    {
        MessageBoxWatcher watcher;
        ASSERT_TRUE(whileOpen<UitslagenVenster>(uitslagen(), [](UitslagenVenster& u) {
            EXPECT_EQ(pupilsShown(u), QStringList{"Anna de Vries"});
        }));
        EXPECT_EQ(watcher.text(),
                  "De database op de server van school heeft een nieuwere versie (2) dan dit "
                  "programma verwacht (1): de beheerder moet dit programma bijwerken. Je ziet "
                  "alleen de uitslagen van deze computer en de geplakte uitslagcodes.");
    }
    exec("UPDATE tellura.schema_version SET version = 1");
}
