#pragma once

// How pressure is shown, as the profile, the pressure dialog and --press-mode keep it: 0 as
// measured, 1 reduced to sea level, 2 both. Any other value (a hand-edited profile) shows
// neither. Every painter and the pressure axis ask these two, so the numbers are read here only.

constexpr bool ShowsMeasured(int pressMode)
{
    return pressMode == 0 || pressMode == 2;
}

constexpr bool ShowsSeaLevel(int pressMode)
{
    return pressMode == 1 || pressMode == 2;
}
