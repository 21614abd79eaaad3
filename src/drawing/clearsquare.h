#pragma once

// Finding room on a picture: the largest square that stays clear of the texts already laid out
// and inside the frame. Plain geometry on rectangles, so a theme only says how its figure grows.

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

namespace tellura {

// The square's middle and the step that sized it; step 0: there is no room.
struct ClearSquare {
    int x = 0;
    int y = 0;
    int step = 0;
};

// The largest square of side `side(step)`, step 1 .. `largest`, that stays `gap` away from every
// rectangle in `taken` and inside the frame (one pixel wide round a picture of `size`). Every
// text starts at the left edge, so beside a band of lines only the part right of their ends is
// free: the square is tried below each text in turn, as far left as those ends allow, and then
// centred in the room it has. `side` grows with the step.
ClearSquare largestClearSquare(const std::vector<QRect>& taken, QSize size, int gap, int largest,
                               const std::function<int(int step)>& side);

} // namespace tellura
