#pragma once

#include <QString>

#include <memory>

#include "zemor/forms/single_form5.h"

class QLabel;
class QTableView;
class QToolButton;

namespace zemor::db {
class Query;
}
namespace zemor::report {
class Report;
}

namespace zemor::forms {

class InconsistenciaModel;
class QueryPipeline;

// Lists the inconsistencies the server recorded when an on-line accounting
// posting failed, and prints them. Opened by the error window only.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia; errors of the queries propagate.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query* Q_Inconsistencia = nullptr;
    QToolButton* B_Imprime = nullptr;
    std::unique_ptr<report::Report> Relatorio;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QLabel* rodapeTotal = nullptr;  // the grid footer's count under "Empresa"

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();
    void RelatorioBeforePrint();

    // The grid footer's text for a row count: "Total:" and the count with
    // thousands separators.
    static QString textoTotal(qlonglong linhas);

protected:
    void FormShow() override;

private:
    void FormCreate();
    void atualizaTotal();

    InconsistenciaModel* modelo_ = nullptr;
    std::unique_ptr<QueryPipeline> Q_Relatorio;
};

}  // namespace zemor::forms
