// Writes or reads the whole profile through ProfileStore, for the registry round trip of the
// Windows tests (tests/windows/registry_round_trip.sh):
//   vantrel-profile-probe write   every setting to a value of its own (folders and names in
//                                 Japanese)
//   vantrel-profile-probe read    every setting as ProfileStore reads it, "section/key=value"
#include "profile_keys.h"
#include "profile_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace ProfileKeys;

// Every number the program keeps, its sections' and the extras' alike; each is written as its
// default plus 7 plus its place in the list.
std::vector<ProfileIntKey> IntKeys()
{
    std::vector<ProfileIntKey> keys{
        kHeightHumidity, kHeightPressure, kHeightTemperature, kMaxHumidity,    kMaxPressure,
        kMaxTemperature, kMinHumidity,    kMinPressure,       kMinTemperature, kAltitude,
        kPressMode,      kWindowWidth,    kWindowHeight,      kWindowX,        kWindowY,
        kFollowToday,    kJoinMinutes,    kShowOtherYears,
    };
    for (const StationKeys& station : kStationKeys)
        keys.push_back(station.altitude);
    return keys;
}

// Every text the program keeps, with the value it is written as: a folder is a path with
// backslashes, a station N's folder D:\観測\外N and its name 観測所N.
std::vector<std::pair<ProfileStringKey, QString>> StringKeys()
{
    std::vector<std::pair<ProfileStringKey, QString>> keys{
        {kDataFolder, QStringLiteral("C:\\Users\\太郎\\気象データ")},
        {kMainStationName, QStringLiteral("観測所1")},
    };
    int n = 2;
    for (const StationKeys& station : kStationKeys) {
        keys.push_back({station.folder, QStringLiteral("D:\\観測\\外%1").arg(n)});
        keys.push_back({station.name, QStringLiteral("観測所%1").arg(n)});
        ++n;
    }
    return keys;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool write = argc == 2 && std::strcmp(argv[1], "write") == 0;
    const bool read = argc == 2 && std::strcmp(argv[1], "read") == 0;
    if (!write && !read) {
        std::fputs("usage: vantrel-profile-probe write|read\n", stderr);
        return 2;
    }
    ProfileStore store;
    int n = 0;
    for (const ProfileIntKey& key : IntKeys()) {
        if (write)
            store.WriteProfileInt(key, key.defaultValue + 7 + n++);
        else
            std::printf("%s/%s=%d\n", key.section, key.key, store.GetProfileInt(key));
    }
    for (const auto& [key, value] : StringKeys()) {
        if (write)
            store.WriteProfileString(key, value);
        else
            std::printf("%s/%s=%s\n", key.section, key.key,
                        store.GetProfileString(key).toUtf8().constData());
    }
    return 0;
}
