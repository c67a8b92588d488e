#pragma once

#include "load_status.h"
#include "reading_extremes.h"
#include "reading_line.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMinutesPerDay = 1440;

// One calendar day at minute resolution, indexed by hour * 60 + minute.
struct DaySeries
{
    ReadingExtremes extremes;
    std::array<std::uint8_t, kMinutesPerDay> present;
    std::array<float, kMinutesPerDay> humidity;
    std::array<float, kMinutesPerDay> temperature;
    std::array<float, kMinutesPerDay> pressure;
    std::array<float, kMinutesPerDay> seaLevelPressure;
    // The kRejected... bits of the values no sensor can give that the minute's lines had;
    // such a value is no reading.
    std::array<std::uint8_t, kMinutesPerDay> rejected;
    RejectedCounts rejectedCounts;
};

// Reads the day's file from `folder` into `day`.
LoadStatus LoadDayFile(const std::string& folder, int year, int month, int day, int altitude,
                       DaySeries& series);

// The whole day load: clears `series`, resets its extremes and reads the file.
LoadStatus LoadDaySeries(const std::string& folder, int year, int month, int day, int altitude,
                         DaySeries& series);
