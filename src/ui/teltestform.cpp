#include "ui/teltestform.h"

#include "drawing/colours.h"
#include "drawing/datafiles.h"
#include "drawing/formulas.h"
#include "series/judge.h"
#include "series/klassentoets.h"
#include "series/layout.h"
#include "series/random.h"
#include "series/state.h"
#include "ui/klassentoetsdialog.h"
#include "ui/mainmenu.h"
#include "ui/sidetools.h"
#include "ui/telregeltabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tellura {

namespace {

const char* const kThemeCaptions[kThemeCount] = {
    " Galton-bord",      " Block-City",  " Wegen tellen",  " Scoreverloop",   " Aan de bar",
    " Koekjes verdelen", " Schakelland", " Zomervakantie", " Getallen maken", " Overige Tel - Mix"};
const int kThemeTops[kThemeCount] = {30, 67, 104, 142, 179, 216, 253, 291, 328, 365};
const char* const kNivoNames[3] = {"Starter", "Durver", "Prof !"};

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
                           "TEL - TEST  « Thema-Selectie »", "Tellura Bovenbouw: TEL-TEST ",
                           "minstens drie thema's", "voor de TEST."};

QFrame* makePanel(QWidget* parent) {
    auto* p = new QFrame(parent);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    return p;
}

} // namespace

TelTestForm::TelTestForm(State& st, RandomSource& random, const ThemeRegistry& themes,
                         TelMainForm& menu)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      st_(st), random_(random), themes_(themes), menu_(menu) {
    setWindowModality(Qt::ApplicationModal);
    // A.1, A.2: the design fitted like the main menu.
    st_.surf.RoosterCols = 10;
    st_.surf.RoosterRows = 10;
    const double f = st_.fit.Factor;
    setFixedSize(practiceLayout(st_.fit).client);
    // A.3
    st_.series.SeriesRunning = false;
    if (!loadBitmap("bar.bmp", st_.BarBitmap, QSize(400, 225))) missing_ << "bar.bmp";
    buildControls(f);
    // A.8, A.11
    layOut();
    buildToetsControls(f);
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
    drawButtonPictures();
    nivoButtonTag_ = -1;
    tools_ = std::make_unique<SideTools>(*this, st_.series, f);

    enterPressesButtons(this);
    connect(qApp, &QApplication::focusChanged, this, &TelTestForm::onFocusChanged);
}

TelTestForm::~TelTestForm() {
    HintTracker::instance().release(this);
    disconnect(qApp, &QApplication::focusChanged, this, &TelTestForm::onFocusChanged);
}

