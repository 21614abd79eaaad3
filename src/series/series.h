#pragma once

// The state of a practice or test series and the rules of its flow that do not need a window:
// the theme choice, the START rule, reading an answer and the score label.

#include "series/themecatalog.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

namespace tellura {

class RandomSource;

inline constexpr int kPracticeMode = 10;
inline constexpr int kTestMode = 20;

struct SeriesState {
    int Theme = 0; // 0 only before the first question since start-up
    int LastTheme = 0;
    int PrevTheme = 0;
    std::array<bool, kThemeCount + 1> SelectedThemes{}; // index 1..10
    int SelectedCount = 0;
    bool SeriesRunning = false;
    int SeriesNivo = 1;
    bool PracticeFlag = false;
    bool DemoFlag = false;
    QString SeriesTitle;
    std::array<int, kThemeCount + 1> VariantCounter{}; // index 1..10
    int NivoIndex = 0; // selected item of the level box: 0 Starter, 1 Durver, 2 Prof !

    int Attempt = 0; // 0 no question open, 1 first try, 2 second try
    // 64 bits: a typical mistake can give far more than any right answer.
    std::int64_t CorrectAnswer = 0;
    std::int64_t GivenAnswer = 0;
    int ItemCount = 0;
    int Points = 0;
    QPoint AnswerLine;      // where the question left the text cursor: the judge writes there
    bool ClassTest = false; // a class test runs: the judge names no mistakes
};

int CurrentNivo(const SeriesState& s);

// The next theme of the series: the next ticked one in practice, a random ticked one that is
// neither of the last two in the test. Leaves Theme alone when no draw can succeed.
void chooseTheme(SeriesState& s, RandomSource& random);
// Moves the memory of the last two themes on after a choice.
void rememberTheme(SeriesState& s);

// START needs one ticked theme to practise and three for a test.
bool startAllowed(const SeriesState& s);

// The state part of starting a new series.
void beginSeries(SeriesState& s);

// A whole number as typed: leading blanks, then a sign and decimal digits or "$" and
// hexadecimal digits, nothing after them, within 64 bits.
enum class AnswerText { Number, NotANumber, TooLarge };
inline constexpr const char* kTooLargeAnswer = "Foutieve invoer! Dit getal is te groot.";
AnswerText readAnswerText(const QString& text, std::int64_t& value);
bool parseAnswer(const QString& text, std::int64_t& value);

QString scoreLabel(int points, int items);
QString attemptCaption(const SeriesState& s);

} // namespace tellura
