#include "site_command.h"

#include "almanac.h"
#include "command_line.h"
#include "command_output.h"
#include "date_conversion.h"
#include "date_text.h"
#include "day_series.h"
#include "desktop_system.h"
#include "fonts.h"
#include "loaded_readings.h"
#include "long_range.h"
#include "picture_image.h"
#include "png_writer.h"
#include "readings_file.h"
#include "site_page.h"
#include "site_plan.h"
#include "site_stations.h"
#include "site_summaries.h"
#include "site_thread.h"
#include "site_writer.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>

namespace {

// Wide enough for a whole day, as --export.
constexpr QSize kDefaultSize{1600, 600};

// What the tables, the long ranges and the years are made from, read while Qt's GUI starts,
// and the summaries to keep for the next run.
struct SpanReadings
{
    SiteSpan wholeSpan;
    // Why the summaries kept for the next run could not be staged.
    std::optional<QString> keepFailure;
    QString lastReading;
    // The days whose files could not be read to their end: nothing made from them is vouched
    // for, so the next run reads them again.
    std::vector<Date> unread;
    // Each station's last reading, the main one first; none without other stations.
    std::vector<CurrentReading> current;
};

// One line naming the files that could not be read, the first few of them.
void SayUnread(const QString& folder, const std::vector<Date>& unread)
{
    if (unread.empty())
        return;
    constexpr std::size_t kNamed = 3;
    QStringList names;
    for (std::size_t i = 0; i < std::min(unread.size(), kNamed); ++i) {
        const DateParts d = SplitDate(unread[i]);
        names << QString::fromStdString(ReadingsFileName(d.year, d.month, d.day));
    }
    if (unread.size() > kNamed)
        names << QStringLiteral("...");
    PrintError(QStringLiteral("could not read %1 readings file(s) in '%2' to the end (%3); the "
                              "next run reads them again")
                   .arg(unread.size())
                   .arg(folder, names.join(QStringLiteral(", "))));
}

// The latest minute with a reading, in the newest readings file up to the page's day that
// has one.
QString LastReadingText(const std::string& folder, const ReadingsStamps& files, DayRange span,
                        int altitude)
{
    const ReadingsStamps within = StampsWithin(files, span.first, span.last);
    DaySeries series;
    for (auto it = within.rbegin(); it != within.rend(); ++it) {
        const DateParts d = SplitDate(it->first);
        if (LoadDaySeries(folder, d.year, d.month, d.day, altitude, series) != Loaded)
            continue;
        for (int minute = kMinutesPerDay - 1; minute >= 0; --minute) {
            if (series.present[std::size_t(minute)])
                return DateText(it->first) +
                       QString::asprintf(" %02d:%02d", minute / 60, minute % 60);
        }
    }
    return QStringLiteral("なし");
}

// Loads, paints and stages every picture that is due, each on its own, on all cores (a due
// picture that looks as the last run painted it keeps that run's file); the pictures of
// single days and periods while the whole span is still being read. A long range and the years
// are cut from the whole span, so no day is read twice. Each thread paints into the same memory
// every time: a picture's worth of new memory costs the kernel more to clear than painting it.
void PaintPictures(SitePlan& plan, const ReadingsStamps& files, const SpanReadings& span,
                   const SiteStations& stations, std::latch& spanRead, SiteWriter& writer)
{
    auto needsTheSpan = [](const PlannedPicture* p) {
        return LoadsInBackground(p->picture.selection);
    };
    std::vector<PlannedPicture*> due;
    QSize largest;
    for (PlannedPicture& p : plan.pictures) {
        if (p.due) {
            due.push_back(&p);
            largest = largest.expandedTo(p.size);
        }
    }
    std::stable_partition(due.begin(), due.end(),
                          [&](const PlannedPicture* p) { return !needsTheSpan(p); });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        QImage memory;
        for (std::size_t i = next++; i < due.size(); i = next++) {
            PlannedPicture& p = *due[i];
            KnownReadings known;
            known.files = &files;
            if (needsTheSpan(&p)) {
                spanRead.wait();
                known.span = &span.wholeSpan.range;
                known.spanAlmanac = span.wholeSpan.almanac;
            }
            LoadedReadings loaded;
            LoadSelection(p.picture.selection, plan.altitude, loaded, p.picture.withHistory, known);
            std::vector<StationReadings> others;
            if (ShowsStations(p.picture))
                others = LoadSiteStations(p.picture.selection, stations);
            if (memory.isNull())
                memory = NewPictureImage(largest.width(), largest.height());
            if (memory.isNull())
                return; // no memory: the picture stays unpainted, and the run fails
            QImage image(memory.bits(), p.size.width(), p.size.height(), memory.bytesPerLine(),
                         memory.format());
            const QByteArray calls = SitePictureCalls(p.picture, loaded, plan.settings, image,
                                                      others, stations.mainName);
            p.entry.paint = SitePaintFingerprint(calls, p.size, plan.settings);
            if (p.before && p.before->paint == p.entry.paint) {
                // It looks as the last run painted it: that run's file is this picture.
                p.entry.bytes = p.before->bytes;
                p.entry.hash = p.before->hash;
                p.painted = p.kept = true;
                continue;
            }
            PaintSitePicture(calls, plan.settings, image);
            const std::optional<QByteArray> png = EncodePng(image);
            if (!png)
                continue; // the picture stays unpainted, and the run fails
            p.entry.bytes = png->size();
            p.entry.hash = SiteFileHash(*png);
            // Written here, so that the disk's wait overlaps the other pictures' painting.
            p.failure = writer.Stage(WrittenFileName(p.fileName, p.entry.hash), *png);
            p.painted = true;
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<SiteThread> helpers;
    for (std::size_t t = 1; t < std::min(cores, due.size()); ++t)
        helpers.emplace_back(work);
    work();
}

// Once the new page is in place: each picture also under its plain name (today.png), for
// links from elsewhere, and the pictures that neither this page nor the last one shows
// removed: a browser may have fetched the last page a moment before and not yet its pictures.
int AfterTheCommit(const QString& out, const SitePlan& plan)
{
    QSet<QString> shown(plan.lastPage.begin(), plan.lastPage.end());
    QStringList stems;
    int exitCode = 0;
    for (const PlannedPicture& p : plan.pictures) {
        const QString written = WrittenFileName(p.fileName, p.entry.hash);
        shown.insert(written);
        stems << QRegularExpression::escape(p.fileName.chopped(4));
        if ((!p.due || p.kept) &&
            QFileInfo(out + QLatin1Char('/') + p.fileName).size() == p.entry.bytes)
            continue;
        if (const std::optional<QString> failure = SiteWriter::Alias(out, written, p.fileName)) {
            PrintError(QStringLiteral("the page in '%1' is new, but '%2' could not be updated: %3")
                           .arg(out, p.fileName, *failure));
            exitCode = 1;
        }
    }
    const QRegularExpression picture(
        QStringLiteral("^(%1)-[0-9a-f]{16}\\.png$").arg(stems.join('|')));
    const QDir dir(out);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (picture.match(name).hasMatch() && !shown.contains(name))
            QFile::remove(dir.filePath(name));
    }
    return exitCode;
}

// Stages the page and the record after the pictures and gives them all their names, or says
// which file could not be written and leaves the site as it was.
int WriteSite(const QString& out, SitePlan& plan, const SpanReadings& span,
              const SiteStations& stations, SiteWriter& writer)
{
    SiteRecord record;
    record.files = plan.files;
    for (const Date day : span.unread)
        record.files.erase(day);
    PageContent page{
        DateText(plan.context.day),
        span.lastReading,
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")),
        {}};
    auto written = [&](const QString& name, const std::optional<QString>& failure) {
        if (failure)
            PrintError(QStringLiteral("cannot write '%1' into '%2' (%3); the site there is left "
                                      "as it was")
                           .arg(name, out, *failure));
        return !failure;
    };
    if (!span.current.empty()) {
        PageSection current;
        current.title = QStringLiteral("現在の値");
        current.id = QStringLiteral("current");
        current.table = CurrentTable(span.current);
        page.sections.push_back(std::move(current));
    }
    auto picture = plan.pictures.begin();
    for (const SiteSection& section : SiteSections()) {
        if (const auto* t = std::get_if<TableSection>(&section)) {
            PageSection table;
            table.title = QString::fromUtf8(t->title);
            table.id = QString::fromUtf8(t->id);
            table.table = t->table(span.wholeSpan);
            page.sections.push_back(std::move(table));
            continue;
        }
        PlannedPicture& p = *picture++;
        if (p.due && !p.painted) {
            PrintError(QStringLiteral("cannot paint '%1'; the site in '%2' is left as it was")
                           .arg(p.fileName, out));
            return 1;
        }
        if (p.due && !written(p.fileName, p.failure))
            return 1;
        if (p.entry.made.contains(QStringLiteral("stations")))
            MarkUnreadStations(p.entry.made, stations, p.entry.reads);
        record.entries[p.fileName] = p.entry;
        PageSection shown;
        shown.title = QString::fromUtf8(p.section->title);
        shown.id = p.fileName.chopped(4); // today.png: #today
        shown.fileName = WrittenFileName(p.fileName, p.entry.hash);
        shown.dates = PictureDates(p.picture);
        shown.size = p.size;
        page.sections.push_back(std::move(shown));
    }
    const QByteArray html = SitePageHtml(page);
    if (!written(kSitePageName, writer.Stage(kSitePageName, html)))
        return 1;
    if (!stations.stations.empty())
        MarkUnreadStations(plan.pageMade, stations, {WholeSpan(plan.context)});
    record.entries[kSitePageName] = SiteRecordEntry{
        plan.pageMade, {WholeSpan(plan.context)}, html.size(), SiteFileHash(html), {}};
    if (!written(kSiteSummariesName, span.keepFailure))
        return 1;
    // The record goes last: a run that stops before it leaves the old record, and the next
    // run makes again whatever it does not vouch for.
    if (!written(kSiteRecordName, writer.Stage(kSiteRecordName, record.ToJson())))
        return 1;
    if (const std::optional<QString> failure = writer.Commit(2)) { // the page, the record
        PrintError(QStringLiteral("cannot rename the new files in '%1': %2").arg(out, *failure));
        return 1;
    }
    return AfterTheCommit(out, plan);
}

} // namespace