void TelTestForm::buildControls(double f) {
    setFont(windowFont(16, f));
    const int clientW = width();
    const int clientH = height();

    Tekst = new PaintBox(this, st_.surf.TextBitmap);
    Tekst->setAccessibleName("Opgave");
    place(Tekst, 0, 3, 228, 403, f);
    Plaatje = new PaintBox(this, st_.surf.PictureBitmap);
    Plaatje->setAccessibleName("Plaatje bij de opgave");
    place(Plaatje, 230, 3, 403, 403, f);

    KeuzeBox = new QGroupBox(this);
    place(KeuzeBox, 230, 3, 403, 403, f);
    KeuzeBox->setFont(windowFont(18, f));
    KeuzeBox->setAutoFillBackground(true);
    setTextColour(KeuzeBox, kPurple);
    setHint(KeuzeBox, "|Kies niveau, thema's en druk op START");
    for (int t = 1; t <= kThemeCount; ++t) {
        auto* box = new QCheckBox(kThemeCaptions[t - 1], KeuzeBox);
        place(box, 20, kThemeTops[t - 1], 360, 30, f);
        box->setProperty("tag", t);
        setTextColour(box, kPurple);
        // Themes that this version does not have yet cannot be chosen.
        box->setEnabled(themes_.find(t) != nullptr);
        connect(box, &QCheckBox::clicked, this, [this] { UpdateThemeSelection(); });
        CheckBoxes[t] = box;
    }

    NivoBox = new QGroupBox("Kies het niveau", this);
    place(NivoBox, 3, 285, 223, 121, f);
    NivoBox->setFont(windowFont(17, f, true));
    NivoBox->setAutoFillBackground(true);
    setTextColour(NivoBox, kPurple);
    setHint(NivoBox, "|Klik het juiste niveau aan");
    const char* items[3] = {" Starter", " Durver", " Prof !"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(items[i], NivoBox);
        place(r, 8, 26 + 31 * i, 112, 30, f);
        setTextColour(r, kPurple);
        nivoGroup_.addButton(r, i);
        NivoItems[i] = r;
    }
    connect(&nivoGroup_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) st_.series.NivoIndex = id;
    });

    StartButton = new GlyphButton(this, GlyphButton::Layout::GlyphBelow);
    StartButton->setText("&START");
    place(StartButton, 124, 305, 98, 94, f);
    StartButton->setFont(windowFont(20, f, true));
    setTextColour(StartButton, kBlue);
    setHint(StartButton, "|Druk op Start om te beginnen");
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButtonClick(); });

    ContinueButton = new CaptionButton("&Doorgaan", this);
    place(ContinueButton, 3, 5, 223, 30, f);
    ContinueButton->setFont(windowFont(20, f, true));
    setHint(ContinueButton, "Nieuwe opgave|Druk op 'Doorgaan' of 'Einde'");
    ContinueButton->hide();
    connect(ContinueButton, &QPushButton::clicked, this, [this] { ContinueButtonClick(); });

    InvoerPanel = makePanel(this);
    place(InvoerPanel, 3, 200, 223, 38, f);
    InvoerLabel = new QLabel(InvoerPanel);
    place(InvoerLabel, 2, 9, 140, 24, f);
    InvoerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InvoerVeld = new QLineEdit(InvoerPanel);
    place(InvoerVeld, 143, 9, 78, 24, f);
    InvoerVeld->setFont(windowFont(14, f));
    InvoerVeld->installEventFilter(this);
    InvoerPanel->hide();

    GebruikPanel = makePanel(this);
    place(GebruikPanel, 3, 240, 223, 35, f);
    infoImage = new ImageBox(GebruikPanel);
    place(infoImage, 8, 3, 30, 29, f);
    InfoLabel = new QLabel(GebruikPanel);
    place(InfoLabel, 52, 1, 165, 33, f);
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setWordWrap(true);
    InfoLabel->setFont(windowFont(13, f));
    setTextColour(InfoLabel, kMaroon);
    GebruikPanel->hide();

    ScorePanel = makePanel(this);
    place(ScorePanel, 3, 350, 223, 56, f);
    ScoreTextLabel = new QLabel("SCORE", ScorePanel);
    place(ScoreTextLabel, 76, 4, 93, 24, f);
    ScoreTextLabel->setAlignment(Qt::AlignCenter);
    ScoreTextLabel->setFont(windowFont(18, f));
    setTextColour(ScoreTextLabel, kGreen);
    ScoreLabel = new QLabel("999 uit 999", ScorePanel);
    place(ScoreLabel, 76, 28, 93, 24, f);
    ScoreLabel->setAlignment(Qt::AlignCenter);
    ScoreLabel->setFont(windowFont(17, f));
    KopImage = new ImageBox(ScorePanel);
    place(KopImage, 170, 4, 49, 49, f);
    NivoButton = new GlyphButton(ScorePanel);
    place(NivoButton, 4, 3, 71, 49, f);
    connect(NivoButton, &QPushButton::clicked, this, [this] { NivoButtonClick(); });

    StatusBalk = new Panel(this);
    StatusBalk->setFont(windowFont(17, f, false, true));
    const int barH = scaled(43, f);
    StatusBalk->setGeometry(0, clientH - barH, clientW, barH);
    EindButton = new CaptionButton("&Einde", StatusBalk);
    place(EindButton, 3, 4, 85, 36, f);
    EindButton->setFont(windowFont(20, f, false, true));
    connect(EindButton, &QPushButton::clicked, this, [this] { EindButtonClick(); });
    CalcButton = new GlyphButton(StatusBalk);
    place(CalcButton, 90, 4, 35, 37, f);
    HulpTabelButton = new GlyphButton(StatusBalk);
    place(HulpTabelButton, 498, 3, 37, 37, f);
    HelpButton = new GlyphButton(StatusBalk);
    place(HelpButton, 537, 3, 95, 37, f);

    // In the set-up the level box and START lie over the score panel.
    NivoBox->raise();
    StartButton->raise();
    const int indicator = scaled(14, f);
    const QString sheet = QString("QCheckBox::indicator, QRadioButton::indicator { width: %1px; "
                                  "height: %1px; }")
                              .arg(indicator);
    KeuzeBox->setStyleSheet(sheet);
    NivoBox->setStyleSheet(sheet);

    HulpPanel = new TelregelTabel(st_, f, QRect(0, 0, clientW, clientH - barH), this);
    ListBox = new QListWidget(this);
    place(ListBox, 60, 90, 121, 97, f);
    ListBox->hide();
}

