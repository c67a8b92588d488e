/*
 * Checks which command lines ParseCommandLine accepts, what it says when it refuses one, and which
 * values it hands on. Two tables drive most of it: a case's text goes through CommandLineCases,
 * which puts real paths in place of the placeholders, and then to the parser. The single tests
 * after them look at the parsed fields and at what SelectionOf, StationsAtAltitude and
 * ViewerStartFrom make of them. The last part tests the date parsers directly, without a command
 * line. No test runs the action it asks for, so output files named in the cases are not written.
 */
#include "command_line.h"
#include "long_range_zoom.h"
#include "vantrel_app.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

// "{dir}" in a case stands for an existing folder, "{file}" for an existing plain file.
class CommandLineCases
{
public:
    // Makes the plain file that "{file}" stands for; it is empty and is closed when the
    // constructor ends. The check is an EXPECT because GoogleTest's ASSERT macros return from the
    // function, which a constructor does not allow.
    CommandLineCases()
    {
        QFile file(m_dir.filePath(QStringLiteral("plain.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Builds the argument list from a case's text. The placeholders are replaced first and the
    // line is cut at spaces afterwards, so no argument in a case can hold a space, and there is no
    // quoting. A placeholder may be part of an argument: "{dir}/site" becomes a path below the
    // temporary folder.
    QStringList arguments(const std::string& line) const
    {
        QString text = QString::fromStdString(line);
        text.replace(QStringLiteral("{dir}"), m_dir.path());
        text.replace(QStringLiteral("{file}"), m_dir.filePath(QStringLiteral("plain.txt")));
        // The program's name comes first, as it does in a real argument list, so the case with an
        // empty line still passes one element.
        QStringList list{QStringLiteral("vantrel")};
        // Empty parts are dropped, so doubled spaces do no harm, but an empty value can't be
        // written as a separate word. The cases that need one use the equals form, such as
        // "--with=" or "--site=".
        list += text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return list;
    }
    QString dir() const { return m_dir.path(); }

private:
    // The folder is deleted together with this object. A test must therefore keep its
    // CommandLineCases alive while it parses, because the parser checks that the folders it is
    // given exist.
    QTemporaryDir m_dir;
};

// A line that must be accepted, with the action it must lead to.
struct GoodCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::string line;
    CommandAction action;
};

// Adds nothing of its own; it ties the cases to the test body through GetParam.
class GoodCommandLine : public ::testing::TestWithParam<GoodCase>
{
};

// Compares only the action. The parsed values are left to the single tests below, so a wrong value
// with the right action does not show up here.
TEST_P(GoodCommandLine, IsAccepted)
{
    CommandLineCases cases;
    const CommandLineResult result = ParseCommandLine(cases.arguments(GetParam().line));
    // Stops here on a refusal and prints the parser's message, which tells more than a wrong
    // action would.
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.commandLine.action, GetParam().action);
}

// Many cases sit on the last value allowed, and the refused table holds the next one. One day can
// scroll to 12, and the 20 days from 1 to 20 August to 19. Altitude goes up to 3333, zoom to 24,
// and seven folders may stand beside the main one. When a limit changes, both tables have to
// change. Other cases fix freedoms of the form: options in any of several orders, a period written
// backwards, ".PNG" in capitals, and "-" as the CSV file.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodCommandLine,
    ::testing::Values(
        GoodCase{"Nothing", "", CommandAction::Viewer},
        GoodCase{"Help", "--help", CommandAction::Help},
        GoodCase{"ShortHelp", "-h", CommandAction::Help},
        GoodCase{"Version", "--version", CommandAction::Version},
        GoodCase{"ViewerOnFolder", "--folder {dir}", CommandAction::Viewer},
        GoodCase{"ViewerOnFolderAndPeriod", "--folder {dir} --date 2018-08-01..2018-08-20",
                 CommandAction::Viewer},
        GoodCase{"DayStats", "--folder {dir} --date 2018-08-10 --stats", CommandAction::Stats},
        GoodCase{"EqualsForm", "--folder={dir} --date=2018-08-10 --stats", CommandAction::Stats},
        GoodCase{"LeapDay", "--folder {dir} --date 2020-02-29 --stats", CommandAction::Stats},
        GoodCase{"CsvToStdout", "--folder {dir} --date 2018-08-10 --csv -", CommandAction::Csv},
        GoodCase{"CsvWithAltitude", "--csv out.csv --folder {dir} --date 2018-08-10 --altitude 0",
                 CommandAction::Csv},
        GoodCase{"HighestAltitude", "--folder {dir} --date 2018-08-10 --stats --altitude 3333",
                 CommandAction::Stats},
        GoodCase{"ExportWithEverything",
                 "--folder {dir} --date 2018-08-10 --export day.png --size 1600x600 "
                 "--press-mode 2 --scroll 12 --altitude 500",
                 CommandAction::Export},
        GoodCase{"ExportPeriodLastDay",
                 "--folder {dir} --date 2018-08-20..2018-08-01 --export a.PNG --scroll 19",
                 CommandAction::Export},
        GoodCase{"ExportJoinedHourly", "--folder {dir} --date 2018-08-10 --export d.png --join 60",
                 CommandAction::Export},
        GoodCase{"ExportJoinedAuto", "--folder {dir} --date 2018-08-10 --export d.png --join auto",
                 CommandAction::Export},
        GoodCase{"ViewerJoined", "--folder {dir} --join 10", CommandAction::Viewer},
        GoodCase{"SiteJoined", "--folder {dir} --site {dir} --join auto", CommandAction::Site},
        GoodCase{"LongCsv", "--folder {dir} --date 2016-01-01..2025-12-31 --long --csv -",
                 CommandAction::Csv},
        GoodCase{"LongStatsOneDay", "--folder {dir} --date 2024-02-29 --long --stats",
                 CommandAction::Stats},
        // A century: 1925-01-01 to 2025-03-16 is 36,600 days.
        GoodCase{"LongCentury", "--folder {dir} --date 2025-03-16..1925-01-01 --long --stats",
                 CommandAction::Stats},
        GoodCase{"Site", "--folder {dir} --site {dir}/site", CommandAction::Site},
        GoodCase{"SiteOfADay",
                 "--site {dir} --folder {dir} --date 2018-08-10 --altitude 0 "
                 "--size 1200x500",
                 CommandAction::Site},
        // 2016-01 .. 2025-12 is months 0 to 119.
        GoodCase{"LongExportLastMonth",
                 "--folder {dir} --date 2016-01-15..2025-12-01 --long --export y.png --scroll 119",
                 CommandAction::Export},
        GoodCase{"YearsCsv", "--folder {dir} --date 2016-01-01..2025-12-31 --years --csv -",
                 CommandAction::Csv},
        GoodCase{"YearsStatsCentury",
                 "--folder {dir} --date 2025-03-16..1925-01-01 --years --stats",
                 CommandAction::Stats},
        GoodCase{
            "YearsExport",
            "--folder {dir} --date 2016-01-01..2018-08-10 --years --export y.png --press-mode 2",
            CommandAction::Export},
        GoodCase{"HistoryCsv", "--folder {dir} --date 2018-08-10 --history --csv -",
                 CommandAction::Csv},
        GoodCase{
            "HistoryExport",
            "--folder {dir} --date 2018-08-10 --history --export d.png --join auto --scroll 12",
            CommandAction::Export},
        GoodCase{"HistoryViewer", "--folder {dir} --date 2018-08-10 --history",
                 CommandAction::Viewer},
        GoodCase{"LongExportWhole",
                 "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --zoom fit",
                 CommandAction::Export},
        GoodCase{"LongExportPixelADayScrolled",
                 "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --zoom 1 "
                 "--scroll 3",
                 CommandAction::Export},
        GoodCase{"Import", "--folder {dir} --import {file}", CommandAction::Import},
        GoodCase{"UndoImport", "--folder {dir} --undo-import", CommandAction::UndoImport},
        GoodCase{"ImportWithAltitude", "--folder {dir} --import {file} --altitude 40",
                 CommandAction::Import},
        GoodCase{"ImportMappedDryRun",
                 "--import {file} --folder {dir} --map time=1,pressure=none,dates=dmy "
                 "--units temperature=F,pressure=inHg --dry-run",
                 CommandAction::Import},
        GoodCase{"StatsWithAStation", "--folder {dir} --date 2018-08-10 --stats --with {dir}",
                 CommandAction::Stats},
        GoodCase{"CsvOfSevenStations",
                 "--folder {dir} --date 2018-08-01..2018-08-10 --csv - --with {dir} --with {dir} "
                 "--with {dir} --with {dir} --with {dir} --with {dir} --with {dir}",
                 CommandAction::Csv},
        GoodCase{"LongExportWithStationsNamedAndPlaced",
                 "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --with {dir} "
                 "--names 外,内 --altitudes 100,",
                 CommandAction::Export},
        GoodCase{"SiteWithAStation", "--folder {dir} --site {dir}/www --with {dir}",
                 CommandAction::Site},
        GoodCase{"ViewerWithAStationAtItsAltitude", "--folder {dir} --with {dir} --altitudes ,40",
                 CommandAction::Viewer},
        GoodCase{"SameAltitudeBothWays",
                 "--folder {dir} --date 2018-08-10 --stats --altitude 5 --with {dir} "
                 "--altitudes 5,6",
                 CommandAction::Stats},
        GoodCase{"HistoryExportWithAStation",
                 "--folder {dir} --date 2018-08-10 --history --export d.png --with {dir}",
                 CommandAction::Export},
        GoodCase{"LongExportClosest",
                 "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --zoom 24",
                 CommandAction::Export}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// A line that must be refused, with words the message must hold.
struct BadCase
{
    const char* name;
    std::string line;
    // Matching a part lets a message be extended without touching the table. It should still be
    // specific enough to show which rule refused the line, since a line may be open to more than
    // one objection.
    const char* says; // a part of the one-line message
};

class BadCommandLine : public ::testing::TestWithParam<BadCase>
{
};

// Checks the reason as well as the refusal, so a line turned down for some other fault does not
// pass for the right one.
TEST_P(BadCommandLine, IsRefusedWithOneLine)
{
    CommandLineCases cases;
    const CommandLineResult result = ParseCommandLine(cases.arguments(GetParam().line));
    // The message is looked at only after a refusal; on an accepted line the test ends here.
    ASSERT_FALSE(result.ok());
    // The expected text is read as UTF-8, so a case may hold characters outside ASCII.
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(GetParam().says)))
        << result.error.toStdString();
    // The message has to stay on one line, even where it quotes a value from the command line.
    EXPECT_FALSE(result.error.contains(QLatin1Char('\n')));
}

// The cases cover unknown options, missing values, options that do not go together, and values
// just out of range. The limits mirror the accepted table: scroll 13 for a day and 20 for a 20-day
// period, altitude 3334, join 0 and 181, zoom 0 and 25, and an eighth --with. A range to
// 2025-03-17 is one day longer than the accepted century, 36601 against 36600. The two lists also
// differ: "a," is refused for --names because the second name is empty, while an empty entry in
// --altitudes is allowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(
        BadCase{"UnknownOption", "--bogus", "Unknown option 'bogus'"},
        BadCase{"ImportWithoutFolder", "--import {file}", "--import needs --folder DIR"},
        BadCase{"UndoImportWithoutFolder", "--undo-import", "--undo-import needs --folder DIR"},
        BadCase{"UndoImportWithImport", "--folder {dir} --undo-import --import {file}",
                "--import does not go with --undo-import."},
        BadCase{"ImportWithADate", "--folder {dir} --import {file} --date 2018-08-10",
                "it goes without --date"},
        BadCase{"ImportAndStats", "--folder {dir} --import {file} --stats",
                "--import goes without --stats, --csv, --export and --site."},
        BadCase{"ImportWithAltitudeOutOfRange", "--folder {dir} --import {file} --altitude 5000",
                "--altitude: '5000' is not a whole number 0 to 3333."},
        BadCase{"MapWithoutImport", "--folder {dir} --date 2018-08-10 --stats --map time=1",
                "--map goes with --import only."},
        BadCase{"DryRunWithoutImport", "--folder {dir} --dry-run", "--dry-run goes with --import"},
        BadCase{"MapUnknownKey", "--folder {dir} --import {file} --map colour=2",
                "--map: 'colour=2' is not understood"},
        BadCase{"MapWithoutValue", "--folder {dir} --import {file} --map time",
                "--map: 'time' is no NAME=VALUE."},
        BadCase{"UnitsUnknown", "--folder {dir} --import {file} --units pressure=bar",
                "--units: 'pressure=bar' is not understood"},
        BadCase{"Positional", "--folder {dir} 2018-08-10", "Unexpected argument '2018-08-10'"},
        BadCase{"StatsAlone", "--stats", "need both --folder DIR and --date"},
        BadCase{"StatsWithoutDate", "--folder {dir} --stats", "need both"},
        BadCase{"CsvWithoutFolder", "--date 2018-08-10 --csv -", "need both"},
        BadCase{"MissingFolder", "--folder {dir}/missing --date 2018-08-10 --stats",
                "is not an existing folder"},
        BadCase{"FolderIsAFile", "--folder {file} --date 2018-08-10 --stats",
                "is not an existing folder"},
        BadCase{"MissingFolderForViewer", "--folder {dir}/missing", "is not an existing folder"},
        BadCase{"BadDate", "--folder {dir} --date 2018-02-30 --stats",
                "'2018-02-30' is not a date YYYY-MM-DD or a period YYYY-MM-DD..YYYY-MM-DD"},
        BadCase{"BadDateForViewer", "--date 2018-8-1", "is not a date"},
        BadCase{"CsvWithoutFile", "--folder {dir} --date 2018-08-10 --csv", "Missing value"},
        BadCase{"TwoOutputs", "--folder {dir} --date 2018-08-10 --stats --csv -",
                "only one of --stats, --csv, --export and --site"},
        BadCase{"AltitudeTooHigh", "--folder {dir} --date 2018-08-10 --stats --altitude 3334",
                "not a whole number 0 to 3333"},
        BadCase{"AltitudeNegative", "--folder {dir} --date 2018-08-10 --stats --altitude -1",
                "not a whole number 0 to 3333"},
        BadCase{"AltitudeFraction", "--folder {dir} --date 2018-08-10 --stats --altitude 17.5",
                "not a whole number 0 to 3333"},
        BadCase{"AltitudeForViewer", "--folder {dir} --altitude 100", "--altitude goes with"},
        BadCase{"SizeWithoutExport", "--folder {dir} --date 2018-08-10 --stats --size 800x600",
                "--size goes with --export or --site"},
        BadCase{"ScrollForViewer", "--scroll 2", "--scroll goes with --export only"},
        BadCase{"ExportNotPng", "--folder {dir} --date 2018-08-10 --export day.jpg",
                "ending in .png"},
        BadCase{"SizeZero", "--folder {dir} --date 2018-08-10 --export a.png --size 0x600",
                "is not WxH"},
        BadCase{"SizeCapitalX", "--folder {dir} --date 2018-08-10 --export a.png --size 8X6",
                "is not WxH"},
        BadCase{"SizeHalf", "--folder {dir} --date 2018-08-10 --export a.png --size 800x",
                "is not WxH"},
        BadCase{"SizeTooLarge", "--folder {dir} --date 2018-08-10 --export a.png --size 16385x8",
                "is not WxH"},
        BadCase{"PressMode3", "--folder {dir} --date 2018-08-10 --export a.png --press-mode 3",
                "'3' is not 0 (measured), 1 (sea level) or 2 (both)"},
        BadCase{"ScrollPastDay", "--folder {dir} --date 2018-08-10 --export a.png --scroll 13",
                "0 to 12 for this day"},
        BadCase{"ScrollPastPeriod",
                "--folder {dir} --date 2018-08-20..2018-08-01 --export a.png --scroll 20",
                "0 to 19 for this period"},
        BadCase{"JoinZero", "--folder {dir} --date 2018-08-10 --export a.png --join 0",
                "--join: '0' is not auto or a whole number 1 to 180"},
        BadCase{"Join181", "--folder {dir} --date 2018-08-10 --export a.png --join 181",
                "'181' is not auto or a whole number 1 to 180"},
        BadCase{"JoinText", "--folder {dir} --date 2018-08-10 --export a.png --join hourly",
                "'hourly' is not auto"},
        BadCase{"JoinAutoCapitals", "--join AUTO", "'AUTO' is not auto"},
        BadCase{"JoinSigned", "--join +10", "'+10' is not auto"},
        BadCase{"JoinWithoutValue", "--folder {dir} --join", "Missing value"},
        BadCase{"JoinWithStats", "--folder {dir} --date 2018-08-10 --stats --join 10",
                "--join goes with --export, --site or the viewer"},
        BadCase{"SiteWithoutFolder", "--site {dir}", "--site needs --folder DIR"},
        BadCase{"SiteWithoutName", "--folder {dir} --site=", "--site needs the folder"},
        BadCase{"SiteIntoAFile", "--folder {dir} --site {file}", "is a file, not a folder"},
        BadCase{"SiteOfAPeriod", "--folder {dir} --site {dir} --date 2018-08-01..2018-08-10",
                "--date is the page's one day YYYY-MM-DD, not a period"},
        BadCase{"SiteAndExport", "--folder {dir} --site {dir} --export a.png",
                "only one of --stats, --csv, --export and --site"},
        BadCase{"SiteLong", "--folder {dir} --site {dir} --date 2018-08-10 --long",
                "--long goes with --stats, --csv or --export"},
        BadCase{"SitePressMode", "--folder {dir} --site {dir} --press-mode 1",
                "--press-mode goes with --export only"},
        BadCase{"LongOverACentury", "--folder {dir} --date 1925-01-01..2025-03-17 --long --csv -",
                "the long range has 36601 days; at most 36600 can be loaded"},
        BadCase{"LongForViewer", "--folder {dir} --date 2016-01-01..2025-12-31 --long",
                "--long goes with --stats, --csv or --export"},
        BadCase{"LongScrollPastLastMonth",
                "--folder {dir} --date 2016-01-15..2025-12-01 --long --export y.png --scroll 120",
                "0 to 119 for this long range"},
        BadCase{"HistoryWithAPeriod",
                "--folder {dir} --date 2018-08-01..2018-08-10 --history --csv -",
                "--history goes with one day --date D, not with a period"},
        BadCase{"HistoryWithAPeriodForViewer",
                "--folder {dir} --date 2018-08-01..2018-08-10 --history", "not with a period"},
        BadCase{"HistoryWithLong", "--folder {dir} --date 2018-08-10 --long --history --csv -",
                "--history goes with one day, not with --long"},
        BadCase{"HistoryWithYears",
                "--folder {dir} --date 2016-01-01..2018-08-10 --years --history --csv -",
                "--history goes with one day, not with --years"},
        BadCase{"HistoryWithStats", "--folder {dir} --date 2018-08-10 --history --stats",
                "--history goes with --csv, --export or the viewer"},
        BadCase{"YearsOneDay", "--folder {dir} --date 2018-08-10 --years --stats",
                "--years needs a period --date D1..D2, not one day"},
        BadCase{"YearsWithLong",
                "--folder {dir} --date 2016-01-01..2018-08-10 --years --long --csv -",
                "--years goes without --long"},
        BadCase{"YearsForViewer", "--folder {dir} --date 2016-01-01..2018-08-10 --years",
                "--years goes with --stats, --csv or --export"},
        BadCase{"YearsOverACentury", "--folder {dir} --date 1925-01-01..2025-03-17 --years --stats",
                "the years have 36601 days; at most 36600 can be loaded"},
        BadCase{"YearsScroll",
                "--folder {dir} --date 2016-01-01..2018-08-10 --years --export y.png --scroll 1",
                "0 to 0 for this range of years"},
        BadCase{"ZoomZero",
                "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --zoom 0",
                "--zoom: '0' is not fit or a whole number of pixels a day 1 to 24."},
        BadCase{"Zoom25",
                "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --zoom 25",
                "--zoom: '25' is not fit or a whole number of pixels a day 1 to 24."},
        BadCase{"ZoomText",
                "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png --zoom abc",
                "--zoom: 'abc' is not fit"},
        BadCase{"ZoomWithoutLong", "--folder {dir} --date 2018-08-10 --export d.png --zoom fit",
                "--zoom goes with --long --export only."},
        BadCase{"WithMissingFolder", "--folder {dir} --date 2018-08-10 --stats --with {dir}/no",
                "--with: '"},
        BadCase{"WithAFile", "--folder {dir} --date 2018-08-10 --stats --with {file}",
                "is not an existing folder"},
        BadCase{"WithEmpty", "--folder {dir} --date 2018-08-10 --stats --with=",
                "--with: '' is not an existing folder."},
        BadCase{"EightWiths",
                "--folder {dir} --date 2018-08-10 --stats --with {dir} --with {dir} --with {dir} "
                "--with {dir} --with {dir} --with {dir} --with {dir} --with {dir}",
                "--with: at most 7 folders beside the main one, 8 given."},
        BadCase{"NamesWithoutWith", "--folder {dir} --date 2018-08-10 --stats --names a",
                "--names goes with --with DIR"},
        BadCase{"AltitudesWithoutWith", "--folder {dir} --altitudes ,", "--altitudes goes with"},
        BadCase{"NamesTooFew", "--folder {dir} --date 2018-08-10 --stats --with {dir} --names a",
                "--names: 1 entries for 2 folders"},
        BadCase{"NamesTooMany",
                "--folder {dir} --date 2018-08-10 --stats --with {dir} --names a,b,c",
                "--names: 3 entries for 2 folders"},
        BadCase{"NameEmpty", "--folder {dir} --date 2018-08-10 --stats --with {dir} --names a,",
                "--names: name 2 is empty."},
        BadCase{"AltitudesTooFew",
                "--folder {dir} --date 2018-08-10 --stats --with {dir} --with {dir} "
                "--altitudes 1,2",
                "--altitudes: 2 entries for 3 folders"},
        BadCase{"AltitudeTooHighForAStation",
                "--folder {dir} --date 2018-08-10 --stats --with {dir} --altitudes ,3334",
                "--altitudes: '3334' is not a whole number 0 to 3333."},
        BadCase{"AltitudeSignedForAStation",
                "--folder {dir} --date 2018-08-10 --stats --with {dir} --altitudes 1,-2",
                "'-2' is not a whole number"},
        BadCase{"AltitudesDisagree",
                "--folder {dir} --date 2018-08-10 --stats --altitude 100 --with {dir} "
                "--altitudes 200,5",
                "--altitudes: the main folder's 200 m differs from --altitude 100."},
        BadCase{"MainAltitudeForViewer", "--folder {dir} --with {dir} --altitudes 5,6",
                "the viewer keeps its own altitude for the main folder"},
        BadCase{"WithYears",
                "--folder {dir} --date 2016-01-01..2018-08-10 --years --stats --with {dir}",
                "--with goes without --years"},
        BadCase{"WithHistoryCsv", "--folder {dir} --date 2018-08-10 --history --csv - --with {dir}",
                "--with goes without --history --csv"},
        BadCase{"WithImport", "--folder {dir} --import {file} --with {dir}",
                "--with does not go with --import."},
        BadCase{"ZoomWithoutExport",
                "--folder {dir} --date 2016-01-01..2025-12-31 --long --csv - --zoom 1",
                "--zoom goes with --long --export only."}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Gives each option a value of its own, so that a mix-up between two fields would show. The scroll
// of 4 must stay within the 0 to 19 that this 20-day period allows, or the line would be refused
// before its values could be compared.
TEST(CommandLine, KeepsTheValuesItChecked)
{
    CommandLineCases cases;
    const CommandLineResult result = ParseCommandLine(
        cases.arguments("--folder {dir} --date 2018-08-20..2018-08-01 --export p.png "
                        "--size 1600x600 --press-mode 1 --scroll 4 --altitude 0 --join 30"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const CommandLine& cl = result.commandLine;
    EXPECT_EQ(cl.folder, cases.dir());
    ASSERT_TRUE(cl.date);
    EXPECT_TRUE(cl.date->period);
    // The dates stay in the order they were typed, the later one first here. Code that needs the
    // earlier date has to compare the two itself.
    EXPECT_EQ(cl.date->first, MakeDate(2018, 8, 20));
    EXPECT_EQ(cl.date->second, MakeDate(2018, 8, 1));
    EXPECT_EQ(cl.outputPath, QStringLiteral("p.png"));
    EXPECT_EQ(cl.size, QSize(1600, 600));
    EXPECT_EQ(cl.pressMode, 1);
    EXPECT_EQ(cl.scroll, 4);
    // Zero is a real altitude and must not be taken for "not given", which would yield the default
    // of 173.
    EXPECT_EQ(cl.altitude, 0);
    EXPECT_EQ(cl.join, 30);
}

// Follows --with, --names and --altitudes through three lines on the same folders: defaults,
// everything given, and no stations at all. Entry 0 of both lists belongs to the main folder and
// entry i + 1 to stations[i], so two stations need three entries.
TEST(CommandLine, StationsAreNamedAndPlacedInOrder)
{
    CommandLineCases cases;
    // The folders must exist before parsing, because --folder and --with refuse a missing one.
    for (const char* sub : {"main", "inside", "cabin"})
        ASSERT_TRUE(QDir(cases.dir()).mkpath(QString::fromLatin1(sub)));
    // The slash after "cabin" is deliberate: the station's name must still come out as "cabin" and
    // not as an empty string.
    const std::string stations = "--with {dir}/inside --with {dir}/cabin/";

    // The defaults: each folder's own name, the main one's altitude.
    CommandLineResult result = ParseCommandLine(
        cases.arguments("--folder {dir}/main --date 2018-08-10 --stats --altitude 40 " + stations));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    CommandLine cl = result.commandLine;
    EXPECT_EQ(cl.mainStationName, QStringLiteral("main"));
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(cl.stations.size(), 2u);
    // Without --altitudes the station's own altitude stays empty. The parser does not copy the
    // main folder's 40 into it, so "not given" can still be told from "given as 40".
    EXPECT_EQ(cl.stations[0], (Station{cases.dir() + QStringLiteral("/inside"),
                                       QStringLiteral("inside"), std::nullopt}));
    EXPECT_EQ(cl.stations[1].name, QStringLiteral("cabin"));
    EXPECT_EQ(cl.altitude, 40);
    // StationsAtAltitude is where the gap is filled: cabin has no altitude of its own and takes
    // the main folder's 40.
    EXPECT_EQ(StationsAtAltitude(cl)[1].altitude, 40);

    // Named and placed: the first entries are the main folder's, an empty altitude the main one's.
    result =
        ParseCommandLine(cases.arguments("--folder {dir}/main --date 2018-08-10 --csv - " +
                                         stations + " --names 外,居間,小屋 --altitudes 12,,900"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    cl = result.commandLine;
    // The three names are dealt out in order: the first to the main folder, the second to inside,
    // the third to cabin. They also show that text outside ASCII comes through unchanged.
    EXPECT_EQ(cl.mainStationName, QStringLiteral("外"));
    EXPECT_EQ(cl.stations[0].name, QStringLiteral("居間"));
    EXPECT_EQ(cl.stations[1].name, QStringLiteral("小屋"));
    // No --altitude is given here, so the 12 comes from the first entry of --altitudes. Where both
    // are given they must agree, as the cases SameAltitudeBothWays and AltitudesDisagree show.
    EXPECT_EQ(cl.altitude, 12);
    // "12,,900" has an empty middle entry, which keeps its place in the list: inside gets no
    // altitude, and 900 still goes to cabin.
    EXPECT_EQ(cl.stations[0].altitude, std::nullopt);
    EXPECT_EQ(cl.stations[1].altitude, 900);
    // The empty entry resolves to the main folder's 12, just as a missing list did with 40 above.
    EXPECT_EQ(StationsAtAltitude(cl)[0].altitude, 12);

    // Without --with nothing changes.
    result = ParseCommandLine(cases.arguments("--folder {dir}/main --date 2018-08-10 --stats"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.commandLine.stations.empty());
    // The main folder's name is filled in only when there are stations beside it, so it stays
    // empty here although the folder is called "main".
    EXPECT_TRUE(result.commandLine.mainStationName.isEmpty());
}

// Both lines cover the same ten years; only the first has --long, and it has its dates reversed.
// The dates must come through either way, while the mode must follow the flag.
TEST(CommandLine, LongSelectsTheLongRangeMode)
{
    CommandLineCases cases;
    for (const char* line : {"--folder {dir} --date 2025-12-31..2016-01-01 --long --stats",
                             "--folder {dir} --date 2016-01-01..2025-12-31 --stats"}) {
        const CommandLineResult result = ParseCommandLine(cases.arguments(line));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const SelectionState s = SelectionOf(result.commandLine);
        // The expected mode is taken from the parsed flag, so this line ties SelectionOf to
        // longRange and needs no separate expectation for each line.
        EXPECT_EQ(s.m_dateMode,
                  result.commandLine.longRange ? DateMode::LongRange : DateMode::Period)
            << line;
        // Compared as the smaller and the larger date, because the first line gives them backwards
        // and the order is not what this test is about.
        EXPECT_EQ(std::min(s.m_firstDate, s.m_secondDate), MakeDate(2016, 1, 1));
        EXPECT_EQ(std::max(s.m_firstDate, s.m_secondDate), MakeDate(2025, 12, 31));
    }
}

// A site needs no date, unlike --stats, --csv and --export, which are refused without one. The
// parser leaves the date empty and does not put in a day of its own.
TEST(CommandLine, SiteShowsTodayUnlessADayIsGiven)
{
    CommandLineCases cases;
    const CommandLineResult result =
        ParseCommandLine(cases.arguments("--folder {dir} --site {dir}/www --size 800x400"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const CommandLine& cl = result.commandLine;
    // The site's folder arrives in outputPath, the field that also holds an export's file. Nothing
    // here creates "www", so a target folder that does not exist yet is accepted.
    EXPECT_EQ(cl.outputPath, cases.dir() + QStringLiteral("/www"));
    EXPECT_FALSE(cl.date);
    EXPECT_EQ(cl.size, QSize(800, 400));
    // The altitude default applies to a site as it does to an export.
    EXPECT_EQ(cl.altitude, 173);
}

// Years is a date mode of its own, whereas history is a separate flag beside the one-day mode. The
// test holds the two apart in the command line, in the selection and in what the viewer starts
// with.
TEST(CommandLine, YearsAndHistoryNameTheirSelection)
{
    CommandLineCases cases;
    const CommandLineResult years =
        ParseCommandLine(cases.arguments("--folder {dir} --date 2018-08-10..2016-01-01 --years "
                                         "--csv -"));
    ASSERT_TRUE(years.ok()) << years.error.toStdString();
    const SelectionState s = SelectionOf(years.commandLine);
    EXPECT_EQ(s.m_dateMode, DateMode::Years);
    // SelectionOf keeps the order of the dates as typed, so the first may be the later one.
    EXPECT_EQ(s.m_firstDate, MakeDate(2018, 8, 10));
    EXPECT_EQ(s.m_secondDate, MakeDate(2016, 1, 1));
    EXPECT_FALSE(years.commandLine.history);

    // With no output option this line opens the viewer, one of the places where --history is
    // allowed.
    const CommandLineResult history =
        ParseCommandLine(cases.arguments("--folder {dir} --date 2018-08-10 --history"));
    ASSERT_TRUE(history.ok()) << history.error.toStdString();
    EXPECT_TRUE(history.commandLine.history);
    // History leaves the mode at OneDay, so code that looks only at the date mode cannot tell the
    // two apart and must read the flag.
    EXPECT_EQ(SelectionOf(history.commandLine).m_dateMode, DateMode::OneDay);
    EXPECT_TRUE(ViewerStartFrom(history.commandLine).history) << "for this run";
    // Checked with a line that lacks --history as well, so a flag that was always set would fail.
    EXPECT_FALSE(ViewerStartFrom(years.commandLine).history);
}

// Zero can stand for auto without a clash, because "--join 0" is refused and typed numbers run
// from 1 to 180. Code that uses the value must test for 0 before taking it as a number.
TEST(CommandLine, JoinAutoIsZero)
{
    CommandLineCases cases;
    const CommandLineResult result = ParseCommandLine(cases.arguments("--join auto"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.commandLine.join, 0);
}

// Tells three outcomes apart: no --zoom leaves the value empty, "fit" gives kWholeRange, and a
// number is kept as it is. The numbers tried, 1 and 24, are the two ends of the allowed range.
TEST(CommandLine, ZoomFitIsTheWholeRangeAndANumberIsPixelsADay)
{
    CommandLineCases cases;
    const std::string line = "--folder {dir} --date 2016-01-01..2025-12-31 --long --export y.png";
    // The first element spells out its type, and the braces after it are converted to that type.
    // Each option starts with a space because it is appended directly to the line; the empty one
    // leaves the line as it is.
    for (const auto& [zoom, want] : {std::pair<const char*, std::optional<int>>{"", std::nullopt},
                                     {" --zoom fit", kWholeRange},
                                     {" --zoom 1", 1},
                                     {" --zoom 24", 24}}) {
        const CommandLineResult result = ParseCommandLine(cases.arguments(line + zoom));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.commandLine.zoom, want) << zoom;
    }
}

// Shows what a line leaves open: the altitude gets its default of 173, while size, press mode,
// scroll and join stay unset, so later code can tell that they were not given.
TEST(CommandLine, DefaultsAreTheProfileDefaults)
{
    CommandLineCases cases;
    const CommandLineResult result =
        ParseCommandLine(cases.arguments("--folder {dir} --date 2018-08-10 --export d.png"));
    ASSERT_TRUE(result.ok());
    const CommandLine& cl = result.commandLine;
    EXPECT_EQ(cl.altitude, 173);
    EXPECT_FALSE(cl.date->period);
    // A single day fills both ends with the same date. Only the period flag distinguishes it from
    // a period that starts and ends on one day.
    EXPECT_EQ(cl.date->first, cl.date->second);
    // The size is empty, not a default size; whoever draws the picture has to choose one.
    EXPECT_FALSE(cl.size);
    EXPECT_FALSE(cl.pressMode);
    EXPECT_FALSE(cl.scroll);
    EXPECT_FALSE(cl.join);
}

// A text and whether ParseDate must take it as a date.
struct DateCase
{
    const char* text;
    bool valid;
};

class StrictDate : public ::testing::TestWithParam<DateCase>
{
};

// Checks acceptance for each text and, for an accepted one, that the parts are those in the text.
// That catches a parser that accepts a date but moves it to another day.
TEST_P(StrictDate, OnlyRealDatesInFullForm)
{
    const auto date = ParseDate(GetParam().text);
    EXPECT_EQ(date.has_value(), GetParam().valid);
    // Only accepted texts get this far, which the erase calls below rely on: on a text shorter
    // than seven characters erase(7, 1) would throw.
    if (date) {
        const DateParts d = SplitDate(*date);
        // Both sides become one number. "2018-08-10" loses the dash at 7, then the one at 4, and
        // reads 20180810; the parts give 2018 * 10000 + 8 * 100 + 10, the same. The later dash
        // goes first, since removing the earlier one would shift it. For "0001-01-01" both sides
        // are 10101.
        EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day,
                  std::stoi(std::string(GetParam().text).erase(7, 1).erase(4, 1)));
    }
}

// The leap days cover the whole Gregorian rule: 2020 and 2000 have one, 2019 and 1900 do not.
// Other texts fail on form alone: a missing zero, slashes, a space at either end. "+018-08-10" has
// the right length and dashes in the right places, so it is refused only if the digits themselves
// are checked. Tests are named by index, because the texts hold dashes and spaces that a test name
// may not contain.
INSTANTIATE_TEST_SUITE_P(
    Dates, StrictDate,
    ::testing::Values(
        DateCase{"2018-08-10", true}, DateCase{"2020-02-29", true}, DateCase{"2000-02-29", true},
        DateCase{"0001-01-01", true}, DateCase{"2018-12-31", true}, DateCase{"2019-02-29", false},
        DateCase{"1900-02-29", false}, DateCase{"2018-02-30", false}, DateCase{"2018-04-31", false},
        DateCase{"2018-13-01", false}, DateCase{"2018-00-10", false}, DateCase{"2018-08-00", false},
        DateCase{"2018-8-1", false}, DateCase{"2018-08-1", false}, DateCase{"18-08-10", false},
        DateCase{"2018/08/10", false}, DateCase{" 2018-08-10", false},
        DateCase{"2018-08-10 ", false}, DateCase{"+018-08-10", false},
        DateCase{"2018-08-1x", false}, DateCase{"", false}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::to_string(info.index); });

// Tests the splitting at ".." apart from the rest of the command line.
TEST(DateArgument, PeriodNeedsTwoGoodDates)
{
    EXPECT_TRUE(ParseDateArgument(QStringLiteral("2018-08-01..2018-08-01")));
    // The same day twice is still a period. The flag records how the argument was written, not
    // whether the dates differ.
    EXPECT_TRUE(ParseDateArgument(QStringLiteral("2018-08-01..2018-08-01"))->period);
    // One side missing, a third dot that belongs to neither date, a day that does not exist, and
    // the wrong separator. The last text is a single date with full-width digits: Unicode counts
    // them as digits, so a check that asks only for a digit would let them through.
    for (const char* bad : {"2018-08-01..", "..2018-08-01", "2018-08-01...2018-08-02",
                            "2018-08-01..2018-02-30", "2018-08-01--2018-08-02", "２０１８-08-01"})
        EXPECT_FALSE(ParseDateArgument(QString::fromUtf8(bad))) << bad;
}

} // namespace
