#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// The report's three data sets: the raw material (Q_Relatorio) and the two
// output queries, one of which a run uses. Each is prepared once and reopened
// with new values.
class ConsultasRelatorio {
public:
    explicit ConsultasRelatorio(const QString& databaseName = db::moduleDatabaseName());

    db::Query& Q_Relatorio() { return relatorio_; }
    db::Query& Q_SubRelatorio() { return subRelatorio_; }
    db::Query& Q_SubRelatorioContrato() { return subRelatorioContrato_; }

    // The output query the filters choose.
    db::Query& subRelatorioAtivo(const FiltrosRelatorio& filtros);

    // Writes the run's weighings once (GravaPesagensExecucao), then closes,
    // prepares, binds and opens Q_Relatorio; the current row is the first.
    void abreRelatorio(const FiltrosRelatorio& filtros);

    // Opens the active output query for Q_Relatorio's current row (its family,
    // operation and total weight; 0 and empty text when it has no row). An
    // output already open on the same values since Q_Relatorio was opened is
    // kept as it is; one opened on them before and closed since opens again
    // on the rows it fetched then. The first output of a run writes the run's
    // lots and stock entries (GravaProducaoExecucao).
    void AbreSubRelatorio(const FiltrosRelatorio& filtros);

    // After a run: closes Q_Relatorio and whichever output query is open.
    void fechaConsultas();

private:
    // An output's rows as fetched for one set of values, in this run.
    struct SaidaBuscada {
        const db::Query* consulta;
        QVariantList chave;
        db::FetchedResult resultado;
    };

    QString nomeBanco_;
    db::Query relatorio_;
    bool pesagensGravadas_ = false;  // the run's weighings, by this object since it last closed
    bool producaoGravada_ = false;   // the run's lots, leftover and stock, since Q_Relatorio was opened
    QHash<const db::Query*, QVariantList> chaveAberta_;  // the values each open output was opened with
    std::vector<SaidaBuscada> saidasBuscadas_;           // since Q_Relatorio was opened
    db::Query subRelatorio_;
    db::Query subRelatorioContrato_;
};

// Binds the filters every report query shares (period, lot, line, company, mother order).
void bindFiltrosComuns(db::Query& q, const FiltrosRelatorio& filtros);

// Binds an output query (q_sub_relatorio.sql, q_sub_relatorio_contrato.sql)
// for one family under one operation: the shared filters, the family, the
// operation and the weighting method; with `pesoTotal`, also the products
// output's own two (the main row's total weight, the products' order).
void bindSaida(db::Query& q, const FiltrosRelatorio& filtros, qlonglong codigoFamilia, const QString& operacao,
               std::optional<double> pesoTotal);

// The statement of one of the report's .sql resources, with the levels it
// shares with another statement put in place.
QString textoSql(const QString& nomeRecurso);

}  // namespace zemor::desossa
