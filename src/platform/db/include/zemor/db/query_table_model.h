#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

#include "zemor/db/query.h"

namespace zemor::db {

// A table model over the fetched rows of a Query, for grids. Headers are the
// fields' display labels. One field may be shown as a check box; checking edits
// the row in memory only. Follows the query's opening, closing and edits.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(Query* query, QObject* parent = nullptr);

    Query* query() const;
    // The field shown and edited as a check box (values 1/0); empty for none.
    void setCheckField(const QString& field);
    const QString& checkField() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    int checkColumn() const;
    bool isChecked(const QVariant& value) const;

    QPointer<Query> query_;
    QString checkField_;
};

}  // namespace zemor::db
