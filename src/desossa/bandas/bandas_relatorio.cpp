/*
 * Connects the report's events to its queries and to the two sets of output bands, one by group
 * and one by contract. Before generation it clears the shared accumulators, notes whether there is
 * data and picks the subreport to show. At each family header it then reopens the output query for
 * that family, before the output bands read from it.
 */
#include "zemor/desossa/bandas/bandas_relatorio.h"

#include "zemor/db/query.h"
#include "zemor/desossa/bandas/cabecalho_relatorio.h"

namespace zemor::desossa {

BandasRelatorio::BandasRelatorio(report::Report& relatorio, ConsultasRelatorio& consultas,
                                 const FiltrosRelatorio& filtros, const RotulosRelatorio& rotulos,
                                 const numbers::FormatSettings& formato)
    : relatorio_(relatorio), consultas_(consultas), filtros_(filtros), rotulos_(rotulos), formato_(formato),
      porGrupo_(relatorio, consultas.Q_SubRelatorio(), ElementosSaida::porGrupo(), acumuladores_, filtros, formato),
      porContrato_(relatorio, consultas.Q_SubRelatorioContrato(), ElementosSaida::porContrato(), acumuladores_, filtros,
                   formato)
{
    // The handlers capture this object, so it must stay alive and in place for as long as the
    // report can run them.
    relatorio_.onBeforeGenerate([this] { ppRelatorioBeforePrint(); });
    relatorio_.onBeforePrint(QStringLiteral("ppHeaderBand1"), [this] {
        preencheCabecalho(relatorio_, filtros_, rotulos_);
        preencheCabecalhoSemDados(relatorio_, semDados_, filtros_, cabecalhoFiltros_, formato_.shortDateFormat);
    });
    relatorio_.onBeforePrint(QStringLiteral("ppGroupHeaderBand4"), [this] { ppGroupHeaderBand4BeforePrint(); });
}

void BandasRelatorio::ppRelatorioBeforePrint()
{
    // A report may be generated again, and totals of an earlier run must not carry over.
    acumuladores_.zera();
    semDados_ = consultas_.Q_Relatorio().isEmpty();
    // The filter header is read just for an empty report; otherwise it is reset, so nothing of an
    // earlier empty run remains.
    cabecalhoFiltros_ = semDados_ ? leCabecalhoFiltros(filtros_) : CabecalhoFiltros{};
    const bool contrato = filtros_.quebraContratoVendaExportacao;
    relatorio_.subReport(QStringLiteral("ppSubReport2")).setVisible(contrato);
    relatorio_.subReport(QStringLiteral("ppSubReport1")).setVisible(!contrato);
}

void BandasRelatorio::ppGroupHeaderBand4BeforePrint()
{
    // The main query stands on the family's first row: the output printed in
    // this group's footer is this family's under this operation.
    consultas_.AbreSubRelatorio(filtros_);
    const bool producao = consultas_.Q_Relatorio().value(QStringLiteral("OPERACAO")).toString() == QStringLiteral("P");
    // Visibility is set both ways at every family, since a hidden element would otherwise stay
    // hidden for the next one.
    for (const char* nome : {"ppLblCaixas", "ppDBTxtCaixas", "ppDBCalcCaixas", "ppDBCalc41"})
        relatorio_.element(QString::fromLatin1(nome)).setVisible(!producao);
    // A family whose orders produced nothing says so instead of leaving the
    // output blank.
    relatorio_.element(QStringLiteral("ppLabelSemSaida")).setVisible(consultas_.subRelatorioAtivo(filtros_).isEmpty());
}

}  // namespace zemor::desossa
