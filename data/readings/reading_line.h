#pragma once

// One parsed line of a readings file: "H:M:00,temperature,humidity,pressure". A reading
// left empty in the line ("12:00:00,24.1,55.2," has no pressure) is NaN; a parsed line has
// at least one of the three.
struct ReadingLine
{
    int hour = 0;
    int minute = 0;
    float temperature = 0;
    float humidity = 0;
    float pressure = 0;
};

// Parses [first, last) by the logger's line grammar: optional white space before each
// number only, optional sign, digits with at most one point, optional exponent, the
// seconds always "00", anything after the pressure ignored. Returns false, leaving `out`
// untouched, when the line does not match in full, when hour or minute lie outside
// 0..23 and 0..59, or when a reading does not fit a finite 32-bit float. A reading may be
// empty (not even white space before its comma, or before the line's end for the pressure):
// it is then NaN, and a line with all three empty does not match.
bool ParseReadingLine(const char* first, const char* last, ReadingLine& out);

// As ParseReadingLine, but returns where the pressure ends (the first byte after it that the
// grammar does not take), or null when the line does not match.
const char* ParseReadingFields(const char* first, const char* last, ReadingLine& out);

// The common case of reading a file, with no search for the line end first: when the bytes
// from `first` are a line exactly as the logger writes it ("H:MM:00,t,h,p" in plain
// decimals) followed by a CR before `last`, stores the line as ParseReadingLine would and
// returns that CR. Otherwise returns null and leaves `out` alone: the bytes up to the next CR
// may still match the grammar. `*last` must be a NUL, which ends the reading of the bytes
// in place of a check against `last` for each.
const char* ParseUsualLineUntilCr(const char* first, const char* last, ReadingLine& out);
