/*
 * Replaces the look and size of scroll bars and header marks by laying proxy styles over Qt's own.
 * scaleViewParts turns the fit factor into pixels, makes one scroll bar style that both bars of a
 * view share and, for a table, a second style for its horizontal header. Qt then asks these styles
 * for sizes through pixelMetric, and the scroll bar style also does the painting. The styles
 * belong to the owner passed in, so that owner has to live as long as the view uses them.
 */
#include "ui/datawindow.h"

#include "drawing/screenfit.h"

#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>

namespace tellura {

namespace {

// Scroll bars at the windows' scale with a dark slider on a light groove and black arrows: the
// usual slider, silver on silver, is easily missed.
class PlainScrollBars : public QProxyStyle {
public:
    explicit PlainScrollBars(int extent)
        : QProxyStyle(QStyleFactory::create("Fusion")), extent_(extent) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return extent_;
        // Keeps the slider easy to grab in a long list: with an extent of 16 it never gets shorter
        // than 32 pixels.
        if (metric == PM_ScrollBarSliderMin) return 2 * extent_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
            return;
        }
        const bool across = bar->orientation == Qt::Horizontal;
        p->save();
        p->fillRect(bar->rect, kGroove);
        // A part counts as pressed only when it is the active one and the bar is sunken; either
        // sign alone is not enough.
        const auto pressed = [bar](SubControl sc) {
            return (bar->activeSubControls & sc) && (bar->state & State_Sunken);
        };
        const QRect slider = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        // With nothing to scroll (maximum equal to minimum) the slider is left out, and only the
        // groove and the arrow boxes show.
        if (bar->maximum > bar->minimum && slider.isValid()) {
            p->setPen(kSliderEdge);
            p->setBrush(pressed(SC_ScrollBarSlider) ? kSliderEdge : kSlider);
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so
            // taking off 2 leaves a pixel of groove on each side: a slider 16 wide is drawn 14
            // wide.
            p->drawRect(slider.adjusted(1, 1, -2, -2));
        }
        for (SubControl sc : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
            const QRect r = subControlRect(control, bar, sc, widget);
            if (!r.isValid()) continue;
            p->setPen(kArrowBox);
            p->setBrush(pressed(sc) ? kArrowBox : kArrowFill);
            p->drawRect(r.adjusted(0, 0, -1, -1));
            // A triangle pointing away from the middle of the bar.
            const double h = r.height() * 0.2, w = r.width() * 0.2;
            const QPointF c = QRectF(r).center();
            const bool forward = sc == SC_ScrollBarAddLine;
            // The first point is the tip. In a 16 by 16 box h is 3.2, so the down arrow has its
            // tip 3.2 below the centre and its base 3.2 above it, reaching 5.12 to either side.
            QPolygonF arrow;
            if (across)
                arrow << QPointF(c.x() + (forward ? w : -w), c.y())
                      << QPointF(c.x() + (forward ? -w : w), c.y() - 1.6 * h)
                      << QPointF(c.x() + (forward ? -w : w), c.y() + 1.6 * h);
            else
                arrow << QPointF(c.x(), c.y() + (forward ? h : -h))
                      << QPointF(c.x() - 1.6 * w, c.y() + (forward ? -h : h))
                      << QPointF(c.x() + 1.6 * w, c.y() + (forward ? -h : h));
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setPen(Qt::NoPen);
            p->setBrush(bar->state & State_Enabled ? QColor(Qt::black) : kArrowBox);
            p->drawPolygon(arrow);
            // Smoothing is for the slanted arrow only; it goes off again so that the next box in
            // the loop keeps sharp edges.
            p->setRenderHint(QPainter::Antialiasing, false);
        }
        p->restore();
    }

private:
    inline static const QColor kGroove{0xE8, 0xE8, 0xE8};
    inline static const QColor kSlider{0x70, 0x70, 0x70};
    inline static const QColor kSliderEdge{0x40, 0x40, 0x40};
    inline static const QColor kArrowFill{0xC0, 0xC0, 0xC0};
    inline static const QColor kArrowBox{0x80, 0x80, 0x80};
    int extent_;
};

// Changes a single size, the header's mark, to 10 design pixels times the factor, and leaves the
// rest to the default style.
class ScaledParts : public QProxyStyle {
public:
    explicit ScaledParts(double factor) : factor_(factor) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_HeaderMarkSize) return scaled(10, factor_);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    double factor_;
};

} // namespace

QStyle* plainScrollBars(int extent, QObject* owner) {
    auto* style = new PlainScrollBars(extent);
    // QWidget::setStyle does not take ownership of a style, so the parent is what deletes it.
    style->setParent(owner);
    return style;
}

void scaleViewParts(QAbstractScrollArea* view, double factor, QObject* owner) {
    QStyle* bars = plainScrollBars(scaled(16, factor), owner);
    view->verticalScrollBar()->setStyle(bars);
    view->horizontalScrollBar()->setStyle(bars);
    if (auto* table = qobject_cast<QTableView*>(view)) {
        auto* heads = new ScaledParts(factor);
        heads->setParent(owner);
        table->horizontalHeader()->setStyle(heads);
    }
    view->updateGeometry();
}

} // namespace tellura
