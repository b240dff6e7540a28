// Checks read from the run's balance.
#include "verificacoes_internas.h"

namespace zemor::desossa {

namespace {

// Each family, then each operation that has more than one, then the whole run
// when it has more than one operation: a fault shows where it is, once.
template <typename F>
void porNivel(const Balanco& b, F&& f)
{
    for (const BalancoFamilia& familia : b.familias) f(familia);
    // An operation with a single family is skipped, as its totals would repeat that family's
    // finding. With families 100 and 200 in one operation and 300 in another, f gets the three
    // families and then the first operation only.
    for (const BalancoFamilia& operacao : b.operacoes) {
        int familias = 0;
        for (const BalancoFamilia& familia : b.familias) familias += familia.operacao == operacao.operacao;
        if (familias > 1) f(operacao);
    }
    // With one operation the run equals that operation, which the loops above have already
    // covered.
    if (b.operacoes.size() > 1) f(b.execucao);
}

}  // namespace

// Compares net output with input in whole grams at each level porNivel visits, so no rounding can
// raise a finding; equal weights pass.
void verificaSaidaAcimaEntrada(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                               std::vector<Verificacao>& achados)
{
    porNivel(c.balanco, [&](const BalancoFamilia& b) {
        const qint64 saida = b.saidaLiquidaGramas();
        if (saida <= b.entradaGramas) return;
        // The four values go into one arg call, which replaces the markers in a single pass, so a
        // percent sign inside a value is not taken for a marker. With no input there is no base
        // for a percentage, and the text says so instead.
        Verificacao v = d.achado(QStringLiteral("Saída de %1 acima da matéria-prima de %2 (%3) n%4: confira pesagens "
                                                "e lotes contados em dobro.")
                                     .arg(kg(saida), kg(b.entradaGramas),
                                          b.entradaGramas ? pct(b.percentual(saida)) : QStringLiteral("sem entrada"),
                                          onde(b.operacao, b.codigoFamilia)),
                                 b.operacao, b.codigoFamilia);
        v.ordens = c.ordensDe(b.operacao, b.codigoFamilia);
        achados.push_back(v);
    });
}

// Looks at the sign of the real loss at each level porNivel visits; a loss of exactly zero passes.
// The limits play no part here.
void verificaPerdaNegativa(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                           std::vector<Verificacao>& achados)
{
    porNivel(c.balanco, [&](const BalancoFamilia& b) {
        if (b.perdaGramas() >= 0) return;
        Verificacao v = d.achado(QStringLiteral("Perda real negativa de %1 n%2: saiu mais do que entrou.")
                                     .arg(kg(b.perdaGramas()), onde(b.operacao, b.codigoFamilia)),
                                 b.operacao, b.codigoFamilia);
        v.ordens = c.ordensDe(b.operacao, b.codigoFamilia);
        achados.push_back(v);
    });
}

// Goes through the families alone, not the operation or run totals, so a high loss is reported
// where it arises and is not diluted by other families.
void verificaPerdaAcimaLimite(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                              std::vector<Verificacao>& achados)
{
    for (const BalancoFamilia& b : c.balanco.familias) {
        const double perda = b.percentual(b.perdaGramas());
        // A family without input has no meaningful loss percentage. The limit itself is still
        // accepted: at a limit of 5, a loss of 5 passes and 5.01 is reported.
        if (b.entradaGramas == 0 || perda <= c.limites.perdaMaxima) continue;
        Verificacao v = d.achado(QStringLiteral("Perda real de %1 (%2) n%3, acima do limite de %4.")
                                     .arg(pct(perda), kg(b.perdaGramas()), onde(b.operacao, b.codigoFamilia),
                                          pct(c.limites.perdaMaxima)),
                                 b.operacao, b.codigoFamilia);
        v.ordens = c.ordensDe(b.operacao, b.codigoFamilia);
        achados.push_back(v);
    }
}

void verificaSobraAnteriorAlta(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                               std::vector<Verificacao>& achados)
{
    for (const BalancoFamilia& b : c.balanco.familias) {
        const qint64 saida = b.saidaGramas() + b.sobraPeriodoGramas;
        // Nothing carried over means nothing to report; without this skip, a family with no output
        // would count as 100 % below.
        if (b.sobraAnteriorGramas == 0) continue;
        // Share of earlier leftovers in the output plus the period's own leftovers: 30 kg against
        // 200 kg and 50 kg gives 12 %. With leftovers but no output the share is set to 100, which
        // avoids dividing by zero and exceeds any limit under 100.
        const double parte = saida == 0 ? 100.0 : double(b.sobraAnteriorGramas) * 100.0 / double(saida);
        if (parte <= c.limites.sobraAnteriorMaxima) continue;
        Verificacao v = d.achado(QStringLiteral("Sobra de períodos anteriores de %1 é %2 da saída n%3 (limite %4).")
                                     .arg(kg(b.sobraAnteriorGramas), pct(parte), onde(b.operacao, b.codigoFamilia),
                                          pct(c.limites.sobraAnteriorMaxima)),
                                 b.operacao, b.codigoFamilia);
        v.ordens = c.ordensDe(b.operacao, b.codigoFamilia);
        achados.push_back(v);
    }
}

}  // namespace zemor::desossa
