/*
 * Makes or refreshes the site's folder from a folder of readings. RunSite plans each picture,
 * compares it with the record of the previous run and paints only what is due, on several threads.
 * It then builds the page from new and unchanged pictures alike, stages the files and commits them
 * together with a new record. When neither a picture nor the page is out of date, it ends before
 * reading any day's values.
 */
#include "site_command.h"

#include "command_line.h"
#include "command_output.h"
#include "date_conversion.h"
#include "date_text.h"
#include "day_series.h"
#include "loaded_readings.h"
#include "png_writer.h"
#include "readings_text.h"
#include "site_page.h"
#include "site_paint.h"
#include "site_readings.h"
#include "site_record.h"
#include "site_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Wide enough for a whole day, as --export.
constexpr QSize kDefaultSize{1600, 600};
// Raised when the same readings and settings would paint different pictures or write a
// different page, so that a site an earlier build wrote is made anew.
constexpr int kSiteVersion = 1;
const QString kPageName = QStringLiteral("index.html");
const QString kRecordName = QStringLiteral(".vantrel-site.json");

// One picture from plan to page. `png` stays empty until a thread has painted it, and also when
// encoding failed, which is how RunSite notices the failure.
struct PlannedPicture
{
    const PictureSection* section = nullptr;
    SitePicture picture;
    SiteRecordEntry entry; // the made and reads of now; bytes and hash once painted
    bool paint = false;
    QByteArray png;
};

QString Iso(Date date)
{
    return QString::fromStdString(IsoDate(date));
}

QString SizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// What a picture depends on besides its readings files. A setting that changes the painting has to
// be listed here, or a picture made with the old setting would still count as up to date.
QJsonObject PictureMade(const SitePicture& p, const SitePaintSettings& paint, int altitude)
{
    const SelectionState& s = p.selection;
    return QJsonObject{{QStringLiteral("mode"), int(s.m_dateMode)},
                       {QStringLiteral("first"), Iso(s.m_firstDate)},
                       {QStringLiteral("second"), Iso(s.m_secondDate)},
                       {QStringLiteral("latestDays"), p.latestDays},
                       {QStringLiteral("size"), SizeText(SitePictureSize(p, paint.size))},
                       {QStringLiteral("altitude"), altitude},
                       {QStringLiteral("pressMode"), paint.pressMode},
                       {QStringLiteral("join"), paint.joinMinutes},
                       {QStringLiteral("version"), kSiteVersion},
                       {QStringLiteral("program"), QStringLiteral(VANTREL_VERSION)}};
}

// The time of writing shown on the page is left out, since with it no page would ever be up to
// date.
QJsonObject PageMade(const SiteContext& context, QSize size, int altitude)
{
    return QJsonObject{{QStringLiteral("day"), Iso(context.day)},
                       {QStringLiteral("size"), SizeText(size)},
                       {QStringLiteral("altitude"), altitude},
                       {QStringLiteral("version"), kSiteVersion},
                       {QStringLiteral("program"), QStringLiteral(VANTREL_VERSION)}};
}

// The latest minute with a reading, in the newest readings file up to the page's day that
// has one.
QString LastReadingText(const std::string& folder, const ReadingsStamps& files, DayRange span,
                        int altitude)
{
    // The newest file may hold no reading yet, so older ones are tried in turn until a minute is
    // present.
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

// Loads and paints every picture that is due, each on its own, on all cores. A picture of
// the whole span takes the range already loaded for the tables.
void PaintPictures(std::vector<PlannedPicture*>& due, const SitePaintSettings& settings,
                   int altitude, const LoadedReadings& wholeSpan, DayRange span)
{
    // The threads share this counter and each takes the next index from it, so a picture is
    // written by one thread only and slow pictures do not hold up the others.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < due.size(); i = next++) {
            PlannedPicture& p = *due[i];
            const SelectionState& s = p.picture.selection;
            LoadedReadings loaded;
            // The mode alone is not enough: a shorter long range has other days and must be loaded
            // by itself.
            const bool whole = s.m_dateMode == DateMode::LongRange &&
                               p.picture.reads == std::vector<DayRange>{span};
            if (whole)
                loaded = wholeSpan;
            else
                LoadSelection(s, altitude, loaded);
            const std::optional<QByteArray> png =
                EncodePng(PaintSitePicture(p.picture, loaded, settings));
            // A failure is only left as empty bytes here; RunSite reports it after the threads are
            // done.
            p.png = png.value_or(QByteArray());
        }
    };
    // hardware_concurrency() may return 0 when the number is not known.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread paints too: 8 cores and 3 due pictures make
    // 2 helpers. With nothing due there are none.
    for (std::size_t t = 1; t < std::min(cores, due.size()); ++t)
        helpers.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, and the caller reads their pictures
    // next, so all must have ended before it returns.
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

