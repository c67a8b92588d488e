/*
 * Turns a pointer position into the minute or five-minute bin under it, builds the readout's lines
 * for that moment, and draws them in a box beside the pointer. MinuteUnderX and BinUnderX check
 * the position against the data's range; the functions that build lines index their arrays without
 * checking again, so they need an index that has passed such a test. Missing values arrive as NaN
 * or a cleared present flag and become データなし, 異常値 or dashes. DrawReadout measures the finished
 * lines before PlaceReadoutBox can fit the box into the window.
 */
#include "readout.h"

#include "band_layout.h"
#include "date_text.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kBoxOffset = 14; // the box keeps clear of the pointer's arrow
constexpr int kBoxPadding = 4;

const QString kNoData = QStringLiteral("データなし");
// A value the minute's line gave but no sensor can: left out, and named so.
const QString kRejected = QStringLiteral("異常値");

// One decimal, as the logger writes its readings.
QString Fixed1(double value)
{
    return FixedText(value, 1);
}

QString Range(float low, float high)
{
    return Fixed1(low) + QStringLiteral("～") + Fixed1(high);
}

// A reading's line, or データなし for a quantity the reading has no value of (NaN).
QString ValueLine(const char* name, const QString& value, bool missing, const char* unit)
{
    // The value has been formatted by now, even from NaN, so the caller says separately whether it
    // is missing and that text is dropped.
    if (missing)
        return QString::fromUtf8(name) + QLatin1Char(' ') + kNoData;
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(name), value, QString::fromUtf8(unit));
}

// A day's summary holds NaN where the day gave no value (a sea level no reading reduced to).
QString SummaryLine(const QString& name, const QuantitySummary& q, const QString& unit)
{
    if (std::isnan(q.min) || std::isnan(q.max) || std::isnan(q.mean))
        return name + QStringLiteral(" ---");
    // The unit's place marker occurs twice, so one argument serves the range and the mean: 温度
    // 12.0～18.5 ℃ 平均 15.2 ℃.
    return QStringLiteral("%1 %2 %3 平均 %4 %3")
        .arg(name, Range(q.min, q.max), unit, Fixed1(q.mean));
}

// A long range's box: its title, then the minutes with readings and each quantity's lowest,
// highest and mean value, or "データなし".
QStringList LongRangeSummaryLines(const QString& title, const DaySummary& day)
{
    QStringList lines{title};
    // The summary's values are not looked at for a day or column without readings.
    if (day.minutes == 0) {
        lines << kNoData;
        return lines;
    }
    lines << QStringLiteral("データ %1分").arg(day.minutes)
          << SummaryLine(QStringLiteral("温度"), day.temperature, QStringLiteral("℃"))
          << SummaryLine(QStringLiteral("湿度"), day.humidity, QStringLiteral("%"))
          << SummaryLine(QStringLiteral("気圧"), day.pressure, QStringLiteral("hPa"))
          << SummaryLine(QStringLiteral("海面気圧"), day.seaLevelPressure, QStringLiteral("hPa"));
    return lines;
}

} // namespace

std::optional<double> DewPoint(double temperature, double humidity)
{
    // The logarithm needs a humidity above 0. DayReadoutLines relies on NaN being turned away
    // here, since it passes NaN for a missing value.
    if (!std::isfinite(temperature) || !std::isfinite(humidity) || humidity <= 0)
        return std::nullopt;
    // The Magnus formula, solved backwards for the temperature at which the air would be
    // saturated. At 100 % the logarithm is 0 and the result is the temperature itself; drier air
    // makes gamma smaller and the dew point lower.
    const double gamma =
        std::log(humidity / 100) + kMagnusA * temperature / (kMagnusB + temperature);
    const double dewPoint = kMagnusB * gamma / (kMagnusA - gamma);
    // Near the formula's pole (-243 °C) the result is no temperature at all.
    if (!std::isfinite(dewPoint))
        return std::nullopt;
    return dewPoint;
}

bool OverPlot(int x, int y, int clientWidth, int clientHeight)
{
    // The left edge itself doesn't count, in step with MinuteUnderX and BinUnderX, which return
    // nothing there. The height is widened first so that taking off the strip can't overflow.
    return x > kPlotLeft && x < clientWidth && y >= 0 &&
           std::int64_t(y) < std::int64_t(clientHeight) - kTimeAxisStrip;
}

