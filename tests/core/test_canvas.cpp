// The canvas's pixel rules: excluded right and bottom edges, lines without their end point,
// counter-clockwise arcs, text cells, stretched and merged copies, and lasting state.

#include "drawing/canvas.h"
#include "drawing/colours.h"
#include "drawing/runpicture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace tellura;

namespace {

// QColor::rgb() sets the alpha byte to 0xFF, while Canvas::pixel() is compared here as plain
// 0xRRGGBB. Without the mask, no comparison between the two would hold.
QRgb rgb(const QColor& c) {
    return c.rgb() & 0xFFFFFF;
}

// Within reach of a colour: anti-aliased edges are allowed a little of the background.
bool near(QRgb p, const QColor& c, int tolerance = 80) {
    // Each channel must differ by less than the tolerance on its own; the differences are not
    // added up. With tolerance 160, red mixed half with white (255, 128, 128) still counts as red,
    // while white itself, 255 away in green and blue, does not.
    return std::abs(qRed(p) - c.red()) < tolerance && std::abs(qGreen(p) - c.green()) < tolerance &&
           std::abs(qBlue(p) - c.blue()) < tolerance;
}

// GoogleTest builds a new fixture for each TEST_F, so no test sees the pen, brush or pixels of
// another. A loop over cases inside one test has no such help and must assign a new Canvas itself.
struct CanvasTest : ::testing::Test {
    Canvas canvas{60, 60, kWhite};

    // Both corners are included, unlike the boxes of the canvas itself. The coordinates go to
    // pixel() as they are, so callers keep them within the canvas.
    bool anyNear(int x0, int y0, int x1, int y1, const QColor& c, int tolerance = 80) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (near(canvas.pixel(x, y), c, tolerance)) return true;
        return false;
    }
    // The comparison is exact, so the faintest anti-aliased trace counts as ink. Both corners are
    // included here too, and a range with x1 < x0 would hold no pixel and pass.
    bool allWhite(int x0, int y0, int x1, int y1) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (canvas.pixel(x, y) != rgb(kWhite)) return false;
        return true;
    }
    // The smallest rectangle holding every pixel that is no longer white.
    QRect inked() const {
        // A default QRect is null, and uniting it with the first inked pixel gives that pixel's
        // rectangle. On a blank canvas it stays null, so isEmpty() tells whether anything was
        // drawn at all.
        QRect r;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != rgb(kWhite)) r |= QRect(x, y, 1, 1);
        return r;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Boxes

TEST_F(CanvasTest, BoxesExcludeTheirRightAndBottomEdges) {
    enum Shape { Fill, Rect, Ellipse };
    struct Case {
        Shape shape;
        const char* name;
    };
    for (const Case& c :
         std::vector<Case>{{Fill, "fillRect"}, {Rect, "rectangle"}, {Ellipse, "ellipse"}}) {
        SCOPED_TRACE(c.name);
        // A new canvas drops the previous shape's pixels as well as its pen and brush, so inked()
        // below measures this shape alone.
        canvas = Canvas(60, 60, kWhite);
        canvas.brush.colour = kRed;
        canvas.pen.colour = kBlue;
        const int l = 10, t = 12, r = 40, b = 33;
        switch (c.shape) {
        case Fill:
            canvas.fillRect(l, t, r, b);
            break;
        case Rect:
            canvas.rectangle(l, t, r, b);
            break;
        case Ellipse:
            canvas.ellipse(l, t, r, b);
            break;
        }
        // fillRect has no outline and shows the brush up to its border; the other two draw theirs
        // with the pen.
        const QColor edge = c.shape == Fill ? kRed : kBlue;
        // Integer halves: midX = 25 and midY = (12 + 33) / 2 = 22. For the ellipse these are the
        // places where the curve touches its box, so the four edge checks suit all three shapes.
        const int midX = (l + r) / 2, midY = (t + b) / 2;
        // The edges are compared with a tolerance because the ellipse's outline is anti-aliased;
        // the centre, far from any edge, must be pure brush colour.
        EXPECT_TRUE(near(canvas.pixel(r - 1, midY), edge));
        EXPECT_TRUE(near(canvas.pixel(midX, b - 1), edge));
        EXPECT_TRUE(near(canvas.pixel(l, midY), edge));
        EXPECT_TRUE(near(canvas.pixel(midX, t), edge));
        EXPECT_EQ(canvas.pixel(midX, midY), rgb(kRed));
        // A QRect made of two points includes both, hence r - 1 and b - 1: columns 10 to 39 and
        // rows 12 to 32. As inked() counts the faintest change, this also forbids a fringe outside
        // the box.
        EXPECT_EQ(inked(), QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }
}

TEST_F(CanvasTest, RectangleOutlineIsExactlyOnePixel) {
    canvas.brush.colour = kRed;
    canvas.pen.colour = kBlue;
    // The box spans columns 10 to 19 and rows 10 to 15. Row 16 and column 20 are the excluded
    // edges and must stay white.
    canvas.rectangle(10, 10, 20, 16);
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(canvas.pixel(x, 10), rgb(kBlue)) << x;
        EXPECT_EQ(canvas.pixel(x, 15), rgb(kBlue)) << x;
        EXPECT_EQ(canvas.pixel(x, 16), rgb(kWhite)) << x;
    }
    // Rows 10 and 15 belong to the outline across their whole width, so the inner colour can be
    // checked from row 11 to row 14. Columns 11 and 18 lie right beside the outline and would show
    // a pen that is too wide or blurred.
    for (int y = 11; y < 15; ++y) {
        EXPECT_EQ(canvas.pixel(10, y), rgb(kBlue)) << y;
        EXPECT_EQ(canvas.pixel(11, y), rgb(kRed)) << y;
        EXPECT_EQ(canvas.pixel(18, y), rgb(kRed)) << y;
        EXPECT_EQ(canvas.pixel(19, y), rgb(kBlue)) << y;
        EXPECT_EQ(canvas.pixel(20, y), rgb(kWhite)) << y;
    }
}

