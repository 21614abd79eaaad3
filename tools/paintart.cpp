// Paints the program's bitmaps and writes them as 24-bit BMP files.
// Usage: paintart [folder]   (run with QT_QPA_PLATFORM=offscreen on a machine without a display)

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#ifndef TELLURA_SOURCE_DATA_DIR
#define TELLURA_SOURCE_DATA_DIR "data"
#endif

namespace {

const QColor buttonFace(0xC0, 0xC0, 0xC0);
const QString fontFamily = QStringLiteral("Liberation Sans");

using Painting = std::function<void(QPainter&)>;

// Paints on a sheet `scale` times the final size, in final-size coordinates, and shrinks it
// smoothly: edges stay soft but sharp instead of jagged.
QImage paintScaled(QSize size, int scale, const QColor& background, const Painting& paint) {
    QImage big(size * scale, QImage::Format_RGB32);
    big.fill(background);
    {
        QPainter p(&big);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        paint(p);
    }
    if (scale == 1) return big;
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QFont font(qreal pixelSize, int weight) {
    QFont f(fontFamily);
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text whose pixel size is not a whole number: the painter is scaled instead of the font.
void drawText(QPainter& p, const QRectF& box, const QString& text, qreal pixelSize, int weight,
              Qt::Alignment align = Qt::AlignCenter) {
    const qreal k = 16.0;
    p.save();
    p.scale(1.0 / k, 1.0 / k);
    p.setFont(font(pixelSize * k, weight));
    const QRectF big(box.x() * k, box.y() * k, box.width() * k, box.height() * k);
    p.drawText(big, int(align), text);
    p.restore();
}

// ---- Faces -------------------------------------------------------------------------------

const QColor faceOutline(0x4A, 0x32, 0x00);

void paintFaceBase(QPainter& p) {
    const QPointF c(24.5, 24.5);
    const qreal r = 22.0;
    QRadialGradient fill(QPointF(19.0, 17.0), 30.0);
    fill.setColorAt(0.0, QColor(0xFF, 0xF4, 0x8A));
    fill.setColorAt(0.55, QColor(0xFF, 0xD8, 0x2A));
    fill.setColorAt(1.0, QColor(0xF0, 0xA8, 0x00));
    p.setPen(QPen(faceOutline, 1.8));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

void paintEye(QPainter& p, QPointF c, qreal rx, qreal ry) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x1A, 0x00));
    p.drawEllipse(c, rx, ry);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x() + rx * 0.3, c.y() - ry * 0.4), rx * 0.38, rx * 0.38);
}

void paintCheeks(QPainter& p, qreal y) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x70, 0x50, 110));
    p.drawEllipse(QPointF(12.0, y), 4.0, 2.6);
    p.drawEllipse(QPointF(37.0, y), 4.0, 2.6);
}

void paintSmile(QPainter& p) {
    paintFaceBase(p);
    paintEye(p, QPointF(17.5, 18.5), 2.8, 4.0);
    paintEye(p, QPointF(31.5, 18.5), 2.8, 4.0);
    paintCheeks(p, 28.5);

    // Open laughing mouth: a flat top and a round bottom.
    QPainterPath mouth;
    mouth.moveTo(13.0, 27.0);
    mouth.cubicTo(14.5, 41.0, 34.5, 41.0, 36.0, 27.0);
    mouth.quadTo(24.5, 29.0, 13.0, 27.0);
    mouth.closeSubpath();
    p.setPen(QPen(faceOutline, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x8A, 0x1C, 0x12));
    p.drawPath(mouth);

    p.save();
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x7A, 0x8A));
    p.drawEllipse(QPointF(24.5, 38.5), 7.0, 4.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13.0, 25.0, 23.0, 4.6));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

void paintSad(QPainter& p) {
    paintFaceBase(p);

    // Eyebrows raised in the middle make the face gently sad rather than angry.
    p.setPen(QPen(faceOutline, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13.5, 14.0), QPointF(20.0, 11.5));
    p.drawLine(QPointF(35.5, 14.0), QPointF(29.0, 11.5));

    paintEye(p, QPointF(17.5, 19.5), 2.6, 3.4);
    paintEye(p, QPointF(31.5, 19.5), 2.6, 3.4);

    QPainterPath mouth;
    mouth.moveTo(16.0, 36.0);
    mouth.cubicTo(19.0, 30.0, 30.0, 30.0, 33.0, 36.0);
    p.setPen(QPen(faceOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);

    // A small tear under the left eye.
    QPainterPath tear;
    tear.moveTo(14.5, 23.5);
    tear.cubicTo(15.5, 26.5, 17.8, 27.5, 17.8, 29.6);
    tear.arcTo(QRectF(11.2, 26.3, 6.6, 6.6), 0.0, -180.0);
    tear.cubicTo(11.2, 27.5, 13.5, 26.5, 14.5, 23.5);
    QLinearGradient water(QPointF(14.5, 23.5), QPointF(14.5, 33.0));
    water.setColorAt(0.0, QColor(0xB8, 0xE4, 0xFF));
    water.setColorAt(1.0, QColor(0x2E, 0x8C, 0xE8));
    p.setPen(QPen(QColor(0x1A, 0x5A, 0xA8), 0.9));
    p.setBrush(water);
    p.drawPath(tear);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(13.6, 29.2), 0.9, 1.3);
}

