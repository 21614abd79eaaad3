#include "ui/program.h"
#include "ui/savefiledialog.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace tellura;

namespace {

// The program's language for one test, and the system's again after it.
struct Dutch {
    Dutch() { installed = installQtDutch(translator); }
    ~Dutch() {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale::system());
    }
    QTranslator translator;
    bool installed = false;
};

// The dialog's file list as it shows it: file name -> the columns' texts.
QMap<QString, QStringList> shownFiles(QFileDialog& dialog, const QString& folder) {
    QMap<QString, QStringList> rows;
    auto* files = dialog.findChild<QFileSystemModel*>();
    QAbstractProxyModel* shown = dialog.proxyModel();
    if (!files || !shown) return rows;
    const QModelIndex root = shown->mapFromSource(files->index(folder));
    for (int r = 0; r < shown->rowCount(root); ++r) {
        QStringList columns;
        for (int c = 0; c < shown->columnCount(root); ++c)
            columns << shown->index(r, c, root).data().toString();
        rows.insert(columns.front(), columns);
    }
    return rows;
}

} // namespace

// Under LANG=C or en_US Qt's dialog writes "2.00 KiB" and "1/3/27 6:24 PM" beside Dutch
// captions; the program's dialog writes them as its own texts are written.
TEST(SaveFileDialog, SizesDatesAndCaptionsInDutchWhateverTheSystemSpeaks) {
    Dutch dutch;
    ASSERT_TRUE(dutch.installed);
    QTemporaryDir dir;
    QFile file(dir.filePath("toets.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2500, 'x'));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("oud"));

    const auto dialog = makeSaveDialog(nullptr, "Opslaan als PDF", dir.filePath("nieuw.pdf"),
                                       "PDF-bestanden (*.pdf)");
    dialog->show();
    QMap<QString, QStringList> rows;
    (void)QTest::qWaitFor([&] {
        rows = shownFiles(*dialog, dir.path());
        return rows.size() == 2 && !rows["toets.pdf"].value(3).isEmpty();
    });
    ASSERT_EQ(rows.size(), 2);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    const QStringList pdf = rows["toets.pdf"];
    EXPECT_EQ(pdf[1], nl.formattedDataSize(2500)) << pdf[1].toStdString();
    EXPECT_TRUE(pdf[1].contains(',')) << pdf[1].toStdString();
    EXPECT_EQ(pdf[3], nl.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat))
        << pdf[3].toStdString();
    EXPECT_TRUE(rows["oud"][1].isEmpty()); // a folder has no size
    EXPECT_EQ(rows["oud"][2], "Map") << rows["oud"][2].toStdString();
    EXPECT_EQ(pdf[2], "PDF-document") << pdf[2].toStdString();

    QStringList captions;
    for (int c = 0; c < 4; ++c)
        captions << dialog->proxyModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions.join('|'), "Naam|Grootte|Type|Datum gewijzigd")
        << captions.join('|').toStdString();
    EXPECT_EQ(dialog->selectedFiles().value(0), dir.filePath("nieuw.pdf"));
}
