// The times of other loggers' rows as they write them: the JMA's hours without leading zeros,
// and 24:00 for 0:00 of the next day in every form of date.

#include "import_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DayAndMinute
{
    const char* text;
    DateOrder order;
    int year, month, day;
    int minute; // of the day
};

TEST(WrittenTimes, TheEndOfADayIsTheNextDaysMidnight)
{
    const DayAndMinute cases[] = {
        // The JMA's download: its first hour, and its 24th as 0:00 of the next day or 24:00.
        {"2026/10/1 1:00:00", DateOrder::Unknown, 2026, 10, 1, 60},
        {"2026/10/2 00:00:00", DateOrder::Unknown, 2026, 10, 2, 0},
        {"2026/10/1 24:00", DateOrder::Unknown, 2026, 10, 2, 0},
        {"2026/10/1 24:00:00", DateOrder::Unknown, 2026, 10, 2, 0},
        // Over the end of a month, of a year and of February in a leap year and another.
        {"2026-10-31T24:00", DateOrder::Unknown, 2026, 11, 1, 0},
        {"2026-12-31 24:00:00.000", DateOrder::Unknown, 2027, 1, 1, 0},
        {"2024-02-28 24:00", DateOrder::Unknown, 2024, 2, 29, 0},
        {"2023-02-28 24:00", DateOrder::Unknown, 2023, 3, 1, 0},
        // The year last: dotted, day first and month first.
        {"31.12.2026 24:00", DateOrder::Unknown, 2027, 1, 1, 0},
        {"31/12/2026 24:00", DateOrder::DayFirst, 2027, 1, 1, 0},
        {"12/31/2026 24:00", DateOrder::MonthFirst, 2027, 1, 1, 0},
        {"1/10/2026 24:00", DateOrder::DayFirst, 2026, 10, 2, 0},
        {"1/10/2026 24:00", DateOrder::MonthFirst, 2026, 1, 11, 0},
        {"12/31/2026 12:00 AM", DateOrder::MonthFirst, 2026, 12, 31, 0},
    };
    for (const DayAndMinute& c : cases) {
        WrittenTime t;
        Date date{};
        ASSERT_TRUE(ParseWrittenTime(c.text, t)) << c.text;
        ASSERT_TRUE(WrittenDate(t, c.order, date)) << c.text;
        EXPECT_EQ(date, MakeDate(c.year, c.month, c.day)) << c.text;
        EXPECT_EQ(t.hour * 60 + t.minute, c.minute) << c.text;
    }
    // Only the very end of the day is written so, and a date that is none stays none.
    for (const char* text : {"2026/10/1 24:01", "2026/10/1 24:00:01", "2026/10/1 24:00:00.5",
                             "2026/10/1 25:00", "12/31/2026 24:00 AM"}) {
        WrittenTime t;
        EXPECT_FALSE(ParseWrittenTime(text, t)) << text;
    }
    WrittenTime t;
    Date date{};
    ASSERT_TRUE(ParseWrittenTime("2026/2/29 24:00", t));
    EXPECT_FALSE(WrittenDate(t, DateOrder::Unknown, date));
}

// 24:00 with an offset is 0:00 of the next day at that offset; a clock of its own column says
// so to the date of the other.
TEST(WrittenTimes, TheEndOfADayWithAnOffsetOrInAColumnOfItsOwn)
{
    WrittenTime t;
    Date date{};
    ASSERT_TRUE(ParseWrittenTime("2026-10-01T24:00+09:00", t));
    ASSERT_TRUE(WrittenDate(t, DateOrder::Unknown, date));
    EXPECT_EQ(UtcSeconds(date, t.hour, t.minute, t.offsetMinutes),
              UtcSeconds(MakeDate(2026, 10, 1), 15, 0, 0));

    WrittenTime day, clock;
    ASSERT_TRUE(ParseWrittenTime("2026/10/1", day));
    ASSERT_TRUE(ParseWrittenTime("24:00", clock));
    EXPECT_FALSE(clock.hasDate);
    TakeClock(day, clock);
    ASSERT_TRUE(WrittenDate(day, DateOrder::Unknown, date));
    EXPECT_EQ(date, MakeDate(2026, 10, 2));
    EXPECT_EQ(day.hour * 60 + day.minute, 0);
}

} // namespace
