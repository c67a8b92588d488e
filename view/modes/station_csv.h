#pragma once

#include "graph_mode.h"

#include <string>

// --csv (and CSVとして保存...) of what is shown when other loggers' folders are shown with the
// main one (`source.others` not empty): each station k >= 2 adds the main columns suffixed
// "_k" (stations_text.h). A station that could not be loaded leaves its fields empty.

std::string DayStationsCsv(const GraphSource& source);
// The period's shown bins of the main station from `start`.
std::string PeriodStationsCsv(const GraphSource& source, Date start);
std::string LongRangeStationsCsv(const GraphSource& source);
