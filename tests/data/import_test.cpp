// Importing other loggers' exports into a folder of daily files: fixtures written as the
// loggers write them, and the folder checked line by line.

#include "import_record.h"
#include "import_run.h"
#include "import_text.h"
#include "import_time.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
// Windows converts with the zone of its clock, which a program does not set for itself: the
// cases that need a zone's rules run on Linux, and the Windows stage compares a whole import
// of UTC times with the Linux build under one zone.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char*) {}
};
#else
// Sets TZ for one test and puts it back.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneForTest()
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_old;
};
#endif

// Every file of the folder with its bytes, but for the record of the last import that an undo
// reads (import_undo_test.cpp).
std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() == kImportRecordName)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

ImportOverrides Map(const std::string& map)
{
    ImportOverrides overrides;
    EXPECT_EQ(ParseImportMap(map, overrides), "");
    return overrides;
}

// ASCII text as UTF-16, little end first, with its byte-order mark.
std::string Utf16LeWithMark(std::string_view ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

struct ExportCase
{
    const char* name;
    std::string bytes;
    const char* zone;
    std::string map;
    std::map<std::string, std::string> files; // the folder afterwards
    std::size_t rows, written, skipped;
    bool utcTimes = false; // times in UTC, put on the zone's local clock
};

void PrintTo(const ExportCase& c, std::ostream* os)
{
    *os << c.name;
}

class Exports : public ::testing::TestWithParam<ExportCase>
{
};

TEST_P(Exports, BecomeDailyFilesLineByLine)
{
    const ExportCase& c = GetParam();
#if defined(_WIN32)
    if (c.utcTimes)
        GTEST_SKIP() << "the zone is the Windows clock's";
#endif
    const ZoneForTest zone(c.zone);
    TempFolder folder;
    const ImportRun run = RunImportOnBytes(c.bytes, folder.path(), Map(c.map), false);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.rowsRead, c.rows);
    EXPECT_EQ(run.written.written, c.written);
    EXPECT_EQ(run.skipped, c.skipped);
    EXPECT_EQ(FolderContents(folder.path()), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Loggers, Exports,
    ::testing::Values(
        // A Japanese thermo-hygrometer's app: CP932, 日時,温度(℃),湿度(%), two rows in one
        // minute (the last counts).
        ExportCase{"JapaneseCp932",
                   "\x93\xFA\x8E\x9E,\x89\xB7\x93x(\x81\x8E),\x8E\xBC\x93x(%)\r\n"
                   "2024/03/04 9:05,21.50,45\r\n2024/03/04 9:06,21.6,46\r\n"
                   "2024/03/04 9:06,21.7,47\r\n2024/03/05 0:00,20.0,50.0\r\n",
                   "JST-9",
                   "",
                   {{"vantrel20240304.csv", "9:05:00,21.5,45,\r\n9:06:00,21.7,47,\r\n"},
                    {"vantrel20240305.csv", "0:00:00,20,50,\r\n"}},
                   4,
                   3,
                   0},
        // A European station: Latin-1 °, semicolons, decimal commas, day first with dots,
        // seconds, NA and -- for missing values, a row without any value.
        ExportCase{
            "EuropeanSemicolons",
            "Zeit;Temperatur [\xB0"
            "C];Luftfeuchte [%];Luftdruck [hPa]\n"
            "04.03.2024 09:05:00;21,5;45,2;1003,2\n"
            "04.03.2024 09:06:30;-1,25;NA;1003,3\n"
            "04.03.2024 09:07:00;--;;\n"
            "13.03.2024 23:59:59;0,0;50;--\n",
            "JST-9",
            "",
            {{"vantrel20240304.csv", "9:05:00,21.5,45.2,1003.2\r\n9:06:00,-1.25,,1003.3\r\n"},
             {"vantrel20240313.csv", "23:59:00,0,50,\r\n"}},
            3,
            3,
            1},
        // ISO 8601 with Z and an offset: converted to local time, across local midnight.
        ExportCase{"IsoWithZ",
                   "timestamp,temperature,humidity,pressure\n"
                   "2024-03-04T14:59:00Z,21.5,45,1003.2\n"
                   "2024-03-04T15:00:00.000Z,21.6,46,1003.1\n"
                   "2024-03-05T01:30+01:00,21.7,47,1003\n",
                   "JST-9",
                   "",
                   {{"vantrel20240304.csv", "23:59:00,21.5,45,1003.2\r\n"},
                    {"vantrel20240305.csv", "0:00:00,21.6,46,1003.1\r\n9:30:00,21.7,47,1003\r\n"}},
                   3,
                   3,
                   0,
                   true},
        // A Govee-like export in °F: converted and rounded to two decimals.
        ExportCase{"Fahrenheit",
                   "Time,Temperature_Fahrenheit,Relative_Humidity\n"
                   "2024-03-04 09:05:00,77.5,45.0\n2024-03-04 09:06:00,32,45.5\n"
                   "2024-03-04 09:07:00,-40,46\n",
                   "JST-9",
                   "",
                   {{"vantrel20240304.csv",
                     "9:05:00,25.28,45,\r\n9:06:00,0,45.5,\r\n9:07:00,-40,46,\r\n"}},
                   3,
                   3,
                   0},
        // Without pressure: UTF-16 with its mark, tabs, a date and a time column, month first
        // with AM/PM (13/03 is no month).
        ExportCase{"NoPressureUtf16",
                   Utf16LeWithMark("Date\tTime\tTemp\tRH\n03/12/2024\t12:05 AM\t5.5\t60\n"
                                   "03/13/2024\t12:05 PM\t6\t61\n"),
                   "JST-9",
                   "",
                   {{"vantrel20240312.csv", "0:05:00,5.5,60,\r\n"},
                    {"vantrel20240313.csv", "12:05:00,6,61,\r\n"}},
                   2,
                   2,
                   0},
        // Without humidity: Unix seconds and inches of mercury.
        ExportCase{"NoHumidityUnixInHg",
                   "unixtime,temp_c,pressure_inhg\n1709543100,21.5,29.92\n1709543160,21.4,29.93\n",
                   "UTC0",
                   "",
                   {{"vantrel20240304.csv", "9:05:00,21.5,,1013.21\r\n9:06:00,21.4,,1013.55\r\n"}},
                   2,
                   2,
                   0,
                   true},
        // A date order decided from the rows: day after day only when the day comes first.
        ExportCase{"DayFirstFromTheRows",
                   "date,temperature\n01/02/2024 10:00,1\n02/02/2024 10:00,2\n03/02/2024 10:00,3\n",
                   "JST-9",
                   "",
                   {{"vantrel20240201.csv", "10:00:00,1,,\r\n"},
                    {"vantrel20240202.csv", "10:00:00,2,,\r\n"},
                    {"vantrel20240203.csv", "10:00:00,3,,\r\n"}},
                   3,
                   3,
                   0},
        // The same rows, with the order and the columns given by hand.
        ExportCase{"MapOverrides",
                   "date,temperature\n01/02/2024 10:00,1\n02/02/2024 10:00,2\n",
                   "JST-9",
                   "dates=mdy,temperature=none,humidity=2",
                   {{"vantrel20240102.csv", "10:00:00,,1,\r\n"},
                    {"vantrel20240202.csv", "10:00:00,,2,\r\n"}},
                   2,
                   2,
                   0},
        // Summer time: 02:30 on the day the clocks go forward does not exist, and the hour
        // after it is written once; a Z time falls on the local clock.
        ExportCase{"SummerTime",
                   "time,temperature\n2024-03-31T00:59:00Z,1\n2024-03-31T01:00:00Z,2\n",
                   "CET-1CEST,M3.5.0,M10.5.0/3",
                   "",
                   {{"vantrel20240331.csv", "1:59:00,1,,\r\n3:00:00,2,,\r\n"}},
                   2,
                   2,
                   0,
                   true}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

const std::string kIsoExport = "time,temperature,humidity,pressure\n"
                               "2024-03-04 09:04:00,1,2,1000\n2024-03-04 09:05:00,3,4,1001\n"
                               "2024-03-04 09:06:00,5,6,1002\n2024-03-04 09:08:00,7,8,1003\n";

TEST(Import, AgainWritesNothing)
{
    TempFolder folder;
    ASSERT_TRUE(RunImportOnBytes(kIsoExport, folder.path(), {}, false).ok);
    const auto before = FolderContents(folder.path());
    const auto time = fs::last_write_time(folder.path() + "/vantrel20240304.csv");
    const ImportRun again = RunImportOnBytes(kIsoExport, folder.path(), {}, false);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.written.written, 0u);
    EXPECT_EQ(again.written.files, 0u);
    EXPECT_EQ(again.written.alreadyThere, 4u);
    EXPECT_EQ(FolderContents(folder.path()), before);
    EXPECT_EQ(fs::last_write_time(folder.path() + "/vantrel20240304.csv"), time);
    EXPECT_EQ(ImportSummaryLine(again),
              "4 rows read: 0 minutes written into 0 files, 4 already there, 0 skipped.");
}

TEST(Import, KeepsTheFolderReadingsAndTheirBytes)
{
    TempFolder folder;
    // Written as the logger writes it, with its own spelling of the numbers. The new minutes
    // follow its lines: a file that is there is only ever appended to.
    folder.write("vantrel20240304.csv", "9:05:00,10.0,20.0,999.90\r\n9:07:00,11.0,21.0,1001\r\n");
    const ImportRun run = RunImportOnBytes(kIsoExport, folder.path(), {}, false);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.written.alreadyThere, 1u);
    EXPECT_EQ(run.written.written, 3u);
    EXPECT_EQ(FolderContents(folder.path()),
              (std::map<std::string, std::string>{{"vantrel20240304.csv",
                                                   "9:05:00,10.0,20.0,999.90\r\n"
                                                   "9:07:00,11.0,21.0,1001\r\n9:04:00,1,2,1000\r\n"
                                                   "9:06:00,5,6,1002\r\n9:08:00,7,8,1003\r\n"}}));
}

TEST(Import, PutsItsLinesBeforeTheLineTheLoggerIsStillWriting)
{
    TempFolder folder;
    folder.write("vantrel20240304.csv", "9:01:00,10.0,20.0,999.9\r\n9:02:00,10.1");
    const ImportRun run = RunImportOnBytes(kIsoExport, folder.path(), {}, false);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.written.written, 4u);
    EXPECT_EQ(FolderContents(folder.path()).at("vantrel20240304.csv"),
              "9:01:00,10.0,20.0,999.9\r\n9:04:00,1,2,1000\r\n9:05:00,3,4,1001\r\n"
              "9:06:00,5,6,1002\r\n9:08:00,7,8,1003\r\n9:02:00,10.1");
}

