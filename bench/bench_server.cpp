// The school's server: opening a class's overview of 200 pupils x 30 questions from it, beside
// a plain SELECT of the same rows in the same run; and what handing an answer to the record and
// the server adds to painting the next question, beside the record alone. The server parts run
// under bench/server.sh, which starts a PostgreSQL of its own; without it they are skipped.

#include "drawing/datafiles.h"
#include "ratios.h"
#include "record/overview.h"
#include "record/pgstore.h"
#include "record/recordwriter.h"
#include "series/layout.h"
#include "series/random.h"
#include "series/state.h"
#include "series/theme.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tellura;

namespace {

[[maybe_unused]] const bool kCompared = [] {
    bench::compareWith("BM_ServerOverview", "BM_ServerPlainSelect/0");
    bench::compareWith("BM_ServerOverview", "BM_ServerPlainSelect/1");
    bench::compareWith("BM_NextQuestionSent", "BM_NextQuestionRecorded");
    bench::compareWith("BM_NextQuestionRecorded", "BM_NextQuestionAlone");
    return true;
}();

bool haveServer() {
    return !qEnvironmentVariableIsEmpty("TELLURA_BENCH_SERVER");
}

ToetsKeuze classTest() {
    ToetsKeuze k;
    for (int t : {1, 2, 3, 5, 8})
        k.themes[t] = true;
    k.nivo = 2;
    k.vragen = 30;
    k.seed = 2026;
    return k;
}

// 200 pupils who each answered 30 questions, written once by the administrator.
bool seedClass(const QString& code) {
    PgStore admin;
    if (!admin.open({qEnvironmentVariable("PG_ADMIN"), {}})) return false;
    QSqlQuery q(QSqlDatabase::database(admin.connectionName(), false));
    if (!q.exec("TRUNCATE tellura.series, tellura.answer, tellura.retake")) return false;
    q.prepare("INSERT INTO tellura.series (key, started, ended, name, name_key, klas, code, nivo, "
              "items, points, max_points, outcomes) SELECT gen_random_uuid(), now() - interval "
              "'1 hour', now(), 'Leerling ' || i, 'leerling ' || i, '5V2', ?::text, 2, 30, 75, "
              "120, repeat('210', 10) FROM generate_series(1, 200) AS i");
    q.addBindValue(code);
    if (!q.exec()) return false;
    return q.exec("INSERT INTO tellura.answer (key, series_key, at, name, name_key, klas, code, "
                  "theme, kind, nivo, item, first_answer, second_answer, correct_answer, points, "
                  "mistake) SELECT gen_random_uuid(), s.key, s.started + n * interval '1 minute', "
                  "s.name, s.name_key, s.klas, s.code, 3, 0, 2, n, 10 + n % 4, "
                  "CASE WHEN n % 3 = 0 THEN 12 END, 12, 4, CASE WHEN n % 4 = 1 THEN 'dubbel "
                  "geteld' ELSE '' END FROM tellura.series s, generate_series(1, 30) AS n");
}

struct Teacher {
    PgStore store;
    QString code = encodeToets(classTest());
    bool ready = false;
    Teacher() {
        ready =
            haveServer() && seedClass(code) && store.open({qEnvironmentVariable("PG_TEACHER"), {}});
    }
};

Teacher& teacher() {
    static Teacher t;
    return t;
}

// Baseline: the same rows of both tables, every column read, nothing made of them; /0 as the
// driver converts them, /1 every column as text, which leaves the driver almost nothing to do.
void BM_ServerPlainSelect(benchmark::State& state) {
    Teacher& t = teacher();
    if (!t.ready) return state.SkipWithError("no server: run bench/server.sh");
    const QSqlDatabase db = QSqlDatabase::database(t.store.connectionName(), false);
    const bool asText = state.range(0) == 1;
    const char* const plain[] = {"SELECT * FROM tellura.series WHERE code = ?",
                                 "SELECT * FROM tellura.answer WHERE code = ?"};
    const char* const text[] = {
        "SELECT key::text, started::text, ended::text, name, name_key, klas, code, nivo::text, "
        "items::text, points::text, max_points::text, outcomes FROM tellura.series WHERE code = ?",
        "SELECT key::text, series_key::text, at::text, name, name_key, klas, code, theme::text, "
        "kind::text, nivo::text, item::text, first_answer::text, second_answer::text, "
        "correct_answer::text, points::text, mistake FROM tellura.answer WHERE code = ?"};
    for (auto _ : state) {
        int cells = 0;
        for (const char* sql : asText ? text : plain) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(sql);
            q.addBindValue(t.code);
            q.exec();
            const int columns = q.record().count();
            while (q.next())
                for (int c = 0; c < columns; ++c)
                    cells += q.value(c).isValid();
        }
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ServerPlainSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the overview window does: the teacher's rows, then the class's overview of them.
void BM_ServerOverview(benchmark::State& state) {
    Teacher& t = teacher();
    if (!t.ready) return state.SkipWithError("no server: run bench/server.sh");
    const ToetsKeuze k = classTest();
    for (auto _ : state) {
        const ClassOverview o =
            buildOverview(k, t.store.classResults(t.code), t.store.classAnswers(t.code), {});
        if (o.pupils.size() != 200) return state.SkipWithError("the class was not read whole");
        benchmark::DoNotOptimize(o.questions.data());
    }
}
BENCHMARK(BM_ServerOverview)->Unit(benchmark::kMillisecond);

struct NullHost : ThemeHost {
    void openAnswer(const QString&, const QString&, int) override {}
    void hideChoice() override {}
    void refresh() override {}
    void reportMissingFile(const QString&) override {}
};

// A judged answer handed to the record (and with it to the server), then the next question
// painted; the writer is given time to finish between iterations, as between a pupil's
// questions, but its work overlaps the painting it follows.
void nextQuestion(benchmark::State& state, RecordWriter* writer) {
    State st;
    st.fit = fitScreen(1920, 1080);
    createPracticeSurfaces(st.surf, st.fit);
    loadBitmap("bar.bmp", st.BarBitmap, QSize(400, 225));
    st.series.NivoIndex = 2;
    ClockRandom random(20261221);
    NullHost host;
    const ThemeRegistry themes = makeThemes();
    ThemeBase* generator = themes.find(3);
    SeriesResult s;
    s.key = newRowKey();
    s.started = QDateTime::currentDateTimeUtc();
    s.name = "Anna de Vries";
    s.mode = SeriesMode::Klassentoets;
    s.code = encodeToets(classTest());
    s.nivo = 3;
    if (writer) writer->storeSeries(s);
    int item = 0;
    for (auto _ : state) {
        if (writer) {
            AnsweredQuestion a;
            a.key = newRowKey();
            a.seriesKey = s.key;
            a.at = QDateTime::currentDateTimeUtc();
            a.name = s.name;
            a.mode = s.mode;
            a.code = s.code;
            a.theme = 3;
            a.nivo = 3;
            a.item = ++item % 30 + 1;
            a.firstAnswer = 54;
            a.correctAnswer = 54;
            a.points = 4;
            writer->storeAnswer(a);
        }
        FillBitmap(st.surf.TextBitmap, kButtonFace);
        FillBitmap(st.surf.PictureBitmap, kButtonFace);
        FrameBitmap(st.surf.PictureBitmap, Qt::black);
        resetSurfaceFonts(st.surf);
        st.series.Attempt = 0;
        ThemeContext ctx{st, random, host, CurrentNivo(st.series)};
        generator->generate(ctx);
        benchmark::DoNotOptimize(st.series.CorrectAnswer);
        if (writer) {
            state.PauseTiming();
            writer->flush();
            state.ResumeTiming();
        }
    }
}

void BM_NextQuestionAlone(benchmark::State& state) {
    nextQuestion(state, nullptr);
}
BENCHMARK(BM_NextQuestionAlone)->Unit(benchmark::kMicrosecond);

void BM_NextQuestionRecorded(benchmark::State& state) {
    QTemporaryDir dir;
    RecordWriter writer(dir.filePath("tellura.sqlite"));
    nextQuestion(state, &writer);
}
BENCHMARK(BM_NextQuestionRecorded)->Unit(benchmark::kMicrosecond);

void BM_NextQuestionSent(benchmark::State& state) {
    if (!haveServer()) return state.SkipWithError("no server: run bench/server.sh");
    QTemporaryDir dir;
    RecordWriter writer(dir.filePath("tellura.sqlite"), {qEnvironmentVariable("PG_PUPIL1"), {}});
    nextQuestion(state, &writer);
}
BENCHMARK(BM_NextQuestionSent)->Unit(benchmark::kMicrosecond);

} // namespace
