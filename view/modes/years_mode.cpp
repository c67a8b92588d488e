/*
 * Draws several years over one another on a shared calendar of 366 columns, and answers the
 * readout, click, CSV and statistics requests for that graph. Everything shown comes from the
 * almanac in the loaded readings, while DayAt also looks into the long range's days to find a real
 * date. HoldsYears and ShowsYears decide whether those readings can be used; the readout, DayAt
 * and Csv return nothing when ShowsYears is false. Painting goes from back to front: the bands,
 * then the months, then the legend.
 */
#include "years_mode.h"

#include "band_painter.h"
#include "calendar_days.h"
#include "day_history_painter.h"
#include "loaded_readings.h"
#include "long_range_mode.h"
#include "mouse_drag.h"
#include "readout.h"
#include "years_layout.h"
#include "years_report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Counted from 0: the 31 days of January and 28 of February come before it.
constexpr int kLeapDay = 59; // 02-29

int ColumnCentre(int index, int clientRight)
{
    return (CalendarColumnLeft(index, clientRight) + CalendarColumnLeft(index + 1, clientRight)) /
           2;
}

// The lowest minimum to the highest maximum of each calendar day, a column each.
void DrawRecordSpread(Canvas& dc, const BandAxis& axis, const Almanac& almanac, Quantity quantity,
                      int clientRight)
{
    const Rgb tint = HistoryColoursOf(CurveColour(quantity)).band;
    for (int i = 0; i < kCalendarDays; ++i) {
        const CalendarQuantity& c = QuantityIn(almanac.calendarDays[std::size_t(i)], quantity);
        if (!c.lowest.found || !c.highest.found)
            continue;
        const int left = CalendarColumnLeft(i, clientRight);
        // In a narrow window neighbouring columns can share a left edge; the minimum of one pixel
        // keeps such a day visible.
        const int width = std::max(CalendarColumnLeft(i + 1, clientRight) - left, 1);
        const int top = ValueToY(axis, c.highest.value);
        const int bottom = ValueToY(axis, c.lowest.value);
        // The highest value has the smaller y. The extra row leaves a day whose lowest equals its
        // highest one pixel tall instead of none.
        dc.FillSolidRect(left, top, width, bottom - top + 1, tint);
    }
}

// A value per calendar day as one polyline per run of days with values. A year without
// 29 February passes over it without a break.
template <typename ValueOf>
void DrawCalendarLine(Canvas& dc, const BandAxis& axis, int clientRight, bool hasLeapDay,
                      ValueOf valueOf)
{
    // Turns a position in the line into a calendar day. Without 29 February, position 58 stays 58
    // (28 February) and 59 becomes 60 (1 March), so the two are neighbours in the run and are
    // joined.
    const auto dayOf = [&](int i) { return !hasLeapDay && i >= kLeapDay ? i + 1 : i; };
    DrawRuns(dc, 0, hasLeapDay ? kCalendarDays : kCalendarDays - 1,
             [&](int i) -> std::optional<QPoint> {
                 const float value = valueOf(dayOf(i));
                 // NaN stands for a day without a value and interrupts the line there.
                 if (std::isnan(value))
                     return std::nullopt;
                 return QPoint(ColumnCentre(dayOf(i), clientRight), ValueToY(axis, value));
             });
}

bool IsLeapYear(int year)
{
    return std::chrono::year{year}.is_leap();
}

// The last index is taken as the latest year, so the almanac's years must be in date order.
Pen YearPen(int index, int count)
{
    const bool latest = index == count - 1;
    return Pen{PenStyle::Solid, latest ? YearsMode::kLatestYearWidth : 1, YearColour(index, count)};
}

// Works in layers over all the shown quantities: the spreads first, so that no fill covers a line,
// then the normals, then the years.
void DrawBand(Canvas& dc, Band band, const BandAxis& axis, const Almanac& almanac, int clientRight,
              int pressMode)
{
    const std::vector<Quantity> shown = QuantitiesShown(band, pressMode);
    for (const Quantity q : shown)
        DrawRecordSpread(dc, axis, almanac, q, clientRight);

    const Pen previous = dc.SelectPen(YearsMode::kNormalPen);
    for (const Quantity q : shown) {
        auto normal = [&](int i) {
            return QuantityIn(almanac.calendarDays[std::size_t(i)], q).normal;
        };
        // If the normal has no value on 29 February, the day is left out as in a common year, so
        // that the line does not break there.
        DrawCalendarLine(dc, axis, clientRight, !std::isnan(normal(kLeapDay)), normal);
    }
    // The latest year last, on top of the others.
    const int count = int(almanac.years.size());
    for (int y = 0; y < count; ++y) {
        const YearFigures& year = almanac.years[std::size_t(y)];
        dc.SelectPen(YearPen(y, count));
        for (const Quantity q : shown) {
            const CalendarLine& line = QuantityIn(year.dailyMeans, q);
            DrawCalendarLine(dc, axis, clientRight, IsLeapYear(year.year),
                             [&](int i) { return line[std::size_t(i)]; });
        }
    }
    dc.SelectPen(previous);
}

