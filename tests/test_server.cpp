// The school's server against a real PostgreSQL that scripts/test-server.sh starts, with the
// schema and roles of dist/tellura-server.sql: a teacher's login (docent1), three pupils'
// (leerling1..3) and the administrator's. Skipped without it, so a plain ctest stays green.

#include "record/overview.h"
#include "record/pgstore.h"
#include "record/recordwriter.h"
#include "record/serversender.h"
#include "record/sqlitestore.h"
#include "record/teachercommands.h"
#include "resultrows.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tellura;

namespace {

// A macro, because GTEST_SKIP returns from the function it stands in. Inside a helper function it
// would leave just the helper, and SetUp would go on to connect.
#define NEED_SERVER()                                                                              \
    if (qEnvironmentVariableIsEmpty("TELLURA_TEST_SERVER"))                                        \
    GTEST_SKIP() << "TELLURA_TEST_SERVER is not set: run scripts/test-server.sh"

ServerSettings login(const char* variable) {
    return ServerSettings{qEnvironmentVariable(variable), {}};
}

// `n` runs from 1 to 3, for the variables PG_PUPIL1 to PG_PUPIL3.
ServerSettings pupilLogin(int n) {
    return login(QByteArray("PG_PUPIL") + QByteArray::number(n));
}

// The codes, rows and maximum points in these tests come from this one test, so rows stored by one
// call are found by the code of another.
ToetsKeuze keuze() {
    return tellura::testing::fiveQuestionTest(777, 2);
}

QString testCode() {
    return encodeToets(keuze());
}

// A test begun ten minutes ago and not yet finished; ended() turns it into the final row.
SeriesResult begun(const QString& name) {
    return tellura::testing::classTestRow(keuze(), name, "5V2",
                                          QDateTime::currentDateTimeUtc().addSecs(-600), {});
}

// Takes a copy that keeps the key, so storing it finishes the row that begun() made instead of
// adding a second. 540 seconds after the start is one minute ago.
SeriesResult ended(SeriesResult s, const QString& outcomes) {
    s.ended = s.started.addSecs(540);
    s.outcomes = outcomes;
    s.items = int(outcomes.size());
    s.points = toetsPoints(outcomesFromText(outcomes), s.nivo);
    s.maxPoints = toetsMaxPoints(keuze());
    return s;
}

// The right answer is 12; another number earns 0 points and gets the mistake text. Item 3 is
// answered 180.021 seconds after the start, so a comparison with the row read back also covers the
// milliseconds.
AnsweredQuestion answered(const SeriesResult& s, int item, qint32 first) {
    AnsweredQuestion a = tellura::testing::classTestAnswer(
        s, item, s.started.addSecs(60 * item).addMSecs(item * 7), first, {}, 12);
    a.klas = s.klas;
    a.theme = 3;
    a.nivo = s.nivo;
    a.points = first == 12 ? 4 : 0;
    a.mistake = first == 12 ? QString() : QStringLiteral("volgorde telt");
    return a;
}

// The administrator's connection: clears the tables before each test and plays the part of
// the server's own troubles.
class Server : public ::testing::Test {
protected:
    void SetUp() override {
        NEED_SERVER();
        ASSERT_TRUE(admin.open(login("PG_ADMIN"))) << admin.openMessage().toStdString();
        ASSERT_TRUE(exec("TRUNCATE tellura.series, tellura.answer, tellura.retake"));
        ASSERT_TRUE(teacher.open(login("PG_TEACHER"))) << teacher.openMessage().toStdString();
    }
    // Also runs after SetUp has skipped the test, hence the same check of the variable before the
    // server is touched.
    void TearDown() override {
        if (qEnvironmentVariableIsEmpty("TELLURA_TEST_SERVER")) return;
        // A test that failed while the server was stopped leaves it running for the next.
        pgctl("start");
        // Stopping the server breaks this connection, so it is opened again before the version is
        // put back to the 1 that the program expects.
        if (admin.open(login("PG_ADMIN"))) exec("UPDATE tellura.schema_version SET version = 1");
    }
    // Reports the database's message here and also returns the result, so that a test can stop on
    // it with ASSERT_TRUE.
    bool exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(admin.connectionName(), false));
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << q.lastError().text().toStdString();
        return ok;
    }
    // Gives -1 when the query fails, which cannot be taken for a count of 0.
    int count(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(admin.connectionName(), false));
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    // Waits for the command to finish. A failed ASSERT leaves just this function, so the calling
    // test goes on with the failure recorded.
    static void pgctl(const char* what) {
        ASSERT_EQ(QProcess::execute(qEnvironmentVariable("PG_CTL"), {what}), 0) << what;
    }
    // A notice crosses from the sender's thread to the writer's object in this one.
    static void deliver() {
        // Several rounds, because handling one event can post another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Looks into the record through a store of its own. It gives -1 when the file does not open,
    // so an outbox of 0 means that it was really read.
    static int outboxOf(const QString& path) {
        SqliteStore s;
        return s.open(path) == OpenOutcome::Opened ? s.outboxSize() : -1;
    }

    PgStore admin;
    PgStore teacher;
};

} // namespace

