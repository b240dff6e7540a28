/*
 * Keeps report rows in memory and serves values by row number and field name, ignoring case.
 * setFields drops the rows, since their values are stored by field position, so it must come
 * before addRow.
 */
#include "zemor/report/pipeline.h"

#include <stdexcept>

namespace zemor::report {

MemoryPipeline::MemoryPipeline(QStringList fields)
{
    setFields(fields);
}

void MemoryPipeline::setFields(const QStringList& fields)
{
    fields_ = fields;
    index_.clear();
    // Of names that differ only in case, the last one wins.
    for (int i = 0; i < fields.size(); ++i) index_.insert(fields[i].toUpper(), i);
    rows_.clear();
    current_ = -1;
}

void MemoryPipeline::clear()
{
    rows_.clear();
    current_ = -1;
}

void MemoryPipeline::addRow(const QVariantList& values)
{
    // Equal lengths let value() index the row without a check.
    if (values.size() != fields_.size())
        throw std::invalid_argument("MemoryPipeline: número de valores difere do número de campos");
    rows_.push_back(values);
}

QVariant MemoryPipeline::value(int row, const QString& field) const
{
    const auto it = index_.constFind(field.toUpper());
    if (it == index_.cend()) throw std::out_of_range("MemoryPipeline: campo desconhecido " + field.toStdString());
    if (row < 0 || row >= rowCount()) throw std::out_of_range("MemoryPipeline: linha fora da faixa");
    return rows_[static_cast<size_t>(row)][*it];
}

}  // namespace zemor::report
