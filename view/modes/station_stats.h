#pragma once

#include "graph_mode.h"

#include <string>

// --stats of what is shown when other loggers' folders are shown with the main one
// (`source.others` not empty): the main station's object `mainJson` with
// "stations", each station k >= 2 as {"station":k,"name":..,"folder":..,"altitude":..} and the
// fields of its own object in `mode` (status, present minutes or bins, extremes or records),
// and, for a day and a long range, "differences": each station's values minus station 1's
// (stations_text.h) over the minutes (a day) or the daily means (a long range) both have. A
// period's bins hold lowest and highest only, so a period has no differences.

std::string DayStationsStats(std::string mainJson, const GraphSource& source,
                             const GraphMode& mode);
std::string PeriodStationsStats(std::string mainJson, const GraphSource& source,
                                const GraphMode& mode);
std::string LongRangeStationsStats(std::string mainJson, const GraphSource& source,
                                   const GraphMode& mode);
