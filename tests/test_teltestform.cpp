#include "themefixture.h"
#include "ui/telregeltabel.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

namespace {

struct PracticeWindow : ::testing::Test {
    std::unique_ptr<Program> p = startProgram();
    TelTestForm& w = *p->practice;
    SeriesState& s = p->st.series;
    std::vector<DrawnText> text;

    void openPractice() {
        QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
        QApplication::setActiveWindow(&w);
        p->st.surf.TextBitmap.textLog = &text;
    }
    void startRoads() {
        openPractice();
        tick(w.CheckBoxes[3]);
        QTest::mouseClick(w.StartButton, Qt::LeftButton);
    }
    QString written() const { return joined(text); }
    // Where a pupil clicks: on the box itself, not somewhere right of its label.
    static void tick(QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
};

} // namespace

TEST_F(PracticeWindow, SetUpScreenOfPractice) {
    openPractice();
    EXPECT_EQ(w.windowTitle(), "Tellura Bovenbouw: Oefenen ");
    EXPECT_EQ(w.KeuzeBox->title(), "Oefenen  « Thema-Selectie »");
    EXPECT_TRUE(w.KeuzeBox->isVisible());
    EXPECT_TRUE(w.NivoItems[0]->isChecked());
    for (int t = 1; t <= kThemeCount; ++t)
        EXPECT_FALSE(w.CheckBoxes[t]->isChecked());
    EXPECT_FALSE(w.StartButton->isEnabled());
    EXPECT_FALSE(w.ContinueButton->isVisible());
    EXPECT_FALSE(w.InvoerPanel->isVisible());
    EXPECT_EQ(w.StatusBalk->text(), "Kies het niveau, de thema's en druk op START");
    tick(w.CheckBoxes[3]);
    EXPECT_TRUE(w.StartButton->isEnabled());
}

TEST_F(PracticeWindow, TestModeTicksEveryThemeAndNeedsThree) {
    QTest::mouseClick(p->menu->TestButton, Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), "Tellura Bovenbouw: TEL-TEST ");
    EXPECT_EQ(w.KeuzeBox->title(), "TEL - TEST  « Thema-Selectie »");
    for (int t = 1; t <= kThemeCount; ++t)
        EXPECT_TRUE(w.CheckBoxes[t]->isChecked());
    // Only themes this version has count.
    int available = 0;
    for (int t = 1; t <= kThemeCount; ++t)
        available += w.CheckBoxes[t]->isEnabled() ? 1 : 0;
    EXPECT_EQ(s.SelectedCount, available);
    EXPECT_EQ(w.StartButton->isEnabled(), available >= 3);
}

TEST_F(PracticeWindow, ATestSeriesDrawsThreeThemesInTurn) {
    QTest::mouseClick(p->menu->TestButton, Qt::LeftButton);
    QApplication::setActiveWindow(&w);
    std::vector<int> enabled;
    for (int t = 1; t <= kThemeCount; ++t)
        if (w.CheckBoxes[t]->isEnabled()) enabled.push_back(t);
    ASSERT_GE(enabled.size(), 3u);
    // Two ticked themes are not enough for a test; a third one is.
    for (std::size_t k = 2; k < enabled.size(); ++k)
        tick(w.CheckBoxes[enabled[k]]);
    EXPECT_EQ(s.SelectedCount, 2);
    EXPECT_FALSE(w.StartButton->isEnabled());
    tick(w.CheckBoxes[enabled[2]]);
    EXPECT_TRUE(w.StartButton->isEnabled());

    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    std::vector<int> asked;
    for (int q = 0; q < 9; ++q) {
        asked.push_back(s.Theme);
        ASSERT_TRUE(w.InvoerPanel->isVisible()) << "theme " << s.Theme;
        typeAnswer(w, QString::number(s.CorrectAnswer));
        QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
    }
    for (std::size_t k = 2; k < asked.size(); ++k) {
        EXPECT_NE(asked[k], asked[k - 1]);
        EXPECT_NE(asked[k], asked[k - 2]);
    }
    EXPECT_EQ(w.ScoreLabel->text(), "018 uit 009");
}

