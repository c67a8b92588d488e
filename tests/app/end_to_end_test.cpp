// Runs the built vantrel and vantrel-simlog binaries the way a script would.

#include "almanac.h"
#include "day_history.h"
#include "day_series.h"
#include "history_report.h"
#include "long_range.h"
#include "long_range_records.h"
#include "long_range_report.h"
#include "period_series.h"
#include "program_run.h"
#include "years_report.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace {

// The whole text has to be one number: from_chars stops at the first character that does not fit,
// so "21.5x" leaves end short of the text's end and fails, as does an empty field.
float ReadFloat(const QByteArray& text)
{
    // from_chars leaves the value alone when it cannot parse. NaN compares unequal to everything,
    // so the caller's EXPECT_EQ then fails too instead of matching by accident.
    float value = std::numeric_limits<float>::quiet_NaN();
    const auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), value);
    // This has to be an EXPECT: a gtest ASSERT returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(ec == std::errc() && end == text.constData() + text.size()) << text.toStdString();
    return value;
}

// Checks the JSON extremes against the library's, float for float, and their key order.
void ExpectExtremes(const QByteArray& json, const ReadingExtremes& e)
{
    // An absent object or key does not stop the parse here: it reads as an empty object and then
    // as 0. The position check in the loop is what reports a missing key.
    const QJsonObject x =
        QJsonDocument::fromJson(json).object()[QStringLiteral("extremes")].toObject();
    // The order of this table is the order the keys must have in the output, so a new key goes in
    // at the place where the program prints it.
    const std::pair<const char*, float> fields[] = {
        {"maxTemperature", e.maxTemperature},
        {"maxHumidity", e.maxHumidity},
        {"maxPressure", e.maxPressure},
        {"minTemperature", e.minTemperature},
        {"minHumidity", e.minHumidity},
        {"minPressure", e.minPressure},
        {"maxSeaLevelPressure", e.maxSeaLevelPressure},
        {"minSeaLevelPressure", e.minSeaLevelPressure},
    };
    // Starting at -1 lets the first key stand anywhere, even at 0, while a key that is not found
    // gives -1, which is not greater and fails.
    qsizetype last = -1;
    for (const auto& [name, value] : fields) {
        // QJsonValue holds a double. Narrowing it to float first is needed for equality, because a
        // value such as 21.6 differs as a double from the same float widened.
        EXPECT_EQ(float(x[QLatin1String(name)].toDouble()), value) << name;
        // The order is looked up in the raw text because QJsonObject does not keep the order in
        // which the keys were written. The quotes and the colon make the match a whole key.
        const qsizetype at = json.indexOf(QByteArray("\"") + name + "\":");
        EXPECT_GT(at, last) << name << " out of order";
        last = at;
    }
}

// gtest builds a new fixture object for each test, so each one starts with its own empty temporary
// directory and can run alone or in any order. The directory is deleted with the fixture.
class EndToEnd : public ::testing::Test
{
protected:
    // This gives just a path and creates nothing. Tests that call Simulate count on it to make the
    // folder; the others call mkpath first, since vantrel refuses a folder that does not exist.
    // Files a test exports go beside it in m_dir, so they do not mix with the data files.
    QString folder() const { return m_dir.filePath(QStringLiteral("data")); }
    // The library takes the path as bytes, so it is encoded the way Qt encodes file names for the
    // system. That lets the test and the program open the same folder.
    std::string folderBytes() const { return QFile::encodeName(folder()).toStdString(); }
    // Puts --folder in front of the test's own arguments, so a test lists just what it is about.
    // Tests that need another folder or another environment call RunProgram themselves.
    Outcome vantrel(const QStringList& arguments) const
    {
        return RunProgram(kVantrel, QStringList{QStringLiteral("--folder"), folder()} + arguments);
    }

    QTemporaryDir m_dir;
};

