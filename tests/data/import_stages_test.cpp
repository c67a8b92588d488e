// The importer's stages one by one, each on small fixtures in the shape of a real export:
// the lines read a block at a time, the table's shape, its columns and units, the rows, their
// local minutes; and the exact inverse of the sea-level reduction they use.

#include "import_columns.h"
#include "import_layout.h"
#include "import_lines.h"
#include "import_minutes.h"
#include "import_rows.h"
#include "sea_level.h"
#include "zone_for_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds small tables through the import one stage at a time, using the real earlier stages to make
// a later stage's input. ShapeOf turns text into a TableShape, FindImportColumns turns that and
// the overrides into an ImportLayout, and RowsOf then reads the same text again with an
// ImportRowReader built on the layout. Clock changes are tested on parsed times alone, and the
// sea-level functions are checked against each other without a table. Several fixture strings
// serve both the layout and the column tests, so an edit to one can move the expected numbers in
// both.
std::vector<ImportLine> AllLines(ImportLines& lines, std::vector<std::string>& texts)
{
    std::vector<ImportLine> out;
    texts.clear();
    for (ImportLine line; lines.Next(line);) {
        texts.emplace_back(line.text);
        out.push_back(line);
    }
    return out;
}

// Takes ASCII only, because each byte becomes one 16-bit unit by adding a zero byte. "A" gives FF
// FE 41 00 in little-endian order and FE FF 00 41 in big-endian order, the first two bytes being
// the byte order mark.
std::string Utf16(std::string_view ascii, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// Lines of every length around the block size, so that blocks end everywhere in a line.
std::string ManyLines()
{
    std::string text;
    // Stops at 2,621,440 bytes, after roughly 1,700 lines. The run of x jumps about between 0 and
    // 2999 (0, 1919, 838, 2757, ...) and repeats no length before 3000 lines. The number at the
    // end makes each line different, so a lost, doubled or swapped line shows in the comparison.
    for (int i = 0; text.size() < (std::size_t(5) << 19); ++i)
        text += "2024-03-04 09:05," + std::string(std::size_t(i * 7919 % 3000), 'x') + ',' +
                std::to_string(i) + "\r\n";
    return text;
}

TEST(ImportLines, BlocksCutAtLineEndsGiveTheLinesOfTheWholeText)
{
    const std::string text = ManyLines();
    // The reader that has the whole text at once supplies the expected lines; the readers that
    // work on blocks are measured against it.
    ImportTextLines whole(text);
    std::vector<std::string> expected;
    AllLines(whole, expected);
    // Guards the comparisons below, which would prove little if this reader gave few lines or
    // none.
    ASSERT_GT(expected.size(), 1000u);

    const struct
    {
        const char* name;
        std::string bytes;
        ImportEncoding encoding;
        // False hands the bytes on as they are. The marked UTF-8 case needs true, since the three
        // bytes of the mark would otherwise stand at the start of the first line and differ from
        // the expected text.
        bool decode;
    } cases[] = {
        {"UTF-8 as it is", text, ImportEncoding::Utf8, false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, ImportEncoding::Utf8, true},
        {"UTF-16LE", Utf16(text, false), ImportEncoding::Utf16Le, true},
        {"UTF-16BE", Utf16(text, true), ImportEncoding::Utf16Be, true},
    };
    for (const auto& c : cases) {
        ImportBytes bytes(c.bytes);
        ImportDecodedLines lines(bytes, c.encoding, c.decode);
        std::vector<std::string> texts;
        const std::vector<ImportLine> read = AllLines(lines, texts);
        EXPECT_EQ(texts, expected) << c.name;
        // Numbers start at 1 and run on across blocks, so the last one equals the count of lines.
        EXPECT_EQ(read.back().number, expected.size()) << c.name;
        // Progress is in thousandths and must reach exactly 1000 at the end, whatever the
        // encoding.
        EXPECT_EQ(lines.Permille(), 1000) << c.name;
        // A second pass reads the same.
        ASSERT_TRUE(lines.Rewind());
        // The same reader is used again, so the rewind has to clear what the first pass left
        // behind, such as its position and its line count.
        std::vector<std::string> again;
        AllLines(lines, again);
        EXPECT_EQ(again, expected) << c.name;
    }
}

TEST(ImportLines, AnOverlongLineIsToldAndItsTextDropped)
{
    // The smallest length over the limit, and one of 3,145,728 bytes: how far a line runs over
    // must make no difference.
    for (const std::size_t length : {kMaxImportLineBytes + 1, std::size_t(3) << 20}) {
        const std::string text =
            "time,temperature\n" + std::string(length, '7') + "\n2024-03-04 09:05,1\n\n";
        ImportBytes bytes(text);
        ImportDecodedLines lines(bytes, ImportEncoding::Utf8, false);
        std::vector<std::string> texts;
        const std::vector<ImportLine> read = AllLines(lines, texts);
        // Header, long line, row and one empty line. The last line feed ends the empty line and
        // does not begin a fifth.
        ASSERT_EQ(read.size(), 4u) << length;
        EXPECT_FALSE(read[0].tooLong);
        EXPECT_TRUE(read[1].tooLong);
        EXPECT_EQ(texts[1], "");
        // The dropped line still counts, so later messages can name a line by its true number in
        // the file.
        EXPECT_EQ(read[2].number, 3u);
        EXPECT_EQ(texts[2], "2024-03-04 09:05,1");
        EXPECT_EQ(texts[3], "");
    }
}

TEST(ImportLines, AFileWithoutLineFeedsEndsItsLinesInCarriageReturns)
{
    // The last line has no ending at all and must be given like the others.
    const std::string text = "time,temperature\r2024-03-04 09:05,1\r2024-03-04 09:06,2";
    ImportBytes bytes(text);
    ImportDecodedLines lines(bytes, ImportEncoding::Utf8, false);
    std::vector<std::string> texts;
    AllLines(lines, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"time,temperature", "2024-03-04 09:05,1",
                                               "2024-03-04 09:06,2"}));
}

