/*
 * Checks the coded class test from its code to the screen, the paper and the command line. A
 * ToetsKeuze holds the choices, encodeToets turns it into a code and decodeToets brings it back,
 * and the same choices must give the same questions everywhere. To compare them, the helpers
 * reduce a question to an Asked, whether it came from KlassenToets directly, from a ToetsDocument
 * or from the practice window. Question text is caught by hanging a log on the text bitmap, so
 * that log has to be in place before a question is drawn.
 */
#include "drawing/datafiles.h"
#include "series/judge.h"
#include "series/klassentoets.h"
#include "series/toetsdruk.h"
#include "themefixture.h"
#include "ui/klassentoetsdialog.h"
#include "windowfixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

namespace {

// Sets the choices without checking them, so that tests can also build ones that toetsKeuzeFout
// must refuse. The themes array is indexed by theme number, counted from 1.
ToetsKeuze keuze(std::initializer_list<int> themes, int nivo, int vragen, std::uint32_t seed) {
    ToetsKeuze k;
    for (int t : themes)
        k.themes[t] = true;
    k.nivo = nivo;
    k.vragen = vragen;
    k.seed = seed;
    return k;
}

// Every theme this program has.
ToetsKeuze allThemes(int nivo, int vragen, std::uint32_t seed) {
    // Starts with no themes and ticks those the registry knows, so a theme number without an
    // implementation never gets into the code.
    ToetsKeuze k = keuze({}, nivo, vragen, seed);
    const ThemeRegistry r = makeThemes();
    for (int t = 1; t <= kThemeCount; ++t)
        k.themes[t] = r.find(t) != nullptr;
    return k;
}

// One question as the pupil meets it. The default equality compares all three fields, so two tests
// only match if the drawn text agrees as well as the theme and the answer.
struct Asked {
    int theme;
    std::int32_t answer;
    QString text;
    bool operator==(const Asked&) const = default;
};

// Lets googletest print a readable question when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Asked& a) {
    return os << "theme " << a.theme << ", answer " << a.answer << ", text "
              << a.text.toStdString();
}

// Asks the questions in the given order on surfaces of the given screen.
std::vector<Asked> askAll(KlassenToets& test, const std::vector<int>& order, QSize screen) {
    State st = makeState(screen.width(), screen.height());
    loadBitmap("bar.bmp", st.BarBitmap, QSize(400, 225));
    FakeHost host;
    // Answers are stored by question number, not by moment of asking, so a backwards run can be
    // compared directly with a forwards one.
    std::vector<Asked> asked(std::size_t(test.count()));
    for (int i : order) {
        std::vector<DrawnText> log;
        st.surf.TextBitmap.textLog = &log;
        const AskedQuestion q = test.ask(i, st, host);
        // The log lives for one pass of the loop only, so the bitmap must let go of it before the
        // pass ends.
        st.surf.TextBitmap.textLog = nullptr;
        asked[std::size_t(i)] = {q.theme, q.answer, joined(log)};
    }
    return asked;
}

// What the judge writes after a second wrong try at question i: the worked answer.
QString workedAnswer(const ToetsKeuze& k, int i, QSize screen) {
    KlassenToets test(k);
    State st = makeState(screen.width(), screen.height());
    loadBitmap("bar.bmp", st.BarBitmap, QSize(400, 225));
    FakeHost host;
    // The question is asked before the log is attached, which keeps its own text out of the
    // result.
    test.ask(i, st, host);
    std::vector<DrawnText> log;
    st.surf.TextBitmap.textLog = &log;
    // Puts the series in the state of a second try with a wrong answer. One below the right answer
    // is also what CodedTestWindow::play types the second time, so both texts can be compared.
    st.series.Attempt = 2;
    st.series.GivenAnswer = st.series.CorrectAnswer - 1;
    // The judge gets the test's own random generator, in the state the question left it in.
    ThemeContext ctx{st, test.random(), host};
    JudgeAnswer(ctx, test.themes());
    return joined(log);
}

