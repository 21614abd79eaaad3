#include "drawing/screenfit.h"

#include <cmath>

namespace tellura {

int roundEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

int scaled(int design, double factor) {
    return roundEven(design * factor);
}

ScreenFit fitScreen(int usableWidth, int usableHeight) {
    ScreenFit fit;
    fit.ScreenWidth = usableWidth;
    fit.ScreenHeight = usableHeight;
    const double byWidth = usableWidth / double(kDesignWidth);
    const double byHeight = usableHeight / double(kDesignHeight);
    fit.Factor = byHeight >= byWidth ? byWidth : byHeight;
    fit.Scale = usableWidth / double(kDesignWidth);
    fit.Margin = roundEven(8 * fit.Scale);
    return fit;
}

} // namespace tellura
