#pragma once

#include <QObject>
#include <QTimer>

namespace tellura {

// Gives the memory the program has freed back to the system once the windows have been still
// for a moment, as while a pupil reads a question. The allocator would otherwise keep the most a
// lesson ever needed, for reuse, all lesson long.
class IdleMemory : public QObject {
public:
    static constexpr int kStillMs = 1000;
    static constexpr qint64 kSmallPaint = 64 * 64; // pixels

    IdleMemory();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer still_;
};

} // namespace tellura
