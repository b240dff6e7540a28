/*
 * Presents an open query as a flat table without holding any rows itself, so each cell is fetched
 * from the query when a view asks. Opening and closing reset the whole model, while a single edit
 * is announced for its cell alone. Check-box edits make a round trip: setData writes to the query,
 * the query emits valueChanged, and that becomes dataChanged for the views.
 */
#include "zemor/forms/query_table_model.h"

#include "zemor/forms/value_text.h"

namespace zemor::forms {

QueryTableModel::QueryTableModel(db::Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    // A full reset is used because another opening may change the columns as well as the rows.
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(query, &db::Query::opened, this, reset);
    connect(query, &db::Query::closed, this, reset);
    connect(query, &db::Query::valueChanged, this, [this](int row, int column) {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed);
    });
}

db::Query* QueryTableModel::query() const
{
    return query_;
}

void QueryTableModel::setCheckField(const QString& field)
{
    // The check field alters the header, flags and roles of its column, so views must read
    // everything again; QueryGrid also redoes its column layout on this reset.
    beginResetModel();
    checkField_ = field;
    endResetModel();
}

const QString& QueryTableModel::checkField() const
{
    return checkField_;
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no children under a valid parent. The query pointer turns null when the
    // query is destroyed, and the model is then empty.
    if (parent.isValid() || !query_ || !query_->isOpen()) return 0;
    return query_->rowCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !query_ || !query_->isOpen()) return 0;
    return query_->fieldCount();
}

int QueryTableModel::checkColumn() const
{
    return checkField_.isEmpty() || !query_ ? -1 : query_->fieldIndex(checkField_);
}

void QueryTableModel::setRowColour(RowColour colour)
{
    rowColour_ = std::move(colour);
    // Without rows there is no last cell to name, so nothing is announced.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

bool QueryTableModel::isChecked(const QVariant& value) const
{
    return value.isValid() && !value.isNull() && value.toLongLong() != 0;
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const QVariant value = query_->valueAt(index.row(), index.column());
    // The check column answers only for the box state. Its 1 or 0 is thus not drawn as text beside
    // the box.
    if (index.column() == checkColumn()) {
        if (role == Qt::CheckStateRole) return isChecked(value) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole) return valueText(value);
    if (role == Qt::EditRole) return value;  // what sorting compares
    if (role == Qt::ForegroundRole && rowColour_) {
        // A row without a colour falls through to an empty value, which leaves the choice to the
        // view.
        if (const auto colour = rowColour_(index.row())) return *colour;
    }
    return {};
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    if (section == checkColumn()) return QString();  // the check box speaks for itself
    return query_->fieldInfo(section).displayLabel;
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == checkColumn()) result |= Qt::ItemIsUserCheckable;
    return result;
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != checkColumn()) return false;
    // Qt::Checked is 2, but the field stores 1; any other state, the partial one included, stores
    // 0.
    const bool checked = value.toInt() == Qt::Checked;
    query_->setValueAt(index.row(), index.column(), qlonglong(checked ? 1 : 0));
    return true;  // dataChanged comes from the query's valueChanged
}

}  // namespace zemor::forms
