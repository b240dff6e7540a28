/*
 * Answers the report's calls straight from the query and keeps no rows of its own.
 */
#include "zemor/forms/query_pipeline.h"

#include "zemor/db/error.h"
#include "zemor/db/query.h"

namespace zemor::forms {

QStringList QueryPipeline::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < query_.fieldCount(); ++i) names << query_.fieldInfo(i).name;
    return names;
}

int QueryPipeline::rowCount() const
{
    // A closed query counts as empty.
    return query_.isOpen() ? query_.rowCount() : 0;
}

QVariant QueryPipeline::value(int row, const QString& field) const
{
    const int column = query_.fieldIndex(field);
    if (column < 0) throw db::DbError(QStringLiteral("Campo \"%1\" não encontrado").arg(field));
    return query_.valueAt(row, column);
}

void QueryPipeline::setCurrentRow(int row)
{
    // Rows count from 0; a number out of range leaves the query's current row unchanged.
    if (row >= 0 && row < query_.rowCount()) query_.setRecNo(row);
}

}  // namespace zemor::forms
