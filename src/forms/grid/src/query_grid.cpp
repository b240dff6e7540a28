/*
 * Shows a query through two layers: QueryTableModel reads the rows and SortedRows reorders them
 * for the view. Callers speak in query rows, so positions are translated with rowAt on the way out
 * and mapFromSource on the way in. Sorting changes only the proxy's mapping and leaves the query's
 * rows where they are. Each reset of the model lays the columns out again, since it may have
 * brought other fields. The check methods edit through the model, which writes to the query's rows
 * in memory.
 */
#include "zemor/forms/query_grid.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include "zemor/db/query.h"
#include "zemor/forms/query_table_model.h"

namespace zemor::forms {

namespace {

// Row numbers count the rows as they stand, also after a title sort moved them.
class SortedRows : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Answers with the position on screen; the base class would pass the question to the source
    // model and number the rows by their place in the query.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }
};

}  // namespace

QueryGrid::QueryGrid(QWidget* parent) : QTableView(parent), sorted_(new SortedRows(this))
{
    // Sorting on the displayed text would put 10 before 9 and order dates by their leading digits.
    sorted_->setSortRole(Qt::EditRole);  // the values themselves, not their text
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Sorted only when a title is clicked, never by opening.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the indicator has to be cleared
    // first.
    setSortingEnabled(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(rowAt(index.row())); });
}

void QueryGrid::setQuery(db::Query* query)
{
    // The model connects to the query's opened signal in its constructor, ahead of the connection
    // made below. On opening, the model is therefore reset before setCurrentRow looks for row 0.
    model_ = new QueryTableModel(query, this);
    sorted_->setSourceModel(model_);
    setModel(sorted_);
    connect(sorted_, &QAbstractItemModel::modelReset, this, &QueryGrid::applyColumnLayout);
    // A new set of rows starts on its first row, as the query does.
    connect(query, &db::Query::opened, this, [this] { setCurrentRow(0); });
}

QueryTableModel* QueryGrid::tableModel() const
{
    return model_;
}

void QueryGrid::setSortingInMemory(bool on)
{
    // Clearing comes first so that switching sorting on does not apply an old column, and
    // switching it off leaves the query's order.
    clearSorting();
    setSortingEnabled(on);
    horizontalHeader()->setSortIndicatorShown(on);
}

void QueryGrid::clearSorting()
{
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting by column -1 makes the proxy return to the source model's order.
    sorted_->sort(-1);
}

int QueryGrid::rowAt(int gridRow) const
{
    // If a title sort has brought query row 7 to the top, grid row 0 gives 7; a position outside
    // the grid gives -1.
    if (gridRow < 0 || gridRow >= sorted_->rowCount()) return -1;
    return sorted_->mapToSource(sorted_->index(gridRow, 0)).row();
}

int QueryGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    // With rows but no current cell, the first row shown counts as the current one.
    return current.isValid() ? rowAt(current.row()) : (sorted_->rowCount() > 0 ? rowAt(0) : -1);
}

void QueryGrid::setCurrentRow(int row)
{
    if (model_ == nullptr || row < 0 || row >= model_->rowCount()) return;
    // The current cell is put in the first visible column; if every column is hidden, the search
    // stops at the last one.
    int column = 0;
    while (column < model_->columnCount() - 1 && isColumnHidden(column)) ++column;
    const QModelIndex index = sorted_->mapFromSource(model_->index(row, column));
    setCurrentIndex(index);
    scrollTo(index);
}

QList<int> QueryGrid::rowsInGridOrder() const
{
    QList<int> rows;
    rows.reserve(sorted_->rowCount());
    for (int i = 0; i < sorted_->rowCount(); ++i) rows.append(rowAt(i));
    return rows;
}

// Like setCheck, needs a check column; the public methods test for one before calling.
bool QueryGrid::isChecked(int row) const
{
    return model_->data(model_->index(row, model_->checkColumn()), Qt::CheckStateRole).toInt() == Qt::Checked;
}

void QueryGrid::setCheck(int row, bool checked)
{
    model_->setData(model_->index(row, model_->checkColumn()), checked ? Qt::Checked : Qt::Unchecked,
                    Qt::CheckStateRole);
}

void QueryGrid::setAllChecked(bool checked)
{
    if (model_ == nullptr || model_->checkColumn() < 0) return;
    const int current = currentRow();
    // The list of rows is complete before the first edit, so the walk does not depend on the
    // grid's order while changes are announced.
    for (int row : rowsInGridOrder()) setCheck(row, checked);
    setCurrentRow(current);
}

void QueryGrid::invertChecks()
{
    if (model_ == nullptr || model_->checkColumn() < 0) return;
    const int current = currentRow();
    for (int row : rowsInGridOrder()) setCheck(row, !isChecked(row));
    setCurrentRow(current);
}

void QueryGrid::setHiddenFields(const QStringList& fields)
{
    hiddenFields_ = fields;
    applyColumnLayout();
}

void QueryGrid::setFitColumns(bool fit)
{
    fitColumns_ = fit;
    applyColumnLayout();
}

void QueryGrid::applyColumnLayout()
{
    if (model_ == nullptr || model_->query() == nullptr) return;
    const db::Query& query = *model_->query();
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnHidden(column, hiddenFields_.contains(query.fieldInfo(column).name, Qt::CaseInsensitive));
    QHeaderView* header = horizontalHeader();
    if (fitColumns_) {
        // Setting the mode for the whole header also releases a check column fixed by an earlier
        // layout.
        header->setSectionResizeMode(QHeaderView::Interactive);
        resizeColumnsToContents();
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    // The check column comes last because the settings above apply to every column and would undo
    // its fixed width.
    const int check = model_->checkColumn();
    if (check >= 0) {
        header->setSectionResizeMode(check, QHeaderView::Fixed);
        setColumnWidth(check, 41);
    }
}

}  // namespace zemor::forms