TEST_F(PracticeWindow, AWholeSeriesAsAPupilDoesIt) {
    startRoads();
    ASSERT_TRUE(w.InvoerPanel->isVisible());
    EXPECT_FALSE(w.KeuzeBox->isVisible());
    EXPECT_EQ(s.Theme, 3);
    EXPECT_EQ(w.ScoreLabel->text(), "000 uit 000");
    EXPECT_EQ(w.InvoerLabel->text(), "Aantal wegen:");
    EXPECT_EQ(w.InvoerVeld->text(), "0");
    EXPECT_EQ(w.InvoerPanel->y(), roundEven(4.0 * p->st.surf.LineHeight));
    EXPECT_EQ(w.windowTitle(), "Tellura Bovenbouw: Oefenen  (Item: 3  Poging: 1)");

    // Right on the first try.
    typeAnswer(w, QString::number(s.CorrectAnswer));
    EXPECT_TRUE(written().contains("Ingegeven: " + QString::number(s.CorrectAnswer)));
    EXPECT_TRUE(written().endsWith("GOED !"));
    EXPECT_EQ(w.ScoreLabel->text(), "002 uit 001");
    EXPECT_EQ(w.KopImage->image(), w.SmileBitmap);
    EXPECT_TRUE(w.ContinueButton->isVisible());
    EXPECT_TRUE(w.ContinueButton->hasFocus());
    EXPECT_EQ(w.ContinueButton->y() + w.ContinueButton->height(), w.ScorePanel->y() - 1);
    EXPECT_FALSE(w.InvoerPanel->isVisible());

    // Wrong, then wrong again: the answer is told. Enter on "Doorgaan" goes on, as a click.
    QTest::keyClick(w.ContinueButton, Qt::Key_Return);
    EXPECT_TRUE(w.InvoerPanel->isVisible());
    const QImage picture = p->st.surf.PictureBitmap.image().copy();
    const std::int32_t answer = s.CorrectAnswer;
    typeAnswer(w, QString::number(answer + 1));
    EXPECT_TRUE(written().endsWith("Jammer! Tweede poging!"));
    EXPECT_EQ(w.ScoreLabel->text(), "002 uit 001");
    EXPECT_EQ(w.KopImage->image(), w.SadBitmap);
    QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
    EXPECT_EQ(p->st.surf.PictureBitmap.image(), picture);
    EXPECT_EQ(s.CorrectAnswer, answer);
    EXPECT_EQ(w.windowTitle(), "Tellura Bovenbouw: Oefenen  (Item: 3  Poging: 2)");
    typeAnswer(w, QString::number(answer + 2));
    EXPECT_TRUE(written().endsWith("Jammer !Het juiste antwoord was: " + QString::number(answer)));
    EXPECT_EQ(w.ScoreLabel->text(), "002 uit 002");

    // Wrong, then right: one point at Starter.
    QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
    typeAnswer(w, "-1");
    QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
    typeAnswer(w, "  " + QString::number(s.CorrectAnswer));
    EXPECT_EQ(w.ScoreLabel->text(), "003 uit 003");

    // "Einde" ends the series and keeps level and themes; again "Einde" goes to the menu.
    QTest::mouseClick(w.EindButton, Qt::LeftButton);
    EXPECT_TRUE(w.KeuzeBox->isVisible());
    EXPECT_TRUE(w.CheckBoxes[3]->isChecked());
    EXPECT_FALSE(s.SeriesRunning);
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_EQ(w.ScoreLabel->text(), "000 uit 000");
    QTest::mouseClick(w.EindButton, Qt::LeftButton);
    QTest::mouseClick(w.EindButton, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(p->menu->isVisible());
}

TEST_F(PracticeWindow, BadInputIsToldAndDoesNotUseTheTry) {
    startRoads();
    for (const char* bad : {"2,5", "3/4", "42 ", "", "twee"}) {
        MessageBoxWatcher boxes;
        text.clear();
        typeAnswer(w, bad);
        QTest::qWait(100);
        EXPECT_EQ(boxes.count(), 1) << bad;
        EXPECT_EQ(boxes.text(), "Foutieve invoer!");
        EXPECT_EQ(s.Attempt, 1);
        EXPECT_TRUE(w.InvoerPanel->isVisible());
        EXPECT_EQ(w.focusWidget(), w.InvoerVeld);
        EXPECT_FALSE(written().contains("Ingegeven"));
    }
    typeAnswer(w, QString::number(s.CorrectAnswer));
    EXPECT_EQ(w.ScoreLabel->text(), "002 uit 001");
}

TEST_F(PracticeWindow, ToolsAndEindeDoNotHandInTheAnswer) {
    startRoads();
    w.InvoerVeld->setFocus();
    QTest::keyClicks(w.InvoerVeld, "5");
    {
        const QTemporaryDir none; // no desktop calculator: the program's own opens
        const ScopedPath path(none.path());
        QTest::mouseClick(w.CalcButton, Qt::LeftButton);
    }
    QTest::mouseClick(w.HulpTabelButton, Qt::LeftButton);
    QTest::mouseClick(w.HulpPanel->TerugButton, Qt::LeftButton);
    EXPECT_FALSE(written().contains("Ingegeven"));
    EXPECT_TRUE(w.InvoerPanel->isVisible());
    EXPECT_EQ(s.Attempt, 1);
    w.InvoerVeld->setFocus();
    QTest::mouseClick(w.EindButton, Qt::LeftButton);
    EXPECT_FALSE(written().contains("Ingegeven"));
    EXPECT_TRUE(w.KeuzeBox->isVisible());
}

TEST_F(PracticeWindow, LevelButtonResumesOrStartsANewSeries) {
    startRoads();
    typeAnswer(w, QString::number(s.CorrectAnswer));
    QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
    const std::int32_t answer = s.CorrectAnswer;

    // The same level: the same question comes back.
    QTest::mouseClick(w.NivoButton, Qt::LeftButton);
    EXPECT_TRUE(w.NivoBox->isVisible());
    EXPECT_FALSE(w.InvoerPanel->isVisible());
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_EQ(s.CorrectAnswer, answer);
    EXPECT_EQ(w.ScoreLabel->text(), "002 uit 001");
    EXPECT_TRUE(w.InvoerPanel->isVisible());

    // After a judged question the same level brings a new question on clean surfaces.
    typeAnswer(w, QString::number(s.CorrectAnswer));
    QTest::mouseClick(w.NivoButton, Qt::LeftButton);
    text.clear();
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_EQ(s.Theme, 3);
    EXPECT_EQ(s.Attempt, 1);
    EXPECT_TRUE(written().startsWith("Hoeveel wegen"));
    // Where "Ingegeven" stood, the text surface is clean again.
    const int y = s.AnswerLine.y() + p->st.surf.LineHeight / 2;
    for (int x = 10; x < 150; ++x)
        ASSERT_EQ(p->st.surf.TextBitmap.pixel(x, y), 0xC0C0C0u) << x;
    EXPECT_EQ(w.ScoreLabel->text(), "004 uit 002");

    // Another level: a new series with the score reset.
    QTest::mouseClick(w.NivoButton, Qt::LeftButton);
    tick(w.NivoItems[2]);
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_EQ(s.SeriesNivo, 3);
    EXPECT_EQ(w.ScoreLabel->text(), "000 uit 000");
    EXPECT_GE(p->st.road.TownCount, 5);
    typeAnswer(w, QString::number(s.CorrectAnswer));
    EXPECT_EQ(w.ScoreLabel->text(), "006 uit 001");
}

TEST_F(PracticeWindow, ControlsStayInsideTheWindow) {
    for (QSize screen : {QSize(640, 480), QSize(1366, 768), QSize(1920, 1080)}) {
        auto q = startProgram(screen.width(), screen.height());
        TelTestForm& f = *q->practice;
        QTest::mouseClick(q->menu->OefenButton, Qt::LeftButton);
        for (QWidget* child : f.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&f)) continue;
            const QRect r(child->mapTo(&f, QPoint(0, 0)), child->size());
            EXPECT_TRUE(f.rect().contains(r)) << child->metaObject()->className();
        }
        const Surfaces& surf = q->st.surf;
        EXPECT_EQ(surf.PictureBitmap.image().size(), f.Plaatje->size());
        EXPECT_EQ(surf.TextBitmap.image().size(), f.Tekst->size());
        EXPECT_EQ(surf.LineHeight, f.Plaatje->height() / 25);
        EXPECT_LE(surf.TextBitmap.textHeight("Hj"), surf.LineHeight);
        EXPECT_LE(f.NivoButton->glyph().width(), f.NivoButton->width());
        EXPECT_LE(f.CalcButton->glyph().width(), f.CalcButton->width());
    }
}

