#pragma once

// Talks to the school's server on a thread of its own, so that neither a click nor the
// record's own writes ever wait on the network: it begins a pupil's attempt at a test on the
// server, and sends the tries that wait in the record's outbox. What the server has not
// confirmed stays in the outbox and goes again after a growing pause, at the next try, at
// "Einde", at closing and at the next start. When the server cannot be reached the pupil is
// told once, and goes on.

#include "record/pgstore.h"
#include "record/serversettings.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class QTimer;

namespace tellura {

class NoCoreDump;
class SqliteStore;

// What the server said to a pupil's START.
struct AttemptStart {
    std::optional<BegunAttempt> begun;
    ServerState state = ServerState::Closed; // of the connection
    Refusal refusal = Refusal::None;
    QString message; // in Dutch, when nothing began
    // The server wants the pupil's school login and password (none given yet, or a wrong one).
    bool needsLogin() const {
        return state == ServerState::NeedsLogin || state == ServerState::LoginRefused;
    }
};

class ServerSender : public QObject {
    Q_OBJECT
public:
    // Opens its own connections to the record at `recordPath` and to the server on its
    // thread, at the first kick.
    ServerSender(const QString& recordPath, const ServerSettings& settings,
                 QObject* parent = nullptr);
    ~ServerSender() override;

    // Sends what waits in the outbox, soon; kicks while one pass runs make one more pass.
    void kick();
    // Waits for the passes asked for so far.
    void flush();
    // A try (or, with attemptNo 0, the end of an attempt) that the record could not keep: held
    // in memory and sent before the outbox, so that a full disk loses no answer while the
    // program runs.
    void sendFromMemory(const GivenTry& t);
    // Connects ahead, so that a START does not wait for the login; quietly, when it cannot.
    void warmUp();
    // The pupil's school login for the rest of this run, in memory only.
    void setLogin(const QString& user, const QString& password);
    // Begins (or goes on with) the attempt of this login at a test on the server, on the
    // sender's thread; `done` runs on `context`'s thread, unless it is gone by then.
    void beginAttempt(const QString& code, const Pupil& given, QObject* context,
                      std::function<void(const AttemptStart&)> done);

signals:
    // Told once, in Dutch: the server cannot be reached or refuses this computer.
    void notice(const QString& message);

private:
    void sendPending(); // on the sender's thread
    bool connectServer();
    void tellOnce(const QString& problem);
    void retryLater();

    QString recordPath_;
    ServerSettings settings_;
    ServerLogin login_; // touched on the sender's thread only
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    std::atomic<bool> kickPending_{false};
    int retryPause_ = 0; // on the sender's thread only
    // Touched on the sender's thread only.
    SqliteStore* record_ = nullptr;
    PgStore* server_ = nullptr;
    QTimer* retry_ = nullptr;
    std::vector<GivenTry> held_; // what the record could not keep, oldest first
    std::unique_ptr<NoCoreDump> guard_; // while a password is held
    bool told_ = false;
};

// What the pupil reads when results cannot go to the server: the problem and what happens.
QString unsentMessage(const QString& problem);

} // namespace tellura