TEST_F(CanvasTest, ClearBrushFillsNothing) {
    canvas.brush.colour = kRed;
    canvas.brush.clear = true;
    canvas.pen.colour = kBlue;
    canvas.rectangle(5, 5, 25, 25);
    canvas.ellipse(30, 5, 55, 30);
    EXPECT_EQ(canvas.pixel(15, 15), rgb(kWhite));
    // The ellipse's box runs from (30, 5) to (55, 30), which puts its middle at about (42, 17),
    // well away from the outline.
    EXPECT_EQ(canvas.pixel(42, 17), rgb(kWhite));
    // The outlines are still drawn.
    EXPECT_EQ(canvas.pixel(5, 15), rgb(kBlue));
    // This is the leftmost point of the ellipse. Its curve is anti-aliased, so it gets a tolerance
    // where the straight side of the rectangle is compared exactly.
    EXPECT_TRUE(near(canvas.pixel(30, 17), kBlue));
}

// Without a pen the fill takes over the pixels the outline would have had: column 5 and the corner
// (24, 24) turn red. The right edge, column 25, stays excluded, so the size of the box does not
// depend on the pen.
TEST_F(CanvasTest, ClearPenDrawsNoOutline) {
    canvas.brush.colour = kRed;
    canvas.pen.clear = true;
    canvas.rectangle(5, 5, 25, 25);
    EXPECT_EQ(canvas.pixel(5, 15), rgb(kRed));
    EXPECT_EQ(canvas.pixel(24, 24), rgb(kRed));
    EXPECT_EQ(canvas.pixel(25, 15), rgb(kWhite));
}

// ---------------------------------------------------------------------------------------------
// Lines

TEST_F(CanvasTest, LineToPaintsItsStartAndLeavesItsEnd) {
    struct Case {
        QPoint from, to;
    };
    // Each line is 20 pixels long and runs along an axis. The step below is computed from that
    // length, so a case of another length or a slanted one would not give a step of one pixel.
    const std::vector<Case> cases = {
        {{10, 20}, {30, 20}}, // to the right
        {{30, 20}, {10, 20}}, // to the left
        {{20, 10}, {20, 30}}, // down
        {{20, 30}, {20, 10}}, // up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x() << "," << c.from.y() << ") to ("
                                        << c.to.x() << "," << c.to.y() << ")");
        canvas = Canvas(60, 60, kWhite);
        canvas.pen.colour = kBlue;
        canvas.moveTo(c.from.x(), c.from.y());
        canvas.lineTo(c.to.x(), c.to.y());
        // One pixel in the direction of travel. From (30, 20) to (10, 20) it is (-1, 0), so the
        // last painted pixel is (11, 20) and the one before the start is (31, 20).
        const QPoint step = (c.to - c.from) / 20;
        EXPECT_EQ(canvas.pixel(c.from.x(), c.from.y()), rgb(kBlue));
        const QPoint last = c.to - step;
        EXPECT_EQ(canvas.pixel(last.x(), last.y()), rgb(kBlue));
        EXPECT_EQ(canvas.pixel(c.to.x(), c.to.y()), rgb(kWhite));
        const QPoint before = c.from - step;
        EXPECT_EQ(canvas.pixel(before.x(), before.y()), rgb(kWhite));
        // The pen stands on the end point although that pixel was not painted. The next lineTo
        // starts there and paints it, which is how connected lines close up without gaps.
        EXPECT_EQ(canvas.penPos(), c.to);
    }
}

// Each side leaves out its end, and the following side paints that pixel as its start. The last
// side ends on (0, 0), which the first one painted, so the order around the outline must stay
// unbroken. The corners are also the outermost pixels of the 20 x 12 canvas.
TEST_F(CanvasTest, ClosedOutlineByLineToHasAllCorners) {
    canvas = Canvas(20, 12, kWhite);
    canvas.pen.colour = kBlue;
    canvas.moveTo(0, 0);
    canvas.lineTo(19, 0);
    canvas.lineTo(19, 11);
    canvas.lineTo(0, 11);
    canvas.lineTo(0, 0);
    for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(19, 11), QPoint(0, 11)})
        EXPECT_EQ(canvas.pixel(p.x(), p.y()), rgb(kBlue)) << p.x() << "," << p.y();
}

