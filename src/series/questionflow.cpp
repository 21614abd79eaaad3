#include "series/questionflow.h"

#include "drawing/colours.h"
#include "series/state.h"

namespace tellura {

namespace {

// Notes what a theme asks of the window and passes it on.
class RecordingHost : public ThemeHost {
public:
    explicit RecordingHost(ThemeHost& inner) : inner_(inner) {}
    void openAnswer(const QString& label, const QString& hint, int top) override {
        asked.label = label;
        asked.hint = hint;
        asked.answerTop = top;
        inner_.openAnswer(label, hint, top);
    }
    void hideChoice() override { inner_.hideChoice(); }
    void refresh() override { inner_.refresh(); }
    void reportMissingFile(const QString& bareName) override { inner_.reportMissingFile(bareName); }
    AskedQuestion asked;

private:
    ThemeHost& inner_;
};

} // namespace

void clearForQuestion(Surfaces& surf) {
    clearSurfaces(surf);
    resetSurfaceFonts(surf);
}

QuestionFlow::QuestionFlow(State& st, ThemeHost& host, const ThemeRegistry& themes,
                           RandomSource& random, int nivo)
    : st_(st), host_(host), themes_(&themes), random_(random), nivo_(nivo) {}

QuestionFlow::QuestionFlow(State& st, ThemeHost& host, ThemeBase& theme, RandomSource& random,
                           int nivo)
    : st_(st), host_(host), only_(&theme), random_(random), nivo_(nivo) {}

ThemeBase* QuestionFlow::theme() const {
    return only_ ? only_ : themes_->find(st_.series.Theme);
}

ThemeContext QuestionFlow::context() {
    return ThemeContext{st_, random_, host_, nivo_};
}

AskedQuestion QuestionFlow::askNew(int theme) {
    st_.series.Theme = theme;
    st_.series.Attempt = 0;
    clearForQuestion(st_.surf);
    return ask();
}

AskedQuestion QuestionFlow::ask() {
    RecordingHost recording(host_);
    if (ThemeBase* theme = this->theme()) {
        ThemeContext ctx{st_, random_, recording, nivo_};
        theme->generate(ctx);
    }
    AskedQuestion q = recording.asked;
    q.theme = st_.series.Theme;
    q.answer = st_.series.CorrectAnswer;
    return q;
}

AskedQuestion QuestionFlow::next(int theme) {
    if (st_.series.Attempt == 0) return askNew(theme);
    FillBitmap(st_.surf.TextBitmap, kButtonFace);
    return ask();
}

Verdict QuestionFlow::judge(std::int64_t given, AnswerSink* sink) {
    SeriesState& s = st_.series;
    s.GivenAnswer = given;
    const int before = s.Points;
    const int attempt = s.Attempt < 1 ? 1 : s.Attempt;
    ThemeContext ctx = context();
    const Verdict v = JudgeAnswer(ctx, theme());
    if (!sink) return v;
    if (!v.judged)
        sink->firstTry(given, s.ItemCount);
    else
        sink->judged({s.Theme, nivo_, s.ItemCount, given, s.CorrectAnswer, s.Points - before,
                      attempt, v.mistake});
    return v;
}

bool QuestionFlow::explain() {
    ThemeBase* theme = this->theme();
    if (!theme) return false;
    ThemeContext ctx = context();
    return theme->explain(ctx);
}

Mistakes QuestionFlow::mistakes() {
    ThemeBase* theme = this->theme();
    return theme ? theme->mistakes(context()) : Mistakes{};
}

} // namespace tellura
