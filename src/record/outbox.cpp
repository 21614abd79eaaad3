// The record's outbox: what still has to go to the school's server.

#include "record/sqliterows.h"
#include "record/sqlitestore.h"

#include <QSqlQuery>

namespace tellura {

using namespace sqlrows;

namespace {

QString kindName(OutboxKind kind) {
    return kind == OutboxKind::Series ? QStringLiteral("series") : QStringLiteral("answer");
}

} // namespace

bool SqliteStore::enqueue(OutboxKind kind, const QString& key) {
    QSqlQuery q(database());
    q.prepare(QStringLiteral("INSERT INTO outbox (kind, key) VALUES (?, ?)"));
    q.addBindValue(kindName(kind));
    q.addBindValue(key);
    if (q.exec()) return true;
    lastSqlError_ = q.lastError();
    return false;
}

std::vector<OutboxEntry> SqliteStore::pendingOutbox(int limit) {
    std::vector<OutboxEntry> entries;
    if (!isOpen()) return entries;
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT seq, kind, key FROM outbox ORDER BY seq LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec()) {
        fail(QStringLiteral("Je resultaten konden niet gelezen worden"), q.lastError());
        return entries;
    }
    while (q.next())
        entries.push_back({q.value(0).toLongLong(),
                           q.value(1).toString() == QLatin1String("series") ? OutboxKind::Series
                                                                            : OutboxKind::Answer,
                           q.value(2).toString()});
    return entries;
}

bool SqliteStore::removeFromOutbox(qint64 seq) {
    if (!isOpen()) return false;
    QSqlQuery q(database());
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE seq = ?"));
    q.addBindValue(seq);
    if (!q.exec())
        return fail(QStringLiteral("Je resultaten konden niet bewaard worden"), q.lastError());
    return true;
}

int SqliteStore::outboxSize() {
    if (!isOpen()) return 0;
    QSqlQuery q(database());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM outbox")) && q.next() ? q.value(0).toInt()
                                                                             : 0;
}

std::optional<SeriesResult> SqliteStore::seriesByKey(const QString& key, bool& ok) {
    ok = isOpen();
    if (!ok) return std::nullopt;
    QSqlQuery q(database());
    q.prepare(
        QStringLiteral("SELECT %1 FROM series WHERE key = ?").arg(QLatin1String(kSeriesColumns)));
    q.addBindValue(key);
    ok = q.exec();
    if (!ok || !q.next()) return std::nullopt;
    return readSeries(q);
}

std::optional<AnsweredQuestion> SqliteStore::answerByKey(const QString& key, bool& ok) {
    ok = isOpen();
    if (!ok) return std::nullopt;
    QSqlQuery q(database());
    q.prepare(
        QStringLiteral("SELECT %1 FROM answer WHERE key = ?").arg(QLatin1String(kAnswerColumns)));
    q.addBindValue(key);
    ok = q.exec();
    if (!ok || !q.next()) return std::nullopt;
    return readAnswer(q);
}

} // namespace tellura