TEST(PracticeWindowScreens, EveryThemeRunsOnSmallAndLargeScreens) {
    for (QSize screen : {QSize(320, 240), QSize(800, 600), QSize(1280, 1024), QSize(3840, 2160)}) {
        auto p = startProgram(screen.width(), screen.height());
        TelTestForm& w = *p->practice;
        QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
        QApplication::setActiveWindow(&w);
        for (int t = 1; t <= kThemeCount; ++t)
            if (w.CheckBoxes[t]->isEnabled()) w.CheckBoxes[t]->click();
        w.NivoItems[2]->click();
        w.StartButton->click();
        // Two rounds of every theme, each answered wrong twice to reach the explanation.
        for (int q = 0; q < 2 * 6 * 2; ++q) {
            ASSERT_TRUE(w.InvoerPanel->isVisible())
                << screen.width() << " theme " << p->st.series.Theme;
            typeAnswer(w, QString::number(p->st.series.CorrectAnswer + 1));
            w.ContinueButton->click();
        }
    }
}

TEST(HintHandler, DiesWithItsWindow) {
    // The practice window installs its handler when it opens; once the program is gone, the
    // mouse over another widget must not reach it.
    QWidget other;
    setHint(&other, "|Een ander venster");
    other.show();
    {
        auto p = startProgram();
        QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
        ASSERT_TRUE(p->practice->isVisible());
    }
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&other, &enter);
    EXPECT_EQ(HintTracker::instance().current(), "|Een ander venster");
}
