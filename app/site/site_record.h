#pragma once

#include "readings_folder.h"
#include "site_sections.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// What each file of the site was made from, kept beside the site (a hidden JSON file in its
// folder): the settings it was made with, the days whose readings files it read with those
// files' stamps, and what it came out as. A file is made again only when any of that
// differs, or when it is no longer there as it was written.

// One file of the site.
struct SiteRecordEntry
{
    QJsonObject made; // the settings: mode, dates, size, altitude, the painting's version
    std::vector<DayRange> reads;
    qint64 bytes = 0;
    QString hash; // of the file's bytes; a picture's file is named by it
    QString paint; // a picture's SitePaintFingerprint: what it looks like
};

struct SiteRecord
{
    ReadingsStamps files;                       // the stamps of every file that an entry reads
    std::map<QString, SiteRecordEntry> entries; // by file name

    // The record kept in `path`; an empty one when there is none or it cannot be read.
    static SiteRecord Read(const QString& path);
    QByteArray ToJson() const;

    // Whether `name` in `folder` is as this record says it was made with `made` from `reads`
    // when the readings files now stand as `now`.
    bool UpToDate(const QString& folder, const QString& name, const QJsonObject& made,
                  const std::vector<DayRange>& reads, const ReadingsStamps& now) const;
    // The entry of `name` when it was made with `made` and its file in `folder` is there as
    // it was written, whatever its readings files did since: a picture painted again may
    // turn out the same. Nothing otherwise.
    const SiteRecordEntry* Written(const QString& folder, const QString& name,
                                   const QJsonObject& made) const;
};

// The hash the record keeps of a file's bytes.
QString SiteFileHash(const QByteArray& bytes);

// The file that the site's entry `name` is written to. A picture is named by its bytes
// (today.png as today-0123456789abcdef.png), so a new one never replaces a picture the page
// on the server shows, and the page renamed over the old one is a run's one commit; the page
// and the record keep their own names.
QString WrittenFileName(const QString& name, const QString& hash);
