#include "ui/teltestform.h"

#include "drawing/colours.h"
#include "drawing/datafiles.h"
#include "record/recordwriter.h"
#include "series/judge.h"
#include "series/klassentoets.h"
#include "series/layout.h"
#include "series/random.h"
#include "series/state.h"
#include "series/toetsuitslag.h"
#include "ui/klassentoetsdialog.h"
#include "ui/sidetools.h"
#include "ui/telregeltabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace tellura {

namespace {

struct ModeWords {
    const char* keuzeHint;
    const char* keuzeCaption;
    const char* title;
    const char* line2;
    const char* line3;
};
const ModeWords kPracticeWords{"|Kies minstens één thema om te oefenen",
                               "Oefenen  « Thema-Selectie »", "Tellura Bovenbouw: Oefenen ",
                               "minstens één thema", "om te oefenen."};
const ModeWords kTestWords{"|Kies minstens drie thema's voor de TEST",
                           "TEL - TEST  « Thema-Selectie »", kTestTitle, "minstens drie thema's",
                           "voor de TEST."};

} // namespace

TelTestForm::TelTestForm(State& st, RandomSource& random, const ThemeRegistry& themes,
                         const QRect& usableScreen, const QImage& helpGlyph)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      st_(st), random_(random), themes_(themes), usable_(usableScreen),
      demoHost_(*this, *this, st.fit.Factor) {
    setWindowModality(Qt::ApplicationModal);
    // A.1, A.2: the design fitted like the main menu.
    st_.surf.RoosterCols = 10;
    st_.surf.RoosterRows = 10;
    const double f = st_.fit.Factor;
    setFixedSize(practiceLayout(st_.fit).client);
    // A.3
    st_.series.SeriesRunning = false;
    if (!loadBitmap("bar.bmp", st_.BarBitmap, QSize(400, 225))) missing_ << "bar.bmp";
    buildControls(*this, *this, st_, themes_, f);
    // A.8, A.11
    layOut(*this, st_.fit, width());
    buildToetsControls(*this, *this, f);
    // A.9
    if (!loadBitmap("sad.bmp", SadBitmap, QSize(49, 49))) missing_ << "sad.bmp";
    if (!loadBitmap("smile.bmp", SmileBitmap, QSize(49, 49))) missing_ << "smile.bmp";
    createPracticeSurfaces(st_.surf, st_.fit);
    QFont bar = StatusBalk->font();
    bar.setPixelSize(pixelsFromPoints(st_.surf.FontSize));
    StatusBalk->setFont(bar);
    // A.10
    HulpPanel->FillTable();
    // A.4 to A.7
    drawButtonPictures(*this, st_.fit, helpGlyph, missing_);
    nivoButtonTag_ = -1;
    tools_ = std::make_unique<SideTools>(*this, static_cast<const PracticeControls&>(*this),
                                         st_.series, f);
    wire();
}

QStringList TelTestForm::missingPictures() {
    QStringList missing;
    for (const char* name : {"bar.bmp", "sad.bmp", "smile.bmp", "calc.bmp"}) {
        QImage image;
        if (!loadBitmap(name, image, QSize(1, 1))) missing << name;
    }
    return missing;
}

// What each control does; the side tools wire their own buttons.
void TelTestForm::wire() {
    for (int t = 1; t <= kThemeCount; ++t)
        connect(CheckBoxes[t], &QCheckBox::clicked, this, [this] { UpdateThemeSelection(); });
    connect(nivoGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) st_.series.NivoIndex = id;
    });
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButtonClick(); });
    connect(ContinueButton, &QPushButton::clicked, this, [this] { ContinueButtonClick(); });
    connect(NivoButton, &QPushButton::clicked, this, [this] { NivoButtonClick(); });
    connect(EindButton, &QPushButton::clicked, this, [this] { EindButtonClick(); });
    // The answer field hands in its answer on Enter (eventFilter) and when it loses the focus.
    InvoerVeld->installEventFilter(this);
    connect(ToetsCodeVeld, &QLineEdit::textChanged, this, [this] { UpdateThemeSelection(); });
    connect(ToetsCodeVeld, &QLineEdit::returnPressed, this, [this] {
        if (StartButton->isVisible() && StartButton->isEnabled()) StartButtonClick();
    });
    connect(KlassentoetsButton, &QPushButton::clicked, this, [this] { KlassentoetsButtonClick(); });
    connect(UitslagenButton, &QPushButton::clicked, this,
            [this] { emit uitslagenWanted(ToetsCodeVeld->text()); });
    connect(tools_.get(), &SideTools::helpWanted, this, &TelTestForm::helpWanted);
    connect(&demoHost_, &PracticeDemoHost::answerFieldKeptFocus, this,
            &TelTestForm::InvoerVeldEnter);
    connect(&demoHost_, &PracticeDemoHost::endWanted, this, &TelTestForm::EindButtonClick);
    connect(&demoHost_, &PracticeDemoHost::refreshWanted, this, &TelTestForm::refresh);
    enterPressesButtons(this);
    connect(qApp, &QApplication::focusChanged, this, &TelTestForm::onFocusChanged);
}

