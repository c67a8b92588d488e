/*
 * Filters the station list and main name, and tracks them at three levels: the choice in use, the
 * cleaned choice the profile stands for, and the raw keys. The constructor fills all three from
 * the profile. Set compares a cleaned choice with each level in turn, so it can stop early or
 * write single keys. UseForThisRun touches only the first level. The two legend functions at the
 * end fill in default names for display.
 */
#include "station_setting.h"

#include "desktop_system.h"
#include "graph_settings.h"
#include "profile_store.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace {

using ProfileKeys::kStationKeys;

static_assert(std::size(kStationKeys) == kMaxStations - 1, "a slot for every station but the main");

// Windows' longest path; nothing longer names a folder anywhere.
constexpr qsizetype kMaxFolderLength = 32767;

bool HasControlCharacter(const QString& text)
{
    // The line and paragraph separators are named one by one because Unicode gives them categories
    // of their own, outside Other_Control.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

QString UsableName(const QString& name)
{
    // Trimmed before the tests, so white space at the ends counts neither towards the length nor
    // as a control character: "A\n" is accepted as "A".
    const QString trimmed = name.trimmed();
    return trimmed.size() <= kMaxStationNameLength && !HasControlCharacter(trimmed) ? trimmed
                                                                                    : QString();
}

bool UsableFolder(const QString& folder)
{
    return !folder.isEmpty() && folder.size() <= kMaxFolderLength &&
           !folder.contains(QChar(u'\0')) && QDir::isAbsolutePath(folder);
}

// What a dialog could have chosen, in the given order.
std::vector<Station> UsableStations(std::vector<Station> stations)
{
    std::vector<Station> usable;
    for (Station& station : stations) {
        // Counts the stations kept, not those looked at, so a rejected entry does not use up a
        // slot.
        if (usable.size() == std::size(kStationKeys))
            break;
        if (!UsableFolder(station.folder))
            continue;
        // Of two entries for the same folder the first wins; the later one is dropped along with
        // its name and altitude.
        if (std::any_of(usable.begin(), usable.end(), [&](const Station& kept) {
                return SameFolder(kept.folder, station.folder);
            }))
            continue;
        station.name = UsableName(station.name);
        // A bad altitude costs only itself: the station stays, without one.
        if (station.altitude &&
            (*station.altitude < kMinAltitude || *station.altitude > kMaxAltitude))
            station.altitude.reset();
        usable.push_back(std::move(station));
    }
    return usable;
}

} // namespace

StationSetting::StationSetting(ProfileStore& profile) : m_profile(profile)
{
    m_keyMainName = profile.GetProfileString(ProfileKeys::kMainStationName);
    std::vector<Station> stored;
    // Adds one m_keys entry for each of kStationKeys in the same order; Set relies on this to use
    // one index for both. The raw values are kept here, before cleaning, so that Set compares with
    // what the keys really hold.
    for (const ProfileKeys::StationKeys& keys : kStationKeys) {
        StoredKeys& slot = m_keys.emplace_back();
        slot.folder = profile.GetProfileString(keys.folder);
        slot.name = profile.GetProfileString(keys.name);
        slot.altitude = profile.GetProfileInt(keys.altitude);
        stored.push_back(Station{slot.folder, slot.name,
                                 slot.altitude == keys.altitude.defaultValue
                                     ? std::nullopt
                                     : std::optional<int>(slot.altitude)});
    }
    m_storedMainName = UsableName(m_keyMainName);
    m_storedStations = UsableStations(std::move(stored));
    m_mainName = m_storedMainName;
    m_stations = m_storedStations;
}

bool StationSetting::Set(QString mainName, std::vector<Station> stations)
{
    mainName = UsableName(mainName);
    stations = UsableStations(std::move(stations));
    // Unchanged, a list of the command line's stays this run's only.
    if (mainName == m_mainName && stations == m_stations)
        return false;
    m_mainName = mainName;
    m_stations = stations;
    // The choice in use changed, but the profile already stands for it, as when a list for this
    // run is replaced by the stored one: nothing is written, yet the caller still hears of a
    // change.
    if (mainName == m_storedMainName && stations == m_storedStations)
        return true;
    m_storedMainName = mainName;
    m_storedStations = stations;

    if (mainName != m_keyMainName) {
        m_profile.WriteProfileString(ProfileKeys::kMainStationName, mainName);
        m_keyMainName = mainName;
    }
    // Goes through every slot, not just the stations given, so that a shorter list clears the
    // slots behind it. Stations are written without gaps: if slots 0 and 2 held A and B, choosing
    // A, B, C puts B in slot 1 and C in slot 2.
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const ProfileKeys::StationKeys& keys = kStationKeys[i];
        StoredKeys wanted;
        if (i < stations.size()) {
            wanted.folder = stations[i].folder;
            wanted.name = stations[i].name;
            // The reverse of the constructor's reading, where the key's default value means no
            // altitude.
            wanted.altitude = stations[i].altitude.value_or(keys.altitude.defaultValue);
        }
        StoredKeys& held = m_keys[i];
        if (wanted.folder != held.folder)
            m_profile.WriteProfileString(keys.folder, wanted.folder);
        if (wanted.name != held.name)
            m_profile.WriteProfileString(keys.name, wanted.name);
        if (wanted.altitude != held.altitude)
            m_profile.WriteProfileInt(keys.altitude, wanted.altitude);
        held = wanted;
    }
    return true;
}

void StationSetting::UseForThisRun(QString mainName, std::vector<Station> stations)
{
    // A folder relative to where the program started names the same folder all run long; made
    // absolute, the list is one the dialog can hand back unchanged.
    for (Station& station : stations)
        station.folder = QDir::toNativeSeparators(QDir(station.folder).absolutePath());
    m_mainName = std::move(mainName);
    m_stations = std::move(stations);
}

QString LegendMainName(const QString& chosen, const QString& mainFolder)
{
    return chosen.isEmpty() ? DefaultStationName(mainFolder) : chosen;
}

std::vector<Station> LegendStations(std::span<const Station> stations)
{
    // Works on a copy, so the caller's stations keep their empty names, which mean the folder's
    // own.
    std::vector<Station> named(stations.begin(), stations.end());
    for (Station& station : named)
        if (station.name.isEmpty())
            station.name = DefaultStationName(station.folder);
    return named;
}
