#include "drawing/runpicture.h"

#include <algorithm>

namespace tellura {

RunPicture::RunPicture(const QImage& image) {
    if (image.isNull() || image.depth() != 32) return;
    size_ = image.size();
    format_ = image.format();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            const int start = x;
            while (x < image.width() && line[x] == line[start])
                ++x;
            runs_.push_back(Run{quint32(x - start), line[start]});
        }
    }
    runs_.shrink_to_fit();
}

bool RunPicture::writeInto(QImage& target, QPoint at) const {
    if (isNull() || target.format() != format_ || !target.rect().contains(QRect(at, size_)))
        return false;
    auto run = runs_.begin();
    for (int y = 0; y < size_.height(); ++y) {
        auto* pixel = reinterpret_cast<quint32*>(target.scanLine(at.y() + y)) + at.x();
        for (int left = size_.width(); left > 0; ++run) {
            pixel = std::fill_n(pixel, run->length, run->value);
            left -= int(run->length);
        }
    }
    return true;
}

} // namespace tellura