// ---- Calculator --------------------------------------------------------------------------

// Digits three pixels wide and five high, so the display stays readable at 32 px.
const std::array<const char*, 10> pixelDigits{
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

void paintPixelNumber(QPainter& p, int right, int top, const QString& number) {
    int left = right - 4 * int(number.size()) + 1;
    for (QChar ch : number) {
        const char* glyph = pixelDigits[ch.digitValue()];
        for (int i = 0; i < 15; ++i) {
            if (glyph[i] == '1') p.drawRect(QRectF(left + i % 3, top + i / 3, 1.0, 1.0));
        }
        left += 4;
    }
}

// Everything lies on whole pixels of the final 32 x 32 picture so the edges stay sharp.
void paintCalculator(QPainter& p) {
    // Body, with a darker edge so it stands out from the silver button face.
    const QRectF body(5.5, 1.5, 22.0, 29.0);
    QLinearGradient shell(body.topLeft(), body.bottomRight());
    shell.setColorAt(0.0, QColor(0x4A, 0x5A, 0x78));
    shell.setColorAt(1.0, QColor(0x24, 0x2E, 0x42));
    p.setPen(QPen(QColor(0x10, 0x16, 0x24), 1.0));
    p.setBrush(shell);
    p.drawRoundedRect(body, 2.0, 2.0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB8, 0xE0, 0x9C));
    p.drawRect(QRectF(7.0, 4.0, 19.0, 7.0));
    p.setBrush(QColor(0x14, 0x30, 0x14));
    paintPixelNumber(p, 24, 5, QStringLiteral("123"));

    // Four by four keys; the right column holds the operations, the last key is "=".
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QRectF key(7.0 + col * 5, 13.0 + row * 4, 4.0, 3.0);
            QColor top(0xF4, 0xF4, 0xF4), bottom(0xB8, 0xBC, 0xC4);
            if (col == 3) {
                top = QColor(0xFF, 0xB0, 0x50);
                bottom = QColor(0xE0, 0x70, 0x10);
            }
            if (col == 3 && row == 3) {
                top = QColor(0xFF, 0x70, 0x60);
                bottom = QColor(0xD0, 0x20, 0x18);
            }
            QLinearGradient shade(key.topLeft(), key.bottomLeft());
            shade.setColorAt(0.0, top);
            shade.setColorAt(1.0, bottom);
            p.setBrush(shade);
            p.drawRoundedRect(key, 0.5, 0.5);
        }
    }
}

// ---- Publisher's logo --------------------------------------------------------------------

