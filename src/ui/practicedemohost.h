#pragma once

// What a demonstration may do with the practice window: its controls shown, hidden and filled
// as the script asks.

#include "demos/demonstr.h"

namespace tellura {

struct PracticeControls;
class TelTestForm;

class PracticeDemoHost : public DemoHost {
public:
    PracticeDemoHost(TelTestForm& window, PracticeControls& controls, double factor)
        : w_(window), c_(controls), factor_(factor) {}

    void showContinue() override;
    void hideContinue() override;
    void focusContinue() override;
    void showHulpTabel() override;
    void moveInvoer(int top) override;
    void setInvoer(const QString& caption, const QString& hint) override;
    void setInvoerText(const QString& text) override;
    QString invoerText() const override;
    void showInvoer() override;
    void hideInvoer() override;
    void message(const QString& text, bool error) override;
    void endDemo() override;
    void refresh() override;

private:
    TelTestForm& w_;
    PracticeControls& c_;
    double factor_;
};

} // namespace tellura
