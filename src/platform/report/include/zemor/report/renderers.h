#pragma once

#include <QImage>
#include <QString>

#include "zemor/report/page_model.h"

class QIODevice;
class QPageLayout;
class QPainter;

namespace zemor::report {

// Draws one page with millimetres converted to the painter's device units;
// fonts are set in points, the page is never scaled as a whole.
void paintPage(QPainter& painter, const PageModel& model, int page, double unitsPerMm);

// A PDF with the fonts embedded and the text extractable, written to a device
// the caller opened (a buffer, say: files are written by the module's one
// write path, forms::gravaPdf). Throws ReportError when it cannot be drawn.
void writePdf(const PageModel& model, QIODevice& device, const QString& title = {});

// The paper of the page model, without margins: its positions are from the
// paper's corner.
QPageLayout pageLayoutOf(const PageModel& model);

// One page as an image for a preview: `zoom` 1.0 is the paper's real size on
// a screen of `screenDpi`.
QImage renderPageImage(const PageModel& model, int page, double zoom, double screenDpi = 96.0);

// The page model as text, one line per item:
// page | x,y wxh (mm) | kind | name | text
QString dumpPageModel(const PageModel& model);

}  // namespace zemor::report
