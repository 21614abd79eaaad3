#include "record/recordwriter.h"

#include "record/serversender.h"
#include "record/sqlitestore.h"

#include <QMetaObject>

namespace tellura {

RecordWriter::RecordWriter(const QString& path, QObject* parent) : QObject(parent) {
    start(path);
}

RecordWriter::RecordWriter(const QString& path, const ServerSettings& server, QObject* parent)
    : QObject(parent), server_(server) {
    if (server.configured()) {
        sender_ = new ServerSender(path, server, this);
        connect(sender_, &ServerSender::notice, this, &RecordWriter::notice);
    }
    start(path);
}

void RecordWriter::start(const QString& path) {
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("record"));
    thread_.start(QThread::LowPriority);
    QMetaObject::invokeMethod(worker_, [this, path] {
        store_ = new SqliteStore;
        const OpenOutcome outcome = store_->open(path);
        if (outcome == OpenOutcome::Unavailable) available_ = false;
        if (!store_->openMessage().isEmpty()) {
            told_ = true;
            emit notice(store_->openMessage());
        }
        // What an earlier run could not send goes now; only after the record is open and up
        // to date, so that the sender's connection never meets a half-made file.
        if (sender_ && available_) sender_->kick();
    });
}

RecordWriter::~RecordWriter() {
    QMetaObject::invokeMethod(worker_, [this] {
        delete store_;
        store_ = nullptr;
    });
    thread_.quit();
    thread_.wait();
    // After the passes already asked for; what is left goes at the next start.
    delete sender_;
    sender_ = nullptr;
}

bool RecordWriter::available() const {
    return available_;
}

void RecordWriter::post(std::function<void(SqliteStore&)> job) {
    if (!available_) return;
    QMetaObject::invokeMethod(worker_, [this, job = std::move(job)] {
        if (!available_ || !store_) return;
        job(*store_);
    });
}

void RecordWriter::stopAfter(const SqliteStore& store) {
    available_ = false;
    if (told_) return;
    told_ = true;
    emit notice(store.lastError() +
                QStringLiteral(" Je kunt gewoon verder, maar wat je nu doet wordt niet bewaard."));
}

void RecordWriter::storeAnswer(const AnsweredQuestion& a) {
    post([this, a](SqliteStore& store) {
        if (!store.storeAnswer(a)) return stopAfter(store);
        if (sender_) sender_->kick();
    });
}

void RecordWriter::storeSeries(const SeriesResult& s) {
    post([this, s](SqliteStore& store) {
        if (!store.storeSeries(s)) return stopAfter(store);
        if (sender_) sender_->kick();
    });
}

void RecordWriter::withStore(const std::function<void(SqliteStore&)>& job) {
    QMetaObject::invokeMethod(
        worker_,
        [this, &job] {
            if (store_ && store_->isOpen()) job(*store_);
        },
        Qt::BlockingQueuedConnection);
}

void RecordWriter::flush() {
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
    if (sender_) sender_->flush();
}

bool RecordWriter::hasAttempt(const QString& name, const QString& code) {
    bool here = false;
    withStore([&](SqliteStore& store) { here = store.hasAttempt(name, code); });
    return here;
}

void RecordWriter::beginAttempt(const QString& code, const Pupil& given, QObject* context,
                                std::function<void(const AttemptStart&)> done) {
    if (sender_) return sender_->beginAttempt(code, given, context, std::move(done));
    AttemptStart none;
    none.state = ServerState::NotConfigured;
    none.message = serverStateMessage(ServerState::NotConfigured);
    QMetaObject::invokeMethod(
        context, [done, none] { done(none); }, Qt::QueuedConnection);
}

void RecordWriter::setServerLogin(const QString& user, const QString& password) {
    if (sender_) sender_->setLogin(user, password);
}

void RecordWriter::handInTry(const GivenTry& t) {
    // Kept even when nothing else can be: the try is the pupil's work on the server's test.
    QMetaObject::invokeMethod(worker_, [this, t] {
        if (store_ && store_->queueTry(t)) {
            if (sender_) sender_->kick();
        } else if (sender_) {
            sender_->sendFromMemory(t);
        }
    });
}

void RecordWriter::endAttempt(const QString& attempt) {
    QMetaObject::invokeMethod(worker_, [this, attempt] {
        if (store_ && store_->queueEnd(attempt)) {
            if (sender_) sender_->kick();
        } else if (sender_) {
            sender_->sendFromMemory({attempt, 0, 0, 0, QDateTime::currentDateTimeUtc(), false});
        }
    });
}

void RecordWriter::sendNow() {
    if (sender_) sender_->kick();
}

void RecordWriter::warmUpServer() {
    if (sender_) sender_->warmUp();
}

} // namespace tellura
