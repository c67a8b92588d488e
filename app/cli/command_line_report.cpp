/*
 * Loads the selected readings of the main folder and the other stations, then has the graph mode
 * that fits the selection's date mode turn them into JSON for stdout or CSV for the output path.
 */
#include "command_line_report.h"

#include "command_line.h"
#include "command_output.h"
#include "graph_mode_factory.h"
#include "loaded_readings.h"
#include "stations.h"

int RunReport(const CommandLine& cl)
{
    const SelectionState selection = SelectionOf(cl);
    LoadedReadings readings;
    std::vector<StationReadings> others;
    LoadWithStations(selection, cl.altitude, readings, StationsAtAltitude(cl), others, cl.history);
    const GraphSource source{selection, readings, 0, 0, others, cl.mainStationName};
    const GraphMode& mode = GraphModeFor(selection.m_dateMode);
    if (cl.action == CommandAction::Stats)
        return WriteCommandOutput(QStringLiteral("-"),
                                  QByteArray::fromStdString(mode.StatsJson(source)));
    const std::optional<std::string> csv = mode.Csv(source);
    if (!csv) {
        // Only a period that was too long has no readings to write.
        PrintError(QStringLiteral("the period has %1 days; at most %2 can be loaded.")
                       .arg(readings.m_dayCount)
                       .arg(kMaxPeriodDays));
        // Code 2 keeps a period that cannot be loaded apart from a failed write, which comes back
        // as 1.
        return 2;
    }
    return WriteCommandOutput(cl.outputPath, QByteArray::fromStdString(*csv));
}
