/*
 * Declares a read-only table model whose columns are fixed in code while its rows come from a
 * query it does not own. The column list is public so that the form can take its widths from the
 * same place as the titles.
 */
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

#include <vector>

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// The grid's columns over the inconsistency query, in display order.
class InconsistenciaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        QString campo;
        int largura;  // 0: the rest of the grid
    };
    static const std::vector<Coluna>& colunas();

    explicit InconsistenciaModel(db::Query* query, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Becomes null if the query is destroyed first; the model then reports no rows.
    QPointer<db::Query> query_;
};

}  // namespace zemor::forms
