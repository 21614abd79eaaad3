#include "record/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tellura {

namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Kan \"%1\" niet opslaan: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Qt's own error texts are English; the teacher gets the reason in Dutch.
QString dutchReason(QFileDevice::FileError e) {
    switch (e) {
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("het bestand kon niet helemaal geschreven worden; misschien is de "
                              "schijf vol");
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        return QStringLiteral("daar mag dit programma niets neerzetten");
    case QFileDevice::RenameError:
        return QStringLiteral("het oude bestand kon niet vervangen worden");
    default:
        return QStringLiteral("onbekende fout bij het schrijven");
    }
}

} // namespace

QString saveBytes(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return QStringLiteral("Kies een bestand om in op te slaan.");
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return cannotWrite(path, QStringLiteral("de map bestaat niet"));
    if ((info.exists() && !info.isWritable()) || !folder.isWritable())
        return cannotWrite(path, QStringLiteral("daar mag dit programma niets neerzetten"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return cannotWrite(path, dutchReason(file.error()));
    // A short write can leave the error set while commit() still succeeds and keeps the
    // truncated file, so the error is looked at before committing.
    const bool whole = file.write(bytes) == bytes.size() && file.flush();
    if (!whole || file.error() != QFileDevice::NoError) {
        const QFileDevice::FileError e = file.error();
        file.cancelWriting();
        return cannotWrite(path,
                           dutchReason(e == QFileDevice::NoError ? QFileDevice::WriteError : e));
    }
    if (!file.commit()) return cannotWrite(path, dutchReason(file.error()));
    return QString();
}

} // namespace tellura