TEST_F(Server, ThreePupilsTakeOneClassTestAndTheOverviewReadsAllThree) {
    const QStringList names{"Anna de Vries", "Bram O'Neill", "Zoë Çelik"};
    // The index ties the three together: names[n] has outcomes[n] and works on computer n + 1 with
    // that pupil's login.
    const QStringList outcomes{"22221", "20000", "22222"};
    QTemporaryDir dir;
    std::vector<SeriesResult> finals;
    {
        // The block ends before the results are checked, so the three writers are closed when
        // their files are read.
        std::vector<std::unique_ptr<RecordWriter>> computers;
        for (int n = 1; n <= 3; ++n)
            computers.push_back(std::make_unique<RecordWriter>(
                dir.filePath(QString("pc%1/tellura.sqlite").arg(n)), pupilLogin(n)));
        std::vector<SeriesResult> series;
        for (int n = 0; n < 3; ++n) {
            series.push_back(begun(names[n]));
            computers[n]->storeSeries(series[n]);
            AnsweredQuestion practice = answered(series[n], 1, 12);
            // A key of its own makes this a row apart from the class test's first answer, which is
            // stored later.
            practice.key = newRowKey();
            practice.mode = SeriesMode::Oefenen; // practice stays on the pupil's computer
            practice.code.clear();
            computers[n]->storeAnswer(practice);
        }
        // A wrong answer is 10 + n, so Anna's is 10 and Bram's 11. Zoë's would be the right 12,
        // but her outcomes have no wrong one.
        for (int item = 1; item <= 5; ++item) // taken side by side, question by question
            for (int n = 0; n < 3; ++n)
                computers[n]->storeAnswer(
                    answered(series[n], item, outcomes[n][item - 1] == '2' ? 12 : 10 + n));
        for (int n = 0; n < 3; ++n) {
            // Same key as the row stored at the start, so the server should end up with one
            // finished row per pupil.
            finals.push_back(ended(series[n], outcomes[n]));
            computers[n]->storeSeries(finals.back());
        }
        for (auto& c : computers)
            c->flush();
    }
    // An empty outbox means that nothing is still waiting to be sent to the server.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(outboxOf(dir.filePath(QString("pc%1/tellura.sqlite").arg(n))), 0);

    const std::vector<SeriesResult> rows = teacher.classResults(testCode());
    const std::vector<AnsweredQuestion> answers = teacher.classAnswers(testCode());
    ASSERT_EQ(rows.size(), 3u) << teacher.lastError().toStdString();
    // Three pupils with five questions each. Had the practice answers been sent as well, there
    // would be 18.
    EXPECT_EQ(answers.size(), 15u);
    EXPECT_EQ(count("SELECT count(*) FROM tellura.answer"), 15);
    // Looks for whole rows wherever they stand, as the order of the three is of no importance.
    for (const SeriesResult& f : finals)
        EXPECT_NE(std::find(rows.begin(), rows.end(), f), rows.end()) << f.name.toStdString();

    const ClassOverview o = buildOverview(keuze(), rows, answers, {});
    ASSERT_EQ(o.pupils.size(), 3u);
    for (const PupilResult& p : o.pupils) {
        const qsizetype n = names.indexOf(p.name);
        // indexOf gives -1 for an unknown name, which may not be used as an index below.
        ASSERT_GE(n, 0);
        EXPECT_EQ(outcomesText(p.outcomes), outcomes[n]);
        EXPECT_EQ(p.klas, "5V2");
    }
    // The second question: Anna and Zoë have it right and Bram answered 11, which makes his the
    // common wrong answer.
    EXPECT_EQ(o.questions[1].answered, 3);
    EXPECT_EQ(o.questions[1].right, 2);
    EXPECT_EQ(o.questions[1].commonWrong, std::optional<qint32>(11));
    EXPECT_EQ(o.questions[1].commonMistake, "volgorde telt");

    // The teacher's command line reads the same, from this computer's record and the server.
    QString printed, complaints;
    QTextStream out(&printed), err(&complaints);
    // Anna's row is in this record and on the server too, yet the overview must count 3 pupils and
    // not 4.
    const TeacherSources sources{dir.filePath("pc1/tellura.sqlite"), login("PG_TEACHER")};
    EXPECT_EQ(overviewCommand({testCode(), dir.filePath("klas.csv"), {}}, sources, out, err), 0)
        << complaints.toStdString();
    EXPECT_TRUE(printed.startsWith("Klassentoets " + testCode() + ": 3 leerlingen\n"));
    EXPECT_TRUE(printed.contains("Zoë Çelik; 5V2; 20 van 20; 10,0; goed; goed; goed; goed; goed\n"))
        << printed.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("klas.csv")));
    // Both commands write to the same streams, which add to the strings, so the overview has to go
    // before the next text is compared.
    printed.clear();
    // Lower case and two spaces still find the pupil. The record of pc1 holds just Anna's rows,
    // hence 0 there and 1 on the server.
    EXPECT_EQ(forgetCommand("zoë  çelik", sources, out, err), 0) << complaints.toStdString();
    EXPECT_EQ(printed, "Op deze computer: 0 reeksen gewist.\nOp de server: 1 reeks gewist.\n");
    EXPECT_FALSE(printed.contains("Zoë") || complaints.contains("Zoë"));
    EXPECT_EQ(teacher.classResults(testCode()).size(), 2u);
}

