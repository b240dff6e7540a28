#include <gtest/gtest.h>

#include "decimal_rounding.h"

using zemor::db::pictureText999_9;
using zemor::db::roundDecimal;

TEST(RoundDecimal, TiesGoAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        double value;
        int places;
        double expected;
    };
    const Case cases[] = {
        {19.5565 - 19.5, 3, 0.057},  // 0.05649999999999977
        {-(19.5565 - 19.5), 3, -0.057},
        {18813.416999999994 / 866, 3, 21.725},
        {9.9995, 3, 10.0},  // carries into the whole part
        {0.0564999, 3, 0.056},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {123456789.0, 2, 123456789.0},
        {1e300, 3, 1e300},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(roundDecimal(c.value, c.places), c.expected) << c.value << " to " << c.places;
}

TEST(PictureText999_9, BlankSignNoLeadingZeroAndLongCodesInFull)
{
    const std::pair<double, const char*> cases[] = {
        {101.1, " 101.1"}, {5.5, "   5.5"},     {0.5, "    .5"},     {0.0, "    .0"},
        {-5.5, "  -5.5"},  {-0.5, "   -.5"},    {-0.04, "    .0"},   {5.25, "   5.3"},
        {999.9, " 999.9"}, {999.96, " 1000.0"}, {1234.5, " 1234.5"}, {-1234.5, "-1234.5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(pictureText999_9(value).toStdString(), text) << value;
}