void TelTestForm::layOut() {
    const int m = st_.fit.Margin;
    const double scale = st_.fit.Scale;
    const int clientW = width();
    // The surfaces' sizes come from the shared layout sums.
    const PracticeLayout l = practiceLayout(st_.fit);
    Plaatje->resize(l.picture);
    Tekst->resize(l.text);
    KeuzeBox->resize(KeuzeBox->width(), Plaatje->height());
    NivoBox->move(NivoBox->x(), StatusBalk->y() - Tekst->y() - NivoBox->height());
    StartButton->move(StartButton->x(), NivoBox->y() + roundEven(20 * scale));
    ScorePanel->move(ScorePanel->x(), StatusBalk->y() - ScorePanel->height() - Tekst->y());
    HelpButton->move(clientW - HelpButton->width() - m, HelpButton->y());
    HulpTabelButton->move(HelpButton->x() - HulpTabelButton->width() - roundEven(2 * scale),
                          HulpTabelButton->y());
    KeuzeBox->resize(clientW - KeuzeBox->x() - m, KeuzeBox->height());
}

void TelTestForm::drawButtonPictures() {
    // Pictures are sized by the smaller of the two ratios so that each fits its button.
    const double g = std::min(st_.fit.Scale, st_.fit.Factor);
    HelpButton->setGlyph(menu_.helpGlyph());

    Canvas& tmp = st_.fit.TmpBitmap;
    const int w = roundEven(25 * g);
    const int h = roundEven(w * 1.25);
    const double ratio = st_.fit.PixelRatio;
    tmp = Canvas(w, h, kButtonFace, ratio);
    tmp.font.size = roundEven(h * 0.24);
    tmp.pen.width = roundEven(g);
    tmp.brush.clear = true;
    int x = 0;
    int y = 0;
    DrawBinomial(x, y, "n", "k", QString(), tmp, Qt::black);
    Canvas glyph(w, h, kButtonFace, ratio);
    glyph.draw((w - x) / 2, (h - 2 * tmp.textHeight("n")) / 2, tmp);
    HulpTabelButton->setGlyph(glyph.image());

    QImage calc;
    if (!loadBitmap("calc.bmp", calc, QSize(32, 32))) missing_ << "calc.bmp";
    const int side = roundEven(g * calc.width());
    CalcButton->setGlyph(forScreen(calc, QSize(side, side), ratio));
    infoImage->setImage(calc);

    drawStartGlyph();
}

