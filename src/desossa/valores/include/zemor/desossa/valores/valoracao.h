#pragma once

// The run's output valued in money: each product's output at its price, the
// value the weighted standard would have given at the same raw material,
// and the difference, summed per group, family and operation.
//
// The kilograms are the report's own: a product's variation in kg is the one
// the report prints (its variation in points of the family's raw material),
// so that money = kg × price on every line, and a group's variation adds up
// its products' as the report's group line does (a product without a
// weighted standard counts its whole yield there). The output at standard is
// the output less that variation. The rows of standard-yield and
// complementary groups are valued at the weight their parent group's line
// prints (standard yield of the raw material, or what is left of it), with no
// variation. Sums are exact decimals; nothing is rounded until printed.

#include <QString>

#include <optional>
#include <vector>

#include "zemor/desossa/valores/precos_vigentes.h"
#include "zemor/report/decimal.h"

namespace zemor::desossa {

// One row of a family's output data set under one operation, in print order.
struct LinhaSaida {
    QString tipo;        // TIPO
    QString apuracao;    // APURACAO_RENDIMENTO
    qlonglong grupoPai = 0;
    QString codigoGrupo;  // as printed (" 101.1")
    QString grupo;
    qlonglong codigoProduto = 0;
    QString descricaoProduto;
    report::Decimal peso;                            // PESO
    report::Decimal rendimento;                      // RENDIMENTO
    std::optional<report::Decimal> variacaoPontos;   // VARIACAO_PRODUTO_PERCENTUAL (null without a standard)
    report::Decimal pesoTotalEntrada;                // PESO_TOTAL_ENT: E
    report::Decimal pesoTotalProducao;               // PESO_TOTAL_PRODUCAO: P
};

// A family's output under one operation, and its raw material.
struct SaidaFamilia {
    QString operacao;
    qlonglong codigoFamilia = 0;
    QString nomeFamilia;
    report::Decimal pesoMateriaPrima;  // the main row's PESO_TOTAL: what the variations are kg of
    std::vector<LinhaSaida> linhas;
};

// Money figures of one line (product, group, family, operation).
struct Valores {
    report::Decimal peso;           // kg out
    report::Decimal variacaoKg;     // kg above (+) or below (-) the weighted standard
    report::Decimal variacaoPontos;
    report::Decimal valor;          // the output at its prices
    report::Decimal valorPadrao;    // at the weighted standard, same raw material
    report::Decimal diferenca() const { return valor - valorPadrao; }
    Valores& operator+=(const Valores& outro);
};

struct ProdutoValorado {
    QString tipo, codigoGrupo, grupo;
    qlonglong codigoProduto = 0;
    QString descricaoProduto;
    std::optional<report::Decimal> precoKg;  // none: valued at nothing
    Valores valores;
};

struct GrupoValorado {
    QString tipo, codigoGrupo, grupo;
    Valores valores;
};

struct FamiliaValorada {
    QString operacao;
    qlonglong codigoFamilia = 0;
    QString nomeFamilia;
    report::Decimal pesoMateriaPrima;
    std::vector<ProdutoValorado> produtos;  // in print order
    std::vector<GrupoValorado> grupos;      // in print order
    Valores total;
    // What a kg of raw material became, real and at standard (zero without raw material).
    report::Decimal valorPorKg() const;
    report::Decimal valorPadraoPorKg() const;
};

struct OperacaoValorada {
    QString operacao;
    report::Decimal pesoMateriaPrima;
    Valores total;
    report::Decimal valorPorKg() const;
    report::Decimal valorPadraoPorKg() const;
};

FamiliaValorada valoraFamilia(const SaidaFamilia& saida, const PrecosVigentes& precos);

// The families' totals per operation, in the order the operations first appear.
std::vector<OperacaoValorada> totaisPorOperacao(const std::vector<FamiliaValorada>& familias);

// The codes of products that came out (kg or a parent-group weight) without a price.
std::vector<const ProdutoValorado*> produtosSemPreco(const FamiliaValorada& familia);

}  // namespace zemor::desossa