TEST_F(Server, AServerStoppedDuringTheTestGetsEveryResultOnceWhenItIsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tellura.sqlite");
    SeriesResult s = begun("Anna");
    std::vector<AnsweredQuestion> all;
    // Items 1, 3 and 5 are right and the even ones wrong, in line with the start of the outcomes
    // given further on.
    for (int item = 1; item <= 6; ++item)
        all.push_back(answered(s, item, item % 2 ? 12 : 3));
    {
        RecordWriter pc(path, pupilLogin(1));
        // Collects the notices for the pupil, so the test can count how often one was told.
        QSignalSpy notices(&pc, &RecordWriter::notice);
        pc.storeSeries(s);
        pc.storeAnswer(all[0]);
        pc.storeAnswer(all[1]);
        pc.flush();
        // These two are on the server before it stops, so the outbox counted later holds just what
        // came after.
        EXPECT_EQ(count("SELECT count(*) FROM tellura.answer"), 2);

        pgctl("stop");
        pc.storeAnswer(all[2]);
        pc.flush();
        pc.storeAnswer(all[3]); // the next question: tried again, told no more
        pc.flush();
        deliver();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0][0].toString(),
                  "De server van school is niet bereikbaar. Je resultaten blijven op deze "
                  "computer bewaard en worden later verstuurd. Je kunt gewoon verder.");
        // The third and fourth answers, both stored while the server was away.
        EXPECT_EQ(outboxOf(path), 2);

        pgctl("start");
        // Storing one more answer also sends the two that were waiting: 2 + 2 + 1 makes the 5
        // counted below.
        pc.storeAnswer(all[4]);
        pc.flush();
        deliver();
        // Still the one notice from before: the pupil is not told that the server is back.
        EXPECT_EQ(notices.size(), 1);
        EXPECT_EQ(outboxOf(path), 0);
        // The stop ended this connection as well, so it has to be opened again before counting.
        ASSERT_TRUE(admin.open(login("PG_ADMIN")));
        EXPECT_EQ(count("SELECT count(*) FROM tellura.answer"), 5);

        // Stopped again before the end: the last rows wait for the next start.
        pgctl("stop");
        s = ended(s, "20202-");
        pc.storeAnswer(all[5]);
        pc.storeSeries(s);
        pc.flush();
    }
    EXPECT_EQ(outboxOf(path), 2);
    pgctl("start");
    {
        // Stores nothing itself. Opening the same record is enough to send the two rows that the
        // previous writer left in its outbox.
        RecordWriter nextStart(path, pupilLogin(1));
        nextStart.flush();
    }
    EXPECT_EQ(outboxOf(path), 0);
    ASSERT_TRUE(admin.open(login("PG_ADMIN")));
    ASSERT_TRUE(teacher.open(login("PG_TEACHER")));
    EXPECT_EQ(teacher.classAnswers(testCode()).size(), 6u);
    // Together with the 6 answers read above, 6 different keys show that nothing was stored twice.
    EXPECT_EQ(count("SELECT count(DISTINCT key) FROM tellura.answer"), 6);
    // One row, equal to the finished series: the row sent at the start was completed, not added
    // to.
    EXPECT_EQ(teacher.classResults(testCode()), std::vector<SeriesResult>{s});
}

