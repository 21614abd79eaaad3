#pragma once

// The three tools on the practice window's status bar: the counting-rule table, the calculator
// and the help for the current theme. None of them changes anything of the series; after each
// the focus goes back to where the pupil was working.

#include "ui/calculator.h"

namespace tellura {

struct PracticeControls;
struct SeriesState;
class TelTestForm;

// The information screen's topic for the practice window's help button: 2 without a series,
// else the current theme's (themeHelpTopic); a theme the program does not know leaves the topic
// as it was.
int HelpTopic(const SeriesState& s, int previousTopic);

class SideTools {
public:
    SideTools(TelTestForm& window, const PracticeControls& controls, SeriesState& series,
              double factor);

    void HulpTabelButtonClick();
    void TerugButtonClick();
    void CalcButtonClick();
    void HelpButtonClick();

    CalculatorLauncher& calculator() { return calculator_; }
    int helpTopic() const { return helpTopic_; }

private:
    void focusAnswerOrContinue();
    void focusContinueOrAnswer();
    bool shown(const QWidget* w) const;

    TelTestForm& w_;
    const PracticeControls& c_;
    SeriesState& series_;
    double factor_;
    CalculatorLauncher calculator_;
    int helpTopic_ = 2;
};

} // namespace tellura
