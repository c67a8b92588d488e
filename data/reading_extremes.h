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
