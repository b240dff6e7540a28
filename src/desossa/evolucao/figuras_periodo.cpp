/*
 * Turns rows of the products output into yield figures by family, group and product for one or
 * more periods. One way in fills the key table and the span's tables in a transaction and reads
 * the outputs of all periods from a single statement; the other runs a statement for each output
 * over a key table that must already be filled. Both cut the work into outputs, one for each
 * operation and family of a period, and pass them through the same reader, so a figure is built
 * alike either way.
 */
#include "zemor/desossa/evolucao/figuras_periodo.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "zemor/db/dialect.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/db/transaction.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/desossa/queries/pesos_execucao.h"

namespace zemor::desossa {

namespace {

struct OrdemDoPeriodo {
    qlonglong id = 0;
    QDateTime programacao;
    qlonglong codigoFamilia = 0;
    // The raw code, not the heading: it is bound to the statement and copied to the figures, while
    // nomeOperacao supplies the text that outputs are sorted by.
    QString operacao;
};

// The orders the key table holds now, with what picks their period and output.
std::vector<OrdemDoPeriodo> leOrdensDaChave(const QString& nomeBanco)
{
    db::Query q(nomeBanco);
    // The inner join leaves out an order whose family has no row, so such an order calls for no
    // output.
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
    // Both ends count, but the last one is the start of its day: with fim on 31 March, an order at
    // 00:00 that day is in and one at 08:00 is out.
    return o.programacao >= QDateTime(periodo.inicio, QTime(0, 0)) &&
           o.programacao <= QDateTime(periodo.fim, QTime(0, 0));
}

// The span's tables the one-pass statement reads, each written by its statement
// for every order of the span in the key table, and the column whose weights
// are checked as the run checks its own.
struct TabelaIntervalo {
    const char* tabela;
    const char* recurso;
    const char* colunaPeso;
    const char* origem;
};
// A row added here is filled and checked by the loop below with no other change; its weight column
// must be one its statement returns.
constexpr TabelaIntervalo tabelasIntervalo[] = {
    {"zemor_pesagens_periodos", "pesagens_periodos.sql", "peso_liquido", "pesagens da desossa"},
    {"zemor_lotes_periodos", "lotes_execucao.sql", "peso", "lotes produzidos"},
    {"zemor_sobras_periodos", "sobras_execucao.sql", "peso", "sobras de produção lidas"},
    {"zemor_estoque_periodos", "estoque_execucao.sql", "quantidade", "entradas de estoque"},
};

void gravaTabelasDoIntervalo(const QString& nomeBanco)
{
    for (const TabelaIntervalo& t : tabelasIntervalo)
        verificaPesosExecucao(nomeBanco,
                              db::fillTemporaryTable(nomeBanco, QString::fromLatin1(t.tabela),
                                                     textoSql(QString::fromLatin1(t.recurso))),
                              QString::fromLatin1(t.colunaPeso), QString::fromLatin1(t.origem));
}

// The periods the one-pass statement keys its rows by, numbered from 0 in the given order.
void gravaPeriodos(const QString& nomeBanco, const std::vector<Periodo>& periodos)
{
    // This select returns no rows and only gives the table its columns. The casts are needed
    // because a bare null carries no type; the rows come from the inserts below.
    const QString tabela = db::fillTemporaryTable(
        nomeBanco, QStringLiteral("zemor_periodos_evolucao"),
        QStringLiteral("select cast(0 as integer) as periodo, cast(null as timestamp) as inicio,\n"
                       "       cast(null as timestamp) as fim\n"
                       "  from dual\n"
                       " where 1 = 0"));
    db::Query insere(nomeBanco);
    insere.setSql(QStringLiteral("insert into %1 (periodo, inicio, fim) values (:periodo, :inicio, :fim)").arg(tabela));
    insere.prepare();
    for (std::size_t i = 0; i < periodos.size(); ++i) {
        // The number is the index in periodos, and calculaFigurasPeriodos uses it to put rows back
        // in place: rows numbered 2 end up in resultado[2].
        insere.bindInt(QStringLiteral("periodo"), qlonglong(i));
        insere.bindDate(QStringLiteral("inicio"), periodos[i].inicio);
        insere.bindDate(QStringLiteral("fim"), periodos[i].fim);
        insere.execute();
    }
}

// A null or non-numeric value becomes 0, so a missing figure cannot be told from a zero one after
// this call.
double numero(const db::Query& q, int linha, int coluna)
{
    return q.valueAt(linha, coluna).toDouble();
}

// The figures of one family under one operation, read off its products output.
void leSaida(const db::Query& q, int de, int ate, bool comProdutos, std::vector<FiguraRendimento>& figuras)
{
    // Columns are found by name once, before the row loop. Both statements read through here must
    // therefore return these names, in whatever order.
    const auto col = [&](const char* nome) { return q.fieldIndex(QString::fromLatin1(nome)); };
    const int tipo = col("TIPO"), apuracao = col("APURACAO_RENDIMENTO"), familia = col("CODIGO_FAMILIA"),
              nomeFamilia = col("NOME_FAMILIA"), codigoGrupo = col("CODIGO_GRUPO"), grupo = col("GRUPO"),
              idGrupo = col("ID_GRUPO"), codigoProduto = col("CODIGO_PRODUTO"), descricao = col("DESCRICAO_PRODUTO"),
              rendimento = col("RENDIMENTO"), ponderadoProduto = col("RENDIMENTO_PONDERADO_PRODUTO"),
              rendimentoGrupo = col("RENDIMENTO_GRUPO"), ponderadoGrupo = col("RENDIMENTO_PONDERADO_GRUPO"),
              rendimentoTipo = col("RENDIMENTO_TIPO_TOTAL"), ponderadoTipo = col("RENDIMENTO_PONDERADO_TIPO"),
              quebraTipo = col("QUEBRA_TIPO_TOTAL"), pesoEntrada = col("PESO_TOTAL_ENT"), peso = col("PESO"),
              pesoGrupo = col("PESO_TOTAL_GRUPO"), pesoTipo = col("PESO_TOTAL_TIPO");

    // Kept apart from linhas so that the family figure can go first even when its row comes after
    // rows of other types.
    std::optional<FiguraRendimento> daFamilia;
    std::vector<FiguraRendimento> linhas;
    QSet<qlonglong> gruposVistos;
    for (int r = de; r < ate; ++r) {
        const QString a = q.valueAt(r, apuracao).toString();
        // A row skipped here cannot open its family or group either, so a group made up only of
        // such rows yields no figure.
        if (a == QLatin1String("R") || a == QLatin1String("D")) continue;  // worked out by the bands
        FiguraRendimento base;
        base.codigoFamilia = q.valueAt(r, familia).toLongLong();
        base.nomeFamilia = q.valueAt(r, nomeFamilia).toString();
        base.pesoEntrada = numero(q, r, pesoEntrada);
        const QString tipoLinha = q.valueAt(r, tipo).toString();
        if (!daFamilia && tipoLinha == QLatin1String("PRODUTO")) {
            // Copied before base receives its type and group, so the family figure keeps the
            // defaults there and its chave does not depend on which row came first.
            FiguraRendimento f = base;
            f.nivel = NivelFigura::Familia;
            f.rendimentoReal = numero(q, r, rendimentoTipo);
            f.padraoPonderado = numero(q, r, ponderadoTipo);
            // Only family figures get a loss, which is why comparaPeriodos tests for it on both
            // sides before comparing.
            f.quebraReal = numero(q, r, quebraTipo);
            f.peso = numero(q, r, pesoTipo);
            daFamilia = f;
        }
        base.tipo = tipoLinha;
        base.codigoGrupo = q.valueAt(r, codigoGrupo).toString();
        base.grupo = q.valueAt(r, grupo).toString();
        // The first row met of a group supplies the group's totals, and later rows add only
        // products. A group's rows have to be adjacent for its products to follow it directly.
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
    // Rows with no PRODUTO among them still give their groups, without a family figure in front.
    if (daFamilia) figuras.push_back(*daFamilia);
    // Each group followed by its products: the output's order.
    figuras.insert(figuras.end(), linhas.begin(), linhas.end());
}

// Adds the figures of one output, read off rows [de, ate) of its statement.
void acrescentaSaida(const db::Query& q, int de, int ate, const QString& operacao, bool comProdutos,
                     FigurasPeriodo& doPeriodo)
{
    std::vector<FiguraRendimento> daSaida;
    // Read into a vector of its own so that an output without raw material can be dropped whole.
    // The first figure's input weight decides for the entire output.
    leSaida(q, de, ate, comProdutos, daSaida);
    // A family the report prints has raw material in the period.
    if (daSaida.empty() || daSaida.front().pesoEntrada <= 0) return;
    // Set before the figures are appended because operacao is part of chave: without it,
    // production and reprocessing of the same family would share a key.
    for (FiguraRendimento& f : daSaida) f.operacao = operacao;
    doPeriodo.figuras.insert(doPeriodo.figuras.end(), daSaida.begin(), daSaida.end());
}

// The figures of one period: the products output of each family under each
// operation of its orders, over the key table and run tables as they stand.
FigurasPeriodo figurasDoPeriodo(const QString& nomeBanco, db::Query& saida, const FiltrosRelatorio& filtros, const Periodo& periodo,
                                const std::vector<OrdemDoPeriodo>& ordens, bool comProdutos)
{
    FigurasPeriodo doPeriodo{periodo, {}};
    // Print order: operation as headed, then family.
    std::map<std::pair<QString, qlonglong>, QString> saidas;
    // The map merges orders with the same heading and family, so ten production orders of one
    // family run the statement once.
    for (const OrdemDoPeriodo& o : ordens)
        if (programadaNoPeriodo(o, periodo))
            saidas.emplace(std::pair{nomeOperacao(o.operacao), o.codigoFamilia}, o.operacao);
    // The caller's query is prepared on first use and then only bound anew for each output.
    if (!saida.prepared()) {
        saida.setSql(textoSql(QStringLiteral("q_sub_relatorio.sql")));
        saida.prepare();
    }
    // A copy takes the period's own days, and the other filters pass through as they came.
    FiltrosRelatorio filtrosDoPeriodo = filtros;
    filtrosDoPeriodo.dataMovimento = periodo.inicio;
    filtrosDoPeriodo.dataMovimentoFinal = periodo.fim;
    for (const auto& [chave, operacao] : saidas) {
        // The query may still be open from the previous output, whose figures have already been
        // copied into doPeriodo.
        saida.close();
        bindSaida(saida, filtrosDoPeriodo, chave.second, operacao, 0.0);
        db::withWrittenJoinOrder(nomeBanco, [&] { saida.open(); });
        acrescentaSaida(saida, 0, saida.rowCount(), operacao, comProdutos, doPeriodo);
    }
    saida.close();
    return doPeriodo;
}

void recusaListaDeOrdens(const FiltrosRelatorio& filtros)
{
    // Text of blanks only counts as no list. Both public calculations call this first, so a
    // refusal comes before the database is touched.
    if (!filtros.ordensProducao.trimmed().isEmpty())
        throw std::invalid_argument("A comparação e a tendência tomam todas as ordens de produção de cada período: "
                                    "não se combinam com uma lista de ordens.");
}

}  // namespace

QString FiguraRendimento::chave() const
{
    // The identity of a line across periods: values and descriptive names stay out, so a renamed
    // family still pairs with itself. The two texts go in through one arg call, so a percent mark
    // in the type is not taken as the place for the group.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(int(nivel))
        .arg(operacao)
        .arg(codigoFamilia)
        .arg(tipo, codigoGrupo)
        .arg(codigoProduto);
}

// These headings are also the first sort key of the outputs, giving Produção, Reclassificacao,
// Reprocesso; changing a text can change the print order. A code other than P or R, an empty one
// included, gets the last heading.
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
    // Each period gets its entry up front and in the given order, so one without rows still comes
    // back, with no figures.
    for (const Periodo& periodo : periodos) resultado.push_back({periodo, {}});
    if (periodos.empty()) return resultado;

