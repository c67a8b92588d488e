#include "reading_line.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct LineCase
{
    const char* name;
    std::string text;
    bool matches;
    ReadingLine expected; // only when `matches`
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ReadingLineGrammar : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ReadingLineGrammar, MatchesOrLeavesTheOutputAlone)
{
    const LineCase& c = GetParam();
    // A sentinel that no case produces: a rejected line must not change any of it.
    const ReadingLine sentinel{-7, -7, -7.5f, -7.5f, -7.5f};
    ReadingLine out = sentinel;
    const bool matched = ParseReadingLine(c.text.data(), c.text.data() + c.text.size(), out);
    ASSERT_EQ(matched, c.matches);
    const ReadingLine& want = c.matches ? c.expected : sentinel;
    EXPECT_EQ(out.hour, want.hour);
    EXPECT_EQ(out.minute, want.minute);
    // NaN stands for a reading left empty.
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_PRED2(same, out.temperature, want.temperature);
    EXPECT_PRED2(same, out.humidity, want.humidity);
    EXPECT_PRED2(same, out.pressure, want.pressure);
}

constexpr float kEmpty = NAN;

LineCase Good(const char* name, std::string text, ReadingLine expected)
{
    return {name, std::move(text), true, expected};
}
LineCase Bad(const char* name, std::string text)
{
    return {name, std::move(text), false, {}};
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadingLineGrammar,
    ::testing::Values(
        Good("Typical", "14:05:00,26.4,63.1,1002.7", {14, 5, 26.4f, 63.1f, 1002.7f}),
        Good("OneDigitFieldsNoFraction", "7:5:00,25,60,1013", {7, 5, 25, 60, 1013}),
        Good("BlanksBeforeEveryNumber", " 7: 5:00, 25.0,\t60.0,  1013.2", {7, 5, 25, 60, 1013.2f}),
        Good("TextAfterPressureIgnored", "12:34:00,25.0,60.0,1013.2,extra",
             {12, 34, 25, 60, 1013.2f}),
        Good("LettersRightAfterPressure", "12:34:00,25.0,60.0,1013.2hPa",
             {12, 34, 25, 60, 1013.2f}),
        Good("ExponentWithoutDigitsEndsTheNumber", "12:34:00,25,60,1013e", {12, 34, 25, 60, 1013}),
        Good("LeadingZeros", "07:05:00,025,060,01013", {7, 5, 25, 60, 1013}),
        Good("SignedHour", "+7:05:00,25,60,1013", {7, 5, 25, 60, 1013}),
        Good("NegativeZero", "0:00:00,-0,50,1000", {0, 0, -0.0f, 50, 1000}),
        Good("PlusSign", "0:00:00,+5,50,1000", {0, 0, 5, 50, 1000}),
        Good("NoIntegerPart", "0:00:00,.5,50,1000", {0, 0, 0.5f, 50, 1000}),
        Good("NoFractionDigits", "0:00:00,5.,50,1000", {0, 0, 5, 50, 1000}),
        Good("Exponent", "0:00:00,2.5E1,5e+1,1.0132e3", {0, 0, 25, 50, 1013.2f}),
        Good("UnderflowRoundsToZero", "0:00:00,1e-50,50,1000", {0, 0, 0, 50, 1000}),
        Good("DeepUnderflowRoundsToZero", "0:00:00,1e-400,50,1000", {0, 0, 0, 50, 1000}),
        Good("UnderflowOfDoubleWithLongFraction",
             "0:00:00,0." + std::string(400, '0') + "1e+20,50,1000", {0, 0, 0, 50, 1000}),
        Good("Subnormal", "0:00:00,1e-45,50,1000", {0, 0, 1e-45f, 50, 1000}),
        Good("NegativeTemperature", "23:59:00,-12.3,50,1000", {23, 59, -12.3f, 50, 1000}),
        Good("HumidityAbove100", "0:00:00,20,105,1000", {0, 0, 20, 105, 1000}),
        // Beyond the digits a float holds exactly: rounded once, to nearest even.
        Good("RoundedToNearestFloat", "0:00:00,16777217,50,1013.25000000001",
             {0, 0, 16777216.0f, 50, 1013.25f}),
        Good("LargestFloat", "0:00:00,3.4028234e38,50,1000", {0, 0, 3.4028234e38f, 50, 1000}),
        Bad("BlankBeforeColon", "7 :05:00,25,60,1013"),
        Bad("BlankBeforeSecondsColon", "7:05 :00,25,60,1013"),
        Bad("BlankBeforeComma", "7:05:00,25 ,60,1013"), Bad("SecondsNot00", "7:05:01,25,60,1013"),
        Bad("MissingPressure", "7:05:00,25,60"),
        Good("EmptyPressure", "7:05:00,25,60,", {7, 5, 25, 60, kEmpty}),
        Good("EmptyHumidity", "7:05:00,25,,1013", {7, 5, 25, kEmpty, 1013}),
        Good("OnlyPressure", "7:05:00,,,1013", {7, 5, kEmpty, kEmpty, 1013}),
        Bad("AllEmpty", "7:05:00,,,"), Bad("BlankIsNoEmptyField", "7:05:00,25, ,1013"),
        Bad("TextAfterEmptyPressure", "7:05:00,25,60,,x"),
        Bad("BlankAsPressure", "7:05:00,25,60, "),
        Bad("HeaderLine", "time,temperature,humidity,pressure"), Bad("EmptyLine", ""),
        Bad("OnlyBlanks", "   "), Bad("Hour24", "24:00:00,25,60,1013"),
        Bad("Minute60", "7:60:00,25,60,1013"), Bad("NegativeHour", "-1:05:00,25,60,1013"),
        Bad("NegativeMinute", "7:-1:00,25,60,1013"), Bad("NaN", "7:05:00,nan,60,1013"),
        Bad("Infinity", "7:05:00,25,inf,1013"), Bad("FloatOverflow", "7:05:00,25,60,1e39"),
        Bad("DoubleOverflow", "7:05:00,25,60,1e400"),
        Bad("DoubleOverflowWithNegativeExponent",
            "7:05:00,25,60,1" + std::string(400, '0') + "e-10"),
        Bad("NegativeFloatOverflow", "7:05:00,-1e39,60,1013"),
        Bad("IntOverflow", "2147483648:05:00,25,60,1013"),
        Bad("IntMinIsOutOfRange", "-2147483648:05:00,25,60,1013"),
        Bad("HugeInt", "99999999999999999999:05:00,25,60,1013"),
        Bad("SignWithoutDigits", "7:05:00,-,60,1013"), Bad("BlankAfterSign", "7:05:00,- 5,60,1013"),
        Bad("TwoPoints", "7:05:00,1.2.3,60,1013"), Bad("Hexadecimal", "7:05:00,0x10,60,1013"),
        Bad("DecimalComma", "7:05:00,25;5,60,1013")),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ReadingLineGrammar, NegativeZeroKeepsItsSign)
{
    const std::string text = "0:00:00,-0,-0.0,1000";
    ReadingLine out;
    ASSERT_TRUE(ParseReadingLine(text.data(), text.data() + text.size(), out));
    EXPECT_TRUE(std::signbit(out.temperature));
    EXPECT_TRUE(std::signbit(out.humidity));
}

