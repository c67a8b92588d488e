/*
 * Asks the selected mode for a message first and lets it paint its graphs only when there is none,
 * so a mode's Paint can rely on its own Message check.
 */
#include "graph_paint.h"

#include "fonts.h"
#include "graph_mode_factory.h"

namespace {

constexpr int kMessageFontHeight = 48;

} // namespace

std::optional<BandRects> PaintGraphs(Canvas& dc, const GraphSource& source,
                                     const GraphPaintParams& params)
{
    const GraphMode& mode = GraphModeFor(source.selection.m_dateMode);
    if (const std::optional<QString> message = mode.Message(source)) {
        DrawCentredMessage(dc, *message, params.clientRight, params.clientBottom);
        return std::nullopt;
    }
    return mode.Paint(dc, source, params);
}

void DrawCentredMessage(Canvas& dc, const QString& text, int clientWidth, int clientHeight)
{
    const FontSpec previous = dc.SelectFont(FontSpec{kMsPGothicFace, kMessageFontHeight});
    dc.SetTextColor(Rgb{255, 255, 0});
    dc.SetBkColor(Rgb{0, 0, 255});
    // Measured once the font is selected, as the extent depends on it. A text 300 wide in a client
    // 800 wide starts at 400 - 150 = 250; one wider than the client starts at a negative x.
    const TextExtent extent = dc.GetTextExtent(text);
    dc.TextOut(clientWidth / 2 - extent.cx / 2, clientHeight / 2 - extent.cy / 2, text);
    dc.SelectFont(previous);
}
