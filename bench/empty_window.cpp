// An empty Qt window on its own: Qt Widgets alone, none of the program's libraries, built with
// the same compiler and linker flags. bench/startup.sh starts it beside the program as the
// floor of a start: the whole process, until its first paint has been handled.
//
//   tellura_empty_window [--screen 1920x1080]

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Quits once the window's first paint has been handled, as the program's --quit-after-start.
class QuitAfterPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tellura Bovenbouw");
    QApplication::setStyle("Fusion");
    QRect screen = QApplication::primaryScreen()->availableGeometry();
    if (const int i = app.arguments().indexOf("--screen"); i > 0) {
        const QStringList wh = app.arguments().value(i + 1).split('x');
        screen = QRect(0, 0, wh.value(0).toInt(), wh.value(1).toInt());
    }
    QWidget window;
    window.setGeometry(screen);
    QuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
