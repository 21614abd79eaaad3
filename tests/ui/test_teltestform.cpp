#include "practicedriver.h"
#include "screenfixture.h"
#include "themefixture.h"
#include "themes/wegentellen.h"
#include "ui/telregeltabel.h"
#include "windowfixture.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

namespace {

struct PracticeWindow : ::testing::Test {
    std::unique_ptr<Program> p = startProgram();
    TelTestForm& w = p->practiceWindow();
    const PracticeDriver pupil{w};
    SeriesState& s = p->st.series;
    std::vector<DrawnText> text;

    void openPractice() {
        QTest::mouseClick(p->menu->findChild<QPushButton*>("OefenButton"), Qt::LeftButton);
        QApplication::setActiveWindow(&w);
        p->st.surf.TextBitmap.textLog = &text;
    }
    void startRoads() {
        openPractice();
        pupil.chooseThemes({3});
        pupil.start();
    }
    QString written() const { return joined(text); }
    // A wrong answer above `above` that shows none of the network's typical mistakes, so the
    // judge says no more than its verdict.
    std::int32_t plainWrong(std::int32_t above) const {
        const Mistakes known = WegenTellen::mistakes(p->st.road);
        std::int32_t v = above + 1;
        while (
            std::any_of(known.begin(), known.end(), [v](const Mistake& m) { return m.value == v; }))
            ++v;
        return v;
    }
    // Where a pupil clicks: on the box itself, not somewhere right of its label.
    static void tick(QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
};

} // namespace

TEST_F(PracticeWindow, SetUpScreenOfPractice) {
    openPractice();
    EXPECT_EQ(pupil.caption(), "Tellura Bovenbouw: Oefenen ");
    EXPECT_EQ(controlsByName(w).KeuzeBox->title(), "Oefenen  « Thema-Selectie »");
    EXPECT_TRUE(controlsByName(w).KeuzeBox->isVisible());
    EXPECT_TRUE(controlsByName(w).NivoItems[0]->isChecked());
    for (int t = 1; t <= kThemeCount; ++t)
        EXPECT_FALSE(controlsByName(w).CheckBoxes[t]->isChecked());
    EXPECT_FALSE(controlsByName(w).StartButton->isEnabled());
    EXPECT_FALSE(controlsByName(w).ContinueButton->isVisible());
    EXPECT_FALSE(controlsByName(w).InvoerPanel->isVisible());
    EXPECT_EQ(controlsByName(w).StatusBalk->text(), "Kies het niveau, de thema's en druk op START");
    pupil.chooseThemes({3});
    EXPECT_TRUE(controlsByName(w).StartButton->isEnabled());
}

TEST_F(PracticeWindow, TestModeTicksEveryThemeAndNeedsThree) {
    QTest::mouseClick(p->menu->findChild<QPushButton*>("TestButton"), Qt::LeftButton);
    EXPECT_EQ(pupil.caption(), "Tellura Bovenbouw: TEL-TEST ");
    EXPECT_EQ(controlsByName(w).KeuzeBox->title(), "TEL - TEST  « Thema-Selectie »");
    for (int t = 1; t <= kThemeCount; ++t)
        EXPECT_TRUE(controlsByName(w).CheckBoxes[t]->isChecked());
    // Only themes this version has count.
    int available = 0;
    for (int t = 1; t <= kThemeCount; ++t)
        available += controlsByName(w).CheckBoxes[t]->isEnabled() ? 1 : 0;
    EXPECT_EQ(s.SelectedCount, available);
    EXPECT_EQ(controlsByName(w).StartButton->isEnabled(), available >= 3);
}

TEST_F(PracticeWindow, ATestSeriesDrawsThreeThemesInTurn) {
    QTest::mouseClick(p->menu->findChild<QPushButton*>("TestButton"), Qt::LeftButton);
    QApplication::setActiveWindow(&w);
    std::vector<int> enabled;
    for (int t = 1; t <= kThemeCount; ++t)
        if (controlsByName(w).CheckBoxes[t]->isEnabled()) enabled.push_back(t);
    ASSERT_GE(enabled.size(), 3u);
    // Two ticked themes are not enough for a test; a third one is.
    for (std::size_t k = 2; k < enabled.size(); ++k)
        tick(controlsByName(w).CheckBoxes[enabled[k]]);
    EXPECT_EQ(s.SelectedCount, 2);
    EXPECT_FALSE(controlsByName(w).StartButton->isEnabled());
    tick(controlsByName(w).CheckBoxes[enabled[2]]);
    EXPECT_TRUE(controlsByName(w).StartButton->isEnabled());

    pupil.start();
    std::vector<int> asked;
    for (int q = 0; q < 9; ++q) {
        asked.push_back(s.Theme);
        ASSERT_TRUE(controlsByName(w).InvoerPanel->isVisible()) << "theme " << s.Theme;
        pupil.answer(QString::number(s.CorrectAnswer));
        pupil.continueSeries();
    }
    for (std::size_t k = 2; k < asked.size(); ++k) {
        EXPECT_NE(asked[k], asked[k - 1]);
        EXPECT_NE(asked[k], asked[k - 2]);
    }
    EXPECT_EQ(pupil.score(), "018 uit 009");
}

TEST_F(PracticeWindow, AWholeSeriesAsAPupilDoesIt) {
    startRoads();
    ASSERT_TRUE(controlsByName(w).InvoerPanel->isVisible());
    EXPECT_FALSE(controlsByName(w).KeuzeBox->isVisible());
    EXPECT_EQ(s.Theme, 3);
    EXPECT_EQ(pupil.score(), "000 uit 000");
    EXPECT_EQ(controlsByName(w).InvoerLabel->text(), "Aantal wegen:");
    EXPECT_EQ(controlsByName(w).InvoerVeld->text(), "0");
    EXPECT_EQ(controlsByName(w).InvoerPanel->y(), roundEven(4.0 * p->st.surf.LineHeight));
    EXPECT_EQ(pupil.caption(), "Tellura Bovenbouw: Oefenen  (Item: 3  Poging: 1)");

    // Right on the first try.
    pupil.answer(QString::number(s.CorrectAnswer));
    EXPECT_TRUE(written().contains("Ingegeven: " + QString::number(s.CorrectAnswer)));
    EXPECT_TRUE(written().endsWith("GOED !"));
    EXPECT_EQ(pupil.score(), "002 uit 001");
    EXPECT_TRUE(pupil.smiling());
    EXPECT_TRUE(controlsByName(w).ContinueButton->isVisible());
    EXPECT_TRUE(controlsByName(w).ContinueButton->hasFocus());
    EXPECT_EQ(controlsByName(w).ContinueButton->y() + controlsByName(w).ContinueButton->height(),
              controlsByName(w).ScorePanel->y() - 1);
    EXPECT_FALSE(controlsByName(w).InvoerPanel->isVisible());

    // Wrong, then wrong again: the answer is told. Enter on "Doorgaan" goes on, as a click.
    QTest::keyClick(controlsByName(w).ContinueButton, Qt::Key_Return);
    EXPECT_TRUE(controlsByName(w).InvoerPanel->isVisible());
    const QImage picture = p->st.surf.PictureBitmap.image().copy();
    const std::int32_t answer = s.CorrectAnswer;
    const std::int32_t wrong = plainWrong(answer);
    pupil.answer(QString::number(wrong));
    EXPECT_TRUE(written().endsWith("Jammer! Tweede poging!"));
    EXPECT_EQ(pupil.score(), "002 uit 001");
    EXPECT_TRUE(frowning(pupil));
    pupil.continueSeries();
    EXPECT_EQ(p->st.surf.PictureBitmap.image(), picture);
    EXPECT_EQ(s.CorrectAnswer, answer);
    EXPECT_EQ(pupil.caption(), "Tellura Bovenbouw: Oefenen  (Item: 3  Poging: 2)");
    pupil.answer(QString::number(plainWrong(wrong)));
    // The routes counted town by town, the last town's count being the answer.
    EXPECT_TRUE(written().contains("Jammer !Het juiste antwoord was: " + QString::number(answer) +
                                   "Wegen van A naar:"));
    EXPECT_TRUE(written().endsWith(" = " + QString::number(answer))) << written().toStdString();
    EXPECT_EQ(pupil.score(), "002 uit 002");

    // Wrong, then right: one point at Starter.
    pupil.continueSeries();
    pupil.answer("-1");
    pupil.continueSeries();
    pupil.answer("  " + QString::number(s.CorrectAnswer));
    EXPECT_EQ(pupil.score(), "003 uit 003");

    // "Einde" ends the series and keeps level and themes; again "Einde" goes to the menu.
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    EXPECT_TRUE(controlsByName(w).KeuzeBox->isVisible());
    EXPECT_TRUE(controlsByName(w).CheckBoxes[3]->isChecked());
    EXPECT_FALSE(s.SeriesRunning);
    pupil.start();
    EXPECT_EQ(pupil.score(), "000 uit 000");
    QSignalSpy closed(&w, &TelTestForm::closed);
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 0); // the series ended, the window stays
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(p->menu->isVisible());
}