TEST_F(CanvasTest, WideLinesJoinRoundWithoutNotchOrSlit) {
    // One even and one odd width, since they centre differently: at 30, a width of 10 covers 25 to
    // 34 and a width of 9 covers 26 to 34.
    for (const int w : {10, 9}) {
        SCOPED_TRACE(w);
        const double o = w % 2 == 1 ? 0.5 : 0.0; // odd pens centre on the pixel
        const double r = w / 2.0;
        // Measures from the middle of the pixel to the centre of the pen and stops half a pixel
        // short of its rim, where anti-aliasing may mix in white. For width 10 at (40, 30) the
        // limit is 4.5: pixel (41, 26) is 3.8 away and counts, (44, 26) is 5.7 away and does not.
        auto within = [&](int x, int y, QPoint c) {
            return std::hypot(x + 0.5 - (c.x() + o), y + 0.5 - (c.y() + o)) <= r - 0.5;
        };
        // A right angle: right along y = 30, then down along x = 40.
        canvas = Canvas(60, 60, kWhite);
        canvas.pen.colour = kBlue;
        canvas.pen.width = w;
        canvas.moveTo(20, 30);
        canvas.lineTo(40, 30);
        canvas.lineTo(40, 50);
        const QPoint corner(40, 30);
        int outer = 0;
        // This is the quadrant above and to the right of the corner. The horizontal line stops at
        // its left and the vertical one starts below it, so flat line ends would leave a notch
        // here; the round ends have to fill it.
        for (int y = 20; y < 30; ++y)
            for (int x = 41; x < 52; ++x)
                if (within(x, y, corner)) {
                    ++outer;
                    EXPECT_EQ(canvas.pixel(x, y), rgb(kBlue)) << x << "," << y;
                }
        // Makes sure the loop really had pixels to check. If within() accepted none, the loop
        // would pass without testing anything.
        EXPECT_GT(outer, 4);
        // Round, not square: the far corner of the pen's box stays open.
        const int far = static_cast<int>(std::ceil(corner.x() + o + r)) - 1;
        // Together with far this gives the outermost corner pixel of the pen's box: (44, 25) for
        // width 10 and (44, 26) for width 9. A square join would paint it, a round one does not
        // reach it.
        const int top = static_cast<int>(std::floor(corner.y() + o - r));
        EXPECT_EQ(canvas.pixel(far, top), rgb(kWhite));
        // Round ends reach past both end points.
        EXPECT_EQ(canvas.pixel(20 - w / 2 + 1, 30), rgb(kBlue));
        // Integer halving gives row 54 for width 10 and row 53 for width 9, both past the end
        // point in row 50. The rule that a line leaves out its end therefore shows with thin
        // lines, not with the round ends of wide ones.
        EXPECT_EQ(canvas.pixel(40, 50 + w / 2 - 1), rgb(kBlue));

        // Two lines ending in one point from either side, across and along: no slit.
        canvas = Canvas(60, 60, kWhite);
        canvas.pen.colour = kBlue;
        canvas.pen.width = w;
        // Both lines of the pair end at (30, 30), coming from the left and the right; the second
        // pair meets at (30, 15) from above and below. If each merely left out its end, the
        // meeting point would stay open.
        canvas.moveTo(10, 30);
        canvas.lineTo(30, 30);
        canvas.moveTo(50, 30);
        canvas.lineTo(30, 30);
        canvas.moveTo(30, 5);
        canvas.lineTo(30, 15);
        canvas.moveTo(30, 25);
        canvas.lineTo(30, 15);
        // First row of the stroke: 25 for width 10, 26 for width 9. Both meeting points have 30 as
        // their coordinate across the stroke, so the same range serves for the rows of one pair
        // and the columns of the other.
        const int first = static_cast<int>(std::floor(30 + o - r));
        for (int k = first; k < first + w; ++k) {
            EXPECT_EQ(canvas.pixel(30, k), rgb(kBlue)) << "across, row " << k;
            EXPECT_EQ(canvas.pixel(k, 15), rgb(kBlue)) << "along, column " << k;
        }
        // The stroke keeps the rows of its width.
        EXPECT_EQ(canvas.pixel(20, first - 1), rgb(kWhite));
        EXPECT_EQ(canvas.pixel(20, first + w), rgb(kWhite));
    }
}

// ---------------------------------------------------------------------------------------------
// Arcs

TEST_F(CanvasTest, ArcRunsCounterClockwiseFromStartToEnd) {
    // A circle in (10, 10)..(50, 50) with its centre at (30, 30) and radius 20.
    const QPoint top(30, 10), bottom(30, 49), left(10, 30), right(49, 30);
    // Points on the circle halfway between the axes: 14 across and 14 up or down from the centre
    // gives a distance of 19.8, against the radius of 20.
    const QPoint upperRight(44, 16), lowerLeft(16, 44);
    struct Case {
        const char* name;
        QPoint start, end;
        std::vector<QPoint> drawn, blank;
    };
    // Start and end only give directions from the centre and need not lie on the circle. From (30,
    // 0) to (60, 30) the arc leaves the top to the left and passes the bottom before it reaches
    // the right, so just the upper right quarter stays blank. (0, 0) and (0, 59) point to the
    // upper and lower left, with the left side between them.
    const std::vector<Case> cases = {
        {"right to left", {50, 30}, {10, 30}, {top, upperRight}, {bottom, lowerLeft}},
        {"left to right", {10, 30}, {50, 30}, {bottom, lowerLeft}, {top, upperRight}},
        {"top to bottom", {30, 0}, {30, 60}, {left, lowerLeft}, {right, upperRight}},
        {"bottom to top", {30, 60}, {30, 0}, {right, upperRight}, {left, lowerLeft}},
        {"top to right", {30, 0}, {60, 30}, {left, bottom, lowerLeft}, {upperRight}},
        {"far direction points", {0, 0}, {0, 59}, {left}, {right, top, bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = Canvas(60, 60, kWhite);
        canvas.pen.colour = kRed;
        canvas.arc(10, 10, 50, 50, c.start.x(), c.start.y(), c.end.x(), c.end.y());
        // The curve is thin and anti-aliased and may pass beside the named pixel, so one red
        // enough pixel among the nine around it will do. The blank points are held to a stricter
        // rule: all 25 pixels around them must be pure white.
        for (QPoint p : c.drawn)
            EXPECT_TRUE(anyNear(p.x() - 1, p.y() - 1, p.x() + 1, p.y() + 1, kRed, 160))
                << "not drawn at " << p.x() << "," << p.y();
        for (QPoint p : c.blank)
            EXPECT_TRUE(allWhite(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2))
                << "drawn at " << p.x() << "," << p.y();
    }
}

TEST_F(CanvasTest, ArcStaysInsideItsBox) {
    canvas.pen.colour = kRed;
    canvas.arc(10, 10, 50, 40, 50, 25, 50, 24); // nearly the whole ellipse
    const QRect r = inked();
    // The last column allowed is 49 and the last row 39, as the right and bottom edges are
    // excluded. If nothing had been drawn, inked() would return a null rectangle with its left at
    // 0, and this check would fail rather than pass on a blank canvas.
    EXPECT_GE(r.left(), 10);
    EXPECT_GE(r.top(), 10);
    EXPECT_LE(r.right(), 49);
    EXPECT_LE(r.bottom(), 39);
}

// ---------------------------------------------------------------------------------------------
// Text

TEST_F(CanvasTest, TextSitsInTheCellBelowAndRightOfItsCorner) {
    struct Case {
        QString text;
        bool descends;
    };
    for (const Case& c : std::vector<Case>{{"H1", false}, {"Hjg", true}}) {
        SCOPED_TRACE(c.text.toStdString());
        canvas = Canvas(120, 60, kWhite);
        // With a solid brush the text would fill its cell with the brush colour. The clear brush
        // leaves white behind the letters, so that what inked() finds is the letters alone.
        canvas.brush.clear = true;
        canvas.font.colour = kBlue;
        const int x = 20, y = 15;
        canvas.textOut(x, y, c.text);
        const int w = canvas.textWidth(c.text);
        const int h = canvas.textHeight(c.text);
        EXPECT_TRUE(allWhite(0, 0, 119, y - 1)) << "ink above the cell";
        // Column x - 1 is left out on purpose: a letter's anti-aliased edge may spill one pixel to
        // the left of the cell.
        EXPECT_TRUE(allWhite(0, 0, x - 2, 59)) << "ink left of the cell";
        // A descender may leave a faint anti-aliased fringe on the row under the cell.
        EXPECT_TRUE(allWhite(0, y + h + (c.descends ? 1 : 0), 119, 59)) << "ink below the cell";
        for (int px = 0; px < 120; ++px)
            EXPECT_GT(qRed(canvas.pixel(px, y + h)), 0x80) << px;
        const QRect r = inked();
        // ASSERT rather than EXPECT, as the comparisons below mean nothing for an empty rectangle.
        ASSERT_FALSE(r.isEmpty());
        EXPECT_LE(r.right(), x + w);
        // The capital reaches near the top of the cell, the descenders its last row.
        EXPECT_LT(r.top(), y + h / 3);
        if (c.descends)
            EXPECT_GE(r.bottom(), y + h - 1);
        else
            EXPECT_LT(r.bottom(), y + h - 2);
        EXPECT_TRUE(anyNear(r.left(), r.top(), r.right(), r.bottom(), kBlue));
    }
}

TEST_F(CanvasTest, TheTextLogHoldsWhatTheCanvasShows) {
    std::vector<DrawnText> log;
    // The canvas gets just the address; the vector belongs to the test and must live as long as
    // text is drawn or the canvas is filled.
    canvas.textLog = &log;
    canvas.brush.clear = true;
    canvas.font.colour = kRed;
    canvas.textOut(3, 4, "Ab");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].x, 3);
    EXPECT_EQ(log[0].y, 4);
    EXPECT_EQ(log[0].colour, kRed);
    EXPECT_EQ(log[0].width, canvas.textWidth("Ab"));
    // A part filled, or the whole merged, leaves the text in sight; a whole fill wipes it.
    canvas.brush.colour = kWhite;
    canvas.fillRect(0, 0, 30, 60);
    // Merging is a bitwise AND, and white has all bits set, so this fill covers the whole canvas
    // without changing a pixel. That is why the text must stay in the log.
    canvas.copyMode = CopyMode::Merge;
    canvas.fillRect(0, 0, 60, 60);
    EXPECT_EQ(log.size(), 1u);
    canvas.copyMode = CopyMode::Copy;
    // Reaches past the left and bottom of the 60 x 60 canvas. A whole fill is one that covers the
    // canvas, not one whose coordinates equal its size.
    canvas.fillRect(-1, 0, 60, 61);
    EXPECT_TRUE(log.empty());
}

