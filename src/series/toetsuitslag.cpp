#include "series/toetsuitslag.h"

#include "series/pupil.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tellura {

namespace {

constexpr int kBase = 31;
constexpr int kOutcomesPerChar = 3; // 3 x 3 x 3 = 27 fits below 31
constexpr int kPointsChars = 2;     // up to 31 x 31 - 1 points
constexpr int kBoundChars = 3;      // the attempt and the name's mark, missing in older codes

int outcomeChars(int questions) {
    return (questions + kOutcomesPerChar - 1) / kOutcomesPerChar;
}

int modInverse(int a) {
    for (int x = 1; x < kBase; ++x)
        if (a * x % kBase == 1) return x;
    return 0;
}

// Makes the weighted sum of all characters, weights 1, 2, 3, ..., 0 modulo 31. The code is
// shorter than 31 characters (24 at 30 questions), so every weight differs: one wrong character or
// two swapped neighbours always change the sum.
int checkDigit(const std::vector<int>& digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += int(i + 1) * digits[i];
    const int lastWeight = int(digits.size()) + 1;
    return (kBase - sum % kBase) % kBase * modInverse(lastWeight % kBase) % kBase;
}

QString grouped(const QString& bare) {
    QString out;
    for (int i = 0; i < bare.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += QLatin1Char('-');
        out += bare[i];
    }
    return out;
}

int digitValue(QChar c) {
    return kToetsAlphabet.indexOf(c);
}

} // namespace

QString outcomesText(const std::vector<Outcome>& outcomes) {
    QString s;
    for (Outcome o : outcomes)
        s += o == Outcome::Open ? QLatin1Char('-') : QChar(QLatin1Char('0' + int(o)));
    return s;
}

std::vector<Outcome> outcomesFromText(const QString& text) {
    std::vector<Outcome> out;
    for (QChar c : text) {
        if (c == QLatin1Char('2'))
            out.push_back(Outcome::RightFirst);
        else if (c == QLatin1Char('1'))
            out.push_back(Outcome::RightSecond);
        else if (c == QLatin1Char('0'))
            out.push_back(Outcome::Wrong);
        else
            out.push_back(Outcome::Open);
    }
    return out;
}

int outcomePoints(Outcome o, int nivo) {
    switch (o) {
    case Outcome::RightFirst:
        return 2 * nivo;
    case Outcome::RightSecond:
        return nivo;
    default:
        return 0;
    }
}

int toetsPoints(const std::vector<Outcome>& outcomes, int nivo) {
    int points = 0;
    for (Outcome o : outcomes)
        points += outcomePoints(o, nivo);
    return points;
}

int toetsMaxPoints(const ToetsKeuze& k) {
    return 2 * k.nivo * k.questions;
}

double toetsCijfer(int points, int maxPoints) {
    if (maxPoints <= 0) return 1.0;
    const double exact = 1.0 + 9.0 * double(points) / double(maxPoints);
    return std::round(exact * 10.0) / 10.0;
}

QString cijferText(double cijfer) {
    return QLocale(QLocale::Dutch).toString(cijfer, 'f', 1);
}

namespace {

// FNV-1a over a key: the same on every machine.
int markOfKey(const QString& key) {
    std::uint32_t hash = 2166136261u;
    for (char c : key.toUtf8()) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return int(hash % std::uint32_t(kBase * kBase));
}

} // namespace

int uitslagNameMark(const QString& name) {
    return markOfKey(pupilKey(name));
}

// A code made before the marks were folded carries the mark of the key it had then.
bool uitslagFitsName(const UitslagCode& u, const QString& name) {
    return u.boundToName() &&
           (u.nameMark == uitslagNameMark(name) || u.nameMark == markOfKey(earlierPupilKey(name)));
}

QString encodeUitslag(const ToetsKeuze& k, const std::vector<Outcome>& outcomes,
                      const QString& name, int attempt) {
    UitslagCode u;
    u.keuze = k;
    u.outcomes = outcomes;
    u.attempt = std::clamp(attempt, 1, kMaxUitslagAttempt);
    u.nameMark = uitslagNameMark(name);
    return encodeUitslag(u);
}

