// Writes or reads the whole profile through ProfileStore, for the registry round trip of the
// Windows tests (tests/windows/registry_round_trip.sh):
//   vantrel-profile-probe write   every setting to a value of its own (the folder in Japanese)
//   vantrel-profile-probe read    every setting as ProfileStore reads it, "section/key=value"
#include "profile_keys.h"
#include "profile_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr ProfileIntKey kIntKeys[] = {
    ProfileKeys::kHeightHumidity, ProfileKeys::kHeightPressure, ProfileKeys::kHeightTemperature,
    ProfileKeys::kMaxHumidity,    ProfileKeys::kMaxPressure,    ProfileKeys::kMaxTemperature,
    ProfileKeys::kMinHumidity,    ProfileKeys::kMinPressure,    ProfileKeys::kMinTemperature,
    ProfileKeys::kAltitude,       ProfileKeys::kPressMode,      ProfileKeys::kWindowWidth,
    ProfileKeys::kWindowHeight,   ProfileKeys::kWindowX,        ProfileKeys::kWindowY,
    ProfileKeys::kFollowToday,    ProfileKeys::kJoinMinutes,    ProfileKeys::kShowOtherYears,
};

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
    for (const ProfileIntKey& key : kIntKeys) {
        if (write)
            store.WriteProfileInt(key, key.defaultValue + 7 + n++);
        else
            std::printf("%s/%s=%d\n", key.section, key.key, store.GetProfileInt(key));
    }
    const ProfileStringKey& folder = ProfileKeys::kDataFolder;
    if (write)
        store.WriteProfileString(folder, QStringLiteral("C:\\Users\\太郎\\気象データ"));
    else
        std::printf("%s/%s=%s\n", folder.section, folder.key,
                    store.GetProfileString(folder).toUtf8().constData());
    return 0;
}
