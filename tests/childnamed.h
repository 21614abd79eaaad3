#pragma once

// A window's control as a test finds it: by its object name, as the type it is.

#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace tellura {

// The child of `window` with this object name; a name the window does not have ends the run,
// saying which.
template <class T = QWidget> T* childNamed(const QWidget& window, const QString& name) {
    for (QWidget* w : window.findChildren<QWidget*>(name))
        if (auto* found = dynamic_cast<T*>(w)) return found;
    std::fprintf(stderr, "no control named %s\n", qPrintable(name));
    std::abort();
}

} // namespace tellura
