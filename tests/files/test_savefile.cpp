// Writing a file safely: a failure leaves the old file as it was, a link is replaced and never
// written through, and every reason is said in Dutch.

#include "files/savefile.h"
#include "filesizelimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tellura;
using tellura::testing::FileSizeLimit;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// The name the bytes for a link were once staged under, guessable by anyone.
QString oldStagedName(const QString& name) {
    return QString(".%1.%2.tmp").arg(name).arg(QCoreApplication::applicationPid());
}

} // namespace

// Another user could plant a link under the old staged name and have the bytes written into
// any file of the teacher's (~/.profile). The link is replaced, the planted one and what it
// points to are left alone, and nothing else is left behind.
TEST(SaveFile, ALinkIsReplacedThroughANameNoOneCouldPlant) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString victim = dir.filePath("profile");
    const QString target = dir.filePath("elders.pdf");
    ASSERT_TRUE(writeFile(victim, "export PATH=$HOME/bin\n"));
    ASSERT_TRUE(writeFile(target, "het doel"));
    ASSERT_TRUE(QFile::link(target, dir.filePath("klas.pdf")));
    ASSERT_TRUE(QFile::link(dir.filePath("bestaat-niet.pdf"), dir.filePath("weg.pdf")));
    QStringList planted;
    for (const QString name : {"klas.pdf", "weg.pdf"}) {
        planted << dir.filePath(oldStagedName(name));
        ASSERT_TRUE(QFile::link(victim, planted.back()));
    }
    for (const QString name : {"klas.pdf", "weg.pdf"}) {
        const QString path = dir.filePath(name);
        ASSERT_EQ(saveFileSafely(path, "%PDF nieuw " + name.toUtf8()), QString())
            << name.toStdString();
        EXPECT_TRUE(S_ISREG(modeOf(path))) << name.toStdString();
        EXPECT_EQ(contents(path), "%PDF nieuw " + name.toUtf8());
    }
    EXPECT_EQ(contents(victim), "export PATH=$HOME/bin\n");
    EXPECT_EQ(contents(target), "het doel");
    for (const QString& p : planted)
        EXPECT_EQ(QFileInfo(p).symLinkTarget(), victim);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{oldStagedName("klas.pdf"), oldStagedName("weg.pdf"), "elders.pdf",
                           "klas.pdf", "profile", "weg.pdf"}));
}

// What takes a link's place is a new file: made with the user's umask, as one in place of no
// file at all.
TEST(SaveFile, AFileInPlaceOfALinkHasTheModeOfANewFile) {
    const std::pair<mode_t, mode_t> cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const auto& [mask, want] : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::link(dir.filePath("elders.csv"), dir.filePath("klas.csv")));
        const mode_t before = ::umask(mask);
        EXPECT_EQ(saveFileSafely(dir.filePath("klas.csv"), "a;b\r\n"), QString());
        EXPECT_EQ(saveFileSafely(dir.filePath("nieuw.csv"), "a;b\r\n"), QString());
        ::umask(before);
        EXPECT_EQ(modeOf(dir.filePath("klas.csv")), S_IFREG | want) << std::oct << mask;
        EXPECT_EQ(modeOf(dir.filePath("nieuw.csv")), S_IFREG | want) << std::oct << mask;
    }
}

// A disk that fills while the bytes are staged leaves the link as it was and no staged file.
TEST(SaveFile, AFullDiskLeavesALinkAsItWas) {
    QTemporaryDir dir;
    const QString link = dir.filePath("klas.pdf");
    ASSERT_TRUE(writeFile(dir.filePath("elders.pdf"), "het doel"));
    ASSERT_TRUE(QFile::link(dir.filePath("elders.pdf"), link));
    QString why;
    {
        FileSizeLimit full(4096);
        ASSERT_TRUE(full.ok());
        why = saveFileSafely(link, QByteArray(100000, 'x'));
    }
    EXPECT_EQ(why, "Kan \"" + link +
                       "\" niet schrijven: het bestand wordt te groot voor deze "
                       "schijf.");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(link), "het doel");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"elders.pdf", "klas.pdf"}));
}

// A settings file an administrator keeps behind a link stays a link, and a file keeps its mode:
// only the bytes change.
TEST(SaveFile, ThroughATemporaryTheLinkAndTheModeStay) {
    QTemporaryDir dir;
    const QString target = dir.filePath("echt.conf");
    const QString link = dir.filePath("tellura.conf");
    ASSERT_TRUE(writeFile(target, "[Docent]\n"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(saveThroughTemporary(link, "[Docent]\nwachtwoord=x\n"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(target), "[Docent]\nwachtwoord=x\n");
    EXPECT_EQ(modeOf(target), S_IFREG | 0600);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"echt.conf", "tellura.conf"}));
    // What cannot be written says why, in Dutch.
    EXPECT_EQ(saveThroughTemporary(dir.filePath("nergens/tellura.conf"), "x"),
              "het bestand of de map bestaat niet");
}
