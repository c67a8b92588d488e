/*
 * Reads other stations' folders for the page's pictures and makes the table of their last
 * readings. ListSiteStations comes first, since every later step works from the path and file
 * stamps it stores in each entry. ReadStationSpans then fills the span and the unread days, which
 * LoadSiteStations needs for a long range and MarkUnreadStations needs to amend what StationsMade
 * wrote for the record. LastReading and CurrentTable work apart from these entries: one finds a
 * folder's newest reading, the other lays such readings out as text, measured against the first of
 * them.
 */
#include "site_stations.h"

#include "command_output.h"
#include "date_text.h"
#include "day_series.h"
#include "desktop_system.h"
#include "minute_joins.h"
#include "number_text.h"
#include "readings_file.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// One entry is kept per station in the given order, even when its folder cannot be listed. Such an
// entry has no stamps, so the loops over its files find nothing.
SiteStations ListSiteStations(const QString& mainName, std::span<const Station> stations)
{
    SiteStations listed{mainName, {}};
    for (const Station& station : stations) {
        SiteStation& s = listed.stations.emplace_back();
        s.station = station;
        s.path = DataPath(station.folder);
        const std::optional<ReadingsStamps> files = ListReadingsFiles(s.path);
        if (files)
            s.files = *files;
        else
            PrintError(QStringLiteral("cannot list the folder '%1'; %2 shows no readings")
                           .arg(station.folder, station.name));
    }
    return listed;
}

// The selection alone does not tell a plain day from a day with its history behind it, so the flag
// is tested here as well.
bool ShowsStations(const SitePicture& picture)
{
    return ShowsStations(picture.selection) && !picture.withHistory;
}

// The digest runs over one line per file within `reads`, in the order of the ranges, so the same
// files under reordered ranges give another digest. A file of 2018-08-10 with 5120 bytes, modified
// at second 1533900000 and 500 nanoseconds, adds "20180810 5120 1533900000.500". What follows the
// dot is a plain count of nanoseconds, not a decimal fraction.
QJsonObject StationsMade(const SiteStations& stations, const std::vector<DayRange>& reads)
{
    if (stations.stations.empty())
        return {};
    QJsonArray others;
    for (const SiteStation& s : stations.stations) {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const DayRange& r : reads) {
            for (const auto& [day, stamp] : StampsWithin(s.files, r.first, r.last)) {
                const DateParts d = SplitDate(day);
                char line[96];
                const int length =
                    std::snprintf(line, sizeof line, "%04d%02d%02d %lld %lld.%lld\n", d.year,
                                  d.month, d.day, static_cast<long long>(stamp.bytes),
                                  static_cast<long long>(stamp.modifiedSeconds),
                                  static_cast<long long>(stamp.modifiedNanoseconds));
                // snprintf returns a negative number on failure and the length it wanted when the
                // line is cut. The clamp keeps the view within the characters really written, at
                // most 95.
                digest.addData(QByteArrayView(line, std::clamp(length, 0, int(sizeof line) - 1)));
            }
        }
        // A station without an altitude is recorded at 0, the altitude ReadStationSpans and
        // LoadSiteStations read it at. Sixteen hex digits keep the first 64 bits of the digest.
        others.append(QJsonObject{
            {QStringLiteral("folder"), s.station.folder},
            {QStringLiteral("name"), s.station.name},
            {QStringLiteral("altitude"), s.station.altitude.value_or(0)},
            {QStringLiteral("files"), QString::fromLatin1(digest.result().toHex().left(16))}});
    }
    return QJsonObject{{QStringLiteral("main"), stations.mainName},
                       {QStringLiteral("others"), others}};
}

void ReadStationSpans(SiteStations& stations, Date day)
{
    for (SiteStation& s : stations.stations) {
        const Date first = FirstReadingsDay(s.files, day);
        LoadLongRange(s.path, first, day, s.station.altitude.value_or(0), s.span);
        // A file with bytes that gave no minute is looked at again: one that cannot be opened
        // (no permission, a share gone) is unread, not a day without readings.
        s.unread.clear();
        // The days of the span are indexed from its first day, so each listed file is matched with
        // its summary by the distance in days.
        for (const auto& [date, stamp] : StampsWithin(s.files, first, day)) {
            // A date before the span's first day would give a negative count, which turns into a
            // huge index here and is skipped by the size check below.
            const std::size_t i = std::size_t((date - s.span.first).count());
            if (stamp.bytes == 0 || i >= s.span.days.size() || s.span.days[i].minutes > 0)
                continue;
            const DateParts d = SplitDate(date);
            if (!ReadingsFileHandle(BuildReadingsPath(s.path, d.year, d.month, d.day)).IsOpen())
                s.unread.push_back(date);
        }
    }
}