TEST_F(PracticeWindow, BadInputIsToldAndDoesNotUseTheTry) {
    startRoads();
    for (const char* bad : {"2,5", "3/4", "42 ", "", "twee"}) {
        MessageAnswers boxes;
        text.clear();
        pupil.answer(bad);
        EXPECT_EQ(boxes.count(), 1) << bad;
        EXPECT_EQ(boxes.text(), "Foutieve invoer!");
        EXPECT_EQ(s.Attempt, 1);
        EXPECT_TRUE(controlsByName(w).InvoerPanel->isVisible());
        EXPECT_EQ(w.focusWidget(), controlsByName(w).InvoerVeld);
        EXPECT_FALSE(written().contains("Ingegeven"));
    }
    // A number too large for any answer is told as such, and does not use the try either.
    MessageAnswers boxes;
    pupil.answer("99999999999999999999");
    EXPECT_EQ(boxes.text(), "Foutieve invoer! Dit getal is te groot.");
    EXPECT_EQ(s.Attempt, 1);
    EXPECT_EQ(w.focusWidget(), controlsByName(w).InvoerVeld);
    pupil.answer(QString::number(s.CorrectAnswer));
    EXPECT_EQ(pupil.score(), "002 uit 001");
}

TEST_F(PracticeWindow, AnAnswerBeyond32BitsIsJudged) {
    startRoads();
    MessageAnswers boxes;
    pupil.answer("4688409600");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(written().contains("Ingegeven: 4688409600")) << written().toStdString();
    EXPECT_TRUE(written().contains("Jammer! Tweede poging!"));
    EXPECT_EQ(s.Attempt, 2);
}

