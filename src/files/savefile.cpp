#include "files/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tellura {

namespace {

QString cannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("Kan %1 niet schrijven: %2.").arg(quotedPath(path), why);
}

QString systemReason(int systemError) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("de schijf is vol");
    case EFBIG:
        return QStringLiteral("het bestand wordt te groot voor deze schijf");
    case EACCES:
    case EPERM:
        return QStringLiteral("dit programma heeft daar geen toestemming voor");
    case EROFS:
        return QStringLiteral("op deze schijf mag alleen gelezen worden");
    case ENOENT:
        return QStringLiteral("het bestand of de map bestaat niet");
    case ENOTDIR:
        return QStringLiteral("een deel van de naam is geen map");
    case EISDIR:
        return QStringLiteral("dat is een map, geen bestand");
    case ENAMETOOLONG:
        return QStringLiteral("de naam is te lang");
    case ELOOP:
        return QStringLiteral("de snelkoppelingen verwijzen in een kring naar elkaar");
    case EIO:
        return QStringLiteral("de schijf gaf een fout bij het lezen of schrijven");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("het bestand is in gebruik");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("er staan te veel bestanden open");
    case ENOMEM:
        return QStringLiteral("er is te weinig geheugen");
    case EXDEV:
        return QStringLiteral("het bestand kan niet naar een andere schijf worden verplaatst");
    default:
        return QString();
    }
}

QString kindReason(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::ReadError:
        return QStringLiteral("het lezen is mislukt");
    case QFileDevice::WriteError:
        return QStringLiteral("het schrijven is mislukt");
    case QFileDevice::OpenError:
        return QStringLiteral("het bestand kan niet worden geopend");
    case QFileDevice::PermissionsError:
        return QStringLiteral("de rechten van het bestand laten het niet toe");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
        return QStringLiteral("het oude bestand kan niet worden vervangen");
    case QFileDevice::ResourceError:
        return QStringLiteral("er is geen ruimte of geheugen meer");
    default:
        return QStringLiteral("de oorzaak is onbekend");
    }
}

// QFileInfo counts a device as a file.
bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name no one can guess beforehand, so nothing can be planted under it: ".NAME.<random>.tmp",
// or without NAME when that would make it too long.
QByteArray stagedName(const QString& fileName) {
    const QByteArray random = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                              QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const QByteArray name = '.' + QFile::encodeName(fileName) + '.' + random + ".tmp";
    return name.size() <= NAME_MAX ? name : ".tellura." + random + ".tmp";
}

// Made afresh in the folder, never through a name that is already there (a planted link): as a
// new file, with the user's umask. Returns the descriptor, or -1 with errno set.
int openStaged(int folder, QByteArray& name, const QString& fileName) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = stagedName(fileName);
        const int fd = ::openat(folder, name.constData(),
                                O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// All of `bytes`, on the disk itself before the file takes the link's place; errno on failure.
bool writeWhole(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return ::fsync(fd) == 0;
}

// QSaveFile would write into the file a link points to: a link is replaced by writing the
// bytes under a name of their own beside it and renaming that over the link. Everything goes
// through the folder as it was opened once, so no name is looked up twice.
QString saveOverLink(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return fileErrorReason(QFileDevice::OpenError, errno);
    QByteArray staged;
    const int fd = openStaged(folder, staged, info.fileName());
    if (fd < 0) {
        const int e = errno;
        ::close(folder);
        return fileErrorReason(QFileDevice::OpenError, e);
    }
    bool written = writeWhole(fd, bytes);
    int e = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        e = errno;
    }
    QString why;
    if (!written)
        why = fileErrorReason(QFileDevice::WriteError, e);
    else if (::renameat(folder, staged.constData(), folder,
                        QFile::encodeName(info.fileName()).constData()) != 0)
        why = fileErrorReason(QFileDevice::RenameError, errno);
    if (why.isEmpty())
        ::fsync(folder); // the new name on the disk too
    else
        ::unlinkat(folder, staged.constData(), 0);
    ::close(folder);
    return why;
}

} // namespace

QString quotedPath(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString fileErrorReason(QFileDevice::FileError error, int systemError) {
    const QString why = systemReason(systemError);
    return why.isEmpty() ? kindReason(error) : why;
}

QString saveThroughTemporary(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return fileErrorReason(file.error(), errno);
    errno = 0;
    // A short write can leave the error set while commit() still succeeds and keeps the
    // truncated file, so the error is looked at after a flush, before committing. QSaveFile
    // does not sync: a disk that fills only then would still replace the old file.
    const bool whole =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!whole || file.error() != QFileDevice::NoError) {
        const int e = errno;
        const QFileDevice::FileError kind =
            file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
        file.cancelWriting();
        return fileErrorReason(kind, e);
    }
    errno = 0;
    if (!file.commit()) return fileErrorReason(file.error(), errno);
    return QString();
}

QString saveFileSafely(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("De map %1 bestaat niet.").arg(quotedPath(folder.filePath()));
    // A link is replaced itself, whatever it points to.
    const bool link = info.isSymLink();
    if (!link && info.isDir()) return cannotWrite(path, systemReason(EISDIR));
    // A device or a pipe cannot be replaced by a file, and must not be.
    if (!link && info.exists() && !isRegularFile(path))
        return cannotWrite(path, QStringLiteral("dat is geen gewoon bestand"));
    if (!link && info.exists() && !info.isWritable())
        return cannotWrite(path, QStringLiteral("het bestand mag alleen gelezen worden"));
    const QString why = link ? saveOverLink(path, bytes) : saveThroughTemporary(path, bytes);
    return why.isEmpty() ? QString() : cannotWrite(path, why);
}

} // namespace tellura
