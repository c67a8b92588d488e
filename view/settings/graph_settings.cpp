/*
 * Moves the graph settings between the profile and a GraphSettings object. Read and Write both go
 * through ForEachSetting, so the pairing of key and field exists only once.
 */
#include "graph_settings.h"

#include "profile_keys.h"
#include "profile_store.h"

namespace {

// Each setting with its key, in the order they are read and written.
template <class Settings, class Visit> void ForEachSetting(Settings& s, Visit visit)
{
    using namespace ProfileKeys;
    // A new setting needs its field and a line here; a field left out would be neither read nor
    // written. Settings is deduced as const for Write, so its visitor cannot change a value.
    visit(kHeightHumidity, s.m_heightHumidity);
    visit(kHeightPressure, s.m_heightPressure);
    visit(kHeightTemperature, s.m_heightTemperature);
    visit(kMaxHumidity, s.m_maxHumidity);
    visit(kMaxPressure, s.m_maxPressure);
    visit(kMaxTemperature, s.m_maxTemperature);
    visit(kMinHumidity, s.m_minHumidity);
    visit(kMinPressure, s.m_minPressure);
    visit(kMinTemperature, s.m_minTemperature);
    visit(kAltitude, s.m_altitude);
    visit(kPressMode, s.m_pressMode);
}

} // namespace

GraphSettings GraphSettings::Read(ProfileStore& profile)
{
    GraphSettings settings;
    ForEachSetting(settings, [&](const ProfileIntKey& key, int& value) {
        // Taken over as it comes, without a range check here.
        value = profile.GetProfileInt(key);
    });
    return settings;
}

void GraphSettings::Write(ProfileStore& profile) const
{
    ForEachSetting(*this, [&](const ProfileIntKey& key, const int& value) {
        profile.WriteProfileInt(key, value);
    });
}
