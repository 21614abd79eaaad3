#pragma once

// What a class test comes to for one pupil: the outcome of each question, the points and the
// Dutch grade, and the short result code the pupil hands in where there is no server. The
// result code is built like the test code: the test code itself, the outcomes, the points and
// a check character over all of it.

#include "series/klassentoets.h"

#include <QString>
#include <vector>

namespace tellura {

enum class Outcome { Wrong = 0, RightSecond = 1, RightFirst = 2, Open = 3 };

// The outcomes as the record keeps them: "2", "1", "0" and "-" for a question not answered.
QString outcomesText(const std::vector<Outcome>& outcomes);
std::vector<Outcome> outcomesFromText(const QString& text);

// The points of one question: the level's points at the first try, half of them at the second.
int outcomePoints(Outcome o, int nivo);
int toetsPoints(const std::vector<Outcome>& outcomes, int nivo);
int toetsMaxPoints(const ToetsKeuze& k);

// cijfer = 1 + 9 x points / maximum, to one decimal.
double toetsCijfer(int points, int maxPoints);
// With the decimal comma: "7,3".
QString cijferText(double cijfer);

struct UitslagCode {
    QString toetsCode; // normalised, as encodeToets writes it
    ToetsKeuze keuze;
    std::vector<Outcome> outcomes; // in the order of the printed test
    int points = 0;
};

// The result code, in groups of four: "JSV6-DBRY-K7Q2-M9X". Open questions count as wrong.
QString encodeUitslag(const ToetsKeuze& k, const std::vector<Outcome>& outcomes);

struct UitslagCodeResult {
    bool ok = false;
    UitslagCode uitslag;
    QString error; // a Dutch sentence for the teacher
};

// Reads a pasted result code: small letters, blanks and dashes are allowed.
UitslagCodeResult decodeUitslag(const QString& typed);

} // namespace tellura
