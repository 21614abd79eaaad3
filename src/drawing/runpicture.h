#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstddef>
#include <vector>

namespace tellura {

// A picture kept as the runs of equal pixels along its rows. A drawing of a few flat colours with
// smoothed edges takes a few per cent of its memory in full colour, and is written back as the
// very same pixels.
class RunPicture {
public:
    RunPicture() = default;
    explicit RunPicture(const QImage& image); // a 32-bit image; any other stays empty

    bool isNull() const { return runs_.empty(); }
    QSize size() const { return size_; }
    std::size_t bytes() const { return runs_.size() * sizeof(Run); }
    // Writes the pixels with their top left at `at`, in the target's own pixels. Refused, with
    // the target untouched, when it has another format or the picture does not fit.
    bool writeInto(QImage& target, QPoint at) const;

private:
    struct Run {
        quint32 length;
        quint32 value;
    };
    QSize size_;
    QImage::Format format_ = QImage::Format_Invalid;
    std::vector<Run> runs_; // row by row; no run crosses the end of a row
};

} // namespace tellura
