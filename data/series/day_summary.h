#pragma once

#include "calendar.h"
#include "load_status.h"
#include "reading_line.h"
#include "sea_level.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

// The mean of `count` values (count > 0) summed in double, rounded once to float.
float MeanAsFloat(double sum, int count);

// One quantity over one day. NaN where the day gives no value: a day without readings, or a
// sea-level pressure that no reading of the day reduces to a number.
struct QuantitySummary
{
    float min = std::numeric_limits<float>::quiet_NaN();
    float max = std::numeric_limits<float>::quiet_NaN();
    float mean = std::numeric_limits<float>::quiet_NaN();
    // The minutes the mean is taken over: a column of several days weighs each day's mean by
    // them, as a reading may lack a quantity.
    int minutes = 0;
};

// A day in a few numbers. `min` and `max` are taken over every line of the day, so a minute
// measured twice counts twice, and start from the first line (no fixed starting values: a day
// colder than -40 degrees says so). `mean` is over the minutes with readings, each with the
// values of its last line, as the day series keeps them; summed in double in minute order and
// rounded once to float. The sea-level pressure of a line is the day series' value for it; one
// that is no finite number (a temperature below absolute zero, a pressure too large to reduce)
// counts in none of the day's sea-level minimum, maximum and mean, which are there together or
// not at all. A reading left out of its line (NaN) counts in none of its quantity's figures,
// and the sea level needs both the pressure and the temperature.
struct DaySummary
{
    int minutes = 0; // minutes with readings, 0 to 1440
    QuantitySummary temperature;
    QuantitySummary humidity;
    QuantitySummary pressure;
    QuantitySummary seaLevelPressure;
    // Values left out for lying outside the physical limits.
    RejectedCounts rejected;
};

// Summarises days, one after the other, at one altitude. It holds the last line of every
// minute of the day being read (the means need them) and the remembered sea-level factors,
// so one summariser per thread serves any number of days.
class DaySummariser
{
public:
    explicit DaySummariser(int altitude);

    // Reads the file at `path` into `summary`. When `stop` is given and becomes true, the
    // read ends within one chunk of the file and `summary` is left incomplete; the caller
    // drops it. Returns NoFile, EmptyFile or Loaded.
    LoadStatus Summarise(const std::string& path, DaySummary& summary,
                         const std::atomic<bool>* stop = nullptr);
    // Whether the last Summarise opened its file and read it to its end: not when the file
    // could not be opened, a read failed part-way or a stop ended it. Only such a summary may
    // stand for its file later.
    bool ReadToTheEnd() const { return m_readToTheEnd; }

    // The same in steps, for lines from elsewhere: Begin starts a day, TakeAll takes its
    // lines in file order (it is the reader's sink), End gives the day's summary.
    void Begin();
    void TakeAll(std::span<const ReadingLine> lines);
    void TakeRejected(const ReadingLine& line) { m_rejected.Count(line.rejected); }
    DaySummary End() const;

private:
    // The last line of a minute: temperature, humidity, pressure, sea level (NaN when the
    // line has no value or it is no finite number).
    using MinuteValues = std::array<float, 4>;
    static constexpr int kMinutes = 1440;

    SeaLevelReducer m_reduce;
    std::array<float, 4> m_max;
    std::array<float, 4> m_min;
    std::array<std::uint8_t, kMinutes> m_present;
    std::array<MinuteValues, kMinutes> m_last;
    // While every line comes after the minute of the line before, as a logger writes them,
    // the sums in file order are the sums in minute order, kept as the lines come.
    bool m_inOrder;
    int m_lastMinute;
    int m_lines;
    RejectedCounts m_rejected;
    std::array<int, 4> m_counts; // lines with a value of each quantity (a number, for sea level)
    std::array<double, 4> m_sums;
    bool m_readToTheEnd = false;
};

// The summary of the day `date` from its file in `folder` (a day without a readable file has
// no readings). Returns NoFile, EmptyFile or Loaded.
LoadStatus LoadDaySummary(const std::string& folder, Date date, int altitude, DaySummary& summary);
