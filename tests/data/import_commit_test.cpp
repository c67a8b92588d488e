// The import's commit into a folder that a logger is writing: appended lines never lost, two
// imports at once, read-only files left as they are.

#include "import_folder.h"
#include "readings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The file's lines, each without its CR LF; the text after the last CR LF too when there is one.
std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::vector<ImportedRow> Minutes(Date date, int first, int last)
{
    std::vector<ImportedRow> rows;
    for (int m = first; m <= last; ++m)
        rows.push_back({date, m, float(m % 40) - 5.0f, 50.0f, 1000.0f + float(m % 7)});
    return rows;
}

std::string LoggerLine(int minute, int serial)
{
    return std::to_string(minute / 60) + ':' + (minute % 60 < 10 ? "0" : "") +
           std::to_string(minute % 60) + ":00,21." + std::to_string(serial % 10) + ",55.0,1003.5";
}

const Date kDay = MakeDate(2026, 12, 18);

// A logger as one writes: its day's file held open for appending, each line in two pieces
// flushed apart, one minute after another from 20:00 until stopped.
class Logger
{
public:
    explicit Logger(const std::string& path) : m_path(path)
    {
        m_thread = std::thread([this] { Run(); });
        while (m_count < 5)
            std::this_thread::yield(); // writing by the time the import begins
    }
    ~Logger() { Stop(); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    void Run()
    {
        std::FILE* file = std::fopen(m_path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        for (int m = 20 * 60; m < 1440 && !m_stop; ++m) {
            const std::string line = LoggerLine(m, m) + "\r\n";
            const std::size_t cut = line.size() / 2;
            std::fwrite(line.data(), 1, cut, file);
            std::fflush(file);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            std::fwrite(line.data() + cut, 1, line.size() - cut, file);
            std::fflush(file);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            m_lines.push_back(line.substr(0, line.size() - 2));
            ++m_count;
        }
        std::fclose(file);
    }

    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_count{0};
    std::vector<std::string> m_lines;
    std::thread m_thread;
};

TEST(ImportBesideALogger, LosesNoLineTheLoggerAppendsWhateverTheTiming)
{
#if defined(_WIN32)
    // This logger appends through the C runtime, whose append mode on Windows moves to the end
    // and then writes, in two steps: it may itself write over lines another writer appended.
    GTEST_SKIP() << "the C runtime's appends are not atomic on Windows";
#endif
    for (int round = 0; round < 40; ++round) {
        TempFolder folder;
        const std::string path = folder.writeDay(kDay, LoggerLine(19 * 60 + 59, 0) + "\r\n");
        // Today's hours before the logger's first line, and the days before it whole.
        std::vector<ImportedRow> rows;
        for (int back = 10; back >= 1; --back) {
            const std::vector<ImportedRow> day = Minutes(kDay - std::chrono::days{back}, 0, 1439);
            rows.insert(rows.end(), day.begin(), day.end());
        }
        const std::vector<ImportedRow> today = Minutes(kDay, 0, 19 * 60 + 58);
        rows.insert(rows.end(), today.begin(), today.end());

        Logger logger(path);
        const ImportWriteResult result = WriteImportedRows(folder.path(), rows, false);
        logger.Stop();
        ASSERT_EQ(result.error, "") << "round " << round;

        const std::vector<std::string> lines = CrLfLines(ReadFile(path));
        const std::multiset<std::string> there(lines.begin(), lines.end());
        for (const std::string& line : logger.lines())
            ASSERT_EQ(there.count(line), 1u) << "round " << round << ": " << line;
        // Every imported minute is there too, and every line reads.
        std::set<int> minutes;
        for (const std::string& line : lines) {
            ReadingLine l;
            ASSERT_TRUE(ParseReadingLine(line.data(), line.data() + line.size(), l))
                << "round " << round << ": '" << line << "'";
            minutes.insert(l.hour * 60 + l.minute);
        }
        for (const ImportedRow& row : today)
            ASSERT_TRUE(minutes.count(row.minute)) << "round " << round << ": " << row.minute;
        EXPECT_EQ(lines.size(), 1 + today.size() + logger.lines().size()) << "round " << round;
    }
}

TEST(ImportBesideALogger, PutsItsLinesBeforeALineTheLoggerHasBegun)
{
    TempFolder folder;
    const std::string path = folder.writeDay(kDay, "9:01:00,10.0,20.0,999.9\r\n9:02:00,10.1");
    std::uint64_t at = 0;
    ASSERT_EQ(AppendToDayFile(path, "9:04:00,1,2,1000\r\n", at), "");
    EXPECT_EQ(at, 25u);
    // The logger ends its line as it would have without the import.
    std::ofstream(path, std::ios::binary | std::ios::app) << "5,20.0,999.9\r\n";
    EXPECT_EQ(ReadFile(path), "9:01:00,10.0,20.0,999.9\r\n9:04:00,1,2,1000\r\n"
                              "9:02:00,10.15,20.0,999.9\r\n");
}

TEST(Import, TwoImportsAtOnceIntoOneFolderWriteEachMinuteOnce)
{
    for (int round = 0; round < 20; ++round) {
        TempFolder folder;
        folder.writeDay(kDay, "0:00:00,1,2,1000\r\n");
        std::vector<ImportedRow> first, second;
        for (int back = 0; back < 4; ++back) {
            const Date day = kDay - std::chrono::days{back};
            for (const ImportedRow& row : Minutes(day, 0, 900))
                first.push_back(row);
            for (const ImportedRow& row : Minutes(day, 600, 1439))
                second.push_back(row);
        }
        ImportWriteResult a, b;
        {
            std::jthread one([&] { a = WriteImportedRows(folder.path(), first, false); });
            std::jthread two([&] { b = WriteImportedRows(folder.path(), second, false); });
        }
        ASSERT_EQ(a.error, "");
        ASSERT_EQ(b.error, "");
        EXPECT_EQ(a.written + b.written, 4u * 1440 - 1) << "round " << round;
        for (int back = 0; back < 4; ++back) {
            const DateParts d = SplitDate(kDay - std::chrono::days{back});
            const std::vector<std::string> lines =
                CrLfLines(ReadFile(BuildReadingsPath(folder.path(), d.year, d.month, d.day)));
            std::map<int, int> count;
            for (const std::string& line : lines) {
                ReadingLine l;
                ASSERT_TRUE(ParseReadingLine(line.data(), line.data() + line.size(), l)) << line;
                ++count[l.hour * 60 + l.minute];
            }
            ASSERT_EQ(count.size(), 1440u) << "round " << round << ", day " << back;
            for (const auto& [minute, n] : count)
                ASSERT_EQ(n, 1) << "round " << round << ", minute " << minute;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".vantrel-new"))
                << entry.path();
    }
}

TEST(Import, LeavesAReadOnlyFileAsItIsAndNamesIt)
{
    TempFolder folder;
    const std::string bytes = "9:05:00,10.0,20.0,999.9\r\n";
    const std::string path = folder.writeDay(kDay, bytes);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::vector<ImportedRow> rows = Minutes(kDay, 540, 549);
    const std::vector<ImportedRow> next = Minutes(kDay + std::chrono::days{1}, 0, 9);
    rows.insert(rows.end(), next.begin(), next.end());
    const ImportWriteResult result = WriteImportedRows(folder.path(), rows, false);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(result.readOnly, std::vector<Date>{kDay});
    EXPECT_EQ(result.readOnlyMinutes, 9u); // 9:05 is there already
    EXPECT_EQ(result.written, 10u);        // the next day, which had no file
    // Windows removes no read-only file: the folder goes with the test only once it is not.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

} // namespace
