#include "ui/helpscherm.h"

#include "demos/demodraw.h"
#include "demos/script.h"
#include "drawing/colours.h"
#include "maths/wiskhulp.h"
#include "series/layout.h"
#include "series/state.h"
#include "themes/wegentellen.h"
#include "ui/mainmenu.h"

#include <QCloseEvent>
#include <QLocale>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <cmath>

namespace tellura {

namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 448;

const QStringList kProgramLines = {"De Velmora", "", "Tellura Bovenbouw", "Orvex   Versie: V2.2",
                                   "november 2005"};
// This program has no web or mail address of its own; its README tells the rest.
const QStringList kInfoLines = {"Voor informatie over het gebruik van de ",
                                "computerprogramma's van", "de Velmora verwijzen wij u naar:", "",
                                "het bestand README.md bij dit programma."};

// The green tick of a standard OK button, drawn at the size it is shown.
QImage okGlyph(int side) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(kGreen, std::max(2.0, side / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const QPointF pts[3] = {
        {side * 0.15, side * 0.55}, {side * 0.4, side * 0.8}, {side * 0.85, side * 0.2}};
    p.drawPolyline(pts, 3);
    return img;
}

// "a/b" as two whole numbers.
bool splitPair(const QString& text, int& a, int& b) {
    const qsizetype slash = text.indexOf('/');
    return slash > 0 && scriptInt(text.left(slash), a) && scriptInt(text.mid(slash + 1), b);
}

QChar systemDecimalSep() {
    const QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QLatin1Char(',') : p.front();
}

// The fixed network of the road page: 3 · (2 · 2 + 2) = 18 routes from A to D. It is the
// screen's own, so a question that is waiting in the practice window keeps its network.
RoadNetwork helpNetwork() {
    RoadNetwork road;
    road.TownCount = 4;
    road.Tabel[1][2] = 3;
    road.Tabel[2][3] = 2;
    road.Tabel[3][4] = 2;
    road.Tabel[2][4] = 2;
    return road;
}

// From the highest road down to the town letters, over the whole width; the roads are pairs
// of nested ellipses and single straight roads only.
QRect networkArea(const RoadNetwork& road, int w, int h, int lineHeight, int letterHeight) {
    const int n = road.TownCount;
    const int dy = roundEven((h - 20) / (2.0 * n));
    int reach = 5;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (road.Tabel[i][j] > 0) {
                const int d = j - i;
                reach = std::max(reach, roundEven(std::sqrt(double(d)) * d * dy * 0.4));
                if (road.Tabel[i][j] % 2 == 1 && d > 1)
                    reach = std::max(reach, roundEven((d + 1.5) * 0.5 * dy));
            }
    const int top = h / 2 - reach;
    return QRect(0, top, w, h - 8 * lineHeight + letterHeight - top);
}

} // namespace

THelpScherm::THelpScherm(State& st, TelMainForm& menu)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      st_(st), menu_(menu) {
    setWindowTitle("Tellura Bovenbouw: Aanvullende informatie");
    setWindowModality(Qt::ApplicationModal);
    const double f = st_.fit.Factor;
    buildControls(f);
    mergeProgramPicture();
    setFixedSize(fittedClient(st_.fit, kClientWidth, kClientHeight));
    Memo1->setFixedHeight(Panel1->height() - Memo1->y() - st_.fit.Margin);
    // Read once: the scripts write their decimals with "." and are read with this.
    st_.script.DecimalSep = systemDecimalSep();
    enterPressesButtons(this);
}

THelpScherm::~THelpScherm() = default;

void THelpScherm::buildControls(double f) {
    setFont(windowFont(17, f));

    VelmoraLogo = new ImageBox(this);
    place(VelmoraLogo, 470, 5, 155, 126, f);
    VelmoraLogo->setCursor(Qt::PointingHandCursor);
    VelmoraLogo->onClick = [this] { VelmoraLogoClick(); };

    OKButton = new GlyphButton(this, GlyphButton::Layout::GlyphLeft);
    place(OKButton, 265, 415, 103, 34, f);
    OKButton->setText("OK");
    OKButton->setFont(windowFont(17, f));
    OKButton->setGlyph(okGlyph(scaled(18, f)));
    OKButton->setSpacing(scaled(15, f));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    place(Panel1, 15, 3, 606, 408, f);
    Panel1->setFont(windowFont(23, f));

    ProgramIcon = new ImageBox(Panel1);
    place(ProgramIcon, 5, 5, 216, 191, f);

    ProgramMemo = new QLabel(kProgramLines.join('\n'), Panel1);
    place(ProgramMemo, 275, 35, 296, 156, f);
    ProgramMemo->setFont(windowFont(23, f));
    ProgramMemo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(ProgramMemo, kBlack);

    Memo1 = new QTextEdit(Panel1);
    place(Memo1, 66, 256, 500, 145, f);
    Memo1->setFont(windowFont(16, f));
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFocusPolicy(Qt::NoFocus);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, kWhite);
    p.setColor(QPalette::Text, kBlue);
    Memo1->setPalette(p);
    Memo1->setPlainText(kInfoLines.join('\n'));
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

// The logo's white background takes the button face: each pixel is ANDed with it. The main
// menu shows the merged picture too.
void THelpScherm::mergeProgramPicture() {
    const QImage& logo = menu_.VelmoraLogo->image();
    Canvas icon(logo.width(), logo.height(), kButtonFace);
    icon.copyMode = CopyMode::Merge;
    icon.draw(0, 0, logo);
    ProgramIcon->setImage(icon.image());
    menu_.VelmoraLogo->setImage(icon.image());
}

void THelpScherm::openTopic(int tag, QWidget* opener) {
    tag_ = tag;
    opener_ = opener;
    show();
    raise();
    activateWindow();
    FormActivate();
}

void THelpScherm::FormActivate() {
    Canvas& tmp = st_.fit.TmpBitmap;
    tmp.setSize(width(), height());
    FillBitmap(tmp, kButtonFace);
    placeWindow(this, menu_.usableArea());
    drawn_.clear();
    if (opener_) opener_->hide();
    if (tag_ <= 0) {
        menu_.hide();
        VelmoraLogo->hide();
        Panel1->show();
    } else {
        Panel1->hide();
        VelmoraLogo->show();
        drawTopic();
    }
    OKButton->setFocus();
    update();
}

void THelpScherm::drawTopic() {
    Canvas& tmp = st_.fit.TmpBitmap;
    tmp.copyMode = CopyMode::Copy;
    tmp.stretchDraw(VelmoraLogo->geometry(), ProgramIcon->image());
    tmp.font.family = kFontFamily;
    tmp.font.italic = false;

    // The page moves the text cursor; a question waiting in the practice window keeps its own.
    const QPoint cursor = st_.surf.TextCursor;
    st_.series.DemoFlag = false;
    Script& sc = st_.script;
    bool readable = LoadScript(sc, "help.txt");
    bool ended = false;
    int lastX = roundEven(3 * st_.fit.Scale);
    while (!sc.ListBox.isEmpty()) {
        ParseScriptLine(sc);
        if (sc.field(1) == "[end]") {
            ended = true;
            break;
        }
        int topic = 0;
        if (scriptInt(sc.field(1), topic) && topic == tag_) drawLine(lastX);
    }
    st_.surf.TextCursor = cursor;
    update();
    // A file cut short is as unusable as a missing one; what was read stays on the page.
    if (!readable || !ended)
        showMessage(this, QMessageBox::Information, windowTitle(), "Foutje", st_.fit.Factor);
}

void THelpScherm::drawLine(int& lastX) {
    Canvas& tmp = st_.fit.TmpBitmap;
    Surfaces& s = st_.surf;
    Script& sc = st_.script;
    const int x0 = roundEven(3 * st_.fit.Scale);
    const int w = width();
    QString where = sc.field(2);
    if (sc.field(8) == "[pos]") {
        int a = 0, b = 0;
        s.TextCursor.setX(splitPair(where, a, b) && b != 0 ? roundEven(double(a) / b * w) + x0
                                                           : x0);
        where = "p";
    }
    double line = 0, size = 1;
    if (!scriptReal(sc, sc.field(3), line)) line = 0;
    if (!scriptReal(sc, sc.field(5), size) || size <= 0) size = 1;
    const bool bold = sc.field(7) == "Vet";
    const QString& text = sc.field(4);

    // Widths in the font the text is drawn in, so that "r" and "c" really end and centre.
    tmp.font.size = std::max(1, roundEven(s.FontSize * size));
    tmp.font.bold = bold;
    const int tw = tmp.textWidth(text);
    int x = lastX;
    if (where == "l")
        x = x0;
    else if (where == "p")
        x = s.TextCursor.x();
    else if (where == "r")
        x = w - tw - x0;
    else if (where == "c")
        x = (w - tw) / 2;
    lastX = x;

    const int y = roundEven(line * s.LineHeight);
    if (sc.field(8) == "[boven]") {
        const qsizetype slash = text.indexOf('/');
        if (slash < 0) return;
        s.TextCursor = QPoint(x, y);
        tmp.pen.width = std::max(1, roundEven(st_.fit.Scale));
        int bx = x, by = y;
        DrawBinomial(bx, by, text.left(slash), text.mid(slash + 1), QString(), tmp,
                     sc.ScriptColour);
        s.TextCursor.setX(bx);
        drawn_.push_back({QRect(x, y, bx - x, 2 * tmp.textHeight("n")), text});
    } else if (sc.field(8) == "[paden]") {
        const RoadNetwork road = helpNetwork();
        DrawRoadNetwork(tmp, road, s.LineHeight);
        drawn_.push_back(
            {networkArea(road, w, height(), s.LineHeight, tmp.textHeight("A")), "[paden]"});
    } else {
        WriteStyled(s, text, sc.ScriptColour, bold, x, line, size, tmp);
        if (!text.isEmpty()) drawn_.push_back({QRect(x, y, tw, tmp.textHeight(text)), text});
    }
}

void THelpScherm::VelmoraLogoClick() {
    tag_ = -1;
    FormActivate();
}

void THelpScherm::showOpener() {
    QWidget* back = opener_ ? opener_.data() : static_cast<QWidget*>(&menu_);
    back->show();
    if (back == &menu_) menu_.FormActivate();
}

void THelpScherm::OKButtonClick() {
    close();
}

void THelpScherm::closeEvent(QCloseEvent* event) {
    showOpener();
    event->accept();
}

void THelpScherm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, st_.fit.TmpBitmap.image());
}

} // namespace tellura
