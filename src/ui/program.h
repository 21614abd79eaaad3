#pragma once

// The running program: its state and its windows, created in their fixed order.

#include "record/recordwriter.h"
#include "series/random.h"
#include "series/state.h"
#include "ui/helpscherm.h"
#include "ui/mainmenu.h"
#include "ui/recordaccess.h"
#include "ui/teltestform.h"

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

    // Keeps every judged answer and series in the pupil's record at `path` (and sends class
    // tests to the school's server when one is set up); the pupil hears once when it cannot.
    void openRecord(const QString& path, const ServerSettings& server);

    State st;
    ClockRandom random;
    ThemeRegistry themes;
    std::unique_ptr<TelMainForm> menu;
    std::unique_ptr<TelTestForm> practice;
    std::unique_ptr<THelpScherm> help;
    std::unique_ptr<RecordWriter> record;
    RecordAccess recordPlace; // what "Mijn voortgang" and "Uitslagen" read; set by openRecord

private:
    void createWindows(const QRect& usableScreen, RandomSource& draws);
    void wireRecordWindows();
};

QRect usableScreen();

// Qt's own texts (the file dialog, standard buttons) in Dutch, from Qt's translations; false
// when they are not installed, and Qt then speaks English.
bool installQtDutch(QTranslator& translator);

} // namespace tellura
