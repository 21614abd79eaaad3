#include "ui/teltestform.h"

#include "drawing/colours.h"
#include "drawing/datafiles.h"
#include "maths/wiskhulp.h"
#include "series/judge.h"
#include "series/layout.h"
#include "series/random.h"
#include "series/state.h"
#include "ui/mainmenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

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
    // A.9
    if (!loadBitmap("sad.bmp", SadBitmap, QSize(49, 49))) missing_ << "sad.bmp";
    if (!loadBitmap("smile.bmp", SmileBitmap, QSize(49, 49))) missing_ << "smile.bmp";
    createPracticeSurfaces(st_.surf, st_.fit);
    QFont bar = StatusBalk->font();
    bar.setPixelSize(pixelsFromPoints(st_.surf.FontSize));
    StatusBalk->setFont(bar);
    // A.4 to A.7
    drawButtonPictures();
    nivoButtonTag_ = -1;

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
    place(Tekst, 0, 3, 228, 403, f);
    Plaatje = new PaintBox(this, st_.surf.PictureBitmap);
    place(Plaatje, 230, 3, 403, 403, f);

    KeuzeBox = new QGroupBox(this);
    place(KeuzeBox, 230, 3, 403, 403, f);
    KeuzeBox->setFont(windowFont(18, f));
    KeuzeBox->setAutoFillBackground(true);
    setTextColour(KeuzeBox, kPurple);
    setHint(KeuzeBox, "|Kies nivo, thema's en druk op START");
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
    setHint(NivoBox, "|Klik het juiste nivo aan");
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

    ContinueButton = new QPushButton("&Doorgaan", this);
    place(ContinueButton, 3, 5, 223, 30, f);
    ContinueButton->setFont(windowFont(20, f, true));
    setHint(ContinueButton, "Nieuwe opgave|Druk op  'Doorgaan'  of  'Einde'");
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
    EindButton = new QPushButton("&Einde", StatusBalk);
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

    HulpPanel = makePanel(this);
    HulpPanel->setGeometry(0, 0, clientW, clientH - barH);
    HulpPanel->hide();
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
    tmp = Canvas(w, h, kButtonFace);
    tmp.font.size = roundEven(h * 0.24);
    tmp.pen.width = roundEven(g);
    tmp.brush.clear = true;
    int x = 0;
    int y = 0;
    DrawBinomial(x, y, "n", "k", QString(), tmp, Qt::black);
    Canvas glyph(w, h, kButtonFace);
    glyph.draw((w - x) / 2, (h - 2 * tmp.textHeight("n")) / 2, tmp);
    HulpTabelButton->setGlyph(glyph.image());

    QImage calc;
    if (!loadBitmap("calc.bmp", calc, QSize(32, 32))) missing_ << "calc.bmp";
    const int side = roundEven(g * calc.width());
    CalcButton->setGlyph(calc.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    infoImage->setImage(calc);

    drawStartGlyph();
}

void TelTestForm::drawStartGlyph() {
    // A green round "go" sign under the caption.
    const int side = roundEven(34 * st_.fit.Factor);
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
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
    return ThemeContext{st_, random_, *this};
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
    HulpPanel->hide();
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
    InfoLabel->setText("Pak jouw Rekenmachine er bij !");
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
    HulpTabelButton->show();
    CalcButton->show();
    KeuzeBox->hide();
    NivoBox->hide();
    StartButton->hide();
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
    if (ThemeBase* theme = themes_.find(st_.series.Theme)) {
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
    StartButton->setEnabled(startAllowed(s));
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
    tmp = Canvas(w, h, kButtonFace);
    tmp.font.size = pointsFromPixels(Tekst->font().pixelSize());
    tmp.font.bold = true;
    // The words must fit the picture.
    while (tmp.font.size > 6 &&
           (tmp.textWidth("NIVEAU") > w - 2 || tmp.textWidth(kNivoNames[2]) > w - 2 ||
            roundEven(st_.surf.LineHeight * 1.25) + tmp.textHeight("S") > h))
        tmp.font.size -= 1;
    tmp.brush.clear = true;
    tmp.font.colour = kPurple;
    tmp.textOut((w - tmp.textWidth("NIVEAU")) / 2, 1, "NIVEAU");
    const QString name = kNivoNames[index];
    tmp.font.colour = kBlue;
    tmp.textOut((w - tmp.textWidth(name)) / 2, roundEven(st_.surf.LineHeight * 1.25), name);
    NivoButton->setGlyph(tmp.image());
    nivoButtonTag_ = index;
}

void TelTestForm::EindButtonClick() {
    if (st_.series.SeriesRunning) {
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
    event->accept();
}

void TelTestForm::openAnswer(const QString& label, const QString& hint, int top) {
    InvoerLabel->setText(label);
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
}

void TelTestForm::InvoerVeldEnter() {
    SeriesState& s = st_.series;
    setOwnHint(hintOf(InvoerVeld));
    if (s.Attempt == 0) s.Attempt = 1;
    setWindowTitle(attemptCaption(s));
}

bool TelTestForm::inNivoBox(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == NivoBox) return true;
    return false;
}

void TelTestForm::InvoerVeldExit(QWidget* next) {
    SeriesState& s = st_.series;
    if (submitting_ || !(s.SeriesRunning || s.DemoFlag)) return;
    const std::initializer_list<const QWidget*> tools{HulpTabelButton, EindButton, NivoButton,
                                                      CalcButton, HelpButton};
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
    const Verdict v = tellura::JudgeAnswer(ctx, themes_);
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
    if (now == ContinueButton) setOwnHint("|Druk op  'Doorgaan'  of  'Einde'");
}

} // namespace tellura
