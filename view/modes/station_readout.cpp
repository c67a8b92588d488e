#include "station_readout.h"

#include "minute_joins.h"
#include "number_text.h"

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
    if (!std::isnan(main))
        text += QStringLiteral(" (差 %1)").arg(SignedFixedText(double(value) - double(main), 1));
    return text;
}

} // namespace

QStringList StationDayReadoutLines(const DaySeries& main, std::optional<int> mainReading,
                                   std::span<const StationReadings> others, int minute,
                                   int joinMinutes)
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    const auto m = mainReading ? std::size_t(*mainReading) : std::size_t(0);
    const auto mainValue = [&](const std::array<float, kMinutesPerDay>& series) {
        return mainReading && main.present[m] == 1 ? series[m] : kNone;
    };
    QStringList lines;
    for (const StationReadings& station : others) {
        const QString prefix = station.station.name + QStringLiteral(": ");
        const DaySeries& day = *station.readings.m_day;
        const std::optional<int> reading =
            station.HasReadings()
                ? NearestReading(day.present, minute, JoinDistanceFor(joinMinutes, day.present))
                : std::nullopt;
        if (!reading) {
            lines << prefix + QStringLiteral("データなし");
            continue;
        }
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
