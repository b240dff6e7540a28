#pragma once

#include <QCheckBox>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QVariant>

#include <optional>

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

// What a caller sets before each Open; reset after every use.
struct TParametrosPesquisa {
    QString Sql;                            // the caller's SELECT, used as a subquery
    QVariant ResultField = 1;               // multiple mode: result column, counted from 0 with SEL as 0
    QVariant DefaultField = 2;              // preselected search column, counted from 1
    QVariant DefaultOperator = 3;           // preselected operator, counted from 1 (3: "Contendo")
    QString nomeCampoAtivo;                 // the active-flag column in upper case; empty: none, or "ATIVO" when
                                            // the statement holds those letters
    pgStyle Style = pgStyle::pgWordSearch;  // kept for the caller: the search row always shows
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;  // the active filter applies, its check boxes hidden
};

// The report forms' lookup: lists the caller's statement, narrows it by a
// search on one column and by the active flag, and returns the chosen row, or
// in multiple-selection mode the result value of every checked row. One
// instance serves the module; the search text and the case mode carry over
// from one use to the next, everything else is set again.
class TF_PesquisaGlobal5Report : public DialogoComLinhaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    db::Query* Query;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    forms::QueryGrid* cxGrid1;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    // Modal. Single mode: every column of the chosen row, as text. Multiple
    // mode: the ResultField value of every checked row in the statement's
    // order (of the one row, checked or not, when there is one row). nullopt
    // when the dialog closes without OK, or when it cannot be prepared (the
    // error goes to the module's error handling).
    std::optional<QStringList> Open();

    void LimpaParametros();
    void MontaSQL();

protected:
    void B_LocalizaClick() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QStringList instrucao() const;
    QString linhaAtivo() const;
    QStringList resultado() const;
    void cxGrid1DBTableView1DblClick(int row);

    bool multiplo_ = false;
    bool filtroAtivo_ = false;
    int posicaoAtivo_ = -1;
    bool pesquisaAoMostrar_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace zemor::lookup
