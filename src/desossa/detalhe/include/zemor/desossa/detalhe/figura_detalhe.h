#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zemor::desossa {

enum class LadoFigura {
    MateriaPrima,  // the raw-material table (Q_Relatorio)
    Saida,         // the products output (Q_SubRelatorio)
};

// A printed figure to explain: which table, which family under which
// operation, and what narrows it from the family's total. A selector left
// empty does not narrow.
struct FiguraDetalhe {
    LadoFigura lado = LadoFigura::Saida;
    qlonglong codigoFamilia = 0;
    QString operacao;  // the orders' operation code ('P', 'R', ...)
    qlonglong codigoProduto = 0;  // one product's row; 0: no product

    // Raw material: a row is also told apart by its origin, classification
    // (empty text for none) and, in a run that breaks by it, its slaughter
    // line (0 for none); a group footer by the group as printed ("101-Dianteiro").
    std::optional<QString> procedencia;
    std::optional<QString> classificacao;
    std::optional<qlonglong> idLinhaAbate;
    std::optional<QString> grupoMateriaPrima;
    // The raw material's rows keep their operation apart; its family totals
    // take the whole process type (the report's "Reclassificacao" holds several codes).
    bool soEstaOperacao = false;

    // Output: a group (by id), a parent group (by code), a product type
    // ("PRODUTO" or "SUB-PRODUTO").
    qlonglong idGrupo = 0;
    std::optional<qlonglong> grupoPai;
    QString tipo;

    // The output broken by export sales order: its own sources. A product
    // row is also told apart by the slaughterhouse reference and client its
    // sales order printed (empty texts for none); a footer takes every row.
    bool contrato = false;
    std::optional<QString> referenciaContrato;
    std::optional<QString> clienteContrato;

    // A figure the band calculation computes, with the weight it prints: a
    // standard-yield or complementary group (the group of the row its
    // parent-group footer prints on), or, with tipo "SUB-PRODUTO", the
    // by-products' type line. No records add up to it: it is split over the
    // family's orders by their input weight.
    qlonglong idGrupoCalculado = 0;
    // The summary's "Peso Total": every ordinary group's records plus the
    // standard and complementary groups' part, split as above.
    bool totalGeral = false;
    std::optional<qlonglong> gramasCalculados;
    bool calculada() const { return gramasCalculados.has_value(); }

    // The column of the levels that adds up to the figure clicked: PESO (a
    // weight), or the count or other weight the report printed in its place
    // (PECAS, CAIXAS; the output's CAIXAS_PRODUZIDAS, PECAS_PRODUZIDAS,
    // PESO_PRODUZIDO, PECAS_CONDENACAO, PESO_CONDENACAO, PECAS_PROD_COND,
    // PESO_PROD_COND, and the leftovers' PECAS_/PESO_SOBRA_PERIODO and
    // _ANTERIOR). A computed figure is a weight.
    QString medida = QStringLiteral("PESO");
    bool contagem() const { return medida.startsWith(QLatin1String("PECAS")) || medida.startsWith(QLatin1String("CAIXAS")); }

    // For a title: "Família 100, operação P, produto 1001".
    QString descricao() const;
};

// The level column that adds up to a figure the report printed from column
// `coluna` of its data set (Q_Relatorio's QUANTIDADE is the levels' PECAS, the
// output's PESO_PRODUZIDAS their PESO_PRODUZIDO); nothing for a column no
// level adds up to (averages, yields, texts).
std::optional<QString> medidaDaColuna(LadoFigura lado, const QString& coluna);
// The level columns a figure of that side can add up to.
QStringList medidas(LadoFigura lado);

}  // namespace zemor::desossa
