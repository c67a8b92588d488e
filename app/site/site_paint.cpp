/*
 * Turns a picture's readings into a list of paint calls, and that list into pixels, as two
 * separate steps. Between them a caller can fingerprint the calls and skip the painting when the
 * last run's fingerprint is the same. The last overload runs both steps at once. Both work on the
 * same image, whose size sets the layout.
 */
#include "site_paint.h"

#include "band_layout.h"
#include "graph_paint.h"
#include "graph_settings.h"
#include "join_setting.h"
#include "profile_store.h"
#include "qpainter_canvas.h"
#include "site_paint_list.h"
#include "site_sections.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// The paint of the view's client area (CChildView::Paint with its folder set), with the
// view's state as values.
void PaintInto(Canvas& canvas, int width, int height, const SitePicture& picture,
               const LoadedReadings& readings, const SitePaintSettings& settings,
               std::span<const StationReadings> others, const QString& mainStationName)
{
    BandRects bands;
    InitialBandRects(settings.heightTemperature, settings.heightHumidity, settings.heightPressure,
                     bands.m_rectTemperature, bands.m_rectHumidity, bands.m_rectPressure);
    // A picture shows its time axis from the start; a long range shows whole.
    const GraphPaintParams params{
        bands, width, height, 0, settings.pressMode, settings.joinMinutes};
    PaintGraphs(canvas, GraphSource{picture.selection, readings, width, 0, others, mainStationName},
                params);
}

} // namespace

SitePaintSettings DefaultSitePaintSettings(QSize size)
{
    // The background is not set here: ViewBackground reads it from the application's palette, so
    // RunSite fills it in once the QApplication exists.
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
    return QApplication::palette("QFrame").color(QPalette::Base);
}

QSize SitePictureSize(const SitePicture& picture, QSize siteSize)
{
    // Only the width can grow: a site size of 1600 by 600 and a minimum width of 2000 give 2000 by
    // 600.
    return QSize(std::max(siteSize.width(), picture.minWidth), siteSize.height());
}

QByteArray SitePictureCalls(const SitePicture& picture, const LoadedReadings& readings,
                            const SitePaintSettings& settings, QImage& image,
                            std::span<const StationReadings> others, const QString& mainStationName)
{
    // The painter ends when this function returns. That matters because PaintSitePicture opens its
    // own on the same image, and an image takes one active painter at a time.
    QPainter painter(&image);
    QPainterCanvas measure(painter);
    SitePaintList list(measure);
    PaintInto(list, image.width(), image.height(), picture, readings, settings, others,
              mainStationName);
    return list.TakeCalls();
}

QString SitePaintFingerprint(const QByteArray& calls, QSize size, const SitePaintSettings& settings)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    // The fill is done outside the recorded calls, so the background is hashed beside them, with
    // the size. Anything else that changes the pixels without changing the calls would have to be
    // added here, or an outdated picture would be kept.
    const int what[] = {size.width(), size.height(), int(settings.background.rgb())};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(what), sizeof what));
    hash.addData(calls);
    // Keeps the first 32 of the 64 hex digits, that is 16 of the hash's 32 bytes.
    return QString::fromLatin1(hash.result().toHex().left(32));
}

void PaintSitePicture(const QByteArray& calls, const SitePaintSettings& settings, QImage& image)
{
    // PaintPictures reuses one block of memory for many pictures, so the fill has to cover what
    // the previous one left.
    image.fill(settings.background);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    ReplayPaintCalls(calls, canvas);
}

void PaintSitePicture(const SitePicture& picture, const LoadedReadings& readings,
                      const SitePaintSettings& settings, QImage& image,
                      std::span<const StationReadings> others, const QString& mainStationName)
{
    PaintSitePicture(SitePictureCalls(picture, readings, settings, image, others, mainStationName),
                     settings, image);
}