int RunSite(const CommandLine& cl, int& argc, char** argv)
{
    const QString out = cl.outputPath;
    if (!QDir().mkpath(out)) {
        PrintError(QStringLiteral("cannot make the folder '%1'").arg(out));
        return 1;
    }
    const SiteFolderLock lock(out);
    if (lock.failure()) {
        PrintError(QStringLiteral("cannot use the folder '%1': %2").arg(out, *lock.failure()));
        return 1;
    }
    const QString folder = *cl.folder;
    const std::string folderPath = DataPath(folder);
    // Listed before anything is read: a file that grows meanwhile is recorded as it was
    // before, and the next run paints it again. The last run's record is read meanwhile: both
    // grow with the years of readings.
    SiteRecord previous;
    std::optional<ReadingsStamps> files;
    {
        const SiteThread recordReader(
            [&] { previous = SiteRecord::Read(out + QLatin1Char('/') + kSiteRecordName); });
        files = ListReadingsFiles(folderPath);
    }
    if (!files) {
        PrintError(QStringLiteral("cannot list the folder '%1'").arg(folder));
        return 1;
    }
    SiteStations stations = ListSiteStations(cl.mainStationName, StationsAtAltitude(cl));
    const Date day = cl.date ? cl.date->first : FromQDate(QDate::currentDate());
    const SiteContext context{folder, day, FirstReadingsDay(*files, day),
                              SameDayInOtherYears(*files, day)};
    SitePlan plan = PlanSite(out, context, cl.size.value_or(kDefaultSize), cl.altitude, *files,
                             previous, stations, cl.join);
    if (!plan.pageDue)
        return 0; // nothing new: nothing is read, painted or written, and Qt never starts
    SiteWriter::RemoveLeftovers(out);

    SiteWriter writer(out);
    SpanReadings span;
    std::latch spanRead(1);
    const DayRange whole = WholeSpan(context);
    SiteThread reader([&] {
        // The one read of the whole span: the files that changed since the last run, the
        // others' summaries as that run kept them.
        const KeptSummaries kept = KeptSummaries::Read(out + QLatin1Char('/') + kSiteSummariesName);
        LongRange& range = span.wholeSpan.range;
        KeptSummaries keep;
        range = LoadSpanSummaries(folderPath, whole, cl.altitude, *files, kept, keep, span.unread);
        span.wholeSpan.almanac =
            std::make_shared<const Almanac>(BuildAlmanac(range.first, range.days));
        ReadStationSpans(stations, day);
        spanRead.count_down(); // what the pictures wait for; the rest only the page needs
        // Staged here, so that the disk's wait overlaps the painting.
        span.keepFailure = writer.Stage(kSiteSummariesName, keep.ToBytes());
        span.lastReading = LastReadingText(folderPath, *files, whole, cl.altitude);
        if (!stations.stations.empty()) {
            span.current.push_back(
                LastReading(stations.mainName, folderPath, *files, day, cl.altitude));
            for (const SiteStation& s : stations.stations)
                span.current.push_back(LastReading(s.station.name, s.path, s.files, day,
                                                   s.station.altitude.value_or(cl.altitude)));
        }
    });
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    plan.settings.background = ViewBackground();
    PaintPictures(plan, *files, span, stations, spanRead, writer);
    reader.Wait();
    SayUnread(folder, span.unread);
    for (const SiteStation& s : stations.stations)
        SayUnread(s.station.folder, s.unread);
    return WriteSite(out, plan, span, stations, writer);
}
