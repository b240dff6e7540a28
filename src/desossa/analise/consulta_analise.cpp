/*
 * Loads an analysis statement by resource name and binds the run's filters to the parameters that
 * statement names, then leaves it bound or opens it. Weights read from such statements become
 * whole grams here, so that later sums are exact.
 */
#include "zemor/desossa/analise/consulta_analise.h"

#include <cmath>

#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

void preparaConsultaAnalise(db::Query& q, const QString& recurso, const FiltrosRelatorio& filtros)
{
    q.setSql(textoSql(recurso));
    // The names come from the statement's text, so setSql has to run first. Testing against them
    // lets one set of filters serve statements with different parameters.
    const QStringList nomes = q.paramNames();
    auto inteiro = [&](const char* nome, qlonglong valor) {
        if (nomes.contains(QLatin1String(nome))) q.bindInt(QLatin1String(nome), valor);
    };
    if (nomes.contains(QLatin1String("data_movimento"))) q.bindDate(QStringLiteral("data_movimento"), filtros.dataMovimento);
    if (nomes.contains(QLatin1String("data_movimento_final")))
        q.bindDate(QStringLiteral("data_movimento_final"), filtros.dataMovimentoFinal);
    inteiro("parametro_lote", filtros.numeroLote);
    inteiro("codigo_familia", filtros.codigoFamilia);
    inteiro("codigo_empresa", filtros.codigoEmpresa);
    inteiro("id_linha_producao", filtros.idLinhaProducao);
    inteiro("id_tabela_pcp_mae", filtros.idTabelaPcpMae);
    inteiro("metodo_rendimento_ponderado", filtros.metodoRendimentoPonderado);
}

void abreConsultaAnalise(db::Query& q, const QString& recurso, const FiltrosRelatorio& filtros)
{
    preparaConsultaAnalise(q, recurso, filtros);
    q.open();
}

// A null weight counts as 0. Rounding to the nearest gram matters: a sum read as 1.2339999999 kg
// gives 1234 g, where cutting off the decimals would lose a gram.
qint64 gramas(const QVariant& kg)
{
    // Weights come rounded to the gram; SQLite's binary sums sit a hair off it.
    return kg.isNull() ? 0 : qint64(std::llround(kg.toDouble() * 1000.0));
}

}  // namespace zemor::desossa