TEST_F(Server, AResendAfterALostReplyCountsOnce) {
    // The same rows twice, straight to the server: the keys decide.
    PgStore pupil;
    ASSERT_TRUE(pupil.open(pupilLogin(2))) << pupil.openMessage().toStdString();
    SeriesResult s = begun("Bram");
    const AnsweredQuestion a = answered(s, 1, 12);
    // The second turn has to succeed too. A repeat reported as a failure would keep its entry
    // waiting in an outbox.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pupil.storeSeries(s)) << pupil.lastError().toStdString();
        EXPECT_TRUE(pupil.storeAnswer(a)) << pupil.lastError().toStdString();
    }
    const SeriesResult done = ended(s, "22000");
    EXPECT_TRUE(pupil.storeSeries(done));
    SeriesResult rewritten = ended(s, "22222"); // a finished test is not written over
    // Reported as stored although the row stays as it was; the comparison below still finds the
    // outcomes "22000".
    EXPECT_TRUE(pupil.storeSeries(rewritten));
    EXPECT_EQ(teacher.classResults(testCode()), std::vector<SeriesResult>{done});
    EXPECT_EQ(teacher.classAnswers(testCode()), std::vector<AnsweredQuestion>{a});

    // Through the outbox: the server committed, the reply was lost, so the entry stayed and
    // the row goes again; and the connection is killed after its commits.
    QTemporaryDir dir;
    const QString path = dir.filePath("tellura.sqlite");
    RecordWriter pc(path, pupilLogin(3));
    const SeriesResult c = begun("Cas");
    const AnsweredQuestion b1 = answered(c, 1, 12);
    pc.storeSeries(c);
    pc.storeAnswer(b1);
    pc.flush();
    // Ends the connections of this one login, so the administrator's own stays usable. The writer
    // has to connect again by itself.
    ASSERT_TRUE(exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                     "WHERE usename = 'leerling3'"));
    pc.storeAnswer(b1); // noted again in the outbox, as after a reply that never came
    const AnsweredQuestion b2 = answered(c, 2, 4);
    pc.storeAnswer(b2);
    pc.flush();
    EXPECT_EQ(outboxOf(path), 0);
    // The first answer was handed over twice under the same key and the second once, which makes 2
    // rows.
    EXPECT_EQ(count("SELECT count(*) FROM tellura.answer WHERE name = 'Cas'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM tellura.series WHERE name = 'Cas'"), 1);
}

