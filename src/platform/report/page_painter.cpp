/*
 * Draws one page of a model through a QPainter, whatever device that paints on. Item rectangles
 * are in millimetres and scaled by unitsPerMm, while line widths are in points. Font and text
 * colour are remembered between items to save state changes, so a branch that sets another pen
 * must also reset the remembered colour.
 */
#include <QFontMetricsF>
#include <QPainter>

#include "zemor/report/fonts.h"
#include "zemor/report/renderers.h"

namespace zemor::report {

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;

}  // namespace

void paintPage(QPainter& painter, const PageModel& model, int page, double unitsPerMm)
{
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    fonts.reserve(model.fonts.size());
    metrics.reserve(model.fonts.size());
    for (const FontSpec& fontSpec : model.fonts) {
        fonts.push_back(makeFont(fontSpec));
        // Measured against the target device, so that widths and ascents are in the same units as
        // the scaled rectangles.
        metrics.emplace_back(fonts.back(), painter.device());
    }
    auto device = [unitsPerMm](const QRectF& mm) {
        return QRectF(mm.x() * unitsPerMm, mm.y() * unitsPerMm, mm.width() * unitsPerMm, mm.height() * unitsPerMm);
    };
    // At 1200 dpi this is 1200 / 72, about 16.7 units.
    const double unitsPerPoint = unitsPerMm / PointsPerMm;
    int currentFont = -1;
    QRgb currentColour = 0;
    painter.setPen(QColor(Qt::black));
    for (const PageItem& item : model.pages.at(static_cast<size_t>(page)).items) {
        const QRectF r = device(item.rect);
        switch (item.kind) {
        case ItemKind::Text:
            if (item.text.isEmpty()) break;
            if (currentFont != item.font) {
                // at() throws on a bad index, which also covers the unchecked metrics lookup
                // below.
                painter.setFont(fonts.at(item.font));
                currentFont = item.font;
            }
            // A pen set from a bare colour is 1 wide, so the width test makes the first text item
            // set its pen even if its colour is 0.
            if (currentColour != item.color || painter.pen().widthF() != 0.0) {
                painter.setPen(QPen(QColor::fromRgba(item.color), 0));
                currentColour = item.color;
            }
            {
                // Placed at its baseline: much cheaper than laying text out in a
                // rectangle, which matters on dense PDF pages.
                const QFontMetricsF& m = metrics[item.font];
                double x = r.left();
                // For a rectangle from 100 to 300 and text 80 wide, x is 100 left, 160 centred and
                // 220 right.
                if (item.align != Align::Left) {
                    const double width = m.horizontalAdvance(item.text);
                    x = item.align == Align::Right ? r.right() - width : r.center().x() - width / 2.0;
                }
                painter.drawText(QPointF(x, r.top() + m.ascent()), item.text);
            }
            break;
        case ItemKind::Line: {
            QPen pen(QColor::fromRgba(item.color), item.lineWidth * unitsPerPoint);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            currentColour = 0;
            painter.setPen(QPen(Qt::black, 0));
            break;
        }
        // fillRect leaves the pen alone, so the remembered colour stays valid.
        case ItemKind::Rect: painter.fillRect(r, QColor::fromRgba(item.color)); break;
        case ItemKind::CheckBox: {
            const double side = std::min(r.width(), r.height());
            const QRectF box(r.x(), r.y(), side, side);
            QPen pen(QColor::fromRgba(item.color), 0.75 * unitsPerPoint);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (item.checked) {
                // The cross is inset by a fifth: a side of 10 leaves strokes from 2 to 8.
                const QRectF in = box.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
                painter.drawLine(in.topLeft(), in.bottomRight());
                painter.drawLine(in.topRight(), in.bottomLeft());
            }
            currentColour = 0;
            painter.setPen(QPen(Qt::black, 0));
            break;
        }
        }
    }
}

}  // namespace zemor::report
