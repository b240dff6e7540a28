// Faults of standards, each in a reprocessing order of company 2 (which weighs
// its standards within the parent group), each weighed so that its one fault
// is all a check finds: the output sits on its standards, the loss is small,
// and the boxes weigh what the product's boxes usually weigh.
//  - forequarter: the closing recorded 80 % (the parent's share) on 101.2
//    and 41 % (the group's own share) on 101.1: standards off the method;
//  - forequarter: a new product, registered without a group or standard;
//  - hindquarter: the closing recorded 43 %, 201.2's standard, under 201.1
//    and nothing under 201.2: a group without its recorded standard;
//  - ponta de agulha: 8 % of the frozen costela condemned, the costela 8
//    points under its recorded standard: a group's variation.
#include "plant_standard_outliers.h"

#include <cmath>

#include "plant_catalog.h"

namespace zemor::host::demo {

namespace {

// `caixas` boxes of a product, `kg` in all, the grams left over in the last.
void encaixota(PlantOutlierRows& rows, qlonglong tabela, int parametro, int produto, int caixas, double kg)
{
    const ProductDef& p = products()[productSeq(produto) - 1];
    const qint64 gramas = std::llround(kg * 1000), porCaixa = gramas / caixas;
    for (int i = 0; i < caixas; ++i) {
        const qint64 caixa = i + 1 < caixas ? porCaixa : gramas - porCaixa * (caixas - 1);
        const int pecas = std::max(1, int(std::lround(double(caixa) / 1000 / pieceKg(p))));
        rows.produz(tabela, parametro, produto, pecas, double(caixa) / 1000, rows.hora(11));
    }
}

// Raw material received in lots of `kgPorLote`, weighed whole into the order.
void recebe(PlantOutlierRows& rows, qlonglong ordem, int produto, int lotes, double kgPorLote)
{
    for (int i = 0; i < lotes; ++i) rows.pesaRecebido(ordem, produto, kgPorLote);
}

}  // namespace

void plantStandardOutliers(PlantOutlierRows& rows, int empresa)
{
    const int producao = lotParamId(empresa, 1);

    // Industrial meat trimmed again: 700 kg in; 77 % industrial meat, a box of
    // músculo, 18.5 % trim. Standards on two scales within parent 101.
    const auto escalas = rows.ordem(1, 'R', "REPROCESSO DIANTEIRO", true);
    recebe(rows, escalas.ordem, 1011, 28, 25.0);
    encaixota(rows, escalas.tabela, producao, 11004, 1, 19.6);
    encaixota(rows, escalas.tabela, producao, 11013, 20, 539.0);
    encaixota(rows, escalas.tabela, producao, 11021, 5, 129.5);
    rows.registraPadrao(escalas.tabela, 1012, 80.0, 700.0);
    rows.registraPadrao(escalas.tabela, 1011, 41.0, 700.0);

    // Trim ground into a product just registered, with no group and no standard.
    const auto semPadrao = rows.ordem(1, 'R', "REPROCESSO DIANTEIRO - CARNE MOÍDA", false);
    recebe(rows, semPadrao.ordem, 11021, 4, 25.0);
    encaixota(rows, semPadrao.tabela, producao, 11051, 4, 98.0);

    // Frozen hindquarter cuts cut again: 700 kg in; a box of alcatra, 81.9 %
    // coxão mole and patinho, 13.5 % trim, all on standard.
    const auto semMeta = rows.ordem(2, 'R', "REPROCESSO TRASEIRO", true);
    recebe(rows, semMeta.ordem, 1010, 28, 25.0);
    encaixota(rows, semMeta.tabela, producao, 12004, 1, 21.5);
    encaixota(rows, semMeta.tabela, producao, 12011, 12, 303.6);
    encaixota(rows, semMeta.tabela, producao, 12013, 11, 269.5);
    encaixota(rows, semMeta.tabela, producao, 12021, 4, 94.5);
    rows.registraPadrao(semMeta.tabela, 2011, 43.0, 700.0);

    // Frozen costela trimmed again: 600 kg in; 8 % condemned, the costela at
    // 82 % against its 90 %, the trim on its 8 %.
    const auto variacao = rows.ordem(3, 'R', "REPROCESSO PONTA DE AGULHA", true);
    recebe(rows, variacao.ordem, 13001, 25, 24.0);
    encaixota(rows, variacao.tabela, producao, 13001, 21, 492.0);
    encaixota(rows, variacao.tabela, producao, 13021, 2, 48.0);
    rows.condena(variacao.tabela, 13001, 9, 48.0, "QUEIMADURA DE CONGELAMENTO");
    rows.registraPadrao(variacao.tabela, 3011, 90.0, 600.0);
    rows.registraPadrao(variacao.tabela, 3021, 8.0, 600.0);
}

}  // namespace zemor::host::demo