TEST_F(Server, ThePupilsRoleHandsInButReadsNothing) {
    PgStore pupil;
    ASSERT_TRUE(pupil.open(pupilLogin(1)));
    const SeriesResult s = begun("Anna");
    // Puts a row in the table first, so the DELETE and UPDATE below have something to hit; the
    // teacher's count at the end shows it is still there.
    ASSERT_TRUE(pupil.storeSeries(s));
    // Runs on the pupil's own connection without going through the store, so it is the database's
    // rights that are tested.
    QSqlQuery q(QSqlDatabase::database(pupil.connectionName(), false));
    for (const char* sql :
         {"SELECT * FROM tellura.series", "SELECT count(*) FROM tellura.answer",
          "SELECT * FROM tellura.retake", "DELETE FROM tellura.series",
          "UPDATE tellura.series SET points = 99",
          "INSERT INTO tellura.retake (name_key, code) VALUES ('anna', 'X')",
          "INSERT INTO tellura.series (key, started, name, name_key, klas, code, nivo, items, "
          "points, max_points, outcomes) VALUES (gen_random_uuid(), now(), 'A', 'a', '', 'X', 1, "
          "0, 0, 0, '')"}) {
        EXPECT_FALSE(q.exec(sql)) << sql;
        // 42501 is PostgreSQL's code for insufficient privilege. Checking it rules out that a
        // statement failed for a typing error. The last INSERT is refused even though storeSeries
        // succeeded above.
        EXPECT_EQ(q.lastError().nativeErrorCode(), "42501") << sql;
    }
    // A failed read gives an empty list, just like a test without results; lastError tells the two
    // apart.
    EXPECT_TRUE(pupil.classResults(testCode()).empty());
    EXPECT_EQ(pupil.lastError(), "De uitslagen konden niet gelezen worden: deze gebruiker heeft "
                                 "op de server van school geen rechten voor Tellura.");
    // A refusal gives -1, where 0 would mean that the pupil had no rows.
    EXPECT_EQ(pupil.forget("Anna"), -1);
    EXPECT_FALSE(pupil.allowRetake("Anna", testCode()));
    EXPECT_EQ(teacher.classResults(testCode()).size(), 1u); // nothing gone
    // The teacher's role reads, but hands in nothing in a pupil's name.
    EXPECT_FALSE(teacher.storeSeries(begun("Bram")));
}