// A counting-paths emblem: a lattice of dots inside a round badge with one monotone path from
// corner to corner picked out in colour, and a ring of coloured beads around it.
void paintLogo(QPainter& p) {
    const QPointF c(120.0, 78.0);
    const qreal ringR = 71.0;

    // Soft shadow under the badge.
    const qreal shadowR = ringR + 6.0;
    const QPointF shadowC(c.x(), c.y() + 4.0);
    QRadialGradient shadow(shadowC, shadowR);
    shadow.setColorAt(0.75, QColor(0, 0, 0, 55));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(shadowC, shadowR, shadowR);

    // Ring of beads in the colours of the rainbow.
    const int beads = 36;
    for (int i = 0; i < beads; ++i) {
        const qreal a = 2.0 * std::numbers::pi * i / beads - std::numbers::pi / 2.0;
        const QPointF b(c.x() + ringR * std::cos(a), c.y() + ringR * std::sin(a));
        QColor colour = QColor::fromHsvF(qreal(i) / beads, 0.78, 0.95);
        QRadialGradient bead(b - QPointF(1.5, 1.5), 6.0);
        bead.setColorAt(0.0, colour.lighter(140));
        bead.setColorAt(1.0, colour);
        p.setBrush(bead);
        p.setPen(QPen(colour.darker(150), 0.8));
        p.drawEllipse(b, 5.0, 5.0);
    }

    // Badge.
    const qreal badgeR = 61.0;
    QRadialGradient deep(QPointF(c.x() - 20.0, c.y() - 24.0), badgeR * 1.6);
    deep.setColorAt(0.0, QColor(0x3A, 0x7B, 0xD8));
    deep.setColorAt(1.0, QColor(0x0B, 0x2A, 0x6E));
    p.setBrush(deep);
    p.setPen(QPen(Qt::white, 3.0));
    p.drawEllipse(c, badgeR, badgeR);

    // Lattice, 4 x 4 steps.
    const int steps = 4;
    const qreal cell = 19.0;
    const QPointF origin(c.x() - cell * steps / 2.0, c.y() + cell * steps / 2.0);
    auto node = [&](int x, int y) { return QPointF(origin.x() + x * cell, origin.y() - y * cell); };

    p.setPen(QPen(QColor(255, 255, 255, 70), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i <= steps; ++i) {
        p.drawLine(node(i, 0), node(i, steps));
        p.drawLine(node(0, i), node(steps, i));
    }

    // Right, up, up, right, right, up, right, up.
    const std::array<bool, 8> upMoves{false, true, true, false, false, true, false, true};
    QPainterPath path;
    int x = 0, y = 0;
    path.moveTo(node(x, y));
    for (bool up : upMoves) {
        up ? ++y : ++x;
        path.lineTo(node(x, y));
    }
    QLinearGradient glow(node(0, 0), node(steps, steps));
    glow.setColorAt(0.0, QColor(0xFF, 0xC8, 0x20));
    glow.setColorAt(0.5, QColor(0xFF, 0x6A, 0x2A));
    glow.setColorAt(1.0, QColor(0xF0, 0x2E, 0x7A));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x05, 0x14, 0x3A, 110), 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(1.0, 1.5));
    p.setPen(QPen(QBrush(glow), 6.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);

    // Dots on every lattice point; those on the path are larger.
    x = y = 0;
    std::array<std::array<bool, steps + 1>, steps + 1> onPath{};
    onPath[0][0] = true;
    for (bool up : upMoves) {
        up ? ++y : ++x;
        onPath[x][y] = true;
    }
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            p.setPen(Qt::NoPen);
            if (onPath[i][j]) {
                p.setBrush(Qt::white);
                p.drawEllipse(node(i, j), 4.6, 4.6);
            } else {
                p.setBrush(QColor(0xCF, 0xE2, 0xFF));
                p.drawEllipse(node(i, j), 3.0, 3.0);
            }
        }
    }

    // Start and finish stand out.
    auto marker = [&](QPointF at, const QColor& colour) {
        p.setPen(QPen(Qt::white, 2.2));
        p.setBrush(colour);
        p.drawEllipse(at, 6.5, 6.5);
    };
    marker(node(0, 0), QColor(0x1E, 0xB8, 0x5A));
    marker(node(steps, steps), QColor(0xE8, 0x1E, 0x5A));

    // Gloss over the upper half of the badge.
    QPainterPath gloss;
    gloss.addEllipse(
        QRectF(c.x() - badgeR * 0.82, c.y() - badgeR * 0.95, badgeR * 1.64, badgeR * 0.95));
    QLinearGradient shine(QPointF(c.x(), c.y() - badgeR), QPointF(c.x(), c.y()));
    shine.setColorAt(0.0, QColor(255, 255, 255, 70));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(gloss);
}

// ---- Help button -------------------------------------------------------------------------

void paintHelp(QPainter& p) {
    const QPointF c(15.5, 15.5);
    const qreal r = 12.5;
    QRadialGradient ball(QPointF(12.0, 11.0), 16.0);
    ball.setColorAt(0.0, QColor(0x5C, 0x9C, 0xFF));
    ball.setColorAt(1.0, QColor(0x10, 0x40, 0xB0));
    p.setPen(QPen(QColor(0x0A, 0x24, 0x6A), 1.2));
    p.setBrush(ball);
    p.drawEllipse(c, r, r);

    p.setPen(Qt::white);
    drawText(p, QRectF(c.x() - r, c.y() - r + 0.8, 2 * r, 2 * r), QStringLiteral("?"), 21.0,
             QFont::Bold);

    p.setPen(QColor(0x0A, 0x24, 0x80));
    drawText(p, QRectF(31.0, 0.0, 55.0, 31.0), QStringLiteral("Help"), 21.0, QFont::Bold,
             Qt::AlignLeft | Qt::AlignVCenter);
}

bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
        QTextStream(stderr) << "paintart: cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << " " << image.width() << "x" << image.height() << "\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDir folder(args.size() > 1 ? args.at(1) : QStringLiteral(TELLURA_SOURCE_DATA_DIR));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "paintart: cannot create " << folder.path() << "\n";
        return 1;
    }

    QImage bar(400, 225, QImage::Format_RGB32);
    bar.fill(buttonFace);

    bool ok = true;
    ok &= save(paintScaled({49, 49}, 8, buttonFace, paintSmile), folder, "smile.bmp");
    ok &= save(paintScaled({49, 49}, 8, buttonFace, paintSad), folder, "sad.bmp");
    ok &= save(paintScaled({32, 32}, 8, buttonFace, paintCalculator), folder, "calc.bmp");
    ok &= save(paintScaled({240, 208}, 4, Qt::white, paintLogo), folder, "logo.bmp");
    ok &= save(paintScaled({86, 31}, 4, buttonFace, paintHelp), folder, "help.bmp");
    ok &= save(bar, folder, "bar.bmp");
    return ok ? 0 : 1;
}
