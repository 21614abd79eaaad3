#include "drawing/datafiles.h"
#include "themefixture.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

TEST(DataFiles, BareNamesOnly) {
    EXPECT_FALSE(findDataFile("sad.bmp").isEmpty());
    EXPECT_TRUE(findDataFile("../data/sad.bmp").isEmpty());
    EXPECT_TRUE(findDataFile("/etc/passwd").isEmpty());
    EXPECT_TRUE(findDataFile("").isEmpty());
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
        EXPECT_EQ(p->practice->missingFiles(), QStringList{"sad.bmp"});
        EXPECT_EQ(p->practice->SadBitmap.size(), QSize(49, 49));
        MessageBoxWatcher boxes;
        p->reportMissingFiles();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.text().contains("sad.bmp"));
        // The practice window still works.
        QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
        EXPECT_TRUE(p->practice->isVisible());
    }
}