QString encodeUitslag(const UitslagCode& u) {
    const ToetsKeuze& k = u.keuze;
    QString bare = encodeToets(k);
    bare.remove(QLatin1Char('-'));
    std::vector<int> digits;
    for (QChar c : bare)
        digits.push_back(digitValue(c));
    for (int c = 0; c < outcomeChars(k.questions); ++c) {
        int value = 0;
        for (int j = 0; j < kOutcomesPerChar; ++j) {
            const std::size_t q = std::size_t(c * kOutcomesPerChar + j);
            const Outcome o = q < u.outcomes.size() ? u.outcomes[q] : Outcome::Wrong;
            value = value * 3 + (o == Outcome::Open ? 0 : int(o));
        }
        digits.push_back(value);
    }
    const int points = toetsPoints(u.outcomes, k.nivo);
    digits.push_back(points / kBase);
    digits.push_back(points % kBase);
    digits.push_back(std::clamp(u.attempt, 1, kMaxUitslagAttempt) - 1);
    digits.push_back(u.nameMark / kBase % kBase);
    digits.push_back(u.nameMark % kBase);
    digits.push_back(checkDigit(digits));
    QString code;
    for (int d : digits)
        code += kToetsAlphabet[d];
    return grouped(code);
}

UitslagCodeResult decodeUitslag(const QString& typed) {
    UitslagCodeResult r;
    QString bare;
    for (QChar c : typed)
        if (!c.isSpace() && c != QLatin1Char('-')) bare += c.toUpper();
    if (bare.isEmpty()) {
        r.error = QStringLiteral("Plak of typ een uitslagcode.");
        return r;
    }
    std::vector<int> digits;
    for (QChar c : bare) {
        const int d = digitValue(c);
        if (d < 0) {
            r.error = QStringLiteral("Het teken \"%1\" hoort niet in een uitslagcode. Een "
                                     "uitslagcode heeft geen 0, O, 1, I of L.")
                          .arg(c);
            return r;
        }
        digits.push_back(d);
    }
    const QString wrong = QStringLiteral("Deze uitslagcode klopt niet: er is een teken verkeerd "
                                         "getypt of veranderd. Vraag de leerling de code nog "
                                         "eens.");
    if (bare.size() < kToetsCodeLength + kPointsChars + 2) {
        r.error = QStringLiteral("Deze uitslagcode is te kort. Vraag de leerling de hele code.");
        return r;
    }
    const std::vector<int> payload(digits.begin(), digits.end() - 1);
    if (checkDigit(payload) != digits.back()) {
        r.error = wrong;
        return r;
    }
    const ToetsCodeResult toets = decodeToets(bare.left(kToetsCodeLength));
    if (!toets.ok) {
        r.error = wrong;
        return r;
    }
    const ToetsKeuze& k = toets.keuze;
    const int chars = outcomeChars(k.questions);
    // The length tells a code of this version from an older one, once the test is known.
    const int older = kToetsCodeLength + chars + kPointsChars + 1;
    const bool bound = bare.size() == older + kBoundChars;
    if (bare.size() != older && !bound) {
        r.error = wrong;
        return r;
    }
    std::vector<Outcome> outcomes;
    for (int c = 0; c < chars; ++c) {
        int value = digits[std::size_t(kToetsCodeLength + c)];
        if (value >= 27) {
            r.error = wrong;
            return r;
        }
        int trits[kOutcomesPerChar];
        for (int j = kOutcomesPerChar - 1; j >= 0; --j) {
            trits[j] = value % 3;
            value /= 3;
        }
        for (int j = 0; j < kOutcomesPerChar; ++j) {
            const int q = c * kOutcomesPerChar + j;
            if (q < k.questions)
                outcomes.push_back(Outcome(trits[j]));
            else if (trits[j] != 0) {
                r.error = wrong;
                return r;
            }
        }
    }
    const std::size_t at = std::size_t(kToetsCodeLength + chars);
    const int points = digits[at] * kBase + digits[at + 1];
    if (points != toetsPoints(outcomes, k.nivo)) {
        r.error = wrong;
        return r;
    }
    r.ok = true;
    r.uitslag.toetsCode = encodeToets(k);
    r.uitslag.keuze = k;
    r.uitslag.outcomes = outcomes;
    r.uitslag.points = points;
    if (bound) {
        r.uitslag.attempt = digits[at + 2] + 1;
        r.uitslag.nameMark = digits[at + 3] * kBase + digits[at + 4];
    }
    return r;
}

} // namespace tellura
