#pragma once

#include <sqlite3.h>

#include <exception>
#include <new>

namespace zemor::db {

// C++ functions that SQLite calls (SQL functions, virtual tables) run through
// these: no exception may unwind through SQLite's C code, so whatever the body
// throws becomes the call's SQLite error.

template <typename Body>
void guardedSqlFunction(sqlite3_context* context, Body&& body) noexcept
{
    try {
        body();
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "exceção desconhecida na função", -1);
    }
}

// For a virtual-table method: its result code, the message in the table's zErrMsg.
template <typename Body>
int guardedVirtualTableCall(sqlite3_vtab* table, Body&& body) noexcept
{
    auto fail = [table](const char* message) {
        if (table == nullptr) return;
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s", message);
    };
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const std::exception& e) {
        fail(e.what());
    } catch (...) {
        fail("exceção desconhecida na tabela virtual");
    }
    return SQLITE_ERROR;
}

}  // namespace zemor::db
