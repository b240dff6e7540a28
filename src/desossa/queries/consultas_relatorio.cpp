#include "zemor/desossa/queries/consultas_relatorio.h"

#include <algorithm>

#include "zemor/db/dialect.h"
#include "zemor/desossa/queries/somas_execucao.h"

namespace zemor::desossa {

void bindFiltrosComuns(db::Query& q, const FiltrosRelatorio& filtros)
{
    q.bindDate(QStringLiteral("DATA_MOVIMENTO"), filtros.dataMovimento);
    q.bindDate(QStringLiteral("DATA_MOVIMENTO_FINAL"), filtros.dataMovimentoFinal);
    q.bindInt(QStringLiteral("PARAMETRO_LOTE"), filtros.numeroLote);
    q.bindInt(QStringLiteral("ID_LINHA_PRODUCAO"), filtros.idLinhaProducao);
    q.bindInt(QStringLiteral("CODIGO_EMPRESA"), filtros.codigoEmpresa);
    q.bindInt(QStringLiteral("ID_TABELA_PCP_MAE"), filtros.idTabelaPcpMae);
}

void bindSaida(db::Query& q, const FiltrosRelatorio& filtros, qlonglong codigoFamilia, const QString& operacao,
               std::optional<double> pesoTotal)
{
    bindFiltrosComuns(q, filtros);
    q.bindInt(QStringLiteral("CODIGO_FAMILIA"), codigoFamilia);
    q.bindText(QStringLiteral("OPERACAO"), operacao);
    q.bindInt(QStringLiteral("METODO_RENDIMENTO_PONDERADO"), filtros.metodoRendimentoPonderado);
    if (pesoTotal) {
        q.bindNumber(QStringLiteral("peso_total"), *pesoTotal);
        q.bindText(QStringLiteral("ORDENA_POR"),
                   filtros.ordemProdutos == OrdemProdutos::PorCodigo ? QStringLiteral("C") : QStringLiteral("R"));
    }
}

ConsultasRelatorio::ConsultasRelatorio(const QString& databaseName)
    : nomeBanco_(databaseName), relatorio_(databaseName), subRelatorio_(databaseName),
      subRelatorioContrato_(databaseName)
{
    relatorio_.setObjectName(QStringLiteral("Q_Relatorio"));
    subRelatorio_.setObjectName(QStringLiteral("Q_SubRelatorio"));
    subRelatorioContrato_.setObjectName(QStringLiteral("Q_SubRelatorioContrato"));
    relatorio_.setSql(textoSql(QStringLiteral("q_relatorio.sql")));
    subRelatorio_.setSql(textoSql(QStringLiteral("q_sub_relatorio.sql")));
    subRelatorioContrato_.setSql(textoSql(QStringLiteral("q_sub_relatorio_contrato.sql")));
}

db::Query& ConsultasRelatorio::subRelatorioAtivo(const FiltrosRelatorio& filtros)
{
    return filtros.quebraContratoVendaExportacao ? subRelatorioContrato_ : subRelatorio_;
}

void ConsultasRelatorio::abreRelatorio(const FiltrosRelatorio& filtros)
{
    // A new main data set starts a new run: no output in hand counts any more.
    chaveAberta_.clear();
    saidasBuscadas_.clear();
    producaoGravada_ = false;
    relatorio_.close();
    GravaPesagensExecucao(nomeBanco_, filtros.quebraLinhaAbate);
    pesagensGravadas_ = true;
    if (!relatorio_.prepared()) relatorio_.prepare();
    bindFiltrosComuns(relatorio_, filtros);
    relatorio_.bindInt(QStringLiteral("CODIGO_FAMILIA"), filtros.codigoFamilia);
    relatorio_.bindInt(QStringLiteral("quebraLinhaProducao"), filtros.quebraLinhaAbate ? 1 : 0);
    relatorio_.open();
    relatorio_.first();
}

void ConsultasRelatorio::AbreSubRelatorio(const FiltrosRelatorio& filtros)
{
    db::Query& q = subRelatorioAtivo(filtros);

    // With no main row there is no family or operation: the output is empty.
    const bool temLinha = relatorio_.isOpen() && !relatorio_.isEmpty() && !relatorio_.eof();
    const qlonglong codigoFamilia = temLinha ? relatorio_.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong() : 0;
    const QString operacao = temLinha ? relatorio_.value(QStringLiteral("OPERACAO")).toString() : QString();

    // The run opens the first family's output before the report does, and a
    // family that comes back under another origin opens the same output
    // again: within one run the rows are the same, and the statement is the
    // run's dearest.
    const QVariantList chave{filtros.dataMovimento,
                             filtros.dataMovimentoFinal,
                             filtros.numeroLote,
                             filtros.idLinhaProducao,
                             filtros.codigoEmpresa,
                             filtros.idTabelaPcpMae,
                             codigoFamilia,
                             operacao,
                             filtros.metodoRendimentoPonderado,
                             temLinha ? relatorio_.value(QStringLiteral("PESO_TOTAL")) : QVariant(0.0),
                             int(filtros.ordemProdutos)};
    if (q.isOpen() && chaveAberta_.value(&q) == chave) return;
    q.close();
    chaveAberta_.remove(&q);

    std::optional<double> pesoTotal;
    if (&q == &subRelatorio_)
        pesoTotal = temLinha ? relatorio_.value(QStringLiteral("PESO_TOTAL")).toDouble() : 0.0;
    bindSaida(q, filtros, codigoFamilia, operacao, pesoTotal);
    const auto buscada = std::find_if(saidasBuscadas_.begin(), saidasBuscadas_.end(),
                                      [&](const SaidaBuscada& s) { return s.consulta == &q && s.chave == chave; });
    if (buscada != saidasBuscadas_.end()) {
        q.openOn(buscada->resultado);
    } else {
        // An output opened before any main query has no run's weighings yet.
        if (!pesagensGravadas_) {
            GravaPesagensExecucao(nomeBanco_, filtros.quebraLinhaAbate);
            pesagensGravadas_ = true;
        }
        if (!producaoGravada_) {
            GravaProducaoExecucao(nomeBanco_);
            producaoGravada_ = true;
        }
        // Written in the order it runs best: on the server, weighing every
        // join order of this statement cost more than running it; and it
        // runs too briefly for compiling it to pay.
        db::withShortStatementsInWrittenJoinOrder(nomeBanco_, [&] { q.open(); });
        saidasBuscadas_.push_back({&q, chave, q.fetched()});
    }
    chaveAberta_.insert(&q, chave);
}

void ConsultasRelatorio::fechaConsultas()
{
    chaveAberta_.clear();
    saidasBuscadas_.clear();
    pesagensGravadas_ = producaoGravada_ = false;
    relatorio_.close();
    if (subRelatorio_.isOpen()) subRelatorio_.close();
    if (subRelatorioContrato_.isOpen()) subRelatorioContrato_.close();
}

}  // namespace zemor::desossa
