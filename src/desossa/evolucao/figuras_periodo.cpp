#include "zemor/desossa/evolucao/figuras_periodo.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "zemor/data/rotinas_banco.h"
#include "zemor/db/dialect.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/db/transaction.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/desossa/queries/somas_execucao.h"

namespace zemor::desossa {

namespace {

constexpr std::int32_t chaveOrdensProducao = 1;

struct OrdemDoPeriodo {
    qlonglong id = 0;
    QDateTime programacao;
    qlonglong codigoFamilia = 0;
    QString operacao;
};

// The orders the key table holds now, with what picks their period and output.
std::vector<OrdemDoPeriodo> leOrdensDaChave(const QString& nomeBanco)
{
    db::Query q(nomeBanco);
    q.setSql(QStringLiteral(
        "select distinct op.id_tabela_pcp, op.data_programacao, f.codigo_familia, op.operacao\n"
        "  from zemor_pcp.tabela_pcp op\n"
        "  join zemor_pcp.familia f on f.id_familia = op.id_familia\n"
        " where op.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)"));
    q.open();
    std::vector<OrdemDoPeriodo> ordens;
    for (q.first(); !q.eof(); q.next())
        ordens.push_back(
            {q.value(0).toLongLong(), q.value(1).toDateTime(), q.value(2).toLongLong(), q.value(3).toString()});
    return ordens;
}

// As the report's statements take a period: programmed between its first and its last day at midnight.
bool programadaNoPeriodo(const OrdemDoPeriodo& o, const Periodo& periodo)
{
    return o.programacao >= QDateTime(periodo.inicio, QTime(0, 0)) &&
           o.programacao <= QDateTime(periodo.fim, QTime(0, 0));
}

void gravaChave(const QString& nomeBanco, const QList<qlonglong>& ordens)
{
    db::Transaction transacao(db::Session::defaultSession().database(nomeBanco).connection());
    data::LimpaClausulaIn(chaveOrdensProducao);
    data::InsereNumerosClausulaIn(chaveOrdensProducao, ordens);
    transacao.commit();
}

// The run tables every output reads, each keyed by the programmed order.
const char* const tabelasExecucao[] = {"zemor_pesagens_execucao", "zemor_lotes_execucao", "zemor_sobras_execucao",
                                       "zemor_estoque_execucao"};

// Keeps the span's run tables aside (until the next span's): each period
// takes its own rows back from them, so that its outputs read no other
// period's rows.
std::vector<std::pair<QString, QString>> guardaTabelasDoIntervalo(const QString& nomeBanco)
{
    std::vector<std::pair<QString, QString>> guardadas;
    for (const char* tabela : tabelasExecucao) {
        const QString nome = QString::fromLatin1(tabela);
        guardadas.emplace_back(nome, db::fillTemporaryTable(nomeBanco, nome + QStringLiteral("_intervalo"),
                                                            QStringLiteral("select * from %1").arg(nome)));
    }
    return guardadas;
}

// The run tables hold the rows of the orders the key table holds now.
void restringeAChave(const QString& nomeBanco, const std::vector<std::pair<QString, QString>>& guardadas)
{
    for (const auto& [tabela, intervalo] : guardadas)
        db::fillTemporaryTable(nomeBanco, tabela,
                               QStringLiteral("select * from %1 where id_tabela_pcp in (select cast(ci.numero as "
                                              "integer) from zemor.clausula_in ci where ci.chave = 1)")
                                   .arg(intervalo));
}

double numero(const db::Query& q, int linha, int coluna)
{
    return q.valueAt(linha, coluna).toDouble();
}

// The figures of one family under one operation, read off its products output.
void leSaida(const db::Query& q, bool comProdutos, std::vector<FiguraRendimento>& figuras)
{
    const auto col = [&](const char* nome) { return q.fieldIndex(QString::fromLatin1(nome)); };
    const int tipo = col("TIPO"), apuracao = col("APURACAO_RENDIMENTO"), familia = col("CODIGO_FAMILIA"),
              nomeFamilia = col("NOME_FAMILIA"), codigoGrupo = col("CODIGO_GRUPO"), grupo = col("GRUPO"),
              idGrupo = col("ID_GRUPO"), codigoProduto = col("CODIGO_PRODUTO"), descricao = col("DESCRICAO_PRODUTO"),
              rendimento = col("RENDIMENTO"), ponderadoProduto = col("RENDIMENTO_PONDERADO_PRODUTO"),
              rendimentoGrupo = col("RENDIMENTO_GRUPO"), ponderadoGrupo = col("RENDIMENTO_PONDERADO_GRUPO"),
              rendimentoTipo = col("RENDIMENTO_TIPO_TOTAL"), ponderadoTipo = col("RENDIMENTO_PONDERADO_TIPO"),
              quebraTipo = col("QUEBRA_TIPO_TOTAL"), pesoEntrada = col("PESO_TOTAL_ENT"), peso = col("PESO"),
              pesoGrupo = col("PESO_TOTAL_GRUPO"), pesoTipo = col("PESO_TOTAL_TIPO");

    std::optional<FiguraRendimento> daFamilia;
    std::vector<FiguraRendimento> linhas;
    QSet<qlonglong> gruposVistos;
    for (int r = 0; r < q.rowCount(); ++r) {
        const QString a = q.valueAt(r, apuracao).toString();
        if (a == QLatin1String("R") || a == QLatin1String("D")) continue;  // worked out by the bands
        FiguraRendimento base;
        base.codigoFamilia = q.valueAt(r, familia).toLongLong();
        base.nomeFamilia = q.valueAt(r, nomeFamilia).toString();
        base.pesoEntrada = numero(q, r, pesoEntrada);
        const QString tipoLinha = q.valueAt(r, tipo).toString();
        if (!daFamilia && tipoLinha == QLatin1String("PRODUTO")) {
            FiguraRendimento f = base;
            f.nivel = NivelFigura::Familia;
            f.rendimentoReal = numero(q, r, rendimentoTipo);
            f.padraoPonderado = numero(q, r, ponderadoTipo);
            f.quebraReal = numero(q, r, quebraTipo);
            f.peso = numero(q, r, pesoTipo);
            daFamilia = f;
        }
        base.tipo = tipoLinha;
        base.codigoGrupo = q.valueAt(r, codigoGrupo).toString();
        base.grupo = q.valueAt(r, grupo).toString();
        if (!gruposVistos.contains(q.valueAt(r, idGrupo).toLongLong())) {
            gruposVistos.insert(q.valueAt(r, idGrupo).toLongLong());
            FiguraRendimento g = base;
            g.nivel = NivelFigura::Grupo;
            g.rendimentoReal = numero(q, r, rendimentoGrupo);
            g.padraoPonderado = numero(q, r, ponderadoGrupo);
            g.peso = numero(q, r, pesoGrupo);
            linhas.push_back(g);
        }
        if (comProdutos) {
            FiguraRendimento p = base;
            p.nivel = NivelFigura::Produto;
            p.codigoProduto = q.valueAt(r, codigoProduto).toLongLong();
            p.descricaoProduto = q.valueAt(r, descricao).toString();
            p.rendimentoReal = numero(q, r, rendimento);
            p.padraoPonderado = numero(q, r, ponderadoProduto);
            p.peso = numero(q, r, peso);
            linhas.push_back(p);
        }
    }
    if (!daFamilia && linhas.empty()) return;
    if (daFamilia) figuras.push_back(*daFamilia);
    // Each group followed by its products: the output's order.
    figuras.insert(figuras.end(), linhas.begin(), linhas.end());
}

// The figures of one period: the products output of each family under each
// operation of its orders, over the key table and run tables as they stand.
FigurasPeriodo figurasDoPeriodo(const QString& nomeBanco, db::Query& saida, const FiltrosRelatorio& filtros, const Periodo& periodo,
                                const std::vector<OrdemDoPeriodo>& ordens, bool comProdutos)
{
    FigurasPeriodo doPeriodo{periodo, {}};
    // Print order: operation as headed, then family.
    std::map<std::pair<QString, qlonglong>, QString> saidas;
    for (const OrdemDoPeriodo& o : ordens)
        if (programadaNoPeriodo(o, periodo))
            saidas.emplace(std::pair{nomeOperacao(o.operacao), o.codigoFamilia}, o.operacao);
    if (!saida.prepared()) {
        saida.setSql(textoSql(QStringLiteral("q_sub_relatorio.sql")));
        saida.prepare();
    }
    FiltrosRelatorio filtrosDoPeriodo = filtros;
    filtrosDoPeriodo.dataMovimento = periodo.inicio;
    filtrosDoPeriodo.dataMovimentoFinal = periodo.fim;
    for (const auto& [chave, operacao] : saidas) {
        saida.close();
        bindSaida(saida, filtrosDoPeriodo, chave.second, operacao, 0.0);
        db::withWrittenJoinOrder(nomeBanco, [&] { saida.open(); });
        std::vector<FiguraRendimento> daSaida;
        leSaida(saida, comProdutos, daSaida);
        // A family the report prints has raw material in the period.
        if (daSaida.empty() || daSaida.front().pesoEntrada <= 0) continue;
        for (FiguraRendimento& f : daSaida) f.operacao = operacao;
        doPeriodo.figuras.insert(doPeriodo.figuras.end(), daSaida.begin(), daSaida.end());
    }
    saida.close();
    return doPeriodo;
}

void recusaListaDeOrdens(const FiltrosRelatorio& filtros)
{
    if (!filtros.ordensProducao.trimmed().isEmpty())
        throw std::invalid_argument("A comparação e a tendência tomam todas as ordens de produção de cada período: "
                                    "não se combinam com uma lista de ordens.");
}

}  // namespace

QString FiguraRendimento::chave() const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(int(nivel))
        .arg(operacao)
        .arg(codigoFamilia)
        .arg(tipo, codigoGrupo)
        .arg(codigoProduto);
}

