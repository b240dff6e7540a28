/*
 * Serves the query sql::meta_ponderada as an SQLite table-valued function, by way of an eponymous
 * virtual table. SQLite connects the table, lets bestIndex map the call's arguments to positions,
 * then opens a cursor and calls filter, which runs the query and buffers its whole result. next,
 * eof, column and rowid just walk that buffer. The database handle reaches filter through the
 * Table that connect created.
 */
#include "weighted_standard_table.h"

#include <sqlite3.h>

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "routine_sql.h"
#include "sqlite_statement.h"
#include "zemor/db/sqlite_guard.h"

namespace zemor::host {

namespace {

// base must stay the first member: SQLite holds a pointer to it, and the callbacks cast that
// pointer back to Table.
struct Table {
    sqlite3_vtab base{};
    sqlite3* db = nullptr;
};

// base comes first for the same cast. at is the index of the current row and equals rows.size()
// once the scan has ended.
struct Cursor {
    sqlite3_vtab_cursor base{};
    std::vector<std::pair<sqlite3_int64, double>> rows;
    std::size_t at = 0;
};

// The routine's arguments, hidden columns after the two it returns, in the
// order of the call and under the names of its statement's parameters.
constexpr const char* kArguments[] = {":codigo_empresa", ":data_inicial",      ":data_final", ":id_linha_producao",
                                      ":codigo_familia", ":id_tabela_pcp_mae", ":operacao"};
constexpr int kArgumentCount = int(std::size(kArguments));
// Columns 0 and 1 are results, so column 2 is argument 0 (codigo_empresa) and column 8 is argument
// 6 (operacao).
constexpr int kFirstArgumentColumn = 2;

int connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**)
{
    return db::guardedVirtualTableCall(nullptr, [&] {
        const int rc = sqlite3_declare_vtab(
            db, "CREATE TABLE x(id_grupo INTEGER, meta_ponderada REAL, codigo_empresa HIDDEN, data_inicial HIDDEN,"
                " data_final HIDDEN, id_linha_producao HIDDEN, codigo_familia HIDDEN, id_tabela_pcp_mae HIDDEN,"
                " operacao HIDDEN)");
        if (rc != SQLITE_OK) return rc;
        // SQLite holds the table through *out from here on; disconnect deletes it.
        auto* table = new Table;
        table->db = db;
        *out = &table->base;
        return SQLITE_OK;
    });
}

int disconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// Every argument is required: a call without one has no plan.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    int given = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        // An equality on data_final, column 4, gives argument 2 and argvIndex 3, and its value
        // reaches filter as argv[2].
        const int argument = constraint.iColumn - kFirstArgumentColumn;
        // A rowid constraint has column -1, so it is skipped here along with those on the result
        // columns; SQLite checks them itself.
        if (argument < 0 || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // The value comes from a table that this join order has not reached yet. SQLITE_CONSTRAINT
        // rejects just this plan, and SQLite may try another order.
        if (!constraint.usable) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = argument + 1;
        info->aConstraintUsage[i].omit = 1;
        ++given;
    }
    if (given != kArgumentCount) return SQLITE_CONSTRAINT;
    info->estimatedCost = 1000;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out)
{
    return db::guardedVirtualTableCall(vtab, [&] {
        auto* cursor = new Cursor;
        *out = &cursor->base;
        return SQLITE_OK;
    });
}

int close(sqlite3_vtab_cursor* cur)
{
    delete reinterpret_cast<Cursor*>(cur);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<Cursor*>(cur);
    auto* table = reinterpret_cast<Table*>(cur->pVtab);
    // SQLite may filter one cursor repeatedly, as on the inner side of a join, so the former rows
    // and position must go first.
    cursor->rows.clear();
    cursor->at = 0;
    return db::guardedVirtualTableCall(&table->base, [&] {
        SqliteStatement q(table->db, sql::meta_ponderada);
        // Position i matches kArguments[i] because bestIndex numbers the values by column, not by
        // the order in which the constraints were written.
        for (int i = 0; i < argc && i < kArgumentCount; ++i) q.bind(kArguments[i], argv[i]);
        while (q.step()) cursor->rows.emplace_back(q.integer(0), q.number(1));
        return SQLITE_OK;
    });
}

int next(sqlite3_vtab_cursor* cur)
{
    ++reinterpret_cast<Cursor*>(cur)->at;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cur)
{
    auto* cursor = reinterpret_cast<Cursor*>(cur);
    // An empty result is at its end right after filter, since 0 >= 0.
    return cursor->at >= cursor->rows.size();
}

int column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i)
{
    // The index is in range because SQLite asks for columns only while eof returns false.
    const auto& row = reinterpret_cast<Cursor*>(cur)->rows[reinterpret_cast<Cursor*>(cur)->at];
    if (i == 0)
        sqlite3_result_int64(ctx, row.first);
    else
        sqlite3_result_double(ctx, row.second);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* out)
{
    *out = sqlite3_int64(reinterpret_cast<Cursor*>(cur)->at);
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m;
    // Callbacks left null are features the table lacks; without xUpdate it is read-only.
    std::memset(&m, 0, sizeof m);
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous only: no CREATE VIRTUAL TABLE
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

// SQLite keeps the pointer to this structure, so it must outlive the connections that use it.
const sqlite3_module kModule = makeModule();

}  // namespace

void registerWeightedStandardTable(sqlite3* db)
{
    if (sqlite3_create_module_v2(db, "zemor_meta_rendimento_ponderada", &kModule, nullptr, nullptr) != SQLITE_OK)
        throw SqliteFailure(sqlite3_errmsg(db));
}

}  // namespace zemor::host
