#include "station_paint.h"

#include "band_painter.h"
#include "readout.h"
#include "station_pens.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kLegendMargin = 4;  // between the box and the band's edges
constexpr int kLegendPadding = 4; // inside the box
constexpr int kStrokeLength = 16;
constexpr int kStrokeGap = 4; // between a stroke and its name
constexpr int kEntryGap = 12; // between two stations
constexpr Rgb kNoDataColour{128, 128, 128};
constexpr Rgb kLegendFrame{160, 160, 160};

struct LegendEntry
{
    QString text;
    std::optional<Pen> stroke; // none for a station without anything to draw
    Rgb textColour;
    int width = 0;
};

LegendEntry EntryFor(Canvas& dc, const QString& name, std::optional<Pen> stroke, Rgb colour)
{
    LegendEntry entry{name, stroke, colour, 0};
    if (!stroke) {
        entry.text = name + QStringLiteral(" データなし");
        entry.textColour = kNoDataColour;
    }
    entry.width = dc.GetTextExtent(entry.text).cx + (stroke ? kStrokeLength + kStrokeGap : 0);
    return entry;
}

void Widen(ReadingExtremes& e, const ReadingExtremes& by)
{
    // Raised and Lowered keep the field on a NaN, as the loads do.
    e.maxTemperature = Raised(by.maxTemperature, e.maxTemperature);
    e.maxHumidity = Raised(by.maxHumidity, e.maxHumidity);
    e.maxPressure = Raised(by.maxPressure, e.maxPressure);
    e.maxSeaLevelPressure = Raised(by.maxSeaLevelPressure, e.maxSeaLevelPressure);
    e.minTemperature = Lowered(by.minTemperature, e.minTemperature);
    e.minHumidity = Lowered(by.minHumidity, e.minHumidity);
    e.minPressure = Lowered(by.minPressure, e.minPressure);
    e.minSeaLevelPressure = Lowered(by.minSeaLevelPressure, e.minSeaLevelPressure);
}

} // namespace

bool StationShows(const StationReadings& station, const HoldsReadings& holds)
{
    return station.HasReadings() && holds(station.readings);
}

bool AnyStationShows(std::span<const StationReadings> others, const HoldsReadings& holds)
{
    return std::any_of(others.begin(), others.end(),
                       [&](const StationReadings& s) { return StationShows(s, holds); });
}

ReadingExtremes
WithStations(ReadingExtremes extremes, std::span<const StationReadings> others,
             const HoldsReadings& holds,
             const std::function<const ReadingExtremes&(const LoadedReadings&)>& extremesOf)
{
    for (const StationReadings& station : others)
        if (StationShows(station, holds))
            Widen(extremes, extremesOf(station.readings));
    return extremes;
}

void DrawStationLegend(Canvas& dc, const GraphSource& source, const ViewRect& band,
                       const HoldsReadings& holds)
{
    if (source.others.empty())
        return;
    const int textHeight = dc.GetTextExtent(QStringLiteral("A")).cy;
    const int boxHeight = textHeight + 2 * kLegendPadding;
    if (std::int64_t(band.bottom) - band.top < boxHeight + 2 * kLegendMargin)
        return;

    std::vector<LegendEntry> entries;
    entries.push_back(EntryFor(
        dc, source.mainStationName,
        holds(source.readings)
            ? std::optional<Pen>(Pen{PenStyle::Solid, 2, CurveColour(Quantity::Temperature)})
            : std::nullopt,
        Rgb{0, 0, 0}));
    for (std::size_t i = 0; i < source.others.size(); ++i) {
        const StationReadings& station = source.others[i];
        entries.push_back(
            EntryFor(dc, station.station.name,
                     StationShows(station, holds)
                         ? std::optional<Pen>(StationPen(int(i), Quantity::Temperature))
                         : std::nullopt,
                     StationColour(int(i))));
    }

    // As many stations as the band's width holds, in the legend's order.
    const std::int64_t room =
        std::int64_t(band.right) - kLegendMargin - (kPlotLeft + kLegendMargin);
    std::int64_t width = 2 * kLegendPadding - kEntryGap;
    std::size_t shown = 0;
    while (shown < entries.size() && width + kEntryGap + entries[shown].width <= room)
        width += kEntryGap + entries[shown++].width;
    if (shown == 0)
        return;

    const int right = band.right - kLegendMargin;
    const int left = int(right - width);
    const int top = band.top + kLegendMargin;
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, 1, kLegendFrame});
    const Brush previousBrush = dc.SelectBrush(Brush{kReadoutBoxColor});
    dc.Rectangle(left, top, right, top + boxHeight);
    dc.SelectBrush(previousBrush);

    const int textTop = top + kLegendPadding;
    const int strokeY = textTop + textHeight / 2;
    int x = left + kLegendPadding;
    for (std::size_t i = 0; i < shown; ++i) {
        const LegendEntry& entry = entries[i];
        int textX = x;
        if (entry.stroke) {
            dc.SelectPen(*entry.stroke);
            dc.MoveTo(x, strokeY);
            dc.LineTo(x + kStrokeLength - 1, strokeY);
            textX += kStrokeLength + kStrokeGap;
        }
        dc.SetTextColor(entry.textColour);
        dc.TextOut(textX, textTop, entry.text);
        x += entry.width + kEntryGap;
    }
    dc.SetTextColor(Rgb{0, 0, 0});
    dc.SelectPen(previousPen);
}
