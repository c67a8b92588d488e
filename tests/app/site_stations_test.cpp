// The station's page with another logger's folder beside the main one (--with): its pictures,
// the table 現在の値, and the runs that a station's new reading makes paint again.

#include "day_series.h"
#include "number_text.h"
#include "program_run.h"
#include "site_stations.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>
#include <tuple>

namespace {

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened is reported and read as empty, because ASSERT cannot be used in
    // a function that returns a value.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void Append(const QString& path, const QByteArray& bytes)
{
    // The file is closed when this returns, so the bytes are on disk before the next run of the
    // program starts. A failed ASSERT leaves this helper, not the test that called it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// Each test gets its own pair of loggers in a folder of its own, and runs the real program on
// them. Inside this namespace the fixture's name hides the program's type of the same name, which
// is why the test of the loads further down writes ::SiteStations.
class SiteStations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two loggers stop at different times on the last day, 14:30 and 12:00, so the table
        // has an age to show. The three days of 2017 give the long range, the years and the same
        // day in other years something from an earlier year.
        Simulate(outside(),
                 {"--from", "2018-07-20", "--to", "2018-08-10", "--until", "14:30", "--seed", "3"});
        Simulate(outside(), {"--from", "2017-08-09", "--to", "2017-08-11", "--seed", "4"});
        Simulate(inside(), {"--from", "2018-08-05", "--to", "2018-08-10", "--until", "12:00",
                            "--seed", "8", "--interval", "10"});
    }
    QString outside() const { return m_dir.filePath(QStringLiteral("outside")); }
    QString inside() const { return m_dir.filePath(QStringLiteral("inside")); }
    QString out() const { return m_dir.filePath(QStringLiteral("www")); }
    // Runs the site with both loggers on a fixed date, so that the result does not hang on
    // today's. By default it writes to the same folder each time, which lets a test look at what a
    // second run changes; `into` gives a folder without that past.
    Outcome site(const QStringList& extra = {}, const std::function<void()>& asUser = {},
                 const QString& into = {}) const
    {
        return RunProgram(kVantrel,
                          QStringList{"--folder", outside(), "--site",
                                      into.isEmpty() ? out() : into, "--date", "2018-08-10",
                                      "--with", inside(), "--names", "外,内"} +
                              extra,
                          QProcessEnvironment::systemEnvironment(), asUser);
    }
    // The files of the site by name and when each was last written.
    std::map<QString, std::tuple<ino_t, long long, long>> stamps() const
    {
        // Inode and time together tell a rewrite: a file replaced by a renamed new one has another
        // inode even within the clock's resolution, and one written in place has a later time.
        std::map<QString, std::tuple<ino_t, long long, long>> all;
        // Hidden files are listed too, since the site's record and its summaries have names that
        // start with a dot.
        for (const QString& name :
             QDir(out()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            struct stat st
            {
            };
            EXPECT_EQ(::stat(QFile::encodeName(out() + QLatin1Char('/') + name).constData(), &st),
                      0);
            all[name] = {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        }
        return all;
    }

    QTemporaryDir m_dir;
};

// A station's last reading as the table writes it, from its day's file: its time, and its
// temperature, humidity and pressure.
QStringList LastRow(const QString& name, const QString& folder, DaySeries& day, int& minute)
{
    EXPECT_EQ(LoadDaySeries(QFile::encodeName(folder).toStdString(), 2018, 8, 10, 173, day),
              Loaded);
    // Walks back from 23:59 to the last minute that holds a reading. For the outside logger it
    // stops at 870, written as 870 / 60 = 14 and 870 % 60 = 30, "14:30". On a day without readings
    // it ends at minute 0.
    minute = kMinutesPerDay - 1;
    while (minute > 0 && !day.present[std::size_t(minute)])
        --minute;
    const auto m = std::size_t(minute);
    return QStringList{name,
                       QStringLiteral("%1:%2")
                           .arg(minute / 60, 2, 10, QLatin1Char('0'))
                           .arg(minute % 60, 2, 10, QLatin1Char('0')),
                       FixedText(day.temperature[m], 1), FixedText(day.humidity[m], 1),
                       FixedText(day.pressure[m], 1)};
}

// The rows of the table 現在の値 on the page, each a list of its cells as written.
std::vector<QStringList> CurrentRows(const QString& html)
{
    const qsizetype start = html.indexOf(QStringLiteral("<section id=\"current\">"));
    const qsizetype end = html.indexOf(QStringLiteral("</section>"), start);
    std::vector<QStringList> rows;
    // Without the section there are no rows, and the comparison in the test then fails with an
    // empty list.
    if (start < 0 || end < 0)
        return rows;
    const QString section = html.mid(start, end - start);
    // The pattern wants a <td> right after <tr>, which passes over a header row made of <th>. The
    // lazy match ends at the nearest </tr>, so two rows are not taken as one.
    for (const auto& row :
         QRegularExpression(QStringLiteral("<tr>(<td>.*?)</tr>")).globalMatch(section)) {
        // "<td>A</td><td>B</td>" splits into "<td>A" and "<td>B", and the empty rest after the
        // last </td> is dropped. An empty cell is still "<td>" at this point, so it stays in the
        // row as an empty string.
        QStringList cells = row.captured(1).split(QStringLiteral("</td>"), Qt::SkipEmptyParts);
        for (QString& cell : cells)
            cell.remove(0, 4); // <td>
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(SiteStations, PicturesShowTheStationsAndTheTableTheirLastReadings)
{
    const Outcome run = site();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QString html = QString::fromUtf8(ReadAll(out() + QStringLiteral("/index.html")));

    QStringList headings;
    for (const auto& m : QRegularExpression(QStringLiteral("<h2>([^<]*)</h2>")).globalMatch(html))
        headings << m.captured(1);
    EXPECT_EQ(headings,
              QStringList({"現在の値", "今日", "前日", "7日間", "60日間", "1年", "全期間", "年比較",
                           "同じ日の過去", "記録", "月ごとの記録", "年の統計"}));

    // Each station's own last reading: the inside logger's, two and a half hours before the
    // outside one's, is not told against it, but its age is.
    DaySeries outsideDay, insideDay;
    int outsideMinute = 0, insideMinute = 0;
    QStringList first = LastRow(QStringLiteral("外"), outside(), outsideDay, outsideMinute);
    QStringList second = LastRow(QStringLiteral("内"), inside(), insideDay, insideMinute);
    EXPECT_EQ(outsideMinute, 14 * 60 + 30);
    EXPECT_EQ(insideMinute, 12 * 60);
    // From 12:00 to 14:30 are 150 minutes, told as two whole hours. The age is added by hand
    // because LastRow knows one station alone and not the newest reading of the table.
    second[1] += QStringLiteral("<br>2時間前");
    EXPECT_EQ(CurrentRows(html), (std::vector<QStringList>{first, second}));

    // Days, periods and long ranges as --export paints them with the station; the years and
    // the same day in other years show the main folder alone.
    const struct
    {
        const char* file;
        QStringList arguments;
        bool withStation;
    } exports[] = {
        {"today.png", {"--date", "2018-08-10"}, true},
        {"7days.png", {"--date", "2018-08-04..2018-08-10", "--size", "2080x600"}, true},
        {"all.png", {"--date", "2017-08-09..2018-08-10", "--long"}, true},
        {"years.png", {"--date", "2017-08-09..2018-08-10", "--years"}, false},
        {"history.png", {"--date", "2018-08-10", "--history"}, false},
    };
    // The exported file is overwritten in each round, and the exit code is asserted before the
    // pictures are compared, so a picture left from the round before is not taken for this one.
    // Both images are brought to one pixel format, so that the way the PNG stores its colours does
    // not matter; a different size still makes them unequal.
    for (const auto& e : exports) {
        const QString png = m_dir.filePath(QStringLiteral("export.png"));
        QStringList arguments = QStringList{"--folder", outside(), "--export", png} + e.arguments;
        if (e.withStation)
            arguments << "--with" << inside() << "--names"
                      << "外,内";
        const Outcome exported = RunProgram(kVantrel, arguments);
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        EXPECT_EQ(QImage(out() + QLatin1Char('/') + e.file).convertToFormat(QImage::Format_RGB32),
                  QImage(png).convertToFormat(QImage::Format_RGB32))
            << e.file;
    }

    // The record names the station for what shows it, and only there.
    const QJsonObject entries =
        QJsonDocument::fromJson(ReadAll(out() + QStringLiteral("/.vantrel-site.json")))
            .object()[QStringLiteral("entries")]
            .toObject();
    // The page itself is among these because its table shows the stations. If the names or folders
    // were left out of what an entry was made from, a run with other stations would have nothing
    // in the record to tell the difference by.
    for (const char* shows : {"today.png", "7days.png", "all.png", "index.html"}) {
        const QJsonObject stations =
            entries[QLatin1String(shows)][QStringLiteral("made")][QStringLiteral("stations")]
                .toObject();
        EXPECT_EQ(stations[QStringLiteral("main")].toString(), QStringLiteral("外")) << shows;
        EXPECT_EQ(stations[QStringLiteral("others")][0][QStringLiteral("folder")].toString(),
                  inside())
            << shows;
    }
    for (const char* alone : {"years.png", "history.png"})
        EXPECT_FALSE(entries[QLatin1String(alone)][QStringLiteral("made")].toObject().contains(
            QStringLiteral("stations")))
            << alone;
}

TEST_F(SiteStations, AStationsFileThatCannotBeReadIsReadAgainByTheNextRun)
{
    // Stays empty for an ordinary user, whose runs are stopped by the file's mode as they are.
    // Root would read the file in spite of mode 0, so for root the program is started as nobody.
    std::function<void()> asUser;
    if (::geteuid() == 0) {
        if (!NobodyCanRun())
            GTEST_SKIP() << "nobody cannot start " << kVantrel.toStdString()
                         << " (a folder above it is closed to others)";
        // A QTemporaryDir is open to its owner alone. Nobody has to pass through it to reach the
        // two loggers and has to create the site's folder inside it, hence write access for others
        // too.
        for (const QString& folder : {m_dir.path(), outside(), inside()})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        asUser = BecomeNobody;
    }
    const QByteArray day = QFile::encodeName(inside() + QStringLiteral("/vantrel20180808.csv"));
    ASSERT_EQ(::chmod(day.constData(), 0), 0);
    const Outcome first = site({}, asUser);
    // The mode is put back before the first run is judged, so that the second run can read the
    // day. That is the only change between the two runs: the file's bytes are the same, and the
    // record has to remember by other means that the day was not read.
    ASSERT_EQ(::chmod(day.constData(), 0644), 0);
    EXPECT_TRUE(ExitedWith(first, 0));
    EXPECT_TRUE(first.err.contains("vantrel20180808.csv")) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("the next run reads them again")) << first.err.toStdString();

    const Outcome second = site({}, asUser);
    EXPECT_TRUE(ExitedWith(second, 0));
    EXPECT_TRUE(second.err.isEmpty()) << second.err.toStdString();
    // What shows the day with the station now holds its readings, as a site made anew does.
    const QString fresh = m_dir.filePath(QStringLiteral("fresh"));
    // Made as the test's own user, in a folder with no record or summaries from the failed read,
    // so its pictures hold the day for certain.
    ASSERT_TRUE(ExitedWith(site({}, {}, fresh), 0));
    // These periods include August 8, the day that was closed; the seven days run from August 4 to
    // 10. The PNG files are compared byte for byte.
    for (const char* name : {"7days.png", "60days.png", "all.png"})
        EXPECT_TRUE(ReadAll(out() + QLatin1Char('/') + name) ==
                    ReadAll(fresh + QLatin1Char('/') + name))
            << name;
}

TEST_F(SiteStations, AStationsNewReadingPaintsWhatShowsItAgain)
{
    ASSERT_TRUE(ExitedWith(site(), 0));
    const auto first = stamps();
    // Nothing new: nothing written.
    ASSERT_TRUE(ExitedWith(site(), 0));
    // Compares names, inodes and times at once, so a file added, removed or rewritten with the
    // same contents would fail here.
    EXPECT_EQ(stamps(), first);

    // Ten minutes after the inside logger's last reading, but still before the outside logger's
    // 14:30, so the main station stays the newest in the table.
    Append(inside() + QStringLiteral("/vantrel20180810.csv"), "12:10:00,25.0,60.0,990.0\r\n");
    ASSERT_TRUE(ExitedWith(site(), 0));
    const auto second = stamps();
    std::set<QString> rewritten;
    for (const auto& [name, stamp] : second) {
        if (QRegularExpression(QStringLiteral("^[0-9a-z]+-[0-9a-f]{16}\\.png$"))
                .match(name)
                .hasMatch())
            continue; // a picture under its bytes' name is a new file when it changed
        // A file counts as rewritten when it is new or its stamp differs. The loop goes over the
        // later listing, so files that have gone are not noticed here.
        const auto was = first.find(name);
        if (was == first.end() || was->second != stamp)
            rewritten.insert(name);
    }
    // years.png and history.png are missing on purpose: they show the main folder alone, and a
    // station's reading must not cause them to be painted again.
    EXPECT_EQ(rewritten,
              (std::set<QString>{"today.png", "7days.png", "60days.png", "year.png", "all.png",
                                 "index.html", ".vantrel-site.json", ".vantrel-summaries"}));
    const std::vector<QStringList> rows =
        CurrentRows(QString::fromUtf8(ReadAll(out() + QStringLiteral("/index.html"))));
    ASSERT_EQ(rows.size(), 2u);
    // The station's row now has the appended values, and 14:30 less 12:10 is 140 minutes, still
    // two whole hours.
    EXPECT_EQ(rows[1], QStringList({"内", "12:10<br>2時間前", "25.0", "60.0", "990.0"}));
}

// The pictures the last page named stay until the run after this one, so that a browser that
// fetched that page a moment ago still finds every picture it names.
TEST_F(SiteStations, ThePicturesOfTheLastPageStayOneRunMore)
{
    // The names the page asks for, taken from its img tags. They have to be collected after each
    // run, as the next one overwrites the page.
    auto shown = [&] {
        std::set<QString> names;
        const QString html = QString::fromUtf8(ReadAll(out() + QStringLiteral("/index.html")));
        for (const auto& m :
             QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html))
            names.insert(m.captured(1));
        return names;
    };
    // The part of `names` that exists on disk. Comparing it with the whole set shows in a failure
    // which pictures are missing.
    auto present = [&](const std::set<QString>& names) {
        std::set<QString> there;
        for (const QString& name : names) {
            if (QFile::exists(out() + QLatin1Char('/') + name))
                there.insert(name);
        }
        return there;
    };
    const QString today = outside() + QStringLiteral("/vantrel20180810.csv");
    ASSERT_TRUE(ExitedWith(site(), 0));
    const std::set<QString> first = shown();
    Append(today, "14:31:00,35.0,20.0,1000.0\r\n");
    ASSERT_TRUE(ExitedWith(site(), 0));
    const std::set<QString> second = shown();
    ASSERT_NE(first, second); // today's picture, at least, is new
    // After the second run both generations have to be there, the page's own and the one before
    // it.
    EXPECT_EQ(present(first), first);
    EXPECT_EQ(present(second), second);

    Append(today, "14:32:00,36.0,20.0,1000.0\r\n");
    ASSERT_TRUE(ExitedWith(site(), 0));
    const std::set<QString> third = shown();
    EXPECT_EQ(present(second), second);
    EXPECT_EQ(present(third), third);
    // The generation before the last is gone.
    std::set<QString> older;
    // What the first page named and neither later page does. A picture that did not change keeps
    // its name from page to page and must stay, so those names are taken out before the check that
    // the rest is gone. set_difference needs sorted input, which std::set gives.
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                        std::inserter(older, older.end()));
    for (const QString& name : third)
        older.erase(name);
    // Without this the next check would pass on an empty set and prove nothing.
    EXPECT_FALSE(older.empty());
    EXPECT_EQ(present(older), std::set<QString>{});
}

// A station's long ranges are cut from its own span, which starts at its own first file: one
// older than the main folder keeps its days before the main folder's first.
TEST(SiteStationLoads, AreThoseOfTheStationsOwnLoad)
{
    QTemporaryDir dir;
    const QString station = dir.filePath(QStringLiteral("older"));
    Simulate(station, {"--from", "2018-06-01", "--to", "2018-08-10", "--seed", "5", "--interval",
                       "30", "--missing-days", "3"});
    const std::vector<Station> listed{Station{station, QStringLiteral("older"), 300}};
    ::SiteStations stations = ListSiteStations(QStringLiteral("main"), listed);
    // The span is read once, up to the last day shown, and has to be there before the loads below,
    // which cut each selection out of it. The other side of the comparison, LoadStations, reads
    // the station's folder for each selection by itself.
    ReadStationSpans(stations, MakeDate(2018, 8, 10));
    // The station's files begin on 2018-06-01. The first range starts after that, with 60 days,
    // and the second long before it, with 365, so the cut is tried both inside the span and past
    // its beginning.
    for (const auto& [mode, first] : {std::pair{DateMode::LongRange, MakeDate(2018, 6, 12)},
                                      std::pair{DateMode::LongRange, MakeDate(2017, 8, 11)},
                                      std::pair{DateMode::Period, MakeDate(2018, 8, 4)},
                                      std::pair{DateMode::OneDay, MakeDate(2018, 8, 10)}}) {
        SelectionState selection;
        selection.m_dataFolder = dir.filePath(QStringLiteral("main")); // never read
        selection.m_dateMode = mode;
        selection.m_firstDate = first;
        selection.m_secondDate = MakeDate(2018, 8, 10);
        const std::vector<StationReadings> cut = LoadSiteStations(selection, stations);
        const std::vector<StationReadings> own = LoadStations(selection, 173, listed);
        // Both sizes are asserted because the lines below index the first element. The same goes
        // for the days and bins: unequal lengths would let the loops read past the end of the
        // shorter vector.
        ASSERT_EQ(cut.size(), 1u);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(cut[0].status, own[0].status);
        const LoadedReadings& a = cut[0].readings;
        const LoadedReadings& b = own[0].readings;
        ASSERT_EQ(a.m_longRange.days.size(), b.m_longRange.days.size());
        // Comparing bytes takes two identical NaN values as equal, which == would not. When
        // neither side has long-range days the loop does nothing.
        for (std::size_t d = 0; d < a.m_longRange.days.size(); ++d)
            EXPECT_EQ(
                std::memcmp(&a.m_longRange.days[d], &b.m_longRange.days[d], sizeof(DaySummary)), 0)
                << "day " << d;
        ASSERT_EQ(a.m_period.size(), b.m_period.size());
        for (std::size_t i = 0; i < a.m_period.size(); ++i) {
            const PeriodBin& x = a.m_period[i];
            const PeriodBin& y = b.m_period[i]; // field by field: a bin has padding
            EXPECT_TRUE(x.present == y.present && x.minTemperature == y.minTemperature &&
                        x.maxHumidity == y.maxHumidity && x.minPressure == y.minPressure &&
                        x.seaLevelAtMaxPressure == y.seaLevelAtMaxPressure)
                << "bin " << i;
        }
        // Here the minutes that have a reading are compared, not their values.
        EXPECT_EQ(std::memcmp(a.m_day->present.data(), b.m_day->present.data(), kMinutesPerDay), 0);
    }
}

// 現在の値 from readings made up for each case: a difference only between readings of the same
// moment, every other reading with its age against the newest of the table.
TEST(CurrentTable, TellsStationsAgainstStation1AtTheSameMomentOnly)
{
    const Date day = MakeDate(2018, 8, 10);
    // Values are derived so that the expected cells can be worked out: altitude 173 gives 1000 -
    // 17.3 = 982.7 hPa and altitude 1200 gives 880.0, a difference of -102.7. Sea-level pressure
    // follows the temperature, 1012.0 at 20 degrees and 1011.0 at 10.
    auto reading = [&](const char* name, int daysBefore, int minute, float temperature,
                       int spacing = 1, int altitude = 173) {
        CurrentReading r{QString::fromUtf8(name), day - std::chrono::days(daysBefore), minute,
                         temperature};
        r.humidity = 50.0f;
        r.pressure = 1000.0f - float(altitude) / 10.0f;
        r.seaLevelPressure = 1010.0f + temperature / 10.0f;
        r.altitude = altitude;
        r.spacing = spacing;
        return r;
    };
    // A station with no date has no reading: its time cell says so and its values stay blank. It
    // has the same altitude as the others, so its case expects no sea-level column.
    CurrentReading none{QStringLiteral("倉庫"), std::nullopt};
    none.altitude = 173;
    const QStringList header{"観測点", "時刻", "気温\n℃", "湿度\n%", "気圧\nhPa"};
    // A gap counts as the same moment when it is smaller than the spacing. With spacing 1 that
    // leaves the same minute, with spacing 11 a gap of 10 minutes passes and one of 11 does not.
    // The stale station is 3 * 1440 + 90 = 4410 minutes behind the newest reading, so it is told
    // in days and with its date. Line breaks are plain newlines here, where the page has <br>.
    const struct
    {
        const char* name;
        std::vector<CurrentReading> readings;
        QStringList header;
        std::vector<QStringList> rows;
    } cases[] = {
        {"same minute",
         {reading("外", 0, 6 * 60 + 20, 20.0f), reading("内", 0, 6 * 60 + 20, 22.5f)},
         header,
         {{"外", "06:20", "20.0", "50.0", "982.7"},
          {"内", "06:20", "22.5\n+2.5", "50.0\n0.0", "982.7\n0.0"}}},
        {"twenty minutes apart",
         {reading("外", 0, 6 * 60 + 20, 20.0f), reading("内", 0, 6 * 60, 22.5f)},
         header,
         {{"外", "06:20", "20.0", "50.0", "982.7"},
          {"内", "06:00\n20分前", "22.5", "50.0", "982.7"}}},
        {"a minute apart",
         {reading("外", 0, 6 * 60 + 20, 20.0f), reading("内", 0, 6 * 60 + 21, 22.5f)},
         header,
         {{"外", "06:20\n1分前", "20.0", "50.0", "982.7"},
          {"内", "06:21", "22.5", "50.0", "982.7"}}},
        {"within a ten-minute logger's spacing",
         {reading("外", 0, 6 * 60 + 20, 20.0f), reading("内", 0, 6 * 60 + 10, 22.5f, 11)},
         header,
         {{"外", "06:20", "20.0", "50.0", "982.7"},
          {"内", "06:10\n10分前", "22.5\n+2.5", "50.0\n0.0", "982.7\n0.0"}}},
        {"beyond it",
         {reading("外", 0, 6 * 60 + 20, 20.0f), reading("内", 0, 6 * 60 + 9, 22.5f, 11)},
         header,
         {{"外", "06:20", "20.0", "50.0", "982.7"},
          {"内", "06:09\n11分前", "22.5", "50.0", "982.7"}}},
        {"three days stale, station 1 behind another, one without readings",
         {reading("外", 0, 6 * 60, 20.0f), reading("小屋", 3, 7 * 60, 10.0f),
          reading("内", 0, 8 * 60 + 30, 22.5f), none},
         header,
         {{"外", "06:00\n2時間前", "20.0", "50.0", "982.7"},
          {"小屋", "8/7 07:00\n3日前", "10.0", "50.0", "982.7"},
          {"内", "08:30", "22.5", "50.0", "982.7"},
          {"倉庫", "なし", "", "", ""}}},
        {"altitudes that differ",
         {reading("外", 0, 6 * 60, 20.0f), reading("小屋", 0, 6 * 60, 10.0f, 1, 1200)},
         header + QStringList{"海面気圧\nhPa"},
         {{"外", "06:00", "20.0", "50.0", "982.7", "1012.0"},
          {"小屋", "06:00", "10.0\n-10.0", "50.0\n0.0", "880.0\n-102.7", "1011.0\n-1.0"}}},
    };
    for (const auto& c : cases) {
        const TextTable table = CurrentTable(c.readings);
        EXPECT_EQ(table.header, c.header) << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
    // The newest reading's day, which the rows on that day leave out.
    EXPECT_EQ(CurrentTable(cases[0].readings).caption,
              QStringLiteral("2018年08月10日、値の下は外との差（同じ時刻の読み取りどうしだけ）"));
    // Ages are cut down to whole units, not rounded: 1439 minutes are 23 hours and 4319 are two
    // days, one minute short of three. Zero gives no text, so the newest row has no second line in
    // its time cell.
    for (const auto& [minutes, text] :
         {std::pair{0, ""}, std::pair{59, "59分前"}, std::pair{60, "1時間前"},
          std::pair{1439, "23時間前"}, std::pair{1440, "1日前"}, std::pair{4319, "2日前"}})
        EXPECT_EQ(AgeText(minutes), QString::fromUtf8(text)) << minutes;
}

} // namespace

namespace {

// --join of the page: the main folder's readings joined as --export joins them, the stations
// at their own spacing; without it, as ever.
TEST(SiteJoin, TodayIsWhatExportPaintsWithTheSameJoin)
{
    QTemporaryDir dir;
    const QString hourly = dir.filePath(QStringLiteral("hourly"));
    const QString inside = dir.filePath(QStringLiteral("inside"));
    // Hourly readings lie far enough apart for joining to change the picture. The station's are
    // five minutes apart, so the two folders differ in spacing.
    Simulate(hourly, {"--from", "2018-08-10", "--to", "2018-08-10", "--interval", "60"});
    Simulate(inside, {"--from", "2018-08-10", "--to", "2018-08-10", "--interval", "5"});
    const auto image = [](const QString& path) {
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    };
    const auto exported = [&](const QStringList& extra) {
        const QString png = dir.filePath(QStringLiteral("export.png"));
        const Outcome run =
            RunProgram(kVantrel, QStringList{"--folder", hourly, "--date", "2018-08-10", "--with",
                                             inside, "--export", png} +
                                     extra);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return image(png);
    };
    const QString www = dir.filePath(QStringLiteral("www"));
    // Both rounds write into the same folder. The second one, without the option, therefore also
    // shows that a changed join alone makes today's picture be painted again; otherwise the joined
    // picture of the first round would still be there.
    for (const QStringList& join : {QStringList{"--join", "auto"}, QStringList{}}) {
        const Outcome site =
            RunProgram(kVantrel, QStringList{"--folder", hourly, "--site", www, "--date",
                                             "2018-08-10", "--with", inside} +
                                     join);
        ASSERT_EQ(site.exitCode, 0) << site.err.toStdString();
        EXPECT_EQ(image(www + QStringLiteral("/today.png")), exported(join)) << join.size();
    }
    // If joining made no difference to these readings, the comparisons above would pass whatever
    // the site did with the option.
    EXPECT_NE(exported({"--join", "auto"}), exported({}));
}

} // namespace