    db::Transaction transacao(db::Session::defaultSession().database(nomeBanco).connection());
    // Every order of the span in the key table; each period takes its own by its programmed day.
    FiltrosRelatorio amplo = filtros;
    // The ends are sought separately because periods may come in any order or leave gaps: January
    // and March give a span that also covers February. Dereferencing the result relies on the
    // return above for an empty list.
    amplo.dataMovimento = std::min_element(periodos.begin(), periodos.end(), [](auto& a, auto& b) {
                              return a.inicio < b.inicio;
                          })->inicio;
    amplo.dataMovimentoFinal =
        std::max_element(periodos.begin(), periodos.end(), [](auto& a, auto& b) { return a.fim < b.fim; })->fim;
    // The order matters: the span's tables are filled from the key table, and those tables and the
    // periods must stand before the one-pass statement opens.
    PreparaOrdensProducao(amplo);
    gravaTabelasDoIntervalo(nomeBanco);
    gravaPeriodos(nomeBanco, periodos);

    db::Query saidas(nomeBanco);
    saidas.setSql(textoSql(QStringLiteral("figuras_periodos.sql")));
    // The filters an output applies; its period and family come with each row.
    saidas.bindInt(QStringLiteral("PARAMETRO_LOTE"), filtros.numeroLote);
    saidas.bindInt(QStringLiteral("ID_LINHA_PRODUCAO"), filtros.idLinhaProducao);
    saidas.bindInt(QStringLiteral("CODIGO_EMPRESA"), filtros.codigoEmpresa);
    saidas.bindInt(QStringLiteral("ID_TABELA_PCP_MAE"), filtros.idTabelaPcpMae);
    saidas.bindInt(QStringLiteral("METODO_RENDIMENTO_PONDERADO"), filtros.metodoRendimentoPonderado);
    saidas.bindText(QStringLiteral("ORDENA_POR"),
                    filtros.ordemProdutos == OrdemProdutos::PorCodigo ? QStringLiteral("C") : QStringLiteral("R"));
    db::withWrittenJoinOrder(nomeBanco, [&] { saidas.open(); });
    // The rows are walked only after this point, so the query has to keep them once the
    // transaction has ended.
    transacao.commit();

