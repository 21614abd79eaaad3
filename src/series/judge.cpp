/*
 * Compares the given answer with the right one and updates the series in step with what it writes
 * on the text surface. The attempt number steers it: a wrong answer before the second try sets it
 * to 2 and leaves the question open, while any other outcome counts the question and resets it to
 * 0.
 */
#include "series/judge.h"

#include "drawing/colours.h"
#include "series/state.h"
namespace tellura {

Verdict JudgeAnswer(ThemeContext& ctx, const ThemeRegistry& themes) {
    SeriesState& s = ctx.st.series;
    Surfaces& surf = ctx.st.surf;
    Verdict v;
    v.right = s.GivenAnswer == s.CorrectAnswer;
    ThemeBase* theme = themes.find(s.Theme);
    // A class test only counts: its questions say nothing beyond right or wrong.
    std::optional<Mistake> mistake;
    // Left empty in a class test, which also silences both places below that write a mistake.
    if (!v.right && !s.ClassTest && theme)
        mistake = recogniseMistake(s.CorrectAnswer, theme->mistakes(ctx), s.GivenAnswer);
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
            // The first try earns 2 points times the level and the second 1: at level 3 that is 6
            // or 3.
            s.Points += ctx.nivo * roundEven(2.0 / attempt);
        } else {
            WriteText(surf, "Jammer !", Qt::black, surf.TextBitmap);
            surf.TextCursor = QPoint(roundEven(5 * surf.Scale),
                                     surf.TextCursor.y() + roundEven(1.7 * surf.LineHeight));
            if (mistake) writeMistakeLine(surf, *mistake);
            // A class test gives nothing away: the verdict only, then the next question.
            if (!s.ClassTest && (!theme || !theme->explain(ctx))) {
                WriteText(surf, "Het juiste antwoord was: ", Qt::black, surf.TextBitmap);
                WriteText(surf, QString::number(s.CorrectAnswer), kRed, surf.TextBitmap);
            }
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
