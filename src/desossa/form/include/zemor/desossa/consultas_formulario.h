#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "zemor/desossa/queries/consulta_formulario.h"
#include "zemor/desossa/queries/lotes.h"

namespace zemor::desossa {

// What the period filters of the lookups read from the form.
struct PeriodoLinha {
    QDate dataInicial;
    QDate dataFinal;
    int idLinhaProducao = 0;  // 0: every line
};

// The companies the user may choose: CODIGO_EMPRESA, RAZAO_SOCIAL ("01 - name"),
// METODO_RENDIMENTO_PONDERADO.
QString sqlEmpresas();
// The deboning lines of :empresa (0: of every permitted company), after the
// entry 0 "<Todas>": ID_LINHA_PRODUCAO, DESCRICAO ("id - description").
QString sqlLinhas();

// The families, with the "<Todas>" row, for the report-filter lookup.
QString sqlFamilias();
// The receptions of the company that some working order points to.
ConsultaFormulario consultaRecepcoes(int codigoEmpresa);
// The supplier's name of a reception of the company (a row per working order).
ConsultaFormulario consultaNomeRecepcao(int codigoEmpresa, int idRecepcaoProduto);
// The production orders of a reception, each once.
ConsultaFormulario consultaOrdensRecepcao(int idRecepcaoProduto);
// The mother orders of the company programmed in the period, on a deboning line.
ConsultaFormulario consultaOrdensMae(int codigoEmpresa, const PeriodoLinha& periodo);
// The condition under which a mother order counts as found, with its values.
ConsultaFormulario condicaoOrdemMae(const PeriodoLinha& periodo);
// The production orders of a mother order.
ConsultaFormulario consultaOrdensDaMae(int idTabelaPcpMae);
// The planned production orders of the period, line, family and mother order
// (0: no such condition), leaving out the orders already listed (key 1).
ConsultaFormulario consultaOrdensProducao(const PeriodoLinha& periodo, int codigoFamilia, int idTabelaPcpMae);

}  // namespace zemor::desossa
