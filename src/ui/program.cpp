#include "ui/program.h"

#include "drawing/datafiles.h"

#include <QGuiApplication>
#include <QScreen>

namespace tellura {

Program::Program(const QRect& usable) : themes(makeThemes()) {
    menu = std::make_unique<TelMainForm>(st, usable);
    practice = std::make_unique<TelTestForm>(st, random, themes, *menu);
    menu->setPracticeWindow(practice.get());
    help = std::make_unique<THelpScherm>(st, *menu);
    menu->setHelpScreen(help.get());
}

void Program::reportMissingFiles() {
    for (const QString& name : menu->missingFiles() + practice->missingFiles())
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