QString nomeOperacao(const QString& operacao)
{
    if (operacao == QLatin1String("P")) return QStringLiteral("Produção");
    if (operacao == QLatin1String("R")) return QStringLiteral("Reprocesso");
    return QStringLiteral("Reclassificacao");
}

std::vector<FigurasPeriodo> calculaFigurasPeriodos(const QString& nomeBanco, const FiltrosRelatorio& filtros,
                                                   const std::vector<Periodo>& periodos, bool comProdutos)
{
    recusaListaDeOrdens(filtros);
    std::vector<FigurasPeriodo> resultado;
    if (periodos.empty()) return resultado;

    // One transaction for the span's key rows and each period's: a commit per
    // period waited on the disk longer than the period's outputs ran.
    db::Transaction transacao(db::Session::defaultSession().database(nomeBanco).connection());
    // Every order of the span in the key table, and the run tables read once from them.
    FiltrosRelatorio amplo = filtros;
    amplo.dataMovimento = std::min_element(periodos.begin(), periodos.end(), [](auto& a, auto& b) {
                              return a.inicio < b.inicio;
                          })->inicio;
    amplo.dataMovimentoFinal =
        std::max_element(periodos.begin(), periodos.end(), [](auto& a, auto& b) { return a.fim < b.fim; })->fim;
    PreparaOrdensProducao(amplo);
    const std::vector<OrdemDoPeriodo> ordens = leOrdensDaChave(nomeBanco);
    GravaPesagensExecucao(nomeBanco, false);
    GravaProducaoExecucao(nomeBanco);
    const auto guardadas = guardaTabelasDoIntervalo(nomeBanco);

    db::Query saida(nomeBanco);
    for (const Periodo& periodo : periodos) {
        QList<qlonglong> ids;
        for (const OrdemDoPeriodo& o : ordens)
            if (programadaNoPeriodo(o, periodo)) ids << o.id;
        gravaChave(nomeBanco, ids);
        if (!ids.isEmpty()) restringeAChave(nomeBanco, guardadas);
        resultado.push_back(figurasDoPeriodo(nomeBanco, saida, filtros, periodo, ordens, comProdutos));
    }
    transacao.commit();
    return resultado;
}

FigurasPeriodo figurasDaExecucao(const QString& nomeBanco, const FiltrosRelatorio& filtros, bool comProdutos)
{
    recusaListaDeOrdens(filtros);
    db::Query saida(nomeBanco);
    return figurasDoPeriodo(nomeBanco, saida, filtros, {filtros.dataMovimento, filtros.dataMovimentoFinal},
                            leOrdensDaChave(nomeBanco), comProdutos);
}

}  // namespace zemor::desossa
