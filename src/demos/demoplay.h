#pragma once

// Plays a demonstration without a window: a host that keeps what the window would show, and a
// player that answers the answer field from a list and presses "Doorgaan" otherwise. Used by
// the tests and the benchmarks.

#include "demos/demonstr.h"
#include "drawing/canvas.h"

#include <QStringList>
#include <vector>

namespace tellura {

struct RecordingDemoHost : DemoHost {
    bool continueVisible = false;
    bool continueFocused = false;
    bool hulpTabelVisible = false;
    bool invoerVisible = false;
    int invoerTop = 0;
    QString invoerCaption;
    QString invoerHint;
    QString invoerField;
    bool ended = false;
    int refreshed = 0;
    QStringList messages;

    void showContinue() override { continueVisible = true; }
    void hideContinue() override { continueVisible = continueFocused = false; }
    void focusContinue() override { continueFocused = continueVisible; }
    void showHulpTabel() override { hulpTabelVisible = true; }
    void moveInvoer(int top) override { invoerTop = top; }
    void setInvoer(const QString& caption, const QString& hint) override {
        invoerCaption = caption;
        invoerHint = hint;
    }
    void setInvoerText(const QString& text) override { invoerField = text; }
    QString invoerText() const override { return invoerField; }
    void showInvoer() override {
        invoerVisible = true;
        continueFocused = false;
    }
    void hideInvoer() override { invoerVisible = false; }
    void message(const QString& text, bool) override { messages << text; }
    void endDemo() override { ended = true; }
    void refresh() override { ++refreshed; }
};

struct DemoPlay {
    int presses = 0;    // "Doorgaan" clicks
    int answers = 0;    // answers handed in, rejected ones included
    bool ended = false; // "[end]" brought the pupil back to the main menu
    bool stuck = false; // waiting for an answer when the list had none left, or for nothing
    std::vector<DrawnText> text;    // everything written on the text surface
    std::vector<DrawnText> picture; // and on the picture
};

// Runs the loaded script of st.script from the start to "[end]" (at most maxSteps presses and
// answers), typing the answers in order whenever the answer field is open. The text written on
// both surfaces is noted while it plays.
DemoPlay playDemo(State& st, RecordingDemoHost& host, const QStringList& answers,
                  int maxSteps = 10000);

} // namespace tellura
