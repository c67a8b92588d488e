/*
 * Decides which other stations take part in a paint, widens the axes to hold their values, and
 * lays out and draws the legend. The axes and the legend ask StationShows the same question, so
 * with one `holds` a station that widens the axes is not greyed as データなし. The legend's constructor
 * does the measuring and takes the row from the temperature band; the bands are then painted with
 * BandsBelow, WithRow puts the band's former top back, and Draw uses the stored positions.
 */
#include "station_paint.h"

#include "band_painter.h"
#include "readout.h"
#include "station_pens.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kLegendMargin = 2;  // between the box and the row's edges
constexpr int kLegendPadding = 4; // inside the box
constexpr int kLineGap = 2;       // between two lines of names
constexpr int kStrokeLength = 16;
constexpr int kStrokeGap = 4; // between a stroke and its name
constexpr int kEntryGap = 12; // between two stations
constexpr Rgb kNoDataColour{128, 128, 128};
constexpr Rgb kLegendFrame{160, 160, 160};

// Changes `e` in place, field by field: a highest temperature of 21.3 meeting 24.0 becomes 24.0,
// and meeting 19.0 it stays.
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

// The order matters: `holds` is not asked about a station without readings, so a mode's test may
// take loaded readings for granted.
bool StationShows(const StationReadings& station, const HoldsReadings& holds)
{
    return station.HasReadings() && holds(station.readings);
}

bool AnyStationShows(std::span<const StationReadings> others, const HoldsReadings& holds)
{
    return std::any_of(others.begin(), others.end(),
                       [&](const StationReadings& s) { return StationShows(s, holds); });
}

// `extremes` comes by value, so the main station's own stay as they were loaded; without other
// stations they come back unchanged.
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

// m_below starts as a copy of the paint's values. Both early returns leave it so, with a height of
// 0, so a caller can use BandsBelow without asking whether there is a legend.
StationLegend::StationLegend(Canvas& dc, const GraphSource& source, const GraphPaintParams& params,
                             const HoldsReadings& holds)
    : m_below(params), m_top(params.bands.m_rectTemperature.top)
{
    if (source.others.empty())
        return;
    m_textHeight = dc.GetTextExtent(QStringLiteral("A")).cy;
    const auto entry = [&](const QString& name, std::optional<Pen> stroke, Rgb colour) {
        Entry e{name, stroke, colour, 0, {}};
        if (!stroke) {
            e.text = name + QStringLiteral(" データなし");
            e.textColour = kNoDataColour;
        }
        // Measured on the final text, with データなし already added; a stroke and its gap take 16 + 4 =
        // 20 pixels more.
        e.width = dc.GetTextExtent(e.text).cx + (stroke ? kStrokeLength + kStrokeGap : 0);
        return e;
    };
    std::vector<Entry> entries;
    entries.push_back(
        entry(source.mainStationName,
              holds(source.readings)
                  ? std::optional<Pen>(Pen{PenStyle::Solid, 2, CurveColour(Quantity::Temperature)})
                  : std::nullopt,
              Rgb{0, 0, 0}));
    for (std::size_t i = 0; i < source.others.size(); ++i) {
        const StationReadings& station = source.others[i];
        // The index counts every other station, also those without readings, so a station keeps
        // its colour when one before it has nothing to draw.
        entries.push_back(entry(station.station.name,
                                StationShows(station, holds)
                                    ? std::optional<Pen>(StationPen(int(i), Quantity::Temperature))
                                    : std::nullopt,
                                StationColour(int(i))));
    }

    // The entries in the legend's order, line by line, as many lines as the band can give up.
    const std::int64_t room = std::int64_t(params.clientRight) - kLegendMargin -
                              (kPlotLeft + kLegendMargin) - 2 * kLegendPadding;
    const std::int64_t band =
        std::int64_t(params.bands.m_rectTemperature.bottom) - params.bands.m_rectTemperature.top;
    // With a text height of 16, one line takes 4 + 8 + 16 = 28 pixels and two take 46, so the band
    // must be at least 56 or 92 pixels high.
    const auto rowHeight = [&](int lines) {
        return 2 * kLegendMargin + 2 * kLegendPadding + lines * m_textHeight +
               (lines - 1) * kLineGap;
    };
    std::int64_t x = 0;
    int line = 0;
    for (Entry& e : entries) {
        // Stops instead of skipping, so the legend holds the first stations without a hole; a main
        // station's name that is too wide leaves no legend at all.
        if (e.width > room)
            break;
        // With room for 200 and widths of 90, 80 and 60, the second entry starts at 102 and ends
        // at 182; the third would end at 254 and opens a new line. The test of x keeps the first
        // entry of a line from wrapping again.
        if (x > 0 && x + kEntryGap + e.width > room) {
            ++line;
            x = 0;
        }
        if (2 * std::int64_t(rowHeight(line + 1)) > band)
            break;
        if (x > 0)
            x += kEntryGap;
        e.at = QPoint(int(x), line * (m_textHeight + kLineGap));
        x += e.width;
        m_boxWidth = std::max(m_boxWidth, int(x));
        m_entries.push_back(std::move(e));
    }
    if (m_entries.empty())
        return;
    // Counted from the last entry placed, not from `line`, which may already have moved on to a
    // line the band had no height for.
    const int lines = m_entries.back().at.y() / (m_textHeight + kLineGap) + 1;
    m_boxWidth += 2 * kLegendPadding;
    m_boxHeight = rowHeight(lines) - 2 * kLegendMargin;
    m_height = rowHeight(lines);
    m_below.bands.m_rectTemperature.top = ClampPixel(std::int64_t(m_top) + m_height);
}

BandRects StationLegend::WithRow(BandRects fitted) const
{
    fitted.m_rectTemperature.top = m_top;
    return fitted;
}

// Text height and widths come from the constructor, so the canvas needs the same font here. The
// pen and brush in use before are put back, but the text colour is left black whatever it was.
void StationLegend::Draw(Canvas& dc) const
{
    if (m_entries.empty())
        return;
    const int left = kPlotLeft + kLegendMargin;
    const int top = m_top + kLegendMargin;
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, 1, kLegendFrame});
    const Brush previousBrush = dc.SelectBrush(Brush{kReadoutBoxColor});
    dc.Rectangle(left, top, left + m_boxWidth, top + m_boxHeight);
    dc.SelectBrush(previousBrush);

    for (const Entry& entry : m_entries) {
        const int x = left + kLegendPadding + entry.at.x();
        const int textTop = top + kLegendPadding + entry.at.y();
        int textX = x;
        if (entry.stroke) {
            const int strokeY = textTop + m_textHeight / 2;
            dc.SelectPen(*entry.stroke);
            dc.MoveTo(x, strokeY);
            dc.LineTo(x + kStrokeLength - 1, strokeY);
            textX += kStrokeLength + kStrokeGap;
        }
        dc.SetTextColor(entry.textColour);
        dc.TextOut(textX, textTop, entry.text);
    }
    dc.SetTextColor(Rgb{0, 0, 0});
    dc.SelectPen(previousPen);
}
