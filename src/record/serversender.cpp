#include "record/serversender.h"

#include "record/pgstore.h"
#include "record/sqlitestore.h"

#include <QMetaObject>

namespace tellura {

namespace {

enum class Sent { Yes, Gone, Unread, Failed };

Sent sendOne(SqliteStore& record, PgStore& server, const OutboxEntry& e) {
    bool read = false;
    bool sent = false;
    if (e.kind == OutboxKind::Series) {
        const std::optional<SeriesResult> s = record.seriesByKey(e.key, read);
        if (!s) return read ? Sent::Gone : Sent::Unread;
        sent = server.storeSeries(*s);
    } else {
        const std::optional<AnsweredQuestion> a = record.answerByKey(e.key, read);
        if (!a) return read ? Sent::Gone : Sent::Unread;
        sent = server.storeAnswer(*a);
    }
    return sent ? Sent::Yes : Sent::Failed;
}

} // namespace

QString unsentMessage(const QString& problem) {
    return problem + QStringLiteral(" Je resultaten blijven op deze computer bewaard en worden "
                                    "later verstuurd. Je kunt gewoon verder.");
}

ServerSender::ServerSender(const QString& recordPath, const ServerSettings& settings,
                           QObject* parent)
    : QObject(parent), recordPath_(recordPath), settings_(settings) {
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("server"));
    thread_.start(QThread::LowPriority);
}

ServerSender::~ServerSender() {
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            delete server_;
            server_ = nullptr;
            delete record_;
            record_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void ServerSender::kick() {
    if (kickPending_.exchange(true)) return; // a pass is already on its way
    QMetaObject::invokeMethod(worker_, [this] { sendPending(); });
}

void ServerSender::flush() {
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
}

std::optional<bool> ServerSender::hasAttempt(const QString& name, const QString& code) {
    std::optional<bool> known;
    QMetaObject::invokeMethod(
        worker_,
        [&] {
            if (!connectServer()) return;
            const bool attempt = server_->hasAttempt(name, code);
            if (server_->lastError().isEmpty()) known = attempt;
        },
        Qt::BlockingQueuedConnection);
    return known;
}

void ServerSender::tellOnce(const QString& problem) {
    if (told_) return;
    told_ = true;
    emit notice(unsentMessage(problem));
}

bool ServerSender::connectServer() {
    if (!server_) server_ = new PgStore;
    if (server_->isOpen()) return true;
    if (server_->open(settings_)) return true;
    tellOnce(server_->openMessage());
    return false;
}

void ServerSender::sendPending() {
    kickPending_ = false;
    if (!record_) {
        record_ = new SqliteStore;
        // The record's writer tells the pupil when there is no record.
        if (record_->open(recordPath_, false) == OpenOutcome::Unavailable) return;
    }
    if (!record_->isOpen() || record_->outboxSize() == 0) return;
    if (!connectServer()) return;
    for (;;) {
        const std::vector<OutboxEntry> entries = record_->pendingOutbox(100);
        if (entries.empty()) return;
        for (const OutboxEntry& e : entries) {
            Sent sent = sendOne(*record_, *server_, e);
            if (sent == Sent::Failed && !server_->isOpen()) {
                // The server went away or was restarted since the last pass: once more.
                if (!connectServer()) return;
                sent = sendOne(*record_, *server_, e);
            }
            if (sent == Sent::Unread) return;
            if (sent == Sent::Failed && !server_->lastRefusedTheRow()) {
                tellOnce(server_->lastError());
                return;
            }
            // Sent, forgotten by the pupil, or refused for good: it stays in the record.
            if (!record_->removeFromOutbox(e.seq)) return;
        }
    }
}

} // namespace tellura
