#include "maths/numberformat.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tellura {

namespace {

QString withoutTrailingZeros(QString digits) {
    while (!digits.isEmpty() && digits.back() == QLatin1Char('0'))
        digits.chop(1);
    return digits;
}

} // namespace

QString FormatGeneral(double value, int precision, int exponentDigits, QChar decimalSep) {
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("NAN") : QStringLiteral("INF");
    if (value == 0) return QStringLiteral("0");
    precision = std::clamp(precision, 1, 17);
    // The C library rounds to the significant digits and tells the exponent that results.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    const std::string s(buffer);
    const std::size_t e = s.find('e');
    QString digits = QString::fromLatin1(s.substr(0, e).c_str()).remove(QLatin1Char('.'));
    const int exponent = std::atoi(s.c_str() + e + 1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();

    if (exponent + 1 <= precision && std::fabs(value) >= 0.00001) {
        QString whole, fraction;
        if (exponent >= 0) {
            whole = digits.left(exponent + 1);
            fraction = digits.mid(exponent + 1);
        } else {
            whole = QStringLiteral("0");
            fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
        }
        fraction = withoutTrailingZeros(fraction);
        return sign + whole + (fraction.isEmpty() ? QString() : decimalSep + fraction);
    }
    const QString rest = withoutTrailingZeros(digits.mid(1));
    QString exp = QString::number(std::abs(exponent));
    while (exp.size() < exponentDigits)
        exp.prepend(QLatin1Char('0'));
    return sign + digits.left(1) + (rest.isEmpty() ? QString() : decimalSep + rest) +
           (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + exp;
}

QChar userDecimalSeparator() {
    const QString sep = QLocale::system().decimalPoint();
    return sep.isEmpty() ? QLatin1Char(',') : sep.front();
}

} // namespace tellura
