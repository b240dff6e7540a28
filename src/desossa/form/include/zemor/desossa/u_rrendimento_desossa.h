#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <memory>
#include <vector>

#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/campo_data.h"
#include "zemor/desossa/consultas_formulario.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/forms/print_form5.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QToolButton;

namespace zemor::db {
class Query;
}
namespace zemor::forms {
class QueryComboBox;
}
namespace zemor::widgets {
class TNumEdit;
}

namespace zemor::desossa {

class ExecucaoRelatorio;
class OpcoesEvolucao;
class OpcoesValores;

// The production-order box: one order per line. Leaving it (not the window)
// is its exit.
class CaixaOrdensProducao : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CaixaOrdensProducao(QWidget* parent = nullptr);

signals:
    void OnExit();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// The deboning-yield report form "Rendimento Desossa": the filters, the
// production-order list kept in the key table, and the runs of Visualiza and
// Imprime. Every filter value is read from its control when it is needed.
class TF_RRendimentoDesossa : public forms::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RRendimentoDesossa(QWidget* parent = nullptr);
    ~TF_RRendimentoDesossa() override;

    QWidget* Panel1;
    QWidget* pnlRecepcao;
    QWidget* Panel2;
    forms::QueryComboBox* DBLookupComboBox1;
    forms::QueryComboBox* dblLinhaProducao;
    CampoData* dtMovimento;
    CampoData* dtMovimentoFinal;
    widgets::TNumEdit* nedtFamilia;
    QToolButton* btnFamilia;
    QLabel* lblFamilia;
    widgets::TNumEdit* nedtLote;
    QToolButton* btnLote;
    QLabel* lblLote;
    widgets::TNumEdit* nedtRecepcaoProduto;
    QToolButton* btnRecepcao;
    QLabel* LblRecepcao;
    widgets::TNumEdit* edtOpMae;
    QToolButton* btnOpMae;
    QLabel* lblOpMae;
    CaixaOrdensProducao* edtOrdemProducao;
    QToolButton* btnOrdemProducao;
    QLabel* lblOrdemProducao;
    QGroupBox* grbMateriaPrima;
    QCheckBox* ckQuebrarPorLinhaAbate;
    QGroupBox* grbProdutos;
    QCheckBox* ckbQuebraContratoVendaExportacao;
    QLabel* lblOrdenar;
    QRadioButton* rbPorCodigo;
    QRadioButton* rbPorOrdemAlfabetica;
    OpcoesEvolucao* grbEvolucao;  // comparison and trend
    OpcoesValores* grbValores;  // opcoes_valores.h

    db::Query* Q_Empresa;
    db::Query* Q_Linha;

    // The filters and header labels as the controls hold them now.
    FiltrosRelatorio filtros() const;
    RotulosRelatorio rotulos() const;

    // The run of the last Visualiza or Imprime; null before the first.
    ExecucaoRelatorio* execucao() const { return execucao_.get(); }

    void DBLookupComboBox1CloseUp();
    void btnFamiliaClick();
    void nedtFamiliaExit();
    void btnLoteClick();
    void nedtLoteExit();
    void btnRecepcaoClick();
    void nedtRecepcaoProdutoExit();
    void btnOpMaeClick();
    void edtOpMaeExit();
    void btnOrdemProducaoClick();
    void edtOrdemProducaoExit();

protected:
    void FormShow() override;
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void ligaEventos();

    // F3 in a filter field clicks its lookup button.
    bool nedtFamiliaKeyDown(const QKeyEvent& key);
    bool nedtLoteKeyDown(const QKeyEvent& key);
    bool nedtRecepcaoProdutoKeyDown(const QKeyEvent& key);
    bool edtOpMaeKeyDown(const QKeyEvent& key);
    bool edtOrdemProducaoKeyDown(const QKeyEvent& key);

    // Before a run, every filter's check runs again, whichever field was left
    // last: a value its check refuses never reaches the run. A refusal shows
    // why, puts the focus on the field at fault and ends the click quietly.
    void verificaFiltros();
    void verificaPeriodo();
    [[noreturn]] void recusa(QWidget* campo, const QString& mensagem, const QString& titulo = {});
    // A code field and its caption, in tab order.
    struct CampoCodigo {
        widgets::TNumEdit* campo;
        QString legenda;
    };
    std::vector<CampoCodigo> camposCodigo() const;
    [[noreturn]] void recusaCodigo(const CampoCodigo& codigo);
    // The mother order's description when it is of the period and line; null otherwise.
    QVariant descricaoOpMae(int mae) const;
    [[noreturn]] void recusaOpMae();

    ConsultaFormulario MontaSqlLotes() const;
    void CarregaOrdensRecepcao();
    void GravaOrdensProducao();
    void ExecutaRelatorio(QObject* sender);

    // The whole number a code field holds.
    static int codigoDe(const widgets::TNumEdit* campo);
    int empresaSelecionada() const;
    int linhaSelecionada() const;
    PeriodoLinha periodoLinha() const;
    void substituiOrdens(const ConsultaFormulario& consulta);

    std::unique_ptr<ExecucaoRelatorio> execucao_;
};

// The last form opened through the module's export.
extern TF_RRendimentoDesossa* F_RRendimentoDesossa;

}  // namespace zemor::desossa
