#include "ui/datawindow.h"

#include "drawing/screenfit.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTableView>

namespace tellura {

namespace {

class ScaledParts : public QProxyStyle {
public:
    explicit ScaledParts(double factor) : factor_(factor) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return scaled(16, factor_);
        if (metric == PM_ScrollBarSliderMin) return scaled(24, factor_);
        if (metric == PM_HeaderMarkSize) return scaled(10, factor_);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    double factor_;
};

} // namespace

void scaleViewParts(QAbstractScrollArea* view, double factor, QObject* owner) {
    auto* style = new ScaledParts(factor);
    style->setParent(owner);
    view->verticalScrollBar()->setStyle(style);
    view->horizontalScrollBar()->setStyle(style);
    if (auto* table = qobject_cast<QTableView*>(view)) table->horizontalHeader()->setStyle(style);
    view->updateGeometry();
}

} // namespace tellura
