#pragma once

#include "load_status.h"
#include "reading_extremes.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMinutesPerDay = 1440;

// One calendar day at minute resolution, indexed by hour * 60 + minute.
struct DaySeries {
    ReadingExtremes extremes;
    std::array<std::uint8_t, kMinutesPerDay> present;
    std::array<float, kMinutesPerDay> humidity;
    std::array<float, kMinutesPerDay> temperature;
    std::array<float, kMinutesPerDay> pressure;
    std::array<float, kMinutesPerDay> seaLevelPressure;
};

// Stores one sample in its minute (a later sample for the same minute overwrites the
// series, the extremes keep what every sample contributed). The caller guarantees
// 0 <= hour < 24 and 0 <= minute < 60.
void StoreMinuteSample(int hour, int minute, float temperature, float humidity, float pressure,
                       int altitude, DaySeries& day);

// Reads the day's file from `folder` into `day` through StoreMinuteSample.
LoadStatus LoadDayFile(const std::string& folder, int year, int month, int day, int altitude,
                       DaySeries& series);

// The whole day load: clears `series`, resets its extremes and reads the file.
LoadStatus LoadDaySeries(const std::string& folder, int year, int month, int day, int altitude,
                         DaySeries& series);
