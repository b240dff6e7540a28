#pragma once

#include <QString>

#include <optional>

#include "zemor/report/decimal.h"

namespace zemor::desossa {

// The weights and yields one output sub-report run carries from its
// parent-group footers to its type footers and summary. Zero at the start of
// a report and after every summary, so each family under each operation
// starts from zero.
struct AcumuladoresRendimento {
    double PesoTotalGrupoPadrao = 0.0;  // G: kg given to standard-yield and complementary groups
    double PesoTotalSubProduto = 0.0;   // S: kg of the ordinary by-product parent groups
    double RendimentoQuebra = 0.0;      // Q: points of the printed yields that make up the loss

    void zera() { *this = {}; }
};

// What a family's entry weight E leaves unaccounted for once its production
// P and the groups in G are counted: never negative.
struct Complemento {
    double peso = 0.0;        // c = E - (P + G), or 0
    double rendimento = 0.0;  // d = c x 100 / E, or 0
};
Complemento complemento(double pesoEntrada, double pesoProducao, double pesoGrupoPadrao);

// A standard-yield ("R") or complementary ("D") group as its parent-group
// footer prints it and adds it to G: "R" its standard yield of E, "D" the
// complement with G as it stands before it. Nothing for any other group.
struct GrupoCalculado {
    double peso = 0.0;
    double rendimento = 0.0;
};
std::optional<GrupoCalculado> grupoCalculado(const QString& apuracao, double rendimentoPadrao, double pesoEntrada,
                                             double pesoProducao, double pesoGrupoPadrao);

// A weight in whole grams, rounded as its three-decimal picture prints it.
qlonglong gramasImpressos(double kg);

// Two decimals, a half away from zero on the number's shortest decimal text:
// the loss adds up the yields as they print.
double arredonda2(double valor);
// The same at three decimals, for a sum as its picture prints it.
report::Decimal arredonda3(const report::Decimal& valor);

}  // namespace zemor::desossa
