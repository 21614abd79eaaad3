#pragma once

// Numbers written the way the counting table shows them: the shortest form with a given number
// of significant digits, fixed while the whole part fits in them, else with an exponent.

#include <QChar>
#include <QString>

namespace tellura {

// Fixed notation while the value's whole part has at most `precision` digits (and the value is
// at least 0.00001), scientific otherwise ("6,2270208E+09"); trailing zeros are dropped, and
// the exponent has at least `exponentDigits` digits.
QString FormatGeneral(double value, int precision, int exponentDigits, QChar decimalSep);

// The separator of the user's regional settings, "," when they give none.
QChar userDecimalSeparator();

} // namespace tellura
