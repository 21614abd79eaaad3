#include "ui/program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// --quit-after-start (or TELLURA_QUIT_AFTER_START=1): the main menu is shown and painted once,
// then the program ends; for measuring start-up and for checking an installation.
bool quitAfterStart(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--quit-after-start") return true;
    return qEnvironmentVariable("TELLURA_QUIT_AFTER_START") == QStringLiteral("1");
}

class QuitAfterPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const bool quickQuit = quitAfterStart(argc, argv);
    if (!quickQuit && tellura::isCommandLine(argc, argv)) {
        // The teacher's commands open no window, so they also run without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName("Tellura Bovenbouw");
        QTextStream out(stdout);
        QTextStream err(stderr);
        return tellura::runCommandLine(app.arguments(), out, err);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tellura Bovenbouw");
    QApplication::setStyle("Fusion");
    tellura::Program program(tellura::usableScreen());
    QuitAfterPaint quit;
    if (quickQuit) program.menu->installEventFilter(&quit);
    program.start();
    if (quickQuit) return app.exec();
    program.reportMissingFiles();
    return app.exec();
}
