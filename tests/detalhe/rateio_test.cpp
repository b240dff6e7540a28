// A computed figure split over weights: the parts add up to it exactly, the
// grams rounding leaves go to the largest weight, and nothing splits over no weight.
#include <gtest/gtest.h>

#include "zemor/desossa/detalhe/rateio.h"

namespace zemor::test {
namespace {

TEST(Rateio, PartsAddUpToTheFigureWithTheLeftoverOnTheLargestWeight)
{
    struct Caso {
        qlonglong gramas;
        std::vector<qlonglong> pesos;
        std::vector<qlonglong> partes;
    };
    const Caso casos[] = {
        {1000, {1, 1, 1}, {334, 333, 333}},         // 333.3 each, the gram left on the first of equals
        {1000, {100, 300, 600}, {100, 300, 600}},   // exact
        {10, {1, 1, 1, 1, 1, 1}, {0, 2, 2, 2, 2, 2}},  // 1.67 rounds to 2 six times: two too many off the largest
        {0, {5, 7}, {0, 0}},                        // a complement printed as 0
        {5, {0, 9}, {0, 5}},                        // an order without input gets nothing
        {4'000'000'000'000, {3'000'000'000, 1'000'000'000}, {3'000'000'000'000, 1'000'000'000'000}},  // no overflow
    };
    for (const Caso& caso : casos) {
        const auto partes = desossa::rateia(caso.gramas, caso.pesos);
        ASSERT_TRUE(partes.has_value());
        EXPECT_EQ(*partes, caso.partes) << caso.gramas;
    }
    EXPECT_FALSE(desossa::rateia(10, {}).has_value());
    EXPECT_FALSE(desossa::rateia(10, {0, 0}).has_value());
}

}  // namespace
}  // namespace zemor::test
