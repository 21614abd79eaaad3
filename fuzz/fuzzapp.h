#pragma once

// What every fuzz target needs before its first input: a Qt application without a display,
// for the fonts the drawing measures with.

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tellura::fuzz {

inline void startApplication() {
    static int argc = 1;
    static char name[] = "tellura_fuzz";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    // Qt's warnings on damaged files ("libpng error: ...") would only slow the runs down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace tellura::fuzz