TEST_F(PracticeWindow, ToolsAndEindeDoNotHandInTheAnswer) {
    startRoads();
    controlsByName(w).InvoerVeld->setFocus();
    QTest::keyClicks(controlsByName(w).InvoerVeld, "5");
    {
        const QTemporaryDir none; // no desktop calculator: the program's own opens
        const ScopedPath path(none.path());
        QTest::mouseClick(controlsByName(w).CalcButton, Qt::LeftButton);
    }
    QTest::mouseClick(controlsByName(w).HulpTabelButton, Qt::LeftButton);
    QTest::mouseClick(childNamed<GlyphButton>(w, "TerugButton"), Qt::LeftButton);
    EXPECT_FALSE(written().contains("Ingegeven"));
    EXPECT_TRUE(controlsByName(w).InvoerPanel->isVisible());
    EXPECT_EQ(s.Attempt, 1);
    controlsByName(w).InvoerVeld->setFocus();
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    EXPECT_FALSE(written().contains("Ingegeven"));
    EXPECT_TRUE(controlsByName(w).KeuzeBox->isVisible());
}

TEST_F(PracticeWindow, NivoButtonResumesOrStartsANewSeries) {
    startRoads();
    pupil.answer(QString::number(s.CorrectAnswer));
    pupil.continueSeries();
    const std::int32_t answer = s.CorrectAnswer;

    // The same level: the same question comes back.
    QTest::mouseClick(controlsByName(w).NivoButton, Qt::LeftButton);
    EXPECT_TRUE(controlsByName(w).NivoBox->isVisible());
    EXPECT_FALSE(controlsByName(w).InvoerPanel->isVisible());
    pupil.start();
    EXPECT_EQ(s.CorrectAnswer, answer);
    EXPECT_EQ(pupil.score(), "002 uit 001");
    EXPECT_TRUE(controlsByName(w).InvoerPanel->isVisible());

    // After a judged question the same level brings a new question on clean surfaces.
    pupil.answer(QString::number(s.CorrectAnswer));
    QTest::mouseClick(controlsByName(w).NivoButton, Qt::LeftButton);
    text.clear();
    pupil.start();
    EXPECT_EQ(s.Theme, 3);
    EXPECT_EQ(s.Attempt, 1);
    EXPECT_TRUE(written().startsWith("Hoeveel wegen"));
    // Where "Ingegeven" stood, the text surface is clean again.
    const int y = s.AnswerLine.y() + p->st.surf.LineHeight / 2;
    for (int x = 10; x < 150; ++x)
        ASSERT_EQ(p->st.surf.TextBitmap.pixel(x, y), 0xC0C0C0u) << x;
    EXPECT_EQ(pupil.score(), "004 uit 002");

    // Another level: a new series with the score reset.
    QTest::mouseClick(controlsByName(w).NivoButton, Qt::LeftButton);
    tick(controlsByName(w).NivoItems[2]);
    pupil.start();
    EXPECT_EQ(s.SeriesNivo, 3);
    EXPECT_EQ(pupil.score(), "000 uit 000");
    EXPECT_GE(p->st.road.TownCount, 5);
    pupil.answer(QString::number(s.CorrectAnswer));
    EXPECT_EQ(pupil.score(), "006 uit 001");
}

