#include "drawing/datafiles.h"
#include "themefixture.h"
#include "windowfixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace tellura;
using namespace tellura::testing;

namespace {

// What a pupil sees of a message box at a fit factor: the window font's size, the symbol and OK.
void expectScaled(const MessageBoxWatcher& boxes, double f, QMessageBox::Icon symbol) {
    EXPECT_EQ(boxes.fontPixels(), scaled(kMessagePixels, f));
    EXPECT_EQ(boxes.symbol(), int(symbol));
    EXPECT_EQ(boxes.symbolSize(), QSize(scaled(32, f), scaled(32, f)));
    EXPECT_GE(boxes.okSize().width(), scaled(75, f));
    EXPECT_GE(boxes.okSize().height(), scaled(25, f));
}

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{640, 480}, {1366, 768}, {3840, 2160}};

} // namespace

TEST(MessageBoxes, WrongInputIsToldAtTheWindowsScale) {
    for (const Screen& screen : kScreens) {
        auto p = startProgram(screen.w, screen.h);
        TelTestForm& w = *p->practice;
        QTest::mouseClick(p->menu->OefenButton, Qt::LeftButton);
        QApplication::setActiveWindow(&w);
        QAbstractButton* roads = w.CheckBoxes[3];
        QTest::mouseClick(roads, Qt::LeftButton, {},
                          QPoint(roads->height() / 2, roads->height() / 2));
        QTest::mouseClick(w.StartButton, Qt::LeftButton);
        MessageBoxWatcher boxes;
        typeAnswer(w, "3/4");
        QTest::qWait(100);
        ASSERT_EQ(boxes.count(), 1) << screen.w;
        EXPECT_EQ(boxes.text(), "Foutieve invoer!");
        expectScaled(boxes, p->st.fit.Factor, QMessageBox::Critical);
        // A box is never wider than its real screen allows; the offscreen screen is small.
        if (screen.w <= QGuiApplication::primaryScreen()->availableGeometry().width()) {
            EXPECT_LT(boxes.textSize().height(), 2 * boxes.fontPixels()) << "one line";
        }
    }
}

TEST(MessageBoxes, AMissingPictureIsToldAtTheWindowsScale) {
    DamagedDataFile damaged("smile.bmp");
    for (const Screen& screen : kScreens) {
        auto p = startProgram(screen.w, screen.h);
        MessageBoxWatcher boxes;
        p->reportMissingFiles();
        ASSERT_EQ(boxes.count(), 1) << screen.w;
        EXPECT_EQ(boxes.text(), missingFileMessage("smile.bmp"));
        expectScaled(boxes, p->st.fit.Factor, QMessageBox::Warning);
    }
}
