#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tellura Bovenbouw");
    QApplication::setStyle("Fusion");
    tellura::Program program(tellura::usableScreen());
    program.start();
    program.reportMissingFiles();
    return app.exec();
}
