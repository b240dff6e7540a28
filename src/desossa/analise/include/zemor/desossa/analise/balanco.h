#pragma once

// The run's mass balance: where the raw material went. Per operation and
// family, then per operation and for the whole run: raw material in (pieces
// and kg), leftover carried in from earlier days, and out by kind -- cuts,
// each by-product parent group, condemnation, leftover carried to later days,
// what was weighed out that the report does not count -- and the real loss
// that is left:
//
//     in + carried in = out + carried out + loss      (to the gram)
//
// Read from the run tables of a prepared run (the report's own sources, on
// its own terms), so that the balance never disagrees with the report. Every
// weight is kept in whole grams.

#include <QString>

#include <vector>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// What came out under one parent group: a by-product of the report's, or
// (foraDoRelatorio) what the room weighed out that the report does not count
// -- the bins of its standard and complementary groups, whose weight it works
// out instead, bone booked without an order, product weighings outside the
// orders.
struct SubprodutoBalanco {
    qlonglong grupoPai = 0;  // parent group code; 0 for products without a group
    QString descricao;
    bool foraDoRelatorio = false;
    qint64 pecas = 0;
    qint64 gramas = 0;
};

struct BalancoFamilia {
    QString operacao;           // production orders' operation ("P", "R", ...); empty: the whole run
    qlonglong codigoFamilia = 0;  // 0: every family of the operation (or of the run)
    QString nomeFamilia;

    qint64 entradaPecas = 0;
    qint64 entradaGramas = 0;         // raw material weighed into deboning
    qint64 sobraAnteriorGramas = 0;   // leftover of earlier days weighed in: carried in
    qint64 cortesPecas = 0;
    qint64 cortesGramas = 0;          // main products made
    std::vector<SubprodutoBalanco> subprodutos;  // by parent group, the report's first
    qint64 condenacaoPecas = 0;
    qint64 condenacaoGramas = 0;
    qint64 sobraPeriodoGramas = 0;    // leftover made for later days: carried out

    qint64 subprodutosGramas() const;  // those the report counts
    qint64 foraDoRelatorioGramas() const;
    qint64 saidaGramas() const;  // cuts, by-products, condemnation and what the report does not count
    // in + carried in - out - carried out; negative when more came out than went in.
    qint64 perdaGramas() const;
    // A weight as a percentage of the raw material (0 when none went in).
    double percentual(qint64 gramas) const;
    // What the report counts as the family's output: made, plus leftover made
    // for later, less leftover of earlier days.
    qint64 saidaLiquidaGramas() const;

    void soma(const BalancoFamilia& outra);
};

struct Balanco {
    std::vector<BalancoFamilia> familias;   // by operation, then family code
    std::vector<BalancoFamilia> operacoes;  // one per operation, families together
    BalancoFamilia execucao;                // the whole run
};

// The balance of the run prepared on `nomeBanco` for `filtros` (its key-1
// orders and run tables written). Database errors propagate.
Balanco calculaBalanco(const QString& nomeBanco, const FiltrosRelatorio& filtros);

// "Produção", "Reprocesso" or "Reclassificacao", as the report names an operation.
QString tipoProcesso(const QString& operacao);

}  // namespace zemor::desossa
