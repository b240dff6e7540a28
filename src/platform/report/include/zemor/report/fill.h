#pragma once

#include <QDateTime>
#include <QString>

#include "zemor/report/format_locale.h"
#include "zemor/report/page_model.h"
#include "zemor/report/report.h"

namespace zemor::report {

struct FillOptions {
    FormatLocale locale;
    QDateTime printTime = QDateTime::currentDateTime();
    QString printDateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm");
    QString pageNofMFormat = QStringLiteral("Página %1 de %2");
};

// Walks the report's pipelines through its layout and lays out the pages,
// firing the report's events on the way. Handlers' exceptions leave the fill
// untouched. Needs a QGuiApplication (fonts are measured).
PageModel fill(Report& report, const FillOptions& options = {});

}  // namespace zemor::report
