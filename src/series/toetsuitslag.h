#pragma once

// What a class test comes to for one pupil: the outcome of each question, the points and the
// Dutch grade, and the short result code the pupil hands in where there is no server. The
// result code is built like the test code: the test code itself, the outcomes, the points, the
// attempt, a mark of the pupil's name and a check character over all of it. The check catches
// typing errors only: whoever knows how the code is made can write one.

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

// A higher attempt is written as this one: nobody retakes a test thirty times.
inline constexpr int kMaxUitslagAttempt = 31;

struct UitslagCode {
    QString toetsCode; // normalised, as encodeToets writes it
    ToetsKeuze keuze;
    std::vector<Outcome> outcomes; // in the order of the printed test
    int points = 0;
    // 1 for the first attempt, 2 after one retake, ...; 0 in a code of an older version of the
    // program, which names neither the attempt nor the pupil.
    int attempt = 0;
    int nameMark = -1; // of pupilKey(name); -1 in an older code
    bool boundToName() const { return nameMark >= 0; }
};

// Two characters made from the name's key, so that case and blanks do not matter: 961 values,
// so a classmate's code pasted under another name is refused but for one time in 961.
int uitslagNameMark(const QString& name);

// The result code, in groups of four: "JSV6-DBRY-K7Q2-M9X3-HP". Open questions count as wrong.
QString encodeUitslag(const ToetsKeuze& k, const std::vector<Outcome>& outcomes,
                      const QString& name, int attempt);
// A code as decodeUitslag read it, written again; only for a code bound to a name.
QString encodeUitslag(const UitslagCode& u);

// Whether the code was made for this name; never for an older code.
bool uitslagFitsName(const UitslagCode& u, const QString& name);

struct UitslagCodeResult {
    bool ok = false;
    UitslagCode uitslag;
    QString error; // a Dutch sentence for the teacher
};

// Reads a pasted result code: small letters, blanks and dashes are allowed. The codes of older
// versions, without attempt and name, are read too (three characters shorter).
UitslagCodeResult decodeUitslag(const QString& typed);

} // namespace tellura
