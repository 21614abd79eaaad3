// How long a new question, a whole demonstration and start-up take, each beside a baseline
// measured in the same run.

#include "demos/demoplay.h"
#include "drawing/datafiles.h"
#include "maths/wiskhulp.h"
#include "series/layout.h"
#include "series/random.h"
#include "series/state.h"
#include "themes/overigetelmix.h"
#include "ui/program.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace tellura;

namespace {

struct NullHost : ThemeHost {
    void openAnswer(const QString&, const QString&, int) override {}
    void hideChoice() override {}
    void refresh() override {}
    void reportMissingFile(const QString&) override {}
};

// The surfaces exactly as the practice window makes them at 1920 x 1080.
State fittedState() {
    State st;
    st.fit = fitScreen(1920, 1080);
    createPracticeSurfaces(st.surf, st.fit);
    loadBitmap("bar.bmp", st.BarBitmap, QSize(400, 225));
    return st;
}

// Baseline: clearing both surfaces, which every new question does anyway.
void BM_ClearSurfaces(benchmark::State& state) {
    State st = fittedState();
    for (auto _ : state) {
        FillBitmap(st.surf.TextBitmap, kButtonFace);
        FillBitmap(st.surf.PictureBitmap, kButtonFace);
        FrameBitmap(st.surf.PictureBitmap, Qt::black);
        benchmark::DoNotOptimize(st.surf.PictureBitmap.image().constBits());
    }
}
BENCHMARK(BM_ClearSurfaces)->Unit(benchmark::kMicrosecond);

// A new question of each theme, surfaces cleared first as "Doorgaan" does.
void BM_Question(benchmark::State& state) {
    const int theme = static_cast<int>(state.range(0));
    State st = fittedState();
    st.series.NivoIndex = 2;
    st.series.PracticeFlag = true;
    ClockRandom random(20261221);
    NullHost host;
    const ThemeRegistry themes = makeThemes();
    ThemeBase* generator = themes.find(theme);
    if (!generator) {
        state.SkipWithError("theme not built");
        return;
    }
    for (auto _ : state) {
        FillBitmap(st.surf.TextBitmap, kButtonFace);
        FillBitmap(st.surf.PictureBitmap, kButtonFace);
        FrameBitmap(st.surf.PictureBitmap, Qt::black);
        resetSurfaceFonts(st.surf);
        st.series.Attempt = 0;
        ThemeContext ctx{st, random, host};
        generator->generate(ctx);
        benchmark::DoNotOptimize(st.series.CorrectAnswer);
    }
}
BENCHMARK(BM_Question)->DenseRange(1, kThemeCount)->Unit(benchmark::kMicrosecond);

// Each kind of the mix theme at Prof !, which the theme otherwise takes in turn.
void BM_MixKind(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    State st = fittedState();
    st.series.NivoIndex = 2;
    st.series.PracticeFlag = true;
    ClockRandom random(20261221);
    NullHost host;
    const ThemeRegistry themes = makeThemes();
    ThemeBase* mix = themes.find(kMixTheme);
    for (auto _ : state) {
        FillBitmap(st.surf.TextBitmap, kButtonFace);
        FillBitmap(st.surf.PictureBitmap, kButtonFace);
        FrameBitmap(st.surf.PictureBitmap, Qt::black);
        resetSurfaceFonts(st.surf);
        st.series.Attempt = 0;
        st.series.VariantCounter[kMixTheme] = kind - 1;
        ThemeContext ctx{st, random, host};
        mix->generate(ctx);
        benchmark::DoNotOptimize(st.series.CorrectAnswer);
    }
}
BENCHMARK(BM_MixKind)->DenseRange(1, kMixKinds)->Unit(benchmark::kMicrosecond);

// A whole demonstration from its first line to "[end]": every run of "Doorgaan" and every
// answer, with loading the script. The fixture uses every tag and the minibus step.
QByteArray demoFixture() {
    QFile f(QStringLiteral(TELLURA_DEMO_FIXTURE));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_WholeDemonstration(benchmark::State& state) {
    const QByteArray script = demoFixture();
    if (script.isEmpty()) return state.SkipWithError("no demonstration fixture");
    State st = fittedState();
    st.series.DemoFlag = true;
    int steps = 0;
    for (auto _ : state) {
        FillBitmap(st.surf.TextBitmap, kButtonFace);
        FillBitmap(st.surf.PictureBitmap, kButtonFace);
        FrameBitmap(st.surf.PictureBitmap, Qt::black);
        st.demo = DemoState{};
        loadScriptText(st.script, script);
        RecordingDemoHost host;
        const DemoPlay play = playDemo(st, host, {"1140"});
        steps = 1 + play.presses + play.answers;
        benchmark::DoNotOptimize(st.surf.PictureBitmap.image().constBits());
    }
    state.counters["runs"] = steps;
}
BENCHMARK(BM_WholeDemonstration)->Unit(benchmark::kMicrosecond);

// Baseline: filling both surfaces as often as the demonstration has runs (eight).
void BM_FillSurfacesPerRun(benchmark::State& state) {
    State st = fittedState();
    for (auto _ : state) {
        for (int run = 0; run < 8; ++run) {
            FillBitmap(st.surf.TextBitmap, kButtonFace);
            FillBitmap(st.surf.PictureBitmap, kButtonFace);
            benchmark::DoNotOptimize(st.surf.PictureBitmap.image().constBits());
        }
    }
}
BENCHMARK(BM_FillSurfacesPerRun)->Unit(benchmark::kMicrosecond);

void BM_CountingTable(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 1; n <= 25; ++n)
            for (int k = 0; k <= n; ++k)
                benchmark::DoNotOptimize(Combinaties(n, k));
}
BENCHMARK(BM_CountingTable)->Unit(benchmark::kMicrosecond);

// Baseline: an empty window of the same size.
void BM_EmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget w;
        w.resize(1912, 1048);
        w.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        Program p(QRect(0, 0, 1920, 1080));
        p.start();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
