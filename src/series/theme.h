#pragma once

// The contract between the practice window and the themes. A theme sees the program's state,
// the random source and a narrow host interface of the window; nothing else.

#include "series/mistakes.h"
#include "series/series.h"

#include <QString>
#include <array>
#include <memory>

namespace tellura {

class RandomSource;
struct State;

// What a theme may do with the window.
class ThemeHost {
public:
    virtual ~ThemeHost() = default;
    // The closing steps of a question: the label and hint of the answer field, the answer panel
    // at `top` with "0" in the field, the usage panel under it, and the focus in the field.
    virtual void openAnswer(const QString& label, const QString& hint, int top) = 0;
    virtual void hideChoice() = 0; // the theme boxes, where a theme needs the picture area
    virtual void refresh() = 0;    // both surfaces are shown anew
    // Tells the pupil that a picture could not be loaded; the theme goes on without it.
    virtual void reportMissingFile(const QString& bareName) = 0;
};

struct ThemeContext {
    State& st;
    RandomSource& random;
    ThemeHost& host;
    int nivo; // the level the theme draws for, 1..3: the series' or the class test's
};

class ThemeBase {
public:
    virtual ~ThemeBase() = default;
    // Draws a new problem (Attempt 0) or asks the same one again (Attempt not 0).
    virtual void generate(ThemeContext& ctx) = 0;
    // The worked answer after a second wrong try; false when the theme has none.
    virtual bool explain(ThemeContext&) { return false; }
    // The typical wrong answers of the question asked last; none when the theme knows none.
    virtual Mistakes mistakes(const ThemeContext&) const { return {}; }
};

// The closing steps of every question: the answer line is where the text cursor was left.
void closeQuestion(ThemeContext& ctx, const QString& label, const QString& hint);

class ThemeRegistry {
public:
    void add(int theme, std::unique_ptr<ThemeBase> generator);
    ThemeBase* find(int theme) const;

private:
    std::array<std::unique_ptr<ThemeBase>, kThemeCount + 1> themes_;
};

// The registry of every theme the program has.
ThemeRegistry makeThemes();

} // namespace tellura
