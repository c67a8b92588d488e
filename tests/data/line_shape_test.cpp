#include "line_shape.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

struct ShapeCase
{
    const char* learned; // a usual line, its CR included
    const char* line;    // the line then read
    bool taken;          // whether the learned layout parses it
};

class LineShapeCase : public ::testing::TestWithParam<ShapeCase>
{
};

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Parse reads a fixed number of bytes from the line's start: give it room, as the reader does.
std::string Padded(const char* line)
{
    return std::string(line) + std::string(LineShape::kReadBytes, '\0');
}

TEST_P(LineShapeCase, TakesOnlyItsLayoutAndReadsItAsTheFullGrammar)
{
    const ShapeCase& c = GetParam();
    const std::string learned = Padded(c.learned);
    ReadingLine first;
    const char* learnedCr =
        ParseUsualLineUntilCr(learned.data(), learned.data() + learned.size(), first);
    ASSERT_NE(learnedCr, nullptr) << c.learned;
    LineShape shape;
    shape.Learn(learned.data(), learnedCr);

    const std::string line = Padded(c.line);
    ReadingLine out{-7, -7, -7.5f, -7.5f, -7.5f};
    const char* cr = shape.Parse(line.data(), out);
    if (!c.taken) {
        EXPECT_EQ(cr, nullptr) << c.line;
        EXPECT_EQ(out.hour, -7);
        EXPECT_EQ(Bits(out.pressure), Bits(-7.5f));
        return;
    }
    ASSERT_EQ(cr, line.data() + line.find('\r')) << c.line;
    ReadingLine full;
    ASSERT_TRUE(ParseReadingLine(line.data(), cr, full)) << c.line;
    EXPECT_EQ(out.hour, full.hour);
    EXPECT_EQ(out.minute, full.minute);
    EXPECT_EQ(Bits(out.temperature), Bits(full.temperature)) << c.line;
    EXPECT_EQ(Bits(out.humidity), Bits(full.humidity)) << c.line;
    EXPECT_EQ(Bits(out.pressure), Bits(full.pressure)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineShapeCase,
    ::testing::Values(
        // Only the digits differ: taken, every value as the full grammar reads it.
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:42:00,25.4,73.9,992.7\r", true},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "0:00:00,00.0,00.0,000.0\r", true},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:59:00,99.9,99.9,999.9\r", true},
        ShapeCase{"23:59:00,-12.5,100.0,1013.25\r", "10:07:00,-00.0,055.5,0999.99\r", true},
        ShapeCase{"12:30:00,.5,5.,7\r", "12:31:00,.6,9.,8\r", true},
        ShapeCase{"1:30:00,1234567,0.00001,1677.21\r", "1:31:00,9999999,0.99999,9999.99\r", true},
        // Another layout: a digit more or less, a sign, a point moved, other separators.
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "10:41:00,25.3,74.1,992.8\r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:00,25.3,74.1,1002.8\r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:00,-5.3,74.1,992.8\r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:00,253.,74.1,992.8\r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:00;25.3,74.1,992.8\r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:01,25.3,74.1,992.8\r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:00,25.3,74.1,992.8 \r", false},
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:41:00,2 .3,74.1,992.8\r", false},
        // The layout fits but the clock does not.
        ShapeCase{"9:41:00,25.3,74.1,992.8\r", "9:60:00,25.3,74.1,992.8\r", false},
        ShapeCase{"23:41:00,25.3,74.1,992.8\r", "24:41:00,25.3,74.1,992.8\r", false},
        // Layouts not learned: 8 digits (the value may pass 2^24), a line over 32 bytes.
        ShapeCase{"12:30:00,12345678,50,1000\r", "12:30:00,12345679,50,1000\r", false},
        ShapeCase{"12:30:00,-12.345,100.000,1013.2500\r", "12:30:00,-12.345,100.000,1013.2500\r",
                  false}));

TEST(LineShape, NothingLearnedTakesNothing)
{
    const std::string line = Padded("9:41:00,25.3,74.1,992.8\r");
    ReadingLine out;
    EXPECT_EQ(LineShape().Parse(line.data(), out), nullptr);
}

} // namespace
