// The long-range load as a whole: its limit, progress, stop, and files that change under it.

#include "long_range.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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
#if defined(_WIN32)
    GTEST_SKIP() << "Windows makes no terabyte file with a hole by resizing";
#endif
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

// Only the days asked for are read, each into its own place, as the whole load reads it; the
// others keep what they held, also where their file has readings.
TEST(LongRange, SummarisingChosenDaysReadsThoseAlone)
{
    TempFolder folder;
    constexpr int kDays = 9;
    for (int d = 0; d < kDays; d += 2)
        folder.writeDay(kFirst + std::chrono::days{d}, DayOfLines(100 + d));
    LongRange whole;
    ASSERT_EQ(
        LoadLongRange(folder.path(), kFirst, kFirst + std::chrono::days{kDays - 1}, 500, whole),
        LongRangeStatus::Loaded);
    DaySummary untouched;
    untouched.minutes = 7;
    std::vector<DaySummary> days(kDays, untouched);
    const std::vector<int> which{6, 0, 3, 8}; // with files, and one without (3)
    SummariseDays(folder.path(), kFirst, 500, which, days);
    for (int d = 0; d < kDays; ++d) {
        const DaySummary& got = days[std::size_t(d)];
        if (std::find(which.begin(), which.end(), d) == which.end()) {
            EXPECT_EQ(got.minutes, 7) << "day " << d;
            continue;
        }
        // Bit for bit, the NaNs of a day without readings too.
        EXPECT_EQ(std::memcmp(&got, &whole.days[std::size_t(d)], sizeof(DaySummary)), 0)
            << "day " << d;
    }
    EXPECT_EQ(days[3].minutes, 0);
    EXPECT_EQ(days[8].minutes, 108);
}

// Whether this process holds the file at `path` open at this moment.
bool HeldOpen(const std::string& path)
{
    std::error_code error;
    std::filesystem::directory_iterator fd("/proc/self/fd", error);
    for (; !error && fd != std::filesystem::directory_iterator(); fd.increment(error)) {
        std::error_code gone; // closed since the folder was read
        if (std::filesystem::read_symlink(fd->path(), gone) == path && !gone)
            return true;
    }
    return false;
}

// Files removed while the range loads: a file removed before the load opens it is a day
// without readings, one removed while the load holds it open is read whole, never a part.
// The removals are made from the progress calls, at fixed points: every other day of the
// second half at the first call, before any day is read, and at the first call after that the
// first day, once the load holds it open. That day is slow to read (its two halves lie on
// either side of a long run of NUL bytes, which the file keeps as a hole), so the load is
// still reading it then, and a part of it would show as half its minutes.
TEST(LongRange, FilesThatVanishWhileLoadingGiveWholeDaysOrNone)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows removes no file that is open, and names no open file in /proc";
#endif
    TempFolder folder;
    // As the process's open files name them.
    const std::string base = std::filesystem::canonical(folder.path()).string();
    constexpr int kDays = 60;
    std::vector<std::string> paths;
    for (int d = 0; d < kDays; ++d)
        paths.push_back(std::filesystem::canonical(
                            folder.writeDay(kFirst + std::chrono::days{d}, DayOfLines(1440)))
                            .string());
    {
        const std::string lines = DayOfLines(1440);
        std::size_t half = 0; // after the line of 11:59
        for (int line = 0; line < 720; ++line)
            half = lines.find("\r\n", half) + 2;
        std::filesystem::resize_file(paths[0], half);
        std::filesystem::resize_file(paths[0], std::uintmax_t(1) << 30);
        std::ofstream tail(paths[0], std::ios::binary | std::ios::app);
        tail << "\r\n" << lines.substr(half); // the NUL bytes end as a line of their own
        ASSERT_TRUE(tail.flush());
    }
    DaySummary whole;
    ASSERT_EQ(LoadDaySummary(base, kFirst + std::chrono::days{1}, 173, whole), Loaded);
    ASSERT_EQ(whole.minutes, 1440);

    enum class Fate
    {
        Kept,
        RemovedBeforeTheLoad,
        RemovedWhileOpen
    };
    std::vector<Fate> fates(kDays, Fate::Kept);
    int calls = 0;
    const auto removeAtFixedPoints = [&](int done, int total) {
        ++calls;
        if (calls == 1) {
            for (int d = kDays / 2 + 1; d < kDays; d += 2) {
                std::filesystem::remove(paths[std::size_t(d)]);
                fates[std::size_t(d)] = Fate::RemovedBeforeTheLoad;
            }
        } else if (calls == 2 && done < total) {
            // The first day was the first taken; wait until it is open, in case its thread
            // has only just started.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!HeldOpen(paths[0]) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (HeldOpen(paths[0])) {
                std::filesystem::remove(paths[0]);
                fates[0] = Fate::RemovedWhileOpen;
            }
        }
        return true;
    };
    LongRange range;
    ASSERT_EQ(LoadLongRange(base, kFirst, kFirst + std::chrono::days{kDays - 1}, 173, range,
                            removeAtFixedPoints),
              LongRangeStatus::Loaded);
    ASSERT_EQ(range.days.size(), std::size_t(kDays));
    ASSERT_EQ(fates[0], Fate::RemovedWhileOpen) << "the first day was not seen open";
    std::map<Fate, int> seen;
    for (int d = 0; d < kDays; ++d) {
        const Fate fate = fates[std::size_t(d)];
        ++seen[fate];
        const DaySummary& got = range.days[std::size_t(d)];
        if (fate == Fate::RemovedBeforeTheLoad) {
            EXPECT_EQ(got.minutes, 0) << "day " << d;
            continue;
        }
        EXPECT_EQ(got.minutes, whole.minutes) << "day " << d;
        EXPECT_EQ(got.temperature.mean, whole.temperature.mean) << "day " << d;
        EXPECT_EQ(got.seaLevelPressure.max, whole.seaLevelPressure.max) << "day " << d;
    }
    // Both outcomes, and a removal while the load had the file open.
    EXPECT_EQ(seen[Fate::RemovedBeforeTheLoad], kDays / 4);
    EXPECT_EQ(seen[Fate::RemovedWhileOpen], 1);
    EXPECT_EQ(seen[Fate::Kept], kDays - kDays / 4 - 1);
}

} // namespace