TEST_F(EndToEnd, SixtySimulatedDaysThenPeriodStats)
{
    // August 1 to September 29 is 31 + 29 = 60 days, the longest period that loads; the next test
    // shows 61 being turned down.
    Simulate(folder(), {"--from", "2018-08-01", "--to", "2018-09-29", "--seed", "3"});
    // The dates are given newest first on purpose: either order has to name the same period, as
    // the library call below, oldest first, confirms.
    const Outcome run = vantrel({"--date", "2018-09-29..2018-08-01", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    // A day has 288 bins of five minutes, and 60 * 288 = 17280. No gaps were asked for, so every
    // bin must be present.
    EXPECT_TRUE(run.out.startsWith("{\"mode\":\"period\",\"status\":\"Loaded\",\"dayCount\":60,"
                                   "\"presentBins\":17280,\"extremes\":{"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith("}}\n"));

    std::vector<PeriodBin> bins;
    ReadingExtremes extremes;
    int dayCount = 0;
    // The run above gives no --altitude, so the 173 here must equal the program's default; if that
    // default changes, the sea-level values stop matching.
    ASSERT_EQ(LoadPeriodSeries(folderBytes(), MakeDate(2018, 8, 1), MakeDate(2018, 9, 29), 173,
                               bins, extremes, dayCount),
              Loaded);
    ExpectExtremes(run.out, extremes);
    // The simulated station is near 990 hPa in a Japanese summer.
    EXPECT_GT(extremes.maxTemperature, 25);
    EXPECT_LT(extremes.maxTemperature, 40);
    EXPECT_GT(extremes.minPressure, 950);
    EXPECT_LT(extremes.maxPressure, 1030);
}

TEST_F(EndToEnd, PeriodTooLongAsJson)
{
    Simulate(folder(), {"--from", "2018-08-01", "--to", "2018-08-01"});
    // 31 days of August and 30 of September make 61, one more than a period may have.
    const Outcome run = vantrel({"--date", "2018-08-01..2018-09-30", "--stats"});
    // With --stats the refusal is a result, told by the status in the JSON, so the exit code stays
    // 0. The same refusal with --csv exits with 2, as CsvIsWrittenWholeOrNotAtAll checks.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "{\"mode\":\"period\",\"status\":\"PeriodTooLong\",\"dayCount\":61}\n");
}

TEST_F(EndToEnd, DayStatsAndCsvAgreeWithTheLibrary)
{
    Simulate(folder(), {"--from", "2018-08-09", "--to", "2018-08-10", "--gaps", "4", "--duplicates",
                        "6", "--until", "18:00", "--partial-last-line"});
    // The library's reading of the same files is the reference for both runs below. It must use
    // the altitude they are given, 500, or the sea-level values differ.
    auto day = std::make_unique<DaySeries>();
    ASSERT_EQ(LoadDaySeries(folderBytes(), 2018, 8, 10, 500, *day), Loaded);
    int present = 0;
    for (auto p : day->present)
        present += p;
    // Gaps leave minutes out; the last line, 18:00, has no CR LF and is not read.
    EXPECT_LT(present, 18 * 60);
    // The index is the minute of the day, so 18 * 60 = 1080 is 18:00, the line that was cut short.
    EXPECT_EQ(day->present[18 * 60], 0);

    const Outcome stats = vantrel({"--date", "2018-08-10", "--stats", "--altitude", "500"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    EXPECT_TRUE(stats.out.startsWith("{\"mode\":\"day\",\"status\":\"Loaded\",\"presentMinutes\":" +
                                     QByteArray::number(present) + ",\"extremes\":{"))
        << stats.out.toStdString();
    ExpectExtremes(stats.out, day->extremes);

    const QString csvPath = m_dir.filePath(QStringLiteral("day.csv"));
    const Outcome csv = vantrel({"--date", "2018-08-10", "--csv", csvPath, "--altitude", "500"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // With --csv and a file name the rows go to the file, and stdout has to stay empty.
    EXPECT_TRUE(csv.out.isEmpty());
    QFile file(csvPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), present + 2); // header, rows, and the empty text after the last \n
    EXPECT_EQ(lines.front(), "time,temperature,humidity,pressure,sea_level_pressure");
    EXPECT_TRUE(lines.back().isEmpty());
    for (int r = 1; r <= present; ++r) {
        const QList<QByteArray> f = lines[r].split(',');
        ASSERT_EQ(f.size(), 5) << lines[r].toStdString();
        // Exactly "HH:MM" is needed for the slicing below: left(2) is the hour and mid(3) the
        // minute, so "17:59" becomes 17 * 60 + 59 = 1079.
        ASSERT_EQ(f[0].size(), 5);
        const auto i = std::size_t(f[0].left(2).toInt() * 60 + f[0].mid(3).toInt());
        // A row for a minute the library has no reading for stops the test here, before values
        // that mean nothing are compared.
        ASSERT_EQ(day->present[i], 1) << f[0].toStdString();
        // Exact equality is meant. It holds as long as the CSV prints enough digits for a float to
        // read back as the same float.
        EXPECT_EQ(ReadFloat(f[1]), day->temperature[i]);
        EXPECT_EQ(ReadFloat(f[2]), day->humidity[i]);
        EXPECT_EQ(ReadFloat(f[3]), day->pressure[i]);
        EXPECT_EQ(ReadFloat(f[4]), day->seaLevelPressure[i]);
    }
}

TEST_F(EndToEnd, PeriodCsvToStdoutAgreesWithTheBins)
{
    // The period crosses a New Year, so the day part of each row's time has to change year as
    // well. With one of the four days missing, at most 3 * 288 = 864 bins can be present.
    Simulate(folder(),
             {"--from", "2018-12-30", "--to", "2019-01-02", "--gaps", "3", "--missing-days", "1"});
    std::vector<PeriodBin> bins;
    ReadingExtremes extremes;
    int dayCount = 0;
    ASSERT_EQ(LoadPeriodSeries(folderBytes(), MakeDate(2018, 12, 30), MakeDate(2019, 1, 2), 173,
                               bins, extremes, dayCount),
              Loaded);
    int present = 0;
    for (const PeriodBin& b : bins)
        present += b.present;
    EXPECT_LT(present, 3 * 288); // one of the four days has no file

    const Outcome run = vantrel({"--date", "2019-01-02..2018-12-30", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> lines = run.out.split('\n');
    // Bins without readings get no row, so the rows are the present bins plus the header and the
    // empty piece after the last newline.
    ASSERT_EQ(lines.size(), present + 2);
    // The rows run oldest first although the command line names the newest day first.
    const char* const days[] = {"2018-12-30", "2018-12-31", "2019-01-01", "2019-01-02"};
    int row = 1;
    // The bins of all days lie end to end, so i / 288 is the day and i % 288 the bin within it.
    // The row number moves on only for present bins, which keeps the two in step across gaps and
    // the missing day.
    for (std::size_t i = 0; i < bins.size(); ++i) {
        if (!bins[i].present)
            continue;
        const QList<QByteArray> f = lines[row++].split(',');
        ASSERT_EQ(f.size(), 9);
        const int bin = int(i % 288);
        // For i = 300 the day is 1, 2018-12-31, and the bin is 12, so the text is "2018-12-31
        // 01:00": twelve bins make an hour and each is five minutes long.
        EXPECT_EQ(f[0], QByteArray(days[i / 288]) + ' ' +
                            QByteArray::number(bin / 12).rightJustified(2, '0') + ':' +
                            QByteArray::number(bin % 12 * 5).rightJustified(2, '0'));
        const PeriodBin& b = bins[i];
        // Lowest before highest for each quantity, in column order. The last two are the sea-level
        // values that belong to the lowest and the highest pressure.
        const float want[] = {b.minTemperature,        b.maxTemperature,       b.minHumidity,
                              b.maxHumidity,           b.minPressure,          b.maxPressure,
                              b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure};
        // Field 0 is the time, so value k stands in field k + 1.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(ReadFloat(f[k + 1]), want[k]) << f[0].toStdString() << " field " << k;
    }
}

TEST_F(EndToEnd, FolderWithoutFilesIsNotAnError)
{
    // The folder has to exist for this test: an empty folder is a valid answer without readings,
    // while a missing one is a usage error with exit code 2.
    ASSERT_TRUE(QDir().mkpath(folder()));
    const Outcome day = vantrel({"--date", "2018-08-10", "--stats"});
    EXPECT_EQ(day.exitCode, 0);
    EXPECT_TRUE(day.out.startsWith(
        "{\"mode\":\"day\",\"status\":\"NoFile\",\"presentMinutes\":0,\"extremes\":{"));
    // A single day without a file says NoFile, but a period over the same empty folder says Loaded
    // with 0 bins. Scripts have to look at presentBins, not just at the status.
    const Outcome period = vantrel({"--date", "2018-08-10..2018-08-12", "--stats"});
    EXPECT_EQ(period.exitCode, 0);
    EXPECT_TRUE(period.out.startsWith(
        "{\"mode\":\"period\",\"status\":\"Loaded\",\"dayCount\":3,\"presentBins\":0,"));
    const Outcome csv = vantrel({"--date", "2018-08-10", "--csv", "-"});
    EXPECT_EQ(csv.exitCode, 0);
    // Without readings the CSV is still a complete table, the header alone.
    EXPECT_EQ(csv.out, "time,temperature,humidity,pressure,sea_level_pressure\n");
}

TEST_F(EndToEnd, CsvIsWrittenWholeOrNotAtAll)
{
    Simulate(folder(), {"--from", "2018-08-10", "--to", "2018-08-10"});
    // A period that cannot load leaves an existing file as it was.
    const QString path = m_dir.filePath(QStringLiteral("kept.csv"));
    {
        // The inner block matters: the file is closed, and its buffer written out, when it ends,
        // before vantrel is started on the same path.
        QFile keep(path);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("old contents\n");
    }
    // 22 days of August, 30 of September and 10 of October make the 62 that the message has to
    // name.
    const Outcome tooLong = vantrel({"--date", "2018-08-10..2018-10-10", "--csv", path});
    EXPECT_EQ(tooLong.exitCode, 2);
    EXPECT_TRUE(tooLong.err.contains("62 days")) << tooLong.err.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old contents\n");

    // The folder "missing" is not created, so opening the output fails although the day itself
    // loads. That is exit code 1, against 2 for the period that could not load.
    const QString nowhere = m_dir.filePath(QStringLiteral("missing/out.csv"));
    const Outcome failed = vantrel({"--date", "2018-08-10", "--csv", nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.startsWith("vantrel: cannot write")) << failed.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
    // After the two failed runs the old file has to be the sole plain file here, so no
    // half-written output was left beside it. The data folder is a directory and is not listed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.csv")});
}

TEST_F(EndToEnd, HeadlessNeedsNoDisplay)
{
    Simulate(folder(), {"--from", "2018-08-10", "--to", "2018-08-10"});
    // A copy of the test's own environment is changed, so the rest, such as library paths, stays
    // usable for the child process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The xcb platform needs an X display, and both display variables are gone. If --stats opened
    // the graphical platform this would make it fail, so a normal exit shows that it does not.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Outcome run = RunProgram(
        kVantrel, {"--folder", folder(), "--date", "2018-08-10", "--stats"}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.out.startsWith("{\"mode\":\"day\",\"status\":\"Loaded\",\"presentMinutes\":1440,"));
}

// One refused command line. "{dir}" in an argument stands for the test's temporary directory,
// whose path is not known when the table is built.
struct UsageCase
{
    // This becomes part of the gtest test name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    QStringList arguments;
    int exitCode;
    // The start of the message after "vantrel: ". Only the start is compared, so the rest of the
    // sentence can change freely.
    const char* says;
};

class Usage : public ::testing::TestWithParam<UsageCase>
{
};

// What the shell sees: the exit code and exactly one line on stderr, nothing on stdout.
TEST_P(Usage, OneLineOnStderrAndAnExitCode)
{
    const UsageCase& c = GetParam();
    QTemporaryDir dir;
    QStringList arguments = c.arguments;
    // The text is replaced inside each argument, so "{dir}/a.png" works too. It is done on a copy
    // because GetParam gives a const reference.
    arguments.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    const Outcome run = RunProgram(kVantrel, arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QByteArray("vantrel: ") + c.says)) << run.err.toStdString();
    // One newline in total together with a newline at the end means exactly one complete line.
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.endsWith('\n'));
}

// Exit code 2 is for a command line that is turned down, 1 for output that could not be written.
// Some cases sit on an edge: 1925-01-01 to 2025-03-17 is 36525 days to the end of 2024 plus 31 +
// 28 + 17 = 76, so 36601; 2018-02-30 is well formed but not in the calendar.
// ExportIntoMissingFolder gets as far as writing, because a day without a file can still be
// exported.
INSTANTIATE_TEST_SUITE_P(
    Lines, Usage,
    ::testing::Values(UsageCase{"UnknownOption", {"--bogus"}, 2, "Unknown option 'bogus'"},
                      UsageCase{"BadDate",
                                {"--folder", "{dir}", "--date", "2018-02-30", "--stats"},
                                2,
                                "--date: '2018-02-30' is not a date"},
                      UsageCase{"JoinZero",
                                {"--folder", "{dir}", "--date", "2018-08-10", "--export",
                                 "{dir}/a.png", "--join", "0"},
                                2,
                                "--join: '0' is not auto"},
                      UsageCase{"LongOverACentury",
                                {"--folder", "{dir}", "--date", "1925-01-01..2025-03-17", "--long",
                                 "--csv", "{dir}/a.csv"},
                                2,
                                "--date: the long range has 36601 days"},
                      UsageCase{"HistoryWithAPeriod",
                                {"--folder", "{dir}", "--date", "2018-08-01..2018-08-10",
                                 "--history", "--csv", "-"},
                                2,
                                "--history goes with one day"},
                      UsageCase{"YearsWithOneDay",
                                {"--folder", "{dir}", "--date", "2018-08-10", "--years", "--stats"},
                                2,
                                "--years needs a period"},
                      UsageCase{"ZoomTooClose",
                                {"--folder", "{dir}", "--date", "2016-01-01..2025-12-31", "--long",
                                 "--export", "{dir}/a.png", "--zoom", "25"},
                                2,
                                "--zoom: '25' is not fit or a whole number of pixels a day"},
                      UsageCase{"NoSuchFolder",
                                {"--folder", "{dir}/none", "--date", "2018-08-10", "--stats"},
                                2,
                                "--folder:"},
                      UsageCase{"ExportIntoMissingFolder",
                                {"--folder", "{dir}", "--date", "2018-08-10", "--export",
                                 "{dir}/none/a.png"},
                                1,
                                "cannot write"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, LongRangeCsvStatsAndPictureAgreeWithTheLibrary)
{
    // Two weeks around a year's end, a day missing inside, and days before and after the
    // files: those are rows without readings.
    Simulate(folder(), {"--from", "2023-12-25", "--to", "2024-01-07", "--seed", "4", "--gaps", "2",
                        "--missing-days", "1", "--duplicates", "2"});
    // The range runs from five days before the first file to three days after the last: 12 days of
    // December and 10 of January, 22 in all.
    LongRange range;
    ASSERT_EQ(
        LoadLongRange(folderBytes(), MakeDate(2023, 12, 20), MakeDate(2024, 1, 10), 500, range),
        LongRangeStatus::Loaded);

    const Outcome csv =
        vantrel({"--date", "2024-01-10..2023-12-20", "--long", "--csv", "-", "--altitude", "500"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // The program must print byte for byte what the library's own writer gives. The fixed checks
    // after it catch the case where both change together.
    EXPECT_EQ(csv.out.toStdString(), LongRangeCsv(range.first, range.days));
    const QList<QByteArray> rows = csv.out.split('\n');
    ASSERT_EQ(rows.size(), 1 + 22 + 1); // header, 22 days, the empty piece after the last newline
    EXPECT_TRUE(rows[0].startsWith("date,minutes,temperature_min,"));
    EXPECT_EQ(rows[1], "2023-12-20,0,,,,,,,,,,,,");

    const Outcome stats =
        vantrel({"--date", "2023-12-20..2024-01-10", "--long", "--stats", "--altitude", "500"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    EXPECT_EQ(stats.out.toStdString(),
              LongRangeStatsJson(22, FindLongRangeRecords(range.first, range.days)));
    // 14 days were simulated and one left out, so 13 have data, while dayCount counts all 22 days
    // asked for.
    EXPECT_TRUE(stats.out.startsWith("{\"mode\":\"long\",\"status\":\"Loaded\",\"dayCount\":22,"
                                     "\"daysWithData\":13,"))
        << stats.out.toStdString();

    const QString png = m_dir.filePath(QStringLiteral("long.png"));
    const Outcome picture = vantrel({"--date", "2023-12-20..2024-01-10", "--long", "--export", png,
                                     "--size", "1000x500", "--press-mode", "2"});
    ASSERT_EQ(picture.exitCode, 0) << picture.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1000, 500));
    // Column 30 lies left of the plot, which starts at column 60, so it shows the plain band
    // colour with no bars over it.
    EXPECT_EQ(image.pixel(30, 100), qRgb(255, 193, 128)); // temperature band
    EXPECT_EQ(image.pixel(30, 400), qRgb(210, 240, 119)); // pressure band
    // 940 / 22 = 42, cut to 24 pixels a day: day 6 (2023-12-26) has a cyan bar in its
    // column, day 0 none.
    int cyanDay6 = 0;
    int cyanDay0 = 0;
    // Rows 0 to 199 are the temperature band.
    for (int y = 0; y < 200; ++y) {
        // Each day is 24 columns wide, and the extra 12 goes to its middle: day 6 is looked at in
        // column 60 + 144 + 12 = 216. This needs 2023-12-26 to have a file, so another seed may
        // need another day here.
        cyanDay6 += image.pixel(60 + 6 * 24 + 12, y) == qRgb(0, 255, 255);
        cyanDay0 += image.pixel(60 + 12, y) == qRgb(0, 255, 255);
    }
    EXPECT_GT(cyanDay6, 0);
    EXPECT_EQ(cyanDay0, 0);
}

// The pixels of `colour` in columns left..right-1 of the temperature band.
int CountInTemperatureBand(const QImage& image, int left, int right, QRgb colour)
{
    int count = 0;
    // The right edge is not included. Rows 0 to 199 are the temperature band in the 500 and the
    // 600 pixel high pictures alike; the picture must be at least 200 high and `right` wide.
    for (int x = left; x < right; ++x)
        for (int y = 0; y < 200; ++y)
            count += image.pixel(x, y) == colour;
    return count;
}

TEST_F(EndToEnd, YearsCsvStatsAndPictureAgreeWithTheLibrary)
{
    // A week around each of three New Years, a day missing in the middle one.
    for (const auto& [from, to, seed] :
         {std::tuple{"2021-12-28", "2022-01-03", "6"}, std::tuple{"2022-12-28", "2023-01-03", "7"},
          std::tuple{"2023-12-28", "2024-01-03", "8"}})
        Simulate(folder(), {"--from", from, "--to", to, "--seed", seed, "--gaps", "2"});
    // The day is removed by name rather than with --missing-days, because the checks below depend
    // on which one it is. The assertion also stops the test if the file was not there to begin
    // with.
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/vantrel20230101.csv")));
    LongRange range;
    ASSERT_EQ(
        LoadLongRange(folderBytes(), MakeDate(2021, 12, 20), MakeDate(2024, 1, 10), 500, range),
        LongRangeStatus::Loaded);
    // The almanac folds all years onto one calendar of 366 dates, so February 29 has a row even
    // when no year has data for it.
    const Almanac almanac = BuildAlmanac(range.first, range.days);

    const Outcome csv =
        vantrel({"--date", "2024-01-10..2021-12-20", "--years", "--csv", "-", "--altitude", "500"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out.toStdString(), YearsCsv(almanac));
    const QList<QByteArray> rows = csv.out.split('\n');
    ASSERT_EQ(rows.size(), 1 + 366 + 1);
    EXPECT_TRUE(rows[1].startsWith("01-01,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(",2")) << "2022 and 2024; 2023 has no file that day";
    // Row 0 is the header, and 31 days of January plus 29 of February make row 60. No simulated
    // week reaches that date, so its fields are empty.
    EXPECT_TRUE(rows[60].startsWith("02-29,,,,,,")) << rows[60].toStdString();

    const Outcome stats =
        vantrel({"--date", "2021-12-20..2024-01-10", "--years", "--stats", "--altitude", "500"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    EXPECT_EQ(stats.out.toStdString(), YearsStatsJson(LongRangeStatus::Loaded, almanac));
    // Only December 28 to 31 of 2021 were simulated, hence 4 days.
    EXPECT_TRUE(stats.out.startsWith(
        "{\"mode\":\"years\",\"status\":\"Loaded\",\"years\":[{\"year\":2021,\"daysWithData\":4,"))
        << stats.out.toStdString();

    // 940 pixels for 366 days: the records show in January's columns and not in July's.
    const QString png = m_dir.filePath(QStringLiteral("years.png"));
    const Outcome picture = vantrel({"--date", "2021-12-20..2024-01-10", "--years", "--export", png,
                                     "--size", "1000x500", "--press-mode", "2"});
    ASSERT_EQ(picture.exitCode, 0) << picture.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1000, 500));
    EXPECT_EQ(image.pixel(30, 100), qRgb(255, 193, 128)); // temperature band
    // A day is 940 / 366, about 2.6 columns wide, so columns 61 to 69 cover the first days of
    // January, which have readings. Columns 500 to 559 are about days 171 to 194, from late June
    // to mid-July, which have none.
    EXPECT_GT(CountInTemperatureBand(image, 61, 70, qRgb(191, 255, 255)), 0);
    EXPECT_EQ(CountInTemperatureBand(image, 500, 560, qRgb(191, 255, 255)), 0);
}

TEST_F(EndToEnd, HistoryCsvAndPictureAgreeWithTheLibrary)
{
    // The years get different seeds and different extents on purpose: 2016 is complete, 2017 has
    // gaps and 2018 stops at noon, so its afternoon can be filled only from the other years.
    Simulate(folder(), {"--from", "2016-08-10", "--to", "2016-08-10", "--seed", "1"});
    Simulate(folder(),
             {"--from", "2017-08-10", "--to", "2017-08-10", "--seed", "2", "--gaps", "3"});
    Simulate(folder(),
             {"--from", "2018-08-10", "--to", "2018-08-10", "--seed", "3", "--until", "12:00"});
    auto day = std::make_unique<DaySeries>();
    ASSERT_EQ(LoadDaySeries(folderBytes(), 2018, 8, 10, 173, *day), Loaded);
    auto history = std::make_unique<DayHistory>();
    // The library is told which years to compare with, while the program has to find 2016 and 2017
    // in the folder by itself. Equal CSV text shows that it did.
    const std::vector<Date> otherYears{MakeDate(2016, 8, 10), MakeDate(2017, 8, 10)};
    LoadDayHistory(folderBytes(), MakeDate(2018, 8, 10), otherYears, 173, *history);
    ASSERT_EQ(history->years, (std::vector<int>{2016, 2017}));

    const Outcome csv = vantrel({"--date", "2018-08-10", "--history", "--csv", "-"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out.toStdString(), HistoryCsv(*day, *history));
    const QList<QByteArray> rows = csv.out.split('\n');
    ASSERT_EQ(rows.size(), 1 + 1440 + 1) << "2016 has every minute";
    // Rows start after the header, so minute 780, 13:00, is row 781. The day's own fields are
    // empty there, but the row exists because another year has that minute.
    EXPECT_TRUE(rows[1 + 13 * 60].startsWith("13:00,,,,,")) << "after the day's last reading";

    // The other years' band goes on after the day's last reading, and only with --history.
    for (const bool withHistory : {true, false}) {
        const QString png = m_dir.filePath(QStringLiteral("history.png"));
        QStringList arguments{"--date", "2018-08-10", "--export", png};
        if (withHistory)
            arguments << QStringLiteral("--history");
        const Outcome picture = vantrel(arguments);
        ASSERT_EQ(picture.exitCode, 0) << picture.err.toStdString();
        const QImage image(png);
        // This is the size of a picture when no --size is given.
        ASSERT_EQ(image.size(), QSize(1600, 600));
        // Here the plot starts at column 60 and each minute takes one column, so 17:00 is column
        // 1080. The 30 columns looked at are 17:00 to 17:29, well after the day's last reading.
        const int afternoon = 60 + 17 * 60;
        // The comparison itself is compared: some of these pixels with --history and not a single
        // one without it.
        EXPECT_EQ(CountInTemperatureBand(image, afternoon, afternoon + 30, qRgb(191, 255, 255)) > 0,
                  withHistory);
    }
}

TEST_F(EndToEnd, ALongRangeExportsWholeOrZoomedIn)
{
    // Ten years of an hourly logger: 3653 days.
    Simulate(folder(),
             {"--from", "2016-01-01", "--to", "2025-12-31", "--seed", "6", "--interval", "60"});
    const QString wholePng = m_dir.filePath(QStringLiteral("whole.png"));
    const QString zoomedPng = m_dir.filePath(QStringLiteral("zoomed.png"));
    // --export stands last so that each run can add its file name straight after it, followed by
    // further options.
    const QStringList range{"--date", "2016-01-01..2025-12-31", "--long", "--export"};
    const Outcome whole = vantrel(range + QStringList{wholePng});
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    // A scroll of 3 moves the left edge from January to April 2016, which the checks on the month
    // and year lines below rely on.
    const Outcome zoomed = vantrel(range + QStringList{zoomedPng, "--zoom", "1", "--scroll", "3"});
    ASSERT_EQ(zoomed.exitCode, 0) << zoomed.err.toStdString();
    // QImage's comparison also looks at the pixel format, so the pictures are brought to the same
    // one before they are compared.
    const QImage wholeImage = QImage(wholePng).convertToFormat(QImage::Format_RGB32);
    const QImage zoomedImage = QImage(zoomedPng).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(wholeImage.size(), QSize(1600, 600));
    ASSERT_EQ(zoomedImage.size(), QSize(1600, 600));
    EXPECT_NE(wholeImage, zoomedImage);
    // A scroll without a zoom paints what it painted before the range could be shown whole:
    // ten years do not fit, so a pixel a day.
    const QString scrolledPng = m_dir.filePath(QStringLiteral("scrolled.png"));
    const Outcome scrolled = vantrel(range + QStringList{scrolledPng, "--scroll", "3"});
    ASSERT_EQ(scrolled.exitCode, 0) << scrolled.err.toStdString();
    EXPECT_EQ(QImage(scrolledPng).convertToFormat(QImage::Format_RGB32), zoomedImage);

    // The temperature bars' pixels in column x.
    auto cyan = [](const QImage& image, int x) {
        int count = 0;
        for (int y = 0; y < 200; ++y)
            count += image.pixel(x, y) == qRgb(0, 255, 255);
        return count;
    };
    // Whole: the 3653 days spread over all 1540 columns, two or three a column, so the bars run
    // to the picture's right edge; only the lines of the plot's edge and of each year cover one.
    int covered = 0;
    for (int x = 60; x < 1600; ++x)
        covered += cyan(wholeImage, x) == 0;
    // One line at the plot's edge and one for each New Year from 2017 to 2025 make 1 + 9 = 10
    // covered columns.
    EXPECT_EQ(covered, 10);
    EXPECT_GT(cyan(wholeImage, 1599), 0);
    // A pixel a day from April 2016 runs past the picture's right edge.
    EXPECT_GT(cyan(zoomedImage, 1599), 0);

    // The line of 2017 in the gap under the temperature band: whole, on column 154, which holds
    // day 366, and 275 days from the left edge from April; whole, a month's line would crowd, so
    // February 2016 (day 31, column 13) has none.
    auto line = [](const QImage& image, int x) {
        // Row 200 is in the gap below the temperature band, where no bars are drawn. Black with
        // lighter pixels on both sides means an upright line one pixel wide, not a horizontal
        // edge.
        return image.pixel(x, 200) == qRgb(0, 0, 0) && image.pixel(x - 1, 200) != qRgb(0, 0, 0) &&
               image.pixel(x + 1, 200) != qRgb(0, 0, 0);
    };
    // 2016 is a leap year, so 2017-01-01 is day 366, and 366 * 1540 / 3653 is 154.3, column 154.
    // Day 31 gives 13.07, column 13.
    EXPECT_TRUE(line(wholeImage, 60 + 154));
    EXPECT_FALSE(line(wholeImage, 60 + 13));
    // At a pixel a day the offset is the number of days from April 1: 275 to the end of 2016, and
    // 30 to the first of May.
    EXPECT_TRUE(line(zoomedImage, 60 + 275));
    EXPECT_TRUE(line(zoomedImage, 60 + 30)) << "May 2016";
}

TEST_F(EndToEnd, ExportOfAMissingDayShowsTheMessage)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString png = m_dir.filePath(QStringLiteral("missing.png"));
    // A day without a file is not an error for --export either: the picture is written, with a
    // message in place of the bands.
    const Outcome run = vantrel({"--date", "2018-08-10", "--export", png, "--size", "800x400"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(800, 400));
    // The message cell is blue with yellow text at the centre of the picture.
    int blue = 0;
    int yellow = 0;
    // Row 200 is the middle of the 400 rows, and columns 300 to 499 are the 200 around the middle
    // of the 800.
    for (int x = 300; x < 500; ++x) {
        const QRgb p = image.pixel(x, 200);
        blue += p == qRgb(0, 0, 255);
        // The yellow is tested by range rather than exactly, because smoothed text blends with the
        // blue behind it.
        yellow += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 100;
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(yellow, 0);
    // A white corner shows that the message cell does not fill the whole picture.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(EndToEnd, ExportOfADayAndAPeriodDrawsTheBands)
{
    Simulate(folder(), {"--from", "2018-08-08", "--to", "2018-08-10", "--seed", "5"});
    struct Case
    {
        const char* date;
        const char* scroll;
    };
    // A single day and a period, the latter given newest first, have to share the same bands at
    // the same rows. Each case writes over the picture of the one before.
    for (const Case c : {Case{"2018-08-10", "3"}, Case{"2018-08-10..2018-08-08", "1"}}) {
        const QString png = m_dir.filePath(QStringLiteral("picture.png"));
        const Outcome run = vantrel({"--date", c.date, "--export", png, "--press-mode", "2",
                                     "--scroll", c.scroll, "--size", "1200x500"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(1200, 500)) << c.date;
        EXPECT_EQ(image.pixel(30, 100), qRgb(255, 193, 128)) << c.date; // temperature band
        EXPECT_EQ(image.pixel(30, 250), qRgb(132, 193, 255)) << c.date; // humidity band
        EXPECT_EQ(image.pixel(30, 400), qRgb(210, 240, 119)) << c.date; // pressure band
        EXPECT_EQ(image.pixel(30, 200), qRgb(255, 255, 255)) << c.date; // the gap between
    }
}

// --import from the shell: what it did on stdout, a refusal in one line with status 1, the
// folder then as it was; and the day it wrote reads as a day without pressure.
TEST_F(EndToEnd, ImportReportsInOneLineAndTheDayReads)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString file = m_dir.filePath(QStringLiteral("export.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Time,Temperature_Celsius,Relative_Humidity\n2018-08-10 09:05,21.5,45\n"
              "2018-08-10 09:06:59,21.6,\nsensor lost\n");
    // Closing writes the buffer out; without it the program started next could see an empty file.
    out.close();

    const Outcome dry = vantrel({"--import", file, "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains("rows: 2 read, 1 skipped (line 4)\n")) << dry.out.toStdString();
    // A dry run reports the same rows but leaves the folder empty.
    EXPECT_TRUE(QDir(folder()).isEmpty());

    const Outcome run = vantrel({"--import", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The counts differ from those of the dry run: here "rows read" includes the skipped line, 2 +
    // 1 = 3, while the dry run says 2 read and 1 skipped.
    EXPECT_EQ(run.out, "3 rows read: 2 minutes written into 1 file, 0 already there, 1 skipped "
                       "(line 4).\n");
    EXPECT_TRUE(run.err.isEmpty());
    const Outcome csv = vantrel({"--date", "2018-08-10", "--csv", "-"});
    // 09:06:59 is filed under 09:06: the seconds are dropped, not rounded up. The missing humidity
    // stays empty, and without a pressure the sea-level field is empty too.
    EXPECT_EQ(csv.out, "time,temperature,humidity,pressure,sea_level_pressure\n"
                       "09:05,21.5,45,,\n09:06,21.6,,,\n");

    const Outcome refused = vantrel({"--import", m_dir.filePath(QStringLiteral("missing.csv"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.startsWith("vantrel: ")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.endsWith("missing.csv: no such file.\n"));
    // The day's file and the record of the import that wrote it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const Outcome undo = vantrel({"--undo-import"});
    // Undo has to come after the refused import above, which must not have replaced the record of
    // the good one. The day's file goes as well, because the import created it.
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    EXPECT_EQ(undo.out, "The last import is undone: 2 lines taken out of 1 file, 1 file it made "
                        "removed.\n");
    EXPECT_TRUE(QDir(folder()).isEmpty());
    // The record is used up by the first undo, so a second one is refused with 2 and the reason
    // goes to stderr alone.
    const Outcome again = vantrel({"--undo-import"});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.out.isEmpty());
    EXPECT_EQ(again.err,
              "vantrel: There is no import to undo in " + QFile::encodeName(folder()) + ".\n");
}

TEST(EndToEndInfo, VersionAndHelp)
{
    const Outcome version = RunProgram(kVantrel, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version is compared exactly, so this text has to change together with the program's
    // version.
    EXPECT_EQ(version.out, "vantrel 1.0.0\n");
    const Outcome help = RunProgram(kVantrel, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--folder", "--date", "--stats", "--csv", "--altitude", "--export",
                               "--size", "--press-mode", "--scroll", "--zoom", "--years",
                               "--history", "--site", "--version", "--import", "--undo-import"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

// A logger that writes every N minutes: the lines of the minutes divisible by N, with the
// readings the minute logger writes for them, duplicates and gaps included.
class SimulatedInterval : public EndToEnd, public ::testing::WithParamInterface<int>
{
protected:
    QList<QByteArray> Lines(const QString& folder, const QString& interval)
    {
        // Both calls in the test below use the same seed, gaps and duplicates, so the interval is
        // the one thing that differs between the two files.
        Simulate(folder, {"--from", "2018-08-10", "--to", "2018-08-10", "--seed", "5", "--gaps",
                          "4", "--duplicates", "30", "--interval", interval});
        QFile file(folder + QStringLiteral("/vantrel20180810.csv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Splitting at LF leaves the CR on each line, so the line ends are compared as well. A
        // file that ends with LF gives an empty last piece.
        return file.readAll().split('\n');
    }
};

TEST_P(SimulatedInterval, WritesTheMinuteLoggersLinesOfEveryNthMinute)
{
    const int interval = GetParam();
    // The reference file goes into a folder of its own, since both simulations write a file of the
    // same name.
    const QList<QByteArray> everyMinute = Lines(m_dir.filePath(QStringLiteral("a")), "1");
    QList<QByteArray> want;
    for (const QByteArray& line : everyMinute) {
        // A line starts with HH:MM:SS, so splitting at the colons gives hour and minute in the
        // first two pieces. With an interval of 7, 09:06 is minute 546 = 78 * 7 and is kept, while
        // 09:05 is 545 and is not.
        const QList<QByteArray> clock = line.split(':');
        const bool onTheInterval =
            clock.size() > 2 && (clock[0].toInt() * 60 + clock[1].toInt()) % interval == 0;
        if (onTheInterval || line.isEmpty()) // the empty text after the last line's LF
            want.push_back(line);
    }
    // One piece alone would be the empty text at the end, and two empty files would then compare
    // equal. For 1440 the sole candidate is 00:00, so the gaps of this seed must not fall there.
    ASSERT_GT(want.size(), 1);
    EXPECT_EQ(Lines(folder(), QString::number(interval)), want);
}

// 1 has to keep everything, 7 does not divide the day evenly, and 1440, the largest interval
// allowed, leaves midnight alone.
INSTANTIATE_TEST_SUITE_P(Minutes, SimulatedInterval, ::testing::Values(1, 7, 10, 60, 1440));

TEST(SimulatedIntervalUsage, IsAWholeNumberOfMinutesUpToADay)
{
    QTemporaryDir dir;
    // 0 and 1441 lie just outside the allowed range of 1 to 1440; the other two are not a number
    // and a negative one.
    for (const char* bad : {"0", "1441", "ten", "-5"}) {
        const Outcome run = RunProgram(kSimlog, {"--folder", dir.path(), "--from", "2018-08-10",
                                                 "--to", "2018-08-10", "--interval", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_EQ(run.err.count('\n'), 1) << bad;
    }
    EXPECT_TRUE(RunProgram(kSimlog, {"--help"}).out.contains("--interval N"));
}

// A logger appending to today's file while vantrel reads it: a line whose end has not been
// written yet is never read half, and is read once it is whole. The test appends as the
// logger does, each line in two parts, and reads between the parts, so that both outcomes
// occur on every run; then the simulator's own live appending finishes the day as a whole
// simulation would have written it.
TEST_F(EndToEnd, LiveAppendingNeverYieldsATornLine)
{
    Simulate(folder(), {"--from", "2018-08-10", "--to", "2018-08-10", "--until", "23:00"});
    const QString today = QDir(folder()).filePath(QStringLiteral("vantrel20180810.csv"));
    struct Cut
    {
        const char* line;
        int at;          // bytes written before the read in between
        const char* row; // the line's CSV row, once whole, up to its sea-level value
    };
    // The cuts fall after the clock and its comma, inside the pressure, and after the first digit.
    // In the second, 23 bytes are "23:02:00,25.5,61.5,1001", which has every field and would pass
    // for a complete line.
    const Cut cuts[] = {
        {"23:01:00,25.5,61.5,1001.2\r\n", 9, "23:01,25.5,61.5,1001.2,"},
        // Read half, the line would say 1001 hPa.
        {"23:02:00,25.5,61.5,1001.2\r\n", 23, "23:02,25.5,61.5,1001.2,"},
        {"23:03:00,24.5,62.5,1003.4\r\n", 1, "23:03,24.5,62.5,1003.4,"},
    };
    QByteArray shown = vantrel({"--date", "2018-08-10", "--csv", "-"}).out;
    // The header plus the minutes 00:00 to 23:00, both included: 23 * 60 + 1 = 1381 rows.
    ASSERT_EQ(shown.count('\n'), 1 + 23 * 60 + 1);
    int leftOut = 0;
    int readWhole = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.line);
        const QByteArray line(cut.line);
        QFile file(today);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(line.left(cut.at)), cut.at);
        // The flush hands the bytes to the system while the file stays open; otherwise they would
        // wait in the test's own buffer and vantrel would not see the torn line.
        ASSERT_TRUE(file.flush());
        const Outcome torn = vantrel({"--date", "2018-08-10", "--csv", "-"});
        ASSERT_EQ(torn.exitCode, 0);
        EXPECT_EQ(torn.out, shown) << "the unfinished line is left out";
        leftOut += torn.out == shown ? 1 : 0;

        ASSERT_EQ(file.write(line.mid(cut.at)), line.size() - cut.at);
        ASSERT_TRUE(file.flush());
        const Outcome ended = vantrel({"--date", "2018-08-10", "--csv", "-"});
        ASSERT_EQ(ended.exitCode, 0);
        // The earlier rows have to stay the same byte for byte, so that what follows them is just
        // what the finished line added.
        ASSERT_TRUE(ended.out.startsWith(shown));
        const QByteArray added = ended.out.mid(shown.size());
        EXPECT_TRUE(added.startsWith(cut.row) && added.count('\n') == 1) << added.toStdString();
        readWhole += added.startsWith(cut.row) ? 1 : 0;
        // The finished line now belongs to what the next torn read has to show.
        shown = ended.out;
    }
    EXPECT_EQ(leftOut, int(std::size(cuts)));
    EXPECT_EQ(readWhole, int(std::size(cuts)));

    // The simulator's logger, from the same minute on, writes the day a whole simulation writes.
    const Outcome logger =
        RunProgram(kSimlog, {"--folder", folder(), "--from", "2018-08-10", "--to", "2018-08-10",
                             "--until", "23:00", "--append-interval-ms", "0"});
    ASSERT_EQ(logger.exitCode, 0) << logger.err.toStdString();
    const QByteArray appended = vantrel({"--date", "2018-08-10", "--csv", "-"}).out;
    EXPECT_EQ(appended.count('\n'), 1 + 1440);
    const QString wholeDay = m_dir.filePath(QStringLiteral("whole"));
    // Neither simulation names a seed, so the comparison relies on the simulator using the same
    // one by default for both.
    Simulate(wholeDay, {"--from", "2018-08-10", "--to", "2018-08-10"});
    // The fixture's helper would put its own folder in front, so this run is started directly on
    // the other one.
    EXPECT_EQ(
        appended,
        RunProgram(kVantrel, {"--folder", wholeDay, "--date", "2018-08-10", "--csv", "-"}).out);
}

} // namespace
