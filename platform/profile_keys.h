#pragma once

// Every remembered setting, named once: section, key and the value that stands for
// "never stored".
struct ProfileIntKey
{
    const char* section;
    const char* key;
    int defaultValue;
};

struct ProfileStringKey
{
    const char* section;
    const char* key;
};

namespace ProfileKeys {

inline constexpr const char* kGraphConfig = "GraphConfig";
inline constexpr const char* kWindow = "Window";
inline constexpr const char* kData = "data";
inline constexpr const char* kLive = "Live";
inline constexpr const char* kDayGraph = "DayGraph";
inline constexpr const char* kDayHistory = "DayHistory";
inline constexpr const char* kStations = "Stations";

// The graph view's settings, in the order they are read and written.
inline constexpr ProfileIntKey kHeightHumidity{kGraphConfig, "height_humidity", 100};
inline constexpr ProfileIntKey kHeightPressure{kGraphConfig, "height_pressure", 100};
inline constexpr ProfileIntKey kHeightTemperature{kGraphConfig, "height_temperature", 200};
inline constexpr ProfileIntKey kMaxHumidity{kGraphConfig, "max_humidity", 100};
inline constexpr ProfileIntKey kMaxPressure{kGraphConfig, "max_pressure", 1030};
inline constexpr ProfileIntKey kMaxTemperature{kGraphConfig, "max_temperature", 60};
inline constexpr ProfileIntKey kMinHumidity{kGraphConfig, "min_humidity", 0};
inline constexpr ProfileIntKey kMinPressure{kGraphConfig, "min_pressure", 850};
inline constexpr ProfileIntKey kMinTemperature{kGraphConfig, "min_temperature", -10};
inline constexpr ProfileIntKey kAltitude{kGraphConfig, "altitude", 173};
inline constexpr ProfileIntKey kPressMode{kGraphConfig, "PressMode", 0};

// The main window's placement; 0 and -1 stand for a value never stored.
inline constexpr ProfileIntKey kWindowWidth{kWindow, "width", 0};
inline constexpr ProfileIntKey kWindowHeight{kWindow, "height", 0};
inline constexpr ProfileIntKey kWindowX{kWindow, "x", -1};
inline constexpr ProfileIntKey kWindowY{kWindow, "y", -1};

inline constexpr ProfileStringKey kDataFolder{kData, "folder"};

// Beyond the sixteen keys above: whether a shown today follows its file as the logger
// writes it. Written only when the user changes it.
inline constexpr ProfileIntKey kFollowToday{kLive, "follow_today", 1};
// How far apart two readings of a day may be and still be joined: 1 to 180 minutes, or 0
// for the day's own spacing. Written only when the user changes it.
inline constexpr ProfileIntKey kJoinMinutes{kDayGraph, "join_minutes", 1};
// Whether a day is shown over the same calendar day in the folder's other years: 0 or 1.
// Written only when the user changes it.
inline constexpr ProfileIntKey kShowOtherYears{kDayHistory, "show_other_years", 0};
// The other loggers' folders shown with the main one, numbered as the legend numbers them
// (the main folder is station 1): each one's folder (empty: no station there), name (empty:
// the folder's own) and altitude in metres (-1: the main station's). And the main folder's
// name in the legend (empty: the folder's own). Written only when the user changes the list.
inline constexpr ProfileStringKey kMainStationName{kStations, "name_1"};
struct StationKeys
{
    ProfileStringKey folder;
    ProfileStringKey name;
    ProfileIntKey altitude;
};
inline constexpr StationKeys kStationKeys[] = {
    {{kStations, "folder_2"}, {kStations, "name_2"}, {kStations, "altitude_2", -1}},
    {{kStations, "folder_3"}, {kStations, "name_3"}, {kStations, "altitude_3", -1}},
    {{kStations, "folder_4"}, {kStations, "name_4"}, {kStations, "altitude_4", -1}},
    {{kStations, "folder_5"}, {kStations, "name_5"}, {kStations, "altitude_5", -1}},
    {{kStations, "folder_6"}, {kStations, "name_6"}, {kStations, "altitude_6", -1}},
    {{kStations, "folder_7"}, {kStations, "name_7"}, {kStations, "altitude_7", -1}},
    {{kStations, "folder_8"}, {kStations, "name_8"}, {kStations, "altitude_8", -1}},
};

} // namespace ProfileKeys
