#include "command_line_picture.h"

#include "child_view.h"
#include "command_line.h"
#include "command_output.h"
#include "long_range_layout.h"
#include "png_writer.h"
#include "profile_store.h"
#include "shown_readings.h"
#include "view_image.h"

namespace {

// Wide enough for a whole day (1500 pixels of graph) and the default band heights.
constexpr QSize kDefaultSize{1600, 600};

} // namespace

int RunPictureExport(const CommandLine& cl)
{
    const SelectionState selection = SelectionOf(cl);
    // Loaded here whole, the other years too: a picture has no later to wait for.
    auto shown = std::make_shared<ShownReadings>();
    shown->selection = selection;
    LoadWithStations(selection, cl.altitude, shown->readings, StationsAtAltitude(cl), shown->others,
                     cl.history);
    if (!shown->others.empty())
        shown->mainStationName = cl.mainStationName;
    ProfileStore profile(ProfileStore::Backing::Detached);
    CChildView view(profile);
    view.SetFolderPrompt(selection.m_dataFolder.isEmpty());
    if (cl.pressMode)
        view.SetPressMode(*cl.pressMode);
    if (cl.join)
        view.UseJoinMinutes(*cl.join);
    view.Show(shown, false);
    const QSize size = cl.size.value_or(kDefaultSize);
    if (cl.zoom)
        view.SetZoomLevel(*cl.zoom);
    else if (cl.longRange && cl.scroll)
        // A scroll asked for without a zoom: the columns a long range had before it could be
        // shown whole, a pixel a day where the range does not fit, so such scripts paint as
        // they did.
        view.SetZoomLevel(LongRangeColumnWidth(view.DayCount(), size.width()));
    if (cl.scroll && view.Readings().m_loadStatus == Loaded)
        view.ScrollBySteps(*cl.scroll, size.width());

    const std::optional<QByteArray> png =
        EncodePng(RenderViewImage(view, size.width(), size.height()));
    if (!png) {
        PrintError(QStringLiteral("cannot encode the picture for '%1'").arg(cl.outputPath));
        return 1;
    }
    if (const std::optional<QString> failure = SaveWhole(cl.outputPath, *png)) {
        PrintError(QStringLiteral("cannot write '%1': %2").arg(cl.outputPath, *failure));
        return 1;
    }
    return 0;
}