// The month cells under the bands, labelled "1月" (or "1" where that is too wide), and a
// solid line where each month begins.
void DrawMonths(Canvas& dc, int clientRight, int clientBottom)
{
    const int axisY = clientBottom - kTimeAxisStrip;
    const int end = CalendarColumnLeft(kCalendarDays, clientRight);
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, Rgb{0, 0, 0}});
    for (int month = 1; month <= 12; ++month) {
        const int left = CalendarColumnLeft(CalendarDayIndex(month, 1), clientRight);
        // December has no following month to take its right edge from.
        const int right =
            month == 12 ? end : CalendarColumnLeft(CalendarDayIndex(month + 1, 1), clientRight);
        dc.FillSolidRect(left, axisY, right - left, 20, TimeAxisFillOf(month).row);
        if (!CentreText(dc, left, right, axisY, QStringLiteral("%1月").arg(month)))
            CentreText(dc, left, right, axisY, QString::number(month));
        dc.MoveTo(left, 0);
        dc.LineTo(left, axisY);
    }
    dc.MoveTo(end, 0);
    dc.LineTo(end, axisY + 20);
    // Drawn after the cells because their fills begin on this same row and would cover the line.
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(end, axisY);
    dc.SelectPen(previous);
}

constexpr int kSwatch = 16;     // the length of a legend entry's line
constexpr int kSwatchGap = 4;   // between the line and the year
constexpr int kEntryGap = 12;   // between two entries
constexpr int kLegendInset = 6; // from the box's left edge

// The legend in a box below the months: the normal, then the years in date order, as many of
// the latest ones as fit.
void DrawLegend(Canvas& dc, const Almanac& almanac, int clientRight, int clientBottom)
{
    const int right = CalendarColumnLeft(kCalendarDays, clientRight);
    const int top = clientBottom - 20;
    const Brush previousBrush = dc.SelectBrush(Brush{});
    dc.Rectangle(kPlotLeft, top, right + 1, clientBottom);
    dc.SelectBrush(previousBrush);

    struct Entry
    {
        QString text;
        Pen pen;
        int width;
    };
    auto entry = [&](const QString& text, const Pen& pen) {
        return Entry{text, pen, kSwatch + kSwatchGap + dc.GetTextExtent(text).cx};
    };
    const Entry normal = entry(QStringLiteral("平年"), YearsMode::kNormalPen);
    // What is left for the years once both insets and the normal, which is listed whatever the
    // width, are taken off.
    int room = right - kPlotLeft - 2 * kLegendInset - normal.width;
    const int count = int(almanac.years.size());
    std::vector<Entry> years;
    for (int y = count - 1; y >= 0; --y) {
        Entry e = entry(QStringLiteral("%1年").arg(almanac.years[std::size_t(y)].year),
                        YearPen(y, count));
        // Stops at the first year that does not fit, so the years listed have no gap. With 100
        // pixels of room and entries 50 wide, each costs 62: the latest leaves 38, and the one
        // before it is left out.
        if (kEntryGap + e.width > room)
            break;
        room -= kEntryGap + e.width;
        years.push_back(std::move(e));
    }
    // The years were gathered latest first; they are put in date order before the normal goes in
    // front.
    std::reverse(years.begin(), years.end());
    years.insert(years.begin(), normal);

    // Selected only to get hold of the pen to restore; each entry selects its own before drawing.
    const Pen previousPen = dc.SelectPen(Pen{});
    int x = kPlotLeft + kLegendInset;
    const int middle = clientBottom - 10;
    for (const Entry& e : years) {
        dc.SelectPen(e.pen);
        dc.MoveTo(x, middle);
        dc.LineTo(x + kSwatch, middle);
        const int textHeight = dc.GetTextExtent(e.text).cy;
        dc.TextOut(x + kSwatch + kSwatchGap, middle - textHeight / 2, e.text);
        x += e.width + kEntryGap;
    }
    dc.SelectPen(previousPen);
}

