#include "series/judge.h"

#include "drawing/colours.h"
#include "drawing/rooster.h"
#include "drawing/surfaces.h"
#include "series/series.h"

#include <algorithm>

namespace tellura {

namespace {

// The worked answer, or the bare number where the theme has none.
void writeWorkedAnswer(ExplainContext& ctx, ThemeBase* theme) {
    Surfaces& surf = ctx.surf;
    if (theme && theme->explain(ctx)) return;
    WriteText(surf, "Het juiste antwoord was: ", Qt::black, surf.TextBitmap);
    WriteText(surf, QString::number(ctx.answer), kRed, surf.TextBitmap);
}

// The mistake's sentence at `size` points at most, then the worked answer.
void writeMistakeAndAnswer(ExplainContext& ctx, ThemeBase* theme, const Mistake& m, int size) {
    writeMistakeSentence(ctx.surf, m, size);
    writeWorkedAnswer(ctx, theme);
}

// Where the lowest text written on the column after its first `from` pieces ends.
int lowestText(const Canvas& text, std::size_t from) {
    int bottom = 0;
    const auto& shown = text.shownTexts();
    for (std::size_t i = from; i < shown.size(); ++i)
        bottom = std::max(bottom, shown[i].y + shown[i].cell.height());
    return bottom;
}

// The largest font for the mistake's sentence at which the worked answer under it still ends
// above the column's visible bottom, tried on a copy of the surfaces: at once the column's own
// size, else halving the range, as a smaller font never takes more lines.
int mistakeFontSize(const ExplainContext& ctx, ThemeBase* theme, const Mistake& m) {
    const Surfaces& surf = ctx.surf;
    const int bottom = surf.TextBottom > 0 ? std::min(surf.TextBottom, surf.TextBitmap.height())
                                           : surf.TextBitmap.height();
    auto fits = [&](int size) {
        Surfaces trial = surf;
        trial.TextBitmap.textLog = nullptr;
        trial.PictureBitmap.textLog = nullptr;
        Rooster lattice = ctx.rooster;
        ExplainContext t{trial, lattice, ctx.answer, ctx.practice};
        const std::size_t from = trial.TextBitmap.shownTexts().size();
        writeMistakeAndAnswer(t, theme, m, size);
        return lowestText(trial.TextBitmap, from) <= bottom;
    };
    int hi = surf.TextBitmap.font.size;
    int lo = kSmallestMistakeFont;
    if (hi <= lo || fits(hi)) return hi;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

QPoint workedAnswerCursor(const Surfaces& surf, QPoint answerLine) {
    const int jammer = answerLine.y() + surf.LineHeight;
    return QPoint(roundEven(5 * surf.Scale), jammer + roundEven(1.7 * surf.LineHeight));
}

Verdict JudgeAnswer(SeriesState& s, Surfaces& surf, Rooster& rooster, ThemeBase* theme, int nivo) {
    Verdict v;
    v.right = s.GivenAnswer == s.CorrectAnswer;
    // A class test only counts: its questions say nothing beyond right or wrong.
    std::optional<Mistake> mistake;
    if (!v.right && !s.ClassTest && theme)
        mistake = recogniseMistake(s.CorrectAnswer, theme->mistakes(), s.GivenAnswer);
    if (mistake) {
        v.mistakeKey = mistake->key;
        v.mistake = mistake->what;
    }

    surf.TextCursor = s.AnswerLine;
    WriteText(surf, "Ingegeven: " + QString::number(s.GivenAnswer) + "   ", Qt::black,
              surf.TextBitmap);
    surf.TextCursor = QPoint(roundEven(5 * surf.Scale), surf.TextCursor.y() + surf.LineHeight);

    if (v.right || s.Attempt == 2) {
        v.judged = true;
        s.ItemCount += 1;
        if (v.right) {
            WriteText(surf, "GOED !", kRed, surf.TextBitmap);
            // A question judged before its field was entered counts as a first try.
            const int attempt = s.Attempt < 1 ? 1 : s.Attempt;
            s.Points += nivo * roundEven(2.0 / attempt);
        } else {
            WriteText(surf, "Jammer !", Qt::black, surf.TextBitmap);
            surf.TextCursor = workedAnswerCursor(surf, s.AnswerLine);
            ExplainContext ctx{surf, rooster, s.CorrectAnswer, s.PracticeFlag};
            // A class test gives nothing away: the verdict only, then the next question.
            if (mistake)
                writeMistakeAndAnswer(ctx, theme, *mistake, mistakeFontSize(ctx, theme, *mistake));
            else if (!s.ClassTest)
                writeWorkedAnswer(ctx, theme);
        }
        s.Attempt = 0;
    } else {
        s.Attempt = 2;
        WriteText(surf, "Jammer! Tweede poging!", Qt::black, surf.TextBitmap);
        if (mistake) {
            surf.TextCursor =
                QPoint(roundEven(5 * surf.Scale), surf.TextCursor.y() + surf.LineHeight);
            writeMistakeSentence(surf, *mistake);
        }
    }
    return v;
}

} // namespace tellura
