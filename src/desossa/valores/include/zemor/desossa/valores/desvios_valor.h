#pragma once

#include <QString>

#include <vector>

#include "zemor/desossa/valores/valoracao.h"
#include "zemor/report/fill.h"
#include "zemor/report/page_model.h"

namespace zemor::desossa {

// What the page header of "Maiores desvios em valor" says.
struct CabecalhoDesvios {
    QString empresa;
    QString periodo;
    QString linha;
    QString precos;  // where the prices came from
};

// One line of a ranking: a product or a group.
struct Desvio {
    QString codigo;
    QString descricao;
    std::optional<report::Decimal> precoKg;  // products only
    Valores valores;
};

// Of the lines, the `quantos` whose difference in money costs most (below
// standard), worst first, or gains most, largest first; lines with no
// difference are in neither.
std::vector<Desvio> maioresPerdas(const std::vector<Desvio>& linhas, int quantos = 15);
std::vector<Desvio> maioresGanhos(const std::vector<Desvio>& linhas, int quantos = 15);

std::vector<Desvio> desviosDosProdutos(const FamiliaValorada& familia);
std::vector<Desvio> desviosDosGrupos(const FamiliaValorada& familia);

// The pages "Maiores desvios em valor": per family under each operation, the
// 15 products and 15 groups that cost most and that gain most, with kg,
// points and money, the products without a price (valued at nothing), and
// the family's totals at the foot. A4 landscape, money
// in the currency of the formats in `opcoes`.
report::PageModel paginasDesvios(const std::vector<FamiliaValorada>& familias, const CabecalhoDesvios& cabecalho,
                                 const report::FillOptions& opcoes);

// The money picture of the formats: "R$ 1.234,56", "-R$ 1.234,56".
QString pictureDinheiro(const numbers::FormatSettings& formatos, bool precoPorKg = false);

}  // namespace zemor::desossa
