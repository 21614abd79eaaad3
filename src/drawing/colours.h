#pragma once

// The named colours of the program's texts and pictures.

#include <QColor>

namespace tellura {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kBlue(0, 0, 0xFF);
inline const QColor kRed(0xFF, 0, 0);
inline const QColor kGreen(0, 0x80, 0);
inline const QColor kFuchsia(0xFF, 0, 0xFF);
inline const QColor kCyan(0, 0xFF, 0xFF);
inline const QColor kPurple(0x80, 0, 0x80);
inline const QColor kMaroon(0x80, 0, 0);
inline const QColor kYellow(0xFF, 0xFF, 0);
inline const QColor kSilver(0xC0, 0xC0, 0xC0);

} // namespace tellura
