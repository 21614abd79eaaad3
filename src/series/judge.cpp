#include "series/judge.h"

#include "drawing/colours.h"
#include "series/state.h"
namespace tellura {

Verdict JudgeAnswer(ThemeContext& ctx, const ThemeRegistry& themes) {
    SeriesState& s = ctx.st.series;
    Surfaces& surf = ctx.st.surf;
    Verdict v;
    v.right = s.GivenAnswer == s.CorrectAnswer;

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
            s.Points += ctx.nivo * roundEven(2.0 / attempt);
        } else {
            WriteText(surf, "Jammer !", Qt::black, surf.TextBitmap);
            surf.TextCursor = QPoint(roundEven(5 * surf.Scale),
                                     surf.TextCursor.y() + roundEven(1.7 * surf.LineHeight));
            ThemeBase* theme = themes.find(s.Theme);
            if (!theme || !theme->explain(ctx)) {
                WriteText(surf, "Het juiste antwoord was: ", Qt::black, surf.TextBitmap);
                WriteText(surf, QString::number(s.CorrectAnswer), kRed, surf.TextBitmap);
            }
        }
        s.Attempt = 0;
    } else {
        s.Attempt = 2;
        WriteText(surf, "Jammer! Tweede poging!", Qt::black, surf.TextBitmap);
    }
    return v;
}

} // namespace tellura
