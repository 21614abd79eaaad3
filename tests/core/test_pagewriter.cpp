// Pages on paper in millimetres: a PDF in memory with its title and its pages, or nothing when
// the pages could not be painted, and texts measured as they come out on the sheet.

#include "drawing/canvas.h"
#include "drawing/pagewriter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tellura;

namespace {

// A text of the document's information as the writer keeps it: in UTF-16 with its mark.
QByteArray pdfText(const QString& s) {
    QByteArray bytes("\xfe\xff");
    for (const QChar c : s)
        bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xff);
    return bytes;
}

int pagesOf(const QByteArray& pdf) {
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

TEST(PageWriter, APdfHasItsTitleAndPagesOnA4OrIsNothing) {
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QByteArray pdf =
            a4Pdf("Klassentoets", orientation, [orientation](QPagedPaintDevice& device) {
                EXPECT_EQ(device.logicalDpiX(), kPageDotsPerInch);
                const QSizeF mm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
                EXPECT_EQ(mm.toSize(),
                          orientation == QPageLayout::Portrait ? QSize(210, 297) : QSize(297, 210));
                PageWriter w(device, programFont());
                w.setFont(12);
                w.lineOfText(QRectF(10, 10, 100, 8), "Vraag 1", Qt::AlignLeft);
                w.newPage();
                w.frame(QRectF(10, 10, 50, 20), 0.3);
                return w.ok();
            });
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(pagesOf(pdf), 2);
        EXPECT_TRUE(pdf.contains("/Title (" + pdfText("Klassentoets") + ")"));
        EXPECT_TRUE(pdf.contains("/Creator (" + pdfText("Tellura Bovenbouw") + ")"));
    }
    EXPECT_TRUE(
        a4Pdf("Leeg", QPageLayout::Portrait, [](QPagedPaintDevice&) { return false; }).isEmpty());
}

TEST(PageWriter, TextsAreMeasuredInMillimetresOnTheSheet) {
    a4Pdf("Maten", QPageLayout::Portrait, [](QPagedPaintDevice& device) {
        PageWriter w(device, programFont());
        w.setFont(10);
        const QString word = "Toetscode";
        const double width = w.textWidth(word);
        // Ten points of Liberation Sans: a word of nine letters is about 15 mm wide.
        EXPECT_GT(width, 12);
        EXPECT_LT(width, 20);
        EXPECT_NEAR(w.textWidth(word + word), 2 * width, 0.5);
        const double line = w.wrappedText(QRectF(10, 10, 180, 40), word);
        EXPECT_GT(line, 3); // a line of 10 pt is 3.5 mm and a little
        EXPECT_LT(line, 5);
        // Too long for its box, a text wraps and takes more lines.
        const double three =
            w.wrappedText(QRectF(10, 30, width * 1.5, 40), word + " " + word + " " + word);
        EXPECT_NEAR(three, 3 * line, 0.5);
        w.setFont(10, true);
        EXPECT_GT(w.textWidth(word), width);
        return true;
    });
}
