#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "zemor/db/query.h"

namespace zemor::forms {

// A table model over the fetched rows of a Query, for grids: it reads the
// query's rows where they are (no copy). Headers are the fields' display
// labels. One field may be shown as a check box; checking edits the row in
// memory only. Follows the query's opening, closing and edits.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(db::Query* query, QObject* parent = nullptr);

    db::Query* query() const;
    // The field shown and edited as a check box (values 1/0); empty for none.
    void setCheckField(const QString& field);
    const QString& checkField() const;
    int checkColumn() const;  // -1 when none

    // The text colour of a row (by its row in the query); nullopt keeps the
    // grid's own.
    using RowColour = std::function<std::optional<QColor>(int row)>;
    void setRowColour(RowColour colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool isChecked(const QVariant& value) const;

    QPointer<db::Query> query_;
    QString checkField_;
    RowColour rowColour_;
};

}  // namespace zemor::forms