TEST_F(CanvasTest, SolidBrushGivesTextItsBackground) {
    struct Case {
        bool clear;
        QRgb corner;
    };
    for (const Case& c : std::vector<Case>{{false, rgb(kYellow)}, {true, rgb(kSilver)}}) {
        SCOPED_TRACE(c.clear ? "clear brush" : "solid brush");
        canvas = Canvas(120, 60, kSilver);
        canvas.brush.colour = kYellow;
        canvas.brush.clear = c.clear;
        canvas.font.colour = kBlue;
        canvas.textOut(20, 15, "Ha");
        const int w = canvas.textWidth("Ha");
        const int h = canvas.textHeight("Ha");
        // The corners of the cell are read because the letters of "Ha" leave them free, so they
        // show the background. The cell has excluded edges like a box: its last pixel is at x + w
        // - 1 and y + h - 1, and the pixels just outside keep the canvas colour.
        EXPECT_EQ(canvas.pixel(20, 15), c.corner);
        EXPECT_EQ(canvas.pixel(20 + w - 1, 15 + h - 1), c.corner);
        EXPECT_EQ(canvas.pixel(20 + w, 15), rgb(kSilver));
        EXPECT_EQ(canvas.pixel(20, 15 + h), rgb(kSilver));
        EXPECT_EQ(canvas.pixel(19, 15), rgb(kSilver));
        EXPECT_EQ(canvas.pixel(20, 14), rgb(kSilver));
    }
}

