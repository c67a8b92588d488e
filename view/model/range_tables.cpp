/*
 * Turns the figures of long ranges and almanacs into tables of finished text. The small helpers
 * each write one kind of cell and give an empty string for a missing value, so a gap keeps its
 * column instead of shifting the row. RecordsTable and YearTable format figures handed to them,
 * while MonthTable has its figures worked out from the range's days first. Header and cells are
 * appended separately, so a column added to one needs its partner at the same place in the other.
 */
#include "range_tables.h"

#include "date_text.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// A number of a table: `decimals` places; nothing for no value.
QString Cell(float value, int decimals)
{
    // Tested here because FixedText would write "nan" for a missing value.
    return std::isnan(value) ? QString() : FixedText(value, decimals);
}

// One decimal, as the logger writes its readings.
QString Value(const DatedValue& v)
{
    return v.found ? Cell(v.value, 1) : QString();
}

QString Day(const DatedValue& v)
{
    return v.found ? DateText(v.date) : QString();
}

QString ValueWithUnit(const DatedValue& v, const QString& unit)
{
    // `found` is tested again although Value does so too: otherwise a missing record would leave a
    // lone space and unit.
    return v.found ? Value(v) + QLatin1Char(' ') + unit : QString();
}

// A month's extreme with its day, "35.2 (2019年08月01日)".
QString ValueWithDay(const DatedValue& v)
{
    // Both texts go in with one two-argument call, which fills the two markers in a single pass.
    return v.found ? QStringLiteral("%1 (%2)").arg(Value(v), Day(v)) : QString();
}

// "12日 (2018年07月20日から)"; nothing for a class that never occurred.
QString Run(const DayRun& run)
{
    // A run of no days has no first day worth writing, so the date is not looked at.
    if (run.days == 0)
        return QString();
    return QStringLiteral("%1日 (%2から)").arg(run.days).arg(DateText(run.first));
}

// Pairs a quantity's label with the member of MonthRecords that holds it, so one loop can serve
// all quantities.
struct QuantityName
{
    const char* name;
    MonthQuantity MonthRecords::*field;
};

// The order here sets the column order of MonthTable, for header and rows alike; an entry added
// here brings its four columns in both.
constexpr QuantityName kMonthQuantities[] = {
    {"気温", &MonthRecords::temperature},
    {"湿度", &MonthRecords::humidity},
    {"気圧", &MonthRecords::pressure},
    {"海面気圧", &MonthRecords::seaLevelPressure},
};

} // namespace

QString LongRangeCaption(const LongRange& range)
{
    // The last day counts as part of the range, hence one less than the count. The floor of 0
    // makes a range with no days end on its first day rather than the day before.
    return RangeCaption(range.first,
                        range.first + std::chrono::days{std::max(range.dayCount - 1, 0)});
}

TextTable RecordsTable(const LongRange& range, const LongRangeRecords& r)
{
    const QString c = QStringLiteral("℃");
    const QString pc = QStringLiteral("%");
    const QString hpa = QStringLiteral("hPa");
    // A record that was not found keeps its row, with the name and two empty cells, so the table
    // has the same rows for any range.
    auto row = [](const char* name, const DatedValue& v, const QString& unit) {
        return QStringList{QString::fromUtf8(name), ValueWithUnit(v, unit), Day(v)};
    };
    return TextTable{LongRangeCaption(range),
                     {QStringLiteral("記録"), QStringLiteral("値"), QStringLiteral("日付")},
                     {
                         row("最高気温", r.maxTemperature, c),
                         row("最低気温", r.minTemperature, c),
                         row("最高湿度", r.maxHumidity, pc),
                         row("最低湿度", r.minHumidity, pc),
                         row("最高気圧", r.maxPressure, hpa),
                         row("最低気圧", r.minPressure, hpa),
                         row("最高海面気圧", r.maxSeaLevelPressure, hpa),
                         row("最低海面気圧", r.minSeaLevelPressure, hpa),
                         row("日平均気温が最も高い日", r.warmestDay, c),
                         row("日平均気温が最も低い日", r.coldestDay, c),
                         row("気温の日較差が最も大きい日", r.largestTemperatureRange, c),
                     }};
}

TextTable MonthTable(const LongRange& range)
{
    TextTable table;
    table.header = QStringList{QStringLiteral("月"), QStringLiteral("日数")};
    // Four columns per quantity after the two fixed ones, 2 + 4 * 4 = 18 in all. The loop over the
    // months below appends its cells in this same order.
    for (const QuantityName& q : kMonthQuantities) {
        const QString name = QString::fromUtf8(q.name);
        table.header << name + QStringLiteral(" 日最高の平均")
                     << name + QStringLiteral(" 日最低の平均") << name + QStringLiteral(" 最高")
                     << name + QStringLiteral(" 最低");
    }
    for (const MonthRecords& m : FindMonthRecords(range.first, range.days)) {
        QStringList row{QStringLiteral("%1月").arg(m.month), QString::number(m.daysWithData)};
        for (const QuantityName& q : kMonthQuantities) {
            const MonthQuantity& mq = m.*(q.field);
            row << Cell(mq.meanOfDailyMaxima, 1) << Cell(mq.meanOfDailyMinima, 1)
                << ValueWithDay(mq.highest) << ValueWithDay(mq.lowest);
        }
        table.rows.push_back(row);
    }
    return table;
}

TextTable YearTable(const Almanac& almanac)
{
    TextTable table;
    const QString mean = Cell(almanac.allYearsTemperatureMean, 2);
    // The unit is joined to the number inside the choice, so the placeholder stands without one.
    table.caption = QStringLiteral("全年の平均気温 %1")
                        .arg(mean.isEmpty() ? QStringLiteral("---") : mean + QStringLiteral(" ℃"));
    table.header = QStringList{QStringLiteral("年"),         QStringLiteral("データのある日"),
                               QStringLiteral("平均気温 ℃"), QStringLiteral("全年の平均との差 ℃"),
                               QStringLiteral("最高気温 ℃"), QStringLiteral("最高気温の日"),
                               QStringLiteral("最低気温 ℃"), QStringLiteral("最低気温の日")};
    // Two passes: first a count column for each class, then a longest-run column for each. The
    // rows append classDays and longestRuns in the same two blocks, so both must follow the order
    // of kDayClasses.
    for (const DayClass c : kDayClasses)
        table.header << QString::fromUtf8(DayClassLabel(c));
    for (const DayClass c : kDayClasses)
        table.header << QString::fromUtf8(DayClassLabel(c)) + QStringLiteral("の最長連続");
    for (const YearFigures& y : almanac.years) {
        // Missing is tested apart from Cell because the sign needs SignedFixedText, which would
        // write "nan". A difference of 1.256 becomes "+1.26", and -0.004 becomes "0.00".
        const float difference = y.temperatureMeanDifference;
        QStringList row{QString::number(y.year),
                        QString::number(y.daysWithData),
                        Cell(y.temperatureMean, 2),
                        std::isnan(difference) ? QString() : SignedFixedText(difference, 2),
                        Value(y.highest),
                        Day(y.highest),
                        Value(y.lowest),
                        Day(y.lowest)};
        // A class that did not occur shows "0" here but an empty cell in its longest-run column.
        for (const int days : y.classDays)
            row << QString::number(days);
        for (const DayRun& run : y.longestRuns)
            row << Run(run);
        table.rows.push_back(row);
    }
    return table;
}