// A loaded range counts only together with its almanac. Other statuses pass without one, so that
// Message can go on to report a range that is too long.
bool HoldsYears(const GraphSource& source)
{
    const LoadedReadings& r = source.readings;
    return LongRangeMode::HoldsSelectedRange(source) &&
           (r.m_longRangeStatus != LongRangeStatus::Loaded || r.m_almanac);
}

// When this is true the almanac is present, since HoldsYears demands it for a loaded range;
// callers dereference it without another check.
bool ShowsYears(const GraphSource& source)
{
    return HoldsYears(source) && source.readings.m_longRangeStatus == LongRangeStatus::Loaded;
}

} // namespace

std::optional<QString> YearsMode::Message(const GraphSource& source) const
{
    // Checked first, so that the status and day count below are read only from a range that
    // HoldsSelectedRange accepts.
    if (!HoldsYears(source))
        return QStringLiteral("年比較のデータを読み込んでいます。");
    if (source.readings.m_longRangeStatus == LongRangeStatus::TooLong)
        return QString::asprintf("年比較は%d日以下にしてください。%d日が指定されています。",
                                 kMaxLongRangeDays, source.readings.m_longRange.dayCount);
    return std::nullopt;
}

BandRects YearsMode::Paint(Canvas& dc, const GraphSource& source, const GraphPaintParams& p) const
{
    dc.SetBkMode(BkMode::Transparent);
    const LoadedReadings& r = source.readings;
    // Not checked here: the caller must paint only when an almanac is present.
    const Almanac& almanac = *r.m_almanac;
    const int right = CalendarColumnLeft(kCalendarDays, p.clientRight);
    const BandRects fitted = ForEachBand(
        dc, p, right, r.m_longRangeExtremes,
        [&](Band band, const BandAxis& axis) {
            DrawBand(dc, band, axis, almanac, p.clientRight, p.pressMode);
        },
        AxisLabels::Apart);
    // The lines at the month starts run the full height, over the spreads and curves already
    // drawn.
    DrawMonths(dc, p.clientRight, p.clientBottom);
    DrawLegend(dc, almanac, p.clientRight, p.clientBottom);
    return fitted;
}

QStringList YearsMode::ReadoutAt(int x, const GraphSource& source, int, int) const
{
    if (!ShowsYears(source))
        return {};
    const std::optional<int> day = CalendarDayUnderX(x, source.clientRight);
    if (!day)
        return {};
    return YearsReadoutLines(*source.readings.m_almanac, *day);
}

std::optional<Date> YearsMode::DayAt(int x, const GraphSource& source, int) const
{
    if (!ShowsYears(source))
        return std::nullopt;
    const std::optional<int> day = CalendarDayUnderX(x, source.clientRight);
    if (!day)
        return std::nullopt;
    const LongRange& range = source.readings.m_longRange;
    const std::vector<YearFigures>& years = source.readings.m_almanac->years;
    // From the latest year back: a year is passed over if it lacks this calendar day, if the date
    // falls outside the range, or if the day has no readings.
    for (auto y = years.rbegin(); y != years.rend(); ++y) {
        const std::optional<Date> date = CalendarDayInYear(y->year, *day);
        if (!date || *date < range.first)
            continue;
        // The days are indexed from the range's first date: with a first date of 10 March, 12
        // March of that year is index 2. Earlier dates were skipped above, so the difference is
        // not negative when it becomes unsigned.
        const auto index = std::size_t((*date - range.first).count());
        if (index < range.days.size() && range.days[index].minutes > 0)
            return date;
    }
    return std::nullopt;
}

int YearsMode::ScrollLimit(const GraphSource&) const
{
    return 0;
}

int YearsMode::SelectionScrollLimit(const SelectionState&) const
{
    return 0;
}

int YearsMode::DragStep() const
{
    return kDayDragStep;
}

std::optional<std::string> YearsMode::Csv(const GraphSource& source) const
{
    if (!ShowsYears(source))
        return std::nullopt;
    return YearsCsv(*source.readings.m_almanac);
}

std::string YearsMode::StatsJson(const GraphSource& source) const
{
    const LoadedReadings& r = source.readings;
    // Answers without an almanac too: an empty one goes in its place, and the status is passed on
    // either way.
    return YearsStatsJson(r.m_longRangeStatus, r.m_almanac ? *r.m_almanac : Almanac{});
}
