#pragma once

// What a demonstration may do with the practice window: its controls shown, hidden and filled
// as the script asks. What only the window itself can do (take an answer field that kept the
// focus, end, show its surfaces anew) it is asked by a signal.

#include "demos/demonstr.h"

#include <QObject>

class QWidget;

namespace tellura {

struct PracticeControls;

class PracticeDemoHost : public QObject, public DemoHost {
    Q_OBJECT
public:
    PracticeDemoHost(QWidget& window, PracticeControls& controls, double factor)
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

signals:
    // The answer field opened with the focus it already had, so it got no enter event.
    void answerFieldKeptFocus();
    void endWanted();     // "Einde": back to the main menu
    void refreshWanted(); // both surfaces shown anew

private:
    QWidget& w_;
    PracticeControls& c_;
    double factor_;
};

} // namespace tellura
