#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "zemor/test/qt_printing.h"

namespace zemor::test {

// The database engines every database test runs on, from the same test code.
enum class Backend { SQLite, PostgreSQL };

std::string backendName(Backend backend);  // "SQLite" / "PostgreSQL"
void PrintTo(Backend backend, std::ostream* out);

inline auto bothBackends()
{
    return ::testing::Values(Backend::SQLite, Backend::PostgreSQL);
}

struct BackendParamName {
    std::string operator()(const ::testing::TestParamInfo<Backend>& info) const { return backendName(info.param); }
};

}  // namespace zemor::test

// Runs a value-parameterised suite (TEST_P on a fixture taking Backend) on both
// engines; the test names end in /SQLite and /PostgreSQL.
#define ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::zemor::test::bothBackends(), ::zemor::test::BackendParamName())
