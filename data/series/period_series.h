#pragma once

#include "calendar.h"
#include "load_status.h"
#include "reading_extremes.h"
#include "reading_line.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int kBinsPerDay = 288;
inline constexpr int kMaxPeriodDays = 60;

// Five minutes of one day of a period: the range of every quantity over its samples. In a
// bin with samples, a quantity that none of them has is NaN at both ends (for the pressure,
// its sea-level values too), and a sea-level value whose sample had no temperature is NaN.
struct PeriodBin
{
    std::uint8_t present = 0;
    float maxHumidity = 0;
    float minHumidity = 100;
    float maxTemperature = -40;
    float minTemperature = 80;
    float maxPressure = 0;
    float minPressure = 1300;
    float seaLevelAtMaxPressure = 0;
    float seaLevelAtMinPressure = 1300;
};

// Days from the earlier to the later date, both counted.
int PeriodDayCount(Date first, Date second);

// The whole period load. Orders the dates and sets `dayCount`; over 60 days it returns
// PeriodTooLong and leaves `bins` and `extremes` alone. Otherwise `bins` is replaced by a
// fresh array of exactly dayCount * 288 bins, reset and filled day by day. `rejected`, when
// given, counts the values left out for lying outside the physical limits.
LoadStatus LoadPeriodSeries(const std::string& folder, Date first, Date second, int altitude,
                            std::vector<PeriodBin>& bins, ReadingExtremes& extremes, int& dayCount,
                            RejectedCounts* rejected = nullptr);