TEST_F(PracticeWindow, ControlsStayInsideTheWindow) {
    for (QSize screen : {QSize(640, 480), QSize(1366, 768), QSize(1920, 1080)}) {
        auto q = startProgram(screen.width(), screen.height());
        TelTestForm& f = q->practiceWindow();
        QTest::mouseClick(q->menu->findChild<QPushButton*>("OefenButton"), Qt::LeftButton);
        for (QWidget* child : f.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&f)) continue;
            const QRect r(child->mapTo(&f, QPoint(0, 0)), child->size());
            EXPECT_TRUE(f.rect().contains(r)) << child->metaObject()->className();
        }
        const Surfaces& surf = q->st.surf;
        EXPECT_EQ(surf.PictureBitmap.image().size(), controlsByName(f).Plaatje->size());
        EXPECT_EQ(surf.TextBitmap.image().size(), controlsByName(f).Tekst->size());
        EXPECT_EQ(surf.LineHeight, controlsByName(f).Plaatje->height() / 25);
        EXPECT_LE(surf.TextBitmap.textHeight("Hj"), surf.LineHeight);
        EXPECT_LE(controlsByName(f).NivoButton->glyph().width(),
                  controlsByName(f).NivoButton->width());
        EXPECT_LE(controlsByName(f).CalcButton->glyph().width(),
                  controlsByName(f).CalcButton->width());
    }
}

// --- The rules of the flow a pupil relies on -------------------------------------------------

TEST_F(PracticeWindow, EindeDuringASeriesKeepsTheNivo) {
    for (int nivo : {2, 3}) {
        SCOPED_TRACE(nivo);
        auto q = startProgram();
        TelTestForm& f = q->practiceWindow();
        SeriesState& series = q->st.series;
        QTest::mouseClick(q->menu->findChild<QPushButton*>("OefenButton"), Qt::LeftButton);
        QApplication::setActiveWindow(&f);
        tick(controlsByName(f).NivoItems[nivo - 1]);
        PracticeDriver(f).chooseThemes({3});
        PracticeDriver(f).start();
        ASSERT_EQ(series.SeriesNivo, nivo);
        PracticeDriver(f).answer(QString::number(series.CorrectAnswer));
        QTest::mouseClick(controlsByName(f).EindButton, Qt::LeftButton);

        ASSERT_TRUE(controlsByName(f).KeuzeBox->isVisible());
        EXPECT_TRUE(controlsByName(f).NivoItems[nivo - 1]->isChecked());
        EXPECT_EQ(CurrentNivo(series), nivo);
        ASSERT_EQ(f.nivoText().size(), 2u);
        EXPECT_EQ(f.nivoText()[1].text, nivo == 2 ? "Durver" : "Prof !");
        EXPECT_TRUE(controlsByName(f).CheckBoxes[3]->isChecked());

        // The next series runs at that level, from a score of nought.
        PracticeDriver(f).start();
        EXPECT_EQ(series.SeriesNivo, nivo);
        EXPECT_EQ(PracticeDriver(f).score(), "000 uit 000");
        EXPECT_GE(q->st.road.TownCount, nivo + 2);
        PracticeDriver(f).answer(QString::number(series.CorrectAnswer));
        EXPECT_EQ(PracticeDriver(f).score(), nivo == 2 ? "004 uit 001" : "006 uit 001");
    }
}

