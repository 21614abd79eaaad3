#include "drawing/canvas.h"
#include "drawing/datafiles.h"
#include "ui/program.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

namespace {

// --quit-after-start (or TELLURA_QUIT_AFTER_START=1): show the main menu, say where the data
// was found, which font writes the surfaces and which files are missing, and stop once the menu
// is painted; for measuring start-up and for checking an installation.
bool quitAfterStart(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--quit-after-start") return true;
    return qEnvironmentVariable("TELLURA_QUIT_AFTER_START") == QStringLiteral("1");
}

class QuitAfterPaint : public QObject {
public:
    explicit QuitAfterPaint(int code) : code_(code) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [code = code_] { QCoreApplication::exit(code); });
        return false;
    }

private:
    int code_;
};

int startAndQuit(QApplication& app, tellura::Program& program) {
    const QStringList missing = program.missingFiles();
    QTextStream err(stderr);
    for (const QString& name : missing)
        err << "tellura: missing " << name << "\n";
    QTextStream out(stdout);
    const QString bar = tellura::findDataFile(QStringLiteral("bar.bmp"));
    if (!bar.isEmpty()) out << "data " << QFileInfo(bar).absolutePath() << "\n";
    out << "font " << QFontInfo(QFont(tellura::kFontFamily)).family() << "\n";
    QuitAfterPaint quit(missing.isEmpty() ? 0 : 1);
    program.menu->installEventFilter(&quit);
    program.menu->update();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const bool quit = quitAfterStart(argc, argv);
    if (!quit && tellura::isCommandLine(argc, argv)) {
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
    // The installed desktop entry and icon, so a task bar shows the program as its menu does.
    QApplication::setDesktopFileName("nl.tellura.bovenbouw");
    QApplication::setWindowIcon(QIcon::fromTheme("nl.tellura.bovenbouw"));
    QApplication::setStyle("Fusion");
    tellura::Program program(tellura::usableScreen());
    program.start();
    if (quit) return startAndQuit(app, program);
    program.reportMissingFiles();
    return app.exec();
}