// Checks with EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a
// value. After a failure the caller therefore goes on with whatever shape was filled in.
TableShape ShapeOf(const std::string& text, const ImportOverrides& o = {})
{
    ImportTextLines lines(text);
    TableShape shape;
    EXPECT_EQ(FindTableShape(ReadImportSample(lines), o.delimiter, o.decimalComma, shape), "");
    return shape;
}

// The real layouts, a few lines each in their shape.
const std::string kDavis = "\t\tTemp\tHi\tLow\tOut\tDew\t\tIn \tIn\r\n"
                           "Date\tTime\tOut\tTemp\tTemp\tHum\tPt.\tBar  \tTemp\tHum\r\n"
                           "2014-03-01\t00:10\t9.8\t9.9\t9.7\t94\t8.9\t1013.9\t19.4\t55\r\n";
const std::string kJma = "ダウンロードした時刻：2026/11/04 15:13:35\r\n\r\n"
                         ",東京,東京,東京,東京,東京,東京,東京,東京,東京\r\n"
                         "年月日時,気温(℃),気温(℃),気温(℃),現地気圧(hPa),現地気圧(hPa),"
                         "現地気圧(hPa),海面気圧(hPa),海面気圧(hPa),海面気圧(hPa)\r\n"
                         ",,,,,,,風向,,\r\n"
                         ",,品質情報,均質番号,,品質情報,均質番号,,品質情報,均質番号\r\n"
                         "2026/10/1 1:00:00,17.6,8,1,1010.1,8,1,1013.0,8,1\r\n";
// Both stations have columns of the same names, so only the station line tells them apart: counted
// from 1, columns 2 to 4 belong to 八王子 and 5 to 7 to 東京.
const std::string kJmaTwo = ",八王子,八王子,八王子,東京,東京,東京\n"
                            "年月日時,気温(℃),気温(℃),気温(℃),気温(℃),気温(℃),気温(℃)\n"
                            ",,品質情報,均質番号,,品質情報,均質番号\n"
                            "2024/12/22 1:00:00,,1,1,3.5,8,1\n";
