// Where the school's server is, as the administrator writes it, and the schema the program
// hands out; no server needed.

#include "record/serversettings.h"
#include "record/sqlitestore.h"
#include "app/commandline.h"

#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace tellura;

TEST(ServerSettings, ConnectionStringsAreTakenApartAsLibpqReadsThem) {
    struct Case {
        QString conninfo;
        QString host;
        int port;
        QString dbname;
        QString user;
        QString password;
        QStringList options;
    } cases[] = {
        {"host=db.school.nl port=5433 dbname=tellura user=leerling sslmode=verify-full "
         "sslrootcert=/etc/ssl/certs/school.pem",
         "db.school.nl",
         5433,
         "tellura",
         "leerling",
         "",
         {"sslmode='verify-full'", "sslrootcert='/etc/ssl/certs/school.pem'"}},
        {"  host = 10.0.0.5   dbname='tel lura' password='it\\'s; a \\\\secret' ",
         "10.0.0.5",
         -1,
         "tel lura",
         "",
         "it's; a \\secret",
         {}},
        {"service=tellura", "", -1, "", "", "", {"service='tellura'"}},
        {"host=a,b port=5432,5433", "a,b", -1, "", "", "", {"port='5432,5433'"}},
        {"postgresql://docent%40school:geheim@db.school.nl:6432/tellura?sslmode=require",
         "db.school.nl",
         6432,
         "tellura",
         "docent@school",
         "geheim",
         {"sslmode='require'"}},
        {"postgres://db.school.nl/tellura", "db.school.nl", -1, "tellura", "", "", {}},
    };
    for (const Case& c : cases) {
        const ConnParts p = parseConninfo(c.conninfo);
        EXPECT_EQ(p.error, "") << c.conninfo.toStdString();
        EXPECT_EQ(p.host, c.host) << c.conninfo.toStdString();
        EXPECT_EQ(p.port, c.port) << c.conninfo.toStdString();
        EXPECT_EQ(p.dbname, c.dbname) << c.conninfo.toStdString();
        EXPECT_EQ(p.user, c.user) << c.conninfo.toStdString();
        EXPECT_EQ(p.password, c.password) << c.conninfo.toStdString();
        EXPECT_EQ(p.options, c.options) << c.conninfo.toStdString();
    }
}

TEST(ServerSettings, AnUnreadableStringIsRefusedWithoutRepeatingIt) {
    for (const char* bad : {"password='geheim", "geheim", "host=x =geheim", "Host=geheim",
                            "postgresql://x:geheim@[zz/", "postgresql://x/?sslmode;=geheim"}) {
        const ConnParts p = parseConninfo(bad);
        EXPECT_FALSE(p.error.isEmpty()) << bad;
        EXPECT_FALSE(p.error.contains("geheim")) << bad;
    }
    // A ';' can only reach libpq through the driver's own fields.
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "settings-test");
    QString why;
    EXPECT_FALSE(applyConnParts(parseConninfo("host=x sslrootcert='a;b'"), db, why));
    EXPECT_EQ(why, "een puntkomma kan alleen in host, dbname, user of password staan");
    EXPECT_TRUE(applyConnParts(parseConninfo("host=x password='a;b'"), db, why));
    EXPECT_EQ(db.password(), "a;b");
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("settings-test");
}

