#include "record/sqliterows.h"

#include <QSqlQuery>

namespace tellura::sqlrows {

QString isoUtc(const QDateTime& t) {
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime fromIso(const QVariant& v) {
    if (v.isNull()) return QDateTime();
    QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    t.setTimeSpec(Qt::UTC);
    return t;
}

// An empty text is kept as '', never as NULL.
QVariant text(const QString& s) {
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

QVariant optionalInt(const std::optional<qint64>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong));
}

SeriesResult readSeries(const QSqlQuery& q) {
    SeriesResult s;
    s.key = q.value(0).toString();
    s.started = fromIso(q.value(1));
    s.ended = fromIso(q.value(2));
    s.name = q.value(3).toString();
    s.klas = q.value(4).toString();
    s.mode = modeFromName(q.value(5).toString()).value_or(SeriesMode::Oefenen);
    s.code = q.value(6).toString();
    s.nivo = q.value(7).toInt();
    s.items = q.value(8).toInt();
    s.points = q.value(9).toInt();
    s.maxPoints = q.value(10).toInt();
    s.outcomes = q.value(11).toString();
    return s;
}

const char kSeriesColumns[] = "key, started, ended, name, klas, mode, code, nivo, items, points, "
                              "max_points, outcomes";

AnsweredQuestion readAnswer(const QSqlQuery& q) {
    AnsweredQuestion a;
    a.key = q.value(0).toString();
    a.seriesKey = q.value(1).toString();
    a.at = fromIso(q.value(2));
    a.name = q.value(3).toString();
    a.klas = q.value(4).toString();
    a.mode = modeFromName(q.value(5).toString()).value_or(SeriesMode::Oefenen);
    a.code = q.value(6).toString();
    a.theme = q.value(7).toInt();
    a.kind = q.value(8).toInt();
    a.nivo = q.value(9).toInt();
    a.item = q.value(10).toInt();
    if (!q.value(11).isNull()) a.firstAnswer = q.value(11).toLongLong();
    if (!q.value(12).isNull()) a.secondAnswer = q.value(12).toLongLong();
    a.correctAnswer = q.value(13).toLongLong();
    a.points = q.value(14).toInt();
    a.mistake = q.value(15).toString();
    return a;
}

const char kAnswerColumns[] = "key, series_key, at, name, klas, mode, code, theme, kind, nivo, "
                              "item, first_answer, second_answer, correct_answer, points, mistake";

} // namespace tellura::sqlrows