TelTestForm::~TelTestForm() {
    HintTracker::instance().release(this);
    disconnect(qApp, &QApplication::focusChanged, this, &TelTestForm::onFocusChanged);
}

void TelTestForm::openWithTag(int tag) {
    tag_ = tag;
    show();
    raise();
    activateWindow();
    FormActivate();
}

QuestionFlow TelTestForm::flow() {
    return QuestionFlow(st_, *this, activeThemes(), activeRandom(), st_.series.SeriesNivo);
}

DemoContext TelTestForm::demoContext() {
    return DemoContext{st_, demoHost_};
}

void TelTestForm::setOwnHint(const QString& hint) {
    setHint(this, hint);
    if (isVisible()) HintTracker::instance().notify(hint);
}

void TelTestForm::FormActivate() {
    emit opened();
    HulpPanel->closeTable(nullptr);
    StatusBalk->show();
    HelpButton->show();
    placeWindow(this, usable_);
    HintTracker::instance().install(this, [this](const QString& h) { StatusBalk->setText(h); });
    random_.reseed();
    ShowSeriesSetup();
}

void TelTestForm::ShowSeriesSetup() {
    HelpButton->show();
    SeriesState& s = st_.series;
    // C.1
    InfoLabel->setText("Gebruik: Pen, Papier en event. een Rekenmachine");
    ToetsPanel->hide();
    codedRunning_ = false;
    st_.series.ClassTest = codedRunning_;
    resultLines_.clear();
    NivoButton->setEnabled(true);
    clearSurfaces(st_.surf);
    // C.2
    if (tag_ < kPracticeMode) {
        StartDemo();
        refresh();
        return;
    }
    // C.3
    HulpTabelButton->hide();
    CalcButton->hide();
    InvoerPanel->hide();
    GebruikPanel->hide();
    ContinueButton->hide();
    StartButton->show();
    KeuzeBox->show();
    ScorePanel->show();
    ToetsPanel->setVisible(tag_ == kTestMode);
    // A class test on the school's server begins with a login: made now, START need not wait.
    if (tag_ == kTestMode && record_) record_->warmUpServer();
    // C.4
    if (!s.SeriesRunning) {
        NivoItems[0]->setChecked(true);
        st_.series.NivoIndex = 0;
        NivoBoxExit();
    }
    NivoBox->show();
    // C.5
    KopImage->setImage(SadBitmap);
    // C.6
    const bool practice = tag_ == kPracticeMode;
    const ModeWords& words = practice ? kPracticeWords : kTestWords;
    s.PracticeFlag = practice;
    s.DemoFlag = false;
    setHint(KeuzeBox, words.keuzeHint);
    KeuzeBox->setTitle(words.keuzeCaption);
    s.SeriesTitle = words.title;
    if (!s.SeriesRunning)
        for (int t = 1; t <= kThemeCount; ++t)
            CheckBoxes[t]->setChecked(!practice);
    resetSurfaceFonts(st_.surf);
    setOwnHint("|Kies het niveau, de thema's en druk op START");
    writeSetupText();
    // C.7, C.8
    s.SeriesRunning = false;
    UpdateThemeSelection();
    setWindowTitle(s.SeriesTitle);
    refresh();
}

void TelTestForm::writeSetupText() {
    const bool practice = tag_ == kPracticeMode;
    const ModeWords& words = practice ? kPracticeWords : kTestWords;
    Surfaces& s = st_.surf;
    Canvas& text = s.TextBitmap;
    text.font.size += 1;
    text.font.bold = false;
    writeLine(s, text, 10, 1, {{"Kies het juiste ", Qt::black}, {"niveau", kBlue}});
    writeLine(s, text, 10, 2, {{"en ", Qt::black}, {words.line2, kBlue}});
    writeLine(s, text, 10, 3, {{words.line3, Qt::black}});
    writeLine(s, text, 10, 4, {{"Druk daarna op ", Qt::black}, {"START", kBlue}});
    writeLine(s, text, 10, 5, {{"om te beginnen.", Qt::black}});
    text.font.size -= 1;
}

