// The README's map of the repository: every folder it lists exists and is listed once, every
// top folder is on it, and the units it names in a folder are there.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kRoot = QStringLiteral(TELLURA_TEST_DATA_DIR "/../..");

// The Layout block: each folder with the text that describes it.
QList<std::pair<QString, QString>> layoutEntries() {
    QFile f(kRoot + "/README.md");
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype start = text.indexOf("## Layout\n\n```\n");
    if (start < 0) return {};
    const qsizetype end = text.indexOf("```", start + 15);
    QList<std::pair<QString, QString>> entries;
    for (const QString& line : text.mid(start + 15, end - start - 15).split('\n')) {
        if (line.isEmpty()) continue;
        if (line.front() != ' ')
            entries.push_back({line.section(' ', 0, 0), line.section(' ', 1).trimmed()});
        else if (!entries.isEmpty())
            entries.back().second += ' ' + line.trimmed();
    }
    return entries;
}

TEST(Readme, LayoutListsEveryFolderOnceAndWhatIsInIt) {
    const auto entries = layoutEntries();
    ASSERT_FALSE(entries.isEmpty());
    QSet<QString> listed;
    const QDir root(kRoot);
    for (const auto& [folder, what] : entries) {
        EXPECT_FALSE(listed.contains(folder)) << folder.toStdString() << " is listed twice";
        listed.insert(folder);
        EXPECT_TRUE(root.exists(folder)) << folder.toStdString();
        // "(helppage)", "(telregeltabel)": units of the folder, a .cpp each.
        if (!folder.startsWith("src/")) continue;
        static const QRegularExpression unit("\\(([a-z]+)\\)");
        for (auto m = unit.globalMatch(what); m.hasNext();) {
            const QString name = m.next().captured(1);
            EXPECT_TRUE(root.exists(folder + name + ".cpp")) << (folder + name).toStdString();
        }
    }
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (top.startsWith("build") || top == "src") continue;
        EXPECT_TRUE(listed.contains(top + "/")) << top.toStdString() << " is not listed";
    }
    // Files at the root are the build's and the README; anything else is a stray.
    for (const QString& file : root.entryList(QDir::Files)) {
        if (file.startsWith('.')) continue;
        EXPECT_TRUE(file == "README.md" || file == "CMakeLists.txt")
            << file.toStdString() << " lies loose in the repository's root";
    }
    for (const QString& sub : QDir(kRoot + "/src").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(listed.contains("src/" + sub + "/")) << sub.toStdString() << " is not listed";
    // And the other way round: every unit of a folder of src/ is named in its entry, in
    // brackets or in a list, so that a newcomer finds each file on the map.
    for (const auto& [folder, what] : entries) {
        if (!folder.startsWith("src/")) continue;
        for (const QString& file : QDir(kRoot + "/" + folder).entryList({"*.cpp"}, QDir::Files)) {
            const QString name = file.chopped(4);
            const QRegularExpression named("(^|[^a-z])" + name + "([^a-z]|$)");
            EXPECT_TRUE(named.match(what).hasMatch())
                << (folder + name).toStdString() << " is not on the README's map";
        }
    }
    // The data folder's files are named, the guide among them.
    for (const auto& [folder, what] : entries) {
        if (folder != "data/") continue;
        for (const char* name : {"help.txt", "demo1.txt", "handleiding.txt"})
            EXPECT_TRUE(what.contains(name)) << name;
    }
}

} // namespace
