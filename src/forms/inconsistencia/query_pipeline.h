#pragma once

#include "zemor/report/pipeline.h"

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// A report data pipeline over the fetched rows of a query.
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
