/*
 * Works out a family's weight balance: what came in, plus the earlier leftover, against what went
 * out and what is left over. Totals are derived on demand from the stored fields, and the loss is
 * the remainder. Weights stay whole grams in 64-bit integers; only percentages use floating point.
 */
#include "zemor/desossa/analise/balanco.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>


namespace zemor::desossa {

namespace {

// false sorts before true, so by-products shown in the report come first, then by parent group.
bool antes(const SubprodutoBalanco& a, const SubprodutoBalanco& b)
{
    return std::tie(a.foraDoRelatorio, a.grupoPai) < std::tie(b.foraDoRelatorio, b.grupoPai);
}

}  // namespace

qint64 BalancoFamilia::subprodutosGramas() const
{
    qint64 total = 0;
    for (const SubprodutoBalanco& s : subprodutos)
        if (!s.foraDoRelatorio) total += s.gramas;
    return total;
}

qint64 BalancoFamilia::foraDoRelatorioGramas() const
{
    qint64 total = 0;
    for (const SubprodutoBalanco& s : subprodutos)
        if (s.foraDoRelatorio) total += s.gramas;
    return total;
}

qint64 BalancoFamilia::saidaGramas() const
{
    return cortesGramas + subprodutosGramas() + condenacaoGramas + foraDoRelatorioGramas();
}

// 1000 in, 100 left from before, 900 out and 50 left over give a loss of 150. It is negative when
// more is accounted for than came in.
qint64 BalancoFamilia::perdaGramas() const
{
    return entradaGramas + sobraAnteriorGramas - saidaGramas() - sobraPeriodoGramas;
}

// Unlike saidaGramas, this leaves out condemned weight and by-products outside the report, and
// adds the change in leftovers.
qint64 BalancoFamilia::saidaLiquidaGramas() const
{
    return cortesGramas + subprodutosGramas() + sobraPeriodoGramas - sobraAnteriorGramas;
}

double BalancoFamilia::percentual(qint64 gramas) const
{
    // With no input the result is 0 instead of a division by zero.
    return entradaGramas == 0 ? 0.0 : double(gramas) * 100.0 / double(entradaGramas);
}

void BalancoFamilia::soma(const BalancoFamilia& outra)
{
    entradaPecas += outra.entradaPecas;
    entradaGramas += outra.entradaGramas;
    sobraAnteriorGramas += outra.sobraAnteriorGramas;
    cortesPecas += outra.cortesPecas;
    cortesGramas += outra.cortesGramas;
    condenacaoPecas += outra.condenacaoPecas;
    condenacaoGramas += outra.condenacaoGramas;
    sobraPeriodoGramas += outra.sobraPeriodoGramas;
    for (const SubprodutoBalanco& s : outra.subprodutos) {
        auto it = std::find_if(subprodutos.begin(), subprodutos.end(),
                               [&](const SubprodutoBalanco& t) {
                                   // Both fields form the key, so one parent group may have an
                                   // entry inside the report and another outside it.
                                   return t.grupoPai == s.grupoPai && t.foraDoRelatorio == s.foraDoRelatorio;
                               });
        if (it == subprodutos.end()) {
            subprodutos.push_back(s);
        } else {
            it->pecas += s.pecas;
            it->gramas += s.gramas;
        }
    }
    // New entries were appended at the end, so the order has to be restored.
    std::sort(subprodutos.begin(), subprodutos.end(), antes);
}

QString tipoProcesso(const QString& operacao)
{
    if (operacao == QLatin1String("P")) return QStringLiteral("Produção");
    if (operacao == QLatin1String("R")) return QStringLiteral("Reprocesso");
    // Any other code ends up here, an empty one included.
    return QStringLiteral("Reclassificacao");
}

}  // namespace zemor::desossa
