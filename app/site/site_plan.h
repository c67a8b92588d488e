#pragma once

#include "readings_folder.h"
#include "site_paint.h"
#include "site_record.h"
#include "site_sections.h"
#include "site_stations.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a run of --site has to do: which pictures to paint again and whether the page is to
// be written, decided from the readings files' stamps and the record of the last run alone,
// before anything is read or Qt's GUI is started.

struct PlannedPicture
{
    const PictureSection* section = nullptr;
    QString fileName;
    SitePicture picture;
    QSize size;
    SiteRecordEntry entry; // the settings and days of now; bytes and hash once painted
    bool due = false;
    // Due, and what the last run painted and wrote, kept when the picture looks the same.
    std::optional<SiteRecordEntry> before;
    bool painted = false;
    bool kept = false;              // due, but it looks as it did: the last run's file stays
    std::optional<QString> failure; // why the painted picture could not be written
};

struct SitePlan
{
    SiteContext context;
    SitePaintSettings settings; // all but the background, which needs the application
    int altitude = 0;
    std::vector<PlannedPicture> pictures; // in page order
    QJsonObject pageMade;
    bool pageDue = false; // the page is written whenever a picture is painted
    ReadingsStamps files; // of every file that any picture or table reads
    // The pictures the last run's page names: they stay until the run after this one, so that
    // a browser that fetched that page a moment ago still finds them.
    QStringList lastPage;
};

// The plan for the site in `out` of `context` from the readings files `now` (and the other
// stations' as listed), against what `previous` records of the last run.
// `join`, --join of the run: the main folder's join distance (minutes, 0 for its own
// spacing) instead of the default of 1; a picture the last run joined otherwise is made again.
SitePlan PlanSite(const QString& out, const SiteContext& context, QSize size, int altitude,
                  const ReadingsStamps& now, const SiteRecord& previous,
                  const SiteStations& stations = {}, std::optional<int> join = std::nullopt);

// The name of the page, of the record beside it and of the daily summaries kept for the next
// run.
extern const QString kSitePageName;
extern const QString kSiteRecordName;
extern const QString kSiteSummariesName;
