#pragma once

#include "calendar.h"
#include "day_series.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

// One quantity at each minute of a calendar day over other years; NaN at a minute where no
// other year has a value (a sea level that is no number counts as none).
struct HistoryQuantity
{
    HistoryQuantity()
    {
        min.fill(std::numeric_limits<float>::quiet_NaN());
        max.fill(std::numeric_limits<float>::quiet_NaN());
        mean.fill(std::numeric_limits<float>::quiet_NaN());
    }

    std::array<float, kMinutesPerDay> min;
    std::array<float, kMinutesPerDay> max;
    // Summed in double in year order and rounded once to float.
    std::array<float, kMinutesPerDay> mean;
};

// The same calendar day in the other years of a folder, minute by minute; made without
// years, every count 0 and every value NaN.
struct DayHistory
{
    std::vector<int> years; // the other years whose file of the day gave readings, ascending
    std::array<std::uint16_t, kMinutesPerDay> yearCount{}; // years with a reading at the minute
    HistoryQuantity temperature;
    HistoryQuantity humidity;
    HistoryQuantity pressure;
    HistoryQuantity seaLevelPressure;
};

// Reads the files of `date`'s month and day in each of `otherYears` (from the folder's one
// listing: SameDayInOtherYears) with the day's own reader (the later line of a minute wins) and
// gathers every minute's lowest, highest and mean values at `altitude` into `history`, which
// is reset first. A file that cannot be read counts as missing. Only the arguments are read
// and written, so loads may run on any number of threads at once.
void LoadDayHistory(const std::string& folder, Date date, std::span<const Date> otherYears,
                    int altitude, DayHistory& history);
