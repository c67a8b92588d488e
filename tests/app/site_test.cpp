// The station's web page as a cron job makes it: vantrel --site run again and again on a
// folder that a logger writes into.

#include "almanac.h"
#include "day_series.h"
#include "day_summary.h"
#include "long_range.h"
#include "long_range_records.h"
#include "program_run.h"
#include "range_tables.h"
#include "readings_folder.h"
#include "readings_text.h"
#include "site_record.h"
#include "site_summaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRecord = QStringLiteral(".vantrel-site.json");
const QString kSummaries = QStringLiteral(".vantrel-summaries");
const QStringList kPictures{"today.png", "yesterday.png", "7days.png", "60days.png",
                            "year.png",  "all.png",       "years.png", "history.png"};

// What tells a file that was written again from one that was left alone.
struct FileId
{
    ino_t inode = 0;
    timespec modified{};
    QByteArray bytes;
    bool operator==(const FileId& o) const
    {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && bytes == o.bytes;
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void Append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// A picture as the page names it: its plain name with the hash of its bytes.
const QRegularExpression kWrittenPicture(QStringLiteral("^([0-9a-z]+)-([0-9a-f]{16})\\.png$"));

class Site : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three weeks up to 2018-08-10, whose logger has written until 14:30, and the days
        // around the same day a year before: two years side by side, and one behind the day.
        Simulate(data(), {"--from", "2018-07-20", "--to", "2018-08-10", "--until", "14:30",
                          "--seed", "3", "--gaps", "2"});
        Simulate(data(), {"--from", "2017-08-09", "--to", "2017-08-11", "--seed", "4"});
    }
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    // Inside the data folder, as an owner who keeps everything in one place would have it.
    QString out() const { return data() + QStringLiteral("/site"); }
    QString readings(const char* name) const { return data() + QLatin1Char('/') + name; }

    Outcome site(const QStringList& extra = {}, const std::function<void()>& childSetup = {})
    {
        return RunProgram(kVantrel,
                          QStringList{"--folder", data(), "--site", out(), "--date", "2018-08-10"} +
                              extra,
                          QProcessEnvironment::systemEnvironment(), childSetup);
    }

