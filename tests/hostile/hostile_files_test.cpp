// Hostile readings files and folders, loaded the way the view loads a day: every case ends in
// a status and a day series that can be stated exactly, in bounded memory, without a hang.
#include "day_series.h"
#include "import_run.h"
#include "readings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Date kDay = MakeDate(2018, 8, 10);
constexpr int kAltitude = 173;

const std::string kGood = "14:05:00,26.4,63.1,1002.7\r\n";
const std::string kGood2 = "7:5:00,25,60,1013\r\n";

struct Minute
{
    int index; // hour * 60 + minute
    float temperature, humidity, pressure;
};

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

int PresentCount(const DaySeries& day)
{
    int n = 0;
    for (std::uint8_t p : day.present)
        n += p ? 1 : 0;
    return n;
}

// Bytes that no logger writes: a fixed pseudo-random stream, CRs and NULs included.
std::string Garbage(std::size_t size, std::uint32_t seed)
{
    std::string out(size, '\0');
    for (char& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return out;
}

std::string WithNul(std::string text, std::size_t at)
{
    text.insert(at, 1, '\0');
    return text;
}

struct HostileFile
{
    const char* name;
    std::string bytes;
    LoadStatus status;
    std::vector<Minute> minutes; // exactly the minutes present afterwards, with their values
};

void PrintTo(const HostileFile& c, std::ostream* os)
{
    *os << c.name;
}

class HostileDayFile : public ::testing::TestWithParam<HostileFile>
{
};

TEST_P(HostileDayFile, LoadsExactlyTheWellFormedMinutes)
{
    const HostileFile& c = GetParam();
    TempFolder folder;
    folder.writeDay(kDay, c.bytes);
    auto day = std::make_unique<DaySeries>();
    EXPECT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, kAltitude, *day), c.status);
    EXPECT_EQ(PresentCount(*day), int(c.minutes.size()));
    for (const Minute& m : c.minutes) {
        SCOPED_TRACE(m.index);
        EXPECT_TRUE(day->present[m.index]);
        EXPECT_EQ(day->temperature[m.index], m.temperature);
        EXPECT_EQ(day->humidity[m.index], m.humidity);
        EXPECT_EQ(day->pressure[m.index], m.pressure);
        EXPECT_TRUE(std::isfinite(day->seaLevelPressure[m.index]));
    }
    // A dropped line leaves nothing behind, not even in the extremes.
    const ReadingExtremes& e = day->extremes;
    for (float v : {e.maxTemperature, e.minTemperature, e.maxHumidity, e.minHumidity, e.maxPressure,
                    e.minPressure, e.maxSeaLevelPressure, e.minSeaLevelPressure})
        EXPECT_TRUE(std::isfinite(v));
    if (!c.minutes.empty()) {
        float maxT = -1e9f, minP = 1e9f;
        for (const Minute& m : c.minutes) {
            maxT = std::max(maxT, m.temperature);
            minP = std::min(minP, m.pressure);
        }
        EXPECT_EQ(e.maxTemperature, std::max(maxT, ReadingExtremes{}.maxTemperature));
        EXPECT_EQ(e.minPressure, std::min(minP, ReadingExtremes{}.minPressure));
    }
}

const Minute kA{14 * 60 + 5, 26.4f, 63.1f, 1002.7f};
const Minute kB{7 * 60 + 5, 25, 60, 1013};

