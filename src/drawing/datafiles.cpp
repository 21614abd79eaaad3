#include "drawing/datafiles.h"

#include "drawing/canvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tellura {

namespace {

#ifdef TELLURA_BUILD_DIR
bool inBuildTree(const QString& folder) {
    const QString build = QDir(QStringLiteral(TELLURA_BUILD_DIR)).canonicalPath();
    const QString here = QDir(folder).canonicalPath();
    return !build.isEmpty() && (here == build || here.startsWith(build + QLatin1Char('/')));
}
#endif

} // namespace

QStringList dataFolders() {
    QStringList folders{QDir::currentPath()};
    const bool app = QCoreApplication::instance() != nullptr;
    // Next to the program first: a copy installed under another prefix reads its own data.
    if (app)
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tellura");
#ifdef TELLURA_DATA_INSTALL_DIR
    folders << QStringLiteral(TELLURA_DATA_INSTALL_DIR);
#endif
#ifdef TELLURA_SOURCE_DATA_DIR
    // Only a program in the build tree reads the source's data, so an installed one that lost
    // its files says so instead of quietly borrowing them.
#ifdef TELLURA_BUILD_DIR
    if (!app || inBuildTree(QCoreApplication::applicationDirPath()))
#endif
        folders << QStringLiteral(TELLURA_SOURCE_DATA_DIR);
#endif
    return folders;
}

QString findDataFile(const QString& bareName) {
    // A bare name only: a path in it would reach outside the data folders.
    if (bareName.isEmpty() || bareName.contains(QLatin1Char('/')) ||
        bareName.contains(QLatin1Char('\\')))
        return QString();
    for (const QString& folder : dataFolders()) {
        const QFileInfo info(QDir(folder), bareName);
        if (info.isFile()) return info.absoluteFilePath();
    }
    return QString();
}

bool loadBitmap(const QString& bareName, QImage& image, QSize fallbackSize) {
    const QString path = findDataFile(bareName);
    QImage loaded;
    if (!path.isEmpty() && loaded.load(path) && !loaded.isNull()) {
        image = loaded.convertToFormat(QImage::Format_RGB32);
        return true;
    }
    image = QImage(fallbackSize, QImage::Format_RGB32);
    image.fill(kButtonFace);
    return false;
}

bool loadBitmap(const QString& bareName, QImage& image, QSize fallbackSize, BitmapCache& cache) {
    const QString path = findDataFile(bareName);
    const QFileInfo info(path);
    const auto same = [&](const BitmapCache::Entry& e) {
        return e.path == path && e.size == info.size() && e.modified == info.lastModified() &&
               e.changed == info.metadataChangeTime();
    };
    const auto hit = cache.entries.constFind(bareName);
    if (!path.isEmpty() && hit != cache.entries.constEnd() && same(*hit)) {
        image = hit->image;
        return true;
    }
    cache.entries.remove(bareName);
    if (!loadBitmap(bareName, image, fallbackSize)) return false;
    cache.entries.insert(
        bareName, {path, info.size(), info.lastModified(), info.metadataChangeTime(), image});
    return true;
}

QString missingFileMessage(const QString& bareName) {
    return QStringLiteral("Het bestand \"%1\" kan niet worden geladen. "
                          "Het programma gaat verder met een lege afbeelding.")
        .arg(bareName);
}

} // namespace tellura