// The row ends in a comma and so has seven cells where the header has six; the table counts as
// seven columns wide. The blank line after the header does not move the header line from 1.
const std::string kWunderground = "Time,TemperatureF,DewpointF,PressureIn,Humidity,DateUTC\n\n"
                                  "2017-01-01 00:01:00,38.7,29.3,29.76,69,2017-01-01 05:01:00,\n";
// The comma is both the delimiter and the decimal sign. The quotes keep "24,6" in one cell, which
// leaves four columns.
const std::string kSwitchBot = "Date,Temperature_Celsius(℃),Relative_Humidity(%),DPT(℃)\n"
                               "28/04/2026 20:52,\"24,6\",44,\"11,5\"\n";
// Time, temperature and pressure each come twice here, so the column stage has to choose, or
// follow an override.
const std::string kAmbient =
    "\"Date\",\"Simple Date\",\"Outdoor Temperature (°C)\",\"Relative Pressure (mmHg)\","
    "\"Humidity (%)\",\"Indoor Temperature (°C)\",\"Absolute Pressure (mmHg)\"\n"
    "2023-08-31T23:55:00-04:00,2023-08-31 23:55:00,26.7,761.8,87,21.8,756\n";
const std::string kNycflights = "origin,year,month,day,hour,temp,dewp,humid,pressure,time_hour\n"
                                "EWR,2013,1,1,1,39.02,26.06,59.37,1012,2013-01-01T06:00:00Z\n";

TEST(ImportLayoutStage, FindsTheDelimiterTheHeaderLinesAndADecimalComma)
{
    const struct
    {
        const char* name;
        // The named fixtures are bound without a copy. The case without a header binds a temporary
        // string, which lives as long as the array because the array is initialised with braces.
        const std::string& text;
        char delimiter;
        bool decimalComma;
        // Line numbers count from 1, and 0 in both means that the table has no header.
        std::size_t firstHeaderLine, headerLine, columns;
        // Columns count from 0 here, unlike those in ColumnsCase. Names on several lines are
        // joined by a space: Davis's column 2 has "Temp" above "Out" and gives "Temp Out", while
        // column 7 has just "Bar" with its trailing spaces gone.
        std::vector<std::pair<std::size_t, std::string>> header; // column, joined text
        std::string station, label;                              // of column 2 (0-based)
    } cases[] = {
        {"Davis",
         kDavis,
         '\t',
         false,
         1,
         2,
         10,
         {{2, "Temp Out"}, {3, "Hi Temp"}, {7, "Bar"}, {8, "In Temp"}},
         "",
         ""},
        {"JMA",
         kJma,
         ',',
         false,
         3,
         6,
         10,
         {{0, "年月日時"}, {1, "気温(℃)"}, {7, "海面気圧(hPa) 風向"}},
         "東京",
         "品質情報"},
        {"JMA two stations", kJmaTwo, ',', false, 1, 3, 7, {{4, "気温(℃)"}}, "八王子", "品質情報"},
        {"Weather Underground", kWunderground, ',', false, 1, 1, 7, {{5, "DateUTC"}}, "", ""},
        {"SwitchBot", kSwitchBot, ',', true, 1, 1, 4, {{1, "Temperature_Celsius(℃)"}}, "", ""},
        {"Ambient", kAmbient, ',', false, 1, 1, 7, {{6, "Absolute Pressure (mmHg)"}}, "", ""},
        {"No header",
         "2024-03-04 09:05;21,5;45\n2024-03-04 09:06;21,6;46\n",
         ';',
         true,
         0,
         0,
         3,
         {},
         "",
         ""},
    };
    for (const auto& c : cases) {
        const TableShape shape = ShapeOf(c.text);
        EXPECT_EQ(shape.delimiter, c.delimiter) << c.name;
        EXPECT_EQ(shape.decimalComma, c.decimalComma) << c.name;
        EXPECT_EQ(shape.firstHeaderLine, c.firstHeaderLine) << c.name;
        EXPECT_EQ(shape.headerLine, c.headerLine) << c.name;
        EXPECT_EQ(shape.columnCount, c.columns) << c.name;
        for (const auto& [column, text] : c.header) {
            // Stops before the index below could run past a header that came out too short.
            ASSERT_LT(column, shape.header.size()) << c.name;
            EXPECT_EQ(shape.header[column], text) << c.name;
        }
        // A table without a station line may have no such list, or a short one; that reads as an
        // empty name, as does a missing label below.
        EXPECT_EQ(shape.columnStations.size() > 2 ? shape.columnStations[2] : "", c.station)
            << c.name;
        EXPECT_EQ(shape.columnLabels.size() > 2 ? shape.columnLabels[2] : "", c.label) << c.name;
        EXPECT_FALSE(shape.rows.empty()) << c.name;
    }
}

