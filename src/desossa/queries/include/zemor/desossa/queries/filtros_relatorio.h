#pragma once

#include <QDate>
#include <QString>

namespace zemor::desossa {

enum class OrdemProdutos { PorCodigo, PorOrdemAlfabetica };

// Every filter of a report run as one value: the form reads its controls into
// it, and every report query binds from it. 0 means "all" for the optional
// numeric filters.
struct FiltrosRelatorio {
    QDate dataMovimento;       // first programming day
    QDate dataMovimentoFinal;  // last programming day
    int codigoEmpresa = 0;
    int metodoRendimentoPonderado = 0;  // of the chosen company
    int idLinhaProducao = 0;
    int codigoFamilia = 0;
    int numeroLote = 0;
    int idTabelaPcpMae = 0;
    QString ordensProducao;  // text of the production-order box, one order per line
    bool quebraLinhaAbate = false;
    bool quebraContratoVendaExportacao = false;
    OrdemProdutos ordemProdutos = OrdemProdutos::PorCodigo;
};

}  // namespace zemor::desossa
