#pragma once

// The main menu: fitted over the usable screen, it works out the scale of every window and
// offers the six demonstrations, practice, the test, the pupil's progress and name, help and
// "Einde".

#include "drawing/canvas.h"
#include "ui/controls.h"

#include <QGroupBox>
#include <QPalette>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace tellura {

struct State;
class TelTestForm;
class THelpScherm;

class TelMainForm : public QWidget {
public:
    TelMainForm(State& st, const QRect& usableScreen);
    ~TelMainForm() override;

    // The windows it opens, built when first asked for.
    void setPracticeWindow(std::function<TelTestForm&()> practice) { practice_ = practice; }
    void setHelpScreen(std::function<THelpScherm&()> help) { help_ = help; }
    void FormActivate();
    void OefenButtonClick(QPushButton* sender);
    void HelpButtonClick();    // the about view
    void ProgInfoPanelClick(); // the logo and the name panel: the about view too
    QStringList missingFiles() const { return missing_; }
    const QRect& usableArea() const { return usable_; }

    // The help picture at its scaled size, shared with the practice window.
    const QImage& helpGlyph() const { return helpGlyph_; }
    const QImage& logo() const { return logo_; } // 240 x 208, in more device pixels
    // The texts written on the logo picture, for whoever reads the picture back.
    const std::vector<DrawnText>& logoText() const { return logoText_; }

    Panel* StatusBalk;
    CaptionButton* EindButton;
    GlyphButton* HelpButton;
    QFrame* LogoPanel;
    ImageBox* VelmoraLogo;
    QFrame* ProgInfoPanel;
    QLabel* ProgNaamLabel;
    QLabel* Label1;
    QLabel* VersieLabel;
    QLabel* DatumLabel;
    QGroupBox* GroupBox1;
    QPushButton* OefenButton;
    QPushButton* TestButton;
    QGroupBox* GroupBox2;
    std::array<QPushButton*, 6> DemoButtons;
    // The pupil's own: the progress kept on this computer, and the name it is kept under.
    QPushButton* VoortgangButton;
    QPushButton* NaamButton;
    std::function<void()> OpenVoortgang;
    std::function<void()> AskName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls(double f);
    void fitLogo();
    void layOut();

    State& st_;
    QRect usable_;
    std::function<TelTestForm&()> practice_;
    std::function<THelpScherm&()> help_;
    QPalette savedPalette_;
    QImage logo_;
    QImage helpGlyph_;
    std::vector<DrawnText> logoText_;
    QStringList missing_;
};

} // namespace tellura
