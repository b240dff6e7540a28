#pragma once

#include "zemor/report/pipeline.h"

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// A report data pipeline over the fetched rows of a query: the report reads
// the rows the query holds and moves its current row as it prints, so that
// handlers reading the query see the row being printed.
class QueryPipeline : public report::DataPipeline {
public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}

    QStringList fieldNames() const override;
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;
    void setCurrentRow(int row) override;

private:
    db::Query& query_;
};

}  // namespace zemor::forms
