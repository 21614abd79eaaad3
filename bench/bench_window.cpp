// What a pupil waits for in the practice window: "Doorgaan" asks a new question and both
// paint boxes are painted, and the same with a wrong second try and its worked answer; each
// beside clearing the two surfaces of the same window in the same run.

#include "drawing/datafiles.h"
#include "practicedriver.h"
#include "ratios.h"
#include "series/random.h"
#include "ui/program.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace tellura;

namespace {

const QSize kScreens[] = {{1920, 1080}, {3840, 2160}};

std::string screenName(QSize s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The program on a screen of the given size with a seeded random source, its practice window
// open on one theme at one level and the first question asked.
struct PracticeRun {
    std::unique_ptr<Program> p;
    QImage text;
    QImage picture;

    PracticeRun(QSize screen, int theme, int nivo) {
        p = std::make_unique<Program>(QRect(QPoint(0, 0), screen));
        p->random = ClockRandom(20261221u + static_cast<unsigned>(100 * theme + nivo));
        p->start();
        p->menu->OefenButton->click();
        TelTestForm& w = *p->practice;
        if (theme > 0) {
            if (ui(w).CheckBoxes[theme]->isEnabled()) ui(w).CheckBoxes[theme]->click();
            ui(w).NivoItems[nivo - 1]->click();
            ui(w).StartButton->click();
        }
        text = QImage(ui(w).Tekst->size(), QImage::Format_RGB32);
        picture = QImage(ui(w).Plaatje->size(), QImage::Format_RGB32);
        QApplication::processEvents();
    }
    // Both boxes painted as the window paints them.
    void paintBoxes() {
        ui(*p->practice).Tekst->render(&text);
        ui(*p->practice).Plaatje->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    void nextQuestion() {
        p->st.series.Attempt = 0; // the previous question counts as judged
        p->practice->ContinueButtonClick();
        paintBoxes();
    }
    void wrongTwice() {
        SeriesState& s = p->st.series;
        s.Attempt = 2;
        s.GivenAnswer = s.CorrectAnswer + 1;
        p->practice->JudgeAnswer();
        paintBoxes();
    }
};

void clearSurfaces(benchmark::State& state, QSize screen) {
    PracticeRun run(screen, 0, 1);
    Surfaces& surf = run.p->st.surf;
    for (auto _ : state) {
        FillBitmap(surf.TextBitmap, kButtonFace);
        FillBitmap(surf.PictureBitmap, kButtonFace);
        FrameBitmap(surf.PictureBitmap, Qt::black);
        benchmark::DoNotOptimize(surf.PictureBitmap.image().constBits());
    }
}

void question(benchmark::State& state, QSize screen, int theme, int nivo) {
    PracticeRun run(screen, theme, nivo);
    for (auto _ : state)
        run.nextQuestion();
}

void explanation(benchmark::State& state, QSize screen, int theme, int nivo) {
    PracticeRun run(screen, theme, nivo);
    for (auto _ : state) {
        run.nextQuestion();
        run.wrongTwice();
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (QSize screen : kScreens) {
        const std::string at = "Window/" + screenName(screen) + "/";
        const std::string clear = at + "clear";
        benchmark::RegisterBenchmark(clear.c_str(), clearSurfaces, screen)
            ->Unit(benchmark::kMicrosecond);
        for (int theme = 1; theme <= kThemeCount; ++theme)
            for (int nivo = 1; nivo <= 3; ++nivo) {
                const std::string which =
                    "theme:" + std::to_string(theme) + "/level:" + std::to_string(nivo);
                benchmark::RegisterBenchmark((at + "question/" + which).c_str(), question, screen,
                                             theme, nivo)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark((at + "explained/" + which).c_str(), explanation,
                                             screen, theme, nivo)
                    ->Unit(benchmark::kMicrosecond);
            }
        bench::compareWith(at, clear);
    }
    return true;
}();

} // namespace
