#pragma once

// The counting arithmetic: factorials, ordered and unordered selections and powers, computed
// with the rounding of a 6-byte real (40-bit significand), and the formula glyphs.

#include <QColor>
#include <QString>
#include <stdexcept>

namespace tellura {

class Canvas;

// A counting result that the 6-byte real cannot hold, or an invalid operation.
class MathError : public std::runtime_error {
public:
    enum class Kind { Overflow, InvalidOperation };
    MathError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Rounds to the 6-byte real: 40-bit significand, half up on the dropped bits, values above
// the largest one overflow, values below the smallest normal one become 0.
double toReal48(long double x);
inline constexpr double kReal48Max = 1.7014118346031449e38;       // (2 - 2^-39) * 2^126
inline constexpr double kReal48MinNormal = 2.938735877055719e-39; // 2^-128

int Max(int a, int b);
int Min(int a, int b);
void Swap(int& a, int& b);
double Power(double base, double exponent);
double Faculteit(int n);
double Permutaties(int n, int k);
double Combinaties(int n, int k);

// The binomial n over k in brackets, top-left at (x, y); x moves to its right.
void DrawBinomial(int& x, int& y, const QString& upper, const QString& lower,
                  const QString& valueText, Canvas& canvas, const QColor& colour);
// A fraction sitting on line y; returns the x just right of it.
int DrawFraction(const QString& numerator, const QString& denominator, Canvas& canvas, int x, int y,
                 const QColor& colour);

} // namespace tellura
