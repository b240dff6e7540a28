/*
 * Turns the output rows of a family into weights, variations and money. valoraFamilia walks the
 * rows once, in order, and adds each valued row to the family total, to its group and to the
 * product list. totaisPorOperacao then sums finished families by operation, and produtosSemPreco
 * picks out the products whose value is zero only because no price was found. The row order
 * matters, since parent groups are closed by looking at the next row.
 */
#include "zemor/desossa/valores/valoracao.h"

#include <algorithm>

namespace zemor::desossa {

using report::Decimal;

namespace {

const Decimal cem = Decimal::fromString(QStringLiteral("100"));

Decimal porKg(const Decimal& valor, const Decimal& peso)
{
    // A family without raw material gives zero instead of a division by zero.
    return peso.isZero() ? Decimal{} : valor.dividedBy(peso);
}

// The parent-group line prints where the type or the parent group changes.
bool fechaGrupoPai(const std::vector<LinhaSaida>& linhas, std::size_t i)
{
    // Compares neighbouring rows only, so the rows of one parent group must be adjacent; the last
    // row of the list closes its group in any case.
    return i + 1 == linhas.size() || linhas[i + 1].grupoPai != linhas[i].grupoPai ||
           linhas[i + 1].tipo != linhas[i].tipo;
}

bool padraoOuComplementar(const LinhaSaida& l)
{
    return l.apuracao == QStringLiteral("R") || l.apuracao == QStringLiteral("D");
}

ProdutoValorado produtoDa(const LinhaSaida& l, const PrecosVigentes& precos)
{
    ProdutoValorado p;
    p.tipo = l.tipo;
    p.codigoGrupo = l.codigoGrupo;
    p.grupo = l.grupo;
    p.codigoProduto = l.codigoProduto;
    p.descricaoProduto = l.descricaoProduto;
    p.precoKg = precos.preco(l.codigoProduto);
    return p;
}

}  // namespace

Valores& Valores::operator+=(const Valores& outro)
{
    peso += outro.peso;
    variacaoKg += outro.variacaoKg;
    variacaoPontos += outro.variacaoPontos;
    valor += outro.valor;
    valorPadrao += outro.valorPadrao;
    return *this;
}

Decimal FamiliaValorada::valorPorKg() const
{
    return porKg(total.valor, pesoMateriaPrima);
}

Decimal FamiliaValorada::valorPadraoPorKg() const
{
    return porKg(total.valorPadrao, pesoMateriaPrima);
}

Decimal OperacaoValorada::valorPorKg() const
{
    return porKg(total.valor, pesoMateriaPrima);
}

Decimal OperacaoValorada::valorPadraoPorKg() const
{
    return porKg(total.valorPadrao, pesoMateriaPrima);
}

FamiliaValorada valoraFamilia(const SaidaFamilia& saida, const PrecosVigentes& precos)
{
    FamiliaValorada f;
    f.operacao = saida.operacao;
    f.codigoFamilia = saida.codigoFamilia;
    f.nomeFamilia = saida.nomeFamilia;
    f.pesoMateriaPrima = saida.pesoMateriaPrima;

    Decimal pesoGrupoPadrao;  // G of the report's bands: kg given to standard and complementary groups so far
    const std::vector<LinhaSaida>& linhas = saida.linhas;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaSaida& l = linhas[i];
        ProdutoValorado p = produtoDa(l, precos);
        // A missing price is valued as zero, while p.precoKg stays empty so that produtosSemPreco
        // can still tell it from a real zero price.
        const Decimal preco = p.precoKg.value_or(Decimal{});
        if (padraoOuComplementar(l)) {
            // Only the parent group's line shows a weight for these, from its last row.
            if (!fechaGrupoPai(linhas, i)) continue;
            Decimal peso;
            if (l.apuracao == QStringLiteral("R")) {
                // The yield is a percentage of the input: 12.5 on 2000 kg gives 250 kg.
                peso = (l.rendimento * l.pesoTotalEntrada).dividedBy(cem);
            } else {
                // The remainder of the input: with 2000 kg in, 1700 kg produced and 250 kg already
                // given to earlier groups, 50 kg are left. With 1900 kg produced the result would
                // be -150 and is cut to zero.
                peso = l.pesoTotalEntrada - (l.pesoTotalProducao + pesoGrupoPadrao);
                if (peso.isNegative()) peso = Decimal{};
            }
            // Must come after the remainder is taken, so that a group reduces only the groups that
            // follow it.
            pesoGrupoPadrao += peso;
            p.valores.peso = peso;
            p.valores.valor = p.valores.valorPadrao = peso * preco;
        } else {
            // Without a weighted standard the report prints no variation for
            // the product, but its group's line counts the whole yield.
            const Decimal pontos = l.variacaoPontos ? *l.variacaoPontos : l.rendimento.rounded(3);
            p.valores.peso = l.peso;
            p.valores.variacaoPontos = pontos;
            // Points are a percentage of the raw material: 2 points on 1000 kg are 20 kg. A
            // product of 120 kg at a price of 10 is then worth 1200, against a standard value of
            // (120 - 20) * 10 = 1000.
            p.valores.variacaoKg = (pontos * saida.pesoMateriaPrima).dividedBy(cem);
            p.valores.valor = l.peso * preco;
            p.valores.valorPadrao = (l.peso - p.valores.variacaoKg) * preco;
        }
        f.total += p.valores;
        auto grupo = std::find_if(f.grupos.begin(), f.grupos.end(), [&](const GrupoValorado& g) {
            return g.tipo == l.tipo && g.codigoGrupo == l.codigoGrupo && g.grupo == l.grupo;
        });
        // New groups go at the end, so they keep the order in which their first valued row
        // appears.
        if (grupo == f.grupos.end()) grupo = f.grupos.insert(f.grupos.end(), GrupoValorado{l.tipo, l.codigoGrupo, l.grupo, {}});
        grupo->valores += p.valores;
        f.produtos.push_back(std::move(p));
    }
    return f;
}

std::vector<OperacaoValorada> totaisPorOperacao(const std::vector<FamiliaValorada>& familias)
{
    std::vector<OperacaoValorada> r;
    for (const FamiliaValorada& f : familias) {
        auto o = std::find_if(r.begin(), r.end(), [&](const OperacaoValorada& x) { return x.operacao == f.operacao; });
        if (o == r.end()) o = r.insert(r.end(), OperacaoValorada{f.operacao, {}, {}});
        // Summing weights as well as values makes the rate per kg a weighted one: 1000 kg worth
        // 5000 and 3000 kg worth 21000 give 6.5, not the mean of 5 and 7.
        o->pesoMateriaPrima += f.pesoMateriaPrima;
        o->total += f.total;
    }
    return r;
}

// The pointers refer into familia.produtos, so they last only while that vector is alive and
// unchanged. Products with zero weight are left out, as a price would not alter their value.
std::vector<const ProdutoValorado*> produtosSemPreco(const FamiliaValorada& familia)
{
    std::vector<const ProdutoValorado*> r;
    for (const ProdutoValorado& p : familia.produtos)
        if (!p.precoKg && !p.valores.peso.isZero()) r.push_back(&p);
    return r;
}

}  // namespace zemor::desossa
