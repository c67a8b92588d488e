#pragma once

#include "almanac.h"
#include "long_range.h"
#include "long_range_records.h"
#include "text_table.h"

// The tables of a long range and of the years side by side: 記録... and 年の統計... in the
// window, the same tables on the station's page.

// The days of `range` above its tables: "2017年08月09日 ～ 2018年08月10日 (367日)".
QString LongRangeCaption(const LongRange& range);

// The records of `range` (found by FindLongRangeRecords): a row of name, value with its unit
// and day per record, "" where the range gave none. Caption: the range's days.
TextTable RecordsTable(const LongRange& range, const LongRangeRecords& records);

// A row per calendar month: the days with readings, then per quantity the means of the daily
// maxima and minima and the month's highest and lowest with their days. No caption.
TextTable MonthTable(const LongRange& range);

// A row per calendar year of the almanac: the days with readings, the mean temperature and its
// difference from all years' mean, the highest and lowest temperature with their days, the days
// of each class (夏日 to 真冬日) and each class's longest run. Caption: all years' mean,
// "全年の平均気温 15.32 ℃", or "---" for none.
TextTable YearTable(const Almanac& almanac);
