#pragma once

// Sends the record's outbox to the school's server, on a thread of its own, so that neither a
// click nor the record's own writes ever wait on the network. What the server has not
// confirmed stays in the outbox and goes on the next occasion: the next question, the next
// start. When the server cannot be reached the pupil is told once, and goes on.

#include "record/serversettings.h"

#include <QObject>
#include <QThread>
#include <atomic>

namespace tellura {

class PgStore;
class SqliteStore;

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
    // Whether the server knows of an attempt of this name at this code; waits for the answer.
    // Nothing when the server cannot be asked.
    std::optional<bool> hasAttempt(const QString& name, const QString& code);

signals:
    // Told once, in Dutch: the server cannot be reached or refuses this computer.
    void notice(const QString& message);

private:
    void sendPending(); // on the sender's thread
    bool connectServer();
    void tellOnce(const QString& problem);

    QString recordPath_;
    ServerSettings settings_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    std::atomic<bool> kickPending_{false};
    // Touched on the sender's thread only.
    SqliteStore* record_ = nullptr;
    PgStore* server_ = nullptr;
    bool told_ = false;
};

// What the pupil reads when results cannot go to the server: the problem and what happens.
QString unsentMessage(const QString& problem);

} // namespace tellura