void TelTestForm::drawStartGlyph() {
    // A green round "go" sign under the caption.
    const int side = roundEven(34 * st_.fit.Factor);
    const double ratio = st_.fit.PixelRatio;
    const int device = static_cast<int>(std::ceil(side * ratio));
    QImage img(device, device, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio); // painted in the button's pixels, at the screen's
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0x60, 0), std::max(1.0, side / 20.0)));
    p.setBrush(QColor(0x20, 0xB0, 0x20));
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    QPainterPath arrow;
    arrow.moveTo(side * 0.38, side * 0.26);
    arrow.lineTo(side * 0.74, side * 0.5);
    arrow.lineTo(side * 0.38, side * 0.74);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.end();
    StartButton->setGlyph(img);
}

void TelTestForm::openWithTag(int tag) {
    tag_ = tag;
    show();
    raise();
    activateWindow();
    FormActivate();
}

ThemeContext TelTestForm::context() {
    return ThemeContext{st_, activeRandom(), *this};
}

DemoContext TelTestForm::demoContext() {
    return DemoContext{st_, *this};
}

void TelTestForm::setOwnHint(const QString& hint) {
    setHint(this, hint);
    if (isVisible()) HintTracker::instance().notify(hint);
}

void TelTestForm::FormActivate() {
    menu_.hide();
    HulpPanel->closeTable(nullptr);
    StatusBalk->show();
    HelpButton->show();
    placeWindow(this, menu_.usableArea());
    HintTracker::instance().install(this, [this](const QString& h) { StatusBalk->setText(h); });
    random_.reseed();
    ShowSeriesSetup();
}

void TelTestForm::ShowSeriesSetup() {
    SeriesState& s = st_.series;
    // C.1
    InfoLabel->setText("Gebruik: Pen, Papier en event. een Rekenmachine");
    ToetsPanel->hide();
    codedRunning_ = false;
    resultLines_.clear();
    NivoButton->setEnabled(true);
    FillBitmap(st_.surf.TextBitmap, kButtonFace);
    FillBitmap(st_.surf.PictureBitmap, kButtonFace);
    FrameBitmap(st_.surf.PictureBitmap, Qt::black);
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
    TextGoto(s, 10, 1);
    WriteText(s, "Kies het juiste ", Qt::black, text);
    WriteText(s, "niveau", kBlue, text);
    TextGoto(s, 10, 2);
    WriteText(s, "en ", Qt::black, text);
    WriteText(s, words.line2, kBlue, text);
    TextGoto(s, 10, 3);
    WriteText(s, words.line3, Qt::black, text);
    TextGoto(s, 10, 4);
    WriteText(s, "Druk daarna op ", Qt::black, text);
    WriteText(s, "START", kBlue, text);
    TextGoto(s, 10, 5);
    WriteText(s, "om te beginnen.", Qt::black, text);
    text.font.size -= 1;
}

void TelTestForm::StartDemo() {
    SeriesState& s = st_.series;
    const int k = std::clamp(tag_, 1, 6);
    s.DemoFlag = true;
    HulpTabelButton->hide();
    InfoLabel->setText("Pak jouw Rekenmachine erbij !");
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
        if (s.Attempt == 0) clearForNewQuestion();
        AskQuestion();
        return;
    }
    beginSeries(s);
    ScoreLabel->setText("000 uit 000");
    ContinueButtonClick();
}

void TelTestForm::ContinueButtonClick() {
    SeriesState& s = st_.series;
    if (s.DemoFlag) {
        DemoContext ctx = demoContext();
        RunDemo(ctx);
        return;
    }
    ContinueButton->hide();
    FillBitmap(st_.surf.TextBitmap, kButtonFace);
    if (codedRunning_ && s.Attempt == 0) {
        askCodedQuestion();
        return;
    }
    if (s.Attempt == 0) {
        chooseTheme(s, random_);
        rememberTheme(s);
        clearForNewQuestion();
    }
    AskQuestion();
}

void TelTestForm::clearForNewQuestion() {
    FillBitmap(st_.surf.TextBitmap, kButtonFace);
    FillBitmap(st_.surf.PictureBitmap, kButtonFace);
    FrameBitmap(st_.surf.PictureBitmap, Qt::black);
    resetSurfaceFonts(st_.surf);
}

