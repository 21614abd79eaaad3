#pragma once

// Shared by the windows of data (progress, results): scroll bars and header marks that grow
// with the fit factor, as the fonts do, so they stay usable on a very large screen.

#include <QAbstractScrollArea>

class QStyle;

namespace tellura {

// Scroll bars `extent` pixels thick with a dark slider and black arrows that grow with them;
// the style lives as long as `owner`. The counting table's bars are the same.
QStyle* plainScrollBars(int extent, QObject* owner);

// Gives the view's scroll bars and headers sizes scaled by `factor`; the style lives as long
// as `owner`.
void scaleViewParts(QAbstractScrollArea* view, double factor, QObject* owner);

} // namespace tellura
