#include "record/seriesrecorder.h"

#include "record/recordwriter.h"
#include "series/toetsuitslag.h"

namespace tellura {

void SeriesRecorder::begin(SeriesMode mode, const QString& code, int nivo, const Pupil& who,
                           int questions) {
    series_ = SeriesResult{};
    series_.key = newRowKey();
    series_.started = QDateTime::currentDateTimeUtc();
    series_.name = who.name;
    series_.klas = who.klas;
    series_.mode = mode;
    series_.code = code;
    series_.nivo = nivo;
    series_.outcomes = outcomesText(std::vector<Outcome>(std::size_t(questions), Outcome::Open));
    first_.reset();
    serverAttempt_.clear();
    running_ = true;
    if (writer_) writer_->storeSeries(series_);
}

void SeriesRecorder::handIn(int item, int attempt, qint64 given, bool right) {
    if (!writer_ || serverAttempt_.isEmpty()) return;
    writer_->handInTry(
        {serverAttempt_, item, attempt, given, QDateTime::currentDateTimeUtc(), right});
}

void SeriesRecorder::carryOver(int item, Outcome o) {
    const qsizetype at = item - 1;
    if (!running_ || o == Outcome::Open || at < 0 || at >= series_.outcomes.size()) return;
    series_.outcomes[at] = outcomesText({o})[0];
    series_.items += 1;
    series_.points += outcomePoints(o, series_.nivo);
    if (writer_) writer_->storeSeries(series_);
}

void SeriesRecorder::firstTry(qint64 given, int item) {
    first_ = given;
    if (running_) handIn(item, 1, given, false);
}

void SeriesRecorder::judged(const JudgedQuestion& q) {
    if (!running_) return;
    AnsweredQuestion a;
    a.key = newRowKey();
    a.seriesKey = series_.key;
    a.at = QDateTime::currentDateTimeUtc();
    a.name = series_.name;
    a.klas = series_.klas;
    a.mode = series_.mode;
    a.code = series_.code;
    a.theme = q.theme;
    a.kind = q.kind;
    a.nivo = q.nivo;
    a.item = q.item;
    a.firstAnswer = q.attempt == 2 && first_ ? first_ : std::optional<qint64>(q.given);
    if (q.attempt == 2) a.secondAnswer = q.given;
    a.correctAnswer = q.correct;
    a.points = q.points;
    a.mistake = q.mistake;
    first_.reset();
    series_.items += 1;
    series_.points += q.points;
    const qsizetype at = q.item - 1;
    if (at >= 0 && at < series_.outcomes.size()) {
        const Outcome o = q.given != q.correct ? Outcome::Wrong
                          : q.attempt == 2     ? Outcome::RightSecond
                                               : Outcome::RightFirst;
        series_.outcomes[at] = outcomesText({o})[0];
    }
    handIn(q.item, q.attempt, q.given, q.given == q.correct);
    if (!writer_) return;
    writer_->storeAnswer(a);
    writer_->storeSeries(series_);
}

void SeriesRecorder::end(int maxPoints) {
    if (!running_) return;
    running_ = false;
    series_.ended = QDateTime::currentDateTimeUtc();
    series_.maxPoints = maxPoints;
    if (!writer_) return;
    writer_->storeSeries(series_);
    if (!serverAttempt_.isEmpty()) writer_->endAttempt(serverAttempt_);
    serverAttempt_.clear();
}

} // namespace tellura
