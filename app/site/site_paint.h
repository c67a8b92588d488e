#pragma once

#include "loaded_readings.h"
#include "stations.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

struct SitePicture;

// How the site's pictures are painted: the picture's size and what the view would take from
// a profile that was never written (band heights, pressure mode, join distance), as --export
// paints them.
struct SitePaintSettings
{
    QSize size{1600, 600};
    QColor background; // ViewBackground(), once the application object exists
    int heightTemperature = 0;
    int heightHumidity = 0;
    int heightPressure = 0;
    int pressMode = 0;
    int joinMinutes = 1;
};

// The settings of pictures of the given size, all but the background.
SitePaintSettings DefaultSitePaintSettings(QSize size);

// The colour the view paints on: its palette's Base. Needs the application object; call it on
// the GUI thread.
QColor ViewBackground();

// The size of the picture: the site's, or wider where the picture's days need it.
QSize SitePictureSize(const SitePicture& picture, QSize siteSize);

// What painting the picture from readings loaded for its selection into `image` draws, as the
// calls that draw it (site_paint_list.h), without drawing anything: `image` (one of
// SitePictureSize(), NewPictureImage or memory used again for every picture) only measures
// the texts. Needs no widget, so any thread may list (the application object must exist).
// With `others`, the other stations' readings of the picture, named in the legend after
// `mainStationName`.
QByteArray SitePictureCalls(const SitePicture& picture, const LoadedReadings& readings,
                            const SitePaintSettings& settings, QImage& image,
                            std::span<const StationReadings> others = {},
                            const QString& mainStationName = {});

// What a picture of `size` painted from `calls` looks like, as a short text: equal texts,
// equal pixels (on the same machine and program).
QString SitePaintFingerprint(const QByteArray& calls, QSize size,
                             const SitePaintSettings& settings);

// Paints the picture into `image` from its calls: the graphs, or the message the view shows
// instead, pixel for pixel what --export paints for the same selection, size and scroll.
void PaintSitePicture(const QByteArray& calls, const SitePaintSettings& settings, QImage& image);
// Lists and paints at once.
void PaintSitePicture(const SitePicture& picture, const LoadedReadings& readings,
                      const SitePaintSettings& settings, QImage& image,
                      std::span<const StationReadings> others = {},
                      const QString& mainStationName = {});
