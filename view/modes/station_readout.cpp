/*
 * Writes the readout's lines for the other stations: for a minute of a day, a bin of a period or a
 * column of a long range. Each of the three functions goes through the stations in the order given
 * and adds one line with データなし, or two lines, temperature with humidity and then the two
 * pressures. A missing number travels as NaN, which the helpers print as --- or answer by leaving
 * out the difference. Day and column lines compare with the main station; the period's give ranges
 * alone.
 */
#include "station_readout.h"

#include "minute_joins.h"
#include "number_text.h"
#include "period_mode.h"
#include "readout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// "温度 21.3 ℃ (差 -3.2)", without the difference where the main station has no value.
QString ValueWithDifference(const char* name, float value, float main, const char* unit)
{
    const QString label = QString::fromUtf8(name);
    if (std::isnan(value))
        return label + QStringLiteral(" ---");
    QString text =
        QStringLiteral("%1 %2 %3").arg(label, FixedText(value, 1), QString::fromUtf8(unit));
    // The difference is taken from the unrounded values: 21.34 against 20.06 passes on 1.28, which
    // need not match the two printed numbers.
    if (!std::isnan(main))
        text += QStringLiteral(" (差 %1)").arg(SignedFixedText(double(value) - double(main), 1));
    return text;
}

// "温度 20.1～21.3 ℃", or "温度 ---" for a quantity the bin has no value of.
QString RangeText(const char* name, float low, float high, const char* unit)
{
    const QString label = QString::fromUtf8(name);
    if (std::isnan(low) || std::isnan(high))
        return label + QStringLiteral(" ---");
    return QStringLiteral("%1 %2～%3 %4")
        .arg(label, FixedText(low, 1), FixedText(high, 1), QString::fromUtf8(unit));
}

// A column's mean of a quantity, none (NaN) where the column has no value of it.
float MeanOf(const DaySummary& column, const QuantitySummary& q)
{
    // Without minutes the stored mean is not used, so whatever number stands there is neither
    // printed nor subtracted.
    return column.minutes > 0 ? q.mean : std::numeric_limits<float>::quiet_NaN();
}

} // namespace

QStringList StationDayReadoutLines(const DaySeries& main, std::optional<int> mainReading,
                                   std::span<const StationReadings> others, int minute,
                                   int joinMinutes)
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    // The 0 only fills in for a missing reading; mainValue tests mainReading before it uses the
    // index, so minute 0 is not mistaken for the main station's value.
    const auto m = mainReading ? std::size_t(*mainReading) : std::size_t(0);
    const auto mainValue = [&](const std::array<float, kMinutesPerDay>& series) {
        // NaN here makes ValueWithDifference leave out the difference while the other station's
        // own value still shows.
        return mainReading && main.present[m] == 1 ? series[m] : kNone;
    };
    // The time the readout's first line gives.
    const int shownMinute = mainReading.value_or(minute);
    QStringList lines;
    for (const StationReadings& station : others) {
        const DaySeries& day = *station.readings.m_day;
        // Searched from the pointer's minute, not from the main station's reading, so the two can
        // differ. With the pointer on minute 545, the main reading at 543 and this station's at
        // 545, the prefix carries 09:05, because the readout's first line gives 543.
        const std::optional<int> reading =
            station.HasReadings()
                ? ReadingWithin(day.present, minute, StationJoinDistance(joinMinutes, day.present))
                : std::nullopt;
        if (!reading) {
            lines << station.station.name + QStringLiteral(": データなし");
            continue;
        }
        // A reading of another minute than the one the readout gives says when it was taken.
        const QString prefix =
            *reading == shownMinute
                ? station.station.name + QStringLiteral(": ")
                : QStringLiteral("%1 (%2): ").arg(station.station.name, ClockText(*reading));
        const auto r = std::size_t(*reading);
        lines << prefix +
                     ValueWithDifference("温度", day.temperature[r], mainValue(main.temperature),
                                         "℃") +
                     QStringLiteral("  ") +
                     ValueWithDifference("湿度", day.humidity[r], mainValue(main.humidity), "%")
              << prefix +
                     ValueWithDifference("気圧", day.pressure[r], mainValue(main.pressure), "hPa") +
                     QStringLiteral("  ") +
                     ValueWithDifference("海面気圧", day.seaLevelPressure[r],
                                         mainValue(main.seaLevelPressure), "hPa");
    }
    return lines;
}

