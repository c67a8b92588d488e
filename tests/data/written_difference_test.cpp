// The difference of two readings as they are written, for the largest daily temperature range.

#include "readings_text.h"
#include "written_difference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct DifferenceCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    float high;
    float low;
    const char* text; // as --stats writes the difference
};

void PrintTo(const DifferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Difference : public ::testing::TestWithParam<DifferenceCase>
{
};

TEST_P(Difference, IsWrittenAsTheDecimalDifference)
{
    const DifferenceCase& c = GetParam();
    EXPECT_EQ(JsonNumber(WrittenDifference(c.high, c.low)), c.text);
}

// The subnormal case works on the written digits too: 3e-45 less 1e-45 is 2e-45, and the nearest
// float, about 1.4e-45, is written as 1e-45.
INSTANTIATE_TEST_SUITE_P(
    Readings, Difference,
    ::testing::ValuesIn(std::vector<DifferenceCase>{
        {"summer_day", 21.9f, 6.6f, "15.3"}, // 15.299999 in floats
        {"across_zero", 6.3f, -0.5f, "6.8"},
        {"below_zero", -40.0f, -41.5f, "1.5"},
        {"two_decimals", 1013.25f, 990.75f, "22.5"},
        {"close_together", 1013.2f, 1013.1f, "0.1"}, // 0.099975586 in floats
        {"equal", 35.2f, 35.2f, "0"},
        {"equal_zeros_of_both_signs", 0.0f, -0.0f, "0"},
        {"negative", 6.6f, 21.9f, "-15.3"},
        // Last digits too far apart for 64-bit integers: 1e30 - 0.1 rounds to 1e30.
        {"far_apart", 1e30f, 0.1f, "1e+30"},
        {"past_the_float_range", FLT_MAX, -FLT_MAX, "null"},
        {"subnormal", 3e-45f, 1e-45f, "1e-45"},
        {"infinite", kInf, 0.0f, "null"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrittenDifference, EqualTextsGivePositiveZeroAndANaNGivesNaN)
{
    // The bits are compared because -0.0 equals 0.0 as a float, so an ordinary comparison would
    // let a negative zero through.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(WrittenDifference(-2.5f, -2.5f)), 0u);
    // JSON writes both infinity and NaN as null, so the table above cannot tell them apart. Here
    // the overflow must be infinity itself, and a NaN on either side must stay a NaN.
    EXPECT_EQ(WrittenDifference(FLT_MAX, -FLT_MAX), kInf);
    EXPECT_TRUE(std::isnan(WrittenDifference(kNaN, 1.0f)));
    EXPECT_TRUE(std::isnan(WrittenDifference(1.0f, kNaN)));
}

} // namespace
