#pragma once

#include <QDate>

#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/host/demo_plant.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {

// The small demo plant's week (seed 7, ending 2024-05-10), on both engines.
// A fixture that needs the plant changed overrides alteraPlanta(), which runs
// after the plant is generated and before it is committed.
class PlantaDemonstracao : public HostDatabaseTest {
protected:
    PlantaDemonstracao()
    {
        opcoes.seed = 7;
        opcoes.endDate = QDate(2024, 5, 10);
    }

    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        connection().begin();
        host::generatePlant(connection(), opcoes);
        alteraPlanta();
        connection().commit();
        attachDatabase();
    }

    virtual void alteraPlanta() {}

    // The whole week of a company, with the company's weighting method.
    desossa::FiltrosRelatorio semana(int empresa) const
    {
        desossa::FiltrosRelatorio f;
        f.codigoEmpresa = empresa;
        f.metodoRendimentoPonderado = empresa == 2 ? 1 : 0;
        f.dataMovimento = host::plantWorkingDays(opcoes.endDate, opcoes.scale).first();
        f.dataMovimentoFinal = opcoes.endDate;
        return f;
    }

    host::PlantOptions opcoes;
};

}  // namespace zemor::test