// `index` is the bin under the pointer and is applied unchanged to every station, so their bins
// have to start on the same day as the main station's.
QStringList StationPeriodReadoutLines(std::span<const StationReadings> others, int index)
{
    QStringList lines;
    for (const StationReadings& station : others) {
        const QString prefix = station.station.name + QStringLiteral(": ");
        const std::span<const PeriodBin> bins = PeriodMode::ShownBins(station.readings);
        // The range tests come before the bin is read: a station may have fewer bins than the one
        // under the pointer, and it then counts as having no data there.
        if (!station.HasReadings() || index < 0 || std::size_t(index) >= bins.size() ||
            bins[std::size_t(index)].present != 1) {
            lines << prefix + QStringLiteral("データなし");
            continue;
        }
        const PeriodBin& b = bins[std::size_t(index)];
        // The sea level at the lowest and the highest pressure may come in either order.
        const float seaLow = std::min(b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure);
        const float seaHigh = std::max(b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure);
        // Tested on the two fields themselves, because std::min and std::max can hide a NaN: with
        // 1013.2 first and NaN second both return 1013.2, and half a reading would print as the
        // range 1013.2～1013.2.
        const bool seaMissing =
            std::isnan(b.seaLevelAtMinPressure) || std::isnan(b.seaLevelAtMaxPressure);
        lines << prefix + RangeText("温度", b.minTemperature, b.maxTemperature, "℃") +
                     QStringLiteral("  ") + RangeText("湿度", b.minHumidity, b.maxHumidity, "%")
              << prefix + RangeText("気圧", b.minPressure, b.maxPressure, "hPa") +
                     QStringLiteral("  ") +
                     (seaMissing ? QStringLiteral("海面気圧 ---")
                                 : RangeText("海面気圧", seaLow, seaHigh, "hPa"));
    }
    return lines;
}

// `columnOf` supplies a station's summary for the column under the pointer, or none; `main` has to
// cover the same days for the differences to mean anything.
QStringList StationColumnReadoutLines(
    const DaySummary& main, std::span<const StationReadings> others,
    const std::function<std::optional<DaySummary>(const StationReadings&)>& columnOf)
{
    QStringList lines;
    for (const StationReadings& station : others) {
        const std::optional<DaySummary> column = columnOf(station);
        // A summary without minutes is treated like no summary. Past this point MeanOf's own test
        // matters for `main` alone, which may be empty while this station has values; its means
        // then stand without a difference.
        if (!column || column->minutes == 0) {
            lines << station.station.name + QStringLiteral(": データなし");
            continue;
        }
        const QString prefix = station.station.name + QStringLiteral(" 平均: ");
        const DaySummary& c = *column;
        lines << prefix +
                     ValueWithDifference("温度", MeanOf(c, c.temperature),
                                         MeanOf(main, main.temperature), "℃") +
                     QStringLiteral("  ") +
                     ValueWithDifference("湿度", MeanOf(c, c.humidity), MeanOf(main, main.humidity),
                                         "%")
              << prefix +
                     ValueWithDifference("気圧", MeanOf(c, c.pressure), MeanOf(main, main.pressure),
                                         "hPa") +
                     QStringLiteral("  ") +
                     ValueWithDifference("海面気圧", MeanOf(c, c.seaLevelPressure),
                                         MeanOf(main, main.seaLevelPressure), "hPa");
    }
    return lines;
}