std::optional<int> MinuteUnderX(int x, int scrollPos)
{
    if (x <= kPlotLeft)
        return std::nullopt;
    // The day view scrolls by hours and shows a minute per pixel: x = 100 at scroll position 3
    // gives 100 - 60 + 180 = 220, which is 03:40.
    const std::int64_t minute =
        std::int64_t(x) - kPlotLeft + std::int64_t(kPixelsPerHour) * scrollPos;
    // Scrolled far enough, the plot shows empty space after the day's last minute.
    if (minute < 0 || minute >= kMinutesPerDay)
        return std::nullopt;
    return int(minute);
}

std::optional<int> BinUnderX(int x, int scrollPos, int binCount)
{
    if (x <= kPlotLeft)
        return std::nullopt;
    // Here the scroll position counts days of 288 bins: x = 70 at position 1 gives 10 + 288 = 298,
    // the eleventh bin of the second day.
    const std::int64_t bin =
        std::int64_t(x) - kPlotLeft + std::int64_t(kPixelsPerPeriodDay) * scrollPos;
    if (bin < 0 || bin >= binCount)
        return std::nullopt;
    return int(bin);
}

QString ClockText(int minuteOfDay)
{
    return QString::asprintf("%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
}

QStringList DayReadoutLines(const DaySeries& day, int minute)
{
    QStringList lines{ClockText(minute)};
    const auto m = std::size_t(minute);
    const std::uint8_t rejected = day.rejected[m];
    // Without a value but with a rejected bit the minute still gets its full list, so that the
    // reader sees which quantity was refused.
    if (!day.present[m] && rejected == 0) {
        lines << kNoData;
        return lines;
    }
    // A minute whose only line gave nothing a sensor can is not present: its slots hold no
    // values.
    const auto at = [&](const std::array<float, kMinutesPerDay>& values) {
        return day.present[m] ? values[m] : std::numeric_limits<float>::quiet_NaN();
    };
    // With either input missing there is no dew point, and its line shows dashes.
    const std::optional<double> dewPoint = DewPoint(at(day.temperature), at(day.humidity));
    const auto line = [&](const char* name, float value, const char* unit, std::uint8_t bit) {
        // The bit matters where there is no value to show; a minute that has both a value and the
        // bit shows the value.
        if (std::isnan(value) && (rejected & bit))
            return QString::fromUtf8(name) + QLatin1Char(' ') + kRejected;
        return ValueLine(name, Fixed1(value), std::isnan(value), unit);
    };
    // The sea-level line tests the bit of the measured pressure, having none of its own: it can't
    // be worked out from a refused pressure.
    lines << line("温度", at(day.temperature), "℃", kRejectedTemperature)
          << line("湿度", at(day.humidity), "%", kRejectedHumidity)
          << line("気圧", at(day.pressure), "hPa", kRejectedPressure)
          << line("海面気圧", at(day.seaLevelPressure), "hPa", kRejectedPressure)
          << (dewPoint ? QStringLiteral("露点 %1 ℃").arg(Fixed1(*dewPoint))
                       : QStringLiteral("露点 ---"));
    return lines;
}

QStringList HistoryReadoutLines(const DaySeries& day, const DayHistory& history, int minute)
{
    const auto m = std::size_t(minute);
    // No earlier year has a reading at this minute, so one line replaces the list.
    if (history.yearCount[m] == 0)
        return {QStringLiteral("平年 データなし")};
    QStringList lines{QStringLiteral("平年 (%1年の平均)").arg(history.yearCount[m])};
    struct Row
    {
        const char* name;
        const char* unit;
        const HistoryQuantity& normal;
        float value;
    };
    // The day's values are copied whether or not the minute is present; the loop tests the flag
    // before it uses one.
    const Row rows[] = {
        {"温度", "℃", history.temperature, day.temperature[m]},
        {"湿度", "%", history.humidity, day.humidity[m]},
        {"気圧", "hPa", history.pressure, day.pressure[m]},
        {"海面気圧", "hPa", history.seaLevelPressure, day.seaLevelPressure[m]},
    };
    for (const Row& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const QString unit = QString::fromUtf8(row.unit);
        const float normal = row.normal.mean[m];
        // The year count is for the minute as a whole, so a single quantity can still be without a
        // mean.
        if (std::isnan(normal)) {
            lines << name + QStringLiteral(" ---");
            continue;
        }
        QString line = QStringLiteral("%1 %2 %3").arg(name, Fixed1(normal), unit);
        // The difference is taken before rounding and can disagree with the printed figures: 20.04
        // against 19.96 prints 20.0 for the mean and a difference of 0.1.
        if (day.present[m] && !std::isnan(row.value))
            line += QStringLiteral(" 平年差 %1 %2")
                        .arg(SignedFixedText(double(row.value) - double(normal), 1), unit);
        lines << line;
    }
    return lines;
}

QStringList PeriodReadoutLines(Date start, std::span<const PeriodBin> bins, int index)
{
    // Index 298 is day 1, bin 10, so first is minute 50 and the title reads 00:50–00:54.
    const int dayIndex = index / kBinsPerDay;
    const int first = index % kBinsPerDay * 5;
    // The bin holds the readings stamped with its five minutes, the last one included.
    QStringList lines{DateText(start + std::chrono::days{dayIndex}) + QLatin1Char(' ') +
                      ClockText(first) + QStringLiteral("–") + ClockText(first + 4)};
    const PeriodBin& b = bins[std::size_t(index)];
    if (b.present != 1) {
        lines << kNoData;
        return lines;
    }
    // The sea-level values are those at the lowest and the highest measured pressure; a
    // temperature change within the bin can turn their order round. Either one NaN (its
    // sample had no temperature) leaves the range without a value.
    const bool seaMissing =
        std::isnan(b.seaLevelAtMinPressure) || std::isnan(b.seaLevelAtMaxPressure);
    // If the reduction at the lowest pressure is 1015.2 and at the highest 1015.0, the range reads
    // 1015.0～1015.2.
    const float seaLow = seaMissing ? std::numeric_limits<float>::quiet_NaN()
                                    : std::min(b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure);
    // Needs no test for NaN: when either input is NaN seaLow is NaN too, and that alone marks the
    // line as missing.
    const float seaHigh = std::max(b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure);
    const auto line = [&](const char* name, float low, float high, const char* unit) {
        return ValueLine(name, Range(low, high), std::isnan(low) || std::isnan(high), unit);
    };
    lines << line("温度", b.minTemperature, b.maxTemperature, "℃")
          << line("湿度", b.minHumidity, b.maxHumidity, "%")
          << line("気圧", b.minPressure, b.maxPressure, "hPa")
          << line("海面気圧", seaLow, seaHigh, "hPa");
    return lines;
}

QStringList LongRangeReadoutLines(Date date, const DaySummary& day)
{
    return LongRangeSummaryLines(DateText(date), day);
}

QStringList LongRangeColumnReadoutLines(Date first, Date last, const DaySummary& column)
{
    // Both dates are named because the summary covers the column's days together, not one of them.
    return LongRangeSummaryLines(DateText(first) + QStringLiteral("～") + DateText(last), column);
}

QStringList YearsReadoutLines(const Almanac& almanac, int calendarDay)
{
    // The almanac's day figures and the yearly means share this index, so one calendarDay serves
    // the normal line and the year lines.
    const auto cd = std::size_t(calendarDay);
    const MonthDay md = CalendarMonthDay(calendarDay);
    QStringList lines{QString::asprintf("%02d月%02d日", md.month, md.day)};
    auto value = [](const char* name, float v, const char* unit) {
        const QString label = QString::fromUtf8(name);
        if (std::isnan(v))
            return label + QStringLiteral(" ---");
        return QStringLiteral("%1 %2 %3").arg(label, Fixed1(v), QString::fromUtf8(unit));
    };
    const CalendarDayFigures& day = almanac.calendarDays[cd];
    lines << QStringLiteral("平年 ") +
                 QStringList{value("温度", day.temperature.normal, "℃"),
                             value("湿度", day.humidity.normal, "%"),
                             value("気圧", day.pressure.normal, "hPa"),
                             value("海面気圧", day.seaLevelPressure.normal, "hPa")}
                     .join(QLatin1Char(' '));
    const int count = int(almanac.years.size());
    // The box holds the last kReadoutYears entries. With two more than that, first is 2: the line
    // above the years says ほか 2年 and the loop begins at the third entry.
    const int first = std::max(count - kReadoutYears, 0);
    if (first > 0)
        lines << QStringLiteral("ほか %1年").arg(first);
    for (int i = first; i < count; ++i) {
        const YearFigures& y = almanac.years[std::size_t(i)];
        const YearMeans& m = y.dailyMeans;
        const QString year = QStringLiteral("%1年 ").arg(y.year);
        // Four missing means shorten to one データなし; with fewer missing, those quantities get dashes
        // and the rest keep their values.
        if (std::isnan(m.temperature[cd]) && std::isnan(m.humidity[cd]) &&
            std::isnan(m.pressure[cd]) && std::isnan(m.seaLevelPressure[cd])) {
            lines << year + kNoData;
            continue;
        }
        lines << year + QStringList{value("温度", m.temperature[cd], "℃"),
                                    value("湿度", m.humidity[cd], "%"),
                                    value("気圧", m.pressure[cd], "hPa"),
                                    value("海面気圧", m.seaLevelPressure[cd], "hPa")}
                            .join(QLatin1Char(' '));
    }
    return lines;
}

ReadoutBox PlaceReadoutBox(int x, int y, int width, int height, int clientWidth, int clientHeight)
{
    std::int64_t left = std::int64_t(x) + kBoxOffset;
    // The box changes to the pointer's left where it would cross the right edge: x = 700 with a
    // width of 120 in an 800-pixel window would end at 834, so left becomes 700 - 14 - 120 = 566.
    if (left + width > clientWidth)
        left = std::int64_t(x) - kBoxOffset - width;
    std::int64_t top = std::int64_t(y) + kBoxOffset;
    // Vertically it slides up just far enough instead of changing sides: a height of 100 at y =
    // 580 in a 600-pixel window gives a top of 500.
    if (top + height > clientHeight)
        top = std::int64_t(clientHeight) - height;
    // A box taller than the window starts at the top edge, so its first lines stay readable and
    // the end is cut off.
    top = std::max<std::int64_t>(top, 0);
    return ReadoutBox{ClampPixel(left), ClampPixel(top), ClampPixel(left + width),
                      ClampPixel(top + height)};
}

void DrawReadout(Canvas& dc, int x, int y, const QStringList& lines, int clientWidth,
                 int clientHeight)
{
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, 1, kReadoutLineColor});
    dc.MoveTo(x, 0);
    dc.LineTo(x, clientHeight - kTimeAxisStrip);

    // The font must be selected before measuring, since the box size comes from the text extents.
    const FontSpec previousFont = dc.SelectFont(FontSpec{});
    int width = 0;
    int lineHeight = 0;
    for (const QString& line : lines) {
        const TextExtent extent = dc.GetTextExtent(line);
        width = std::max(width, extent.cx);
        // The tallest line sets the spacing for the whole box, so the rows stay even where the
        // text mixes scripts.
        lineHeight = std::max(lineHeight, extent.cy);
    }
    const int boxHeight = int(lines.size()) * lineHeight + 2 * kBoxPadding;
    const ReadoutBox box =
        PlaceReadoutBox(x, y, width + 2 * kBoxPadding, boxHeight, clientWidth, clientHeight);
    // The box border gets a default pen instead of the line's. Its return value is ignored because
    // the caller's pen was saved at the first SelectPen.
    dc.SelectPen(Pen{});
    const Brush previousBrush = dc.SelectBrush(Brush{kReadoutBoxColor});
    dc.Rectangle(box.left, box.top, box.right, box.bottom);
    dc.SelectBrush(previousBrush);

    // Transparent text leaves the box colour visible behind the letters.
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(Rgb{0, 0, 0});
    int top = box.top + kBoxPadding;
    for (const QString& line : lines) {
        dc.TextOut(box.left + kBoxPadding, top, line);
        top += lineHeight;
    }
    dc.SelectFont(previousFont);
    dc.SelectPen(previousPen);
}
