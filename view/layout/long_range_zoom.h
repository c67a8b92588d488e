#pragma once

#include "long_range_layout.h"

#include <array>

// How close a long range is looked at: the whole range at once, or a fixed number of pixels a
// day. Ctrl+wheel and the + and - keys step through the levels, 0 goes back to the whole
// range. Plain arithmetic, checked without a window.

// Pixels a day, from the widest view to the closest.
inline constexpr std::array<int, 9> kZoomSteps{1, 2, 3, 4, 6, 8, 12, 16, 24};

// Whether `zoom` is kWholeRange or one of the steps.
bool IsZoomLevel(int zoom);

// The level one step closer (+1) or one step back (-1) from `zoom`, for a range of `dayCount`
// days in a client area `clientRight` wide. Closer than the whole range is the first step
// wider than its columns; back from a step that shows no more than the whole range does is
// the whole range again.
int StepZoom(int zoom, int direction, int dayCount, int clientRight);

// The year labels' spacing in years (1, 2, 5 or 10) where a year is `pixelsPerYear` wide and a
// label takes `labelWidth` pixels; 0 when not even every tenth year has room.
int YearLabelStep(double pixelsPerYear, int labelWidth);