// One table with the choices made by hand and the columns expected from them. The defaults are the
// plain case, so an entry gives units, kind, station and quality column only up to the last one
// that differs.
struct ColumnsCase
{
    const char* name;
    const std::string& text;
    // What a user would write: a quantity with a column's number counted from 1 or its header
    // name, or a station's name.
    std::string map;
    // 1-based time, date, temperature, humidity, pressure; 0 for none.
    std::array<int, 5> columns;
    TemperatureUnit temperatureUnit = TemperatureUnit::Celsius;
    PressureUnit pressureUnit = PressureUnit::Hectopascal;
    PressureKind pressureKind = PressureKind::Station;
    std::string station = {};
    int temperatureQuality = 0; // 1-based
};

// Where a table has both pressures, the one measured at the station is taken: JMA gives column 5
// rather than 8, and Ambient 7 rather than 4. Asking for column 4 by hand still marks it as
// reduced to sea level.
TEST(ImportColumnsStage, ChoosesEachQuantitysColumnItsUnitAndItsKind)
{
    using enum TemperatureUnit;
    using enum PressureUnit;
    // A unit may be glued to the name: "temp_f" is in Fahrenheit, while the "_f" inside
    // "temp_front" in the next fixture must leave the column in Celsius.
    const std::string glued =
        "timestamp,temp_f,humidity,Pressure (Pa)\n2024-03-04 09:05,50,40,101325\n";
    const std::string inside = "time,temp_front,RH,P (kPa)\n2024-03-04 09:05,21,40,101.3\n";
    // Nothing in the names separates the two temperature columns, so the case names number 3 by
    // hand.
    const std::string twoAlike = "time,temperature,temperature\n2024-03-04 09:05,21.5,19\n";
    const ColumnsCase cases[] = {
        {"Davis", kDavis, "", {2, 1, 3, 6, 8}},
        {"JMA", kJma, "", {1, 0, 2, 0, 5}, Celsius, Hectopascal, PressureKind::Station, "東京", 3},
        {"JMA station taken",
         kJmaTwo,
         "station=東京",
         {1, 0, 5, 0, 0},
         Celsius,
         Hectopascal,
         PressureKind::Station,
         "東京",
         6},
        {"Weather Underground", kWunderground, "", {1, 0, 2, 5, 4}, Fahrenheit, InchOfMercury},
        {"Weather Underground by number",
         kWunderground,
         "time=1",
         {1, 0, 2, 5, 4},
         Fahrenheit,
         InchOfMercury},
        {"Ambient", kAmbient, "", {2, 0, 3, 5, 7}, Celsius, MillimetreOfMercury},
        {"Ambient's relative pressure by hand",
         kAmbient,
         "pressure=4",
         {2, 0, 3, 5, 4},
         Celsius,
         MillimetreOfMercury,
         PressureKind::SeaLevel},
        {"nycflights13", kNycflights, "time=time_hour", {10, 0, 6, 8, 9}},
        {"Glued units", glued, "", {1, 0, 2, 3, 4}, Fahrenheit, Pascal},
        {"A _f inside a word", inside, "", {1, 0, 2, 3, 4}, Celsius, Kilopascal},
        {"Two alike, one taken by hand", twoAlike, "temperature=3", {1, 0, 3, 0, 0}},
    };
    for (const ColumnsCase& c : cases) {
        ImportOverrides overrides;
        ASSERT_EQ(ParseImportMap(c.map, overrides), "") << c.name;
        // Set for all cases because one of them picks a pressure reduced to sea level, which
        // cannot be turned back into station pressure without an altitude.
        overrides.altitude = 40;
        ImportLayout layout;
        const ImportMessage error = FindImportColumns(ShapeOf(c.text), overrides, layout);
        ASSERT_EQ(error.english, "") << c.name;
        // The layout counts columns from 0 and holds -1 for none, so adding 1 gives the case's
        // numbers, with 0 for none.
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(layout.columns[k] + 1, c.columns[k]) << c.name << " role " << k;
        EXPECT_EQ(layout.temperatureUnit, c.temperatureUnit) << c.name;
        EXPECT_EQ(layout.pressureUnit, c.pressureUnit) << c.name;
        EXPECT_EQ(layout.pressureKind, c.pressureKind) << c.name;
        EXPECT_EQ(layout.station, c.station) << c.name;
        EXPECT_EQ(layout.qualityColumns[0] + 1, c.temperatureQuality) << c.name;
    }
}

