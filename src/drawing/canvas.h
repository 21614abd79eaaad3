#pragma once

// An old-style drawing surface: a bitmap with a pen, a brush and a font whose state lasts from
// call to call. Rectangles and ellipses exclude their right and bottom edges, arcs are given by
// a bounding box and two direction points (traced counter-clockwise), text is placed by the
// top-left corner of its cell. All pixel rules of the program's pictures live here.
// A canvas may hold more pixels than its size, `ratio` device pixels to each of its own, so it
// stays sharp on a screen that scales the windows; its sizes, coordinates and pixel rules are
// all in its own (logical) pixels.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tellura {

inline const QColor kButtonFace(0xC0, 0xC0, 0xC0);
inline const QString kFontFamily = QStringLiteral("Liberation Sans");

// A font of the family; for kFontFamily, where it is missing, a font of Arial's measures or at
// least a sans-serif one, never the first font the system lists (a mathematical serif on some).
QFont programFont(const QString& family = kFontFamily);

// Font sizes on a canvas are points at 96 dots per inch; window fonts are given in pixels.
int pixelsFromPoints(int points);
int pointsFromPixels(int pixels);

struct CanvasPen {
    QColor colour = Qt::black;
    int width = 1;
    bool clear = false; // a clear pen draws no outlines
};

struct CanvasBrush {
    QColor colour = Qt::white;
    bool clear = false; // a clear brush fills nothing and writes text transparently
};

struct CanvasFont {
    QString family = kFontFamily;
    int size = 12; // points
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;

    QFont toQFont() const;
};

// A piece of text as it was written, for whoever wants to read a picture back.
struct DrawnText {
    int x;
    int y;
    QString text;
    QColor colour;
    int width = 0; // in the font it was written in: where a following piece starts
    int size = 0;  // that font's size in points
    bool bold = false;
    QSize cell = {}; // the cell the text covers, in the font it was written in
};

enum class CopyMode {
    Copy,
    Merge, // bitwise AND of source and destination
};

class Canvas {
public:
    Canvas();
    Canvas(int width, int height, const QColor& fill = Qt::white, double ratio = 1.0);
    // A copy holds the pixels and the drawing state, not an open painter or its caches.
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    ~Canvas();

    void setSize(int width, int height); // new content is white, as a new bitmap
    int width() const;
    int height() const;
    double ratio() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }
    bool isEmpty() const { return image_.isNull(); }

    // Reading or handing out the pixels first finishes the drawing in progress.
    const QImage& image() const {
        endPainting();
        return image_;
    }
    QImage& image() {
        endPainting();
        return image_;
    }
    // The image carries the ratio as its device pixel ratio.
    void setImage(const QImage& image); // takes a copy in the canvas's own pixel format
    // The colour at the middle of the pixel (x, y).
    QRgb pixel(int x, int y) const;

    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
    CopyMode copyMode = CopyMode::Copy;
    // When set, every textOut is noted here, and a fill of the whole canvas wipes the notes:
    // the log holds the texts that the canvas shows.
    std::vector<DrawnText>* textLog = nullptr;

    // Fills (left, top) .. (right - 1, bottom - 1) with the brush colour, whatever its style.
    void fillRect(int left, int top, int right, int bottom);
    void fillRect(const QRect& r) { fillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
    // Outline with the pen, inside with the brush; the right and bottom edges are excluded.
    void rectangle(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    // The arc of the ellipse in the box, counter-clockwise from the direction of (x3, y3) to the
    // direction of (x4, y4), both taken from the centre of the box.
    void arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    QPoint penPos() const { return penPos_; }

    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

    // Copies a whole image with its top-left at (x, y), in the current copy mode.
    void draw(int x, int y, const QImage& source);
    void draw(int x, int y, const Canvas& source) { draw(x, y, source.image()); }
    // Copies a whole image stretched into (left, top) .. (right, bottom), right and bottom
    // excluded, in the current copy mode.
    void stretchDraw(const QRect& target, const QImage& source);
    void stretchDraw(const QRect& target, const Canvas& source) {
        stretchDraw(target, source.image());
    }
    // Copies the part `from` of an image stretched into `target` (both right/bottom excluded).
    void copyRect(const QRect& target, const QImage& source, const QRect& from);

    // The texts the canvas shows now, as written since its last whole fill: what a screen
    // reader reads out.
    const std::vector<DrawnText>& shownTexts() const { return shown_; }

private:
    void copyDevicePart(const QRect& target, const QImage& source, const QRectF& from);

    // One painter stays open from drawing call to drawing call; every call sets the painter
    // state it draws with, so that each draws as on a freshly opened painter.
    QPainter& painter();
    void endPainting() const;
    // The font in the canvas's current settings and its metrics, made again only when the
    // settings change.
    struct FontCache {
        QString family;
        int size = 0;
        bool bold = false;
        bool italic = false;
        QFont font;
        std::optional<QFontMetrics> metrics;
    };
    FontCache& fontCache() const;
    // Smoothed outlines (ellipses, arcs) are costly to rasterise and
    // come back in the same places from question to question: their coverage is kept by shape
    // and place and laid on again in the colour they are drawn in. The place is part of the key
    // because Qt flattens curves before it moves them: only the same coordinates give the same
    // coverage to the last pixel.
    struct CoverageCache;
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
    QRect coverageBlock(const QRect& block, const QColor& colour);
    CoverageShape coverageOf(const QRect& block, const QRect& device, QPainter::RenderHints extra,
                             const std::function<void(QPainter&)>& paint);
    void layOn(const CoverageShape& shape, QPoint corner, const QColor& colour);
    bool strokeKept(const QRect& box, const StrokeKey& key,
                    const std::function<void(QPainter&)>& stroke);

    QImage image_;
    QPoint penPos_;
    std::vector<DrawnText> shown_;
    mutable std::unique_ptr<QPainter> painter_;
    mutable int defaultHints_ = 0; // the render hints of a freshly opened painter
    mutable std::unique_ptr<FontCache> fontCache_;
    std::unique_ptr<CoverageCache> coverage_;
};

// Texts in reading order: line by line from the top, pieces on one line from the left, joined
// where they follow each other and by a blank where there is room between them.
QString readingOrder(std::vector<DrawnText> texts);
// A picture's texts as a person reads them aloud: block by block, a block being the pieces that
// stand close together (a story, a table, a label), each read line by line; the sentences first,
// then the rest from the top and from the left.
QString pictureReadingOrder(std::vector<DrawnText> texts);

} // namespace tellura
