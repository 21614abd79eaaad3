#include "drawing/datafiles.h"
#include "practicedriver.h"
#include "themefixture.h"
#include "windowfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tellura;
using namespace tellura::testing;

TEST(DataFiles, BareNamesOnly) {
    EXPECT_FALSE(findDataFile("sad.bmp").isEmpty());
    EXPECT_TRUE(findDataFile("../data/sad.bmp").isEmpty());
    EXPECT_TRUE(findDataFile("/etc/passwd").isEmpty());
    EXPECT_TRUE(findDataFile("").isEmpty());
}

// A pupil's own help.txt or bar.bmp in the folder a launcher starts in (the home folder) must
// not replace an installed program's files.
TEST(DataFiles, TheWorkingFolderCountsOnlyForABuildOrAProgramRunFromItsOwnFolder) {
    QTemporaryDir home, program;
    ASSERT_TRUE(home.isValid() && program.isValid());
    const QString bin = program.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    struct Case {
        const char* what;
        ProgramPlace place;
        bool workingFolderFirst;
    } cases[] = {
        {"installed, started in the home folder", {home.path(), bin, false}, false},
        {"installed, started in its own folder", {bin, bin, false}, true},
        {"in the build tree, started anywhere", {home.path(), bin, true}, true},
        {"no application", {home.path(), QString(), false}, true},
    };
    for (const Case& c : cases) {
        const QStringList folders = dataFolders(c.place);
        ASSERT_FALSE(folders.isEmpty()) << c.what;
        EXPECT_EQ(folders.front() == c.place.workingFolder, c.workingFolderFirst) << c.what;
        if (!c.workingFolderFirst) {
            EXPECT_FALSE(folders.contains(c.place.workingFolder)) << c.what;
        }
        if (!c.place.programFolder.isEmpty()) {
            EXPECT_TRUE(folders.contains(bin + "/../share/tellura")) << c.what;
        }
    }
}

TEST(DataFiles, APictureThatCannotBeLoadedBecomesAButtonFaceSheet) {
    QImage image;
    EXPECT_FALSE(loadBitmap("bestaat-niet.bmp", image, QSize(49, 49)));
    EXPECT_EQ(image.size(), QSize(49, 49));
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_TRUE(missingFileMessage("sad.bmp").contains("\"sad.bmp\""));

    EXPECT_TRUE(loadBitmap("smile.bmp", image, QSize(1, 1)));
    EXPECT_EQ(image.size(), QSize(196, 196));
}

TEST(DataFiles, TheProgramNamesADamagedPictureAndGoesOn) {
    DamagedDataFile damaged("sad.bmp");
    ASSERT_TRUE(damaged.dir.isValid());
    {
        auto p = startProgram(640, 480);
        MessageAnswers boxes;
        p->reportMissingFiles();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.text().contains("sad.bmp"));
        // The practice window, built later, still works.
        QTest::mouseClick(p->menu->findChild<QPushButton*>("OefenButton"), Qt::LeftButton);
        EXPECT_TRUE(p->practiceWindow().isVisible());
        EXPECT_EQ(p->practiceWindow().missingFiles(), QStringList{"sad.bmp"});
        EXPECT_EQ(ui(p->practiceWindow()).SadBitmap.size(), QSize(49, 49));
        EXPECT_EQ(p->missingFiles(), QStringList{"sad.bmp"});
    }
}

// The practice window is built on first use; its pictures are named at start all the same.
TEST(DataFiles, EveryPictureOfThePracticeWindowIsNamedAtStart) {
    for (const char* name : {"bar.bmp", "sad.bmp", "smile.bmp", "calc.bmp"}) {
        DamagedDataFile damaged(name);
        ASSERT_TRUE(damaged.dir.isValid());
        auto p = startProgram(640, 480);
        EXPECT_EQ(p->missingFiles(), QStringList{name});
        EXPECT_EQ(p->practiceWindow().missingFiles(), QStringList{name});
    }
}

// A picture read once is kept; a file changed or removed afterwards is read again or missed.
TEST(DataFiles, AKeptPictureFollowsItsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto write = [&](const QColor& colour, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(dir.filePath("icehock.bmp"), "BMP"));
    };
    BitmapCache cache;
    QImage image;
    write(Qt::red, QSize(8, 8));
    EXPECT_TRUE(loadBitmap("icehock.bmp", image, QSize(3, 3), cache));
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    image.fill(Qt::green); // the caller's copy is its own
    EXPECT_TRUE(loadBitmap("icehock.bmp", image, QSize(3, 3), cache));
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    write(Qt::blue, QSize(9, 9));
    EXPECT_TRUE(loadBitmap("icehock.bmp", image, QSize(3, 3), cache));
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    QFile::remove(dir.filePath("icehock.bmp"));
    // Now the program's own picture from the data folder, then none at all.
    EXPECT_TRUE(loadBitmap("icehock.bmp", image, QSize(3, 3), cache));
    EXPECT_NE(image.size(), QSize(9, 9));
    EXPECT_FALSE(loadBitmap("geen-plaatje.bmp", image, QSize(3, 3), cache));
    EXPECT_EQ(image.size(), QSize(3, 3));
    QDir::setCurrent(before);
}

// The window icon is built in decoded: pixel for pixel the installed theme icon.
TEST(DataFiles, TheBuiltInIconIsTheInstalledIcon) {
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage built =
            builtInImage(QString(":/pictures/tellura-%1.argb32").arg(side), QImage::Format_ARGB32);
        const QImage installed =
            QImage(QString(TELLURA_TEST_DATA_DIR "/../../dist/icons/tellura-%1.png").arg(side))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(installed.isNull()) << side;
        EXPECT_EQ(built, installed) << side;
        // Its pages handed back, the picture is read from the program's file as it was.
        releaseBuiltInPages(QString(":/pictures/tellura-%1.argb32").arg(side));
        EXPECT_EQ(built, installed) << side << " after its pages were released";
    }
    releaseBuiltInPages(":/pictures/bestaat-niet.argb32");
    EXPECT_TRUE(builtInImage(":/pictures/bestaat-niet.argb32", QImage::Format_ARGB32).isNull());
}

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
TEST(DataFiles, ALinkIsReplacedThroughANameNoOneCouldPlant) {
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
TEST(DataFiles, AFileInPlaceOfALinkHasTheModeOfANewFile) {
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
TEST(DataFiles, AFullDiskLeavesALinkAsItWas) {
    QTemporaryDir dir;
    const QString link = dir.filePath("klas.pdf");
    ASSERT_TRUE(writeFile(dir.filePath("elders.pdf"), "het doel"));
    ASSERT_TRUE(QFile::link(dir.filePath("elders.pdf"), link));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString why = saveFileSafely(link, QByteArray(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(why, "Kan \"" + link +
                       "\" niet schrijven: het bestand wordt te groot voor deze "
                       "schijf.");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(link), "het doel");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"elders.pdf", "klas.pdf"}));
}
