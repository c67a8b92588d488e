/*
 * Writes an almanac as text: YearsCsv gives one row per calendar day, YearsStatsJson one object
 * per year. Small helpers append each figure to the growing string and decide what a missing one
 * looks like, an empty field in CSV and null in JSON. Figures kept per day class are matched to
 * their names by their index in kDayClasses.
 */
#include "years_report.h"

#include "readings_text.h"

#include <cmath>
#include <cstddef>

namespace {

void AppendTwoDecimals(std::string& out, float value)
{
    // The caller has written the comma, so a NaN leaves an empty field.
    if (!std::isnan(value))
        out += WithoutNegativeZero(TwoDecimals(value));
}

void AppendExtreme(std::string& out, const DatedValue& extreme)
{
    // Both commas are written whether or not there is an extreme: -3.5 from 2018 gives
    // ",-3.5,2018", none gives ",,".
    out += ',';
    if (extreme.found)
        out += WithoutNegativeZero(CsvNumber(extreme.value));
    out += ',';
    if (extreme.found)
        out += std::to_string(SplitDate(extreme.date).year);
}

void AppendJsonExtreme(std::string& out, const char* name, const DatedValue& extreme)
{
    out += ",\"";
    out += name;
    out += "\":";
    // Without an extreme the date means nothing, so null stands for the whole object, not just for
    // its value.
    if (!extreme.found) {
        out += "null";
        return;
    }
    out += "{\"value\":";
    out += WithoutNegativeZero(JsonNumber(extreme.value));
    out += ",\"date\":\"";
    out += IsoDate(extreme.date);
    out += "\"}";
}

void AppendYear(std::string& out, const YearFigures& y)
{
    out += "{\"year\":";
    out += std::to_string(y.year);
    out += ",\"daysWithData\":";
    out += std::to_string(y.daysWithData);
    out += ",\"temperatureMean\":";
    out += std::isfinite(y.temperatureMean) ? WithoutNegativeZero(TwoDecimals(y.temperatureMean))
                                            : std::string("null");
    AppendJsonExtreme(out, "highest", y.highest);
    AppendJsonExtreme(out, "lowest", y.lowest);
    for (std::size_t k = 0; k < kDayClasses.size(); ++k) {
        out += ",\"";
        out += DayClassJsonName(kDayClasses[k]);
        out += "\":";
        out += std::to_string(y.classDays[k]);
    }
    out += ",\"longestRuns\":{";
    for (std::size_t k = 0; k < kDayClasses.size(); ++k) {
        const DayRun& run = y.longestRuns[k];
        if (run.days == 0)
            continue;
        // Classes without a run are skipped, so k cannot tell whether this is the first entry; the
        // last character can.
        if (out.back() != '{')
            out += ',';
        out += '"';
        out += DayClassJsonName(kDayClasses[k]);
        out += "\":{\"days\":";
        out += std::to_string(run.days);
        out += ",\"first\":\"";
        out += IsoDate(run.first);
        out += "\"}";
    }
    out += "}}";
}

} // namespace

std::string YearsCsv(const Almanac& almanac)
{
    std::string out = "day";
    for (const char* q : {"temperature", "humidity", "pressure", "sea_level"}) {
        for (const char* field :
             {"_normal", "_lowest", "_lowest_year", "_highest", "_highest_year"}) {
            out += ',';
            out += q;
            out += field;
        }
    }
    out += ",years\n";
    // 160 bytes a row is only an estimate that saves regrowing; longer rows still fit, as the
    // string grows when needed.
    out.reserve(out.size() + almanac.calendarDays.size() * 160);
    for (std::size_t c = 0; c < almanac.calendarDays.size(); ++c) {
        const CalendarDayFigures& d = almanac.calendarDays[c];
        out += CalendarDayText(int(c));
        // The order must match the header's names, and each quantity fills five columns: the
        // normal, then value and year of the lowest and of the highest.
        for (const CalendarQuantity* q :
             {&d.temperature, &d.humidity, &d.pressure, &d.seaLevelPressure}) {
            out += ',';
            AppendTwoDecimals(out, q->normal);
            AppendExtreme(out, q->lowest);
            AppendExtreme(out, q->highest);
        }
        out += ',';
        out += std::to_string(d.daysWithData);
        out += '\n';
    }
    return out;
}

std::string YearsStatsJson(LongRangeStatus status, const Almanac& almanac)
{
    std::string out = "{\"mode\":\"years\",\"status\":\"";
    out += LongRangeStatusName(status);
    out += "\",\"years\":[";
    if (status == LongRangeStatus::Loaded) {
        for (const YearFigures& y : almanac.years) {
            // The array's own bracket is last only before the first year; each year object ends in
            // a brace.
            if (out.back() != '[')
                out += ',';
            AppendYear(out, y);
        }
    }
    out += "]}\n";
    return out;
}
