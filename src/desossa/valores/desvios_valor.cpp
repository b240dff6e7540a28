/*
 * Ranks what each valued family gained or lost in money against its standard and prints the
 * rankings as report pages. paginasDesvios turns a family's products and groups into Desvio lines,
 * has them filtered, sorted and cut, and flattens them into rows of one in-memory pipeline bound
 * to the layout. Captions and money pictures are then set on the layout's elements, which must
 * happen before the fill that produces the pages.
 */
#include "zemor/desossa/valores/desvios_valor.h"

#include <algorithm>

#include "zemor/report/layout_loader.h"
#include "zemor/report/picture.h"
#include "zemor/report/pipeline.h"

namespace zemor::desossa {

using report::Decimal;

namespace {

// The sign of the difference picks the side and zero belongs to neither: differences -5, 0, 3, -8
// give -8, -5 for losses and 3 for gains. `quantos` must not be negative, since resize would take
// it as a huge size.
std::vector<Desvio> maiores(const std::vector<Desvio>& linhas, int quantos, bool perdas)
{
    std::vector<Desvio> r;
    for (const Desvio& d : linhas) {
        const Decimal diferenca = d.valores.diferenca();
        if (perdas ? diferenca.isNegative() : (!diferenca.isNegative() && !diferenca.isZero())) r.push_back(d);
    }
    // Equal differences keep the report's order.
    std::stable_sort(r.begin(), r.end(), [perdas](const Desvio& a, const Desvio& b) {
        return perdas ? a.valores.diferenca() < b.valores.diferenca() : a.valores.diferenca() > b.valores.diferenca();
    });
    // The cast keeps the comparison signed; a list shorter than `quantos` stays as it is.
    if (static_cast<int>(r.size()) > quantos) r.resize(quantos);
    return r;
}

// Any code other than P and R, an empty one included, reads as Reclassificação.
QString nomeOperacao(const QString& operacao)
{
    if (operacao == QStringLiteral("P")) return QStringLiteral("Produção");
    if (operacao == QStringLiteral("R")) return QStringLiteral("Reprocesso");
    return QStringLiteral("Reclassificação");
}

// Rounded once, as printed: a double would be rounded again at print from its own text.
QVariant kg(const Decimal& d)
{
    // Variations in points go through here too, so they share the three places of the kilograms.
    return d.rounded(3).toDouble();
}

QVariant dinheiro(const Decimal& d)
{
    return d.rounded(2).toDouble();
}

// Without a price the cell is null, not 0, which would read as a price of zero.
QVariant preco(const std::optional<Decimal>& p)
{
    return p ? QVariant(p->rounded(4).toDouble()) : QVariant();
}

// Money elements print in the formats' currency; the layout's pictures stand for the shape only.
const char* const elementosDinheiro[] = {"diferenca", "diferencaFamilia", "valorFamilia", "valorPadraoFamilia",
                                         "valorKgFamilia", "valorPadraoKgFamilia"};

}  // namespace

std::vector<Desvio> maioresPerdas(const std::vector<Desvio>& linhas, int quantos)
{
    return maiores(linhas, quantos, true);
}

std::vector<Desvio> maioresGanhos(const std::vector<Desvio>& linhas, int quantos)
{
    return maiores(linhas, quantos, false);
}

// The braces fill Desvio by position, so its fields must keep their order: code, description,
// price, figures.
std::vector<Desvio> desviosDosProdutos(const FamiliaValorada& familia)
{
    std::vector<Desvio> r;
    for (const ProdutoValorado& p : familia.produtos)
        r.push_back({QString::number(p.codigoProduto), p.descricaoProduto, p.precoKg, p.valores});
    return r;
}

// A group has no single price, so precoKg stays empty. The printed code carries leading blanks ("
// 101.1"), trimmed here to "101.1".
std::vector<Desvio> desviosDosGrupos(const FamiliaValorada& familia)
{
    std::vector<Desvio> r;
    for (const GrupoValorado& g : familia.grupos) r.push_back({g.codigoGrupo.trimmed(), g.grupo, std::nullopt, g.valores});
    return r;
}

QString pictureDinheiro(const numbers::FormatSettings& formatos, bool precoPorKg)
{
    // The symbol goes between quotes in the picture, so a quote inside it would end the literal
    // early.
    const QString simbolo = QString(formatos.currencySymbol).remove(u'"');
    const QString numero = precoPorKg ? QStringLiteral("#,##0.00##") : QStringLiteral("#,##0.00");
    // For "R$" this gives "R$ "#,##0.00;"-R$ "#,##0.00. The part after ';' is for negative values
    // and puts the minus before the symbol.
    return QStringLiteral("\"%1 \"%2;\"-%1 \"%2").arg(simbolo, numero);
}

// Rows go in family by family and list by list, in the order they are to print. A family with
// nothing in any list adds no row, so its totals do not reach the layout either.
report::PageModel paginasDesvios(const std::vector<FamiliaValorada>& familias, const CabecalhoDesvios& cabecalho,
                                 const report::FillOptions& opcoes)
{
    const auto relatorio = report::loadLayout(QStringLiteral(":/zemor/desossa/valores/layouts/desvios_valor.json"));
    report::MemoryPipeline linhas(relatorio->body.columns);
    struct Lista {
        const char* titulo;
        std::vector<Desvio> (*desvios)(const FamiliaValorada&);
        bool perdas;
    };
    // The position here gives the list its number in the rows, from 1 to 4.
    const Lista listas[] = {{"Produtos que mais custaram", desviosDosProdutos, true},
                            {"Produtos que mais renderam", desviosDosProdutos, false},
                            {"Grupos que mais custaram", desviosDosGrupos, true},
                            {"Grupos que mais renderam", desviosDosGrupos, false}};
    for (const FamiliaValorada& f : familias) {
        // The same family can come under several operations; joining both, as in "P|12" and
        // "R|12", keeps their rows apart.
        const QString chave = f.operacao + u'|' + QString::number(f.codigoFamilia);
        // The family's name goes in last, so a '%' in it is not taken for a placeholder.
        const QString titulo =
            QStringLiteral("%1 - %2 %3").arg(nomeOperacao(f.operacao)).arg(f.codigoFamilia).arg(f.nomeFamilia);
        // Every row carries its family's totals, for the family's foot.
        const auto adiciona = [&](int lista, const QString& tituloLista, int posicao, const QString& codigo,
                                  const QString& descricao, const Valores& v, const QVariant& precoKg,
                                  const QVariant& diferenca) {
            // Values are matched to the layout's body columns by position: a column added or moved
            // there needs the same change here.
            linhas.addRow({chave, titulo, lista, tituloLista, posicao, codigo, descricao, kg(v.peso),
                           kg(v.variacaoPontos), kg(v.variacaoKg), precoKg, diferenca, kg(f.pesoMateriaPrima),
                           kg(f.total.peso), kg(f.total.variacaoKg), dinheiro(f.total.valor),
                           dinheiro(f.total.valorPadrao), dinheiro(f.total.diferenca()), dinheiro(f.valorPorKg()),
                           dinheiro(f.valorPadraoPorKg())});
        };
        int numeroLista = 0;
        for (const Lista& l : listas) {
            // Counted even when the list turns out empty, so a title keeps the same number in
            // every family.
            ++numeroLista;
            const std::vector<Desvio> todos = l.desvios(f);
            int posicao = 0;
            for (const Desvio& d : l.perdas ? maioresPerdas(todos) : maioresGanhos(todos))
                adiciona(numeroLista, QString::fromUtf8(l.titulo), ++posicao, d.codigo, d.descricao, d.valores,
                         preco(d.precoKg), dinheiro(d.valores.diferenca()));
        }
        // Valued at nothing, they would otherwise pass unseen in the totals.
        int posicao = 0;
        // numeroLista is 4 by now, so these rows form list 5. Price and difference are left null,
        // as there is no price to work them out from.
        for (const ProdutoValorado* p : produtosSemPreco(f))
            adiciona(numeroLista + 1, QStringLiteral("Produtos sem preço (valorados em zero)"), ++posicao,
                     QString::number(p->codigoProduto), p->descricaoProduto, p->valores, QVariant(), QVariant());
    }
    // The pipeline is handed over by address, so `linhas` must stay alive until fill has returned.
    relatorio->setPipeline(QStringLiteral("PipelineDesviosValor"), &linhas);
    relatorio->element(QStringLiteral("empresaDesvios")).setCaption(cabecalho.empresa);
    relatorio->element(QStringLiteral("periodoDesvios")).setCaption(cabecalho.periodo);
    relatorio->element(QStringLiteral("linhaDesvios")).setCaption(cabecalho.linha);
    relatorio->element(QStringLiteral("precosDesvios")).setCaption(cabecalho.precos);
    for (const char* nome : elementosDinheiro)
        relatorio->element(QString::fromLatin1(nome)).picture = report::Picture::parse(pictureDinheiro(opcoes.formats));
    // The price per kg shows two to four places: 12.5 prints with two, 12.3456 with all four,
    // matching the rounding in preco.
    relatorio->element(QStringLiteral("precoKg")).picture = report::Picture::parse(pictureDinheiro(opcoes.formats, true));
    return report::fill(*relatorio, opcoes);
}

}  // namespace zemor::desossa
