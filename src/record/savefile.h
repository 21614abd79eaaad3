#pragma once

// Writing an exported file so that a failure leaves any file already there as it was.

#include <QByteArray>
#include <QString>

namespace tellura {

// Writes `bytes` to `path` through a temporary file that replaces the old one only once it is
// whole. Returns an empty text, or a Dutch sentence with the reason.
QString saveBytes(const QString& path, const QByteArray& bytes);

} // namespace tellura