TEST(ImportColumnsStage, ShowsWhatItChoseAmongSeveral)
{
    ImportOverrides overrides;
    ImportLayout layout;
    ASSERT_TRUE(FindImportColumns(ShapeOf(kAmbient), overrides, layout).empty());
    // Humidity has a single column here, so no choice was made and no line tells of one.
    EXPECT_EQ(layout.choices,
              (std::vector<std::string>{
                  "time: column 2 \"Simple Date\" (local time), the other time columns are ignored",
                  "temperature: column 3 \"Outdoor Temperature (°C)\" (outdoors), not 6 \"Indoor "
                  "Temperature (°C)\" (indoors)",
                  "pressure: column 7 \"Absolute Pressure (mmHg)\" (station pressure), not 4 "
                  "\"Relative Pressure (mmHg)\" (reduced to sea level)"}));
    // The two lists run side by side, one Japanese text for each English one.
    EXPECT_EQ(layout.choicesJapanese.size(), layout.choices.size());
}

// The rows of a layout found from `text`, read with the row stage alone.
struct ReadRows
{
    ImportLayout layout;
    ImportRows rows;
    std::vector<ImportRowReader::Result> results;
    // Holds an entry for dropped lines too, so that an index means the same line here and in
    // results.
    std::vector<std::array<float, 3>> values;
    ImportMessage implausible;
};

// Goes through the text twice with separate readers: once for the sample that gives the shape and
// layout, then from the first line again for the rows.
ReadRows RowsOf(const std::string& text, const ImportOverrides& overrides = {})
{
    ReadRows out;
    const TableShape shape = ShapeOf(text, overrides);
    EXPECT_TRUE(FindImportColumns(shape, overrides, out.layout).empty());
    // The reader counts into out.rows while it reads, so the tests find the totals there
    // afterwards.
    ImportRowReader reader(out.layout, out.rows);
    ImportTextLines lines(text);
    for (ImportLine line; lines.Next(line);) {
        // Line numbers count from 1 and a table without a header has headerLine 0, so then nothing
        // is skipped.
        if (line.number <= out.layout.headerLine)
            continue;
        WrittenTime t;
        // Made anew for each line, so a value left unset reads as 0 and not as the previous
        // line's.
        std::array<float, 3> values{};
        out.results.push_back(reader.Read(line, t, values));
        out.values.push_back(values);
    }
    // Asked after the last line, because the verdict rests on the share of bad values in the whole
    // column.
    out.implausible = reader.ImplausibleColumn();
    return out;
}