TEST_F(Server, OneAttemptPerNameAndCodeInTheWholeSchool) {
    QTemporaryDir dir;
    RecordWriter first(dir.filePath("a/tellura.sqlite"), pupilLogin(1));
    // Has a record of its own without Anna in it, so an attempt that it reports below can come
    // just from the server.
    RecordWriter other(dir.filePath("b/tellura.sqlite"), pupilLogin(2));
    first.storeSeries(begun("Anna de Vries"));
    first.flush();
    // Found in spite of the small letters and the double space.
    EXPECT_TRUE(other.hasAttempt("anna  de vries", testCode())); // another computer, same school
    EXPECT_FALSE(other.hasAttempt("Anna de Vries", "AAAA-AAAA"));
    EXPECT_FALSE(other.hasAttempt("Bram", testCode()));

    EXPECT_TRUE(teacher.allowRetake("Anna de Vries", testCode()));
    EXPECT_FALSE(teacher.allowRetake("Bram", testCode())); // nothing to retake
    // The retake clears the attempt for the other computers too, while the first series stays
    // stored: forgetting the pupil below still counts 2.
    EXPECT_FALSE(other.hasAttempt("Anna de Vries", testCode()));
    // A second series under the same name and code uses up the retake, so the first computer sees
    // an attempt again.
    other.storeSeries(begun("Anna de Vries"));
    other.flush();
    EXPECT_TRUE(first.hasAttempt("Anna de Vries", testCode()));

    // Forgetting the pupil on the server, with the teacher's role.
    first.storeSeries(begun("Bram"));
    first.flush();
    // The first attempt and the retake. The permission in the retake table goes with them, and
    // Bram's row stays.
    EXPECT_EQ(teacher.forget("ANNA DE VRIES"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM tellura.retake"), 0);
    const std::vector<SeriesResult> left = teacher.classResults(testCode());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "Bram");
}

TEST_F(Server, EachProblemOnConnectingHasItsDutchMessage) {
    const QString wrong = qEnvironmentVariable("PG_PUPIL_WRONG");
    // "password=" has 9 characters and everything after it is taken, so the password has to be the
    // last part of this setting.
    const QString password = wrong.mid(wrong.indexOf("password=") + 9);
    // An empty text is contained in any string, which would make the check on the messages below
    // fail for the wrong reason.
    ASSERT_FALSE(password.isEmpty());
    QString closedPort = qEnvironmentVariable("PG_PUPIL1");
    closedPort.replace(QRegularExpression("port=\\d+"), "port=1");
    QString noSchema = qEnvironmentVariable("PG_PUPIL1");
    // The database "postgres" is there on the same server but has no Tellura schema, so the login
    // succeeds and the check after it fails.
    noSchema.replace("dbname=tellura", "dbname=postgres");
    struct Case {
        const char* what;
        ServerSettings settings;
        // The schema version put in the database before this case connects; 1 is the one the
        // program expects.
        int version;
        ServerState state;
        QString message;
    } cases[] = {
        {"wrong password",
         {wrong, {}},
         1,
         ServerState::LoginRefused,
         "De server van school weigert de aanmelding: de gebruikersnaam of het wachtwoord klopt "
         "niet."},
        {"older schema", pupilLogin(1), 0, ServerState::SchemaOlder,
         "De database op de server van school heeft een oudere versie (0) dan dit programma "
         "verwacht (1): de beheerder moet de server bijwerken."},
        {"newer schema", pupilLogin(1), 2, ServerState::SchemaNewer,
         "De database op de server van school heeft een nieuwere versie (2) dan dit programma "
         "verwacht (1): de beheerder moet dit programma bijwerken."},
        {"nobody listening",
         {closedPort, {}},
         1,
         ServerState::Unreachable,
         "De server van school is niet bereikbaar."},
        {"no schema",
         {noSchema, {}},
         1,
         ServerState::NoSchema,
         "Op de server van school is de database van Tellura niet ingericht."},
        {"unreadable setting",
         {"host='school", {}},
         1,
         ServerState::BadSettings,
         "De instelling van de server van school klopt niet: een aanhalingsteken wordt niet "
         "gesloten."},
    };
    for (const Case& c : cases) {
        // Set for each case, so that a case does not inherit the 0 or 2 of the one before it.
        ASSERT_TRUE(exec(QString("UPDATE tellura.schema_version SET version = %1").arg(c.version)));
        PgStore store;
        EXPECT_FALSE(store.open(c.settings)) << c.what;
        EXPECT_EQ(store.state(), c.state) << c.what;
        EXPECT_EQ(store.openMessage(), c.message) << c.what;
        EXPECT_FALSE(store.openMessage().contains(password)) << c.what;
        // The pupils' login names start with this, so the message may not give away the user
        // either.
        EXPECT_FALSE(store.openMessage().contains("leerling")) << c.what;
    }
    // From here the wrong password is the one thing that keeps the rows from the server.
    ASSERT_TRUE(exec("UPDATE tellura.schema_version SET version = 1"));

    // The pupil is told once, and the results wait on the computer.
    QTemporaryDir dir;
    const QString path = dir.filePath("tellura.sqlite");
    {
        RecordWriter pc(path, {wrong, {}});
        QSignalSpy notices(&pc, &RecordWriter::notice);
        const SeriesResult s = begun("Anna");
        pc.storeSeries(s);
        pc.flush();
        pc.storeAnswer(answered(s, 1, 12));
        pc.flush();
        deliver();
        // Both flushes run into the same refusal, but the pupil is told just the first time.
        ASSERT_EQ(notices.size(), 1);
        // The first case's message, in the wording that tells the pupil the results have not been
        // sent.
        EXPECT_EQ(notices[0][0].toString(), unsentMessage(cases[0].message));
    }
    // The series and its answer both wait here, and the count below confirms that no series
    // reached the server.
    EXPECT_EQ(outboxOf(path), 2);
    EXPECT_EQ(count("SELECT count(*) FROM tellura.series"), 0);
}