    // Each output's rows lie together; a period prints its outputs by operation as headed, then family.
    const int colPeriodo = saidas.fieldIndex(QStringLiteral("PERIODO")),
              colOperacao = saidas.fieldIndex(QStringLiteral("OPERACAO")),
              colFamilia = saidas.fieldIndex(QStringLiteral("CODIGO_FAMILIA"));
    // A run of rows [de, ate) that makes up one output, with the raw operation code its figures
    // will carry.
    struct Trecho {
        int de;
        int ate;
        QString operacao;
    };
    std::vector<std::map<std::pair<QString, qlonglong>, Trecho>> trechos(periodos.size());
    for (int r = 0; r < saidas.rowCount();) {
        const qlonglong periodo = saidas.valueAt(r, colPeriodo).toLongLong();
        const QString operacao = saidas.valueAt(r, colOperacao).toString();
        const qlonglong familia = saidas.valueAt(r, colFamilia).toLongLong();
        // Extends the run while period, operation and family all stay the same: five rows of one
        // family followed by three of the next give [0, 5) and [5, 8).
        int ate = r + 1;
        while (ate < saidas.rowCount() && saidas.valueAt(ate, colPeriodo).toLongLong() == periodo &&
               saidas.valueAt(ate, colOperacao).toString() == operacao &&
               saidas.valueAt(ate, colFamilia).toLongLong() == familia)
            ++ate;
        // The at call throws if a row carries a period number outside the list. The emplace keeps
        // the first run of a key, so an output split into two runs would lose the second.
        trechos.at(std::size_t(periodo)).emplace(std::pair{nomeOperacao(operacao), familia}, Trecho{r, ate, operacao});
        r = ate;
    }
    // Figures are built in a second pass because the maps yield the runs in print order, whatever
    // order the statement returned them in.
    for (std::size_t p = 0; p < periodos.size(); ++p)
        for (const auto& [chave, t] : trechos[p])
            acrescentaSaida(saidas, t.de, t.ate, t.operacao, comProdutos, resultado[p]);
    return resultado;
}

FigurasPeriodo figurasDaExecucao(const QString& nomeBanco, const FiltrosRelatorio& filtros, bool comProdutos)
{
    recusaListaDeOrdens(filtros);
    db::Query saida(nomeBanco);
    // The key table is read as it stands and not filled here, so the run must have prepared its
    // orders beforehand. The period is the one in the filters.
    return figurasDoPeriodo(nomeBanco, saida, filtros, {filtros.dataMovimento, filtros.dataMovimentoFinal},
                            leOrdensDaChave(nomeBanco), comProdutos);
}

}  // namespace zemor::desossa
