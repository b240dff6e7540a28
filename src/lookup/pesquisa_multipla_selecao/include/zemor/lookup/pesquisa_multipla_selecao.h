#pragma once

#include <QString>
#include <QStringList>
#include <QToolButton>

#include <optional>

#include "zemor/lookup/dialogo_pesquisa.h"
#include "zemor/lookup/linha_pesquisa.h"

namespace zemor::db {
class Query;
}
namespace zemor::forms {
class QueryGrid;
}

namespace zemor::lookup {

// Picks several rows at once, each by its check box. The caller creates one
// dialog for each use, calls Open once and releases the dialog, so nothing
// carries over.
class TF_PesquisaMultiplaSelecao : public DialogoComLinhaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao(QWidget* parent = nullptr);

    db::Query* QueryConsulta;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    forms::QueryGrid* cxGrid1;

    // Modal. `ResultField` counts the caller's columns from 1 (SEL, which the
    // dialog adds, is column 0); `DefaultField` and `DefaultOperator` count
    // from 1; `OrderField` names a caller column to sort by, or is empty.
    // On OK: the ResultField value of every checked row in the order the grid
    // shows them (of the one row, checked or not, when there is one row);
    // otherwise nullopt. `parametros` binds the values the statement names
    // (":nome"). Errors while preparing reach the caller.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    const QString& OrderField, const QVariantMap& parametros = {});

protected:
    void B_LocalizaClick() override;
    void showEvent(QShowEvent* event) override;

private:
    QStringList resultado(int coluna) const;
};

}  // namespace zemor::lookup
