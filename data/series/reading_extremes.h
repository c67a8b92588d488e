#pragma once

// Running extremes of a day or a period. They start from fixed values, not from the first
// sample, and move only when a sample passes them strictly.
struct ReadingExtremes {
    float maxTemperature = -40;
    float maxHumidity = 0;
    float maxPressure = 0;
    float minTemperature = 80;
    float minHumidity = 100;
    float minPressure = 1300;
    // In a day: the extremes of the sea-level series. In a period: the sea-level pressure
    // of the samples that set maxPressure and minPressure.
    float maxSeaLevelPressure = 0;
    float minSeaLevelPressure = 1300;
};

// True when `value` passes `field` strictly upwards (a NaN never does).
inline bool RaisesMax(float value, float field) { return value > field; }
inline bool LowersMin(float value, float field) { return value < field; }

// The field after `value` has passed it or not, picked without a branch: samples pass an
// extreme at random, which a branch predicts badly. `a > b ? a : b` keeps `b` on a tie or a
// NaN, as RaisesMax asks.
inline float Raised(float value, float field) { return RaisesMax(value, field) ? value : field; }
inline float Lowered(float value, float field) { return LowersMin(value, field) ? value : field; }
