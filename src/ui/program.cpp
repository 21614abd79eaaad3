#include "ui/program.h"

#include "drawing/datafiles.h"

#include <QGuiApplication>
#include <QScreen>

namespace tellura {

Program::Program(const QRect& usable) : themes(makeThemes()) {
    menu = std::make_unique<TelMainForm>(st, usable);
    practice = std::make_unique<TelTestForm>(st, random, themes, *menu);
    menu->setPracticeWindow(practice.get());
}

QStringList Program::missingFiles() const {
    return menu->missingFiles() + practice->missingFiles();
}

void Program::reportMissingFiles() {
    for (const QString& name : missingFiles())
        showMessage(menu.get(), QMessageBox::Warning, "Tellura Bovenbouw", missingFileMessage(name),
                    st.fit.Factor);
}

void Program::start() {
    menu->show();
    menu->FormActivate();
}

QRect usableScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

} // namespace tellura
