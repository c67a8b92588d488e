#pragma once

class ProfileStore;

// The station altitudes in metres that the altitude dialog and the command line accept.
inline constexpr int kMinAltitude = 0;
inline constexpr int kMaxAltitude = 3333;

// The graph view's eleven remembered settings: read once when the view is built, written
// once when it goes. The six axis settings are kept and written back unchanged.
struct GraphSettings
{
    int m_heightHumidity = 0;
    int m_heightPressure = 0;
    int m_heightTemperature = 0;
    int m_maxHumidity = 0;
    int m_maxPressure = 0;
    int m_maxTemperature = 0;
    int m_minHumidity = 0;
    int m_minPressure = 0;
    int m_minTemperature = 0;
    int m_altitude = 0;
    int m_pressMode = 0;

    static GraphSettings Read(ProfileStore& profile);
    void Write(ProfileStore& profile) const;
};
