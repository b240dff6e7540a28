#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "zemor/lookup/dialogo_pesquisa.h"
#include "zemor/lookup/linha_pesquisa.h"
#include "zemor/lookup/pesquisa_sql.h"

namespace zemor::db {
class Query;
}
namespace zemor::forms {
class QueryGrid;
}

namespace zemor::lookup {

// What TF_PesquisaGlobal5 and TF_PesquisaGlobal2 share: the caller's statement
// wrapped between the search markers, the search row, sorting by a title
// (ascending, by the query), and the value of one column of the chosen row.
class PesquisaGlobalLinha : public DialogoComLinhaPesquisa {
    Q_OBJECT
public:
    db::Query* Query;
    forms::QueryGrid* DBGrid1;

protected:
    struct Variante {
        QString objectName;
        QStringList operadores;
        bool ocultaRowid;       // a ROWID column hidden and not searchable
        bool confirmaUmaLinha;  // a search that leaves one row confirms
        bool centrada;
    };
    PesquisaGlobalLinha(const Variante& variante, QWidget* parent);

    // Writes the statement, opens it and prepares the search row; shows the
    // dialog and returns the ResultField-th column (from 1) of the chosen row,
    // null when cancelled or when the grid is empty. Errors while preparing
    // reach the caller. `parametros`: the values the statement names.
    QVariant abre(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField, const QVariantMap& parametros);

    void B_LocalizaClick() override;
    bool enterPesquisa(QWidget* focado) const override;
    void showEvent(QShowEvent* event) override;

    void DBGrid1TitleClick(int column);

    bool linhaEmUso_ = false;

private:
    Variante variante_;
};

}  // namespace zemor::lookup
