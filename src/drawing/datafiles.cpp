#include "drawing/datafiles.h"

#include "drawing/canvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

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

QStringList dataFolders(const ProgramPlace& place) {
    QStringList folders;
    // An installed program reads its installed data: a launcher starts it in the pupil's home,
    // where a file of the same name must not replace it. A copy run from its build tree or from
    // its own folder reads what lies where it was started.
    const QString programFolder = QDir(place.programFolder).canonicalPath();
    const bool ownFolder = !place.programFolder.isEmpty() && !programFolder.isEmpty() &&
                           QDir(place.workingFolder).canonicalPath() == programFolder;
    if (place.programFolder.isEmpty() || place.inBuildTree || ownFolder)
        folders << place.workingFolder;
    // Next to the program first: a copy installed under another prefix reads its own data.
    if (!place.programFolder.isEmpty())
        folders << place.programFolder + QStringLiteral("/../share/tellura");
#ifdef TELLURA_DATA_INSTALL_DIR
    folders << QStringLiteral(TELLURA_DATA_INSTALL_DIR);
#endif
#ifdef TELLURA_SOURCE_DATA_DIR
    // Only a program in the build tree reads the source's data, so an installed one that lost
    // its files says so instead of quietly borrowing them.
    if (place.programFolder.isEmpty() || place.inBuildTree)
        folders << QStringLiteral(TELLURA_SOURCE_DATA_DIR);
#endif
    return folders;
}

ProgramPlace thisProgramPlace() {
    ProgramPlace place;
    place.workingFolder = QDir::currentPath();
    if (QCoreApplication::instance()) {
        place.programFolder = QCoreApplication::applicationDirPath();
#ifdef TELLURA_BUILD_DIR
        place.inBuildTree = inBuildTree(place.programFolder);
#endif
    }
    return place;
}

QStringList dataFolders() {
    return dataFolders(thisProgramPlace());
}

QImage builtInImage(const QString& resourcePath, QImage::Format format) {
    const QResource resource(resourcePath);
    const uchar* data = resource.data();
    const qint64 size = resource.size();
    std::uint32_t wh[2] = {0, 0};
    if (!data || resource.compressionAlgorithm() != QResource::NoCompression ||
        size < qint64(sizeof wh))
        return {};
    std::memcpy(wh, data, sizeof wh);
    const qint64 w = wh[0];
    const qint64 h = wh[1];
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || size != qint64(sizeof wh) + 4 * w * h)
        return {};
    const uchar* pixels = data + sizeof wh;
    QImage picture(pixels, int(w), int(h), 4 * w, format);
    // An image whose data is not where it can be read in place is copied.
    if (reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) != 0)
        picture = picture.copy();
    return picture;
}

void releaseBuiltInPages(const QString& resourcePath) {
    const QResource resource(resourcePath);
    // Only a resource read in place from the program's own file: pages of memory that was
    // filled at run time would come back empty.
    Dl_info object{};
    if (!resource.data() || resource.compressionAlgorithm() != QResource::NoCompression ||
        dladdr(resource.data(), &object) == 0)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(resource.data());
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + std::uintptr_t(resource.size())) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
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
