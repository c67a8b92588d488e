#pragma once

#include "calendar.h"
#include "load_status.h"
#include "readings_folder.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class LoadedReadings;
struct Almanac;
struct LongRange;

// What the main window has chosen and the rules of moving through time. The frame writes the
// selection (the date request, the page and Home keys, the long range's commands); each load
// keeps a copy with what it read (shown_readings.h), and that copy is what the view shows.
//
// The date mode is told apart in two places only, each for its own reason:
// - here (date_selection.cpp): the rules of a selection itself, which hold
//   before anything is loaded and paint nothing: paging, Home, whether today is shown, the
//   file name offered, what a load reads and whether it runs in the background. The frame and
//   the command line use them without a display mode.
// - the mode factory (graph_mode_factory.cpp, one switch): the display mode that paints what
//   was loaded, reads it out, scrolls it and writes its CSV and --stats.
// Everything else sets a mode (the frame, the long range's commands, the command line's
// SelectionOf) or asks one of these two.

enum class DateMode : int
{
    NothingChosen = -1,
    OneDay = 0,
    Period = 1,
    LongRange = 2, // any range of days, a column per day
    Years = 3,     // the calendar years a range touches, side by side on one calendar year
};

struct SelectionState
{
    QString m_dataFolder;
    DateMode m_dateMode = DateMode::NothingChosen;
    Date m_firstDate = kZeroDate;
    Date m_secondDate = kZeroDate;
};

// The dates the calendar can show; paging stops at their ends.
inline const Date kEarliestDate = MakeDate(1, 1, 1);
inline const Date kLatestDate = MakeDate(9999, 12, 31);

// Page Up (-1) and Page Down (+1): the day before or after, or the period (or long
// range) before or after by its own length. None when nothing is chosen or a date would leave the
// calendar. A period that was too long to show (`status`) gives way to today as one day.
std::optional<SelectionState> PagedSelection(const SelectionState& selection, int direction,
                                             LoadStatus status, Date today);

// Home: today as one day, or the period of the same length ending today (the two dates
// keep their order). None when the period's start would leave the calendar. A period that
// was too long to show gives way to today as one day.
std::optional<SelectionState> TodaySelection(const SelectionState& selection, LoadStatus status,
                                             Date today);

// Whether what the selection shows has today's readings: today as one day, or a period
// that ends today and could be loaded.
bool ShowsToday(const SelectionState& selection, LoadStatus status, Date today);

// A file name to offer for the selection, "vantrel-2018-08-10.png" or
// "vantrel-2018-08-01_2018-08-20.csv". The dashes keep it apart from the readings files
// ("vantrel20180810.csv"), so an export saved into the data folder never replaces one.
QString ExportFileName(const SelectionState& selection, const QString& extension);

// What a load may take from a front that has already read it instead of from the disk (the
// web page lists the folder once and summarises its whole span once for all its pictures).
struct KnownReadings
{
    // The folder's readings files as listed: the other years of a day are taken from it.
    const ReadingsStamps* files = nullptr;
    // The daily summaries of a span of days at the load's altitude, with their almanac: a
    // range that lies within it is cut from it.
    const LongRange* span = nullptr;
    std::shared_ptr<const Almanac> spanAlmanac;
};

// The one load of a selection, for the date request, the live follow, --export, the report and
// the web page: a day, a period, a long range or the years of one from the selection's folder,
// or from what `known` holds of it. With `withHistory`, a day comes with the same calendar day
// of the folder's other years (LoadsHistory), from one listing of the folder. None when nothing
// is chosen.
std::optional<LoadStatus> LoadSelection(const SelectionState& selection, int altitude,
                                        LoadedReadings& readings, bool withHistory = false,
                                        const KnownReadings& known = {});

// The first and the last day a selection shows (the same day for one day).
DayRange SelectedDays(const SelectionState& selection);

// Whether the window loads the selection off the UI thread (a long range or its years may span
// decades) rather than with LoadSelection.
bool LoadsInBackground(const SelectionState& selection);

// Whether a load in the background builds the almanac of the days it read (the years side by
// side) after reading them.
bool LoadsAlmanac(const SelectionState& selection);

// Whether a load of the selection reads the same day in other years when asked: one day only.
bool LoadsHistory(const SelectionState& selection);

// Whether other loggers' folders are shown with the selection: a day, a period and a long
// range; the years side by side show the main folder only.
bool ShowsStations(const SelectionState& selection);

// The data folder as the file system spells it.
std::string FolderPath(const SelectionState& selection);
