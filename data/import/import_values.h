#pragma once

#include <string_view>

// The cells of an export's value columns.

// Empty, -, --, ---, NA, N/A, NaN, null: a value the logger did not have.
bool IsMissingMark(std::string_view cell);

// A number as exports write it: a sign, digits with a point (or, with a decimal comma, a
// comma), an exponent. False for anything else (grouping commas, nan, inf) and for a value
// beyond the range of the type.
bool ParseImportNumber(std::string_view cell, bool decimalComma, float& out);
bool ParseImportNumber(std::string_view cell, bool decimalComma, double& out);

// A cell that reads as a number with a point or a comma, blanks around it allowed.
bool LooksNumeric(std::string_view cell, bool decimalComma);
