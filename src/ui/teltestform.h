#pragma once

// The practice and test window: the set-up screen, the flow of a series, the answer entry and
// the judging. The themes reach it only through the ThemeHost interface.

#include "demos/demonstr.h"
#include "drawing/canvas.h"
#include "series/theme.h"
#include "ui/controls.h"
#include "ui/klassentoetsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tellura {

class KlassenToets;
class TelMainForm;
class TelregelTabel;
class SideTools;

class TelTestForm : public QWidget, public ThemeHost, public DemoHost {
public:
    TelTestForm(State& st, RandomSource& random, const ThemeRegistry& themes, TelMainForm& menu);
    ~TelTestForm() override;

    // Opens the window in a mode: 1..6 a demonstration, 10 practice, 20 the test.
    void openWithTag(int tag);
    int tag() const { return tag_; }
    QStringList missingFiles() const { return missing_; }
    // The texts written on the level button's picture, for whoever reads the picture back.
    const std::vector<DrawnText>& levelText() const { return levelText_; }

    void FormActivate();
    void ShowSeriesSetup();
    void StartButtonClick();
    void ContinueButtonClick();
    void AskQuestion();
    void UpdateThemeSelection();
    void NivoButtonClick();
    void NivoBoxExit();
    void EindButtonClick();
    void InvoerVeldEnter();
    void InvoerVeldExit(QWidget* next);
    void JudgeAnswer();

    // A class test: START with a code typed runs exactly that test, and after its last
    // question the window shows the result.
    void StartCodedTest();
    void ShowTestResult();
    void KlassentoetsButtonClick();
    const KlassenToets* klassenToets() const { return coded_.get(); }
    bool codedTestRunning() const { return codedRunning_; }
    QStringList testResult() const { return resultLines_; } // empty until a result is shown

    // ThemeHost
    void openAnswer(const QString& label, const QString& hint, int top) override;
    void hideChoice() override;
    void refresh() override;
    void reportMissingFile(const QString& bareName) override;

    // DemoHost (refresh is shared with ThemeHost)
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

    PaintBox* Tekst;
    PaintBox* Plaatje;
    QGroupBox* KeuzeBox;
    std::array<QCheckBox*, kThemeCount + 1> CheckBoxes{}; // index 1..10
    QGroupBox* NivoBox;
    std::array<QRadioButton*, 3> NivoItems{};
    GlyphButton* StartButton;
    CaptionButton* ContinueButton;
    QFrame* InvoerPanel;
    QLabel* InvoerLabel;
    QLineEdit* InvoerVeld;
    QFrame* GebruikPanel;
    QLabel* InfoLabel;
    ImageBox* infoImage;
    QFrame* ScorePanel;
    QLabel* ScoreTextLabel;
    QLabel* ScoreLabel;
    ImageBox* KopImage;
    GlyphButton* NivoButton;
    Panel* StatusBalk;
    CaptionButton* EindButton;
    GlyphButton* CalcButton;
    GlyphButton* HulpTabelButton;
    GlyphButton* HelpButton;
    TelregelTabel* HulpPanel;
    QListWidget* ListBox;
    QFrame* ToetsPanel; // on the test's set-up screen
    QLabel* ToetsCodeLabel;
    QLineEdit* ToetsCodeVeld;
    QPushButton* KlassentoetsButton;

    QImage SadBitmap;
    QImage SmileBitmap;

    // Opens the information screen modally on a topic (the help button's).
    std::function<void(int topic)> OpenHelpScreen;
    SideTools& tools() { return *tools_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(double f);
    void layOut();
    void drawButtonPictures();
    void drawStartGlyph();
    void setOwnHint(const QString& hint);
    void writeSetupText();
    void clearForNewQuestion();
    void StartDemo();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool inNivoBox(const QWidget* w) const;
    ThemeContext context();
    void buildToetsControls(double f);
    bool codeTyped() const;
    void askCodedQuestion();
    const ThemeRegistry& activeThemes() const;
    RandomSource& activeRandom();
    DemoContext demoContext();

    State& st_;
    RandomSource& random_;
    const ThemeRegistry& themes_;
    TelMainForm& menu_;
    int tag_ = 0;
    int nivoButtonTag_ = -1; // the level the level button shows; -1: none drawn yet
    int answerTag_ = 0;      // 1: the field is read as a number
    bool submitting_ = false;
    QButtonGroup nivoGroup_;
    std::vector<DrawnText> levelText_;
    QStringList missing_;
    std::unique_ptr<KlassenToets> coded_;
    ToetsDialogMemory toetsDialog_; // the class test dialog's choices, kept for the session
    int codedNext_ = 0;             // the class test's next question
    bool codedRunning_ = false;
    QStringList resultLines_;
    std::unique_ptr<SideTools> tools_;
};

} // namespace tellura
