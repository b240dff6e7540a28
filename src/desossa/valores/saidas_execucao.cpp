/*
 * Rebuilds the outputs of a run from two statements: the main one gives the families under each
 * operation, and the products one is run again for each of them. Every distinct pair of operation
 * and family yields one SaidaFamilia, in the order the main statement first returns it.
 */
#include "zemor/desossa/valores/saidas_execucao.h"

#include <QSet>

#include "zemor/db/dialect.h"
#include "zemor/db/query.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

using report::Decimal;

namespace {

// Looks the column up by name, so the order of columns in the statements does not matter here.
QVariant valor(const db::Query& q, int linha, const char* coluna)
{
    return q.valueAt(linha, q.fieldIndex(QString::fromLatin1(coluna)));
}

Decimal numero(const db::Query& q, int linha, const char* coluna)
{
    return Decimal::fromVariant(valor(q, linha, coluna));
}

LinhaSaida linhaSaida(const db::Query& q, int r)
{
    LinhaSaida l;
    l.tipo = valor(q, r, "TIPO").toString();
    l.apuracao = valor(q, r, "APURACAO_RENDIMENTO").toString();
    l.grupoPai = valor(q, r, "GRUPO_PAI").toLongLong();
    l.codigoGrupo = valor(q, r, "CODIGO_GRUPO").toString();
    l.grupo = valor(q, r, "GRUPO").toString();
    l.codigoProduto = valor(q, r, "CODIGO_PRODUTO").toLongLong();
    l.descricaoProduto = valor(q, r, "DESCRICAO_PRODUTO").toString();
    l.peso = numero(q, r, "PESO");
    l.rendimento = numero(q, r, "RENDIMENTO");
    const QVariant variacao = valor(q, r, "VARIACAO_PRODUTO_PERCENTUAL");
    // Null means the product has no standard and leaves the field empty; a Decimal made from it
    // would look like a variation of zero.
    if (!variacao.isNull()) l.variacaoPontos = Decimal::fromVariant(variacao);
    l.pesoTotalEntrada = numero(q, r, "PESO_TOTAL_ENT");
    l.pesoTotalProducao = numero(q, r, "PESO_TOTAL_PRODUCAO");
    return l;
}

}  // namespace

std::vector<SaidaFamilia> leSaidasDaExecucao(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query principal(nomeBanco);
    principal.setSql(textoSql(QStringLiteral("q_relatorio.sql")));
    bindFiltrosComuns(principal, filtros);
    principal.bindInt(QStringLiteral("CODIGO_FAMILIA"), filtros.codigoFamilia);
    principal.bindInt(QStringLiteral("quebraLinhaProducao"), filtros.quebraLinhaAbate ? 1 : 0);
    principal.open();

    db::Query produtos(nomeBanco);
    produtos.setSql(textoSql(QStringLiteral("q_sub_relatorio.sql")));
    // Prepared once, then bound and opened again for each family in the loop.
    produtos.prepare();

    std::vector<SaidaFamilia> saidas;
    // A family under an operation is valued once, also where its output prints twice.
    QSet<QPair<QString, qlonglong>> valoradas;
    for (int r = 0; r < principal.rowCount(); ++r) {
        const QString operacao = valor(principal, r, "OPERACAO").toString();
        const qlonglong familia = valor(principal, r, "CODIGO_FAMILIA").toLongLong();
        // The first row of a pair supplies the name and raw-material weight; later rows of the
        // same pair are skipped whole.
        if (valoradas.contains({operacao, familia})) continue;
        valoradas.insert({operacao, familia});

        SaidaFamilia s;
        s.operacao = operacao;
        s.codigoFamilia = familia;
        s.nomeFamilia = valor(principal, r, "NOME_FAMILIA").toString();
        // Kept as read because it is used twice: as an exact Decimal for the valuation and as a
        // double for the products statement's parameter.
        const QVariant pesoTotal = valor(principal, r, "PESO_TOTAL");
        s.pesoMateriaPrima = Decimal::fromVariant(pesoTotal);

        // The previous family's result is closed before the new values are bound.
        produtos.close();
        bindFiltrosComuns(produtos, filtros);
        // The family comes from the current row, not from the filters as in the main statement, so
        // each pass reads just one family's products.
        produtos.bindInt(QStringLiteral("CODIGO_FAMILIA"), familia);
        produtos.bindText(QStringLiteral("OPERACAO"), operacao);
        produtos.bindInt(QStringLiteral("METODO_RENDIMENTO_PONDERADO"), filtros.metodoRendimentoPonderado);
        produtos.bindNumber(QStringLiteral("peso_total"), pesoTotal.toDouble());
        // "C" orders by code; any other choice in the filters goes as "R".
        produtos.bindText(QStringLiteral("ORDENA_POR"), filtros.ordemProdutos == OrdemProdutos::PorCodigo
                                                            ? QStringLiteral("C")
                                                            : QStringLiteral("R"));
        // Planned as the run plans it: the statement is written in the order it runs best.
        db::withWrittenJoinOrder(nomeBanco, [&] { produtos.open(); });
        // Rows are kept in the order the statement returns them, which later stands as print
        // order. A family without products is still returned, with no lines.
        for (int p = 0; p < produtos.rowCount(); ++p) s.linhas.push_back(linhaSaida(produtos, p));
        // The raw material's header prints the family in brackets; the output names it plainly.
        if (produtos.rowCount() > 0) s.nomeFamilia = valor(produtos, 0, "NOME_FAMILIA").toString();
        saidas.push_back(std::move(s));
    }
    produtos.close();
    principal.close();
    return saidas;
}

}  // namespace zemor::desossa