TEST(ServerSettings, TheSystemFileWinsOverTheEnvironmentWheneverItExists) {
    QTemporaryDir dir;
    QSettings none(dir.filePath("absent.conf"), QSettings::IniFormat);
    EXPECT_FALSE(serverSettingsFrom("", none).configured());
    // Without the administrator's file the variable serves one computer and the tests.
    const ServerSettings env = serverSettingsFrom(" host=localhost ", none);
    EXPECT_EQ(env.conninfo, "host=localhost");
    EXPECT_EQ(env.service, "");

    QSettings file(dir.filePath("tellura.conf"), QSettings::IniFormat);
    file.setValue("Server/service", "tellura");
    file.setValue("Server/conninfo", "host=a,b dbname=tellura"); // a list to QSettings
    file.sync();
    QSettings reread(dir.filePath("tellura.conf"), QSettings::IniFormat);
    EXPECT_EQ(serverSettingsFrom("", reread).conninfo, "host=a,b dbname=tellura");
    EXPECT_EQ(serverSettingsFrom("", reread).service, "tellura");
    // A pupil's TELLURA_SERVER=port=1 cannot make the school's server unreachable.
    EXPECT_EQ(serverSettingsFrom("port=1", reread).conninfo, "host=a,b dbname=tellura");

    QFile quoted(dir.filePath("quoted.conf"));
    ASSERT_TRUE(quoted.open(QIODevice::WriteOnly));
    quoted.write(
        "; the school's server\n[Server]\nconninfo=\"host=db port=5432 sslmode=require\"\n");
    quoted.close();
    QSettings admin(quoted.fileName(), QSettings::IniFormat);
    EXPECT_EQ(serverSettingsFrom("", admin).conninfo, "host=db port=5432 sslmode=require");
    // An empty file of the administrator's still says: no server, whatever the variable says.
    QFile empty(dir.filePath("empty.conf"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QSettings blank(empty.fileName(), QSettings::IniFormat);
    EXPECT_FALSE(serverSettingsFrom("host=elsewhere", blank).configured());
}

TEST(ServerSettings, ThePupilsLoginWinsOverTheSettingsUserAndStaysOutOfTheDescription) {
    const ServerSettings school{"host=db dbname=tellura user=klas5", {}};
    const ConnParts asSettings = connPartsOf(school);
    EXPECT_EQ(asSettings.user, "klas5");
    const ConnParts asPupil = connPartsOf(school, {"anna.devries", "geheim"});
    EXPECT_EQ(asPupil.user, "anna.devries");
    EXPECT_EQ(asPupil.password, "geheim");
    EXPECT_FALSE(describeServer(asPupil).contains("anna"));
    EXPECT_FALSE(describeServer(asPupil).contains("geheim"));
}

TEST(ServerSettings, APupilWaitsSecondsNotMinutesUnlessTheAdministratorSaysSo) {
    EXPECT_EQ(connPartsOf({"host=x", {}}).options,
              (QStringList{"application_name='tellura'", "connect_timeout='5'"}));
    EXPECT_EQ(connPartsOf({"host=x connect_timeout=20", {}}).options,
              (QStringList{"connect_timeout='20'", "application_name='tellura'"}));
    EXPECT_EQ(connPartsOf({{}, "tellura"}).options,
              (QStringList{"service='tellura'", "application_name='tellura'"}));
    EXPECT_FALSE(connPartsOf({}).error.isEmpty());
    const ConnParts p = connPartsOf({"host=db port=5433 dbname=t user=anna password=geheim", {}});
    EXPECT_EQ(describeServer(p), "db:5433, database t");
    EXPECT_EQ(describeServer(connPartsOf({{}, "tellura"})), "de standaardserver, dienst tellura");
}

TEST(ServerSettings, TheSchemaIsHandedOutAsPlainSqlOfTheExpectedVersion) {
    const QString sql = databaseSchemaSql();
    const QString upgrade = databaseUpgradeSql();
    EXPECT_TRUE(sql.contains("CREATE ROLE tellura_leerling NOLOGIN;"));
    EXPECT_TRUE(sql.contains("CREATE ROLE tellura_docent NOLOGIN;"));
    // A new database goes the way an old one is upgraded: version 1, then the upgrade.
    EXPECT_TRUE(sql.contains("INSERT INTO tellura.schema_version (version) VALUES (1);"));
    EXPECT_TRUE(sql.endsWith(upgrade));
    EXPECT_TRUE(upgrade.contains(QString("UPDATE tellura.schema_version SET version = %1;")
                                     .arg(kServerSchemaVersion)));
    // Every function runs with a search path of its own.
    EXPECT_EQ(sql.count("SECURITY DEFINER"), sql.count("SET search_path = pg_catalog, pg_temp") -
                                                 upgrade.count("LANGUAGE sql IMMUTABLE"));
    EXPECT_EQ(sql.count("CREATE FUNCTION"), sql.count("SET search_path = pg_catalog, pg_temp"));

    for (const char* command : {"--database-schema", "--database-upgrade"}) {
        QString out, err;
        QTextStream o(&out), e(&err);
        EXPECT_EQ(runCommandLine({"tellura", command}, o, e), 0);
        EXPECT_EQ(out, QString(command) == "--database-schema" ? sql : upgrade);
        EXPECT_EQ(err, "");
    }
}

TEST(ServerSettings, TheOutboxHoldsTheTriesInOrderAndComesWithTheNewVersion) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tellura.sqlite");
    {
        // A record of the second version, with a row still waiting for a server of version 1.
        SqliteStore old;
        ASSERT_EQ(old.open(path), OpenOutcome::Opened);
        QSqlQuery q(old.database());
        ASSERT_TRUE(q.exec("DROP TABLE outbox"));
        ASSERT_TRUE(q.exec("CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT "
                           "NOT NULL, key TEXT NOT NULL)"));
        ASSERT_TRUE(q.exec("INSERT INTO outbox (kind, key) VALUES ('series', 'x')"));
        ASSERT_TRUE(q.exec("PRAGMA user_version = 2"));
    }
    SqliteStore store;
    ASSERT_EQ(store.open(path), OpenOutcome::Opened) << store.openMessage().toStdString();
    EXPECT_EQ(store.outboxSize(), 0);
    const QDateTime at = QDateTime::fromString("2027-01-04T09:12:30.250Z", Qt::ISODateWithMs);
    const GivenTry first{"9a0c7f5e-0000-4000-8000-000000000001", 7, 1, 4688409600, at, false};
    GivenTry second = first;
    second.attemptNo = 2;
    second.given = -3;
    second.programRight = true;
    ASSERT_TRUE(store.queueTry(first));
    ASSERT_TRUE(store.queueTry(second));
    ASSERT_TRUE(store.queueEnd(first.attempt));
    const std::vector<OutboxEntry> entries = store.pendingOutbox(10);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].attempt, first); // a 64-bit answer and the time to the millisecond
    EXPECT_EQ(entries[1].attempt, second);
    EXPECT_TRUE(entries[2].ends());
    EXPECT_EQ(entries[2].attempt.attempt, first.attempt);
    EXPECT_LT(entries[0].seq, entries[1].seq);
    EXPECT_TRUE(store.removeFromOutbox(entries[0].seq));
    EXPECT_EQ(store.outboxSize(), 2);
    EXPECT_EQ(store.pendingOutbox(10).front().attempt, second);
}