void TelTestForm::StartDemo() {
    SeriesState& s = st_.series;
    const int k = std::clamp(tag_, 1, 6);
    s.DemoFlag = true;
    HulpTabelButton->hide();
    InfoLabel->setText("Pak je rekenmachine erbij !");
    ContinueButton->move(ContinueButton->x(), StatusBalk->y() - ContinueButton->height() - 1);
    GebruikPanel->move(GebruikPanel->x(), ContinueButton->y() - GebruikPanel->height());
    for (QWidget* w : std::initializer_list<QWidget*>{StartButton, InvoerPanel, KeuzeBox, NivoBox,
                                                      ContinueButton, ScorePanel, HelpButton})
        w->hide();
    GebruikPanel->show();
    s.SeriesTitle = "Tellura Uitleg: " + demoTitle(k);
    DemoContext ctx = demoContext();
    BeginDemo(ctx, k);
    setWindowTitle(s.SeriesTitle);
    ContinueButton->show();
    RunDemo(ctx);
}

void TelTestForm::StartButtonClick() {
    SeriesState& s = st_.series;
    // The level box loses the focus to START before the click: its picture is up to date.
    NivoBoxExit();
    if (!s.SeriesRunning && codeTyped()) {
        StartCodedTest();
        return;
    }
    HulpTabelButton->show();
    CalcButton->show();
    KeuzeBox->hide();
    NivoBox->hide();
    StartButton->hide();
    ToetsPanel->hide(); // the class test's code belongs to the set-up only
    if (s.SeriesRunning && CurrentNivo(s) == s.SeriesNivo) {
        // A question already judged makes way for a new one of the same theme on clean
        // surfaces; an open question is asked again as it stands.
        if (s.Attempt == 0)
            flow().askNew(s.Theme);
        else
            flow().ask();
        refresh();
        return;
    }
    beginSeries(s);
    endRecordedSeries();
    recorder_.begin(tag_ == kPracticeMode ? SeriesMode::Oefenen : SeriesMode::Test, {},
                    s.SeriesNivo, pupil_);
    ScoreLabel->setText("000 uit 000");
    ContinueButtonClick();
}

void TelTestForm::endRecordedSeries() {
    if (!recorder_.running()) return;
    const SeriesResult& r = recorder_.series();
    recorder_.end(r.mode == SeriesMode::Klassentoets && coded_ ? toetsMaxPoints(coded_->keuze())
                                                               : 2 * r.nivo * r.items);
}

void TelTestForm::ContinueButtonClick() {
    SeriesState& s = st_.series;
    if (s.DemoFlag) {
        DemoContext ctx = demoContext();
        RunDemo(ctx);
        return;
    }
    ContinueButton->hide();
    if (codedRunning_ && s.Attempt == 0) {
        FillBitmap(st_.surf.TextBitmap, kButtonFace);
        askCodedQuestion();
        return;
    }
    if (s.Attempt == 0) {
        chooseTheme(s, random_);
        rememberTheme(s);
    }
    flow().next(s.Theme);
    refresh();
}

void TelTestForm::UpdateThemeSelection() {
    SeriesState& s = st_.series;
    s.SelectedCount = 0;
    s.SelectedThemes.fill(false);
    for (int t = 1; t <= kThemeCount; ++t) {
        QCheckBox* box = CheckBoxes[t];
        if (box->isChecked() && box->isEnabled()) {
            s.SelectedCount += 1;
            s.SelectedThemes[box->property("tag").toInt()] = true;
        }
    }
    StartButton->setEnabled(startAllowed(s) || codeTyped());
}

void TelTestForm::NivoButtonClick() {
    NivoBox->show();
    ContinueButton->hide();
    GebruikPanel->hide();
    InvoerPanel->hide();
    StartButton->show();
    NivoItems[st_.series.NivoIndex]->setFocus();
}

void TelTestForm::NivoBoxExit() {
    const int index = st_.series.NivoIndex;
    if (index == nivoButtonTag_) return;
    drawNivoPicture(*this, st_, index, nivoText_);
    nivoButtonTag_ = index;
}

void TelTestForm::EindButtonClick() {
    if (codedRunning_) {
        if (confirmEndOfTest()) ShowTestResult();
        return;
    }
    endRecordedSeries();
    if (record_) record_->sendNow();
    if (st_.series.SeriesRunning || !resultLines_.isEmpty()) {
        ShowSeriesSetup();
        return;
    }
    emit closed();
    hide();
}

void TelTestForm::closeEvent(QCloseEvent* event) {
    if (codedRunning_ && !confirmEndOfTest()) {
        event->ignore();
        return;
    }
    endRecordedSeries();
    if (record_) record_->sendNow();
    emit closed();
    st_.series.SeriesRunning = false;
    codedRunning_ = false;
    st_.series.ClassTest = codedRunning_;
    event->accept();
}

