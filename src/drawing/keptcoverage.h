#pragma once

// Smoothed outlines (ellipses, arcs) are costly to rasterise and come back in the same places
// from question to question: their coverage is kept by shape and place and laid on again in the
// colour they are drawn in. The place is part of the key because Qt flattens curves before it
// moves them: only the same coordinates give the same coverage to the last pixel. Laying on
// blends each pixel as Qt's painter blends a solid colour, so the pixels are those it gives.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <compare>
#include <functional>
#include <map>
#include <vector>

namespace tellura {

// The pixels an outline covers, each with how much of it: runs along the rows of its block,
// in device pixels from the block's corner.
struct CoverageShape {
    struct Run {
        int x;
        int y;
        int length;
    };
    std::vector<Run> runs;
    std::vector<uchar> coverage; // run after run
};

struct StrokeKey {
    int left;
    int top;
    int width;
    int height;
    int pen;
    // An arc's direction points, relative to its box; none for an ellipse.
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    auto operator<=>(const StrokeKey&) const = default;
};

// Kept coverage by stroke, for one device pixel ratio.
class KeptCoverage {
public:
    // The coverage of the stroke around `box` on `image`, painted once the first time with
    // `hints` as the image's own painter would, and in `corner` the device pixel its block
    // starts at. None where kept coverage cannot stand in for the painter: on a ratio that is a
    // fraction a copy would fall between device pixels, a block that reaches outside the image
    // would be cut, and merging (`solid` false) or a colour that is not opaque blends otherwise.
    const CoverageShape* stroke(const QImage& image, const QRect& box, const StrokeKey& key,
                                bool solid, const QColor& colour, QPainter::RenderHints hints,
                                const std::function<void(QPainter&)>& paint, QPoint& corner);

private:
    CoverageShape coverageOf(const QRect& block, const QRect& device, double ratio,
                             QPainter::RenderHints hints,
                             const std::function<void(QPainter&)>& paint);

    // The roads come back in a few dozen shapes and places; the memory stays small.
    static constexpr std::size_t kBytes = std::size_t(1) << 20;
    static constexpr qsizetype kScratchBytes = qsizetype(1) << 18;
    double ratio_ = 0;
    std::map<StrokeKey, CoverageShape> strokes_;
    std::size_t bytes_ = 0;
    QImage scratch_;
};

// Lays the shape on the image with its block's corner at `corner` (device pixels), in `colour`.
void layOn(QImage& image, const CoverageShape& shape, QPoint corner, const QColor& colour);

} // namespace tellura
