#pragma once

#include "date_selection.h"
#include "loaded_readings.h"
#include "stations.h"

#include <vector>

// What the view shows: a selection as it was loaded, and what that load brought in (with the
// day count of a period or a long range as the load counted it). A new one is made for every
// load and never changed afterwards, so the selection and its readings always belong together:
// a date request in progress edits the frame's selection, never this one.
struct ShownReadings
{
    SelectionState selection;
    LoadedReadings readings;
    // The other loggers' folders shown with it, in the legend's order, and the main folder's
    // name there; none when no folder was added or the selection shows the main one alone.
    QString mainStationName = {};
    std::vector<StationReadings> others = {};
};
