#pragma once

#include "day_series.h"
#include "period_series.h"
#include "reading_extremes.h"

#include <span>

// Days and periods built sample by sample, for tests that need readings no file holds (an
// infinite value, a minute set by hand). Each sample is folded the plain way, with the
// barometric formula worked out for it: what the loads give bit for bit.

// Stores one sample as minute hour * 60 + minute of `day` and raises or lowers its extremes.
void StoreMinuteSample(int hour, int minute, float temperature, float humidity, float pressure,
                       int altitude, DaySeries& day);

// Folds one sample into bin dayIndex * 288 + hour * 12 + minute / 5 and into the period's
// extremes. The caller guarantees that the bin lies inside `bins`.
void FoldPeriodSample(int dayIndex, int hour, int minute, float temperature, float humidity,
                      float pressure, int altitude, ReadingExtremes& extremes,
                      std::span<PeriodBin> bins);
