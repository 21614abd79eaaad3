#include "ui/idlememory.h"

#include <QCoreApplication>
#include <QPaintEvent>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tellura {

IdleMemory::IdleMemory() {
    still_.setSingleShot(true);
    still_.setInterval(kStillMs);
    connect(&still_, &QTimer::timeout, this, [] {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

// Drawing is what takes and frees the memory: the moment to wait for is the last paint. The
// answer field's blinking caret, a few pixels each half second, takes and frees nothing.
bool IdleMemory::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    const QRect painted = static_cast<QPaintEvent*>(event)->rect();
    if (qint64(painted.width()) * painted.height() >= kSmallPaint) still_.start();
    return false;
}

} // namespace tellura