// The reader hands the parser a line that is not zero-terminated: nothing past `last` may be
// read, even when the bytes there would complete the line.
TEST(ReadingLineGrammar, StopsAtTheEndGiven)
{
    const std::string text = "7:05:00,25,60,1013";
    ReadingLine out;
    // Cut before the last comma: the pressure field is not there at all.
    EXPECT_FALSE(ParseReadingLine(text.data(), text.data() + text.size() - 5, out));
    EXPECT_TRUE(ParseReadingLine(text.data(), text.data() + text.size() - 1, out));
    EXPECT_EQ(out.pressure, 101.0f);
}

// The reader takes lines in the logger's own form by a shorter path than the full grammar.
// Both must give the float nearest to each decimal (strtof rounds correctly), bit for bit,
// whatever the digit count.
class UsualAndFullGrammar : public ::testing::TestWithParam<std::array<const char*, 3>>
{
};

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

TEST_P(UsualAndFullGrammar, GiveTheNearestFloat)
{
    const auto& fields = GetParam();
    const std::string text =
        std::string("9:07:00,") + fields[0] + "," + fields[1] + "," + fields[2] + "\r";
    ReadingLine usual;
    ReadingLine full;
    const char* const cr = text.data() + text.size() - 1;
    ASSERT_TRUE(ParseReadingLine(text.data(), cr, full));
    // The short path gives up on what it cannot take exactly; the full grammar takes it then.
    if (ParseUsualLineUntilCr(text.data(), text.data() + text.size(), usual) != cr)
        usual = full;
    const float parsed[3][2] = {{usual.temperature, full.temperature},
                                {usual.humidity, full.humidity},
                                {usual.pressure, full.pressure}};
    for (int i = 0; i < 3; ++i) {
        const float nearest = std::strtof(fields[i], nullptr);
        EXPECT_EQ(Bits(parsed[i][0]), Bits(nearest)) << fields[i];
        EXPECT_EQ(Bits(parsed[i][1]), Bits(nearest)) << fields[i];
    }
    EXPECT_EQ(usual.hour, 9);
    EXPECT_EQ(usual.minute, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, UsualAndFullGrammar,
    ::testing::Values(
        std::array{"26.4", "63.1", "1002.7"}, std::array{"-0", "-0.0", "0"},
        std::array{".5", "5.", "-.5"}, std::array{"0001013.2", "00000001", "000000001"},
        // 7 and 8 significant digits, on both sides of 2^24 = 16777216.
        std::array{"1234567", "12345678", "1234567.8"},
        std::array{"16777215", "16777216", "16777217"},
        std::array{"99999999", "0.1234567", "0.12345678"},
        // Mantissa 2^24 + 1: float(mantissa) / 10^k would round twice and miss by one ulp.
        std::array{"1677721.7", "16.777217", "1.6777217"},
        std::array{"9.999999", "0.0000001", "-0.0000003"},
        // Long fractions: past what the short path takes, rounded once.
        std::array{"1013.25000000001", "0.1000000000000000055511151231257827", "3.14159265358979"},
        std::array{"-12.3", "100", "999.99994"}));

// The reader's one-pass form: the line must end in a CR before `last`, and anything the
// full grammar would have to decide is left to it.
TEST(UsualLineUntilCr, ReturnsTheCrOfALoggerLine)
{
    const std::string text = "14:05:00,26.4,63.1,1002.7\r\n7:5:00,25,60,1013\r\n";
    ReadingLine out;
    const char* cr = ParseUsualLineUntilCr(text.data(), text.data() + text.size(), out);
    ASSERT_EQ(cr, text.data() + text.find('\r'));
    EXPECT_EQ(out.hour, 14);
    EXPECT_EQ(out.minute, 5);
    EXPECT_EQ(out.temperature, 26.4f);
    EXPECT_EQ(out.humidity, 63.1f);
    EXPECT_EQ(out.pressure, 1002.7f);
}

TEST(UsualLineUntilCr, LeavesOtherLinesAlone)
{
    const ReadingLine sentinel{-7, -7, -7.5f, -7.5f, -7.5f};
    for (const std::string text : {"14:05:00,26.4,63.1,1002.7", // no CR before the end of the bytes
                                   "14:05:00,26.4,63.1,1002.7 \r", "14:05:00,26.4,63.1,1002.7hPa\r",
                                   "14:05:00, 26.4,63.1,1002.7\r", "14:05:00,2.5e1,63.1,1002.7\r",
                                   "014:05:00,26.4,63.1,1002.7\r", "24:05:00,26.4,63.1,1002.7\r",
                                   "14:05:00,26.4,63.1,16777217\r", "14:05:00,26.4,63.1\r", "\r"}) {
        ReadingLine out = sentinel;
        EXPECT_EQ(ParseUsualLineUntilCr(text.data(), text.data() + text.size(), out), nullptr)
            << text;
        EXPECT_EQ(out.hour, sentinel.hour) << text;
        EXPECT_EQ(out.pressure, sentinel.pressure) << text;
    }
}

} // namespace
