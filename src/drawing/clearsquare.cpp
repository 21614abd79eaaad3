#include "drawing/clearsquare.h"

#include <algorithm>

namespace tellura {

ClearSquare largestClearSquare(const std::vector<QRect>& taken, QSize size, int gap, int largest,
                               const std::function<int(int step)>& side) {
    const int top = 1 + gap; // inside the frame
    const int bottom = size.height() - 2 - gap;
    const int right = size.width() - 2 - gap;
    // The left edge of a box from y0 to y1 that clears the texts beside it.
    auto leftOf = [&](int y0, int y1) {
        int left = top;
        for (const QRect& t : taken)
            if (t.top() <= y1 + gap && t.bottom() >= y0 - gap)
                left = std::max(left, t.right() + 1 + gap);
        return left;
    };
    auto fits = [&](int y0, int step) {
        const int y1 = y0 + side(step) - 1;
        return y1 <= bottom && leftOf(y0, y1) + side(step) - 1 <= right;
    };
    std::vector<int> tops = {top};
    for (const QRect& t : taken)
        tops.push_back(t.bottom() + 1 + gap);
    int bestTop = top;
    int best = 0;
    for (int y0 : tops) {
        if (best >= largest || !fits(y0, best + 1)) continue;
        int lo = best + 1; // fits
        int hi = largest;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (fits(y0, mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        bestTop = y0;
        best = lo;
    }
    if (best < 1) return {};
    const int s = side(best);
    const int left = leftOf(bestTop, bestTop + s - 1);
    // Down to the first text that reaches into the box's columns, or to the frame.
    int below = bottom;
    for (const QRect& t : taken)
        if (t.top() > bestTop + s - 1 + gap && t.right() + 1 + gap > left)
            below = std::min(below, t.top() - 1 - gap);
    const int boxTop = bestTop + (below - (bestTop + s - 1)) / 2;
    const int boxLeft = left + (right - (left + s - 1)) / 2;
    return {boxLeft + s / 2, boxTop + s / 2, best};
}

} // namespace tellura
