#pragma once

#include "stations.h"

#include <QString>

#include <span>
#include <vector>

class ProfileStore;

// A legend name the dialog takes: at most this many characters.
inline constexpr int kMaxStationNameLength = 64;

// The other loggers' folders shown with the main one, and the main folder's legend name, as
// the profile keeps them in a section of their own. A name left empty is the folder's own; an
// altitude left empty the main station's. Read once when built, keeping what a dialog could
// have chosen and leaving out the rest: a station whose folder is empty, relative, absurdly
// long or a repeat is dropped, a name too long or with control characters is the folder's own,
// an altitude outside 0..3333 the main station's. Written only when the user's choice differs
// from what the profile holds, and then only the keys that change.
class StationSetting
{
public:
    explicit StationSetting(ProfileStore& profile);

    // Empty for the main folder's own name.
    const QString& MainName() const { return m_mainName; }
    // Stations 2, 3, ... in the legend's order, at most seven.
    const std::vector<Station>& Stations() const { return m_stations; }

    // The user's choice, kept in the profile; what no dialog could give is left out as when
    // read. Returns whether the stations or names change; the same choice again writes
    // nothing, so a list used for this run only stays out of the profile.
    bool Set(QString mainName, std::vector<Station> stations);
    // For this run only (the command line's --with): the profile keeps its list.
    void UseForThisRun(QString mainName, std::vector<Station> stations);

private:
    // A station's keys as the profile holds them, so that only a change is written.
    struct StoredKeys
    {
        QString folder;
        QString name;
        int altitude = -1;
    };

    ProfileStore& m_profile;
    QString m_mainName;
    std::vector<Station> m_stations;
    // The choice the profile holds, and its keys as they are.
    QString m_storedMainName;
    std::vector<Station> m_storedStations;
    QString m_keyMainName;
    std::vector<StoredKeys> m_keys;
};

// The legend's names: the main folder's own where none is chosen, and each station's.
QString LegendMainName(const QString& chosen, const QString& mainFolder);
std::vector<Station> LegendStations(std::span<const Station> stations);