TEST(Import, LeavesAFileWithOtherLineEnds)
{
    TempFolder folder;
    const std::string other = "9:01:00,10.0,20.0,999.9\n9:02:00,10.1,20.0,999.9\n";
    folder.write("vantrel20240304.csv", other);
    const ImportRun run = RunImportOnBytes(kIsoExport, folder.path(), {}, false);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.written.written, 0u);
    EXPECT_EQ(FolderContents(folder.path()).at("vantrel20240304.csv"), other);
    EXPECT_EQ(ImportSummaryLine(run),
              "4 rows read: 0 minutes written into 0 files, 0 already there, 0 skipped; 4 "
              "minutes not written: the file of 2024-03-04 has lines that do not end in CR LF.");
}

TEST(Import, DryRunSaysWhatItFoundAndWritesNothing)
{
    TempFolder folder;
    const ImportRun run = RunImportOnBytes("Zeit;Temperatur [\xB0"
                                           "F];Druck [kPa]\n04.03.2024 09:05;70,0;101,3\nx;1;2\n",
                                           folder.path(), {}, true);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(FolderContents(folder.path()).empty());
    EXPECT_EQ(ImportFindings(run),
              "encoding: Latin-1\n"
              "delimiter: semicolon, decimal comma\n"
              "header: line 1\n"
              "columns: time 1 \"Zeit\", temperature 2 \"Temperatur [°F]\" (°F), humidity none, "
              "pressure 3 \"Druck [kPa]\" (kPa)\n"
              "time: day, month, year and time\n"
              "rows: 1 read, 1 skipped (line 3)\n"
              "days: 2024-03-04 to 2024-03-04\n"
              "minutes: 1 (1 to write into 1 file, 0 already there)\n");
}

