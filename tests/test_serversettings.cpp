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

TEST(ServerSettings, TheEnvironmentWinsOverTheSystemFile) {
    QTemporaryDir dir;
    QSettings file(dir.filePath("tellura.conf"), QSettings::IniFormat);
    EXPECT_FALSE(serverSettingsFrom("", file).configured());
    file.setValue("Server/service", "tellura");
    EXPECT_EQ(serverSettingsFrom("", file).service, "tellura");
    file.setValue("Server/conninfo", "host=a,b dbname=tellura"); // a list to QSettings
    file.sync();
    QSettings reread(dir.filePath("tellura.conf"), QSettings::IniFormat);
    EXPECT_EQ(serverSettingsFrom("", reread).conninfo, "host=a,b dbname=tellura");
    QFile quoted(dir.filePath("quoted.conf"));
    ASSERT_TRUE(quoted.open(QIODevice::WriteOnly));
    quoted.write(
        "; the school's server\n[Server]\nconninfo=\"host=db port=5432 sslmode=require\"\n");
    quoted.close();
    QSettings admin(quoted.fileName(), QSettings::IniFormat);
    EXPECT_EQ(serverSettingsFrom("", admin).conninfo, "host=db port=5432 sslmode=require");
    const ServerSettings env = serverSettingsFrom(" host=localhost ", reread);
    EXPECT_EQ(env.conninfo, "host=localhost");
    EXPECT_EQ(env.service, "");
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
    EXPECT_TRUE(sql.contains("CREATE ROLE tellura_leerling NOLOGIN;"));
    EXPECT_TRUE(sql.contains("CREATE ROLE tellura_docent NOLOGIN;"));
    EXPECT_TRUE(sql.contains(QString("INSERT INTO tellura.schema_version (version) VALUES (%1);")
                                 .arg(kServerSchemaVersion)));
    // Every function the pupils may call runs with a search path of its own.
    EXPECT_EQ(sql.count("SECURITY DEFINER"), sql.count("SET search_path = pg_catalog, pg_temp"));
    EXPECT_EQ(sql.count("CREATE FUNCTION"), sql.count("SECURITY DEFINER"));

    QString out, err;
    QTextStream o(&out), e(&err);
    EXPECT_EQ(runCommandLine({"tellura", "--database-schema"}, o, e), 0);
    EXPECT_EQ(out, sql);
    EXPECT_EQ(err, "");
}

TEST(ServerSettings, TheOutboxHoldsClassTestsOnlyAndComesWithTheNewVersion) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tellura.sqlite");
    {
        // A record of the first version, as the previous program left it.
        SqliteStore old;
        ASSERT_EQ(old.open(path), OpenOutcome::Opened);
        QSqlQuery q(old.database());
        ASSERT_TRUE(q.exec("DROP TABLE outbox"));
        ASSERT_TRUE(q.exec("PRAGMA user_version = 1"));
    }
    SqliteStore store;
    ASSERT_EQ(store.open(path), OpenOutcome::Opened) << store.openMessage().toStdString();
    store.setOutbox(true);
    SeriesResult s;
    s.key = newRowKey();
    s.started = QDateTime::currentDateTimeUtc();
    s.name = "Anna";
    s.mode = SeriesMode::Klassentoets;
    s.code = "JSV6-DBRY";
    SeriesResult practice = s;
    practice.key = newRowKey();
    practice.mode = SeriesMode::Oefenen;
    ASSERT_TRUE(store.storeSeries(s));
    ASSERT_TRUE(store.storeSeries(practice));
    s.ended = s.started.addSecs(60);
    ASSERT_TRUE(store.storeSeries(s)); // sent again: its current row
    const std::vector<OutboxEntry> entries = store.pendingOutbox(10);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, s.key);
    EXPECT_EQ(entries[1].key, s.key);
    EXPECT_LT(entries[0].seq, entries[1].seq);
    bool ok = false;
    EXPECT_EQ(store.seriesByKey(s.key, ok), std::optional<SeriesResult>(s));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(store.removeFromOutbox(entries[0].seq));
    EXPECT_EQ(store.outboxSize(), 1);
    EXPECT_EQ(store.forget("Anna"), 2);
    EXPECT_EQ(store.seriesByKey(s.key, ok), std::nullopt); // gone: the sender drops its entry
    EXPECT_TRUE(ok);
}
