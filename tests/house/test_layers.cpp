// The layers of src/: a folder includes only from its own layer and those below it, so that the
// arithmetic never learns of the canvas, the rules never of a theme, and nothing but the
// program's start knows the windows. Nor do units include each other round in a circle, a
// header and its source counting as one unit: each can be read, and tested, before the next.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSrc = QStringLiteral(TELLURA_TEST_DATA_DIR "/../../src");

// Lowest first; folders on one layer do not include each other.
const QHash<QString, int>& layers() {
    static const QHash<QString, int> rank{
        {"maths", 0},  {"drawing", 0}, {"files", 0}, {"series", 1}, {"record", 2},
        {"themes", 2}, {"demos", 3},   {"ui", 4},    {"app", 5},
    };
    return rank;
}

struct Include {
    QString file;   // "series/state.h"
    QString target; // "themes/wegentellen.h"
};

std::vector<Include> projectIncludes() {
    static const QRegularExpression line(R"re(^\s*#\s*include\s*"([^"]+)")re",
                                         QRegularExpression::MultilineOption);
    std::vector<Include> found;
    QDirIterator it(kSrc, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QString file = QDir(kSrc).relativeFilePath(path);
        for (auto m = line.globalMatch(text); m.hasNext();)
            found.push_back({file, m.next().captured(1)});
    }
    return found;
}

QString folderOf(const QString& path) {
    return path.section('/', 0, 0);
}

// "ui/mainmenu.h" and "ui/mainmenu.cpp" are the one unit "ui/mainmenu".
QString unitOf(const QString& path) {
    return path.section('.', 0, 0);
}

using Graph = QHash<QString, QSet<QString>>;

Graph unitGraph(const std::vector<Include>& includes) {
    Graph g;
    for (const Include& in : includes) {
        const QString from = unitOf(in.file);
        const QString to = unitOf(in.target);
        g[from];
        if (from != to) g[from].insert(to);
    }
    return g;
}

// Tarjan's strongly connected components; every component of more than one unit is a circle,
// its units sorted.
std::vector<QStringList> circlesOf(const Graph& g) {
    struct Mark {
        int index = 0;
        int low = 0;
        bool onStack = false;
    };
    QHash<QString, Mark> marks;
    QStringList stack;
    std::vector<QStringList> circles;
    int next = 0;
    std::function<void(const QString&)> visit = [&](const QString& v) {
        marks[v] = {next, next, true};
        ++next;
        stack.append(v);
        for (const QString& w : g.value(v)) {
            if (!marks.contains(w)) {
                visit(w);
                marks[v].low = std::min(marks[v].low, marks[w].low);
            } else if (marks[w].onStack) {
                marks[v].low = std::min(marks[v].low, marks[w].index);
            }
        }
        if (marks[v].low != marks[v].index) return;
        QStringList component;
        QString w;
        do {
            w = stack.takeLast();
            marks[w].onStack = false;
            component.append(w);
        } while (w != v);
        if (component.size() < 2) return;
        component.sort();
        circles.push_back(component);
    };
    QStringList units = g.keys();
    units.sort(); // the same order, and the same report, at every run
    for (const QString& u : units)
        if (!marks.contains(u)) visit(u);
    return circles;
}

} // namespace

TEST(Layers, EveryFolderHasALayer) {
    for (const QString& sub : QDir(kSrc).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(layers().contains(sub)) << "src/" << sub.toStdString() << " has no layer";
}

TEST(Layers, IncludesRunDownwardOnly) {
    const auto includes = projectIncludes();
    ASSERT_GT(includes.size(), 100u);
    for (const Include& in : includes) {
        const QString from = folderOf(in.file);
        const QString to = folderOf(in.target);
        ASSERT_TRUE(in.target.contains('/')) << in.file.toStdString() << " includes \""
                                             << in.target.toStdString() << "\" without its folder";
        ASSERT_TRUE(layers().contains(to)) << in.target.toStdString();
        if (from == to) continue;
        EXPECT_LT(layers().value(to), layers().value(from))
            << in.file.toStdString() << " includes " << in.target.toStdString();
    }
}

TEST(Layers, FindsEveryCircleOfUnits) {
    Graph g;
    g["a/x"] = {"a/y"};
    g["a/y"] = {"a/z"};
    g["a/z"] = {"a/x", "a/w"};
    g["a/w"] = {};
    g["b/p"] = {"b/q"};
    g["b/q"] = {"b/p"};
    g["b/r"] = {"b/p"};
    EXPECT_EQ(circlesOf(g).size(), 2u);
    EXPECT_TRUE(std::ranges::count(circlesOf(g), QStringList{"a/x", "a/y", "a/z"}) == 1);
    EXPECT_TRUE(std::ranges::count(circlesOf(g), QStringList{"b/p", "b/q"}) == 1);
    // A header and its source are one unit: a source including its own header is no circle,
    // a header including a unit that includes its source is.
    const Graph own = unitGraph({{"c/a.cpp", "c/a.h"}, {"c/a.h", "c/b.h"}});
    EXPECT_TRUE(circlesOf(own).empty());
    const Graph round = unitGraph({{"c/a.h", "c/b.h"}, {"c/b.cpp", "c/a.h"}});
    EXPECT_EQ(circlesOf(round), std::vector<QStringList>{QStringList({"c/a", "c/b"})});
}

TEST(Layers, NoUnitsIncludeEachOtherInACircle) {
    const auto includes = projectIncludes();
    ASSERT_GT(includes.size(), 100u);
    for (const QStringList& circle : circlesOf(unitGraph(includes)))
        ADD_FAILURE() << "these units include each other in a circle: "
                      << circle.join(", ").toStdString();
}

// A theme's own header is for the themes and the registry alone: what the demonstrations and
// the windows share with a theme, a picture or its plain data, lives in a lower folder.
TEST(Layers, NoUnitOutsideTheThemesIncludesATheme) {
    const auto includes = projectIncludes();
    ASSERT_GT(includes.size(), 100u);
    for (const Include& in : includes) {
        if (folderOf(in.target) != "themes" || folderOf(in.file) == "themes") continue;
        EXPECT_EQ(in.target.toStdString(), "themes/themes.h")
            << in.file.toStdString() << " includes " << in.target.toStdString();
    }
}
