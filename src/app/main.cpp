#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (tellura::isCommandLine(argc, argv)) {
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
    program.start();
    program.reportMissingFiles();
    return app.exec();
}
