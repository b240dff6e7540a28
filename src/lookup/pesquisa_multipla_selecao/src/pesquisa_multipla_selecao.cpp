#include "zemor/lookup/pesquisa_multipla_selecao.h"

#include <QVBoxLayout>
#include <QGridLayout>

#include <stdexcept>

#include "zemor/app/application.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/query_grid.h"
#include "zemor/forms/query_table_model.h"
#include "zemor/forms/value_text.h"
#include "zemor/forms/sql_markers.h"
#include "zemor/lookup/botoes_marcacao.h"
#include "zemor/lookup/pesquisa_sql.h"

namespace zemor::lookup {

namespace {

}  // namespace

TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(QWidget* parent)
    : DialogoComLinhaPesquisa(QStringLiteral("F_PesquisaMultiplaSelecao"), operadoresPesquisa(), parent)
{
    resize(516, 368);
    // This dialog does without the inherited button. The object goes later, from the event loop,
    // so the pointer is cleared at once; code that uses B_Tabela has to allow for null.
    B_Tabela->deleteLater();
    B_Tabela = nullptr;
    QueryConsulta = new db::Query(db::moduleDatabaseName(), this);
    QueryConsulta->setObjectName(QStringLiteral("QueryConsulta"));

    cxGrid1 = criaGrade(QStringLiteral("cxGrid1"));
    cxGrid1->setQuery(QueryConsulta);
    cxGrid1->tableModel()->setCheckField(kCampoSelecao);

    // The check-mark buttons sit at the lower left of the search row's panel.
    auto* painelMarcacao = new QWidget(this);
    painelMarcacao->setObjectName(QStringLiteral("pnlMarcacao"));
    const BotoesMarcacao botoes = criaBotoesMarcacao(painelMarcacao, cxGrid1);
    b_SelecionarTodos = botoes.selecionarTodos;
    b_DesmarcarTodos = botoes.desmarcarTodos;
    b_InverterSelecao = botoes.inverterSelecao;

    corpo()->addWidget(painelMarcacao);
    corpo()->addWidget(cxGrid1, 1);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString& SQL, int ResultField, int DefaultField,
                                                            int DefaultOperator, const QString& OrderField,
                                                            const QVariantMap& parametros)
{
    // SEL comes first and starts at 0, so rows arrive unchecked and the caller's columns keep
    // their numbers from 1: for CODIGO, NOME a ResultField of 2 is NOME.
    QStringList sql = {QStringLiteral("SELECT 0 SEL, V.* FROM ("),
                       QStringLiteral("SELECT * FROM ("),
                       SQL,
                       QStringLiteral(") V0) V"),
                       forms::kMarcadorWhere,
                       forms::kMarcadorOrderBy};
    if (!OrderField.trimmed().isEmpty())
        sql.append(QStringLiteral("ORDER BY V.") + identificador(OrderField.trimmed()));
    QueryConsulta->close();
    QueryConsulta->setSql(sql);
    // Kept through searching: setSql keeps the values of names that remain.
    QueryConsulta->bind(parametros);
    QueryConsulta->open();

    B_Localiza->show();
    Panel1->show();
    Pesquisar1->setEnabled(true);

    QStringList nomes;
    for (int i = 0; i < QueryConsulta->fieldCount(); ++i) nomes.append(QueryConsulta->fieldInfo(i).name);
    // SEL is left out of the count, so the limit applies to the caller's columns alone.
    if (nomes.size() - 1 > kMaxColunasDados)
        throw std::runtime_error("A pesquisa tem mais colunas do que a grade comporta.");
    cxGrid1->setFitColumns(true);
    nomes.removeFirst();  // SEL
    ComboBox1->clear();
    ComboBox1->addItems(nomes);
    // SEL has left the list by now, so a DefaultField of 1 selects the caller's first column.
    LinhaPesquisa::seleciona(ComboBox1, DefaultField);
    LinhaPesquisa::seleciona(ComboBox2, DefaultOperator);

    std::optional<QStringList> lista;
    if (exec() == QDialog::Accepted) lista = resultado(ResultField);
    QueryConsulta->close();
    return lista;
}

QStringList TF_PesquisaMultiplaSelecao::resultado(int coluna) const
{
    // Column 0 is accepted and would return the mark itself.
    if (coluna < 0 || coluna >= QueryConsulta->fieldCount())
        throw std::runtime_error("A coluna de resultado da pesquisa não existe.");
    QStringList lista;
    const int sel = QueryConsulta->fieldIndex(kCampoSelecao);
    // Follows the order the grid shows, not the query's: if the grid shows rows 2, 0, 1 and rows 0
    // and 2 are marked, the value of row 2 comes first.
    for (int row : cxGrid1->rowsInGridOrder()) {
        if (QueryConsulta->rowCount() == 1 || QueryConsulta->valueAt(row, sel).toLongLong() == 1)
            lista.append(forms::valueText(QueryConsulta->valueAt(row, coluna)));
    }
    return lista;
}

void TF_PesquisaMultiplaSelecao::B_LocalizaClick()
{
    const app::WaitCursor ampulheta;
    const Comparacao condicao = Panel1->condicao();
    // Works on the current statement, which still carries the ORDER BY line that Open may have
    // added.
    reabre(*QueryConsulta, comCondicao(QueryConsulta->sql(), condicao.sql), condicao.valor);
    // The single row needs no mark, as resultado takes a lone row anyway. An empty result keeps
    // the dialog open.
    if (QueryConsulta->rowCount() == 1) confirma();
}

void TF_PesquisaMultiplaSelecao::showEvent(QShowEvent* event)
{
    // No search runs here; the grid already has the rows Open loaded.
    DialogoComLinhaPesquisa::showEvent(event);
    Word_Search->setFocus();
    Word_Search->selectAll();
}

}  // namespace zemor::lookup
