#pragma once

#include "zemor/desossa/bandas/acumuladores_rendimento.h"
#include "zemor/desossa/bandas/elementos_saida.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/numbers/format_settings.h"
#include "zemor/report/report.h"

namespace zemor::db {
class Query;
}

namespace zemor::desossa {

// The band handlers of one output sub-report: they hide the rows of
// standard-yield ("R") and complementary ("D") groups, give those groups their
// weight and yield in the parent-group footer, add up the loss, switch the type
// footer between cut yields and loss, and write the summary's totals. They
// read the current row of the sub-report's query and register once.
class BandasSaida {
public:
    BandasSaida(report::Report& relatorio, db::Query& consulta, const ElementosSaida& nomes,
                AcumuladoresRendimento& acumuladores, const FiltrosRelatorio& filtros,
                const numbers::FormatSettings& formato);

private:
    void linhaBeforePrint(const QString& banda);
    void rodapeGrupoBeforePrint();
    QString metaGrupoPai() const;
    void rodapeGrupoPaiBeforePrint();
    void grupoPaiPrint();
    void rodapeTipoBeforePrint();
    void resumoBeforePrint();

    QString apuracao() const;
    double numero(const QString& coluna) const;
    QString formata(const QString& picture, double valor) const;
    void mostra(const QStringList& elementos, bool visivel);

    report::Report& relatorio_;
    db::Query& consulta_;
    const ElementosSaida& nomes_;
    AcumuladoresRendimento& acumuladores_;
    const FiltrosRelatorio& filtros_;
    const numbers::FormatSettings& formato_;

    // The targets of the groups of the parent group printing now.
    struct MetasGrupos {
        report::Decimal soma;
        QList<report::Decimal> metas;
    } metasGrupos_;
};

}  // namespace zemor::desossa