INSTANTIATE_TEST_SUITE_P(
    Files, HostileDayFile,
    ::testing::Values(
        HostileFile{"binary_garbage", Garbage(256 * 1024, 1), Loaded, {}},
        // Good lines survive among garbage as long as a CR LF closes the garbage before them.
        HostileFile{"good_lines_inside_garbage",
                    Garbage(10000, 2) + "\r\n" + kGood + Garbage(10000, 3) + "\r\n" + kGood2,
                    Loaded,
                    {kA, kB}},
        // A NUL is an ordinary byte to the reader: inside the fields it breaks the match, after
        // the pressure it is part of the ignored tail. It never ends the line early.
        HostileFile{"nul_inside_a_field", WithNul(kGood, 10) + kGood2, Loaded, {kB}},
        HostileFile{"nul_after_the_pressure", WithNul(kGood, 25) + kGood2, Loaded, {kA, kB}},
        HostileFile{"nul_before_the_hour", WithNul(kGood, 0) + kGood2, Loaded, {kB}},
        HostileFile{"only_nuls", std::string(100000, '\0'), Loaded, {}},
        // Out-of-range times and values that are no finite float are dropped whole; the
        // minute slots and extremes keep only the good lines.
        HostileFile{"out_of_range_and_non_finite_lines",
                    kGood +
                        "24:00:00,90,90,1100\r\n0:60:00,90,90,1100\r\n-1:05:00,90,90,1100\r\n"
                        "2147483647:59:00,90,90,1100\r\n9:00:00,nan,50,1000\r\n"
                        "9:01:00,20,inf,1000\r\n9:02:00,20,50,1e39\r\n"
                        "9:03:00,-inf,50,1000\r\n9:04:00,20,50,NaN(1)\r\n" +
                        kGood2,
                    Loaded,
                    {kA, kB}},
        HostileFile{"negative_zero_and_plus_sign",
                    "0:00:00,-0,+5,+1000\r\n23:59:00,+0.5,-0.0,+1001.0\r\n",
                    Loaded,
                    {{0, -0.0f, 5, 1000}, {1439, 0.5f, -0.0f, 1001}}},
        // The last minute of the day is the last slot; the same minute twice keeps the later.
        HostileFile{"edges_of_the_day_and_a_repeat",
                    "0:00:00,1,2,1003\r\n23:59:00,4,5,1006\r\n23:59:00,7,8,1009\r\n",
                    Loaded,
                    {{0, 1, 2, 1003}, {1439, 7, 8, 1009}}}),
    [](const ::testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

TEST(HostileDayFile, NegativeZeroIsStoredWithItsSign)
{
    TempFolder folder;
    folder.writeDay(kDay, "0:00:00,-0,50,1000\r\n");
    auto day = std::make_unique<DaySeries>();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, kAltitude, *day), Loaded);
    EXPECT_TRUE(std::signbit(day->temperature[0]));
}

// The peak resident memory, in kilobytes, of a child process that runs `work` and exits with
// what it returns; nullopt when no child could run. A child's peak starts afresh at the fork, so
// what tests ran before in this process cannot hide what `work` took.
std::optional<long> ChildPeakKilobytes(const std::function<int()>& work, int& exitCode)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0)
        ::_exit(work()); // nothing of this process's own ending runs twice
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return std::nullopt;
    exitCode = WEXITSTATUS(status);
    return usage.ru_maxrss;
}

// Three gigabytes of holes: past every 32-bit length, all NUL bytes, so not one line. The
// reader streams it through a fixed buffer; the file costs no disk.
TEST(HostileDayFile, HugeSparseFileLoadsWithNoLinesInBoundedMemory)
{
    TempFolder folder;
    const std::string path = folder.writeDay(kDay, "");
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    constexpr off_t kSize = off_t(3) << 30;
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    ::close(fd);
    ASSERT_EQ(fs::file_size(path), std::uintmax_t(kSize));

    // Exit codes of the loading child.
    enum : int
    {
        kLoadedEmpty = 0,
        kNotLoaded = 1,
        kLinesFound = 2
    };
    int idleExit = -1;
    const std::optional<long> idle = ChildPeakKilobytes([] { return 0; }, idleExit);
    int loadExit = -1;
    const std::optional<long> loading = ChildPeakKilobytes(
        [&] {
            auto day = std::make_unique<DaySeries>();
            if (LoadDaySeries(folder.path(), 2018, 8, 10, kAltitude, *day) != Loaded)
                return int(kNotLoaded);
            return PresentCount(*day) == 0 ? int(kLoadedEmpty) : int(kLinesFound);
        },
        loadExit);
    ASSERT_TRUE(idle && loading) << "no child process";
    EXPECT_EQ(idleExit, 0);
    EXPECT_EQ(loadExit, kLoadedEmpty) << "1: not Loaded, 2: lines found";
    EXPECT_LT(*loading - *idle, 64 * 1024) << "kilobytes more at the peak than a child that idles";
    EXPECT_EQ(ReadingsFileExists(folder.path(), 2018, 8, 10), 1);
}

// Another logger's export that is mostly one byte: a header and a row, and between them
// `count` times `fill` (newlines: millions of empty lines; digits: one line of that length).
std::string WriteHostileExport(const std::string& folder, char fill, std::size_t count)
{
    const std::string path = folder + "/export.csv";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f)
        return path;
    std::fputs("time,temperature,humidity,pressure\n", f);
    const std::string block(std::size_t(1) << 20, fill);
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        EXPECT_EQ(std::fwrite(block.data(), 1, n, f), n);
        left -= n;
    }
    std::fputs("\n2024-03-04 09:05,21.5,45,1003\n", f);
    std::fclose(f);
    return path;
}

