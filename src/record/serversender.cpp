#include "record/serversender.h"

#include "record/nocoredump.h"
#include "record/sqlitestore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTimer>

namespace tellura {

namespace {

constexpr int kFirstRetryMs = 2000;
constexpr int kLongestRetryMs = 60000;
constexpr int kLongestCloseMs = 6000; // a pass that is sending may finish

enum class Sent { Yes, Refused, Failed };

// A try, or with attemptNo 0 the end of its attempt.
Sent sendOne(PgStore& server, const GivenTry& t) {
    const bool sent = t.attemptNo == 0 ? server.endAttempt(t.attempt) : !server.handIn(t).isEmpty();
    if (sent) return Sent::Yes;
    // Refused for good: this try does not belong, or came too late. The record keeps it.
    return server.lastRefusal() != Refusal::Other ? Sent::Refused : Sent::Failed;
}

AttemptStart startOf(PgStore& server, const QString& code, const Pupil& given) {
    AttemptStart a;
    a.state = server.state();
    if (!server.isOpen()) {
        a.message = server.openMessage();
        return a;
    }
    a.begun = server.beginAttempt(code, given);
    a.refusal = server.lastRefusal();
    if (!a.begun) a.message = server.lastError();
    a.state = server.state();
    return a;
}

} // namespace

QString unsentMessage(const QString& problem) {
    return problem + QStringLiteral(" Je antwoorden blijven op deze computer bewaard en worden "
                                    "verstuurd zodra de server weer bereikbaar is. Je kunt gewoon "
                                    "verder.");
}

ServerSender::ServerSender(const QString& recordPath, const ServerSettings& settings,
                           QObject* parent)
    : QObject(parent), recordPath_(recordPath), settings_(settings) {
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("server"));
    thread_.start(QThread::LowPriority);
    QMetaObject::invokeMethod(worker_, [this] {
        retry_ = new QTimer(worker_);
        retry_->setSingleShot(true);
        connect(retry_, &QTimer::timeout, worker_, [this] { sendPending(); });
    });
}

ServerSender::~ServerSender() {
    // What was asked for goes first; then the connections close on their own thread.
    QMetaObject::invokeMethod(worker_, [this] {
        delete retry_;
        retry_ = nullptr;
        delete server_;
        server_ = nullptr;
        delete record_;
        record_ = nullptr;
        login_.password.fill(QLatin1Char(' '));
        guard_.reset();
        thread_.quit(); // after everything asked before
    });
    // A server that accepted a connection and never answers holds the thread in a read that
    // no timeout of ours ends: closing the program must not wait for it. What is unsent stays
    // in the outbox for the next start.
    if (!thread_.wait(QDeadlineTimer(kLongestCloseMs))) {
        thread_.terminate();
        thread_.wait();
    }
}

void ServerSender::sendFromMemory(const GivenTry& t) {
    QMetaObject::invokeMethod(worker_, [this, t] {
        held_.push_back(t);
        sendPending();
    });
}

void ServerSender::warmUp() {
    QMetaObject::invokeMethod(worker_, [this] { connectServer(); });
}

void ServerSender::kick() {
    if (kickPending_.exchange(true)) return; // a pass is already on its way
    QMetaObject::invokeMethod(worker_, [this] { sendPending(); });
}

void ServerSender::flush() {
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
}

void ServerSender::setLogin(const QString& user, const QString& password) {
    QMetaObject::invokeMethod(worker_, [this, user, password] {
        if (!password.isEmpty() && !guard_) guard_ = std::make_unique<NoCoreDump>();
        login_.password.fill(QLatin1Char(' '));
        login_ = {user, password};
        told_ = false;
        // The next call logs in anew, as this pupil.
        if (server_) server_->close();
    });
    kick(); // what waited for this login goes now
}

void ServerSender::beginAttempt(const QString& code, const Pupil& given, QObject* context,
                                std::function<void(const AttemptStart&)> done) {
    QPointer<QObject> receiver(context);
    QMetaObject::invokeMethod(worker_, [this, code, given, receiver, done = std::move(done)] {
        connectServer();
        AttemptStart start = startOf(*server_, code, given);
        // A connection made ahead may have been dropped by the server since: once more.
        if (!start.begun && start.refusal == Refusal::Other && !server_->isOpen() &&
            connectServer())
            start = startOf(*server_, code, given);
        // The receiver is looked at on its own thread only, where it may go away.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [receiver, done, start] {
            if (receiver) done(start);
        });
    });
}

void ServerSender::tellOnce(const QString& problem) {
    if (told_) return;
    told_ = true;
    emit notice(unsentMessage(problem));
}

bool ServerSender::connectServer() {
    if (!server_) server_ = new PgStore;
    if (server_->isOpen()) return true;
    return server_->open(settings_, login_);
}

// A pass that a kick started leaves a waiting retry as it is; only the retries themselves wait
// longer each time.
void ServerSender::retryLater() {
    if (!retry_ || retry_->isActive()) return;
    const int pause = retryPause_ == 0 ? kFirstRetryMs : std::min(2 * retryPause_, kLongestRetryMs);
    retryPause_ = pause;
    retry_->start(pause);
}

void ServerSender::sendPending() {
    kickPending_ = false;
    if (!record_) record_ = new SqliteStore;
    // A record that could not be opened at an earlier pass (not made yet, in use) is tried again,
    // so that what waits in it still goes in this run. The record's writer tells the pupil when
    // there is no record.
    if (!record_->isOpen()) record_->open(recordPath_, false);
    const bool waiting = record_->isOpen() && record_->outboxSize() > 0;
    if (!waiting && held_.empty()) {
        retryPause_ = 0;
        return;
    }
    if (!connectServer()) {
        tellOnce(server_->openMessage());
        return retryLater();
    }
    while (!held_.empty()) {
        if (sendOne(*server_, held_.front()) == Sent::Failed) {
            tellOnce(server_->lastError());
            return retryLater();
        }
        held_.erase(held_.begin());
    }
    if (!waiting) {
        retryPause_ = 0;
        return;
    }
    for (;;) {
        const std::vector<OutboxEntry> entries = record_->pendingOutbox(100);
        if (entries.empty()) break;
        for (const OutboxEntry& e : entries) {
            Sent sent = sendOne(*server_, e.attempt);
            if (sent == Sent::Failed && !server_->isOpen()) {
                // The server went away or was restarted since the last pass: once more.
                if (!connectServer()) {
                    tellOnce(server_->openMessage());
                    return retryLater();
                }
                sent = sendOne(*server_, e.attempt);
            }
            if (sent == Sent::Failed) {
                tellOnce(server_->lastError());
                return retryLater();
            }
            if (!record_->removeFromOutbox(e.seq)) return;
        }
    }
    retryPause_ = 0;
    if (retry_) retry_->stop();
}

} // namespace tellura
