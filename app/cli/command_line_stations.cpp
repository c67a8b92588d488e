/*
 * Turns the raw station options into the command line's station list, or into the one message that
 * stops the run. Combinations that cannot work are refused first, then each folder is checked and
 * added with a default name and no altitude. Names and altitudes come last, because both are
 * counted against that finished list and overwrite its defaults. An empty string means success at
 * each step, and the first error ends the work.
 */
#include "command_line_stations.h"

#include "command_line.h"
#include "graph_settings.h"

#include <QFileInfo>

namespace {

// The main folder and each --with, in order: what --names and --altitudes must name.
QString CountError(const char* option, qsizetype given, qsizetype stations)
{
    return QStringLiteral("--%1: %2 entries for %3 folders; give one for the main folder and one "
                          "for each --with, in order.")
        .arg(QLatin1String(option))
        .arg(given)
        .arg(stations);
}

QString ReadNames(const QString& text, CommandLine& cl)
{
    // Splitting keeps empty parts, so "A,,C" counts as three entries and the gap is reported as
    // empty name 2, not as a wrong count.
    const QStringList names = text.split(QLatin1Char(','));
    const qsizetype stations = qsizetype(cl.stations.size()) + 1;
    if (names.size() != stations)
        return CountError("names", names.size(), stations);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].trimmed().isEmpty())
            return QStringLiteral("--names: name %1 is empty.").arg(i + 1);
    }
    cl.mainStationName = names.front();
    // Entry 0 went to the main folder, so station k takes entry k + 1; the count check above keeps
    // that index in range.
    for (std::size_t k = 0; k < cl.stations.size(); ++k)
        cl.stations[k].name = names[qsizetype(k) + 1];
    return {};
}

QString ReadAltitudes(const QString& text, bool headless, bool altitudeGiven, CommandLine& cl)
{
    const QStringList altitudes = text.split(QLatin1Char(','));
    const qsizetype stations = qsizetype(cl.stations.size()) + 1;
    if (altitudes.size() != stations)
        return CountError("altitudes", altitudes.size(), stations);
    // Parsed into a list of its own first, so a bad entry returns before any altitude in the
    // command line has changed.
    std::vector<std::optional<int>> metres;
    for (const QString& entry : altitudes) {
        if (entry.isEmpty()) { // the main folder's
            metres.push_back(std::nullopt);
            continue;
        }
        metres.push_back(ParseBounded(entry, kMinAltitude, kMaxAltitude));
        if (!metres.back())
            return QStringLiteral("--altitudes: '%1' is not a whole number 0 to %2.")
                .arg(entry)
                .arg(kMaxAltitude);
    }
    // With two extra folders, ",120,45" leaves this first entry empty: the main altitude stays as
    // it was and the stations get 120 and 45.
    if (const std::optional<int> main = metres.front()) {
        if (!headless)
            return QStringLiteral("--altitudes: the viewer keeps its own altitude for the main "
                                  "folder; leave the first entry empty (--altitudes ,M,...).");
        // Needs cl.altitude to hold the --altitude value already; giving the same number twice is
        // accepted.
        if (altitudeGiven && *main != cl.altitude)
            return QStringLiteral("--altitudes: the main folder's %1 m differs from --altitude "
                                  "%2.")
                .arg(*main)
                .arg(cl.altitude);
        cl.altitude = *main;
    }
    for (std::size_t k = 0; k < cl.stations.size(); ++k)
        cl.stations[k].altitude = metres[k + 1];
    return {};
}

} // namespace

QString ParseStations(const StationArguments& a, CommandLine& cl)
{
    if (a.with.isEmpty()) {
        if (a.names)
            return QStringLiteral("--names goes with --with DIR: it names the main folder and "
                                  "each --with.");
        if (a.altitudes)
            return QStringLiteral("--altitudes goes with --with DIR: it places the main folder "
                                  "and each --with.");
        return {};
    }
    const bool headless = cl.action != CommandAction::Viewer;
    if (cl.years)
        return QStringLiteral("--with goes without --years: the years side by side show the "
                              "main folder only.");
    if (cl.history && cl.action == CommandAction::Csv)
        return QStringLiteral("--with goes without --history --csv: that CSV holds the main "
                              "folder's other years.");
    // kMaxStations counts the main folder too, hence one less for the others.
    if (a.with.size() > kMaxStations - 1)
        return QStringLiteral("--with: at most %1 folders beside the main one, %2 given.")
            .arg(kMaxStations - 1)
            .arg(a.with.size());
    for (const QString& dir : a.with) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return QStringLiteral("--with: '%1' is not an existing folder.").arg(dir);
        cl.stations.push_back(Station{dir, DefaultStationName(dir), std::nullopt});
    }
    // Without a folder on the command line the main name is left alone here; --names can still set
    // it below.
    if (cl.folder)
        cl.mainStationName = DefaultStationName(*cl.folder);
    if (a.names) {
        if (const QString error = ReadNames(*a.names, cl); !error.isEmpty())
            return error;
    }
    if (a.altitudes) {
        if (const QString error = ReadAltitudes(*a.altitudes, headless, a.altitudeGiven, cl);
            !error.isEmpty())
            return error;
    }
    return {};
}
