#include "series/series.h"

#include "series/random.h"

namespace tellura {

int CurrentNivo(const SeriesState& s) {
    return s.NivoIndex + 1;
}

void chooseTheme(SeriesState& s, RandomSource& random) {
    if (s.PracticeFlag) {
        if (s.SelectedCount < 1) return;
        int t = s.Theme;
        do {
            t = t + 1;
            if (t > kThemeCount) t = 1;
        } while (!s.SelectedThemes[t]);
        s.Theme = t;
        return;
    }
    // Without a third candidate the draw below could never end.
    int candidates = 0;
    for (int t = 1; t <= kThemeCount; ++t)
        if (s.SelectedThemes[t] && t != s.LastTheme && t != s.PrevTheme) ++candidates;
    if (candidates == 0) return;
    int t;
    do {
        t = random.next(kThemeCount) + 1;
    } while (!s.SelectedThemes[t] || t == s.LastTheme || t == s.PrevTheme);
    s.Theme = t;
}

void rememberTheme(SeriesState& s) {
    s.PrevTheme = s.LastTheme;
    s.LastTheme = s.Theme;
}

bool startAllowed(const SeriesState& s) {
    return (s.PracticeFlag && s.SelectedCount >= 1) || (!s.PracticeFlag && s.SelectedCount >= 3);
}

void beginSeries(SeriesState& s) {
    s.SeriesNivo = CurrentNivo(s);
    s.SeriesRunning = true;
    s.ItemCount = 0;
    s.Points = 0;
    s.VariantCounter.fill(0);
    s.LastTheme = 0;
    s.PrevTheme = 0;
    s.Attempt = 0;
}

bool parseAnswer(const QString& text, std::int32_t& value) {
    value = 0;
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i == n) return false;
    if (text[i] == QLatin1Char('$')) {
        ++i;
        if (i == n) return false;
        std::uint64_t v = 0;
        for (; i < n; ++i) {
            const char16_t c = text[i].toLower().unicode();
            int d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else
                return false;
            v = v * 16 + d;
            if (v > 0xFFFFFFFFull) return false;
        }
        // Hexadecimal gives the bit pattern: $FFFFFFFF is -1.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    bool negative = false;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == n) return false;
    std::int64_t v = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        v = v * 10 + (c.unicode() - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

namespace {

QString lastThree(int n) {
    const QString s = QStringLiteral("000") + QString::number(n);
    return s.right(3);
}

} // namespace

QString scoreLabel(int points, int items) {
    return lastThree(points) + QStringLiteral(" uit ") + lastThree(items);
}

QString attemptCaption(const SeriesState& s) {
    return s.SeriesTitle + QStringLiteral(" (Item: ") + QString::number(s.Theme) +
           QStringLiteral("  Poging: ") + QString::number(s.Attempt) + QStringLiteral(")");
}

} // namespace tellura