TEST(ImportRowsStage, DropsPoorQualityAndImpossibleValuesAndCountsThem)
{
    using Result = ImportRowReader::Result;
    // The second row loses both values, 17.7 to its quality 4 and 101 to the limit of 100, and so
    // has no reading; the third has none written and is skipped. Quality 5 is good enough, and the
    // unreadable "x" is not counted as poor.
    const ReadRows r =
        RowsOf("年月日時,気温(℃),気温(℃),気温(℃),相対湿度(％),相対湿度(％),相対湿度(％)\n"
               ",,品質情報,均質番号,,品質情報,均質番号\n"
               "2026/10/1 1:00:00,17.6,8,1,100,8,1\n"
               "2026/10/1 2:00:00,17.7,4,1,101,8,1\n"
               "2026/10/1 3:00:00,,1,1,,1,1\n"
               "2026/10/1 4:00:00,17.9,5,1,,0,1\n"
               "2026/10/1 5:00:00,17.9,x,1,50,,1\n"
               "2026/10/1 6:00:00,18.0,8,1,51,8,1\n"
               "2026/10/1 7:00:00,18.1,8,1,52,8,1\n"
               "2026/10/1 8:00:00,18.2,8,1,53,8,1\n");
    // One humidity of six is out of its limits: a failed read, not a column in another unit.
    EXPECT_EQ(r.results,
              (std::vector<Result>{Result::Row, Result::NoReading, Result::Skipped, Result::Row,
                                   Result::Row, Result::Row, Result::Row, Result::Row}));
    EXPECT_EQ(r.values[0][0], 17.6f);
    EXPECT_EQ(r.values[0][1], 100.0f);
    EXPECT_EQ(r.values[3][0], 17.9f);
    // The counts are in the order temperature, humidity, pressure. Empty humidities with quality 1
    // or 0 are not counted as poor, since there was no value to drop.
    EXPECT_EQ(r.rows.poorQuality, (std::array<std::size_t, 3>{1, 0, 0}));
    EXPECT_EQ(r.rows.outOfLimits, (std::array<std::size_t, 3>{0, 1, 0}));
    EXPECT_EQ(r.rows.skippedLines, (std::vector<std::size_t>{5}));
    EXPECT_TRUE(r.implausible.empty());
}

TEST(ImportRowsStage, RefusesAColumnMostlyOutsideItsLimitsNamingTheLikelyUnit)
{
    const struct
    {
        const char* name;
        std::string text;
        std::string english;
    } cases[] = {
        {"inHg as hPa", "time,pressure\n2024-03-04 09:05,29.76\n2024-03-04 09:06,29.8\n",
         "Column 2 \"pressure\" holds pressure such as 29.76, 100% of them outside 300 to 1100 "
         "hPa: it is probably in inHg (--units pressure=inHg)."},
        {"°F as °C in summer", "time,temp\n2024-07-04 09:05,88.1\n2024-07-04 09:06,61\n",
         "Column 2 \"temp\" holds temperature such as 88.1, 50% of them outside -90 to 70 °C: "
         "it is probably in °F (--units temperature=F)."},
        {"Pa as hPa", "time,pressure\n2024-03-04 09:05,101325\n",
         "Column 2 \"pressure\" holds pressure such as 101325, 100% of them outside 300 to 1100 "
         "hPa: it is probably in Pa (--units pressure=Pa)."},
        {"No unit fits", "time,humidity\n2024-03-04 09:05,400\n",
         "Column 2 \"humidity\" holds humidity such as 400, 100% of them outside 0 to 100 %: it "
         "is no humidity column."},
    };
    // One value of two outside the limits, 88.1 beside 61, is enough to refuse a column, where one
    // of six above was not. The unit named is one that brings the value back inside: 29.76 inHg is
    // about 1008 hPa and 101325 Pa is 1013.25 hPa. For a humidity of 400 there is none to name.
    for (const auto& c : cases)
        EXPECT_EQ(RowsOf(c.text).implausible.english, c.english) << c.name;
}

#if !defined(_WIN32)

