#pragma once

#include "calendar.h"
#include "date_selection.h"
#include "graph_settings.h"
#include "import_table.h"
#include "stations.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// What the command line asks for. Without --stats, --csv, --export, --site, --import or
// --undo-import the viewer starts.
enum class CommandAction
{
    Viewer,
    Stats,
    Csv,
    Export,
    Site,
    Import,
    UndoImport,
    Help,
    Version,
};

// One day, or a period given as two dates in either order.
struct DateArgument
{
    Date first{};
    Date second{};
    bool period = false;
};

struct CommandLine
{
    CommandAction action = CommandAction::Viewer;
    std::optional<QString> folder;
    std::optional<DateArgument> date; // of --site: its one day, today when unset
    bool longRange = false;           // --long: the dates are a long range, a column per day
    bool years = false;               // --years: the calendar years of the period side by side
    bool history = false; // --history: the day with the same day in the folder's other years
    QString outputPath;   // --csv ("-" for stdout), --export, or --site's folder
    int altitude = 173;
    // Options of --export (--size of --site too); unset ones take the profile's defaults.
    std::optional<QSize> size;
    std::optional<int> pressMode;
    std::optional<int> scroll;
    // --zoom of --long --export: 0 for the whole range, or pixels a day, 1 to 24.
    std::optional<int> zoom;
    // --join, of --export or the viewer: how far apart a day's readings may be and still be
    // joined, 1 to 180 minutes, or 0 for auto.
    std::optional<int> join;
    // --import FILE into --folder DIR, with what --map and --units say; --dry-run writes
    // nothing.
    QString importFile;
    ImportOverrides importOverrides;
    bool dryRun = false;
    // --with DIR (each one a station after the main folder), --names and --altitudes: the other
    // loggers' folders shown with the main one. The main folder's name in the legend: the
    // first of --names, else the folder's own name (empty when no --folder names it). A
    // station without an altitude of its own takes the main one's.
    std::vector<Station> stations;
    QString mainStationName;
};

struct CommandLineResult
{
    CommandLine commandLine;
    QString error; // empty when the command line is usable
    bool ok() const { return error.isEmpty(); }
};

// The selection the command line names: its folder (or none) and its day or period.
SelectionState SelectionOf(const CommandLine& commandLine);

// A whole number low..high written in digits only: the command line's one number grammar, also
// that of the dates' fields. The settings dialogs read typed numbers more leniently, with
// spaces and a sign (integer_entry.h); a script's argument is taken exactly or refused.
std::optional<int> ParseBounded(const QString& text, int low, int high);

// The stations of a headless run, each at its altitude: the main one's where it has none (a
// run's altitude does not change, so --stats can name each one's).
std::vector<Station> StationsAtAltitude(const CommandLine& commandLine);

// A date written strictly as YYYY-MM-DD that exists in the calendar.
std::optional<Date> ParseDate(std::string_view text);

// "D" or "D1..D2" (either order).
std::optional<DateArgument> ParseDateArgument(const QString& text);

// "WxH" with both sides 1 to 16384.
std::optional<QSize> ParseSize(const QString& text);

// Checks the whole command line (arguments()[0] is the program) and says what was wrong in
// one line when it cannot be used. The data folder must exist when it is given.
CommandLineResult ParseCommandLine(const QStringList& arguments);

// The text of --help.
QString CommandLineHelp();
