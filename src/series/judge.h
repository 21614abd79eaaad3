#pragma once

#include "series/theme.h"

namespace tellura {

struct Verdict {
    bool right = false;
    bool judged = false; // the question is done: right, or wrong on the second try
};

// Judges GivenAnswer against CorrectAnswer: writes the feedback at the answer line, gives the
// points, and after a second wrong try writes the theme's worked answer.
Verdict JudgeAnswer(ThemeContext& ctx, const ThemeRegistry& themes);

} // namespace tellura
