#pragma once

// Where the school's server is: written once by the administrator in the system-wide settings
// (/etc/xdg/Tellura/tellura.conf, `[Server] conninfo=` a libpq connection string or `service=`
// a libpq service name), or for one computer in the environment variable TELLURA_SERVER, which
// wins. Credentials stay in libpq's own password and service files; nothing here is ever
// written, logged or shown with its password.

#include <QString>
#include <QStringList>

class QSettings;
class QSqlDatabase;

namespace tellura {

// The version of dist/tellura-server.sql this program was built for.
inline constexpr int kServerSchemaVersion = 1;

struct ServerSettings {
    QString conninfo; // a libpq connection string: key=value pairs or a postgresql:// URI
    QString service;  // a libpq service name, used when there is no connection string
    bool configured() const { return !conninfo.isEmpty() || !service.isEmpty(); }
};

// The environment's TELLURA_SERVER, else the system-wide settings.
ServerSettings readServerSettings();
// The same from given sources, for tests and the administrator's check.
ServerSettings serverSettingsFrom(const QString& environment, QSettings& system);

// The key of the teacher's password that `tellura --docentwachtwoord` wrote in the system-wide
// settings (`[Docent] wachtwoord=`, see record/teacherpassword.h); empty when none is set. Only
// the system file counts, as for the server; the source is given for tests.
QString teacherKeyFrom(QSettings& system);
QString readTeacherKey();
// Where the system-wide settings file is: /etc/xdg/Tellura/tellura.conf on Debian.
QString systemSettingsPath();

// A connection string taken apart into what Qt's QPSQL driver takes through its setters and
// the rest, which goes to libpq as connect options.
struct ConnParts {
    QString host;
    int port = -1;
    QString dbname;
    QString user;
    QString password;    // kept in memory only, to open the connection
    QStringList options; // "key='value'" for libpq
    QString error;       // in Dutch, never quoting the text (it may hold a password)
};

ConnParts parseConninfo(const QString& conninfo);
ConnParts connPartsOf(const ServerSettings& settings);

// Sets up `db` (a QPSQL connection) from the parts; false when they cannot be passed on.
bool applyConnParts(const ConnParts& parts, QSqlDatabase& db, QString& error);

// The server as a message may name it: host, port and database, never a user or a password.
QString describeServer(const ConnParts& parts);

// The schema and the roles, as plain SQL for the administrator.
QString databaseSchemaSql();

} // namespace tellura
