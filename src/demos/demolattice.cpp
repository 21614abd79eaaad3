// The interpreter's "[rooster]" lines: the lattice drawn on the picture, its lettered
// crossings, routes and route counts, and what a wipe takes of them.

#include "demos/demodraw.h"
#include "demos/demorun.h"
#include "drawing/colours.h"
#include "series/state.h"

#include <algorithm>

namespace tellura {

namespace {

bool latticeSize(Run& run, int& cols, int& rows) {
    if (!run.whole(3, cols) || !run.whole(4, rows) || cols < 0 || rows < 0 ||
        cols >= kRoosterFullSize || rows >= kRoosterFullSize) {
        run.skip("[rooster] columns and rows");
        return false;
    }
    return true;
}

bool latticeNode(Run& run, int& a, int& b) {
    const Surfaces& s = run.surf();
    if (!run.whole(7, a) || !run.whole(8, b) || a < 0 || b < 0 || a > s.RoosterCols ||
        b > s.RoosterRows) {
        run.skip("[rooster] node");
        return false;
    }
    return true;
}

// A lettered disc drawn on crossing (i, j), noted so that routes and counts keep off it.
void letterNode(Run& run, int i, int j, QChar letter, const QColor& colour) {
    Surfaces& s = run.surf();
    std::vector<LatticeLetter>& letters = run.ctx.st.demo.letters;
    std::erase_if(letters, [&](const LatticeLetter& l) { return l.i == i && l.j == j; });
    letters.push_back({i, j, letter, colour, s.PictureBitmap.font});
    DrawRoosterNode(s, i, j, letter, s.PictureBitmap, colour);
}

const LatticeLetter* letterAt(const DemoState& d, int i, int j) {
    for (const LatticeLetter& l : d.letters)
        if (l.i == i && l.j == j) return &l;
    return nullptr;
}

// DrawRooster has just drawn A and B in red: they are lettered crossings as well.
void noteCorners(Run& run) {
    const Surfaces& s = run.surf();
    std::vector<LatticeLetter>& letters = run.ctx.st.demo.letters;
    const CanvasFont font = s.PictureBitmap.font;
    for (const LatticeLetter& corner :
         {LatticeLetter{0, 0, QLatin1Char('A'), kRed, font},
          LatticeLetter{s.RoosterCols, s.RoosterRows, QLatin1Char('B'), kRed, font}}) {
        std::erase_if(letters,
                      [&](const LatticeLetter& l) { return l.i == corner.i && l.j == corner.j; });
        letters.push_back(corner);
    }
}

// A route is drawn through the middle of the discs on its way; the discs it passes are drawn
// again on top, so that their letters stay whole.
void drawRoute(Run& run, const QString& path, const QColor& colour) {
    Surfaces& s = run.surf();
    Canvas& pic = s.PictureBitmap;
    DrawRoosterPath(s, path, colour);
    int i = 0;
    int j = 0;
    std::vector<QPoint> passed{{0, 0}};
    for (const QChar step : path) {
        (step == QLatin1Char('h') ? i : j) += 1;
        passed.emplace_back(i, j);
    }
    const CanvasFont font = pic.font;
    for (const LatticeLetter& l : run.ctx.st.demo.letters) {
        if (std::find(passed.begin(), passed.end(), QPoint(l.i, l.j)) == passed.end()) continue;
        pic.font = l.font;
        DrawRoosterNode(s, l.i, l.j, l.letter, pic, l.colour);
    }
    pic.font = font;
}

// The count of every crossing of 0..cols x 0..rows, beside it, where it is not 0 and not
// already shown: right of and below the crossing, or below the disc of a lettered one.
void writeCounts(Run& run, int cols, int rows) {
    State& st = run.ctx.st;
    Surfaces& s = st.surf;
    Canvas& pic = s.PictureBitmap;
    DemoState& d = st.demo;
    const CanvasFont font = pic.font;
    const int dot = roundEven(2 * s.Scale);
    pic.brush.clear = true;
    for (int i = 0; i <= cols; ++i)
        for (int j = 0; j <= rows; ++j) {
            const std::int32_t c = CountRoosterPaths(st.rooster, s, i, j);
            if (c <= 0) continue;
            const bool shown = std::any_of(d.counts.begin(), d.counts.end(), [&](auto& k) {
                return k.i == i && k.j == j && k.count == c;
            });
            if (shown) continue;
            int below = 4;
            if (const LatticeLetter* l = letterAt(d, i, j)) {
                pic.font = l->font;
                below = std::max(4, DiscRadius(pic, QString(l->letter), dot));
                pic.font = font;
            }
            const QString number = QString::number(c);
            pic.font.size = std::max(12, font.size / 2);
            // A count wider than the picture holds at this size (after a script's huge font)
            // is written as large as still fits.
            const int room = pic.width() - 1;
            int w = pic.textWidth(number);
            while (room > 0 && w > room && pic.font.size > 6) {
                const long long fit = static_cast<long long>(pic.font.size) * room / w;
                pic.font.size = static_cast<int>(std::clamp<long long>(fit, 6, pic.font.size - 1));
                w = pic.textWidth(number);
            }
            // Right of the crossing, but on the picture: the last column is near its edge.
            int x = std::min(RoosterX(s, i) + 4, pic.width() - w - 1);
            int y = RoosterY(s, j) + below;
            const QRect cell(x, y, w, pic.textHeight(number));
            WriteText(x, y, number, Qt::black, pic);
            d.counts.push_back({i, j, c, cell});
            pic.font.size = font.size;
        }
}

} // namespace

// A wipe of the picture takes the lattice's letters and counts in its band with it.
void forgetWiped(Run& run, double firstLine, double lastLine) {
    const Surfaces& s = run.surf();
    const int top = roundEven(firstLine * s.LineHeight) + 1;
    const int bottom = roundEven(lastLine * s.LineHeight) + 2;
    DemoState& d = run.ctx.st.demo;
    std::erase_if(d.letters, [&](const LatticeLetter& l) {
        const int y = RoosterY(s, l.j);
        return y >= top && y < bottom;
    });
    std::erase_if(d.counts, [&](const LatticeCount& c) {
        return c.cell.bottom() >= top && c.cell.top() < bottom;
    });
}

void roosterLine(Run& run) {
    State& st = run.ctx.st;
    Surfaces& s = st.surf;
    Rooster& r = st.rooster;
    int sub = -1;
    if (!run.whole(2, sub)) return;
    int cols = 0;
    int rows = 0;
    switch (sub) {
    case 0:
        drawRoute(run, run.f(4), st.script.ScriptColour);
        break;
    case 1:
    case 3:
        if (!latticeSize(run, cols, rows)) return;
        RoosterFull(r);
        s.RoosterCols = cols;
        s.RoosterRows = rows;
        // A new lattice: what was shown of the last one no longer lies where it was.
        st.demo.letters.clear();
        st.demo.counts.clear();
        DrawRooster(r, s, cols, rows);
        noteCorners(run);
        if (sub == 1) {
            const struct {
                char letter;
                int i, j;
            } nodes[4] = {{'P', 2, 1}, {'R', 3, 1}, {'Q', 2, 2}, {'S', 3, 2}};
            for (const auto& n : nodes)
                letterNode(run, n.i, n.j, QLatin1Char(n.letter), kFuchsia);
            writeCounts(run, 3, 1);
            writeCounts(run, 2, 2);
        }
        break;
    case 2:
        if (!latticeSize(run, cols, rows)) return;
        writeCounts(run, cols, rows);
        break;
    case 4: {
        int a = 0;
        int b = 0;
        if (run.f(4).isEmpty()) {
            run.skip("[rooster] 4 needs a letter");
            return;
        }
        if (!latticeNode(run, a, b)) return;
        letterNode(run, a, b, run.f(4)[0], st.script.ScriptColour);
        break;
    }
    case 5: {
        int a = 0;
        int b = 0;
        if (!latticeNode(run, a, b)) return;
        for (int i = a + 1; i <= s.RoosterCols; ++i)
            for (int j = 0; j < b; ++j)
                r.Flags[i][j] = 0;
        for (int i = 0; i < a; ++i)
            for (int j = b + 1; j <= s.RoosterRows; ++j)
                r.Flags[i][j] = 0;
        DrawRooster(r, s, s.RoosterCols, s.RoosterRows);
        noteCorners(run);
        break;
    }
    default:
        break;
    }
}

} // namespace tellura