// The zone is given as a POSIX rule, so the test does not depend on the machine's own zone. Its
// autumn change falls on the last Sunday of October, which was the 31st in 2021.
TEST(ImportMinutesStage, CountsTheReadingsOfTheHourTheClocksWentBack)
{
    // London: on 2021-10-31 the clocks went from 2:00 BST back to 1:00 GMT at 1:00 UTC.
    const ZoneForTest zone("GMT0BST,M3.5.0/1,M10.5.0");
    // Left at its defaults: the times end in "Z" and carry their own offset.
    ImportLayout layout;
    ImportMinutes minutes(layout);
    ImportRows rows;
    std::vector<int> placed;
    // Every five minutes from 23:30 UTC to 2:30 UTC.
    for (int m = -30; m <= 150; m += 5) {
        WrittenTime t;
        // m counts minutes from 0:00 UTC on the 31st. Adding 1440 keeps the remainder positive:
        // -30 becomes 1410, which is 23:30, and the sign of m picks the day before.
        const int h = (m + 1440) % 1440 / 60, mm = (m + 1440) % 60;
        const std::string text = std::string(m < 0 ? "2021-10-30T" : "2021-10-31T") +
                                 (h < 10 ? "0" : "") + std::to_string(h) + ":" +
                                 (mm < 10 ? "0" : "") + std::to_string(mm) + "Z";
        ASSERT_TRUE(ParseWrittenTime(text, t)) << text;
        ImportedRow row;
        ASSERT_TRUE(minutes.Place(t, row)) << text;
        placed.push_back(row.minute);
    }
    // Called once all times are placed and before rows is looked at, since this is the call that
    // hands the counts over.
    minutes.Finish(rows);
    // 1:00 to 1:55 local came twice: twelve readings fell on minutes read already.
    EXPECT_EQ(rows.repeatedMinutes, 12u);
    // Twelve repeated readings lie in the same hour and give one entry, named by its first minute:
    // 60 is 1:00.
    ASSERT_EQ(rows.repeatedHours.size(), 1u);
    EXPECT_EQ(rows.repeatedHours[0].date, MakeDate(2021, 10, 31));
    EXPECT_EQ(rows.repeatedHours[0].minute, 60);
    EXPECT_EQ(placed.front(), 30); // 23:30 UTC is 0:30 BST
    // Index 18 is m = -30 + 18 * 5 = 60. Index 6, at 0:00 UTC, is 1:00 BST and was placed on
    // minute 60 before it.
    EXPECT_EQ(placed[18], 60);     // 1:00 UTC is 1:00 GMT, the second 1:00
    EXPECT_EQ(placed.back(), 150); // 2:30 UTC is 2:30 GMT
}
#endif

TEST(SeaLevel, StationPressureFromSeaLevelIsTheExactInverse)
{
    // Every sea-level value the reduction gives comes back to the very station pressure.
    for (const float altitude : {0.0f, 9.0f, 173.0f, 1500.0f, 3333.0f})
        for (float temperature = -40.0f; temperature <= 45.0f; temperature += 8.5f)
            for (float station = 600.0f; station <= 1080.0f; station += 0.37f) {
                // Made by the reduction itself, so at least one station pressure is known to give
                // exactly this float.
                const float sea = ReduceToSeaLevel(station, temperature, altitude);
                const float back = StationPressureFromSeaLevel(sea, temperature, altitude);
                // The reduced values are compared, bit for bit in effect, and not back with
                // station: neighbouring station pressures can round to the same sea-level float,
                // and either is then a right answer.
                ASSERT_EQ(ReduceToSeaLevel(back, temperature, altitude), sea)
                    << station << " " << temperature << " " << altitude;
            }
    // A written sea-level value (one decimal) turns into the station pressure whose reduction
    // is nearest to it: no float closer.
    for (float sea = 950.0f; sea < 1050.0f; sea += 0.1f) {
        const float back = StationPressureFromSeaLevel(sea, 12.3f, 500.0f);
        // Taken in double, so that the small differences compared below are not rounded once more.
        // The miss need not be 0, because a written value may have no float that reduces to it
        // exactly.
        const double miss = std::fabs(double(ReduceToSeaLevel(back, 12.3f, 500.0f)) - sea);
        // The next float down and the next one up; 2000 merely gives the upward direction. As the
        // reduction rises with pressure, a result that beats both neighbours beats the floats
        // beyond them.
        for (const float other : {std::nextafter(back, 0.0f), std::nextafter(back, 2000.0f)})
            EXPECT_LE(miss, std::fabs(double(ReduceToSeaLevel(other, 12.3f, 500.0f)) - sea));
    }
}

} // namespace
