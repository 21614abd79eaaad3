// The record's outbox: the tries that still have to go to the school's server.

#include "record/sqliterows.h"
#include "record/sqlitestore.h"

#include <QSqlQuery>

namespace tellura {

using namespace sqlrows;

namespace {

bool queue(QSqlQuery& q, const GivenTry& t) {
    q.prepare(QStringLiteral("INSERT INTO outbox (attempt, item, try_no, given, at, program_right) "
                             "VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v :
         {text(t.attempt), QVariant(t.item), QVariant(t.attemptNo),
          t.attemptNo == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(t.given),
          QVariant(isoUtc(t.at)), QVariant(t.programRight ? 1 : 0)})
        q.addBindValue(v);
    return q.exec();
}

} // namespace

bool SqliteStore::queueTry(const GivenTry& t) {
    if (!isOpen()) return false;
    QSqlQuery q(database());
    if (queue(q, t)) return true;
    return fail(QStringLiteral("Je antwoord kon niet bewaard worden"), q.lastError());
}

bool SqliteStore::queueEnd(const QString& attempt) {
    if (!isOpen()) return false;
    QSqlQuery q(database());
    GivenTry end;
    end.attempt = attempt;
    end.attemptNo = 0;
    end.at = QDateTime::currentDateTimeUtc();
    if (queue(q, end)) return true;
    return fail(QStringLiteral("Je toets kon niet bewaard worden"), q.lastError());
}

std::vector<OutboxEntry> SqliteStore::pendingOutbox(int limit) {
    std::vector<OutboxEntry> entries;
    if (!isOpen()) return entries;
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT seq, attempt, item, try_no, given, at, program_right FROM "
                             "outbox ORDER BY seq LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec()) {
        fail(QStringLiteral("Je resultaten konden niet gelezen worden"), q.lastError());
        return entries;
    }
    while (q.next()) {
        OutboxEntry e;
        e.seq = q.value(0).toLongLong();
        e.attempt.attempt = q.value(1).toString();
        e.attempt.item = q.value(2).toInt();
        e.attempt.attemptNo = q.value(3).toInt();
        e.attempt.given = q.value(4).toLongLong();
        e.attempt.at = QDateTime::fromString(q.value(5).toString(), Qt::ISODateWithMs);
        e.attempt.programRight = q.value(6).toInt() != 0;
        entries.push_back(e);
    }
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

} // namespace tellura
