#include "maths/expression.h"
#include "maths/numberformat.h"

#include <gtest/gtest.h>

using namespace tellura;

TEST(Expression, WorksOutWhatThePupilTypes) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         std::initializer_list<Case>{{"1 + 2 * 3", 7},      {"(1 + 2) * 3", 9},
                                     {"10 - 4 - 3", 3},     {"2,5 * 2", 5},
                                     {"2.5 x 2", 5},        {"7 / 2", 3.5},
                                     {"12 : 4", 3},         {"12 \u00F7 4 \u00D7 2", 6},
                                     {"5 \u2212 8", -3},    {"-3 + 5", 2},
                                     {"5!", 120},           {"0!", 1},
                                     {"3!!", 720},          {"(2 + 3)!", 120},
                                     {"10 P 3", 720},       {"10C3", 120},
                                     {"25 C 12", 5200300},  {"3 C 5", 0},
                                     {"2 * 5 C 2", 20},     {"40 C 20", 137846528820},
                                     {"6! / (2! * 4!)", 15}})
        EXPECT_EQ(Evaluate(QString::fromUtf8(c.text)).value, c.value) << c.text;
}

TEST(Expression, BadInputIsToldNotCounted) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : std::initializer_list<Case>{{"", "Foutieve invoer"},
                                                     {"2 +", "Foutieve invoer"},
                                                     {"2 3", "Foutieve invoer"},
                                                     {"1,2,3", "Foutieve invoer"},
                                                     {"abc", "Foutieve invoer"},
                                                     {"(2 + 3", "Een haakje ontbreekt"},
                                                     {"5 / (3 - 3)", "Delen door nul kan niet"},
                                                     {"2,5!", "Alleen met hele getallen vanaf 0"},
                                                     {"-3 C 2", "Alleen met hele getallen vanaf 0"},
                                                     {"171!", "Te groot getal"},
                                                     {"1000000 P 500000", "Te groot getal"},
                                                     {"1000000000 C 500000000", "Te groot getal"},
                                                     {"; rm -rf /", "Foutieve invoer"}}) {
        const CalcResult r = Evaluate(QString::fromUtf8(c.text));
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // Brackets nested too deep are refused, not followed down.
    EXPECT_FALSE(Evaluate(QString(150, '(') + "1" + QString(150, ')')).ok);
}

TEST(NumberFormat, GeneralFormatOfTheTable) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{{120, 9, "120"},
                                                     {479001600, 9, "479001600"},
                                                     {6227020800, 9, "6,2270208E+09"},
                                                     {2432902008176640000.0, 9, "2,43290201E+18"},
                                                     {2432902008176640000.0, 8, "2,432902E+18"},
                                                     {999999999.6, 9, "1E+09"},
                                                     {3.5, 9, "3,5"},
                                                     {0.25, 9, "0,25"},
                                                     {5200300, 15, "5200300"},
                                                     {0, 9, "0"}})
        EXPECT_EQ(FormatGeneral(c.value, c.precision, 2, QLatin1Char(',')), c.text) << c.text;
    EXPECT_EQ(FormatCalcValue(137846528820, ','), "137846528820");
    EXPECT_EQ(FormatCalcValue(3.5, ','), "3,5");
    EXPECT_EQ(FormatCalcValue(1.0 / 3, ','), "0,333333333333");
}
