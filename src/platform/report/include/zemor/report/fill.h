#pragma once

#include <QDateTime>
#include <QString>

#include "zemor/numbers/format_settings.h"
#include "zemor/report/page_model.h"
#include "zemor/report/report.h"

namespace zemor::report {

struct FillOptions {
    numbers::FormatSettings formats;  // the module's formats, also for dates
    QDateTime printTime = QDateTime::currentDateTime();
    QString printDateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm");
    QString pageNofMFormat = QStringLiteral("Página %1 de %2");
    // Text too wide for its box prints smaller, down to this size, then is
    // cut with "…"; figures get as small as they must and are never cut.
    double minimumFontPoints = 4.0;
};

// Walks the report's pipelines through its layout and lays out the pages,
// firing the report's events on the way. A handler's exception ends the fill
// and reaches the caller; no pages come back. Needs a QGuiApplication (fonts are measured).
PageModel fill(Report& report, const FillOptions& options = {});

}  // namespace zemor::report
