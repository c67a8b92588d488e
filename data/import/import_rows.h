#pragma once

#include "import_table.h"

#include <array>
#include <string>
#include <vector>

// The third stage of an import: one line of the table at a time, its time as written and its
// three values in ℃, % and hPa (NaN where there is none), the quality flags, the physical
// limits and the station kept to. It holds nothing of the lines it has read but counts.
class ImportRowReader
{
public:
    enum class Result
    {
        Row,          // a time and at least one reading
        NoReading,    // a time, and values that are no readings (out of limits, poor quality)
        Skipped,      // could not be read; counted in `rows`
        Blank,        // an empty line
        OtherStation, // a row of a station not taken
    };

    ImportRowReader(const ImportLayout& layout, ImportRows& rows);

    Result Read(const ImportLine& line, WrittenTime& time, std::array<float, 3>& values);

    // A row whose time names no local minute (the 31st of a month of 30 days).
    Result SkipUnplacedTime(const ImportLine& line);

    // The station names of a station column: the first few, and how many there are.
    const std::vector<std::string>& stationsSeen() const { return m_stationsSeen; }
    std::size_t stationCount() const { return m_stationCount; }

    // A quantity whose values lie outside its limits far more often than failed reads would:
    // its column is in another unit, or is some other figure. An empty message when none is.
    ImportMessage ImplausibleColumn() const;

private:
    Result Skip(std::size_t line, int column, std::string_view cell, std::string english,
                std::string japanese);
    bool ReadValue(std::string_view cell, int quantity, float& out);

    const ImportLayout& m_layout;
    ImportRows& m_rows;
    std::vector<std::string_view> m_fields;
    std::string m_unquoted;
    std::vector<std::string> m_stationsSeen;
    std::size_t m_stationCount = 0;
    std::string m_lastStation;
    std::array<std::size_t, 3> m_numbers{}; // values read as numbers, per quantity
    std::array<double, 3> m_outsideExample{};
};

// A value in the unit written turned into ℃ or hPa, before rounding.
double ToCelsius(double value, TemperatureUnit unit);
double ToHectopascal(double value, PressureUnit unit);
