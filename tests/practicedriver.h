#pragma once

// Drives the practice window as a pupil does, for tests, benchmarks and the fuzzers: choose the
// themes and the level, press START, type an answer, go on, and read the score, the face, the
// caption and the texts. Its controls stay the window's own; `controls` hands them out for a
// look at one of them (where it is, whether it is shown) or a click the verbs do not cover.

#include "series/state.h"
#include "ui/practicecontrols.h"
#include "ui/teltestform.h"

#include <QImage>
#include <QStringList>
#include <QTest>
#include <initializer_list>

namespace tellura {

class PracticeDriver {
public:
    explicit PracticeDriver(TelTestForm& window) : w_(window) {}

    static const PracticeControls& controls(const TelTestForm& w) { return w; }
    const PracticeControls& controls() const { return w_; }
    TelTestForm& window() const { return w_; }

    // Ticks exactly these themes (1..10) on the set-up screen.
    void chooseThemes(std::initializer_list<int> themes) const;
    // Chooses level 1..3 in the level box, as a click on its item does.
    void chooseLevel(int nivo) const;
    void start() const;          // a click on START
    void continueSeries() const; // a click on "Doorgaan"
    // Types the text into the answer field and presses Enter.
    void answer(const QString& text) const;

    QString score() const;   // "002 uit 001"
    bool smiling() const;    // the face beside the score
    QString caption() const; // the window's title
    // What the question's surface shows, piece by piece.
    QStringList texts() const;

private:
    TelTestForm& w_;
};

inline void PracticeDriver::chooseThemes(std::initializer_list<int> themes) const {
    const PracticeControls& c = controls();
    // Where a pupil clicks: on the box itself, not somewhere right of its label.
    const auto tick = [](QAbstractButton* box) {
        const int h = box->height() / 2;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(h, h));
    };
    for (int t = 1; t <= kThemeCount; ++t)
        if (c.CheckBoxes[t]->isChecked()) tick(c.CheckBoxes[t]);
    for (int t : themes)
        tick(c.CheckBoxes[t]);
}

inline void PracticeDriver::chooseLevel(int nivo) const {
    controls().NivoItems[nivo - 1]->click();
}

inline void PracticeDriver::start() const {
    QTest::mouseClick(controls().StartButton, Qt::LeftButton);
}

inline void PracticeDriver::continueSeries() const {
    QTest::mouseClick(controls().ContinueButton, Qt::LeftButton);
}

inline void PracticeDriver::answer(const QString& text) const {
    QLineEdit* field = controls().InvoerVeld;
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

inline QString PracticeDriver::score() const {
    return controls().ScoreLabel->text();
}

inline bool PracticeDriver::smiling() const {
    return controls().KopImage->image() == controls().SmileBitmap;
}

inline QString PracticeDriver::caption() const {
    return w_.windowTitle();
}

inline QStringList PracticeDriver::texts() const {
    QStringList out;
    for (const DrawnText& t : w_.st_.surf.TextBitmap.shownTexts())
        out << t.text;
    return out;
}

// The sad face beside the score, after a wrong answer.
inline bool frowning(const PracticeDriver& pupil) {
    const PracticeControls& c = pupil.controls();
    return c.KopImage->image() == c.SadBitmap;
}

// The controls of a practice window, for a test's look at them.
inline const PracticeControls& ui(const TelTestForm& w) {
    return PracticeDriver::controls(w);
}

} // namespace tellura
