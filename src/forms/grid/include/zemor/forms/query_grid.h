#pragma once

#include <QList>
#include <QStringList>
#include <QTableView>

namespace zemor::db {
class Query;
}

class QSortFilterProxyModel;

namespace zemor::forms {

class QueryTableModel;

// A read-only grid over a query's rows in memory, for the lookup dialogs: an
// optional check-box column, sorting of the rows by a click on a column title
// (in memory, no query runs), and column widths fitted to their content.
// Rows are named by their row in the query ("row"), whatever the grid's order.
class QueryGrid : public QTableView {
    Q_OBJECT
public:
    explicit QueryGrid(QWidget* parent = nullptr);

    void setQuery(db::Query* query);
    QueryTableModel* tableModel() const;

    // A title click sorts the rows in memory (on by default); off, it only
    // emits titleClicked.
    void setSortingInMemory(bool on);
    // Back to the query's order.
    void clearSorting();

    int currentRow() const;  // -1 when the grid is empty
    void setCurrentRow(int row);
    // The query's rows in the order the grid shows them.
    QList<int> rowsInGridOrder() const;

    // Sets the check field of every row the grid shows, in the grid's order,
    // keeping the current row.
    void setAllChecked(bool checked);
    void invertChecks();

    // How the columns are laid out, again after every opening of the query:
    // these fields hidden (names compared without case), and the widths fitted
    // to the content or shared out over the grid's width.
    void setHiddenFields(const QStringList& fields);
    void setFitColumns(bool fit);

signals:
    void titleClicked(int column);
    void rowDoubleClicked(int row);

private:
    int rowAt(int gridRow) const;
    void setCheck(int row, bool checked);
    bool isChecked(int row) const;
    void applyColumnLayout();

    QueryTableModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QStringList hiddenFields_;
    bool fitColumns_ = true;
};

}  // namespace zemor::forms
