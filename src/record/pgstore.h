#pragma once

// The school's server: PostgreSQL through Qt SQL's QPSQL driver. One class for both roles: a
// pupil's account hands in results through the server's functions, a teacher's account reads
// them; the server's grants decide which calls succeed, never this program.

#include "record/results.h"
#include "record/serversettings.h"

#include <QSqlError>

namespace tellura {

enum class ServerState {
    Closed,
    Connected,
    NotConfigured,
    NoDriver,     // Qt's QPSQL driver is not installed
    BadSettings,  // the connection string cannot be read
    Unreachable,  // no answer, or the connection was lost
    LoginRefused, // wrong user name or password, or no entry for this computer
    NoSchema,     // the database has no Tellura schema
    NoAccess,     // the account has neither of the two roles
    SchemaOlder,
    SchemaNewer
};

class PgStore : public ResultStore {
public:
    // Connections are per thread: make, open and use the store in one thread.
    PgStore();
    ~PgStore() override;
    PgStore(const PgStore&) = delete;
    PgStore& operator=(const PgStore&) = delete;

    // Connects and checks the schema's version. On failure state() and openMessage() say why.
    bool open(const ServerSettings& settings);
    void close();
    bool isOpen() const;
    ServerState state() const { return state_; }
    // What went wrong on opening, in Dutch, naming neither a user nor a password.
    QString openMessage() const { return openMessage_; }

    // A pupil's role: rows of class tests only; a resend changes nothing.
    bool storeAnswer(const AnsweredQuestion& a) override;
    bool storeSeries(const SeriesResult& s) override;
    bool hasAttempt(const QString& name, const QString& code) override;
    // A teacher's role.
    bool allowRetake(const QString& name, const QString& code) override;
    std::vector<SeriesResult> classResults(const QString& code) override;
    std::vector<AnsweredQuestion> classAnswers(const QString& code) override;
    int forget(const QString& name) override;
    QString lastError() const override { return lastError_; }

    // After a failed call: whether the row itself was refused (sending it again cannot help),
    // rather than the connection or the account.
    bool lastRefusedTheRow() const { return refusedRow_; }
    // For the tests and the benchmark: the connection itself.
    QString connectionName() const { return connection_; }

private:
    ServerState connect(const ServerSettings& settings, QString& message);
    bool opened(ServerState state, const QString& message);
    bool failed(const QString& what, const QSqlError& error);
    // The rows of one code that `sql` selects, each read by `read`.
    template <typename Row, typename Read>
    std::vector<Row> readRows(const QString& sql, const QString& code, Read read);

    QString connection_;
    ServerState state_ = ServerState::Closed;
    QString openMessage_;
    QString lastError_;
    bool refusedRow_ = false;
};

// In Dutch, for a message box: what went wrong with the server. Empty when connected.
QString serverStateMessage(ServerState state, int serverVersion = 0);

} // namespace tellura