void TelTestForm::AskQuestion() {
    if (ThemeBase* theme = activeThemes().find(st_.series.Theme)) {
        ThemeContext ctx = context();
        theme->generate(ctx);
    }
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
    const double g = std::min(st_.fit.Scale, st_.fit.Factor);
    Canvas& tmp = st_.fit.TmpBitmap;
    const int w = roundEven(60 * g);
    const int h = roundEven(w * 0.7);
    tmp = Canvas(w, h, kButtonFace, st_.fit.PixelRatio);
    levelText_.clear();
    tmp.textLog = &levelText_;
    tmp.font.size = pointsFromPixels(Tekst->font().pixelSize());
    tmp.font.bold = true;
    // The name stands a line and a quarter down, but where the lines are taller than the
    // picture (an upright screen) it moves up to the picture's foot instead.
    const auto nameTop = [&] {
        return std::min(roundEven(st_.surf.LineHeight * 1.25), h - tmp.textHeight("S"));
    };
    // The words must fit the picture, one under the other.
    while (tmp.font.size > 6 &&
           (tmp.textWidth("NIVEAU") > w - 2 || tmp.textWidth(kNivoNames[2]) > w - 2 ||
            1 + tmp.textHeight("N") > nameTop()))
        tmp.font.size -= 1;
    tmp.brush.clear = true;
    tmp.font.colour = kPurple;
    tmp.textOut((w - tmp.textWidth("NIVEAU")) / 2, 1, "NIVEAU");
    const QString name = kNivoNames[index];
    tmp.font.colour = kBlue;
    tmp.textOut((w - tmp.textWidth(name)) / 2, nameTop(), name);
    tmp.textLog = nullptr;
    NivoButton->setGlyph(tmp.image());
    nivoButtonTag_ = index;
}

void TelTestForm::EindButtonClick() {
    if (st_.series.SeriesRunning || !resultLines_.isEmpty()) {
        ShowSeriesSetup();
        return;
    }
    menu_.show();
    menu_.FormActivate();
    hide();
}

void TelTestForm::closeEvent(QCloseEvent* event) {
    menu_.show();
    menu_.FormActivate();
    st_.series.SeriesRunning = false;
    codedRunning_ = false;
    event->accept();
}

