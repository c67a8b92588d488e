/*
 * Renders the graph view to a PNG file with no main window. The command line's values go into a
 * selection and a view, the view loads the day or period, and its image is encoded and saved.
 * Encoding and writing failures go through Fail, which gives exit code 1.
 */
#include "picture_export.h"

#include "child_view.h"
#include "command_line.h"
#include "png_writer.h"
#include "profile_store.h"
#include "view_image.h"

#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

// Wide enough for a whole day (1500 pixels of graph) and the default band heights.
constexpr QSize kDefaultSize{1600, 600};

int Fail(const QString& message)
{
    std::fprintf(stderr, "vantrel: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int RunPictureExport(const CommandLine& cl)
{
    // CMainFrame derives from SelectionState, so a bare one can stand in for the window. It is
    // declared before the view that is built on it, and so outlives it.
    SelectionState frame;
    frame.m_dataFolder = cl.folder.value_or(QString());
    ProfileStore profile(ProfileStore::Backing::Detached);
    CChildView view(frame, profile);
    view.m_altitude = cl.altitude;
    if (cl.pressMode)
        view.m_pressMode = *cl.pressMode;

    if (cl.date) {
        frame.m_firstDate = cl.date->first;
        if (cl.date->period) {
            frame.m_secondDate = cl.date->second;
            frame.m_dateMode = kPeriod;
            // Takes no dates, so the selection has to be complete before this call.
            view.LoadPeriod();
        } else {
            frame.m_dateMode = kOneDay;
            const DateParts d = SplitDate(frame.m_firstDate);
            view.LoadDay(d.year, d.month, d.day);
        }
    }
    if (cl.scroll && view.m_loadStatus == Loaded)
        view.m_scrollPos = *cl.scroll;

    const QSize size = cl.size.value_or(kDefaultSize);
    const QImage image = RenderViewImage(view, size.width(), size.height());

    const std::optional<QByteArray> png = EncodePng(image);
    if (!png)
        return Fail(QStringLiteral("cannot encode the picture for '%1'").arg(cl.outputPath));
    // QSaveFile replaces the target only on commit: a return before that leaves an existing
    // picture untouched.
    QSaveFile file(cl.outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(*png) != png->size())
        return Fail(QStringLiteral("cannot write '%1': %2").arg(cl.outputPath, file.errorString()));
    // Qt 6.4's commit does not notice buffered bytes that could not be written.
    if (!file.flush())
        return Fail(QStringLiteral("cannot write '%1': %2").arg(cl.outputPath, file.errorString()));
    if (!file.commit())
        return Fail(QStringLiteral("cannot write '%1': %2").arg(cl.outputPath, file.errorString()));
    return 0;
}
