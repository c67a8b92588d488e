/*
 * Builds the CSV text of one day beside its history in a single pass over the minutes, skipping
 * those that neither side has. The header and the rows are written by separate loops, so a change
 * to the columns or their order must be made in both.
 */
#include "history_report.h"

#include "readings_text.h"

#include <cmath>
#include <cstddef>

namespace {

void AppendFigure(std::string& out, float value)
{
    // The comma comes even for NaN: a missing figure leaves its column empty and the later ones
    // stay in place.
    out += ',';
    if (!std::isnan(value))
        out += WithoutNegativeZero(CsvNumber(value));
}

} // namespace

std::string HistoryCsv(const DaySeries& day, const DayHistory& history)
{
    std::string out = "time,temperature,humidity,pressure,sea_level_pressure";
    for (const char* q : {"temperature", "humidity", "pressure", "sea_level"}) {
        for (const char* field : {"_history_min", "_history_max", "_history_mean"}) {
            out += ',';
            out += q;
            out += field;
        }
    }
    out += ",history_years\n";
    const HistoryQuantity* const quantities[] = {&history.temperature, &history.humidity,
                                                 &history.pressure, &history.seaLevelPressure};
    for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
        if (!day.present[m] && history.yearCount[m] == 0)
            continue;
        AppendMinuteTime(out, int(m));
        if (day.present[m]) {
            for (const float v :
                 {day.temperature[m], day.humidity[m], day.pressure[m], day.seaLevelPressure[m]}) {
                out += ',';
                out += CsvNumber(v);
            }
        } else {
            // One comma for each of the four readings, as the other branch writes, so the history
            // starts in the same column.
            out += ",,,,";
        }
        for (const HistoryQuantity* q : quantities) {
            AppendFigure(out, q->min[m]);
            AppendFigure(out, q->max[m]);
            AppendFigure(out, q->mean[m]);
        }
        out += ',';
        out += std::to_string(history.yearCount[m]);
        out += '\n';
    }
    return out;
}