// The record is marked by an extra "unread" key that StationsMade does not write, so the marked
// object differs from the one made for the same files next time. Both ends of a range count, and a
// day that lies in several ranges is still named once.
bool MarkUnreadStations(QJsonObject& made, const SiteStations& stations,
                        const std::vector<DayRange>& reads)
{
    QJsonArray unread;
    for (const SiteStation& s : stations.stations) {
        for (const Date day : s.unread) {
            const bool read = std::any_of(reads.begin(), reads.end(), [day](const DayRange& r) {
                return r.first <= day && day <= r.last;
            });
            if (read)
                unread.append(s.station.folder + QLatin1Char(' ') + DateText(day));
        }
    }
    if (unread.isEmpty())
        return false;
    // toObject() gives a copy, so the changed object has to be put back into `made`.
    QJsonObject marked = made[QStringLiteral("stations")].toObject();
    marked[QStringLiteral("unread")] = unread;
    made[QStringLiteral("stations")] = marked;
    return true;
}

// The result has one entry per station in the order of `stations`, each with the status of its own
// load, so a station that fails does not stop the others.
std::vector<StationReadings> LoadSiteStations(const SelectionState& selection,
                                              const SiteStations& stations)
{
    std::vector<StationReadings> loaded;
    for (const SiteStation& s : stations.stations) {
        StationReadings& r = loaded.emplace_back(StationReadings{s.station, std::nullopt, {}});
        // Only the folder is changed in the copy: each station is loaded for the same mode and
        // dates as the main one.
        SelectionState ofStation = selection;
        ofStation.m_dataFolder = s.station.folder;
        KnownReadings known;
        known.files = &s.files;
        // Only a long range waits for the spans to be read.
        if (LoadsInBackground(selection))
            known.span = &s.span;
        r.status =
            LoadSelection(ofStation, s.station.altitude.value_or(0), r.readings, false, known);
    }
    return loaded;
}

// Goes back from the newest file to older ones until a minute is present. A file that does not
// load, or loads without a reading, is passed over. When none is left, the result has its name and
// altitude but no day.
CurrentReading LastReading(const QString& name, const std::string& folder,
                           const ReadingsStamps& files, Date day, int altitude)
{
    CurrentReading last{name, std::nullopt};
    last.altitude = altitude;
    DaySeries series;
    // upper_bound gives the first file after `day`, and a reverse iterator made from it starts one
    // before that, so a file of `day` itself is the first one tried.
    for (auto it = std::make_reverse_iterator(files.upper_bound(day)); it != files.rend(); ++it) {
        const DateParts d = SplitDate(it->first);
        if (LoadDaySeries(folder, d.year, d.month, d.day, altitude, series) != Loaded)
            continue;
        for (int minute = kMinutesPerDay - 1; minute >= 0; --minute) {
            const auto m = std::size_t(minute);
            if (!series.present[m])
                continue;
            last.day = it->first;
            last.minute = minute;
            last.temperature = series.temperature[m];
            last.humidity = series.humidity[m];
            last.pressure = series.pressure[m];
            last.seaLevelPressure = series.seaLevelPressure[m];
            last.spacing = AutoJoinDistance(series.present);
            return last;
        }
    }
    return last;
}

// The division drops the remainder: 119 minutes is still 1時間前, 1439 is 23時間前 and 1440 becomes 1日前.
QString AgeText(long long minutes)
{
    constexpr long long kHour = 60;
    constexpr long long kDay = 24 * kHour;
    if (minutes <= 0)
        return {};
    if (minutes < kHour)
        return QStringLiteral("%1分前").arg(minutes);
    if (minutes < kDay)
        return QStringLiteral("%1時間前").arg(minutes / kHour);
    return QStringLiteral("%1日前").arg(minutes / kDay);
}

