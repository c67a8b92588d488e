#pragma once

#include "readings_folder.h"
#include "site_sections.h"
#include "stations.h"
#include "text_table.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

// Other loggers' folders on the station's page (--with): their curves, bars and lines on the
// pictures of days, periods and long ranges, the table 現在の値, and what the record keeps of
// them so that a station's new reading paints those pictures again.

// A station as a run of --site reads it: its folder listed once before anything is read, and
// the daily summaries of the page's whole span that its long ranges are cut from.
struct SiteStation
{
    Station station; // at its altitude
    std::string path;
    ReadingsStamps files;
    LongRange span;
    // The days whose files are there but could not be read: what shows them is not vouched
    // for, so the next run reads them again, as the main folder's.
    std::vector<Date> unread;
};

// The stations of a run, in the legend's order, with the main station's name.
struct SiteStations
{
    QString mainName;
    std::vector<SiteStation> stations;
};

// Lists each station's folder; one that cannot be listed is named in a line on stderr and
// shows no readings (the next run that lists it paints again).
SiteStations ListSiteStations(const QString& mainName, std::span<const Station> stations);

// Whether a picture shows the stations: days, periods and long ranges, not the years side by
// side nor the same day in other years.
bool ShowsStations(const SitePicture& picture);

// What the record keeps of the stations for a file made from the days `reads`: each one's
// folder, name, altitude and a digest of its readings files' stamps within those days. Empty
// without stations, so that the record of a page without them is as it always was.
QJsonObject StationsMade(const SiteStations& stations, const std::vector<DayRange>& reads);

// Reads each station's summaries at its altitude, from its own first readings file up to the
// page's `day`: a long range is cut from them as from the main folder's span, which takes the
// days before a span's first as days without a file.
void ReadStationSpans(SiteStations& stations, Date day);

// Marks what the record keeps of the stations for a file made from `reads` when a station's
// file among them could not be read, so that the next run does not take it as up to date; and
// whether it did.
bool MarkUnreadStations(QJsonObject& made, const SiteStations& stations,
                        const std::vector<DayRange>& reads);

// Each station's readings of `selection`: a long range cut from its span, as the main
// folder's.
std::vector<StationReadings> LoadSiteStations(const SelectionState& selection,
                                              const SiteStations& stations);

// A station's last reading up to the page's day.
struct CurrentReading
{
    QString name;
    std::optional<Date> day; // none when there is no reading
    int minute = 0;
    float temperature = 0;
    float humidity = 0;
    float pressure = 0;
    float seaLevelPressure = 0; // reduced at the station's own altitude
    int altitude = 0;
    // The distance the station's readings are joined at on that day (its spacing and a tenth
    // more): another's reading less than that from it is of the same moment.
    int spacing = 1;
};

// The latest minute with a reading in the newest of `files` up to `day` that has one.
CurrentReading LastReading(const QString& name, const std::string& folder,
                           const ReadingsStamps& files, Date day, int altitude);

// How long before the newest reading `minutes` is, as the table says it, in whole minutes,
// hours or days (「20分前」, 「2時間前」, 「3日前」): the time beside it is exact. Empty for none.
QString AgeText(long long minutes);

// 現在の値: a row per station, station 1 first: its name, the time of its last reading (with
// its date where it is not the newest reading's, which the caption names) and its age against
// the newest reading of the table, the temperature, humidity and pressure
// (and each one's pressure at sea level when their altitudes differ). Beneath each value of
// a station whose reading is of the same moment as station 1's (within the longer of their
// spacings), its difference from station 1's: readings of different moments are never told
// against each other. A cell's lines are separated by '\n'.
TextTable CurrentTable(std::span<const CurrentReading> readings);
