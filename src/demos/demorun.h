#pragma once

// What one run of the demonstration interpreter keeps from line to line, shared by the
// interpreter's own files (demonstr.cpp, demolattice.cpp) and no one else.

#include "demos/demonstr.h"
#include "demos/script.h"
#include "drawing/canvas.h"
#include "series/state.h"

namespace tellura {

// Everything one run keeps from line to line.
struct Run {
    DemoContext& ctx;
    int x0 = 0;
    double X = 0;
    double Line = 0;
    double Size = 1;
    bool stop = false;
    bool ranOut = false;

    Surfaces& surf() { return ctx.st.surf; }
    Script& sc() { return ctx.st.script; }
    const QString& f(int i) { return ctx.st.script.field(i); }
    int LH() { return ctx.st.surf.LineHeight; }
    Canvas& target() {
        return f(8) == QLatin1String("R") ? surf().PictureBitmap : surf().TextBitmap;
    }
    // A line that cannot be read is skipped; the reason is kept for the script's author.
    void skip(const QString& why) {
        ctx.st.demo.problems << why + ": " + sc().field(1) + "," + f(2) + "," + f(3) + ",'" + f(4) +
                                    "'," + f(5) + "," + f(6) + "," + f(7) + "," + f(8);
    }
    bool real(int field, double& v) { return scriptReal(sc(), f(field), v); }
    bool whole(int field, int& v) { return scriptInt(f(field), v); }
};

// A "[rooster]" line: a lattice, its crossings, a route or the counts.
void roosterLine(Run& run);
// A wipe of the picture between two lines takes the lattice's letters and counts in it along.
void forgetWiped(Run& run, double firstLine, double lastLine);

} // namespace tellura