namespace {

// One decimal, as the logger writes its readings; nothing for a quantity the reading lacks.
QString Value(float value)
{
    return std::isfinite(value) ? FixedText(value, 1) : QString();
}

// The value and, on a line beneath it, its difference from station 1's where it is told
// against it.
QString ValueAgainst(float value, std::optional<float> station1)
{
    QString text = Value(value);
    // The difference is taken from the full values, not from the rounded ones shown. 20.04 against
    // 19.96 shows 20.0 for both stations, yet a difference of 0.1.
    if (station1 && std::isfinite(value) && std::isfinite(*station1))
        text += QLatin1Char('\n') + SignedFixedText(double(value) - double(*station1), 1);
    return text;
}

// Minutes since the first day's midnight, which no date's reading overflows.
long long MinutesOf(const CurrentReading& r)
{
    // The day must be set; CurrentTable checks that before each call.
    return static_cast<long long>(r.day->time_since_epoch().count()) * kMinutesPerDay + r.minute;
}

} // namespace

// A first pass finds the newest reading, which the caption and the ages need, and a second one
// writes the rows.
TextTable CurrentTable(std::span<const CurrentReading> readings)
{
    TextTable table;
    // If no two neighbours differ, all altitudes are equal, so comparing neighbours is enough.
    // Stations without a reading count too.
    const bool altitudesDiffer =
        std::adjacent_find(readings.begin(), readings.end(),
                           [](const CurrentReading& a, const CurrentReading& b) {
                               return a.altitude != b.altitude;
                           }) != readings.end();
    table.header =
        QStringList{QStringLiteral("観測点"), QStringLiteral("時刻"), QStringLiteral("気温\n℃"),
                    QStringLiteral("湿度\n%"), QStringLiteral("気圧\nhPa")};
    if (altitudesDiffer)
        table.header << QStringLiteral("海面気圧\nhPa");
    // front() below needs at least one reading.
    if (readings.empty())
        return table;
    const CurrentReading& station1 = readings.front();
    std::optional<long long> newest;
    Date newestDay{};
    for (const CurrentReading& r : readings) {
        // With no newest yet, the reading is compared with itself and so is taken.
        if (r.day && MinutesOf(r) >= newest.value_or(MinutesOf(r))) {
            newest = MinutesOf(r);
            newestDay = *r.day;
        }
    }
    // The newest reading's day is written once, above the table; only other days in a row.
    table.caption =
        QStringLiteral("%1、値の下は%2との差（同じ時刻の読み取りどうしだけ）")
            .arg(newest ? DateText(newestDay) : QStringLiteral("読み取りなし"), station1.name);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const CurrentReading& r = readings[i];
        if (!r.day) {
            QStringList row{r.name, QStringLiteral("なし")};
            while (row.size() < table.header.size())
                row << QString();
            table.rows.push_back(row);
            continue;
        }
        QString time = QString::asprintf("%02d:%02d", r.minute / 60, r.minute % 60);
        if (*r.day != newestDay) {
            const DateParts d = SplitDate(*r.day);
            time = QString::asprintf("%d/%d ", d.month, d.day) + time;
        }
        // This row has a day, so the first pass has set `newest`.
        if (const QString age = AgeText(*newest - MinutesOf(r)); !age.isEmpty())
            time += QLatin1Char('\n') + age;
        // Station 1 is what the others are told against, at the same moment only.
        const bool against = i > 0 && station1.day &&
                             std::abs(MinutesOf(r) - MinutesOf(station1)) <
                                 std::max({1, r.spacing, station1.spacing});
        // Without a value to compare with, ValueAgainst writes the station's own value alone. With
        // spacings of 11 and 1, readings 10 minutes apart are compared and those 11 apart are not.
        auto of = [&](float CurrentReading::*quantity) {
            return against ? std::optional<float>(station1.*quantity) : std::nullopt;
        };
        QStringList row{r.name, time, ValueAgainst(r.temperature, of(&CurrentReading::temperature)),
                        ValueAgainst(r.humidity, of(&CurrentReading::humidity)),
                        ValueAgainst(r.pressure, of(&CurrentReading::pressure))};
        // The same condition adds the header's last column, so rows and header keep the same
        // width.
        if (altitudesDiffer)
            row << ValueAgainst(r.seaLevelPressure, of(&CurrentReading::seaLevelPressure));
        table.rows.push_back(row);
    }
    return table;
}
