#pragma once

#include "import_columns.h"
#include "import_table.h"

#include <cstdint>
#include <utility>
#include <vector>

// The fourth stage of an import: a row's written time put on the local clock, a date and a
// minute of the day. Times with Z, an offset, or in a column named UTC are converted with the
// environment's zone; where the clocks went back, two instants an hour apart fall on one local
// minute, and those are counted and named.
class ImportMinutes
{
public:
    explicit ImportMinutes(const ImportLayout& layout);

    // False when the time names no date (the 31st of a month of 30 days) or no local minute.
    bool Place(const WrittenTime& t, ImportedRow& row);

    // Adds what the repeated hours cost to `rows`.
    void Finish(ImportRows& rows);

private:
    bool PlaceInstant(std::int64_t utcSeconds, ImportedRow& row);
    bool InRepeatedHour(std::int64_t utcSeconds);

    DateOrder m_order;
    bool m_utc;
    LocalTimeZone m_zone;
    std::int64_t m_block = INT64_MIN;
    bool m_blockRepeated = false;
    // (local minute, UTC minute) of the rows that fell in a repeated hour.
    std::vector<std::pair<std::int64_t, std::int64_t>> m_repeated;
};

// Decides whether dates written with the year last put the day or the month first, from every
// row (a day above 12, or the order in which the dates follow each other). Reads the lines
// after the header once more. DateOrder::Unknown with `error` when it cannot tell.
DateOrder DecideDateOrder(ImportLines& lines, const ImportLayout& layout, ImportMessage& error);

// "year, month, day and time, with Z or an offset (converted to local time)" and its Japanese.
void DescribeTimeForm(const TimeKinds& kinds, const ImportLayout& layout, std::string& english,
                      std::string& japanese);
