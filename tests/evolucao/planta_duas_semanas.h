#pragma once

#include <QDate>

#include "zemor/host/demo_plant.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {

// The small demo plant with its week ending on Wednesday 2024-05-08: its days
// fall into two calendar weeks, and leftover made in the first is read in the
// second.
class PlantaDuasSemanas : public HostDatabaseTest {
protected:
    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        host::PlantOptions options;
        options.seed = 7;
        options.endDate = QDate(2024, 5, 8);
        connection().begin();
        host::generatePlant(connection(), options);
        connection().commit();
        attachDatabase();
    }
};

}  // namespace zemor::test