TEST_F(CanvasTest, TextMetricsAreThoseOfTheFontAt96Dpi) {
    struct Case {
        int points;
        bool bold;
        int pixels; // points * 96 / 72
    };
    // Sizes are rounded to the nearest pixel: 8 points give 10.67 and so 11, 10 give 13.33 and so
    // 13, 20 give 26.67 and so 27.
    const std::vector<Case> cases = {
        {8, false, 11}, {9, false, 12},  {10, false, 13}, {12, false, 16},
        {13, true, 17}, {20, false, 27}, {36, true, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // The canvas is not renewed in this loop, so size and weight are both set for each case.
        // The metrics must follow the changed font fields at the next call.
        canvas.font.size = c.points;
        canvas.font.bold = c.bold;
        QFont f(kFontFamily);
        f.setPixelSize(c.pixels);
        f.setBold(c.bold);
        const QFontMetrics fm(f);
        // QFontInfo reports the font Qt actually found. If kFontFamily were not available, Qt
        // would quietly use another one, and the widths below could agree while both were measured
        // in the wrong font.
        EXPECT_EQ(QFontInfo(canvas.font.toQFont()).family(), kFontFamily);
        for (const QString& text : {QString("H"), QString("Hj"), QString("1234567890"),
                                    QString("Het juiste antwoord was: ")}) {
            EXPECT_EQ(canvas.textWidth(text), fm.horizontalAdvance(text)) << text.toStdString();
            EXPECT_EQ(canvas.textHeight(text), fm.height()) << text.toStdString();
        }
        EXPECT_EQ(canvas.textWidth(""), 0);
    }
}

TEST(PointsAndPixels, At96Dpi) {
    struct Case {
        int points, pixels;
    };
    for (const Case& c : std::vector<Case>{{9, 12}, {12, 16}, {13, 17}, {10, 13}, {8, 11}})
        EXPECT_EQ(pixelsFromPoints(c.points), c.pixels) << c.points;
    // The way back rounds to the nearest as well: 17 pixels are 12.75 points and give 13, 11
    // pixels are 8.25 and give 8. For these sizes points and pixels convert into each other
    // without drifting.
    for (const Case& c : std::vector<Case>{{13, 17}, {12, 16}, {9, 12}, {18, 24}, {8, 11}})
        EXPECT_EQ(pointsFromPixels(c.pixels), c.points) << c.pixels;
}

// ---------------------------------------------------------------------------------------------
// Copies

namespace {

QImage solid(int w, int h, const QColor& c) {
    // A new QImage has undefined pixels, so the fill is needed before a test changes part of it
    // with setPixel.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

TEST_F(CanvasTest, StretchDrawFillsExactlyTheTarget) {
    struct Case {
        QRect target;
        QSize source;
    };
    // The targets are given by their first and last pixel, both included: (5, 7) to (24, 16) is 20
    // x 10 pixels.
    const std::vector<Case> cases = {
        {QRect(QPoint(5, 7), QPoint(24, 16)), {4, 4}},   // enlarged
        {QRect(QPoint(10, 10), QPoint(12, 40)), {9, 9}}, // shrunk across, enlarged down
        {QRect(QPoint(0, 0), QPoint(59, 59)), {1, 1}},   // the whole canvas from one pixel
    };
    for (const Case& c : cases) {
        canvas = Canvas(60, 60, kWhite);
        canvas.stretchDraw(c.target, solid(c.source.width(), c.source.height(), kRed));
        // An exact match means that the scaling neither stops a pixel short nor blends a fringe
        // past the border.
        EXPECT_EQ(inked(), c.target);
        for (QPoint p : {c.target.topLeft(), c.target.topRight(), c.target.bottomLeft(),
                         c.target.bottomRight(), c.target.center()})
            EXPECT_EQ(canvas.pixel(p.x(), p.y()), rgb(kRed)) << p.x() << "," << p.y();
    }
}

TEST_F(CanvasTest, StretchDrawKeepsThePictureInPlace) {
    // Left half red, right half blue, doubled: the halves land on the target's halves.
    QImage src = solid(4, 2, kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            src.setPixel(x, y, kBlue.rgb());
    // Each source pixel becomes two, so red covers columns 10 to 13 and blue 14 to 17. Columns 13
    // and 14, where the colours meet, are not checked.
    canvas.stretchDraw(QRect(10, 10, 8, 4), src);
    EXPECT_EQ(canvas.pixel(10, 11), rgb(kRed));
    EXPECT_EQ(canvas.pixel(12, 11), rgb(kRed));
    EXPECT_EQ(canvas.pixel(15, 11), rgb(kBlue));
    EXPECT_EQ(canvas.pixel(17, 11), rgb(kBlue));
}

TEST_F(CanvasTest, MergeIsABitwiseAnd) {
    struct Case {
        QColor source, destination, result;
    };
    // White leaves the destination as it is and black always wins. The last case works per channel
    // with mixed bits: 0x0F & 0xFF = 0x0F, 0xF0 & 0x3C = 0x30, 0x3C & 0xF0 = 0x30.
    const std::vector<Case> cases = {
        {kWhite, kSilver, kSilver},
        {kRed, kSilver, QColor(0xC0, 0, 0)},
        {QColor(0, 0, 0), kSilver, QColor(0, 0, 0)},
        {QColor(0x0F, 0xF0, 0x3C), QColor(0xFF, 0x3C, 0xF0), QColor(0x0F, 0x30, 0x30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.name().toStdString() + " over " + c.destination.name().toStdString());
        canvas = Canvas(40, 40, c.destination);
        // Must come after the new canvas is assigned, which would bring back the default copy
        // mode.
        canvas.copyMode = CopyMode::Merge;
        canvas.draw(5, 5, solid(6, 6, c.source));
        EXPECT_EQ(canvas.pixel(5, 5), rgb(c.result));
        EXPECT_EQ(canvas.pixel(10, 10), rgb(c.result));
        EXPECT_EQ(canvas.pixel(11, 11), rgb(c.destination));
        // Merging has to work for a scaled picture too. The target covers 20 to 31, so (32, 32) is
        // the first pixel outside, as (11, 11) is for the 6 x 6 picture above.
        canvas.stretchDraw(QRect(20, 20, 12, 12), solid(3, 3, c.source));
        EXPECT_EQ(canvas.pixel(20, 20), rgb(c.result));
        EXPECT_EQ(canvas.pixel(31, 31), rgb(c.result));
        EXPECT_EQ(canvas.pixel(32, 32), rgb(c.destination));
    }
}

TEST_F(CanvasTest, CopyModeReplaces) {
    // No copy mode is set, so this checks the default. Merging would darken the red to 0xC00000 on
    // silver, as the test above shows.
    canvas = Canvas(20, 20, kSilver);
    canvas.draw(2, 2, solid(5, 5, kRed));
    EXPECT_EQ(canvas.pixel(2, 2), rgb(kRed));
    EXPECT_EQ(canvas.pixel(7, 7), rgb(kSilver));
}

TEST_F(CanvasTest, CopyRectTakesOnlyTheSourcePart) {
    QImage sheet = solid(30, 10, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            sheet.setPixel(x, y, kRed.rgb());
    // The red part has blue on both sides and is doubled in size. A scaler that read beyond the
    // source rectangle would bring blue into the left or right columns, which the corner checks
    // would catch.
    canvas.copyRect(QRect(5, 5, 20, 20), sheet, QRect(10, 0, 10, 10));
    EXPECT_EQ(inked(), QRect(5, 5, 20, 20));
    for (QPoint p : {QPoint(5, 5), QPoint(24, 5), QPoint(5, 24), QPoint(24, 24), QPoint(15, 15)})
        EXPECT_EQ(canvas.pixel(p.x(), p.y()), rgb(kRed)) << p.x() << "," << p.y();
}

// ---------------------------------------------------------------------------------------------
// State

TEST_F(CanvasTest, PenBrushAndFontLastFromCallToCall) {
    canvas = Canvas(120, 80, kWhite);
    canvas.pen.colour = kGreen;
    canvas.pen.width = 3;
    canvas.brush.colour = kYellow;
    canvas.font.size = 20;
    canvas.font.colour = kBlue;

    canvas.moveTo(5, 5);
    canvas.lineTo(40, 5);
    canvas.rectangle(50, 2, 70, 20);
    canvas.moveTo(5, 30);
    canvas.lineTo(40, 30); // no state set in between
    // A pen of width 3 centres on its row: the line at 5 covers rows 4 to 6, the one at 30 covers
    // 29 to 31. The second line proves that neither the rectangle nor moveTo reset the pen.
    for (int y : {4, 5, 6, 29, 30, 31})
        EXPECT_EQ(canvas.pixel(20, y), rgb(kGreen)) << y;
    EXPECT_EQ(canvas.pixel(20, 27), rgb(kWhite));
    EXPECT_EQ(canvas.pixel(60, 10), rgb(kYellow));
    EXPECT_EQ(canvas.pixel(50, 10), rgb(kGreen));

    const int h20 = canvas.textHeight("Hj");
    canvas.textOut(5, 40, "H"); // the brush is still solid yellow
    EXPECT_EQ(canvas.pixel(5, 40), rgb(kYellow));
    EXPECT_EQ(canvas.textHeight("Hj"), h20);
    EXPECT_EQ(canvas.pen.colour, kGreen);
    EXPECT_EQ(canvas.pen.width, 3);
    EXPECT_EQ(canvas.font.size, 20);
    EXPECT_EQ(canvas.brush.colour, kYellow);

    // A changed size must count at the next measurement, so a font kept between calls has to be
    // renewed when its fields change.
    canvas.font.size = 10;
    EXPECT_LT(canvas.textHeight("Hj"), h20);
}

TEST(CanvasSize, NewContentIsWhiteAndOldContentStays) {
    Canvas c(10, 10, kRed);
    // The old content keeps its place at the top left. (10, 9) lies in the strip added on the
    // right and (9, 14) in the one added below; both are white although the canvas was created
    // red.
    c.setSize(20, 15);
    EXPECT_EQ(c.width(), 20);
    EXPECT_EQ(c.height(), 15);
    EXPECT_EQ(c.pixel(9, 9), rgb(kRed));
    EXPECT_EQ(c.pixel(10, 9), rgb(kWhite));
    EXPECT_EQ(c.pixel(9, 14), rgb(kWhite));
}

TEST(ReadingOrder, LinesFromTheTopPiecesFromTheLeft) {
    // Written out of order, as the themes sometimes do: a label after its line, a fraction's
    // numerator and denominator, a piece that continues the one before.
    std::vector<DrawnText> t = {
        {10, 40, "kun je maken?", Qt::blue, 90, 12, false},
        {10, 10, "Hoeveel ", Qt::blue, 60, 12, false},
        {70, 11, "woorden", Qt::red, 50, 12, false},
        {200, 10, "5", Qt::black, 8, 12, false},
        {10, 70, "5!", Qt::blue, 14, 12, false},
        {10, 90, "2! · 2!", Qt::blue, 40, 12, false},
    };
    // "woorden" starts at 70, exactly where "Hoeveel " ends (10 + 60), and sits one row lower, yet
    // it joins the same line without an extra space. "5" starts 80 pixels after the end of
    // "woorden" at 120 and gets a space.
    EXPECT_EQ(readingOrder(t), "Hoeveel woorden 5\nkun je maken?\n5!\n2! · 2!");
    EXPECT_EQ(readingOrder({}), "");
}

TEST(ReadingOrder, APictureIsReadBlockByBlockTheStoryFirst) {
    // A road table in the top-left corner with a story beside it that starts lower, so that
    // line by line the two would interleave; town letters far below; the table's column
    // letters a pixel apart, each read as a letter of its own.
    auto piece = [](int x, int y, const QString& text, int width) {
        // The last field gives the cell's size, 20 pixels high for each piece, so that the gaps
        // between neighbours can be worked out in both directions.
        return DrawnText{x, y, text, Qt::black, width, 12, false, QSize(width, 20)};
    };
    const std::vector<DrawnText> t = {
        piece(60, 4, "Naar", 36),
        piece(3, 50, "Van", 30),
        piece(140, 10, "In de tabel staan de hoeveelheden", 260),
        piece(140, 30, "directe wegen vermeld.", 190),
        piece(70, 22, "B", 12),
        piece(83, 22, "C", 12),
        piece(45, 40, "A", 12),
        piece(45, 60, "B", 12),
        piece(70, 40, "2", 10),
        piece(83, 40, "1", 10),
        piece(70, 60, "0", 10),
        piece(83, 60, "3", 10),
        piece(20, 400, "A", 12),
        piece(300, 400, "B", 12),
        piece(580, 400, "C", 12),
        piece(300, 300, "   ", 20), // a blank reads as nothing
    };
    // "B" ends at 82 and "C" starts at 83; that single pixel is enough for a space between them.
    // "Van" at row 50 falls between the table rows at 40 and 60 and gets a line of its own. The
    // letters at row 400 are 280 pixels apart and still read as one line.
    EXPECT_EQ(pictureReadingOrder(t).toStdString(),
              "In de tabel staan de hoeveelheden\ndirecte wegen vermeld.\n"
              "Naar\nB C\nA 2 1\nVan\nB 0 3\n"
              "A B C");
    EXPECT_EQ(pictureReadingOrder({}), "");
    // Line by line the same texts interleave.
    EXPECT_TRUE(readingOrder(t).startsWith("Naar\nIn de tabel staan de hoeveelheden\nB C\n"));
}

TEST(ReadingOrder, ACanvasShowsWhatWasWrittenSinceItsLastWholeFill) {
    Canvas c(200, 100, Qt::white);
    c.textOut(5, 5, "weg");
    c.brush.colour = Qt::white;
    // Covers the whole canvas and so removes "weg" from the shown texts. The later fill starts at
    // row 50, and "Ingegeven: 12", written at row 5, survives it.
    c.fillRect(0, 0, 200, 100);
    c.textOut(5, 5, "Ingegeven: 12");
    c.fillRect(0, 50, 200, 100); // part of it only
    c.textOut(5, 30, "GOED !");
    EXPECT_EQ(readingOrder(c.shownTexts()), "Ingegeven: 12\nGOED !");
}

// ---------------------------------------------------------------------------------------------
// Device pixels: a canvas for a screen that scales the windows

namespace {

// Whole-pixel primitives on a canvas of the given ratio: boxes, outlines, thin and wide straight
// lines, a copied picture and a part of a sheet.
Canvas wholePixelScene(double ratio) {
    // The calls rely on lasting state: width 3 holds for the second rectangle and the blue lines
    // and is set back to 1 before the red ones. Curves, slanted lines and text do not belong here,
    // since their anti-aliased edges can differ between ratios and the comparison allows no
    // difference.
    Canvas c(60, 40, kWhite, ratio);
    c.brush.colour = kYellow;
    c.fillRect(3, 4, 17, 9);
    c.pen.colour = kBlue;
    c.rectangle(20, 2, 31, 13);
    c.pen.width = 3;
    c.rectangle(34, 2, 45, 13);
    c.moveTo(2, 20);
    c.lineTo(40, 20);
    c.lineTo(40, 35);
    c.pen.width = 1;
    c.pen.colour = kRed;
    c.moveTo(50, 2);
    c.lineTo(50, 30);
    c.lineTo(45, 30);
    c.draw(5, 25, solid(7, 5, kGreen));
    QImage sheet = solid(20, 10, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            sheet.setPixel(x, y, kRed.rgb());
    c.copyRect(QRect(14, 26, 8, 8), sheet, QRect(10, 0, 10, 10));
    return c;
}

// Whether some 2 x 2 block of device pixels holds more than one colour: a canvas that was only
// blown up has none.
bool hasDetailFinerThanAPixel(const QImage& device) {
    // Blocks start at even coordinates. At ratio 2 each one is exactly one canvas pixel, so a
    // difference inside a block is detail the canvas pixels could not hold; at other ratios the
    // blocks do not line up that way.
    for (int y = 0; y + 1 < device.height(); y += 2)
        for (int x = 0; x + 1 < device.width(); x += 2) {
            const QRgb p = device.pixel(x, y);
            if (device.pixel(x + 1, y) != p || device.pixel(x, y + 1) != p ||
                device.pixel(x + 1, y + 1) != p)
                return true;
        }
    return false;
}

} // namespace

TEST(CanvasRatio, ThePixelRulesStayInTheCanvasPixels) {
    const Canvas plain = wholePixelScene(1.0);
    for (double ratio : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const Canvas c = wholePixelScene(ratio);
        EXPECT_EQ(c.width(), 60);
        EXPECT_EQ(c.height(), 40);
        // The image holds device pixels, 75 x 50 at ratio 1.25, while width(), height() and
        // pixel() keep counting in canvas pixels.
        EXPECT_EQ(c.image().size(), QSize(std::ceil(60 * ratio), std::ceil(40 * ratio)));
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                differing += c.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(CanvasRatio, SizesReadBackAtOddRatiosAndGrowKeepsTheRatio) {
    for (double ratio : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (int side : {1, 7, 333, 641}) {
            Canvas c(side, side + 1, kWhite, ratio);
            EXPECT_EQ(c.width(), side) << ratio;
            EXPECT_EQ(c.height(), side + 1) << ratio;
        }
    Canvas c(10, 10, kRed, 2.0);
    c.setSize(20, 15);
    EXPECT_EQ(c.ratio(), 2.0);
    EXPECT_EQ(c.image().size(), QSize(40, 30));
    EXPECT_EQ(c.pixel(9, 9), rgb(kRed));
    EXPECT_EQ(c.pixel(10, 9), rgb(kWhite));
}

TEST(CanvasRatio, TextAndCopiesKeepTheDevicePixels) {
    Canvas text(80, 30, kWhite, 2.0);
    text.font.size = 12;
    text.brush.clear = true;
    text.textOut(2, 2, "Hoeveel?");
    EXPECT_TRUE(hasDetailFinerThanAPixel(text.image()));
    // A canvas of the same ratio drawn on another is copied pixel for pixel, not resampled.
    Canvas onto(100, 40, kWhite, 2.0);
    onto.draw(10, 5, text);
    // The position (10, 5) becomes (20, 10) in device pixels, and the 80 x 30 canvas is 160 x 60
    // of them. The blocks must be equal to the bit, which resampled text would hardly be.
    EXPECT_EQ(onto.image().copy(20, 10, 160, 60), text.image().copy(0, 0, 160, 60));
    // Its part by its own pixels.
    Canvas part(40, 30, kWhite, 2.0);
    // The source rectangle counts in canvas pixels like the target, although the image itself
    // holds 160 x 60 device pixels. Both are 20 x 15, or 40 x 30 on the device, so nothing is
    // scaled.
    part.copyRect(QRect(0, 0, 20, 15), text.image(), QRect(0, 0, 20, 15));
    EXPECT_EQ(part.image().copy(0, 0, 40, 30), text.image().copy(0, 0, 40, 30));
}

// The canvas keeps its painter open between calls: whatever reads the pixels in between, or
// keeps a copy, sees the drawing as it stood at that moment.
TEST(Canvas, ReadsAndCopiesBetweenDrawingCallsSeeTheirMoment) {
    Canvas c(20, 20, Qt::white);
    c.brush.colour = Qt::red;
    c.fillRect(0, 0, 10, 10);
    EXPECT_EQ(c.pixel(5, 5), 0xFF0000u);
    Canvas copy = c;
    // QImage shares its data until one side writes. The blue fill that follows must therefore
    // detach first, or it would show up in this held image and in the copied canvas.
    const QImage held = c.image();
    c.brush.colour = Qt::blue;
    c.fillRect(0, 0, 20, 20);
    EXPECT_EQ(c.pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(copy.pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(held.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    Canvas moved = std::move(copy);
    moved.fillRect(0, 0, 2, 2);
    EXPECT_EQ(moved.pixel(1, 1), 0xFF0000u); // its own brush came with it
    // The canvas gets a new image here, so the kept painter cannot go on with the old one. The
    // fill below lands in the added area and shows that drawing reaches the new pixels.
    c.setSize(30, 30);
    EXPECT_EQ(c.pixel(25, 25), 0xFFFFFFu);
    c.fillRect(20, 20, 30, 30);
    EXPECT_EQ(c.pixel(25, 25), 0x0000FFu);
    // A canvas drawn onto itself takes the part as it stood before.
    c.copyRect(QRect(0, 0, 10, 10), c.image(), QRect(20, 20, 10, 10));
    EXPECT_EQ(c.pixel(5, 5), 0x0000FFu);
}

// Text is drawn exactly as a fresh painter draws it, at every size, through the kept painter
// and font.
TEST(Canvas, TextMatchesThePaintersOwn) {
    const QStringList texts = {"Hoeveel scoreverlopen zijn er met eindstand 5 - 3", "Jammer !",
                               "AVAWTo rv ff fi ij", "3"};
    for (int points : {9, 12, 30, 48, 49, 50, 51, 60, 75}) {
        for (const QString& text : texts) {
            Canvas c(1800, 160, kButtonFace);
            c.font.size = points;
            // This QColor constructor ignores the alpha byte, so the value is an opaque blue.
            c.font.colour = QColor(0x0000FF);
            c.brush.clear = true;
            c.textOut(7, 20, text);
            QImage own(1800, 160, QImage::Format_RGB32);
            own.fill(kButtonFace);
            {
                // The inner block ends the painter before the pixels of its image are read.
                QPainter p(&own);
                const QFont f = c.font.toQFont();
                p.setFont(f);
                p.setPen(c.font.colour);
                // drawText takes the baseline and textOut the top of the cell, so the ascent is
                // added to put both texts on the same rows.
                p.drawText(QPoint(7, 20 + QFontMetrics(f).ascent()), text);
            }
            int differ = 0;
            int most = 0;
            int inked = 0;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x) {
                    const QRgb a = c.pixel(x, y);
                    const QRgb b = own.pixel(x, y) & 0xFFFFFF;
                    // Subtracting 0xFF000000 removes the opaque alpha byte, which the reference
                    // pixel has already lost. The count serves the failure message, to set the
                    // number of differing pixels against the amount of ink.
                    inked += b != kButtonFace.rgb() - 0xFF000000u ? 1 : 0;
                    if (a == b) continue;
                    ++differ;
                    most =
                        std::max({most, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_EQ(differ, 0) << pixelsFromPoints(points) << " px: " << text.toStdString()
                                 << " (most " << most << " of " << inked << ")";
        }
    }
}

// A picture kept as runs comes back as the same pixels wherever it fits, and is refused, the
// target untouched, where it would reach outside or the pixel format differs.
TEST(RunPicture, WritesBackTheSamePixelsAndRefusesWhatDoesNotFit) {
    // The pattern mixes long and short runs: stretches of five equal pixels that shift from row to
    // row, and between them values that mostly change with each x. x * y is at most 36 * 22 = 792,
    // so it never touches the alpha byte.
    QImage picture(37, 23, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 5 + y) % 3 == 0 ? 0xFF102030u : 0xFF000000u | (x * y));
    const RunPicture runs(picture);
    ASSERT_FALSE(runs.isNull());

    QImage target(60, 40, QImage::Format_ARGB32_Premultiplied);
    target.fill(kButtonFace);
    // The last position that fits: 23 + 37 = 60 and 17 + 23 = 40, so the picture ends exactly at
    // the target's right and bottom edges.
    ASSERT_TRUE(runs.writeInto(target, QPoint(23, 17)));
    EXPECT_EQ(target.copy(23, 17, 37, 23), picture);
    EXPECT_EQ(target.pixel(22, 17), kButtonFace.rgb());

    const QImage before = target;
    // Each position is a single pixel too far on one side: 24 + 37 = 61 is past the width, 18 + 23
    // = 41 past the height, and the negative ones start outside.
    for (const QPoint at : {QPoint(24, 0), QPoint(0, 18), QPoint(-1, 0), QPoint(0, -1)})
        EXPECT_FALSE(runs.writeInto(target, at)) << at.x() << "," << at.y();
    // RGB32 also has 32 bits per pixel, so comparing the pixel size would not be enough to refuse
    // it; the format itself must match.
    QImage other = before.convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(runs.writeInto(other, QPoint(0, 0)));
    EXPECT_EQ(target, before);
    EXPECT_EQ(other, before.convertToFormat(QImage::Format_RGB32));
    // A picture in a format that cannot be kept gives a null RunPicture, so callers can ask
    // isNull() before they write.
    EXPECT_TRUE(RunPicture(QImage(4, 4, QImage::Format_Indexed8)).isNull());
}
