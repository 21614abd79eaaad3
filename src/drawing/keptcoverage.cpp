#include "drawing/keptcoverage.h"

#include <algorithm>
#include <cstring>

namespace tellura {

namespace {

// Qt's product of a premultiplied colour and an 8-bit alpha, rounded as Qt rounds it.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

} // namespace

const CoverageShape* KeptCoverage::stroke(const QImage& image, const QRect& box,
                                          const StrokeKey& key, bool solid, const QColor& colour,
                                          QPainter::RenderHints hints,
                                          const std::function<void(QPainter&)>& paint,
                                          QPoint& corner) {
    const int m = key.pen + 2; // half the pen, its round ends and the smoothed edge
    const QRect block = box.adjusted(-m, -m, m, m);
    const double r = image.isNull() ? 1.0 : image.devicePixelRatio();
    const int k = static_cast<int>(r);
    if (k != r || !solid || colour.alpha() != 255) return nullptr;
    const QRect device(block.topLeft() * k, block.size() * k);
    if (!image.rect().contains(device)) return nullptr;
    if (ratio_ != r) {
        *this = KeptCoverage{};
        ratio_ = r;
    }
    auto kept = strokes_.find(key);
    if (kept == strokes_.end()) {
        CoverageShape shape = coverageOf(block, device, r, hints, paint);
        const std::size_t bytes =
            shape.coverage.size() + shape.runs.size() * sizeof(CoverageShape::Run);
        if (bytes_ + bytes > kBytes) {
            strokes_.clear();
            bytes_ = 0;
        }
        bytes_ += bytes;
        kept = strokes_.emplace(key, std::move(shape)).first;
    }
    corner = device.topLeft();
    return &kept->second;
}

// Paints on a clear block as the canvas's painter would, with the same hints and the same
// coordinates, and keeps how much of each pixel was covered.
CoverageShape KeptCoverage::coverageOf(const QRect& block, const QRect& device, double ratio,
                                       QPainter::RenderHints hints,
                                       const std::function<void(QPainter&)>& paint) {
    // One clear block, grown to the largest asked for, serves every stroke: a new image for each
    // would leave the heap in pieces.
    QImage& alone = scratch_;
    const int w = device.width();
    const int h = device.height();
    if (alone.width() < w || alone.height() < h) {
        alone = QImage(std::max(alone.width(), w), std::max(alone.height(), h),
                       QImage::Format_ARGB32_Premultiplied);
        alone.setDevicePixelRatio(ratio);
    }
    for (int y = 0; y < h; ++y)
        std::memset(alone.scanLine(y), 0, std::size_t(w) * 4);
    {
        QPainter p(&alone);
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(hints, true);
        p.translate(-block.topLeft());
        p.setClipRect(block); // nothing lands outside the part that is read and cleared
        paint(p);
    }
    CoverageShape shape;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
        for (int x = 0; x < w;) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int from = x;
            for (; x < w && qAlpha(line[x]) != 0; ++x)
                shape.coverage.push_back(static_cast<uchar>(qAlpha(line[x])));
            shape.runs.push_back({from, y, x - from});
        }
    }
    // A block for a wide road's arc runs to megabytes: not kept from question to question.
    if (alone.sizeInBytes() > kScratchBytes) alone = QImage();
    return shape;
}

void layOn(QImage& image, const CoverageShape& shape, QPoint corner, const QColor& colour) {
    const quint32 solid = colour.rgba();
    const uchar* coverage = shape.coverage.data();
    for (const CoverageShape::Run& run : shape.runs) {
        auto* d =
            reinterpret_cast<quint32*>(image.scanLine(corner.y() + run.y)) + corner.x() + run.x;
        for (int i = 0; i < run.length; ++i) {
            const quint32 c = *coverage++;
            if (c == 255) {
                d[i] = solid;
            } else {
                const quint32 s = byteMul(solid, c);
                d[i] = s + byteMul(d[i], qAlpha(~s));
            }
        }
    }
}

} // namespace tellura
