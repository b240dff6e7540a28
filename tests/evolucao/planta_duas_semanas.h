#pragma once

#include <QDate>

#include "zemor/host/demo_plant.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {

// A demo plant generated on both engines with the options a fixture gives.
class PlantaGerada : public HostDatabaseTest {
protected:
    virtual host::PlantOptions opcoesPlanta() const = 0;

    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        connection().begin();
        host::generatePlant(connection(), opcoesPlanta());
        connection().commit();
        attachDatabase();
    }
};

// The small demo plant with its week ending on Wednesday 2024-05-08: its days
// fall into two calendar weeks, and leftover made in the first is read in the
// second.
class PlantaDuasSemanas : public PlantaGerada {
protected:
    host::PlantOptions opcoesPlanta() const override
    {
        host::PlantOptions options;
        options.seed = 7;
        options.endDate = QDate(2024, 5, 8);
        return options;
    }
};

}  // namespace zemor::test