// The rows are read a block at a time: neither millions of empty lines nor one line of many
// megabytes costs memory in proportion (a row kept per newline, a long line copied whole).
TEST(HostileExport, IsImportedInBoundedMemory)
{
    constexpr std::size_t kMegabyte = std::size_t(1) << 20;
    const struct
    {
        const char* name;
        char fill;
        std::size_t count;
        std::size_t rows, skipped;
    } cases[] = {
        {"newlines", '\n', 96 * kMegabyte, 1, 0},
        {"one long line", '7', 64 * kMegabyte, 1, 1},
    };
    int idleExit = -1;
    const std::optional<long> idle = ChildPeakKilobytes([] { return 0; }, idleExit);
    ASSERT_TRUE(idle) << "no child process";
    for (const auto& c : cases) {
        TempFolder exportFolder, target;
        const std::string path = WriteHostileExport(exportFolder.path(), c.fill, c.count);
        int importExit = -1;
        const std::optional<long> importing = ChildPeakKilobytes(
            [&] {
                const ImportRun run = RunImport(path, target.path(), {}, true);
                return run.ok && run.rowsRead == c.rows && run.skipped == c.skipped ? 0 : 1;
            },
            importExit);
        ASSERT_TRUE(importing) << c.name << ": no child process";
        EXPECT_EQ(importExit, 0) << c.name << ": not imported as one row";
        EXPECT_LT(*importing - *idle, 24 * 1024)
            << c.name << ": kilobytes more at the peak than a child that idles";
    }
}

// Things that stand where a day's file should be but are no readable regular file. Each is
// NoFile at once, never a wait (a FIFO with no writer) or an endless read (a device).
struct Unopenable
{
    const char* name;
    // Puts the object at `path`; returns a reason to skip when the case cannot be shown here.
    std::optional<std::string> (*make)(const std::string& path);
};

void PrintTo(const Unopenable& c, std::ostream* os)
{
    *os << c.name;
}

class UnopenableDayFile : public ::testing::TestWithParam<Unopenable>
{
};

TEST_P(UnopenableDayFile, IsNoFileAndNotMarked)
{
    TempFolder folder;
    const std::string path = folder.path() + "/" + ReadingsFileName(2018, 8, 10);
    if (const auto skip = GetParam().make(path))
        GTEST_SKIP() << *skip;
    auto day = std::make_unique<DaySeries>();
    EXPECT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, kAltitude, *day), NoFile);
    EXPECT_EQ(PresentCount(*day), 0);
    EXPECT_EQ(ReadingsFileExists(folder.path(), 2018, 8, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, UnopenableDayFile,
    ::testing::Values(Unopenable{"fifo_without_writer",
                                 [](const std::string& path) -> std::optional<std::string> {
                                     EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
                                     return std::nullopt;
                                 }},
                      Unopenable{"endless_device",
                                 [](const std::string& path) -> std::optional<std::string> {
                                     fs::create_symlink("/dev/zero", path);
                                     return std::nullopt;
                                 }},
                      Unopenable{"symlink_loop",
                                 [](const std::string& path) -> std::optional<std::string> {
                                     fs::create_symlink(path + ".other", path);
                                     fs::create_symlink(path, path + ".other");
                                     return std::nullopt;
                                 }},
                      Unopenable{"dangling_symlink",
                                 [](const std::string& path) -> std::optional<std::string> {
                                     fs::create_symlink(path + ".gone", path);
                                     return std::nullopt;
                                 }},
                      Unopenable{
                          "file_without_read_permission",
                          [](const std::string& path) -> std::optional<std::string> {
                              if (::geteuid() == 0)
                                  return "root reads files whatever their permission bits say";
                              WriteFile(path, kGood);
                              fs::permissions(path, fs::perms::none);
                              return std::nullopt;
                          }}),
    [](const ::testing::TestParamInfo<Unopenable>& info) { return std::string(info.param.name); });

// The folder text reaches the file system as it is: any character a folder name may hold.
TEST(HostileFolderName, DayLoadsFromAFolderNamedWithAnything)
{
    TempFolder parent;
    const std::string folder = parent.path() + "/気象 データ \"引用\" 'x'\nline two";
    fs::create_directory(folder);
    WriteFile(folder + "/" + ReadingsFileName(2018, 8, 10), kGood);
    auto day = std::make_unique<DaySeries>();
    EXPECT_EQ(LoadDaySeries(folder, 2018, 8, 10, kAltitude, *day), Loaded);
    EXPECT_EQ(PresentCount(*day), 1);
    EXPECT_EQ(day->temperature[kA.index], kA.temperature);
    EXPECT_EQ(ReadingsFileExists(folder, 2018, 8, 10), 1);
    EXPECT_EQ(ReadingsFileExists(folder, 2018, 8, 11), 0);
}

} // namespace
