/*
 * Rasterises one page of a model onto a white image sized by screen DPI times zoom, leaving the
 * items to paintPage.
 */
#include <QPainter>

#include "zemor/report/renderers.h"

namespace zemor::report {

QImage renderPageImage(const PageModel& model, int page, double zoom, double screenDpi)
{
    const double dpi = screenDpi * zoom;
    const double unitsPerMm = dpi / 25.4;
    // 210 mm at 96 dpi gives 794 pixels; the minimum of 1 avoids a null image.
    const QSize size(qMax(1, qRound(model.paperSize.width() * unitsPerMm)),
                     qMax(1, qRound(model.paperSize.height() * unitsPerMm)));
    QImage image(size, QImage::Format_RGB32);
    // Set before painting, because Qt resolves point sizes through the image's dots per meter.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, model, page, unitsPerMm);
    return image;
}

}  // namespace zemor::report
