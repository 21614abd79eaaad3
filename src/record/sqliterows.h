#pragma once

// The rows of the record as SQL reads and writes them, shared by the stores: times as ISO 8601
// text in UTC with milliseconds, empty texts as '', answers not given as NULL.

#include "record/results.h"

#include <QVariant>

class QSqlQuery;

namespace tellura::sqlrows {

QString isoUtc(const QDateTime& t);
QDateTime fromIso(const QVariant& v);
QVariant text(const QString& s);
QVariant optionalInt(const std::optional<qint64>& v);

// The columns in the order the readers expect them.
extern const char kSeriesColumns[];
extern const char kAnswerColumns[];
SeriesResult readSeries(const QSqlQuery& q);
AnsweredQuestion readAnswer(const QSqlQuery& q);

} // namespace tellura::sqlrows
