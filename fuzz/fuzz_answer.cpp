// The answer field's reader on any text. Beside not crashing, the reader must agree with a
// plain reading of the rule: leading blanks, then a sign and decimal digits within 64 bits, or
// "$" and hexadecimal digits within 64 bits, and nothing after them.

#include "fuzzapp.h"
#include "series/series.h"

#include <cstdio>
#include <optional>

namespace {

std::optional<std::int64_t> plainReading(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    const QString rest = t.mid(i);
    if (rest.isEmpty()) return std::nullopt;
    auto digitsOnly = [](const QString& s, int base) {
        if (s.isEmpty()) return false;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            const bool dec = u >= u'0' && u <= u'9';
            const bool hex = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
            if (!(dec || (base == 16 && hex))) return false;
        }
        return true;
    };
    if (rest.front() == QLatin1Char('$')) {
        const QString digits = rest.mid(1);
        if (!digitsOnly(digits, 16)) return std::nullopt;
        unsigned __int128 v = 0;
        for (QChar c : digits) {
            v = v * 16 + static_cast<unsigned>(QString(c).toInt(nullptr, 16));
            if (v > UINT64_MAX) return std::nullopt;
        }
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(v));
    }
    QString digits = rest;
    const bool negative = rest.front() == QLatin1Char('-');
    if (negative || rest.front() == QLatin1Char('+')) digits = rest.mid(1);
    if (!digitsOnly(digits, 10)) return std::nullopt;
    __int128 v = 0;
    const __int128 most = __int128(INT64_MAX) + 1;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - u'0');
        if (v > most) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT64_MAX) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The field holds whatever the keyboard gave: read the bytes as UTF-8 and, for the odd
    // characters, also as UTF-16 units.
    const QByteArray bytes = tellura::fuzz::bytesOf(data, size);
    const QString texts[] = {
        QString::fromUtf8(bytes),
        QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2),
    };
    for (const QString& text : texts) {
        std::int64_t value = 12345;
        const bool ok = tellura::parseAnswer(text, value);
        const std::optional<std::int64_t> expected = plainReading(text);
        if (ok != expected.has_value() || (ok && value != *expected)) {
            std::fprintf(stderr, "parseAnswer(\"%s\") gave %lld (%s), expected %s\n",
                         text.toUtf8().constData(), static_cast<long long>(value),
                         ok ? "accepted" : "refused",
                         expected ? QByteArray::number(*expected).constData() : "refused");
            std::abort();
        }
    }
    return 0;
}
