#include "series/questionflow.h"

#include "drawing/colours.h"
#include "series/state.h"

namespace tellura {

void clearForQuestion(Surfaces& surf) {
    clearSurfaces(surf);
    resetSurfaceFonts(surf);
}

ThemeContext askContext(State& st, ThemeHost& host, RandomSource& random, int nivo, int variant) {
    return {st.surf, st.rooster, st.road, st.fit.TmpBitmap,       st.BarBitmap,      random,
            host,    nivo,       variant, st.series.Attempt != 0, st.series.DemoFlag};
}

ExplainContext explainContext(State& st) {
    return {st.surf, st.rooster, st.series.CorrectAnswer, st.series.PracticeFlag};
}

QuestionFlow::QuestionFlow(State& st, ThemeHost& host, const ThemeRegistry& themes,
                           RandomSource& random, int nivo)
    : st_(st), host_(host), themes_(&themes), random_(random), nivo_(nivo) {}

QuestionFlow::QuestionFlow(State& st, ThemeHost& host, ThemeBase& theme, int number,
                           RandomSource& random, int nivo)
    : st_(st), host_(host), only_(&theme), onlyNumber_(number), random_(random), nivo_(nivo) {}

ThemeBase* QuestionFlow::theme() const {
    return only_ ? only_ : themes_->find(st_.series.Theme);
}

int QuestionFlow::number() const {
    return only_ ? onlyNumber_ : st_.series.Theme;
}

AskedQuestion QuestionFlow::askNew(int theme) {
    st_.series.Theme = theme;
    st_.series.Attempt = 0;
    clearForQuestion(st_.surf);
    return ask();
}

AskedQuestion QuestionFlow::ask() {
    SeriesState& s = st_.series;
    AskedQuestion q;
    q.theme = s.Theme;
    const int number = this->number();
    ThemeBase* theme = this->theme();
    if (theme && number >= 1 && number <= kThemeCount) {
        int& counter = s.VariantCounter[std::size_t(number)];
        ThemeContext ctx = askContext(st_, host_, random_, nivo_, counter);
        const Question asked = theme->generate(ctx);
        counter = asked.variant;
        if (asked.asked) {
            s.CorrectAnswer = asked.answer;
            s.AnswerLine = asked.answerLine;
            q.label = asked.label;
            q.hint = asked.hint;
            q.answerTop = asked.answerLine.y();
            host_.openAnswer(asked.label, asked.hint, q.answerTop);
        }
    }
    q.answer = static_cast<std::int32_t>(s.CorrectAnswer);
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
    const Verdict v = JudgeAnswer(s, st_.surf, st_.rooster, theme(), nivo_);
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
    ExplainContext ctx = explainContext(st_);
    return theme->explain(ctx);
}

Mistakes QuestionFlow::mistakes() {
    ThemeBase* theme = this->theme();
    return theme ? theme->mistakes() : Mistakes{};
}

} // namespace tellura
