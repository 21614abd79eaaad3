#pragma once

// The running program: its state and its windows, created in their fixed order.

#include "series/random.h"
#include "series/state.h"
#include "ui/helpscherm.h"
#include "ui/mainmenu.h"
#include "ui/teltestform.h"

#include <QTextStream>
#include <QTranslator>
#include <memory>

namespace tellura {

struct Program {
    explicit Program(const QRect& usableScreen);
    // Draws from another source, which must outlive the program: a test replays chosen draws.
    Program(const QRect& usableScreen, RandomSource& draws);
    // Every picture that could not be loaded at start-up.
    QStringList missingFiles() const;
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

private:
    void createWindows(const QRect& usableScreen, RandomSource& draws);
};

QRect usableScreen();

// Qt's own texts (the file dialog, standard buttons) in Dutch, from Qt's translations; false
// when they are not installed, and Qt then speaks English.
bool installQtDutch(QTranslator& translator);

// The program's exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;      // a file could not be written, or the check missed one
inline constexpr int kExitUsage = 2;     // options that make no command
inline constexpr int kExitNoDisplay = 3; // no screen to open the windows on

// The teacher's command line: "--nieuwe-toets --themas 1,5,10 --niveau 3 --vragen 10" prints a
// class test's code, "--toets CODE --pdf FILE" prints the test itself. True when the program
// was started with such options instead of for a pupil.
bool isCommandLine(int argc, char* argv[]);
// What --help prints: every option with its default, the themes and the exit codes.
QString commandLineUsage();
// Runs it; the result is the program's exit code.
int runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tellura
