#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

#include "zemor/report/fill.h"
#include "zemor/report/layout_loader.h"
#include "zemor/report/pipeline.h"

namespace zemor::report::test {

QString layoutPath(const QString& name);
FillOptions pinnedOptions();  // Brazilian separators, fixed print time

// Sales by region and client, with a per-region summary sub-report whose
// source the region header re-opens, and detail rows that a handler hides.
struct SalesSample {
    SalesSample();

    std::unique_ptr<Report> report;
    MemoryPipeline sales;
    MemoryPipeline summary;
    QMap<QString, int> events;  // band or element name -> times fired
    struct ClientSpan {
        QString client;
        int firstRow;
        int lastRow;
        qlonglong weightMilli;  // exact sum of PESO in thousandths
    };
    std::vector<ClientSpan> clients;
    qlonglong totalWeightMilli = 0;
    std::vector<int> headerRows;      // row seen by each client header
    std::vector<int> footerRows;      // row seen by each client footer
    std::vector<Decimal> footerSums;  // somaPesoCliente as read in its footer

    PageModel run() { return fill(*report, pinnedOptions()); }
};

// A portrait list with a stretching description memo.
struct ListSample {
    ListSample();

    std::unique_ptr<Report> report;
    MemoryPipeline rows;
    QString longText;

    PageModel run() { return fill(*report, pinnedOptions()); }
};

}  // namespace zemor::report::test
