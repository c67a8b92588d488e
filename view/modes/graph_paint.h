#pragma once

#include "graph_mode.h"

#include <optional>

// What the view paints in its client area, with no widget: the display mode's centred message,
// or its graphs. The window, --export and the web page's pictures (painted on several threads)
// all paint through here.

// The graphs of `source` as `params` say, or the mode's message instead; the bands as the
// graphs fitted them, none where a message was painted.
std::optional<BandRects> PaintGraphs(Canvas& dc, const GraphSource& source,
                                     const GraphPaintParams& params);

// `text` in the message face, yellow on blue, in the middle of a client area of the given size.
void DrawCentredMessage(Canvas& dc, const QString& text, int clientWidth, int clientHeight);
