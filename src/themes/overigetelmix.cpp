#include "themes/overigetelmix.h"

#include "series/state.h"

namespace tellura {

OverigeTelMix::OverigeTelMix(std::array<std::unique_ptr<MixProblem>, kMixKinds> kinds)
    : kinds_(std::move(kinds)) {}

MixProblem* OverigeTelMix::kind(int k) const {
    if (k < 1 || k > kMixKinds) return nullptr;
    return kinds_[k - 1].get();
}

int currentMixKind(const ThemeContext& ctx) {
    return ctx.st.series.VariantCounter[kMixTheme];
}

void OverigeTelMix::generate(ThemeContext& ctx) {
    int& counter = ctx.st.series.VariantCounter[kMixTheme];
    if (ctx.st.series.Attempt == 0) {
        ctx.host.hideChoice();
        counter = counter >= 1 && counter < kMixKinds ? counter + 1 : 1;
    } else if (counter < 1 || counter > kMixKinds) {
        counter = 1;
    }
    MixProblem* problem = kind(counter);
    if (!problem) return;
    const MixAnswer answer = problem->ask(ctx);
    closeQuestion(ctx, answer.label, answer.hint);
}

bool OverigeTelMix::explain(ThemeContext& ctx) {
    MixProblem* problem = kind(currentMixKind(ctx));
    if (!problem) return false;
    Surfaces& s = ctx.st.surf;
    const double L0 = double(s.TextCursor.y()) / s.LineHeight;
    WriteText(s, "Het juiste antwoord was: ", Qt::black, s.TextBitmap);
    problem->explain(ctx, L0);
    return true;
}

Mistakes OverigeTelMix::mistakes(const ThemeContext& ctx) const {
    const MixProblem* problem = kind(currentMixKind(ctx));
    return problem ? problem->mistakes() : Mistakes{};
}

} // namespace tellura
