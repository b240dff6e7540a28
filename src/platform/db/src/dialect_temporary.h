#pragma once

#include <QString>

namespace zemor::db {

// What temporary tables look like on one engine, for fillTemporaryTable.
struct TemporaryTableDialect {
    QString schema;       // the connection's temporary schema: "temp.x" reaches only the temporary x
    QString existsSql;    // one row, a count of the temporary tables named :nome
    QString emptySql;     // empties the table named by %1
    QString afterCreate;  // run on a new table named by %1; empty for nothing
};

TemporaryTableDialect sqliteTemporaryTables();
TemporaryTableDialect postgresqlTemporaryTables();

}  // namespace zemor::db
