#pragma once

// Files named by their bare name ("bar.bmp") are looked up in the data folder installed beside
// the program (../share/tellura), then in the configured install folder. A program in its build
// tree, or started from its own folder, looks in the working directory first and, in the build
// tree, in the source's data folder last.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tellura {

// Where a program lies and where it was started; an empty program folder stands for a process
// without an application object.
struct ProgramPlace {
    QString workingFolder;
    QString programFolder;
    bool inBuildTree = false;
};
ProgramPlace thisProgramPlace();
// The folders searched, in order, for a program at `place`.
QStringList dataFolders(const ProgramPlace& place);
QStringList dataFolders(); // of this program
// A picture built into the program decoded (tools/rawpicture: width, height, then the rows in
// `format`), read in place from its uncompressed resource; a null image when it is not there.
QImage builtInImage(const QString& resourcePath, QImage::Format format);
// Hands the pages of a built-in picture that has been read back to the system: they stay part
// of the program's file and are read from it again when the picture is used once more.
void releaseBuiltInPages(const QString& resourcePath);
// The path of the first match, or an empty string.
QString findDataFile(const QString& bareName);

// Loads a bitmap by bare name. On failure `image` is a sheet of the button-face colour of the
// given size and the result is false, so the caller can tell the pupil which file is missing.
bool loadBitmap(const QString& bareName, QImage& image, QSize fallbackSize);

// Bitmaps read before, each with the file's path, size and times as it was read. A file that
// has changed since, or is gone, is read again.
struct BitmapCache {
    struct Entry {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        QImage image;
    };
    QHash<QString, Entry> entries;
};

// loadBitmap that decodes each file once while it stays as it was.
bool loadBitmap(const QString& bareName, QImage& image, QSize fallbackSize, BitmapCache& cache);

QString missingFileMessage(const QString& bareName);

} // namespace tellura