void TelTestForm::openAnswer(const QString& label, const QString& hint, int top) {
    InvoerLabel->setText(label);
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

void TelTestForm::showContinue() {
    ContinueButton->show();
}

void TelTestForm::hideContinue() {
    ContinueButton->hide();
}

void TelTestForm::focusContinue() {
    ContinueButton->setFocus();
}

void TelTestForm::showHulpTabel() {
    HulpTabelButton->show();
}

void TelTestForm::moveInvoer(int top) {
    InvoerPanel->move(InvoerPanel->x(), top);
}

void TelTestForm::setInvoer(const QString& caption, const QString& hint) {
    InvoerLabel->setText(caption);
    nameAfterLabel(InvoerVeld, InvoerLabel);
    setHint(InvoerVeld, hint);
}

void TelTestForm::setInvoerText(const QString& text) {
    InvoerVeld->setText(text);
}

QString TelTestForm::invoerText() const {
    return InvoerVeld->text();
}

void TelTestForm::showInvoer() {
    InvoerPanel->show();
    InvoerVeld->setEnabled(true);
    activateWindow();
    // A field that keeps the focus gets no enter event: its new hint is shown here.
    if (InvoerVeld->hasFocus()) InvoerVeldEnter();
    InvoerVeld->setFocus();
    InvoerVeld->selectAll();
}

void TelTestForm::hideInvoer() {
    InvoerPanel->hide();
}

void TelTestForm::message(const QString& text, bool error) {
    showMessage(this, error ? QMessageBox::Critical : QMessageBox::Information,
                error ? "Fout" : "Tellura Bovenbouw", text, st_.fit.Factor);
}

void TelTestForm::endDemo() {
    EindButtonClick();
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
        HulpTabelButton, EindButton, NivoButton, CalcButton, HelpButton, HulpPanel->TerugButton};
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
        std::int32_t value = 0;
        const bool ok = parseAnswer(InvoerVeld->text(), value);
        s.GivenAnswer = value;
        if (!ok) {
            showMessage(this, QMessageBox::Critical, "Fout", "Foutieve invoer!", st_.fit.Factor);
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
    ThemeContext ctx = context();
    const Verdict v = tellura::JudgeAnswer(ctx, activeThemes());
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

// The class test: its controls on the test's set-up screen, its run and its result.

void TelTestForm::buildToetsControls(double f) {
    ToetsPanel = makePanel(this);
    place(ToetsPanel, 3, 128, 223, 78, f);
    ToetsCodeLabel = new QLabel("Toetscode:", ToetsPanel);
    place(ToetsCodeLabel, 6, 8, 80, 26, f);
    ToetsCodeLabel->setFont(windowFont(16, f));
    ToetsCodeVeld = new QLineEdit(ToetsPanel);
    place(ToetsCodeVeld, 88, 8, 128, 26, f);
    ToetsCodeVeld->setFont(windowFont(16, f, true));
    ToetsCodeVeld->setMaxLength(16);
    nameAfterLabel(ToetsCodeVeld, ToetsCodeLabel);
    setHint(ToetsCodeVeld, "|Typ de code van een klassentoets, of laat het leeg voor een gewone "
                           "TEST");
    connect(ToetsCodeVeld, &QLineEdit::textChanged, this, [this] { UpdateThemeSelection(); });
    connect(ToetsCodeVeld, &QLineEdit::returnPressed, this, [this] {
        if (StartButton->isVisible() && StartButton->isEnabled()) StartButtonClick();
    });
    KlassentoetsButton = new QPushButton("Klassentoets...", ToetsPanel);
    place(KlassentoetsButton, 6, 42, 210, 30, f);
    KlassentoetsButton->setFont(windowFont(16, f));
    setHint(KlassentoetsButton,
            "|Voor de docent: maak een klassentoets met een code en druk hem af");
    connect(KlassentoetsButton, &QPushButton::clicked, this, [this] { KlassentoetsButtonClick(); });
    ToetsPanel->hide();
}

bool TelTestForm::codeTyped() const {
    return tag_ == kTestMode && !ToetsCodeVeld->text().trimmed().isEmpty();
}

const ThemeRegistry& TelTestForm::activeThemes() const {
    return codedRunning_ && coded_ ? coded_->themes() : themes_;
}

RandomSource& TelTestForm::activeRandom() {
    return codedRunning_ && coded_ ? coded_->random() : random_;
}

void TelTestForm::KlassentoetsButtonClick() {
    KlassentoetsDialog dialog(themes_, st_.BarBitmap, CurrentNivo(st_.series), st_.fit.Factor,
                              toetsDialog_, this);
    dialog.exec();
}

void TelTestForm::StartCodedTest() {
    SeriesState& s = st_.series;
    const ToetsCodeResult r = decodeToets(ToetsCodeVeld->text());
    QString why = r.error;
    std::unique_ptr<KlassenToets> test;
    if (r.ok) {
        test = std::make_unique<KlassenToets>(r.keuze);
        if (!test->missingThemes().empty()) why = missingThemesText(test->missingThemes());
    }
    if (!why.isEmpty()) {
        showMessage(this, QMessageBox::Warning, "Toetscode", why, st_.fit.Factor);
        activateWindow();
        ToetsCodeVeld->setFocus();
        ToetsCodeVeld->selectAll();
        return;
    }
    coded_ = std::move(test);
    ToetsCodeVeld->setText(normalisedToetsCode(ToetsCodeVeld->text()));
    // The code fixes the level; the level box shows it and cannot change it during the test.
    NivoItems[r.keuze.nivo - 1]->setChecked(true);
    NivoBoxExit();
    NivoButton->setEnabled(false);
    HulpTabelButton->show();
    CalcButton->show();
    KeuzeBox->hide();
    NivoBox->hide();
    StartButton->hide();
    ToetsPanel->hide();
    beginSeries(s);
    ScoreLabel->setText("000 uit 000");
    codedRunning_ = true;
    codedNext_ = 0;
    ContinueButtonClick();
}

void TelTestForm::askCodedQuestion() {
    SeriesState& s = st_.series;
    if (codedNext_ >= coded_->count()) {
        ShowTestResult();
        return;
    }
    const int i = codedNext_++;
    s.SeriesTitle = QString(kTestWords.title) + encodeToets(coded_->keuze()) +
                    QString(", vraag %1 van %2").arg(i + 1).arg(coded_->count());
    setWindowTitle(s.SeriesTitle);
    coded_->ask(i, st_, *this);
    refresh();
}

void TelTestForm::ShowTestResult() {
    SeriesState& s = st_.series;
    s.SeriesRunning = false;
    codedRunning_ = false;
    const ToetsKeuze& k = coded_->keuze();
    const QString code = encodeToets(k);
    const int most = 2 * k.nivo * coded_->count();
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    resultLines_ = QStringList{
        "Klassentoets klaar",
        "Toetscode: " + code,
        QString("Punten: %1 van de %2").arg(s.Points).arg(most),
        QString("Vragen: %1 van %2").arg(s.ItemCount).arg(coded_->count()),
        QString("Niveau: ") + kNivoNames[k.nivo - 1],
        "Datum: " + dutch.toString(now.date(), "d MMMM yyyy"),
        "Tijd: " + now.time().toString("HH:mm"),
    };
    InvoerPanel->hide();
    GebruikPanel->hide();
    ContinueButton->hide();
    KopImage->setImage(2 * s.Points >= most ? SmileBitmap : SadBitmap);

    Surfaces& surf = st_.surf;
    FillBitmap(surf.TextBitmap, kButtonFace);
    FillBitmap(surf.PictureBitmap, kButtonFace);
    FrameBitmap(surf.PictureBitmap, Qt::black);
    resetSurfaceFonts(surf);
    Canvas& pic = surf.PictureBitmap;
    const int x = roundEven(20 * surf.Scale);
    int y = 2 * surf.LineHeight;
    for (int i = 0; i < resultLines_.size(); ++i) {
        pic.font.size = i == 0 ? 2 * surf.FontSize : roundEven(1.5 * surf.FontSize);
        pic.font.bold = i == 0;
        while (pic.font.size > 6 && x + pic.textWidth(resultLines_[i]) > pic.width() - x)
            pic.font.size -= 1;
        int at = x;
        WriteText(at, y, resultLines_[i], i == 0 ? kBlue : Qt::black, pic);
        y += pic.textHeight(resultLines_[i]) + (i == 0 ? surf.LineHeight : surf.LineHeight / 2);
    }
    resetSurfaceFonts(surf);
    TextGoto(surf, 10, 2);
    WriteText(surf, "Laat dit scherm aan", Qt::black, surf.TextBitmap);
    TextGoto(surf, 10, 3);
    WriteText(surf, "je docent zien.", Qt::black, surf.TextBitmap);
    TextGoto(surf, 10, 5);
    WriteText(surf, "Druk daarna op ", Qt::black, surf.TextBitmap);
    WriteText(surf, "Einde", kBlue, surf.TextBitmap);
    WriteText(surf, ".", Qt::black, surf.TextBitmap);
    setWindowTitle(QString(kTestWords.title) + code + " uitslag");
    setOwnHint("|Laat de uitslag aan je docent zien en druk op 'Einde'");
    refresh();
    EindButton->setFocus();
}

} // namespace tellura
