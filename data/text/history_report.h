#pragma once

#include "day_history.h"
#include "day_series.h"

#include <string>

// --csv of a day with its history: a header, then a row for every minute that has a reading
// on the day or in another year. The day's own time and readings come first, as the day's
// --csv writes them (empty where the day has none at that minute); then the other years'
// lowest, highest and mean of temperature, humidity, pressure and sea level (empty where
// they give none, never a negative zero); then how many years had the minute.
std::string HistoryCsv(const DaySeries& day, const DayHistory& history);
