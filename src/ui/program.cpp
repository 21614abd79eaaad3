#include "ui/program.h"

#include "drawing/datafiles.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace tellura {

Program::Program(const QRect& usable) : themes(makeThemes()) {
    createWindows(usable, random);
}

Program::Program(const QRect& usable, RandomSource& draws) : themes(makeThemes()) {
    createWindows(usable, draws);
}

void Program::createWindows(const QRect& usable, RandomSource& draws) {
    menu = std::make_unique<TelMainForm>(st, usable);
    practice = std::make_unique<TelTestForm>(st, draws, themes, *menu);
    menu->setPracticeWindow(practice.get());
}

void Program::reportMissingFiles() {
    for (const QString& name : menu->missingFiles() + practice->missingFiles())
        QMessageBox::warning(menu.get(), "Tellura Bovenbouw", missingFileMessage(name));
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
