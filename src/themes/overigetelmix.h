#pragma once

// The mix theme: four kinds of counting problem in a fixed turn (minibus groups, nonsense words,
// committees, shortest ways), one per question, with one frame for the worked answer.

#include "series/theme.h"

#include <array>
#include <memory>

namespace tellura {

// What the answer field asks for the current kind of problem.
struct MixAnswer {
    QString label;
    QString hint; // without the leading bar
};

// One kind of problem of the mix theme.
class MixProblem {
public:
    virtual ~MixProblem() = default;
    // Draws a new problem and its picture when Attempt is 0; always writes the question and
    // leaves the text cursor where the answer panel goes.
    virtual MixAnswer ask(ThemeContext& ctx) = 0;
    // Its branch of the worked answer; L0 is the line of "Het juiste antwoord was: ".
    virtual void explain(ThemeContext& ctx, double L0) = 0;
    // The typical wrong answers of the problem asked last.
    virtual Mistakes mistakes() const { return {}; }
};

inline constexpr int kMixTheme = 10;
inline constexpr int kMixKinds = 4; // 1 minibus, 2 nonsense words, 3 committee, 4 shortest ways

class OverigeTelMix : public ThemeBase {
public:
    // The kinds in their turn; a missing one asks nothing.
    explicit OverigeTelMix(std::array<std::unique_ptr<MixProblem>, kMixKinds> kinds);

    void generate(ThemeContext& ctx) override;
    bool explain(ThemeContext& ctx) override;
    Mistakes mistakes(const ThemeContext& ctx) const override;

    MixProblem* kind(int k) const;

private:
    std::array<std::unique_ptr<MixProblem>, kMixKinds> kinds_;
};

// The counter of the mix theme names the kind of the current question.
int currentMixKind(const ThemeContext& ctx);

} // namespace tellura
