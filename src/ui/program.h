#pragma once

// The running program: its state and its windows, created in their fixed order.

#include "series/random.h"
#include "series/state.h"
#include "ui/helpscherm.h"
#include "ui/mainmenu.h"
#include "ui/teltestform.h"

#include <memory>

namespace tellura {

struct Program {
    explicit Program(const QRect& usableScreen);
    // Tells the pupil about every picture that could not be loaded.
    void reportMissingFiles();
    void start(); // shows the main menu
    // The information screen on a topic (0 or less: the about view); the opener is hidden
    // until the screen closes. The practice window's help button comes here.
    void openHelp(int tag, QWidget* opener) { help->openTopic(tag, opener); }

    State st;
    ClockRandom random;
    ThemeRegistry themes;
    std::unique_ptr<TelMainForm> menu;
    std::unique_ptr<TelTestForm> practice;
    std::unique_ptr<THelpScherm> help;
};

QRect usableScreen();

} // namespace tellura
