#pragma once

#include "canvas.h"

#include <optional>

// Where the 366 days of the calendar year (years_mode.h) lie across the plot, and the colour of
// each year's line. Plain arithmetic, so it can be checked without a window.

// The left edge of calendar day `index` (0 to 365; 366 is the plot's right end): the days
// share the plot area between the label margin and `clientRight` in whole pixels, so the year
// fills the window's width whatever it is.
int CalendarColumnLeft(int index, int clientRight);

// The calendar day under client x: the last day whose column starts at or left of it. None at
// and left of the plot's left edge and from its right end on.
std::optional<int> CalendarDayUnderX(int x, int clientRight);

// The colour of year `index` of `count` years in date order: the latest black, the others
// hues of their own from red through green and blue to purple, dark enough for every band.
Rgb YearColour(int index, int count);