void TelTestForm::openAnswer(const QString& label, const QString& hint, int top) {
    InvoerLabel->setText(label);
    fitCaption(InvoerLabel, kAnswerCaptionPixels, kAnswerCaptionMargin, st_.fit.Factor);
    nameAfterLabel(InvoerVeld, InvoerLabel);
    InvoerVeld->setText("0");
    setHint(InvoerVeld, "|" + hint);
    InvoerPanel->move(InvoerPanel->x(), top);
    InvoerPanel->show();
    InvoerVeld->setEnabled(true);
    answerTag_ = 1;
    GebruikPanel->move(GebruikPanel->x(), bottomOf(InvoerPanel) + 1);
    GebruikPanel->show();
    InvoerVeld->setFocus();
    InvoerVeld->selectAll();
}

void TelTestForm::hideChoice() {
    KeuzeBox->hide();
}

void TelTestForm::reportMissingFile(const QString& bareName) {
    showMessage(this, QMessageBox::Warning, "Tellura Bovenbouw", missingFileMessage(bareName),
                st_.fit.Factor);
}

void TelTestForm::refresh() {
    Tekst->update();
    Plaatje->update();
    // A screen reader finds the painted texts here.
    Tekst->setAccessibleDescription(readingOrder(st_.surf.TextBitmap.shownTexts()));
    Plaatje->setAccessibleDescription(pictureReadingOrder(st_.surf.PictureBitmap.shownTexts()));
}

void TelTestForm::InvoerVeldEnter() {
    SeriesState& s = st_.series;
    setOwnHint(hintOf(InvoerVeld));
    if (s.Attempt == 0) s.Attempt = 1;
    // The item and try belong to a practice or test series; a demonstration keeps its title and
    // a class test its "vraag i van n".
    setWindowTitle(s.DemoFlag || codedRunning_ ? s.SeriesTitle : attemptCaption(s));
}

bool TelTestForm::inNivoBox(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == NivoBox) return true;
    return false;
}

void TelTestForm::InvoerVeldExit(QWidget* next) {
    SeriesState& s = st_.series;
    if (submitting_ || !(s.SeriesRunning || s.DemoFlag)) return;
    const std::initializer_list<const QWidget*> tools{
        HulpTabelButton, EindButton, NivoButton, CalcButton, HelpButton, HulpPanel->backButton()};
    if (next && (inNivoBox(next) || std::find(tools.begin(), tools.end(), next) != tools.end()))
        return;
    submitting_ = true;
    if (s.DemoFlag) {
        DemoContext ctx = demoContext();
        SubmitDemoAnswer(ctx, InvoerVeld->text());
        submitting_ = false;
        return;
    }
    if (answerTag_ == 1) {
        std::int64_t value = 0;
        const AnswerText read = readAnswerText(InvoerVeld->text(), value);
        s.GivenAnswer = value;
        if (read != AnswerText::Number) {
            showMessage(this, QMessageBox::Critical, "Fout",
                        read == AnswerText::TooLarge ? kTooLargeAnswer : "Foutieve invoer!",
                        st_.fit.Factor);
            activateWindow();
            InvoerVeld->setFocus();
            submitting_ = false;
            return;
        }
        InvoerPanel->hide();
        GebruikPanel->hide();
        JudgeAnswer();
    } else {
        JudgeAnswer();
    }
    submitting_ = false;
}

void TelTestForm::JudgeAnswer() {
    SeriesState& s = st_.series;
    ContinueButton->move(ContinueButton->x(), ScorePanel->y() - ContinueButton->height() - 1);
    // What the judge writes under the verdict stays above "Doorgaan".
    st_.surf.TextBottom = ContinueButton->y() - Tekst->y();
    RecordedQuestion record(recorder_,
                            codedRunning_ ? std::optional<int>(codedItem_) : std::nullopt);
    const Verdict v = flow().judge(s.GivenAnswer, &record);
    KopImage->setImage(v.right ? SmileBitmap : SadBitmap);
    if (v.judged) ScoreLabel->setText(scoreLabel(s.Points, s.ItemCount));
    refresh();
    ContinueButton->show();
    ContinueButton->setFocus();
}

bool TelTestForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == InvoerVeld && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter takes the focus from every control, which hands in the answer.
            InvoerVeld->clearFocus();
            InvoerVeldExit(nullptr);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TelTestForm::onFocusChanged(QWidget* old, QWidget* now) {
    // Only moves inside this window count: a message box or another program taking the focus
    // hands in nothing.
    const bool inside = now && now->window() == this;
    if (old && old == InvoerVeld && inside) InvoerVeldExit(now);
    if (old && inNivoBox(old) && inside && !inNivoBox(now)) NivoBoxExit();
    if (now == InvoerVeld) InvoerVeldEnter();
    if (now == ContinueButton) setOwnHint("|Druk op 'Doorgaan' of 'Einde'");
}

} // namespace tellura
