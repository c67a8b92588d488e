// The long-range load as a whole: its limit, progress, stop, and files that change under it.

#include "long_range.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

const Date kFirst = MakeDate(2020, 1, 1);

std::string DayOfLines(int lines)
{
    std::string bytes;
    for (int m = 0; m < lines; ++m)
        bytes += std::to_string(m / 60) + ":" + std::to_string(m % 60) + ":00," +
                 std::to_string(m % 30) + ".5,60.0,1000.0\r\n";
    return bytes;
}

struct Call
{
    int done;
    int total;
};

TEST(LongRange, ACenturyOfMissingFilesLoadsAsDaysWithoutReadings)
{
    TempFolder folder;
    const Date last = kFirst + std::chrono::days{kMaxLongRangeDays - 1};
    LongRange range;
    std::vector<Call> calls;
    ASSERT_EQ(LoadLongRange(folder.path(), kFirst, last, 173, range,
                            [&](int done, int total) {
                                calls.push_back({done, total});
                                return true;
                            }),
              LongRangeStatus::Loaded);
    EXPECT_EQ(range.dayCount, kMaxLongRangeDays);
    ASSERT_EQ(range.days.size(), std::size_t(kMaxLongRangeDays));
    for (const DaySummary& d : range.days)
        ASSERT_EQ(d.minutes, 0);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().done, 0);
    EXPECT_EQ(calls.back().done, kMaxLongRangeDays);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].total, kMaxLongRangeDays);
        if (i > 0) {
            EXPECT_GE(calls[i].done, calls[i - 1].done);
        }
    }
}

TEST(LongRange, OverACenturyIsTooLongAndReadsNothing)
{
    TempFolder folder;
    folder.writeDay(kFirst, DayOfLines(10));
    LongRange range;
    bool told = false;
    EXPECT_EQ(LoadLongRange(folder.path(), kFirst + std::chrono::days{kMaxLongRangeDays}, kFirst,
                            173, range,
                            [&](int, int) {
                                told = true;
                                return true;
                            }),
              LongRangeStatus::TooLong);
    EXPECT_EQ(range.dayCount, kMaxLongRangeDays + 1);
    EXPECT_EQ(range.first, kFirst);
    EXPECT_TRUE(range.days.empty());
    EXPECT_FALSE(told);
}

TEST(LongRange, OneDayRange)
{
    TempFolder folder;
    folder.writeDay(kFirst, DayOfLines(90));
    LongRange range;
    ASSERT_EQ(LoadLongRange(folder.path(), kFirst, kFirst, 173, range), LongRangeStatus::Loaded);
    ASSERT_EQ(range.days.size(), 1u);
    EXPECT_EQ(range.days[0].minutes, 90);
}

TEST(LongRange, AStopAtTheStartReadsNothing)
{
    TempFolder folder;
    folder.writeDay(kFirst, DayOfLines(10));
    LongRange range;
    std::vector<Call> calls;
    EXPECT_EQ(LoadLongRange(folder.path(), kFirst, kFirst + std::chrono::days{9}, 173, range,
                            [&](int done, int total) {
                                calls.push_back({done, total});
                                return false;
                            }),
              LongRangeStatus::Cancelled);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].done, 0);
    EXPECT_EQ(calls[0].total, 10);
    EXPECT_TRUE(range.days.empty());
}

// A file of a terabyte (sparse: it takes no disk) would take minutes to read; a stop asked
// for while it is read must end the load within a chunk. Without that this test would not
// end before ctest's time-out.
TEST(LongRange, AStopInTheMiddleOfAHugeFileEndsTheLoad)
{
    TempFolder folder;
    for (int d = 0; d < 4; ++d)
        folder.writeDay(kFirst + std::chrono::days{d}, DayOfLines(1440));
    const std::string huge = folder.writeDay(kFirst + std::chrono::days{4}, DayOfLines(10));
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 40);
    LongRange range;
    int calls = 0;
    std::vector<Call> seen;
    EXPECT_EQ(LoadLongRange(folder.path(), kFirst, kFirst + std::chrono::days{4}, 173, range,
                            [&](int done, int total) {
                                seen.push_back({done, total});
                                // Some looks go by with the huge file being read.
                                return ++calls < 5;
                            }),
              LongRangeStatus::Cancelled);
    EXPECT_TRUE(range.days.empty());
    for (const Call& c : seen)
        EXPECT_LT(c.done, 5) << "the huge day was never done";
}

// Files removed while the range loads, from the last day on, as the threads read from the
// first: each day is either the whole file as it was or a day without readings, never a part.
TEST(LongRange, FilesThatVanishWhileLoadingGiveWholeDaysOrNone)
{
    TempFolder folder;
    constexpr int kDays = 300;
    std::vector<std::string> paths;
    for (int d = 0; d < kDays; ++d)
        paths.push_back(folder.writeDay(kFirst + std::chrono::days{d}, DayOfLines(1440)));
    DaySummary whole;
    ASSERT_EQ(LoadDaySummary(folder.path(), kFirst, 173, whole), Loaded);

    LongRange range;
    std::jthread remover;
    const auto startRemoving = [&](int done, int) {
        if (done == 0 && !remover.joinable()) {
            std::filesystem::remove(paths.back()); // at least one is gone
            remover = std::jthread([&paths] {
                for (std::size_t i = paths.size() - 1; i-- > 0;)
                    std::filesystem::remove(paths[i]);
            });
        }
        return true;
    };
    ASSERT_EQ(LoadLongRange(folder.path(), kFirst, kFirst + std::chrono::days{kDays - 1}, 173,
                            range, startRemoving),
              LongRangeStatus::Loaded);
    remover.join();
    ASSERT_EQ(range.days.size(), std::size_t(kDays));
    EXPECT_EQ(range.days.back().minutes, 0);
    for (const DaySummary& d : range.days) {
        if (d.minutes == 0)
            continue;
        EXPECT_EQ(d.minutes, whole.minutes);
        EXPECT_EQ(d.temperature.mean, whole.temperature.mean);
        EXPECT_EQ(d.seaLevelPressure.max, whole.seaLevelPressure.max);
    }
}

} // namespace
