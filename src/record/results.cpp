#include "record/results.h"

#include <QUuid>

namespace tellura {

QString modeName(SeriesMode mode) {
    switch (mode) {
    case SeriesMode::Oefenen:
        return QStringLiteral("oefenen");
    case SeriesMode::Test:
        return QStringLiteral("test");
    case SeriesMode::Klassentoets:
        return QStringLiteral("klassentoets");
    }
    return QString();
}

std::optional<SeriesMode> modeFromName(const QString& name) {
    for (SeriesMode m : {SeriesMode::Oefenen, SeriesMode::Test, SeriesMode::Klassentoets})
        if (modeName(m) == name) return m;
    return std::nullopt;
}

QString newRowKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tellura
