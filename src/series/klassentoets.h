#pragma once

// A class test: one fixed set of questions that a teacher hands out as a short code. The code
// holds the themes, the level, the number of questions and a seed, with a check character;
// every question follows from the code and its place in the test alone.

#include "series/pupil.h"
#include "series/questionflow.h"
#include "series/random.h"
#include "series/theme.h"
#include "series/themecatalog.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace tellura {

struct State;

inline constexpr int kMinToetsQuestions = 5;
inline constexpr int kMaxToetsQuestions = 30;
inline constexpr int kToetsCodeLength = 8; // seven of payload and one check character

struct ToetsKeuze {
    std::array<bool, kThemeCount + 1> themes{}; // index 1..10
    int nivo = 1;                               // 1 Starter, 2 Durver, 3 Prof !
    int questions = 10;                         // kMinToetsQuestions..kMaxToetsQuestions
    std::uint32_t seed = 0;                     // below kToetsSeeds

    int themeCount() const;
    bool operator==(const ToetsKeuze&) const = default;
};

// How many different tests one choice of themes, level and length can give.
extern const std::uint32_t kToetsSeeds;

// The characters of a code: no 0, O, 1, I or L, which are read wrong or typed wrong. There
// are 31 of them, a prime, so the check character catches every single wrong character and
// every swap of two neighbours.
extern const QString kToetsAlphabet;

// Why the choices cannot make a code, or an empty text when they can.
QString toetsKeuzeFout(const ToetsKeuze& k);

// The code as the teacher reads it out: "JSV6-DBRY". The choices must be valid.
QString encodeToets(const ToetsKeuze& k);

struct ToetsCodeResult {
    bool ok = false;
    ToetsKeuze keuze;
    QString error; // a Dutch sentence for the pupil
};

// Reads a typed code: small letters, blanks and dashes are allowed.
ToetsCodeResult decodeToets(const QString& typed);

// The code without blanks and dashes, in capitals, grouped as encodeToets writes it.
QString normalisedToetsCode(const QString& typed);

// A seed from the clock and the system's random device, for a new code.
std::uint32_t newToetsSeed();

// A test registered on the school's server has a code of nine characters, "K7M-PQ2-XRY": a
// name drawn at random with a check character, from which nothing of its questions follows.
inline constexpr int kServerCodeLength = 9;
// A new one, from the system's random device.
QString newServerCode();
// The typed code, normalised, when it is a server's; empty otherwise (also with a typing error).
QString serverToetsCode(const QString& typed);

// The draws of a class test. The same seed and stream give the same values on every machine:
// the engine is fixed by the language and the bound is reached by rejecting, not by a library
// distribution.
class ToetsRandom : public RandomSource {
public:
    ToetsRandom(std::uint32_t seed, std::uint32_t stream);
    int next(int n) override;
    void reseed() override; // starts the same stream again

private:
    std::uint32_t seed_;
    std::uint32_t stream_;
    std::mt19937 engine_;
};

// The theme of every question, in order: the test's own rule (a random chosen theme, never one
// of the last two) drawn from the code's seed.
std::vector<int> toetsThemes(const ToetsKeuze& k);

// The order in which one pupil meets the questions: the same questions for everyone, shuffled
// by the code and the pupil's name, so that neighbours do not meet the same question at the
// same moment. Entry i is the index of the i-th question asked in the printed test.
std::vector<int> pupilOrder(const ToetsKeuze& k, const QString& name);

// Tells which themes of a code this program does not have.
QString missingThemesText(const std::vector<int>& missing);

// Plays a class test's questions on a state. Its themes are its own, fresh from the registry,
// so that no memory of an earlier series reaches them; asking for question i after question
// i - 1 goes straight on, asking for any other one replays the test from the start on scratch
// surfaces first. Either way question i is the same.
class Klassentoets {
public:
    explicit Klassentoets(const ToetsKeuze& k);

    const ToetsKeuze& keuze() const { return keuze_; }
    int count() const { return keuze_.questions; }
    int themeOf(int index) const { return order_[index]; }
    // Themes of the code that this program does not have.
    std::vector<int> missingThemes() const;

    // Draws question `index` (0-based) on the state as a new question of a test: the series
    // state names the theme and the level, the lattice and road network start empty, the
    // surfaces are cleared and framed. The series' score is left alone.
    AskedQuestion ask(int index, State& st, ThemeHost& host);

    // The current question asked again, judged or explained: the state must still hold what ask
    // left.
    QuestionFlow flow(State& st, ThemeHost& host) {
        return QuestionFlow(st, host, themes_, *random_, keuze_.nivo);
    }
    const ThemeRegistry& themes() const { return themes_; }
    RandomSource& random() { return *random_; }

private:
    void restart();
    void prepare(int index, State& st);

    ToetsKeuze keuze_;
    std::vector<int> order_;
    ThemeRegistry themes_;
    std::array<int, kThemeCount + 1> counters_{};
    int next_ = 0; // the question that follows without a replay
    std::unique_ptr<ToetsRandom> random_;
};

} // namespace tellura
