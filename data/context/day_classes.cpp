/*
 * Tests a day's temperature extremes against fixed limits and names each class for output. The
 * tests are independent of one another, so one day can belong to several classes.
 */
#include "day_classes.h"

bool InDayClass(DayClass dayClass, const DaySummary& day)
{
    if (day.minutes == 0)
        return false;
    // A NaN extreme meets no condition.
    const float max = day.temperature.max;
    const float min = day.temperature.min;
    // A maximum of 36 with a minimum of 26 meets Summer, Hot, ExtremelyHot and TropicalNight, each
    // asked for in its own call.
    switch (dayClass) {
    case DayClass::Summer:
        return max >= 25.0f;
    case DayClass::Hot:
        return max >= 30.0f;
    case DayClass::ExtremelyHot:
        return max >= 35.0f;
    case DayClass::TropicalNight:
        return min >= 25.0f;
    case DayClass::Frost:
        return min < 0.0f;
    case DayClass::Ice:
        return max < 0.0f;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

const char* DayClassJsonName(DayClass dayClass)
{
    switch (dayClass) {
    case DayClass::Summer:
        return "summerDays";
    case DayClass::Hot:
        return "hotDays";
    case DayClass::ExtremelyHot:
        return "extremelyHotDays";
    case DayClass::TropicalNight:
        return "tropicalNights";
    case DayClass::Frost:
        return "frostDays";
    case DayClass::Ice:
        return "iceDays";
    }
    return "";
}

const char* DayClassLabel(DayClass dayClass)
{
    switch (dayClass) {
    case DayClass::Summer:
        return "夏日";
    case DayClass::Hot:
        return "真夏日";
    case DayClass::ExtremelyHot:
        return "猛暑日";
    case DayClass::TropicalNight:
        return "熱帯夜";
    case DayClass::Frost:
        return "冬日";
    case DayClass::Ice:
        return "真冬日";
    }
    return "";
}