TEST_F(PracticeWindow, ASecondPracticeSeriesContinuesTheThemeCycle) {
    auto tickThemes = [this] {
        for (int t : {1, 2, 4})
            tick(controlsByName(w).CheckBoxes[t]);
    };
    auto next = [this] {
        pupil.answer(QString::number(s.CorrectAnswer));
        pupil.continueSeries();
    };
    openPractice();
    tickThemes();
    pupil.start();
    EXPECT_EQ(s.Theme, 1);
    next();
    EXPECT_EQ(s.Theme, 2);
    // "Einde" and START: the cycle goes on after the theme last asked, not from the start.
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    pupil.start();
    EXPECT_EQ(s.Theme, 4);
    next();
    EXPECT_EQ(s.Theme, 1);
    // So also when the window is opened again from the main menu.
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    ASSERT_TRUE(p->menu->isVisible());
    openPractice();
    tickThemes();
    pupil.start();
    EXPECT_EQ(s.Theme, 2);
}

TEST_F(PracticeWindow, ResumingAfterTheNivoButtonKeepsThemeAndQuestion) {
    openPractice();
    pupil.chooseThemes({1, 3});
    pupil.start();
    ASSERT_EQ(s.Theme, 1);
    // Looking at another level and coming back to the same one is no change of level.
    auto lookAtNivosAndResume = [this] {
        QTest::mouseClick(controlsByName(w).NivoButton, Qt::LeftButton);
        ASSERT_TRUE(controlsByName(w).NivoBox->isVisible());
        EXPECT_FALSE(controlsByName(w).InvoerPanel->isVisible());
        tick(controlsByName(w).NivoItems[1]);
        tick(controlsByName(w).NivoItems[0]);
        pupil.start();
    };
    struct Asked {
        int theme;
        std::int64_t answer;
        QStringList text; // each piece once: a resumed question is written over itself
        QImage picture;
    };
    auto asked = [this] {
        QStringList pieces;
        for (const DrawnText& d : text) {
            const QString piece =
                QString("%1,%2 %3 %4").arg(d.x).arg(d.y).arg(d.colour.name(), d.text);
            if (!pieces.contains(piece)) pieces << piece;
        }
        return Asked{s.Theme, s.CorrectAnswer, pieces, p->st.surf.PictureBitmap.image().copy()};
    };
    auto expectSame = [this](const Asked& a, const Asked& b, int attempt) {
        EXPECT_EQ(b.theme, a.theme);
        EXPECT_EQ(b.answer, a.answer);
        EXPECT_EQ(b.text.join("\n").toStdString(), a.text.join("\n").toStdString());
        EXPECT_TRUE(b.picture == a.picture);
        EXPECT_EQ(s.Attempt, attempt);
        EXPECT_EQ(pupil.caption(), "Tellura Bovenbouw: Oefenen  (Item: 1  Poging: " +
                                       QString::number(attempt) + ")");
        EXPECT_TRUE(controlsByName(w).InvoerPanel->isVisible());
        EXPECT_EQ(pupil.score(), "000 uit 000");
    };

    // On the first try.
    const Asked first = asked();
    lookAtNivosAndResume();
    expectSame(first, asked(), 1);

    // On the second try.
    pupil.answer(QString::number(s.CorrectAnswer + 1));
    pupil.continueSeries();
    const Asked second = asked();
    lookAtNivosAndResume();
    expectSame(second, asked(), 2);
    pupil.answer(QString::number(s.CorrectAnswer));
    EXPECT_EQ(pupil.score(), "001 uit 001");

    // After the verdict: a new question of the same theme, not the next theme of the cycle.
    lookAtNivosAndResume();
    EXPECT_EQ(s.Theme, 1);
    EXPECT_EQ(s.Attempt, 1);
    EXPECT_EQ(pupil.caption(), "Tellura Bovenbouw: Oefenen  (Item: 1  Poging: 1)");
    EXPECT_EQ(pupil.score(), "001 uit 001");
}

TEST(TestSeries, NeverRepeatsOneOfTheLastTwoThemes) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SeededRandom draws(seed);
        auto p = startProgram(1366, 768, draws);
        TelTestForm& w = p->practiceWindow();
        const PracticeDriver pupil(w);
        QTest::mouseClick(p->menu->findChild<QPushButton*>("TestButton"), Qt::LeftButton);
        QApplication::setActiveWindow(&w);
        ASSERT_GE(p->st.series.SelectedCount, 4) << "needs four themes to choose between two";
        pupil.start();
        std::vector<int> asked;
        for (int q = 0; q < 40; ++q) {
            asked.push_back(p->st.series.Theme);
            pupil.answer(QString::number(p->st.series.CorrectAnswer));
            pupil.continueSeries();
        }
        int likeThreeBack = 0;
        for (std::size_t k = 2; k < asked.size(); ++k) {
            EXPECT_NE(asked[k], asked[k - 1]) << k;
            EXPECT_NE(asked[k], asked[k - 2]) << k;
            if (k >= 3 && asked[k] == asked[k - 3]) ++likeThreeBack;
        }
        // Of the themes left, the draw takes either: the test follows no fixed order.
        EXPECT_GT(likeThreeBack, 0);
        EXPECT_LT(likeThreeBack, int(asked.size()) - 3);
    }
}

