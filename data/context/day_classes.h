#pragma once

#include "day_summary.h"

#include <array>

// The Japan Meteorological Agency's classes of a day by its temperature, in the order the
// year's figures list them.
enum class DayClass
{
    Summer,        // 夏日: maximum at least 25 degrees
    Hot,           // 真夏日: maximum at least 30
    ExtremelyHot,  // 猛暑日: maximum at least 35
    TropicalNight, // 熱帯夜: minimum at least 25
    Frost,         // 冬日: minimum below 0
    Ice,           // 真冬日: maximum below 0
};

inline constexpr int kDayClassCount = 6;

inline constexpr std::array<DayClass, kDayClassCount> kDayClasses = {
    DayClass::Summer,        DayClass::Hot,   DayClass::ExtremelyHot,
    DayClass::TropicalNight, DayClass::Frost, DayClass::Ice};

// Whether a day with readings belongs to the class: its 32-bit maximum or minimum compared
// with the class's whole degrees. A day without readings belongs to none, and -0 is not
// below 0.
bool InDayClass(DayClass dayClass, const DaySummary& day);

// The name in the command line's JSON: "summerDays", "hotDays", "extremelyHotDays",
// "tropicalNights", "frostDays", "iceDays".
const char* DayClassJsonName(DayClass dayClass);

// The name the window shows: 夏日, 真夏日, 猛暑日, 熱帯夜, 冬日, 真冬日.
const char* DayClassLabel(DayClass dayClass);
