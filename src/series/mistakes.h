#pragma once

// The typical wrong answers of a question: each theme lists, for the parameters it drew, what a
// pupil answers who takes one known wrong step, and says which step it was. The judge tells
// the pupil when the answer is exactly one of them.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tellura {

struct Surfaces;

struct Mistake {
    QString key;      // short and stable, e.g. "wegen-opgeteld"
    double value = 0; // the answer this step gives for the drawn parameters
    QString what;     // one short sentence: the step that went wrong
    QString how;      // what the step should have been; never the number
    QString sentence() const { return how.isEmpty() ? what : what + " " + how; }
};
using Mistakes = std::vector<Mistake>;

// The mistake the pupil's answer shows, if any: the answer is not the right one and equals the
// value of exactly one mistake (entries with the same key count once).
std::optional<Mistake> recogniseMistake(std::int64_t correct, const Mistakes& list,
                                        std::int64_t given);
// Whether a mistake's value is this whole number exactly, even beyond the 53 bits that a double
// holds every whole number of.
bool givesAnswer(double value, std::int64_t answer);

// Counting helpers that never throw: a mistake's value may be far beyond what is ever asked.
double choose(int n, int k);
double falling(int n, int k); // n (n - 1) ... (n - k + 1)
double factorial(int n);
double power(double base, int exponent);

// The smallest font a mistake's sentence is written in, however little room it has.
constexpr int kSmallestMistakeFont = 6;

// The mistake's whole sentence, wrapped to the text column from the text cursor on, at most
// `largest` points (0: the column's own size) and smaller where the lines would not fit above
// the column's visible bottom. The cursor ends under the last line.
void writeMistakeSentence(Surfaces& s, const Mistake& m, int largest = 0);

} // namespace tellura
