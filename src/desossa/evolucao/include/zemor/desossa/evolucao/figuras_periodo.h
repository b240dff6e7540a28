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

// The figures of each period, computed with the report's own statements over
// run tables read once for the whole span: the run tables are written for
// every order of the span and kept aside, then the key table takes each
// period's orders in turn, the run tables take those orders' rows back, and
// the products output opens for each family under each operation that
// period has raw material of; all in one transaction. Leaves the key table
// and the run tables to whoever writes them next. An order list in the filters is refused
// (std::invalid_argument): it names one period's orders.
std::vector<FigurasPeriodo> calculaFigurasPeriodos(const QString& nomeBanco, const FiltrosRelatorio& filtros,
                                                   const std::vector<Periodo>& periodos, bool comProdutos);

// The figures of a prepared run's own period, from its order list and run
// tables, which it reads and leaves as they are.
FigurasPeriodo figurasDaExecucao(const QString& nomeBanco, const FiltrosRelatorio& filtros, bool comProdutos);

}  // namespace zemor::desossa
