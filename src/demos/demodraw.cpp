#include "demos/demodraw.h"

#include "drawing/canvas.h"
#include "drawing/colours.h"
#include "drawing/screenfit.h"

#include <algorithm>

namespace tellura {

int WriteStyled(Canvas& target, int basePoints, int lineHeight, const QString& text,
                const QColor& colour, bool bold, double x, double line, double size) {
    target.font.size = roundEven(basePoints * size);
    target.font.colour = colour;
    target.font.bold = bold;
    target.brush.clear = true;
    target.textOut(roundEven(x), roundEven(line * lineHeight), text);
    return roundEven(target.textWidth(text) + x);
}

void WriteStyled(Surfaces& s, const QString& text, const QColor& colour, bool bold, double x,
                 double line, double size, Canvas& target) {
    s.TextCursor.setX(
        WriteStyled(target, s.FontSize, s.LineHeight, text, colour, bold, x, line, size));
}

void WipeLines(Surfaces& s, Canvas& bitmap, double firstLine, double lastLine) {
    bitmap.pen.colour = kButtonFace;
    bitmap.brush.colour = kButtonFace;
    bitmap.brush.clear = false;
    const int top = roundEven(firstLine * s.LineHeight) + 1;
    const int bottom = std::min(roundEven(lastLine * s.LineHeight) + 2, bitmap.height() - 1);
    bitmap.fillRect(1, top, bitmap.width() - 1, bottom);
    if (&bitmap != &s.PictureBitmap) return;
    // A figure that ran up to the edge (the minibus picture's blue lines) has coloured the
    // frame beside the band: the band's stretch of the black frame is drawn again.
    bitmap.brush.colour = kBlack;
    bitmap.fillRect(0, top, 1, bottom);
    bitmap.fillRect(bitmap.width() - 1, top, bitmap.width(), bottom);
    bitmap.brush.colour = kButtonFace;
}

void DrawPercentLine(Surfaces& s, const QColor& colour, double x1, double line1, double x2,
                     double line2) {
    Canvas& pic = s.PictureBitmap;
    pic.pen.clear = false;
    pic.pen.colour = colour;
    pic.pen.width = LineWidth(s, 2);
    const int w = pic.width();
    pic.moveTo(roundEven(x1 * 0.01 * w), roundEven(line1 * s.LineHeight));
    pic.lineTo(roundEven(x2 * 0.01 * w), roundEven(line2 * s.LineHeight));
}

namespace {

void numberDisc(Surfaces& s, int number, double xShare, double line, const QColor& colour) {
    Canvas& pic = s.PictureBitmap;
    const QString text = QString::number(number);
    const int r = roundEven(0.5 * std::max(pic.textWidth(text), pic.textHeight(text)));
    DrawDisc(pic, roundEven(xShare * pic.width()), roundEven(line * s.LineHeight), r, text, kYellow,
             colour);
}

} // namespace

void DrawRoute(Surfaces& s, int i, int j, const QColor& colour) {
    s.PictureBitmap.font.colour = kYellow;
    const double yi = 1.5 * i + 4.5;
    DrawPercentLine(s, colour, 15, 9, 15, yi);
    DrawPercentLine(s, colour, 15, yi, 45, yi);
    DrawPercentLine(s, colour, 45, yi, 45, 9);
    const double yj = 1.5 * j + 6;
    DrawPercentLine(s, colour, 55, 9, 55, yj);
    DrawPercentLine(s, colour, 55, yj, 85, yj);
    DrawPercentLine(s, colour, 85, yj, 85, 9);
    numberDisc(s, i, 0.3, yi, colour);
    numberDisc(s, j, 0.7, yj, colour);
}

} // namespace tellura
