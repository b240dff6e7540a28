#pragma once

#include <QString>
#include <QVariant>

#include "zemor/db/query.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/test/database_test.h"

namespace zemor::test {

// A small deboning plant on a fresh host database, on both engines:
//   company 1, deboning line 10, families 100 (TRASEIRO) and 200 (DIANTEIRO);
//   production orders 500 and 501 (family 100, operation P, 2024-03-04) and
//   600 (family 100, operation R); raw material TRASEIRO BOI (seq 1) weighed
//   into order 500 twice (120 kg and 80 kg, slaughter lines 1 and 2), and
//   mapped to the output groups 101.1, 101.2 and 201.1.
// Each test adds the rows that show its rule.
class PlantaTeste : public DatabaseTest {
protected:
    void SetUp() override;

    void exec(const QString& sql);       // one or more statements separated by ';'
    QVariant valor(const QString& sql);  // first column of the first row

    // Filters of a run over 2024-03-04 for company 1 and the given orders.
    static desossa::FiltrosRelatorio filtros(const QString& ordens = QStringLiteral("500"));

    // The row of an open query whose column has the value; fails the test when none.
    static int linha(db::Query& q, const QString& coluna, const QVariant& valor);
    static double numero(db::Query& q, int linha, const QString& coluna);

    // Prepares the orders, opens the main query and the active output query
    // for its first row, and returns that output query.
    db::Query& abreSaida(const desossa::FiltrosRelatorio& f);

    desossa::ConsultasRelatorio consultas;
};

}  // namespace zemor::test
