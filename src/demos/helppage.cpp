#include "demos/helppage.h"

#include "demos/demodraw.h"
#include "demos/script.h"
#include "maths/wiskhulp.h"
#include "series/state.h"
#include "themes/wegentellen.h"

#include <cmath>

namespace tellura {

namespace {

// "a/b" as two whole numbers, a share of the width that a pixel sum can hold.
bool splitPair(const QString& text, int& a, int& b) {
    const qsizetype slash = text.indexOf('/');
    return slash > 0 && scriptInt(text.left(slash), a) && scriptInt(text.mid(slash + 1), b) &&
           b != 0 && std::abs(double(a) / b) <= kScriptRealLimit;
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

struct PageRun {
    State& st;
    Canvas& page;
    int w;
    int h;
    int x0;
    int lastX;
    HelpPage out;
};

void drawLine(PageRun& run) {
    Canvas& tmp = run.page;
    Surfaces& s = run.st.surf;
    Script& sc = run.st.script;
    const int x0 = run.x0;
    const int w = run.w;
    QString where = sc.field(2);
    if (sc.field(8) == "[pos]") {
        int a = 0, b = 0;
        s.TextCursor.setX(splitPair(where, a, b) ? roundEven(double(a) / b * w) + x0 : x0);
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
    int x = run.lastX;
    if (where == "l")
        x = x0;
    else if (where == "p")
        x = s.TextCursor.x();
    else if (where == "r")
        x = w - tw - x0;
    else if (where == "c")
        x = (w - tw) / 2;
    run.lastX = x;

    const int y = roundEven(line * s.LineHeight);
    if (sc.field(8) == "[boven]") {
        const qsizetype slash = text.indexOf('/');
        if (slash < 0) return;
        s.TextCursor = QPoint(x, y);
        tmp.pen.width = std::max(1, roundEven(run.st.fit.Scale));
        int bx = x, by = y;
        DrawBinomial(bx, by, text.left(slash), text.mid(slash + 1), QString(), tmp,
                     sc.ScriptColour);
        s.TextCursor.setX(bx);
        run.out.pieces.push_back({QRect(x, y, bx - x, 2 * tmp.textHeight("n")), text});
    } else if (sc.field(8) == "[paden]") {
        const RoadNetwork road = helpNetwork();
        DrawRoadNetwork(tmp, road, s.LineHeight);
        run.out.pieces.push_back(
            {networkArea(road, w, run.h, s.LineHeight, tmp.textHeight("A")), "[paden]"});
    } else {
        WriteStyled(s, text, sc.ScriptColour, bold, x, line, size, tmp);
        if (!text.isEmpty())
            run.out.pieces.push_back({QRect(x, y, tw, tmp.textHeight(text)), text});
    }
}

} // namespace

HelpPage drawHelpTopic(State& st, Canvas& page, int topic, int width, int height) {
    const int x0 = roundEven(3 * st.fit.Scale);
    PageRun run{st, page, width, height, x0, x0, {}};
    Script& sc = st.script;
    while (!sc.ListBox.isEmpty()) {
        ParseScriptLine(sc);
        if (sc.field(1) == "[end]") {
            run.out.ended = true;
            break;
        }
        int lineTopic = 0;
        if (scriptInt(sc.field(1), lineTopic) && lineTopic == topic) drawLine(run);
    }
    return run.out;
}

} // namespace tellura
