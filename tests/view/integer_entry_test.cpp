/*
 * Checks how typed text becomes an integer within bounds or a refusal message. Each case runs one
 * text through IntegerEntry::Check, which judges the form first and the range second, so malformed
 * text gets the general message and a well-formed number outside the bounds gets the one naming
 * them. Two entries with different bounds show that the range message follows the entry.
 */
#include "graph_settings.h"
#include "integer_entry.h"
#include "minute_joins.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr IntegerEntry kAltitude{kMinAltitude, kMaxAltitude};
constexpr IntegerEntry kJoin{kMinJoinMinutes, kMaxJoinMinutes};

// These literals are compared as UTF-8, so the source has to be kept in that encoding.
constexpr const char* kInteger = "整数を入力してください。";
constexpr const char* kAltitudeRange = "0 から 3333 までの整数を入力してください。";
constexpr const char* kJoinRange = "1 から 180 までの整数を入力してください。";

struct GrammarCase
{
    const char* name;
    IntegerEntry entry;
    const char* text;
    // Empty when the text is refused, and then refusal must name the message.
    std::optional<int> value;
    const char* refusal; // null when the value is taken
};

void PrintTo(const GrammarCase& c, std::ostream* os)
{
    *os << c.name;
}

class IntegerGrammar : public ::testing::TestWithParam<GrammarCase>
{
};

// Size does not make a number malformed. 4294967296 is 2 to the power 32 and would become 0 if cut
// to 32 bits, which the altitude accepts; it must get the range message instead. Thirty digits are
// treated alike.
TEST_P(IntegerGrammar, ReadsTheWholeTextAsPercentDDoesThenChecksTheRange)
{
    const GrammarCase& c = GetParam();
    const IntegerEntry::Checked checked = c.entry.Check(QString::fromUtf8(c.text));
    EXPECT_EQ(checked.value, c.value);
    // An accepted value comes with an empty refusal, so null in the table turns into an empty
    // string.
    EXPECT_EQ(checked.refusal, c.refusal ? QString::fromUtf8(c.refusal) : QString());
}

// The dialogs' own tables keep the cases that show their bounds and how they refuse; these
// are the cases of the grammar alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerGrammar,
    ::testing::Values(
        GrammarCase{"spaces_and_sign", kAltitude, " \t+42 ", 42, nullptr},
        GrammarCase{"leading_zeros", kAltitude, "0000000000000000500", 500, nullptr},
        GrammarCase{"lowest_int", kAltitude, "-2147483648", std::nullopt, kAltitudeRange},
        GrammarCase{"empty", kAltitude, "", std::nullopt, kInteger},
        GrammarCase{"sign_only", kAltitude, "-", std::nullopt, kInteger},
        GrammarCase{"trailing_letters", kAltitude, "12m", std::nullopt, kInteger},
        GrammarCase{"inner_space", kAltitude, "1 2", std::nullopt, kInteger},
        GrammarCase{"decimal", kAltitude, "12.5", std::nullopt, kInteger},
        GrammarCase{"full_width_digits", kAltitude, "１２", std::nullopt, kInteger},
        GrammarCase{"just_beyond_int", kAltitude, "2147483648", std::nullopt, kAltitudeRange},
        GrammarCase{"beyond_32_bits", kAltitude, "4294967296", std::nullopt, kAltitudeRange},
        GrammarCase{"below_32_bits", kAltitude, "-2147483649", std::nullopt, kAltitudeRange},
        GrammarCase{"thirty_digits", kAltitude, "999999999999999999999999999999", std::nullopt,
                    kAltitudeRange},
        GrammarCase{"join_negative", kJoin, "-5", std::nullopt, kJoinRange},
        GrammarCase{"join_empty", kJoin, "", std::nullopt, kInteger},
        GrammarCase{"join_decimal", kJoin, "7.5", std::nullopt, kInteger},
        GrammarCase{"join_unit_typed", kJoin, "10min", std::nullopt, kInteger},
        GrammarCase{"join_beyond_32_bits", kJoin, "4294967296", std::nullopt, kJoinRange}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
