/*
 * Checks how sqlOrdenadaPor gives a query, held as a list of lines, a new ORDER BY. Each OrderCase
 * carries the input lines, a field name and the full list expected back, so a lost or extra line
 * fails as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "zemor/forms/sql_markers.h"

using zemor::forms::sqlOrdenadaPor;

namespace {

struct OrderCase {
    const char* name;
    QStringList sql;
    const char* field;
    QStringList expected;
};

// gtest finds this overload by argument-dependent lookup and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SqlOrdenadaPor : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SqlOrdenadaPor, ReplacesTheOrderingAfterTheMarker)
{
    EXPECT_EQ(sqlOrdenadaPor(GetParam().sql, QString::fromUtf8(GetParam().field)), GetParam().expected);
}

const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

// Lines after the last ORDER BY marker are dropped: in MarkersInPlace both "order by a" and "--
// fim" give way to one new line. Without a usable marker, W and O are appended first. A quote
// inside the field name is doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlOrdenadaPor,
    ::testing::Values(
        OrderCase{"NoMarkers", {"select a", "from t"}, "CODIGO", {"select a", "from t", W, O, "ORDER BY \"CODIGO\""}},
        OrderCase{"MarkersInPlace",
                  {"select a", "from t", "where 1=1", W, O, "order by a", "-- fim"},
                  "NOME",
                  {"select a", "from t", "where 1=1", W, O, "ORDER BY \"NOME\""}},
        // The last marker counts.
        OrderCase{"TwoMarkers",
                  {"select a", O, "from t", O, "order by a"},
                  "A",
                  {"select a", O, "from t", O, "ORDER BY \"A\""}},
        // A marker on the very first line counts as none.
        OrderCase{"MarkerOnFirstLine", {O, "select a from t"}, "A", {O, "select a from t", W, O, "ORDER BY \"A\""}},
        OrderCase{"QuoteInName",
                  {"select 1 as \"x\"\"y\"", W, O},
                  "x\"y",
                  {"select 1 as \"x\"\"y\"", W, O, "ORDER BY \"x\"\"y\""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