TEST_F(PracticeWindow, EveryHintReachesTheStatusBar) {
    auto hover = [](QWidget* widget) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(widget, &enter);
    };
    struct Case {
        QWidget* widget;
        QString status;
    };
    auto expectHovers = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            hover(c.widget);
            EXPECT_EQ(controlsByName(w).StatusBalk->text(), c.status)
                << c.widget->metaObject()->className();
        }
    };

    // The set-up of the test, then of practice.
    QTest::mouseClick(p->menu->findChild<QPushButton*>("TestButton"), Qt::LeftButton);
    expectHovers({{controlsByName(w).KeuzeBox, "Kies minstens drie thema's voor de TEST"},
                  {controlsByName(w).Tekst, "Kies het niveau, de thema's en druk op START"}});
    QTest::mouseClick(controlsByName(w).EindButton, Qt::LeftButton);
    openPractice();
    EXPECT_EQ(controlsByName(w).StatusBalk->text(), "Kies het niveau, de thema's en druk op START");
    expectHovers({{controlsByName(w).KeuzeBox, "Kies minstens één thema om te oefenen"},
                  {controlsByName(w).NivoBox, "Klik het juiste niveau aan"},
                  {controlsByName(w).StartButton, "Druk op Start om te beginnen"},
                  {controlsByName(w).CheckBoxes[2], "Kies minstens één thema om te oefenen"},
                  {controlsByName(w).NivoItems[1], "Klik het juiste niveau aan"},
                  {controlsByName(w).Plaatje, "Kies het niveau, de thema's en druk op START"}});

    // A question: the field's hint as it gets the focus, and over the surfaces.
    pupil.chooseThemes({3});
    pupil.start();
    auto fieldHint = [this] {
        return QString("Hoeveel wegen zijn er van A naar %1 ?")
            .arg(QChar(64 + p->st.road.TownCount));
    };
    const QString question = fieldHint();
    EXPECT_EQ(controlsByName(w).StatusBalk->text(), question);
    expectHovers({{controlsByName(w).Tekst, question},
                  {controlsByName(w).InvoerVeld, question},
                  {controlsByName(w).Plaatje, question}});

    // The verdict: "Doorgaan" has the focus, and says so when the mouse is over it too.
    pupil.answer(QString::number(s.CorrectAnswer));
    EXPECT_EQ(controlsByName(w).StatusBalk->text(), "Druk op 'Doorgaan' of 'Einde'");
    expectHovers({{controlsByName(w).Tekst, "Druk op 'Doorgaan' of 'Einde'"},
                  {controlsByName(w).ContinueButton, "Druk op 'Doorgaan' of 'Einde'"}});
    EXPECT_EQ(controlsByName(w).ContinueButton->toolTip(), "Nieuwe opgave");

    // The next question brings the field's hint back; the level box has its own.
    pupil.continueSeries();
    EXPECT_EQ(controlsByName(w).StatusBalk->text(), fieldHint());
    QTest::mouseClick(controlsByName(w).NivoButton, Qt::LeftButton);
    expectHovers({{controlsByName(w).NivoBox, "Klik het juiste niveau aan"},
                  {controlsByName(w).StartButton, "Druk op Start om te beginnen"}});
}

TEST_F(PracticeWindow, AScreenReaderFindsTheQuestionAndTheVerdict) {
    startRoads();
    EXPECT_EQ(controlsByName(w).Tekst->accessibleName(), "Opgave");
    EXPECT_TRUE(controlsByName(w).Tekst->accessibleDescription().startsWith("Hoeveel wegen"))
        << controlsByName(w).Tekst->accessibleDescription().toStdString();
    EXPECT_FALSE(controlsByName(w).Plaatje->accessibleDescription().isEmpty());
    pupil.answer(QString::number(s.CorrectAnswer));
    EXPECT_TRUE(controlsByName(w).Tekst->accessibleDescription().endsWith(
        "Ingegeven: " + QString::number(s.CorrectAnswer) + "\nGOED !"))
        << controlsByName(w).Tekst->accessibleDescription().toStdString();
}