// Returns 0 when the site is up to date or newly written, and 1 after printing the reason of a
// failure.
int RunSite(const CommandLine& cl)
{
    const QString out = cl.outputPath;
    const int altitude = cl.altitude;
    if (!QDir().mkpath(out)) {
        PrintError(QStringLiteral("cannot make the folder '%1'").arg(out));
        return 1;
    }
    // Held until the function returns, and taken before the record is read and leftovers are
    // removed, so both see a folder that no other run is changing. Declared before the writer, it
    // is also released after it.
    const SiteFolderLock lock(out);
    if (lock.failure()) {
        PrintError(QStringLiteral("cannot use the folder '%1': %2").arg(out, *lock.failure()));
        return 1;
    }
    const QString folder = *cl.folder;
    const std::string folderPath = QFile::encodeName(folder).toStdString();
    // Listed before anything is read: a file that grows meanwhile is recorded as it was
    // before, and the next run paints it again.
    const std::optional<ReadingsStamps> files = ListReadingsFiles(folderPath);
    if (!files) {
        PrintError(QStringLiteral("cannot list the folder '%1'").arg(folder));
        return 1;
    }
    const Date day = cl.date ? cl.date->first : FromQDate(QDate::currentDate());
    const SiteContext context{folder, day, FirstReadingsDay(*files, day)};
    const DayRange span = WholeSpan(context);
    const SitePaintSettings settings = DefaultSitePaintSettings(cl.size.value_or(kDefaultSize));
    const SiteRecord previous = SiteRecord::Read(out + QLatin1Char('/') + kRecordName);

    std::vector<PlannedPicture> pictures;
    // Points into `pictures`, so it is filled only once that vector has stopped growing.
    std::vector<PlannedPicture*> due;
    QStringList names{kPageName, kRecordName};
    for (const SiteSection& section : SiteSections()) {
        if (const auto* p = std::get_if<PictureSection>(&section)) {
            PlannedPicture& planned = pictures.emplace_back();
            planned.section = p;
            planned.picture = p->picture(context);
            names << QString::fromUtf8(p->fileName);
        }
    }
    SiteWriter::RemoveLeftovers(out, names);
    // A picture may read days before the span's first, so the stamps recorded below start at the
    // earliest day that any picture reads.
    Date earliestRead = span.first;
    for (PlannedPicture& p : pictures) {
        const QString name = QString::fromUtf8(p.section->fileName);
        p.entry.made = PictureMade(p.picture, settings, altitude);
        p.entry.reads = p.picture.reads;
        for (const DayRange& r : p.picture.reads)
            earliestRead = std::min(earliestRead, r.first);
        // A picture that is up to date takes over its old entry whole, with the size and hash of
        // the file already there. at() throws for an unknown name, so this relies on UpToDate
        // refusing a name the record lacks.
        p.paint = !previous.UpToDate(out, name, p.entry.made, p.entry.reads, *files);
        if (p.paint)
            due.push_back(&p);
        else
            p.entry = previous.entries.at(name);
    }
    const QJsonObject pageMade = PageMade(context, settings.size, altitude);
    // The page is made again whenever a picture is due, since it carries the pictures' hashes.
    if (due.empty() && previous.UpToDate(out, kPageName, pageMade, {span}, *files))
        return 0; // nothing new: nothing is read, painted or written

    LoadedReadings wholeSpan;
    // Loaded even when only the page is due, since the tables are made from it.
    wholeSpan.LoadLongRange(folderPath, span.first, span.last, altitude);
    PaintPictures(due, settings, altitude, wholeSpan, span);

    SiteRecord record;
    record.files = StampsWithin(*files, earliestRead, day);
    PageContent page{
        DateText(day),
        LastReadingText(folderPath, *files, span, altitude),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")),
        {}};
    SiteWriter writer(out);
    auto stage = [&](const QString& name, const QByteArray& bytes) {
        const std::optional<QString> failure = writer.Stage(name, bytes);
        if (failure)
            PrintError(QStringLiteral("cannot write '%1' into '%2' (%3); the site there is left "
                                      "as it was")
                           .arg(name, out, *failure));
        return !failure;
    };
    // Advances at picture sections only. This loop and the one that filled `pictures` walk the
    // same list, so each section meets its own picture.
    auto next = pictures.begin();
    for (const SiteSection& section : SiteSections()) {
        if (const auto* t = std::get_if<TableSection>(&section)) {
            page.sections.push_back(
                PageSection{QString::fromUtf8(t->title), QString::fromUtf8(t->id), QString(),
                            QString(), QString(), QSize(), t->table(wholeSpan.m_longRange)});
            continue;
        }
        PlannedPicture& p = *next++;
        const QString name = QString::fromUtf8(p.section->fileName);
        if (p.paint) {
            if (p.png.isEmpty()) {
                PrintError(QStringLiteral("cannot paint '%1'; the site in '%2' is left as it was")
                               .arg(name, out));
                return 1;
            }
            if (!stage(name, p.png))
                return 1;
            // Only a newly painted picture needs these; the others brought theirs from the old
            // record.
            p.entry.bytes = p.png.size();
            p.entry.hash = SiteFileHash(p.png);
        }
        record.entries[name] = p.entry;
        // Dropping four characters takes off an ending such as ".png", so "day.png" gets the
        // anchor "day".
        page.sections.push_back(PageSection{
            QString::fromUtf8(p.section->title), name.chopped(4), name, PictureDates(p.picture),
            p.entry.hash, SitePictureSize(p.picture, settings.size), SiteTable{}});
    }
    // Built after the loop, when every picture's hash is known.
    const QByteArray html = SitePageHtml(page);
    if (!stage(kPageName, html))
        return 1;
    // The page is recorded as made from the whole span, so a changed file on any of those days
    // makes it due again.
    record.entries[kPageName] = SiteRecordEntry{pageMade, {span}, html.size(), SiteFileHash(html)};
    // The record goes last: a run that stops before it leaves the old record, and the next
    // run makes again whatever it does not vouch for.
    if (!stage(kRecordName, record.ToJson()))
        return 1;
    if (const std::optional<QString> failure = writer.Commit()) {
        PrintError(QStringLiteral("cannot rename the new files in '%1': %2").arg(out, *failure));
        return 1;
    }
    return 0;
}