struct BadCase
{
    const char* name;
    std::string bytes;
    std::string map;
    std::string error;
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadExports : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BadExports, AreRefusedInOneLineAndChangeNothing)
{
    const BadCase& c = GetParam();
    TempFolder folder;
    folder.write("vantrel20240304.csv", "9:01:00,10.0,20.0,999.9\r\n");
    const auto before = FolderContents(folder.path());
    const ImportRun run = RunImportOnBytes(c.bytes, folder.path(), Map(c.map), false);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.error.find('\n'), std::string::npos);
    EXPECT_EQ(FolderContents(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadExports,
    ::testing::Values(
        BadCase{"Empty", "", "", "The file holds no table: it has no lines."},
        BadCase{"Binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "",
                "The file holds no table: it is binary, or text in an encoding it did not "
                "detect (give --map encoding=...)."},
        BadCase{"Prose", "Dear user\nhere are your readings\n", "",
                "The file holds no table: no comma, semicolon or tab splits its lines into "
                "columns."},
        BadCase{"NoTimeColumn", "sensor,temperature\nkitchen,21.5\nhall,20.0\n", "",
                "No column of times found (a date and time, or Unix seconds): name it with "
                "--map time=COL."},
        BadCase{"NoQuantity", "time,battery\n2024-03-04 09:05,98\n", "",
                "No column of temperature, humidity or pressure found: name them with --map."},
        BadCase{"AmbiguousDates", "time,temperature\n03/04/2024 10:00,1\n04/03/2024 10:00,2\n", "",
                "The dates (03/04/2024 10:00) may be day/month or month/day: say which with "
                "--map dates=dmy or --map dates=mdy."},
        BadCase{"MappedColumnMissing", kIsoExport, "pressure=7",
                "--map: column 7 is not one of the 4 columns."},
        BadCase{"MappedHeaderMissing", kIsoExport, "pressure=Luftdruck",
                "--map: no column is headed 'Luftdruck'."},
        BadCase{"NoRowReadable", "time,temperature\n2024-03-04 09:05,warm\n2024-03-04 09:06,\n", "",
                "No row of the file could be read (lines 2, 3); nothing was imported."}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(Import, AFailingDayLeavesEveryOtherDayAsItWas)
{
    TempFolder folder;
    // The second day's name is taken by a folder: the first day must not be written either.
    fs::create_directory(folder.path() + "/vantrel20240305.csv");
    const ImportRun run = RunImportOnBytes(
        "time,temperature\n2024-03-04 09:05,1\n2024-03-05 09:05,2\n", folder.path(), {}, false);
    EXPECT_FALSE(run.ok);
    EXPECT_NE(run.error.find("vantrel20240305.csv is there but is no file"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() + "/vantrel20240304.csv"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

struct TimeCase
{
    const char* text;
    bool reads;
    int first = 0, second = 0, third = 0, hour = 0, minute = 0;
    bool hasOffset = false;
    int offsetMinutes = 0;
};

TEST(WrittenTimes, ReadTheUsualForms)
{
    const TimeCase cases[] = {
        {"2024-03-04T09:05:30Z", true, 2024, 3, 4, 9, 5, true, 0},
        {"2024-03-04 09:05", true, 2024, 3, 4, 9, 5, false, 0},
        {"2024-03-04T09:05:00.123+05:30", true, 2024, 3, 4, 9, 5, true, 330},
        {"2024-03-04T09:05-0800", true, 2024, 3, 4, 9, 5, true, -480},
        {"2024/3/4 9:05", true, 2024, 3, 4, 9, 5, false, 0},
        {"04.03.2024 23:59:59", true, 4, 3, 2024, 23, 59, false, 0},
        {"03/04/2024 12:05 AM", true, 3, 4, 2024, 0, 5, false, 0},
        {"03/04/2024 12:05 pm", true, 3, 4, 2024, 12, 5, false, 0},
        {" 9:05 ", true, 0, 0, 0, 9, 5, false, 0},
        {.text = "2024-03-04T24:00", .reads = false},
        {.text = "2024-03-04 9:5", .reads = false},
        {.text = "13:05 PM", .reads = false},
        {.text = "1003.2", .reads = false},
        {.text = "21,5", .reads = false},
        {.text = "2024-03-04 09:05 +25:00", .reads = false},
    };
    for (const TimeCase& c : cases) {
        WrittenTime t;
        ASSERT_EQ(ParseWrittenTime(c.text, t), c.reads) << c.text;
        if (!c.reads)
            continue;
        EXPECT_EQ(t.first, c.first) << c.text;
        EXPECT_EQ(t.second, c.second) << c.text;
        EXPECT_EQ(t.third, c.third) << c.text;
        EXPECT_EQ(t.hour, c.hour) << c.text;
        EXPECT_EQ(t.minute, c.minute) << c.text;
        EXPECT_EQ(t.hasOffset, c.hasOffset) << c.text;
        EXPECT_EQ(t.offsetMinutes, c.offsetMinutes) << c.text;
    }
    WrittenTime unix;
    ASSERT_TRUE(ParseWrittenTime("1709543100", unix));
    EXPECT_TRUE(unix.unixSeconds);
    EXPECT_EQ(unix.seconds, 1709543100);
    ASSERT_TRUE(ParseWrittenTime("1709543100123", unix));
    EXPECT_EQ(unix.seconds, 1709543100);
}

TEST(ImportEncodings, AreDetectedAndDecoded)
{
    const struct
    {
        std::string bytes;
        ImportEncoding encoding;
        std::string utf8;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "温度",
         ImportEncoding::Utf8, "温度"},
        {"温度,℃", ImportEncoding::Utf8, "温度,℃"},
        {"\x89\xB7\x93x,\x8B\x43\x89\xB7,\x8B\x43\x88\xB3,\x81\x8E,\xB1", ImportEncoding::Cp932,
         "温度,気温,気圧,℃,ｱ"},
        {"Temp \xB0"
         "C",
         ImportEncoding::Latin1, "Temp °C"},
        {std::string("\xFF\xFE\x29\x6E\xA6\x5E", 6), ImportEncoding::Utf16Le, "温度"},
        {std::string("\xFE\xFF\x6E\x29\x5E\xA6\xD8\x3D\xDE\x00", 10), ImportEncoding::Utf16Be,
         "温度😀"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectImportEncoding(c.bytes), c.encoding) << c.utf8;
        std::string out;
        DecodeToUtf8(c.bytes, c.encoding, out);
        EXPECT_EQ(out, c.utf8);
    }
}

} // namespace
