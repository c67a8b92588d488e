/*
 * Decides what a run has to make by comparing, for each picture section and for the page, the
 * settings it would be made with now against those in the last run's record. The settings are JSON
 * objects compared whole, so whatever changes the result, besides the readings, must be a key in
 * them. A due picture makes the page due as well, and the stamps of the days read are gathered
 * along the way.
 */
#include "site_plan.h"

#include "readings_text.h"

const QString kSitePageName = QStringLiteral("index.html");
const QString kSiteRecordName = QStringLiteral(".vantrel-site.json");
const QString kSiteSummariesName = QStringLiteral(".vantrel-summaries");

namespace {

// Raised when the same readings and settings would paint different pictures or write a
// different page, so that a site an earlier build wrote is made anew.
constexpr int kSiteVersion = 2;

QString Iso(Date date)
{
    return QString::fromStdString(IsoDate(date));
}

QString SizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The size is the picture's own, which may be wider than the site's. As the program's version is a
// key, a picture made by another version is made again.
QJsonObject PictureMade(const SitePicture& p, QSize size, const SitePaintSettings& paint,
                        int altitude)
{
    const SelectionState& s = p.selection;
    return QJsonObject{{QStringLiteral("mode"), int(s.m_dateMode)},
                       {QStringLiteral("first"), Iso(s.m_firstDate)},
                       {QStringLiteral("second"), Iso(s.m_secondDate)},
                       {QStringLiteral("size"), SizeText(size)},
                       {QStringLiteral("altitude"), altitude},
                       {QStringLiteral("pressMode"), paint.pressMode},
                       {QStringLiteral("join"), paint.joinMinutes},
                       {QStringLiteral("history"), p.withHistory},
                       {QStringLiteral("version"), kSiteVersion},
                       {QStringLiteral("program"), QStringLiteral(VANTREL_VERSION)}};
}

QJsonObject PageMade(const SiteContext& context, QSize size, int altitude)
{
    return QJsonObject{{QStringLiteral("day"), Iso(context.day)},
                       {QStringLiteral("size"), SizeText(size)},
                       {QStringLiteral("altitude"), altitude},
                       {QStringLiteral("version"), kSiteVersion},
                       {QStringLiteral("program"), QStringLiteral(VANTREL_VERSION)}};
}

} // namespace

SitePlan PlanSite(const QString& out, const SiteContext& context, QSize size, int altitude,
                  const ReadingsStamps& now, const SiteRecord& previous,
                  const SiteStations& stations, std::optional<int> join)
{
    SitePlan plan;
    plan.context = context;
    plan.settings = DefaultSitePaintSettings(size);
    // Set before the loop, because PictureMade puts the join distance into each picture's
    // settings. The test is for a given value, as 0 is a distance of its own.
    if (join)
        plan.settings.joinMinutes = *join;
    plan.altitude = altitude;
    const DayRange span = WholeSpan(context);
    // The stamps of every file that anything of the site reads.
    auto keepStamps = [&](const DayRange& r) {
        // A range that ends before it begins could give insert its iterators the wrong way round.
        // Days already kept are passed over, so ranges may overlap.
        if (r.first <= r.last)
            plan.files.insert(now.lower_bound(r.first), now.upper_bound(r.last));
    };
    keepStamps(span);
    for (const SiteSection& section : SiteSections()) {
        const auto* s = std::get_if<PictureSection>(&section);
        if (!s)
            continue;
        PlannedPicture& p = plan.pictures.emplace_back();
        p.section = s;
        p.fileName = QString::fromUtf8(s->fileName);
        p.picture = s->picture(context);
        p.size = SitePictureSize(p.picture, size);
        p.entry.made = PictureMade(p.picture, p.size, plan.settings, altitude);
        if (ShowsStations(p.picture) && !stations.stations.empty())
            p.entry.made[QStringLiteral("stations")] = StationsMade(stations, p.picture.reads);
        p.entry.reads = p.picture.reads;
        for (const DayRange& r : p.picture.reads)
            keepStamps(r);
        if (const auto last = previous.entries.find(p.fileName); last != previous.entries.end())
            plan.lastPage << WrittenFileName(p.fileName, last->second.hash);
        p.due = !previous.UpToDate(out, p.fileName, p.entry.made, p.entry.reads, now);
        // UpToDate is true only for a name the record has, so at() finds it, and the entry brings
        // its bytes, hash and paint along. A due picture gets `before` only while its settings are
        // the same and its old file is there, as when just a readings file changed.
        if (!p.due)
            p.entry = previous.entries.at(p.fileName);
        else if (const SiteRecordEntry* before = previous.Written(out, p.fileName, p.entry.made))
            p.before = *before;
        plan.pageDue = plan.pageDue || p.due;
    }
    plan.pageMade = PageMade(context, size, altitude);
    // The page's 現在の値 reads each station's newest readings file up to the day, whatever
    // its age.
    if (!stations.stations.empty())
        plan.pageMade[QStringLiteral("stations")] =
            StationsMade(stations, {DayRange{MakeDate(1, 1, 1), context.day}});
    // The page can be due with no picture due: a new day changes pageMade, for one.
    plan.pageDue =
        plan.pageDue || !previous.UpToDate(out, kSitePageName, plan.pageMade, {span}, now);
    return plan;
}
