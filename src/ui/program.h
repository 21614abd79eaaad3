#pragma once

// The running program: its state and its windows, created in their fixed order.

#include "series/random.h"
#include "series/state.h"
#include "ui/mainmenu.h"
#include "ui/teltestform.h"

#include <memory>

namespace tellura {

struct Program {
    explicit Program(const QRect& usableScreen);
    // Every picture that could not be loaded at start-up.
    QStringList missingFiles() const;
    // Tells the pupil about every picture that could not be loaded.
    void reportMissingFiles();
    void start(); // shows the main menu

    State st;
    ClockRandom random;
    ThemeRegistry themes;
    std::unique_ptr<TelMainForm> menu;
    std::unique_ptr<TelTestForm> practice;
};

QRect usableScreen();

} // namespace tellura
