#pragma once

// Writing a file so that a failure never costs what was there, and why a file could not be read
// or written, in Dutch. Qt Core alone: everything that writes a file comes here.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace tellura {

// A path as every message writes it: in double quotes, with the system's separators.
QString quotedPath(const QString& path);

// Why a file could not be read or written, in Dutch ("de schijf is vol"): from the system's
// error number where there is one, else from Qt's kind of error. Never the system's own
// (English) text.
QString fileErrorReason(QFileDevice::FileError error, int systemError);

// Writes `bytes` to `path` through a temporary file in the same folder (QSaveFile), which takes
// the old file's place only once it is complete and on the disk. The file a link points to is
// written, and an existing file keeps its permissions. Returns an empty text, or why it failed.
QString saveThroughTemporary(const QString& path, const QByteArray& bytes);

// Writes `bytes` to `path` so that a failure leaves an existing file byte for byte as it was
// and no partial file. A symbolic link is replaced itself; the file it points to is left alone.
// Returns an empty text, or a Dutch sentence naming the file and why.
QString saveFileSafely(const QString& path, const QByteArray& bytes);

} // namespace tellura
