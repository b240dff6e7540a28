/*
 * Recomputes in one pass over a family's output rows the weights that the report's footers and
 * summary print. Rows must arrive in print order, because groups end where the next row's value
 * changes and each calculated group depends on the weight given out before it. An empty query
 * yields no groups and a total of zero.
 */
#include "zemor/desossa/bandas/pesos_calculados.h"

#include "zemor/db/query.h"
#include "zemor/desossa/bandas/acumuladores_rendimento.h"

namespace zemor::desossa {

PesosCalculados pesosCalculados(const db::Query& saida)
{
    const auto coluna = [&saida](const char* nome) { return saida.fieldIndex(QString::fromLatin1(nome)); };
    const int tipo = coluna("TIPO"), grupoPai = coluna("GRUPO_PAI"), apuracao = coluna("APURACAO_RENDIMENTO"),
              rendimento = coluna("RENDIMENTO"), entrada = coluna("PESO_TOTAL_ENT"),
              producao = coluna("PESO_TOTAL_PRODUCAO"), peso = coluna("PESO"), idGrupo = coluna("ID_GRUPO");
    PesosCalculados pesos;
    AcumuladoresRendimento acc;
    report::Decimal somaGrupoPai;  // the parent group's sum field
    const int linhas = saida.rowCount();
    for (int r = 0; r < linhas; ++r) {
        const auto em = [&saida, r](int c) { return saida.valueAt(r, c); };
        somaGrupoPai += report::Decimal::fromVariant(em(peso));
        // The last row ends its type; testing that first keeps the look-ahead from reading past
        // the end.
        const bool fimTipo = r + 1 == linhas || saida.valueAt(r + 1, tipo) != em(tipo);
        const bool fimGrupoPai = fimTipo || saida.valueAt(r + 1, grupoPai) != em(grupoPai);
        if (fimGrupoPai) {
            // Takes G before this group is added. With E = 1000, P = 700 and G = 100, a "D" group
            // gets 200 kg, recorded as 200000 grams.
            const std::optional<GrupoCalculado> g =
                grupoCalculado(em(apuracao).toString(), em(rendimento).toDouble(), em(entrada).toDouble(),
                               em(producao).toDouble(), acc.PesoTotalGrupoPadrao);
            if (g) {
                pesos.grupos.push_back(PesoGrupoCalculado{r, em(idGrupo).toLongLong(), em(grupoPai).toLongLong(),
                                                          gramasImpressos(g->peso)});
                // G grows by the unrounded weight; only the recorded figure is rounded to grams.
                acc.PesoTotalGrupoPadrao += g->peso;
            } else if (em(tipo).toString().toUpper() == QStringLiteral("SUB-PRODUTO")) {
                acc.PesoTotalSubProduto += somaGrupoPai.toDouble();
            }
            // Cleared for calculated groups too, or their rows would leak into the next parent
            // group's sum.
            somaGrupoPai = {};
        }
        // G and S are not reset at a type break, so this line includes everything accumulated up
        // to row r.
        if (fimTipo && em(tipo).toString().toUpper() != QStringLiteral("PRODUTO")) {
            pesos.gramasSubProdutos = gramasImpressos(acc.PesoTotalGrupoPadrao + acc.PesoTotalSubProduto);
            pesos.linhaSubProdutos = r;
        }
    }
    if (linhas > 0) {
        const double producaoTotal = saida.valueAt(linhas - 1, producao).toDouble();
        double padrao = acc.PesoTotalGrupoPadrao;
        // With no calculated weight, the whole complement stands in: E = 1000 and P = 900 add 100,
        // for a total of 1000 kg.
        if (padrao == 0.0) padrao = complemento(saida.valueAt(linhas - 1, entrada).toDouble(), producaoTotal, 0.0).peso;
        pesos.gramasTotalGeral = gramasImpressos(producaoTotal + padrao);
    }
    return pesos;
}

}  // namespace zemor::desossa