    // Every file of the site, the hidden ones too.
    std::map<QString, FileId> files() const
    {
        std::map<QString, FileId> ids;
        for (const QString& name :
             QDir(out()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString path = out() + QLatin1Char('/') + name;
            struct stat st
            {
            };
            EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            ids[name] = FileId{st.st_ino, st.st_mtim, ReadAll(path)};
        }
        return ids;
    }

    QTemporaryDir m_dir;
};

TEST_F(Site, PageHasItsSectionsPicturesAndTables)
{
    const Outcome run = site();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // Each picture under the name the page gives it and under its plain name, one file.
    std::set<QString> names;
    std::set<QString> written;
    const std::map<QString, FileId> all = files();
    for (const auto& [name, id] : all) {
        if (const auto m = kWrittenPicture.match(name); m.hasMatch()) {
            const QString plain = m.captured(1) + QStringLiteral(".png");
            written.insert(plain);
            ASSERT_TRUE(all.contains(plain)) << name.toStdString();
            EXPECT_EQ(id.inode, all.at(plain).inode) << name.toStdString();
        } else {
            names.insert(name);
        }
    }
    std::set<QString> want(kPictures.begin(), kPictures.end());
    EXPECT_EQ(written, want);
    want.insert(QStringLiteral("index.html"));
    want.insert(kRecord);
    want.insert(kSummaries);
    EXPECT_EQ(names, want);

    const QString html = QString::fromUtf8(ReadAll(out() + QStringLiteral("/index.html")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n"
                                               "<meta charset=\"utf-8\">\n")));
    // Nothing that runs, nothing from elsewhere: every address is one of the site's pictures.
    for (const char* never : {"<script", "<link", "<iframe", "url(", "@import", "//"})
        EXPECT_FALSE(html.contains(QLatin1String(never))) << never;
    const QRegularExpression address(QStringLiteral(R"re((src|href)="([^"]*)")re"));
    int addresses = 0;
    for (const auto& m : address.globalMatch(html)) {
        EXPECT_TRUE(kWrittenPicture.match(m.captured(2)).hasMatch()) << m.captured(2).toStdString();
        ++addresses;
    }
    EXPECT_EQ(addresses, 2 * kPictures.size()); // each picture and its link
    EXPECT_TRUE(html.contains(QStringLiteral("img{display:block;max-width:100%;height:auto}")));

    QStringList headings;
    for (const auto& m : QRegularExpression(QStringLiteral("<h2>([^<]*)</h2>")).globalMatch(html))
        headings << m.captured(1);
    EXPECT_EQ(headings, QStringList({"今日", "前日", "7日間", "60日間", "1年", "全期間", "年比較",
                                     "同じ日の過去", "記録", "月ごとの記録", "年の統計"}));

    // The pictures in page order, each as large as the page says, and named by its bytes so
    // that a browser fetches a new one.
    const QRegularExpression img(QStringLiteral(
        R"re(<img src="([0-9a-z]+)-([0-9a-f]+)\.png" width="(\d+)" height="(\d+)")re"));
    QStringList shown;
    for (const auto& m : img.globalMatch(html)) {
        shown << m.captured(1) + QStringLiteral(".png");
        const QString path = out() + QLatin1Char('/') + m.captured(1) + QLatin1Char('-') +
                             m.captured(2) + QStringLiteral(".png");
        const QImage picture(path);
        EXPECT_EQ(picture.size(), QSize(m.captured(3).toInt(), m.captured(4).toInt()))
            << m.captured(1).toStdString();
        EXPECT_EQ(m.captured(2), SiteFileHash(ReadAll(path)));
    }
    EXPECT_EQ(shown, kPictures);

    // Each picture is what --export paints of its days: the week as wide as its days, the long
    // ranges and the years (cut from the whole span's summaries) on the site's width, the day
    // with the same day of 2017 behind it.
    const struct
    {
        const char* file;
        QStringList arguments;
    } exports[] = {
        {"today.png", {"--date", "2018-08-10"}},
        {"yesterday.png", {"--date", "2018-08-09"}},
        {"7days.png", {"--date", "2018-08-04..2018-08-10", "--size", "2080x600"}},
        {"60days.png", {"--date", "2018-06-12..2018-08-10", "--long"}},
        {"year.png", {"--date", "2017-08-11..2018-08-10", "--long"}},
        {"all.png", {"--date", "2017-08-09..2018-08-10", "--long"}},
        {"years.png", {"--date", "2017-08-09..2018-08-10", "--years"}},
        {"history.png", {"--date", "2018-08-10", "--history"}},
    };
    for (const auto& e : exports) {
        const QString png = m_dir.filePath(QStringLiteral("export.png"));
        const Outcome exported =
            RunProgram(kVantrel, QStringList{"--folder", data(), "--export", png} + e.arguments);
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        EXPECT_EQ(QImage(out() + QLatin1Char('/') + e.file).convertToFormat(QImage::Format_RGB32),
                  QImage(png).convertToFormat(QImage::Format_RGB32))
            << e.file;
    }

    for (const char* dates :
         {"<p class=\"dates\">2018年08月10日</p>", "<p class=\"dates\">2018年08月09日</p>",
          "2018年08月04日 ～ 2018年08月10日 (7日)", "2018年06月12日 ～ 2018年08月10日 (60日)",
          "2017年08月11日 ～ 2018年08月10日 (365日)",
          // From the first readings file on, for the whole span and the years.
          "<section id=\"all\">\n<h2>全期間</h2>\n"
          "<p class=\"dates\">2017年08月09日 ～ 2018年08月10日 (367日)</p>",
          "<section id=\"years\">\n<h2>年比較</h2>\n"
          "<p class=\"dates\">2017年08月09日 ～ 2018年08月10日 (367日)</p>",
          "<section id=\"history\">\n<h2>同じ日の過去</h2>\n"
          "<p class=\"dates\">2018年08月10日</p>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(dates))) << dates;

    // The records of every day from the first file, as the records dialog lists them, and the
    // years of the same days as the year statistics list them.
    const std::string folder = QFile::encodeName(data()).toStdString();
    LongRange range;
    ASSERT_EQ(LoadLongRange(folder, MakeDate(2017, 8, 9), MakeDate(2018, 8, 10), 173, range),
              LongRangeStatus::Loaded);
    std::vector<QStringList> rows =
        RecordsTable(range, FindLongRangeRecords(range.first, range.days)).rows;
    const std::vector<QStringList> months = MonthTable(range).rows;
    rows.insert(rows.end(), months.begin(), months.end());
    const TextTable years = YearTable(BuildAlmanac(range.first, range.days));
    ASSERT_EQ(years.rows.size(), 2u);
    rows.insert(rows.end(), years.rows.begin(), years.rows.end());
    const QString yearTable =
        QStringLiteral("<section id=\"yearstats\">\n<h2>年の統計</h2>\n<p class=\"dates\">"
                       "2017年08月09日 ～ 2018年08月10日 (367日)、%1</p>\n"
                       "<div class=\"table\"><table>\n<thead><tr><th scope=\"col\">%2</th>")
            .arg(years.caption, years.header.join(QStringLiteral("</th><th scope=\"col\">")));
    EXPECT_TRUE(html.contains(yearTable)) << yearTable.toStdString();
    for (const QStringList& row : rows) {
        const QString cells = QStringLiteral("<tr><td>") + row.join(QStringLiteral("</td><td>")) +
                              QStringLiteral("</td></tr>");
        EXPECT_TRUE(html.contains(cells)) << cells.toStdString();
    }

    DaySeries today;
    ASSERT_EQ(LoadDaySeries(folder, 2018, 8, 10, 173, today), Loaded);
    int last = kMinutesPerDay - 1;
    while (last >= 0 && !today.present[std::size_t(last)])
        --last;
    EXPECT_TRUE(html.contains(QStringLiteral("<p>最後の読み取り: 2018年08月10日 %1:%2</p>")
                                  .arg(last / 60, 2, 10, QLatin1Char('0'))
                                  .arg(last % 60, 2, 10, QLatin1Char('0'))));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>ページ作成: ")));
}

struct RerunCase
{
    const char* name;
    // What happens between the two runs, in the data folder and the site's folder.
    void (*change)(const QString& data, const QString& out);
    QStringList arguments; // of the second run
    std::set<QString> rewritten;
    void (*before)(const QString& data) = nullptr; // before the first run
};

// Sets a file's modification time, seconds since the epoch.
void SetModified(const QString& path, std::int64_t seconds)
{
    const timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class SiteRerun : public Site, public ::testing::WithParamInterface<RerunCase>
{
};

TEST_P(SiteRerun, WritesOnlyWhatChanged)
{
    const RerunCase& c = GetParam();
    if (c.before)
        c.before(data());
    ASSERT_TRUE(ExitedWith(site(), 0));
    const std::map<QString, FileId> before = files();
    c.change(data(), out());
    const Outcome again = site(c.arguments);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.isEmpty()) << again.err.toStdString();

    const std::map<QString, FileId> after = files();
    std::set<QString> rewritten;
    for (const auto& [name, id] : after) {
        if (kWrittenPicture.match(name).hasMatch())
            continue; // a new one is a new file under its plain name too
        const auto was = before.find(name);
        if (was == before.end() || !(was->second == id))
            rewritten.insert(name);
    }
    EXPECT_EQ(rewritten, c.rewritten);
}

// The pictures given, and the page with its tables, the record and the kept summaries, which
// are written whenever anything is.
std::set<QString> WithThePage(std::set<QString> pictures)
{
    pictures.insert({"index.html", ".vantrel-site.json", ".vantrel-summaries"});
    return pictures;
}

const std::set<QString> kEverything = WithThePage({kPictures.begin(), kPictures.end()});

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRerun,
    ::testing::Values(
        RerunCase{"NothingNew", [](const QString&, const QString&) {}, {}, {}},
        // Files that are not a day's readings, and the site inside the folder, are no readings.
        RerunCase{"OtherFilesInTheFolder",
                  [](const QString& data, const QString&) {
                      Append(data + QStringLiteral("/notes.txt"), "rain\n");
                      Append(data + QStringLiteral("/vantrel20180811.csv.bak"), "x");
                      Append(data + QStringLiteral("/vantrel20180230.csv"), "x");
                  },
                  {},
                  {}},
        // Every picture that shows today, the years and the same day in other years too: a
        // new highest temperature changes them all.
        RerunCase{"NewReadingToday",
                  [](const QString& data, const QString&) {
                      Append(data + QStringLiteral("/vantrel20180810.csv"),
                             "14:31:00,45.0,60.0,990.0\r\n");
                  },
                  {},
                  WithThePage({"today.png", "7days.png", "60days.png", "year.png", "all.png",
                               "years.png", "history.png"})},
        // The logger measured yesterday's last minute again.
        RerunCase{"NewReadingYesterday",
                  [](const QString& data, const QString&) {
                      Append(data + QStringLiteral("/vantrel20180809.csv"),
                             "23:59:00,25.0,60.0,990.0\r\n");
                  },
                  {},
                  WithThePage({"yesterday.png", "7days.png", "60days.png", "year.png", "all.png",
                               "years.png"})},
        // The same day a year before: behind today, and in the whole span, not in the last
        // 365 days. The years are painted again too, but that day's mean moves by less than a
        // pixel: the picture looks as it did and its file stays.
        RerunCase{"NewReadingOnTheSameDayAYearBefore",
                  [](const QString& data, const QString&) {
                      Append(data + QStringLiteral("/vantrel20170810.csv"),
                             "23:59:00,25.0,60.0,990.0\r\n");
                  },
                  {},
                  WithThePage({"all.png", "history.png"})},
        // A later year's file of the same day is one of the other years too.
        RerunCase{"SameDayOfALaterYear",
                  [](const QString& data, const QString&) {
                      Append(data + QStringLiteral("/vantrel20190810.csv"),
                             "12:00:00,25.0,60.0,990.0\r\n");
                  },
                  {},
                  WithThePage({"history.png"})},
        // A file of a day after the page's is shown by no picture.
        RerunCase{"ReadingsAfterThePagesDay",
                  [](const QString& data, const QString&) {
                      Append(data + QStringLiteral("/vantrel20180811.csv"),
                             "00:00:00,25.0,60.0,990.0\r\n");
                  },
                  {},
                  {}},
        // Times no JSON number holds to the nanosecond: before 1970, and centuries ahead.
        RerunCase{"FilesOfOddTimes",
                  [](const QString&, const QString&) {},
                  {},
                  {},
                  [](const QString& data) {
                      SetModified(data + QStringLiteral("/vantrel20180809.csv"), -86400 * 3650);
                      SetModified(data + QStringLiteral("/vantrel20180810.csv"), 16'725'225'600);
                  }},
        RerunCase{"OtherAltitude",
                  [](const QString&, const QString&) {},
                  {"--altitude", "500"},
                  kEverything},
        // The picture the page shows is gone: painted again, under both names.
        RerunCase{"PictureRemoved",
                  [](const QString&, const QString& out) {
                      const QDir dir(out);
                      const QStringList shown = dir.entryList({QStringLiteral("yesterday-*.png")});
                      ASSERT_EQ(shown.size(), 1);
                      ASSERT_TRUE(QFile::remove(dir.filePath(shown.front())));
                  },
                  {},
                  WithThePage({"yesterday.png"})}),
    [](const ::testing::TestParamInfo<RerunCase>& info) { return std::string(info.param.name); });

struct KeptCase
{
    const char* name;
    // What happens between the two runs, in the data folder and the site's folder.
    void (*change)(const QString& data, const QString& out);
    QStringList arguments; // of the second run
};

class SiteKeptSummaries : public Site, public ::testing::WithParamInterface<KeptCase>
{
};

// A run that takes the summaries of the unchanged files from the last run makes the site that
// a run from nothing makes, and keeps what a fresh read of every file gives.
TEST_P(SiteKeptSummaries, AreThoseOfAFreshRead)
{
    const KeptCase& c = GetParam();
    ASSERT_TRUE(ExitedWith(site(), 0));
    c.change(data(), out());
    const Outcome again = site(c.arguments);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    const QString fresh = m_dir.filePath(QStringLiteral("fresh"));
    const Outcome anew = RunProgram(
        kVantrel,
        QStringList{"--folder", data(), "--site", fresh, "--date", "2018-08-10"} + c.arguments);
    ASSERT_EQ(anew.exitCode, 0) << anew.err.toStdString();

    for (const QString& name : kPictures)
        EXPECT_EQ(ReadAll(out() + QLatin1Char('/') + name),
                  ReadAll(fresh + QLatin1Char('/') + name))
            << name.toStdString();
    const auto withoutWhenMade = [](const QByteArray& html) {
        return html.left(html.indexOf(QString::fromUtf8("<p>ページ作成: ").toUtf8()));
    };
    EXPECT_EQ(withoutWhenMade(ReadAll(out() + QStringLiteral("/index.html"))),
              withoutWhenMade(ReadAll(fresh + QStringLiteral("/index.html"))));
    EXPECT_EQ(ReadAll(out() + QLatin1Char('/') + kSummaries),
              ReadAll(fresh + QLatin1Char('/') + kSummaries));

    // Every file of the whole span as it is now, summarised as a day is on its own.
    const int altitude = c.arguments.isEmpty() ? 173 : c.arguments.last().toInt();
    const std::string folder = QFile::encodeName(data()).toStdString();
    const KeptSummaries kept = KeptSummaries::Read(out() + QLatin1Char('/') + kSummaries);
    const std::optional<ReadingsStamps> files = ListReadingsFiles(folder);
    ASSERT_TRUE(files);
    const ReadingsStamps span = StampsWithin(*files, MakeDate(2017, 8, 9), MakeDate(2018, 8, 10));
    EXPECT_EQ(kept.altitude, altitude);
    ASSERT_EQ(kept.days.size(), span.size());
    for (const auto& [day, stamp] : span) {
        const auto k = kept.days.find(day);
        ASSERT_NE(k, kept.days.end()) << IsoDate(day);
        EXPECT_EQ(k->second.stamp, stamp) << IsoDate(day);
        DaySummary want;
        LoadDaySummary(folder, day, altitude, want);
        EXPECT_EQ(std::memcmp(&k->second.summary, &want, sizeof want), 0) << IsoDate(day);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteKeptSummaries,
    ::testing::Values(
        KeptCase{"NewReadings",
                 [](const QString& data, const QString&) {
                     Append(data + QStringLiteral("/vantrel20180810.csv"),
                            "14:31:00,45.0,60.0,990.0\r\n");
                     Append(data + QStringLiteral("/vantrel20170810.csv"),
                            "23:59:30,-45.0,60.0,990.0\r\n");
                 },
                 {}},
        // A reading changed in place: the file keeps its size, only its time tells.
        KeptCase{"SameSizeOtherReading",
                 [](const QString& data, const QString&) {
                     QFile file(data + QStringLiteral("/vantrel20180725.csv"));
                     ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                     const QByteArray bytes = file.readAll();
                     const qsizetype at = bytes.indexOf(",") + 1; // the first temperature
                     ASSERT_TRUE(file.seek(at));
                     file.write(bytes.at(at) == '3' ? "4" : "3");
                 },
                 {}},
        // Pictures painted again that look as they did keep the last run's files.
        KeptCase{"NewReadingThatMovesNoPixelOfTheYears",
                 [](const QString& data, const QString&) {
                     Append(data + QStringLiteral("/vantrel20170810.csv"),
                            "23:59:00,25.0,60.0,990.0\r\n");
                 },
                 {}},
        KeptCase{"FileRemoved",
                 [](const QString& data, const QString&) {
                     ASSERT_TRUE(QFile::remove(data + QStringLiteral("/vantrel20180801.csv")));
                 },
                 {}},
        KeptCase{"OtherAltitude", [](const QString&, const QString&) {}, {"--altitude", "500"}},
        // Kept summaries cut short (a disk that filled, an older program) are read anew.
        KeptCase{"CutShort",
                 [](const QString& data, const QString& out) {
                     const QString path = out + QLatin1Char('/') + kSummaries;
                     const QByteArray bytes = ReadAll(path);
                     QFile file(path);
                     ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                     file.write(bytes.left(bytes.size() / 2));
                     file.close();
                     Append(data + QStringLiteral("/vantrel20180810.csv"),
                            "14:31:00,25.0,60.0,990.0\r\n");
                 },
                 {}}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// A readings file that cannot be read (no permission for the site's user) is neither kept nor
// vouched for: the run says so and still writes the page, and once the file can be read the
// next run shows its day as a run from nothing does, although the file's size and time never
// changed.
TEST_F(Site, AFileThatCannotBeReadIsReadAgainByTheNextRun)
{
    std::function<void()> asUser;
    if (::geteuid() == 0) {
        if (!NobodyCanRun())
            GTEST_SKIP() << "nobody cannot start " << kVantrel.toStdString()
                         << " (a folder above it is closed to others)";
        for (const QString& folder : {m_dir.path(), data()})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        asUser = BecomeNobody;
    }
    const QByteArray day = QFile::encodeName(readings("vantrel20180805.csv"));
    ASSERT_EQ(::chmod(day.constData(), 0), 0);
    const Outcome first = site({}, asUser);
    ASSERT_EQ(::chmod(day.constData(), 0644), 0);
    EXPECT_TRUE(ExitedWith(first, 0));
    EXPECT_EQ(first.err.count('\n'), 1) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("vantrel20180805.csv")) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("the next run reads them again")) << first.err.toStdString();

    const Outcome second = site({}, asUser);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.err.isEmpty()) << second.err.toStdString();
    const QString fresh = m_dir.filePath(QStringLiteral("fresh"));
    const Outcome made =
        RunProgram(kVantrel, {"--folder", data(), "--site", fresh, "--date", "2018-08-10"});
    ASSERT_TRUE(ExitedWith(made, 0));
    for (const char* name : {"7days.png", "all.png", "years.png", "60days.png"})
        EXPECT_EQ(ReadAll(out() + QLatin1Char('/') + name),
                  ReadAll(fresh + QLatin1Char('/') + name))
            << name;
    EXPECT_EQ(ReadAll(out() + QLatin1Char('/') + kSummaries),
              ReadAll(fresh + QLatin1Char('/') + kSummaries));
}

struct FailureCase
{
    const char* name;
    // Sets the site's folder up to fail and returns what the run does in its process before
    // the program starts; `undo` puts the folder back.
    std::function<void()> (*prepare)(const QString& root, const QString& out);
    void (*undo)(const QString& out);
    const char* failsOn;   // the first file that cannot be written
    bool asNobody = false; // run as nobody when the tests run as root
};

class SiteFailure : public Site, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SiteFailure, LeavesThePreviousSite)
{
    if (GetParam().asNobody && ::geteuid() == 0 && !NobodyCanRun())
        GTEST_SKIP() << "nobody cannot start " << kVantrel.toStdString()
                     << " (a folder above it is closed to others)";
    ASSERT_TRUE(ExitedWith(site(), 0));
    const std::map<QString, FileId> before = files();
    Append(readings("vantrel20180810.csv"), "14:31:00,25.0,60.0,990.0\r\n");

    const Outcome failed = site({}, GetParam().prepare(m_dir.path(), out()));
    GetParam().undo(out());
    EXPECT_TRUE(ExitedWith(failed, 1));
    EXPECT_TRUE(
        failed.err.startsWith(QByteArray("vantrel: cannot write '") + GetParam().failsOn + "'"))
        << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains("the site there is left as it was"));
    EXPECT_EQ(failed.err.count('\n'), 1);
    EXPECT_TRUE(files() == before) << "the old site was changed";

    // The next run that can write brings the new reading.
    ASSERT_TRUE(ExitedWith(site(), 0));
    EXPECT_TRUE(ReadAll(out() + QStringLiteral("/index.html"))
                    .contains(QString::fromUtf8("最後の読み取り: 2018年08月10日 14:31").toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteFailure,
    ::testing::Values(
        // A disk that fills up: no file may grow much past today's picture, so that is
        // written again and a larger picture after it is not.
        FailureCase{"FullDisk",
                    [](const QString&, const QString& out) -> std::function<void()> {
                        const qint64 today = QFileInfo(out + QStringLiteral("/today.png")).size();
                        const rlim_t bytes = rlim_t(today + 2048);
                        EXPECT_GT(QFileInfo(out + QStringLiteral("/7days.png")).size(),
                                  today + 2048);
                        return [bytes] {
                            const rlimit limit{bytes, bytes};
                            ::setrlimit(RLIMIT_FSIZE, &limit);
                            std::signal(SIGXFSZ, SIG_IGN); // a write fails instead
                        };
                    },
                    [](const QString&) {}, "7days.png"},
        // Root writes into any folder, so there the run is made as nobody.
        FailureCase{"ReadOnlyFolder",
                    [](const QString& root, const QString& out) -> std::function<void()> {
                        EXPECT_EQ(::chmod(QFile::encodeName(out).constData(), 0555), 0);
                        if (::geteuid() != 0)
                            return {};
                        EXPECT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
                        return BecomeNobody;
                    },
                    [](const QString& out) { ::chmod(QFile::encodeName(out).constData(), 0755); },
                    "today.png", true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
