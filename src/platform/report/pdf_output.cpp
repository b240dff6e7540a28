/*
 * Writes a page model to a device as PDF, one PDF page per model page, with paintPage drawing the
 * items. Resolution and page layout are set before the painter begins, since the first page opens
 * there.
 */
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "zemor/report/renderers.h"
#include "zemor/report/report.h"

namespace zemor::report {

QPageLayout pageLayoutOf(const PageModel& model)
{
    // QPageSize takes the portrait form and the orientation turns it: a 297 x 210 landscape model
    // passes 210 x 297.
    const QSizeF portrait = model.landscape ? model.paperSize.transposed() : model.paperSize;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       model.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

namespace {

void paintPdf(const PageModel& model, QPdfWriter& writer, const QString& title)
{
    writer.setResolution(1200);
    writer.setPageLayout(pageLayoutOf(model));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("zemor report"));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Não foi possível gerar o PDF \"%1\"").arg(title));
    const double unitsPerMm = writer.logicalDpiX() / 25.4;
    for (int i = 0; i < model.pageCount(); ++i) {
        // begin() has already opened the first page.
        if (i > 0) writer.newPage();
        paintPage(painter, model, i, unitsPerMm);
    }
    // Ended explicitly, because the painter's destructor could not report a failure.
    if (!painter.end()) throw ReportError(QStringLiteral("Não foi possível gerar o PDF \"%1\"").arg(title));
}

}  // namespace

void writePdf(const PageModel& model, QIODevice& device, const QString& title)
{
    QPdfWriter writer(&device);
    paintPdf(model, writer, title);
}

}  // namespace zemor::report
