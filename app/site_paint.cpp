/*
 * Paints one site picture into an image that the caller owns, without a view window.
 * DefaultSitePaintSettings collects the band heights, press mode and join minutes from a profile,
 * but it does not set the background, which ViewBackground can supply from the palette.
 * PaintSitePicture fills the image with that background and then draws either a message or the
 * graph, as the graph mode for the picture's selection decides.
 */
#include "site_paint.h"

#include "band_layout.h"
#include "fonts.h"
#include "graph_mode_factory.h"
#include "graph_settings.h"
#include "join_setting.h"
#include "profile_store.h"
#include "qpainter_canvas.h"
#include "site_sections.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// The view's message ("no file", "loading") in the middle of the picture, in the view's font,
// colours and place.
constexpr int kMessageFontHeight = 48;

void DrawMessage(Canvas& dc, const QString& text, QSize size)
{
    const FontSpec previous = dc.SelectFont(FontSpec{kMsPGothicFace, kMessageFontHeight});
    dc.SetTextColor(Rgb{255, 255, 0});
    dc.SetBkColor(Rgb{0, 0, 255});
    const TextExtent extent = dc.GetTextExtent(text);
    // Half the text's extent is taken off the middle point: text 200 wide in an image 800 wide
    // starts at x = 300.
    dc.TextOut(size.width() / 2 - extent.cx / 2, size.height() / 2 - extent.cy / 2, text);
    // The earlier font goes back on the canvas; the text and background colours stay changed.
    dc.SelectFont(previous);
}

// The paint of the view's client area (CChildView::Paint with its folder set), with the
// view's state as values.
void PaintInto(QImage& image, const SitePicture& picture, const LoadedReadings& readings,
               const SitePaintSettings& settings)
{
    const int width = image.width();
    const int height = image.height();
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    const GraphMode& mode = GraphModeFor(picture.selection.m_dateMode);
    const GraphSource source{picture.selection, readings, width};
    // A message takes the place of the whole graph, so the bands are not laid out in that case.
    if (const std::optional<QString> message = mode.Message(source)) {
        DrawMessage(canvas, *message, image.size());
        return;
    }
    BandRects bands;
    InitialBandRects(settings.heightTemperature, settings.heightHumidity, settings.heightPressure,
                     bands.m_rectTemperature, bands.m_rectHumidity, bands.m_rectPressure);
    // A picture shows its time axis from the start; a long range shows whole.
    const GraphPaintParams params{
        bands, width, height, 0, settings.pressMode, settings.joinMinutes};
    mode.Paint(canvas, source, params);
}

} // namespace

SitePaintSettings DefaultSitePaintSettings(QSize size)
{
    ProfileStore profile(ProfileStore::Backing::Detached);
    const GraphSettings graph = GraphSettings::Read(profile);
    SitePaintSettings s;
    s.size = size;
    s.heightTemperature = graph.m_heightTemperature;
    s.heightHumidity = graph.m_heightHumidity;
    s.heightPressure = graph.m_heightPressure;
    s.pressMode = graph.m_pressMode;
    s.joinMinutes = JoinSetting(profile).Minutes();
    return s;
}

QColor ViewBackground()
{
    // Asks for the palette that applies to QFrame widgets, which may differ from the application's
    // general one.
    return QApplication::palette("QFrame").color(QPalette::Base);
}

QSize SitePictureSize(const SitePicture& picture, QSize siteSize)
{
    // Only the width can grow: a 600x400 site size with a minWidth of 900 gives 900x400, and with
    // 300 it stays 600x400.
    return QSize(std::max(siteSize.width(), picture.minWidth), siteSize.height());
}

void PaintSitePicture(const SitePicture& picture, const LoadedReadings& readings,
                      const SitePaintSettings& settings, QImage& image)
{
    // The fill must come first: a new QImage holds undefined pixels, and a message covers only its
    // middle.
    image.fill(settings.background);
    PaintInto(image, picture, readings, settings);
}
