#pragma once

#include "date_selection.h"
#include "loaded_readings.h"

// What the view shows: a selection as it was loaded, and what that load brought in (with the
// day count of a period or a long range as the load counted it). A new one is made for every
// load and never changed afterwards, so the selection and its readings always belong together:
// a date request in progress edits the frame's selection, never this one.
struct ShownReadings
{
    SelectionState selection;
    LoadedReadings readings;
};
