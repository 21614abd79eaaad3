#pragma once

// Files named by their bare name ("bar.bmp") are looked up in the working directory first,
// then in the data folder installed beside the program (../share/tellura), then in the
// configured install folder and, for a program in the build tree, in the source's data folder.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tellura {

QStringList dataFolders();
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
