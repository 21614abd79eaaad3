#pragma once

// A theme without a window: the state of a fitted screen, a scripted or seeded random source
// and a host that notes what the theme asked of the window.

#include "series/random.h"
#include "series/state.h"
#include "series/theme.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <random>
#include <vector>

namespace tellura::testing {

struct FakeHost : ThemeHost {
    struct Opened {
        QString label;
        QString hint;
        int top;
    };
    std::vector<Opened> opened;
    int choiceHidden = 0;
    int refreshed = 0;

    void openAnswer(const QString& label, const QString& hint, int top) override {
        opened.push_back({label, hint, top});
    }
    void hideChoice() override { ++choiceHidden; }
    void refresh() override { ++refreshed; }
    std::vector<QString> missing;
    void reportMissingFile(const QString& bareName) override { missing.push_back(bareName); }
};

// Reproducible draws for tests that draw many problems.
struct SeededRandom : RandomSource {
    std::mt19937 engine;
    explicit SeededRandom(unsigned seed) : engine(seed) {}
    int next(int n) override {
        return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine);
    }
};

// The surfaces of the practice window on a screen of the given size, as the window makes them.
inline State makeState(int screenWidth = 640, int screenHeight = 480) {
    State st;
    st.fit = fitScreen(screenWidth, screenHeight);
    const double f = st.fit.Factor;
    const int clientW = screenWidth - 8;
    const int clientH = screenHeight - 33;
    const int bar = scaled(43, f);
    const int top = scaled(3, f);
    const QSize picture(clientW - scaled(230, f) - st.fit.Margin, clientH - bar - 2 * top);
    const QSize text(scaled(228, f), clientH - bar - scaled(30, f) - scaled(35, f) - 2 * top);
    createSurfaces(st.surf, st.fit, text, picture, pointsFromPixels(scaled(17, f)));
    FillBitmap(st.surf.TextBitmap, kButtonFace);
    FillBitmap(st.surf.PictureBitmap, kButtonFace);
    return st;
}

// Runs in a fresh folder holding a damaged copy of one data file; the working directory is
// searched first, so the damaged copy shadows the program's own.
struct DamagedDataFile {
    QTemporaryDir dir;
    QString before = QDir::currentPath();
    explicit DamagedDataFile(const QString& bareName) {
        QFile broken(dir.filePath(bareName));
        if (broken.open(QIODevice::WriteOnly)) broken.write("BM this is no bitmap");
        QDir::setCurrent(dir.path());
    }
    ~DamagedDataFile() { QDir::setCurrent(before); }
};

// All text written on a canvas, joined in the order it was written.
inline QString joined(const std::vector<DrawnText>& log) {
    QString all;
    for (const DrawnText& t : log)
        all += t.text;
    return all;
}

} // namespace tellura::testing
