#include "series/theme.h"

#include "series/state.h"

namespace tellura {

void closeQuestion(ThemeContext& ctx, const QString& label, const QString& hint) {
    ctx.st.series.AnswerLine = ctx.st.surf.TextCursor;
    ctx.host.openAnswer(label, hint, ctx.st.surf.TextCursor.y());
}

void ThemeRegistry::add(int theme, std::unique_ptr<ThemeBase> generator) {
    if (theme >= 1 && theme <= kThemeCount) themes_[theme] = std::move(generator);
}

ThemeBase* ThemeRegistry::find(int theme) const {
    if (theme < 1 || theme > kThemeCount) return nullptr;
    return themes_[theme].get();
}

} // namespace tellura
