// Checks of the products made against their standards and their input.
#include <QMap>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "verificacoes_internas.h"

namespace zemor::desossa {

namespace {

using ChaveGrupo = std::tuple<QString, qlonglong, qlonglong>;  // operation, family, group id

// A group's products within one operation and family, their orders together.
struct GrupoAnalise {
    QString operacao;
    qlonglong codigoFamilia = 0;
    // Points into the context's own product list, so copying the struct keeps it valid, but only
    // while that list lives unchanged. grupos() sets it to the first row met, and the methods
    // below read it without a null test.
    const ProdutoAnalise* exemplo = nullptr;  // the group's figures (standard, meta, input)
    // Keyed by product code, so rows of one product under several orders add up to a single net
    // weight.
    QMap<qlonglong, qint64> gramasPorProduto;
    QMap<qlonglong, QString> descricoes;
    QList<qlonglong> ordens;
    qint64 gramas = 0;

    // Follows the code order of the map: each product is named once, with the description of the
    // last row met.
    QStringList produtos() const
    {
        QStringList lista;
        for (auto it = descricoes.begin(); it != descricoes.end(); ++it)
            lista << QStringLiteral("%1 - %2").arg(it.key()).arg(it.value());
        return lista;
    }
    QString nome() const
    {
        return exemplo->idGrupo == 0 ? QStringLiteral("(SEM GRUPO)")
                                     : QStringLiteral("%1 %2").arg(exemplo->codigoGrupo, exemplo->grupo);
    }
    // What the report divides the group's weight by: main products by the raw
    // material mapped to their group, when any, by-products by the family's.
    qint64 divisor() const
    {
        // The result can be zero, so both checks that divide by it test it first.
        return exemplo->principal && exemplo->temEntradaGrupo ? exemplo->entradaGrupoGramas
                                                              : exemplo->entradaFamiliaGramas;
    }
};

// Folds the product rows into one entry per operation, family and group id. The map keeps them
// sorted by that key, which also fixes the order of the findings. Products without a group share
// id 0 and so form one entry per operation and family.
std::vector<GrupoAnalise> grupos(const ContextoVerificacoes& c)
{
    std::map<ChaveGrupo, GrupoAnalise> mapa;
    for (const ProdutoAnalise& p : c.produtos) {
        GrupoAnalise& g = mapa[{p.operacao, p.codigoFamilia, p.idGrupo}];
        g.operacao = p.operacao;
        g.codigoFamilia = p.codigoFamilia;
        // The standard, target and input are read from the first row alone; the rows of one key
        // are taken to agree on them.
        if (!g.exemplo) g.exemplo = &p;
        g.gramasPorProduto[p.codigoProduto] += p.gramas;
        g.descricoes[p.codigoProduto] = p.descricaoProduto;
        if (!g.ordens.contains(p.idTabelaPcp)) g.ordens << p.idTabelaPcp;
        g.gramas += p.gramas;
    }
    std::vector<GrupoAnalise> lista;
    for (auto& [chave, g] : mapa) {
        std::sort(g.ordens.begin(), g.ordens.end());
        lista.push_back(g);
    }
    return lista;
}

QString pontos(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// The products of one operation and family that have no standard of their
// own (and no weighted standard); `comGrupo`: whose group has one.
void semPadrao(const ContextoVerificacoes& c, const DefinicaoVerificacao& d, std::vector<Verificacao>& achados,
               bool comGrupo)
{
    for (const GrupoAnalise& g : grupos(c)) {
        // A recorded target settles the matter for the whole group. Otherwise the group's standard
        // decides which of the two checks reports it, so no group turns up in both: a standard of
        // 45 belongs to comGrupo true, one of 0 to comGrupo false.
        if (g.exemplo->temMeta || (g.exemplo->padraoGrupo != 0) != comGrupo) continue;
        Verificacao v = d.achado(QString(), g.operacao, g.codigoFamilia);
        // Goes back to the rows because standards are held per product, while the group entry
        // keeps just one sample row. The weight tested is the product's net over all the group's
        // orders, so rows of 500 g and -500 g leave the product out.
        for (const ProdutoAnalise& p : c.produtos) {
            if (p.operacao != g.operacao || p.codigoFamilia != g.codigoFamilia || p.idGrupo != g.exemplo->idGrupo ||
                p.padraoProduto != 0 || g.gramasPorProduto.value(p.codigoProduto) <= 0)
                continue;
            const QString produto = QStringLiteral("%1 - %2").arg(p.codigoProduto).arg(p.descricaoProduto);
            if (!v.produtos.contains(produto)) v.produtos << produto;
            if (!v.ordens.contains(p.idTabelaPcp)) v.ordens << p.idTabelaPcp;
        }
        // Happens when every product with a net output has a standard of its own: the group lacks
        // a target, but nothing in it needs one to be compared.
        if (v.produtos.isEmpty()) continue;
        std::sort(v.ordens.begin(), v.ordens.end());
        v.texto = comGrupo ? QStringLiteral("%1 produto(s) do grupo %2 sem padrão próprio n%3: a variação usa o "
                                            "padrão do produto, zero.")
                                 .arg(v.produtos.size())
                                 .arg(g.nome(), onde(g.operacao, g.codigoFamilia))
                           : QStringLiteral("Produção sem nenhum padrão no grupo %1 n%2: cadastre o padrão do "
                                            "produto ou do grupo.")
                                 .arg(g.nome(), onde(g.operacao, g.codigoFamilia));
        achados.push_back(v);
    }
}

}  // namespace

void verificaProducaoSemPadrao(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                               std::vector<Verificacao>& achados)
{
    semPadrao(c, d, achados, false);
}

void verificaProdutoSemPadrao(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                              std::vector<Verificacao>& achados)
{
    semPadrao(c, d, achados, true);
}

void verificaRendimentoGrupoAcima100(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                                     std::vector<Verificacao>& achados)
{
    for (const GrupoAnalise& g : grupos(c)) {
        const qint64 divisor = g.divisor();
        // An output equal to the input, exactly 100 %, passes. With 1,000 kg in and 1,020 kg out
        // the yield is 1020 * 100 / 1000 = 102 %, which is reported.
        if (divisor <= 0 || g.gramas <= divisor) continue;
        const double rendimento = double(g.gramas) * 100.0 / double(divisor);
        Verificacao v = d.achado(QStringLiteral("Rendimento de %1 no grupo %2 n%3 (%4 de %5): confira pesagens "
                                                "contadas em dobro.")
                                     .arg(pct(rendimento), g.nome(), onde(g.operacao, g.codigoFamilia), kg(g.gramas),
                                          kg(divisor)),
                                 g.operacao, g.codigoFamilia);
        v.ordens = g.ordens;
        v.produtos = g.produtos();
        achados.push_back(v);
    }
}

void verificaGrupoSemMeta(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                          std::vector<Verificacao>& achados)
{
    // Weighing within the parent group, a group whose siblings carry the
    // parent's recorded standard needs one too: its products' own standards
    // are shares of the group, not of the parent, and the parent's weighted
    // standard mixes the two scales.
    if (c.filtros.metodoRendimentoPonderado == 0) return;
    const std::vector<GrupoAnalise> lista = grupos(c);
    // The search includes the group itself, but the loop below calls it only after ruling out
    // groups with a target, so a match is always another group.
    auto irmaoComMeta = [&](const GrupoAnalise& g) {
        for (const GrupoAnalise& outro : lista)
            if (outro.operacao == g.operacao && outro.codigoFamilia == g.codigoFamilia &&
                outro.exemplo->grupoPai == g.exemplo->grupoPai && outro.exemplo->temMeta)
                return true;
        return false;
    };
    for (const GrupoAnalise& g : lista) {
        if (g.exemplo->temMeta || g.exemplo->idGrupo == 0 || g.gramas <= 0 || !irmaoComMeta(g)) continue;
        // The finding names just the orders whose standards are recorded, while the products it
        // lists are those of the whole group.
        QList<qlonglong> fechadas;
        for (const OrdemAnalise& o : c.ordens)
            if (o.padroesGravados && g.ordens.contains(o.idTabelaPcp)) fechadas << o.idTabelaPcp;
        if (fechadas.isEmpty()) continue;  // open orders record nothing yet
        Verificacao v = d.achado(QStringLiteral("Grupo %1 sem meta ponderada gravada n%2: o método da empresa pondera "
                                                "pelo grupo pai e precisa dela.")
                                     .arg(g.nome(), onde(g.operacao, g.codigoFamilia)),
                                 g.operacao, g.codigoFamilia);
        v.ordens = fechadas;
        v.produtos = g.produtos();
        achados.push_back(v);
    }
}

void verificaPadraoForaDoMetodo(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                                std::vector<Verificacao>& achados)
{
    // The standards of a family are shares of one raw material: on the
    // method's scale they add up to at most 100 %. Weighing by group, each
    // group holds its own share; weighing by parent group, each group of a
    // parent records the parent's share, the same on all of them.
    const bool porPai = c.filtros.metodoRendimentoPonderado != 0;
    // Tally of one family under one operation. The range per parent shows whether its groups agree
    // and, weighing by parent, also supplies the sum.
    struct Familia {
        std::map<qlonglong, std::pair<double, double>> porPai;  // parent -> lowest, highest standard
        double soma = 0;
        QList<qlonglong> ordens;
    };
    std::map<std::pair<QString, qlonglong>, Familia> familias;
    for (const GrupoAnalise& g : grupos(c)) {
        if (g.exemplo->idGrupo == 0 || g.gramas <= 0) continue;
        Familia& f = familias[{g.operacao, g.codigoFamilia}];
        // A recorded target takes the place of the group's standard, so what is checked is the
        // figure the orders were closed with when there is one.
        const double padrao = g.exemplo->temMeta ? g.exemplo->meta : g.exemplo->padraoGrupo;
        // The first group of a parent creates the range; for later groups this call changes
        // nothing and the two lines below widen it.
        auto [it, novo] = f.porPai.try_emplace(g.exemplo->grupoPai, padrao, padrao);
        it->second.first = std::min(it->second.first, padrao);
        it->second.second = std::max(it->second.second, padrao);
        // Weighing by parent, adding here would count the parent's share once per group, so that
        // sum waits until the ranges are complete.
        if (!porPai) f.soma += padrao;
        for (qlonglong o : g.ordens)
            if (!f.ordens.contains(o)) f.ordens << o;
    }
    for (auto& [chave, f] : familias) {
        bool desigual = false;
        if (porPai) {
            for (const auto& [pai, faixa] : f.porPai) {
                // Each parent counts once, by its highest figure: two groups of one parent at 60
                // and another parent at 45 give 105, not 165.
                f.soma += faixa.second;
                // A zero standard is not taken as a disagreement: 0 and 60 pass, 58 and 60 do not.
                // Differences up to 0.01 are tolerated.
                desigual = desigual || (faixa.first > 0 && faixa.second - faixa.first > 0.01);
            }
        }
        // The margin lets through a sum that exceeds 100 by a rounding remainder, such as 100.004.
        // When both conditions fail, the text below speaks of the unequal standards and not of the
        // sum.
        if (f.soma <= 100.0 + 0.005 && !desigual) continue;
        const QString metodo =
            porPai ? QStringLiteral("ponderado por grupo pai") : QStringLiteral("ponderado por grupo");
        const QString texto =
            desigual ? QStringLiteral("Grupos de um mesmo grupo pai com padrões diferentes n%1: não cabem no método "
                                      "da empresa (%2); confira a escala dos padrões.")
                           .arg(onde(chave.first, chave.second), metodo)
                     : QStringLiteral("Padrões dos grupos somam %1 n%2: não cabem no método da empresa (%3); "
                                      "confira a escala dos padrões.")
                           .arg(pct(f.soma), onde(chave.first, chave.second), metodo);
        Verificacao v = d.achado(texto, chave.first, chave.second);
        std::sort(f.ordens.begin(), f.ordens.end());
        v.ordens = f.ordens;
        achados.push_back(v);
    }
}

void verificaVariacaoGrupo(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                           std::vector<Verificacao>& achados)
{
    // The whole list is kept, not just walked, because weighing by parent needs the weights of the
    // sibling groups too.
    const std::vector<GrupoAnalise> lista = grupos(c);
    // The weight the standard is weighted within: the group's, or its parent's.
    auto pesoPonderacao = [&](const GrupoAnalise& g) {
        if (c.filtros.metodoRendimentoPonderado == 0) return g.gramas;
        qint64 total = 0;
        for (const GrupoAnalise& outro : lista)
            if (outro.operacao == g.operacao && outro.codigoFamilia == g.codigoFamilia &&
                outro.exemplo->grupoPai == g.exemplo->grupoPai)
                total += outro.gramas;
        return total;
    };
    for (const GrupoAnalise& g : lista) {
        const qint64 divisor = g.divisor();
        const qint64 peso = pesoPonderacao(g);
        // Both weights are divisors in the loop below, so neither may be zero.
        if (divisor <= 0 || peso <= 0 || g.exemplo->idGrupo == 0) continue;
        double rendimento = 0, ponderado = 0;
        // Example, weighing by group: 300 kg with standard 40 and 100 kg with standard 44, out of
        // 1,000 kg of input. The yield is 30 + 10 = 40, the weighted standard 40 * 300/400 + 44 *
        // 100/400 = 41, and the variation -1 point.
        for (auto it = g.gramasPorProduto.begin(); it != g.gramasPorProduto.end(); ++it) {
            // With a recorded target every product carries the same figure, so the sum comes to
            // the target times the group's share of the weight. By group that is the target
            // itself; by parent, a target of 60 on 200 kg of the parent's 300 kg gives 40.
            const double padrao = g.exemplo->temMeta ? g.exemplo->meta : [&] {
                for (const ProdutoAnalise& p : c.produtos)
                    if (p.codigoProduto == it.key() && p.operacao == g.operacao) return p.padraoProduto;
                return 0.0;
            }();
            rendimento += double(it.value()) * 100.0 / double(divisor);
            ponderado += padrao * double(it.value()) / double(peso);
        }
        if (ponderado == 0) continue;  // no standard: PRODUTO_SEM_PADRAO says so
        const double variacao = rendimento - ponderado;
        // Deviations count in both directions, and one exactly at the limit passes.
        if (std::abs(variacao) <= c.limites.variacaoMaxima) continue;
        // The plus sign is put in by hand, since the number's own text carries a sign only when
        // negative.
        Verificacao v = d.achado(QStringLiteral("Variação de %1%2 pontos no grupo %3 n%4 (rendimento %5, padrão %6): "
                                                "confira o padrão ou as pesagens.")
                                     .arg(variacao > 0 ? QStringLiteral("+") : QString(), pontos(variacao), g.nome(),
                                          onde(g.operacao, g.codigoFamilia), pct(rendimento), pct(ponderado)),
                                 g.operacao, g.codigoFamilia);
        v.ordens = g.ordens;
        v.produtos = g.produtos();
        achados.push_back(v);
    }
}

}  // namespace zemor::desossa
