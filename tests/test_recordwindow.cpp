// The practice window keeps what the pupil does in the record, as it happens.

#include "practicedriver.h"
#include "record/sqlitestore.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

// Runs the window with a record writer set directly, without opening a record through the program,
// and then reads the file back through a second store.
TEST(RecordWindow, EveryJudgedQuestionAndTheSeriesReachTheRecord) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tellura.sqlite");
    auto p = startProgram(1366, 768);
    RecordWriter writer(path);
    p->practiceWindow().setRecord(&writer);
    p->practiceWindow().setPupil({"Anna de Vries", "5V2"});
    TelTestForm& w = p->practiceWindow();
    const PracticeDriver d(w);
    QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
    QApplication::setActiveWindow(&w);
    d.chooseThemes({3});
    d.chooseLevel(2);
    d.start();
    // Read before answering, while the question is still the current one.
    const std::int32_t right = p->st.series.CorrectAnswer;
    d.answer(QString::number(right)); // right at the first try
    d.continueSeries();
    const std::int32_t second = p->st.series.CorrectAnswer;
    d.answer(QString::number(second + 1000)); // wrong, then right
    d.continueSeries();
    d.answer(QString::number(second));
    // Points and questions: 4 for the first, 2 for the one right at the second try, over 2
    // questions.
    ASSERT_EQ(d.score(), "006 uit 002");
    QTest::mouseClick(ui(w).EindButton, Qt::LeftButton); // the series ends
    // The writer works on its own thread, so the rows are certain to be in the file only after
    // this.
    writer.flush();
    ASSERT_TRUE(writer.available());

    SqliteStore reader;
    ASSERT_EQ(reader.open(path), OpenOutcome::Opened);
    // Asked in lower case while the pupil was set as "Anna de Vries": capitals make no difference
    // in finding the rows.
    const std::vector<SeriesResult> series = reader.seriesOf("anna de vries");
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].mode, SeriesMode::Oefenen);
    EXPECT_EQ(series[0].nivo, 2);
    EXPECT_EQ(series[0].items, 2);
    EXPECT_EQ(series[0].points, 4 + 2);
    // Two questions at 4 points each, the most that a first try earns.
    EXPECT_EQ(series[0].maxPoints, 8);
    EXPECT_TRUE(series[0].ended.isValid());
    const std::vector<AnsweredQuestion> answers = reader.answersOf("Anna de Vries");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].theme, 3);
    EXPECT_EQ(answers[0].firstAnswer, std::optional<qint32>(right));
    // No value, not 0: the first answer was right, so there was no second try.
    EXPECT_EQ(answers[0].secondAnswer, std::nullopt);
    EXPECT_EQ(answers[0].points, 4);
    EXPECT_EQ(answers[1].firstAnswer, std::optional<qint32>(second + 1000));
    EXPECT_EQ(answers[1].secondAnswer, std::optional<qint32>(second));
    EXPECT_EQ(answers[1].correctAnswer, second);
    EXPECT_EQ(answers[1].points, 2);
    EXPECT_EQ(answers[1].item, 2);
}