std::vector<int> inOrder(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

// Brings the printed questions into the same form as askAll, in document order.
std::vector<Asked> fromDocument(const ToetsDocument& doc) {
    std::vector<Asked> asked;
    for (const ToetsVraag& v : doc.vragen)
        asked.push_back({v.theme, v.answer, v.text});
    return asked;
}

// Counts page objects by searching the raw bytes of the file. The [^s] keeps out /Type /Pages, the
// node that groups the pages. An unreadable file gives -1, which no page count can equal.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return int(QString::fromLatin1(data).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

TEST(ToetsCode, RoundTripsItsChoices) {
    // The cases include both ends of the ranges: the fewest and the most questions, and the lowest
    // and the highest seed.
    const std::vector<ToetsKeuze> cases = {
        keuze({1, 2, 3}, 1, kMinToetsVragen, 0),
        keuze({4, 8, 10}, 2, 17, 12345),
        keuze({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3, kMaxToetsVragen, kToetsSeeds - 1),
        keuze({5, 6, 9, 10}, 3, 10, 271828),
    };
    for (const ToetsKeuze& k : cases) {
        const QString code = encodeToets(k);
        // The extra character is the dash, which stands after the fourth one.
        ASSERT_EQ(code.size(), kToetsCodeLength + 1) << code.toStdString();
        EXPECT_EQ(code[4], QLatin1Char('-'));
        const QString bare = QString(code).remove('-');
        for (QChar c : bare)
            EXPECT_TRUE(kToetsAlphabet.contains(c)) << code.toStdString();
        // A pupil may type the code as shown, in small letters, without the dash or with stray
        // spaces; all four must decode to the same choices.
        for (const QString& typed : {code, code.toLower(), QString(code).remove('-'),
                                     " " + code.left(2) + " " + code.mid(2) + " "}) {
            const ToetsCodeResult r = decodeToets(typed);
            ASSERT_TRUE(r.ok) << typed.toStdString() << ": " << r.error.toStdString();
            EXPECT_EQ(r.keuze, k);
        }
    }
    // Characters that are easily confused on paper stay out of the alphabet. They are compared in
    // upper case because codes are accepted in either case.
    for (QChar c : QString("0O1lIL"))
        EXPECT_FALSE(kToetsAlphabet.contains(c.toUpper())) << c.toLatin1();
}

TEST(ToetsCode, RefusesEverySingleTypo) {
    for (const ToetsKeuze& k : {keuze({1, 3, 7}, 1, 5, 0), allThemes(3, 10, 98765)}) {
        const QString bare = encodeToets(k).remove('-');
        for (int i = 0; i < bare.size(); ++i) {
            // Each position gets every other letter of the alphabet in turn. Such a typo still
            // looks like a code, so only the check built into the code can catch it.
            for (QChar c : kToetsAlphabet) {
                if (c == bare[i]) continue;
                QString typo = bare;
                typo[i] = c;
                const ToetsCodeResult r = decodeToets(typo);
                EXPECT_FALSE(r.ok) << typo.toStdString();
                EXPECT_TRUE(r.error.contains("verkeerd getypt")) << r.error.toStdString();
            }
            // Characters from outside the alphabet get their own message, which names the
            // character, rather than the general one about a typing error.
            for (QChar c : QString("0O1IL?")) {
                QString typo = bare;
                typo[i] = c;
                const ToetsCodeResult r = decodeToets(typo);
                EXPECT_FALSE(r.ok);
                EXPECT_TRUE(r.error.contains(QString("\"%1\" hoort niet").arg(c)))
                    << r.error.toStdString();
            }
            QString missing = bare;
            missing.remove(i, 1);
            EXPECT_TRUE(decodeToets(missing).error.contains("heeft 8 tekens"));
            // Swapping two equal neighbours would give the same, valid code, so those pairs are
            // skipped.
            if (i + 1 < bare.size() && bare[i] != bare[i + 1]) {
                QString swapped = bare;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(decodeToets(swapped).ok) << swapped.toStdString();
            }
        }
        EXPECT_TRUE(decodeToets(bare + "A").error.contains("heeft 8 tekens"));
    }
}

// The code the README shows a teacher.
TEST(ToetsCode, TheReadmeExampleIsAValidCode) {
    const ToetsCodeResult r = decodeToets("JSV6-DBRY");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The seed is compared with itself, so this fixes only the themes, the level and the number of
    // questions.
    EXPECT_EQ(r.keuze, keuze({1, 5, 10}, 3, 10, r.keuze.seed));
}

// Two themes are too few: a question may not take a theme of the two before it, so the third
// question would have none left. The counts tried lie just outside the limits.
TEST(ToetsCode, ChoicesThatMakeNoTest) {
    EXPECT_FALSE(toetsKeuzeFout(keuze({1, 2}, 1, 10, 0)).isEmpty());
    EXPECT_FALSE(toetsKeuzeFout(keuze({1, 2, 3}, 1, kMinToetsVragen - 1, 0)).isEmpty());
    EXPECT_FALSE(toetsKeuzeFout(keuze({1, 2, 3}, 1, kMaxToetsVragen + 1, 0)).isEmpty());
    EXPECT_TRUE(toetsKeuzeFout(keuze({1, 2, 3}, 1, 10, 0)).isEmpty());
}

// The order of the themes is part of what a code means: it must not change between machines
// or builds of one version.
TEST(KlassenToets, ThemeOrderOfACodeIsFixed) {
    const std::vector<int> order = toetsThemes(keuze({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 12, 4242));
    const std::vector<int> expected = {8, 5, 4, 6, 5, 2, 6, 3, 1, 9, 8, 1};
    EXPECT_EQ(order, expected);
    // The test's own rule: never a theme of the last two questions.
    for (std::size_t i = 2; i < order.size(); ++i) {
        // Theme 5, for example, is at places 1 and 4 of the list, with 4 and 6 in between. The
        // loop starts at 2 because earlier questions do not have two predecessors.
        EXPECT_NE(order[i], order[i - 1]);
        EXPECT_NE(order[i], order[i - 2]);
    }
}

// Three runs on three screen sizes must give equal lists. As the drawn text is part of the
// comparison, neither the screen nor earlier use of the object may influence a question.
TEST(KlassenToets, AQuestionDependsOnlyOnTheCodeAndItsPlace) {
    const ToetsKeuze k = allThemes(3, 12, 31337);
    KlassenToets first(k);
    const std::vector<Asked> forwards = askAll(first, inOrder(k.vragen), QSize(1366, 768));
    // The same object again, and a fresh one asked backwards (each question replays the ones
    // before it), on other screens.
    const std::vector<Asked> again = askAll(first, inOrder(k.vragen), QSize(640, 480));
    std::vector<int> backwards = inOrder(k.vragen);
    std::reverse(backwards.begin(), backwards.end());
    KlassenToets second(k);
    const std::vector<Asked> reversed = askAll(second, backwards, kPrintScreen);
    EXPECT_EQ(again, forwards);
    EXPECT_EQ(reversed, forwards);
    // A code of other choices is another test.
    ToetsKeuze other = k;
    other.seed += 1;
    KlassenToets third(other);
    // One differing question is enough to make the lists unequal.
    EXPECT_NE(askAll(third, inOrder(k.vragen), QSize(1366, 768)), forwards);
}

TEST(ToetsDruk, ThePrintedTestIsTheTestOnScreen) {
    const ToetsKeuze k = allThemes(3, 10, 2024);
    KlassenToets test(k);
    const std::vector<Asked> onScreen = askAll(test, inOrder(k.vragen), QSize(1366, 768));
    QImage bar;
    loadBitmap("bar.bmp", bar, QSize(400, 225));
    const ToetsDocument doc = buildToetsDocument(k, bar);
    EXPECT_EQ(doc.code, encodeToets(k));
    EXPECT_EQ(fromDocument(doc), onScreen);
    EXPECT_EQ(fromDocument(buildToetsDocument(k, bar)), onScreen); // printed twice
    int worked = 0;
    for (const ToetsVraag& v : doc.vragen) {
        EXPECT_FALSE(v.label.isEmpty());
        EXPECT_GT(v.picture.width(), 1000); // painted for print, not for a screen
        // Every theme but the road networks has a worked answer of its own.
        EXPECT_EQ(v.explanation.isNull(), v.theme == 3) << v.theme;
        // Counts the questions that have a worked answer, as the upper limit for the pages below.
        worked += v.explanation.isNull() ? 0 : 1;
    }
    EXPECT_GE(doc.workedPages, 1);
    // Worked answers may share a page, but never take more than one page each.
    EXPECT_LE(doc.workedPages, worked);

    QTemporaryDir dir;
    const QString path = dir.filePath("toets.pdf");
    // An empty string means the file was written; otherwise the text says why not.
    ASSERT_EQ(writeToetsPdf(doc, path), QString());
    EXPECT_EQ(pdfPages(path), doc.pageCount());
    // One page per question, two single pages and the worked answers: with ten questions that is
    // 12 plus workedPages.
    EXPECT_EQ(doc.pageCount(), 1 + k.vragen + 1 + doc.workedPages);
    // Writing may leave nothing but the finished PDF in the folder, so no temporary file either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"toets.pdf"});
}

TEST(ToetsDruk, RefusesAPathItCannotWrite) {
    const ToetsDocument doc = buildToetsDocument(keuze({1, 2, 3}, 1, 5, 7), QImage());
    QTemporaryDir dir;
    // The three refusals each have their own message: a folder that does not exist, a path that is
    // itself a folder, and a file that may not be written.
    EXPECT_TRUE(writeToetsPdf(doc, dir.filePath("nergens/toets.pdf")).contains("bestaat niet"));
    EXPECT_TRUE(writeToetsPdf(doc, dir.path()).contains("Kies een bestand"));
    QFile locked(dir.filePath("alleen-lezen.pdf"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.write("oud");
    locked.close();
    locked.setPermissions(QFileDevice::ReadOwner);
    if (!QFileInfo(locked).isWritable()) { // root may write anyway
        EXPECT_TRUE(writeToetsPdf(doc, locked.fileName()).contains("niet schrijven"));
    }
    // A refused write must not leave a new file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"alleen-lezen.pdf"});
}

namespace {

// Drives the real windows with clicks and keys. The order of the members matters: w and s refer to
// objects reached through p, so p has to be initialised first.
struct CodedTestWindow : ::testing::Test {
    std::unique_ptr<Program> p = startProgram();
    TelTestForm& w = *p->practice;
    SeriesState& s = p->st.series;
    std::vector<DrawnText> text;
    std::vector<QString> worked; // what the pupil saw after each second wrong try

    void openTest() {
        QTest::mouseClick(p->menu->TestButton, Qt::LeftButton);
        // The window is made active so that the code field can take the focus and receive the
        // keys.
        QApplication::setActiveWindow(&w);
        p->st.surf.TextBitmap.textLog = &text;
    }
    void typeCode(const QString& code) {
        w.ToetsCodeVeld->setFocus();
        // Selecting everything makes the new code replace the old one. With an empty code no key
        // is pressed, so the code already in the field stays.
        w.ToetsCodeVeld->selectAll();
        QTest::keyClicks(w.ToetsCodeVeld, code);
    }
    // Plays the whole test; `right` answers right at once, otherwise wrong twice.
    std::vector<Asked> play(const QString& code, bool right) {
        typeCode(code);
        // START draws the first question at once, so the log must be emptied before the click.
        text.clear();
        QTest::mouseClick(w.StartButton, Qt::LeftButton);
        std::vector<Asked> asked;
        // If START was refused there is no test; the loop is then skipped and the caller gets an
        // empty list.
        const int n = w.klassenToets() ? w.klassenToets()->count() : 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(w.InvoerPanel->isVisible()) << i;
            EXPECT_TRUE(w.windowTitle().contains(QString("vraag %1 van %2").arg(i + 1).arg(n)));
            // The question has to be noted before it is answered, because Continue replaces it
            // with the next one.
            asked.push_back({s.Theme, s.CorrectAnswer, joined(text)});
            if (right) {
                typeAnswer(w, QString::number(s.CorrectAnswer));
            } else {
                // The two wrong answers differ, one above and one below the right one. The log is
                // cleared in between, so that worked holds only what appears after the second try.
                typeAnswer(w, QString::number(s.CorrectAnswer + 1));
                QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
                text.clear();
                typeAnswer(w, QString::number(s.CorrectAnswer - 1));
                worked.push_back(joined(text));
            }
            // Cleared before the click, since Continue draws the next question into the same log.
            text.clear();
            QTest::mouseClick(w.ContinueButton, Qt::LeftButton);
        }
        return asked;
    }
};

} // namespace

TEST_F(CodedTestWindow, APupilPlaysTheCodedTestToItsResult) {
    const ToetsKeuze k = allThemes(2, 6, 777);
    const QString code = encodeToets(k);
    openTest();
    EXPECT_TRUE(w.ToetsPanel->isVisible());
    EXPECT_TRUE(w.KlassentoetsButton->isVisible());
    const std::vector<Asked> right = play(code.toLower(), true);
    ASSERT_EQ(int(right.size()), k.vragen);
    // The result stays on screen: points, items, the code, the date and the time.
    const QStringList result = w.testResult();
    ASSERT_FALSE(result.isEmpty());
    // Six questions right at the first try give 24 points, so four each. The score label below
    // shows the same points, followed by the number of questions.
    EXPECT_TRUE(result.contains("Punten: 24 van de 24"));
    EXPECT_TRUE(result.contains("Vragen: 6 van 6"));
    EXPECT_TRUE(result.contains("Toetscode: " + code));
    EXPECT_TRUE(result.join('\n').contains("Datum: "));
    EXPECT_TRUE(result.join('\n').contains("Tijd: "));
    EXPECT_FALSE(s.SeriesRunning);
    EXPECT_FALSE(w.ContinueButton->isVisible());
    EXPECT_FALSE(w.InvoerPanel->isVisible());
    EXPECT_EQ(w.ScoreLabel->text(), "024 uit 006");
    EXPECT_EQ(w.StatusBalk->text(), "Laat de uitslag aan je docent zien en druk op 'Einde'");

    // "Einde" brings the set-up back with the code still there, for the next pupil, who gets
    // the same questions whatever the first one answered.
    QTest::mouseClick(w.EindButton, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.KeuzeBox->isVisible());
    // The empty code leaves the first pupil's code in the field, so this run proves that it is
    // still there. Every question is now answered wrong twice.
    const std::vector<Asked> wrong = play(QString(), false);
    EXPECT_EQ(wrong, right);
    EXPECT_TRUE(w.testResult().contains("Punten: 0 van de 24"));
    // The worked answers are those of the coded test's own questions.
    ASSERT_EQ(int(worked.size()), k.vragen);
    // workedAnswer builds each question without the window, in a fresh test, and must arrive at
    // the same text.
    for (int i = 0; i < k.vragen; ++i)
        EXPECT_EQ(worked[std::size_t(i)], workedAnswer(k, i, QSize(1366, 768))) << i;

    // And they are the questions on paper.
    QImage bar;
    loadBitmap("bar.bmp", bar, QSize(400, 225));
    EXPECT_EQ(fromDocument(buildToetsDocument(k, bar)), right);
}

TEST_F(CodedTestWindow, AMistypedCodeIsRefusedOnTheSetUpScreen) {
    openTest();
    QString code = encodeToets(allThemes(1, 5, 3));
    // Picks a letter that is sure to differ from the first one, as the code would otherwise stay
    // valid.
    code[0] = code[0] == 'A' ? 'B' : 'A';
    typeCode(code);
    // Set up before the click, because that click brings up the message box.
    MessageBoxWatcher boxes;
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.text().contains("verkeerd getypt"));
    EXPECT_FALSE(s.SeriesRunning);
    EXPECT_TRUE(w.KeuzeBox->isVisible());
    EXPECT_TRUE(w.StartButton->isVisible());
}

TEST_F(CodedTestWindow, EindeDuringTheTestEndsItAsAlways) {
    openTest();
    typeCode(encodeToets(allThemes(3, 5, 11)));
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_TRUE(w.codedTestRunning());
    EXPECT_FALSE(w.NivoButton->isEnabled()); // the code fixes the level
    EXPECT_EQ(CurrentNivo(s), 3);
    // Stopping halfway gives no result, but the level from the code stays selected. NivoItems
    // counts from 0, so item 2 is level 3.
    QTest::mouseClick(w.EindButton, Qt::LeftButton);
    EXPECT_FALSE(w.codedTestRunning());
    EXPECT_TRUE(w.testResult().isEmpty());
    EXPECT_TRUE(w.NivoItems[2]->isChecked());
    // Without a code, START is the plain test again.
    w.ToetsCodeVeld->clear();
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_TRUE(s.SeriesRunning);
    EXPECT_FALSE(w.codedTestRunning());
    EXPECT_EQ(s.SeriesTitle, "Tellura Bovenbouw: TEL-TEST ");
}

TEST_F(CodedTestWindow, PracticeHasNoCode) {
    QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
    EXPECT_FALSE(w.ToetsPanel->isVisible());
}

TEST(KlassentoetsDialogTest, MakesACodeAndPrintsOnlyWhenAllowed) {
    const ThemeRegistry themes = makeThemes();
    KlassentoetsDialog d(themes, QImage(), 2, 1.0, nullptr);
    std::vector<QString> told;
    // The dialog's messages and its overwrite question are replaced by functions, so no box waits
    // for a click. replace is captured by reference and can change the teacher's answer during the
    // test.
    d.tell = [&told](QMessageBox::Icon, const QString& t) { told.push_back(t); };
    bool replace = false;
    int asked = 0;
    d.askOverwrite = [&](const QString&) {
        ++asked;
        return replace;
    };
    d.VragenVeld->setValue(7);
    d.NivoItems[2]->setChecked(true);
    // Decoding the shown code proves that it follows the fields as they are set now.
    const ToetsCodeResult r = decodeToets(d.code());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.keuze, d.keuze());
    EXPECT_EQ(r.keuze.vragen, 7);
    EXPECT_EQ(r.keuze.nivo, 3);
    // Fewer than three themes make no code.
    for (int t = 1; t <= kThemeCount; ++t)
        d.ThemeBoxes[t]->setChecked(t <= 2);
    // With two themes the dialog gives no code, blocks printing and says why; ticking the third
    // brings the code back.
    EXPECT_TRUE(d.code().isEmpty());
    EXPECT_FALSE(d.AfdrukkenButton->isEnabled());
    EXPECT_FALSE(d.FoutLabel->text().isEmpty());
    d.ThemeBoxes[3]->setChecked(true);
    ASSERT_FALSE(d.code().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("klas.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("oud");
    old.close();
    EXPECT_FALSE(d.printTo(path)); // the teacher says no
    EXPECT_EQ(asked, 1);
    // Still the three bytes of "oud", so the refusal left the file as it was.
    EXPECT_EQ(QFileInfo(path).size(), 3);
    replace = true;
    EXPECT_TRUE(d.printTo(path));
    EXPECT_GT(QFileInfo(path).size(), 1000);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back().contains(d.code()));
    EXPECT_TRUE(d.printTo(dir.filePath("nieuw.pdf")));
    // Asked once for the refusal and once for the replacement; the count does not rise for a new
    // file.
    EXPECT_EQ(asked, 2); // a new file needs no question
}

TEST(ToetsCommandLine, MakesACodeAndPrintsIt) {
    QTemporaryDir dir;
    // Runs the command line as the program would, with the program name in front, and catches both
    // output streams in strings.
    const auto run = [](QStringList args, QString& out, QString& err) {
        args.prepend("tellura");
        QTextStream o(&out);
        QTextStream e(&err);
        return runCommandLine(args, o, e);
    };
    QString out, err;
    ASSERT_EQ(
        run({"--nieuwe-toets", "--themas", "1,2,3", "--niveau", "3", "--vragen", "12"}, out, err),
        0)
        << err.toStdString();
    const QString code = out.trimmed();
    const ToetsCodeResult r = decodeToets(code);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.keuze, keuze({1, 2, 3}, 3, 12, r.keuze.seed));

    const QString pdf = dir.filePath("klas.pdf");
    // The streams add to the strings, so without clearing, the code of the previous run would
    // still be in front.
    out.clear();
    EXPECT_EQ(run({"--toets", code, "--pdf", pdf}, out, err), 0) << err.toStdString();
    EXPECT_EQ(out.trimmed(), code);
    EXPECT_EQ(pdfPages(pdf), buildToetsDocument(r.keuze, QImage()).pageCount());
    // Never over an existing file unless told to.
    err.clear();
    // Exit code 1 means the existing file was left alone, 0 that the work was done, and 2, below,
    // that the arguments were wrong.
    EXPECT_EQ(run({"--toets", code, "--pdf", pdf}, out, err), 1);
    EXPECT_TRUE(err.contains("bestaat al"));
    EXPECT_EQ(run({"--toets", code, "--pdf", pdf, "--overschrijven"}, out, err), 0);

    // Each line has one mistake, such as too few themes, an unknown theme, too many questions or
    // an option without its value. The pdf already exists here, so exit code 2 for the invalid
    // code shows that this mistake counts before the existing file does.
    for (const QStringList& bad : std::vector<QStringList>{
             {"--toets", "ABCD-EFGH", "--pdf", pdf},
             {"--nieuwe-toets", "--themas", "1,2"},
             {"--nieuwe-toets", "--themas", "1,2,11"},
             {"--nieuwe-toets", "--themas", "1,2,3", "--vragen", "31"},
             {"--nieuwe-toets", "--themas", "1,2,3", "--niveau"},
             {"--toets", code},
             {"--onbekend"},
         }) {
        err.clear();
        EXPECT_EQ(run(bad, out, err), 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(err.contains("Gebruik:")) << bad.join(' ').toStdString();
    }
}
