#include "record/recordwriter.h"

#include "record/sqlitestore.h"

#include <QMetaObject>

namespace tellura {

RecordWriter::RecordWriter(const QString& path, QObject* parent) : QObject(parent) {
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
    });
}

RecordWriter::~RecordWriter() {
    QMetaObject::invokeMethod(worker_, [this] {
        delete store_;
        store_ = nullptr;
    });
    thread_.quit();
    thread_.wait();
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
        if (!store.storeAnswer(a)) stopAfter(store);
    });
}

void RecordWriter::storeSeries(const SeriesResult& s) {
    post([this, s](SqliteStore& store) {
        if (!store.storeSeries(s)) stopAfter(store);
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
}

} // namespace tellura
