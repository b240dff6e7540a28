/*
 * Gives a backend its readable name; PrintTo lets gtest show that name for the test parameter.
 */
#include "zemor/test/backend.h"

namespace zemor::test {

std::string backendName(Backend backend)
{
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void PrintTo(Backend backend, std::ostream* out)
{
    *out << backendName(backend);
}

}  // namespace zemor::test
