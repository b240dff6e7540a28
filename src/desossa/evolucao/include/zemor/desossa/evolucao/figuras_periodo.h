#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "zemor/desossa/evolucao/periodos.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

enum class NivelFigura { Familia, Grupo, Produto };

// One line of the report's yield figures for a period, as the report prints
// them: a family under an operation (its main products' real yield, weighted
// standard and loss, "Total Rendimento (Real)" and "Quebra:"), one of its
// groups (the group footer) or one of its products (the detail row).
// Standard-yield and complementary groups, which the bands work out, are left out.
struct FiguraRendimento {
    NivelFigura nivel = NivelFigura::Familia;
    QString operacao;  // the orders' operation code
    qlonglong codigoFamilia = 0;
    QString nomeFamilia;
    QString tipo;         // "PRODUTO" / "SUB-PRODUTO"; empty for a family
    QString codigoGrupo;  // as printed (" 101.1"); empty for a family
    QString grupo;
    qlonglong codigoProduto = 0;
    QString descricaoProduto;
    double rendimentoReal = 0;         // percent
    double padraoPonderado = 0;        // percent
    std::optional<double> quebraReal;  // percent; families only
    double pesoEntrada = 0;            // the family's raw material, kg
    double peso = 0;                   // what came out (family: its main products), kg

    // Names the same line in another period.
    QString chave() const;
};

struct FigurasPeriodo {
    Periodo periodo;
    std::vector<FiguraRendimento> figuras;  // in print order
};

// The operation as the report heads it: "Produção", "Reprocesso", "Reclassificacao".
QString nomeOperacao(const QString& operacao);

// The figures of each period, one entry per period in the given order (an
// empty one where nothing was made), all in one pass: the key table takes
// every order of the span, the span's weighings, lots, leftover and stock are
// written once as small sums per order, and one statement works out the
// products output of every family under every operation of every period,
// each order in the period its programmed day falls in, by the report's rules.
// One transaction. Leaves the key table to whoever writes it next and the
// run's own tables as they are. An order list in the filters is refused
// (std::invalid_argument): it names one period's orders.
std::vector<FigurasPeriodo> calculaFigurasPeriodos(const QString& nomeBanco, const FiltrosRelatorio& filtros,
                                                   const std::vector<Periodo>& periodos, bool comProdutos);

// The figures of a prepared run's own period, from its order list and run
// tables, which it reads and leaves as they are.
FigurasPeriodo figurasDaExecucao(const QString& nomeBanco, const FiltrosRelatorio& filtros, bool comProdutos);

}  // namespace zemor::desossa
