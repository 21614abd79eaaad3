// The layers of src/: a folder includes only from its own layer and those below it, so that the
// arithmetic never learns of the canvas, the rules never of a theme, and nothing but the
// program's start knows the windows.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kSrc = QStringLiteral(TELLURA_TEST_DATA_DIR "/../../src");

// Lowest first; folders on one layer do not include each other.
const QHash<QString, int>& layers() {
    static const QHash<QString, int> rank{
        {"maths", 0}, {"drawing", 0}, {"files", 0}, {"series", 1}, {"themes", 2},
        {"demos", 3}, {"record", 4},  {"ui", 5},    {"app", 6},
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

} // namespace
