#pragma once

// The information screen: the about view (picture, name, version, where to read more) and a
// help page per topic, drawn from "help.txt" in the line format of the demonstration scripts.

#include "demos/helppage.h"
#include "ui/controls.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace tellura {

struct State;
class TelMainForm;

class THelpScherm : public QWidget {
public:
    THelpScherm(State& st, TelMainForm& menu);
    ~THelpScherm() override;

    // Shows the screen for a topic (0 or less: the about view) and hides the opener until the
    // screen is closed. The practice window's help button and the main menu both come here.
    void openTopic(int tag, QWidget* opener);

    int tag() const { return tag_; }
    QWidget* opener() const { return opener_; }

    void FormActivate();
    void VelmoraLogoClick();
    void OKButtonClick();

    // What the last topic page drew where, in client pixels.
    using Piece = HelpPiece;
    const std::vector<Piece>& drawnPieces() const { return drawn_; }

    ImageBox* VelmoraLogo;
    GlyphButton* OKButton;
    QFrame* Panel1;
    ImageBox* ProgramIcon;
    QLabel* ProgramMemo;
    QTextEdit* Memo1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(double f);
    void mergeProgramPicture();
    void drawTopic();
    void showOpener();

    State& st_;
    TelMainForm& menu_;
    int tag_ = 0;
    QPointer<QWidget> opener_;
    std::vector<Piece> drawn_;
};

} // namespace tellura
