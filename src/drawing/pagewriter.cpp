#include "drawing/pagewriter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>

namespace tellura {

void setA4Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
}

QByteArray a4Pdf(const QString& title, QPageLayout::Orientation orientation,
                 const std::function<bool(QPagedPaintDevice&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setA4Page(writer, orientation);
        writer.setResolution(kPageDotsPerInch);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tellura Bovenbouw"));
        if (!paint(writer)) return QByteArray();
    }
    return buffer.data();
}

PageWriter::PageWriter(QPagedPaintDevice& device, const QFont& font)
    : device_(device), painter_(&device), font_(font) {
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Line drawings and text blur under JPEG: pictures go in as they are.
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
}

QRectF PageWriter::toDots(const QRectF& mm) {
    return QRectF(dots(mm.x()), dots(mm.y()), dots(mm.width()), dots(mm.height()));
}

void PageWriter::setFont(double points, bool bold) {
    QFont font = font_;
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
}

double PageWriter::textWidth(const QString& s) const {
    return millimetres(painter_.fontMetrics().horizontalAdvance(s));
}

double PageWriter::wrappedText(const QRectF& box, const QString& s, const QColor& colour) {
    painter_.setPen(colour);
    QRectF used;
    painter_.drawText(toDots(box), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s, &used);
    return millimetres(used.height());
}

void PageWriter::lineOfText(const QRectF& box, const QString& s, int align, const QColor& colour) {
    painter_.setPen(colour);
    const QFontMetricsF metrics(painter_.font(), &device_);
    painter_.drawText(toDots(box), align, metrics.elidedText(s, Qt::ElideRight, dots(box.width())));
}

void PageWriter::line(const QPointF& from, const QPointF& to, double widthMm,
                      const QColor& colour) {
    painter_.setPen(QPen(colour, dots(widthMm)));
    painter_.drawLine(QPointF(dots(from.x()), dots(from.y())), QPointF(dots(to.x()), dots(to.y())));
}

void PageWriter::frame(const QRectF& box, double widthMm) {
    painter_.setPen(QPen(Qt::black, dots(widthMm)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDots(box));
}

void PageWriter::fill(const QRectF& box, const QColor& colour) {
    painter_.fillRect(toDots(box), colour);
}

void PageWriter::image(const QRectF& box, const QImage& picture) {
    painter_.drawImage(toDots(box), picture);
}

} // namespace tellura
