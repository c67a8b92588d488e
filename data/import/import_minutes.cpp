/*
 * Places the times written in an export on minutes of the local clock, and settles whether its
 * dates are day/month or month/day. Times that name an instant go through the zone, and those in
 * an hour the clocks repeat are remembered with their UTC minute. Finish has to run after the last
 * row: only then can instants that share a local minute be counted into the tally. DecideDateOrder
 * reads all rows beforehand, since one date alone may fit both orders.
 */
#include "import_minutes.h"

#include "import_columns.h"
#include "import_files.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::int64_t kBlockSeconds = 15 * 60; // zones change their offset on a quarter hour

// Rounds down where C++ division rounds toward zero, so instants before 1970 fall into the right
// block, minute or day: -1 by 60 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// An instant whose offset cannot be found counts as having offset 0.
std::int64_t OffsetAt(std::int64_t utcSeconds)
{
    std::int64_t offset = 0;
    return LocalOffsetAt(utcSeconds, offset) ? offset : 0;
}

} // namespace

ImportMinutes::ImportMinutes(const ImportLayout& layout)
    : m_order(layout.dateOrder), m_utc(layout.timeInUtc)
{
}

// Whether the local minute of this instant is one another instant also has: the clocks went
// back within two hours of it, and the other offset maps back onto an instant that has it.
bool ImportMinutes::InRepeatedHour(std::int64_t utcSeconds)
{
    // The answer is kept for the last block asked about, so rows in time order look up the zone
    // once per quarter hour.
    const std::int64_t block = FloorDiv(utcSeconds, kBlockSeconds);
    if (block == m_block)
        return m_blockRepeated;
    m_block = block;
    m_blockRepeated = false;
    const std::int64_t start = block * kBlockSeconds;
    const std::int64_t offset = OffsetAt(start);
    const std::int64_t local = start + offset;
    // Say the offset falls from +2 h to +1 h at 01:00 UTC. The block at 00:30 UTC is 02:30 local;
    // two hours later the offset is +1 h, and 02:30 less 1 h is 01:30 UTC, where +1 h does hold:
    // repeated. When clocks go forward, this last check fails.
    for (const std::int64_t near : {start - 7200, start + 7200}) {
        const std::int64_t other = OffsetAt(near);
        if (other != offset && OffsetAt(local - other) == other)
            m_blockRepeated = true;
    }
    return m_blockRepeated;
}

bool ImportMinutes::PlaceInstant(std::int64_t utcSeconds, ImportedRow& row)
{
    LocalMinute local;
    if (!m_zone.ToLocal(utcSeconds, local))
        return false;
    row.date = local.date;
    row.minute = local.minute;
    // Both minutes are needed: the local one groups the readings, the UTC one tells two passes of
    // the hour from one row written twice.
    if (InRepeatedHour(utcSeconds)) {
        const std::int64_t localMinute =
            std::int64_t(local.date.time_since_epoch().count()) * 1440 + local.minute;
        m_repeated.emplace_back(localMinute, FloorDiv(utcSeconds, 60));
    }
    return true;
}

bool ImportMinutes::Place(const WrittenTime& t, ImportedRow& row)
{
    if (t.unixSeconds)
        return PlaceInstant(t.seconds, row);
    if (!t.hasDate || !WrittenDate(t, m_order, row.date))
        return false;
    // An offset in the cell wins over the layout's UTC setting. Times with neither are taken as
    // local just below and never reach m_repeated.
    if (t.hasOffset || m_utc)
        return PlaceInstant(
            UtcSeconds(row.date, t.hour, t.minute, t.hasOffset ? t.offsetMinutes : 0), row);
    row.minute = t.hour * 60 + t.minute;
    return true;
}

void ImportMinutes::Finish(ImportRows& rows)
{
    // Sorting brings equal local minutes together, and dropping equal pairs keeps a row written
    // twice from counting as a second pass.
    std::sort(m_repeated.begin(), m_repeated.end());
    m_repeated.erase(std::unique(m_repeated.begin(), m_repeated.end()), m_repeated.end());
    for (std::size_t i = 0; i < m_repeated.size();) {
        std::size_t k = i;
        while (k < m_repeated.size() && m_repeated[k].first == m_repeated[i].first)
            ++k;
        if (k - i > 1) {
            // Two instants on local 02:30 add 1, as one of them is kept. The hour is then entered
            // from minute 150 of the day as 150 / 60 * 60 = 120, once however many of its minutes
            // repeat.
            rows.repeatedMinutes += k - i - 1;
            const std::int64_t minute = m_repeated[i].first;
            const LocalMinute hour{Date(std::chrono::days(FloorDiv(minute, 1440))),
                                   int(minute - FloorDiv(minute, 1440) * 1440) / 60 * 60};
            if (std::find_if(rows.repeatedHours.begin(), rows.repeatedHours.end(),
                             [&](const LocalMinute& h) {
                                 return h.date == hour.date && h.minute == hour.minute;
                             }) == rows.repeatedHours.end())
                rows.repeatedHours.push_back(hour);
        }
        i = k;
    }
    // The tally is added to, so emptying the list keeps a second call from counting the same
    // readings again.
    m_repeated.clear();
}

// Reads `lines` to the end, so whoever needs the rows afterwards has to rewind. Unknown comes back
// with `error` filled only when the dates stay ambiguous.
DateOrder DecideDateOrder(ImportLines& lines, const ImportLayout& layout, ImportMessage& error)
{
    const int dateSource = layout.columns[std::size_t(ImportColumn::Date)] >= 0
                               ? layout.columns[std::size_t(ImportColumn::Date)]
                               : layout.columns[std::size_t(ImportColumn::Time)];
    bool dayOver12 = false, monthOver12 = false;
    std::vector<std::string_view> fields;
    std::string unquoted;
    int steps[2] = {0, 0};
    Date last[2] = {};
    bool haveLast[2] = {false, false};
    std::string example;
    WrittenTime t;
    if (!lines.Rewind())
        return DateOrder::Unknown;
    for (ImportLine line; lines.Next(line);) {
        if (line.number <= layout.headerLine || line.tooLong)
            continue;
        SplitImportLine(line.text, layout.delimiter, fields, unquoted);
        // Dates with the year first or with dots are passed over because their order needs no
        // deciding; DescribeTimeForm likewise takes dots as day first.
        if (std::size_t(dateSource) >= fields.size() ||
            !ParseWrittenTime(fields[std::size_t(dateSource)], t) || !t.hasDate || t.yearFirst ||
            t.dateSeparator == '.')
            continue;
        if (example.empty())
            example = TrimmedCell(fields[std::size_t(dateSource)]);
        dayOver12 |= t.first > 12;
        monthOver12 |= t.second > 12;
        const DateOrder orders[2] = {DateOrder::DayFirst, DateOrder::MonthFirst};
        for (int k = 0; k < 2; ++k) {
            Date d;
            if (!WrittenDate(t, orders[k], d))
                continue;
            // Counts changes to a neighbouring day under each order. 03/04, 04/04, 05/04 make two
            // such steps as days of April, but none as the 4th of March, April and May, so day
            // first wins.
            if (haveLast[k] && d != last[k])
                steps[k] += std::abs((d - last[k]).count()) == 1;
            last[k] = d;
            haveLast[k] = true;
        }
    }
    if (dayOver12 && !monthOver12)
        return DateOrder::DayFirst;
    if (monthOver12 && !dayOver12)
        return DateOrder::MonthFirst;
    if (!dayOver12 && !monthOver12 && steps[0] != steps[1])
        return steps[0] > steps[1] ? DateOrder::DayFirst : DateOrder::MonthFirst;
    // No date needed deciding, so this is no error.
    if (example.empty())
        return DateOrder::Unknown;
    error = {"The dates (" + example +
                 ") may be day/month or month/day: say which with --map dates=dmy or --map "
                 "dates=mdy.",
             "日付 (" + example + ") が日/月か月/日か決められません。日付の順を選んでください。"};
    return DateOrder::Unknown;
}

void DescribeTimeForm(const TimeKinds& kinds, const ImportLayout& layout, std::string& english,
                      std::string& japanese)
{
    if (kinds.unix > 0) {
        english = "Unix seconds";
        japanese = "Unix 秒";
        return;
    }
    const bool split = layout.columns[std::size_t(ImportColumn::Date)] >= 0;
    if (kinds.yearLast > 0) {
        // Dots mean day first whatever order the layout holds.
        const bool dayFirst = kinds.separator == '.' || layout.dateOrder == DateOrder::DayFirst;
        english = dayFirst ? "day, month, year" : "month, day, year";
        japanese = dayFirst ? "日、月、年" : "月、日、年";
    } else {
        english = "year, month, day";
        japanese = "年、月、日";
    }
    english += split ? " and a time column" : " and time";
    japanese += split ? "と時刻の列" : "と時刻";
    // Tested before timeInUtc, as Place also lets a written offset win.
    if (kinds.offsets > 0) {
        english += ", with Z or an offset (converted to local time)";
        japanese += " (Z または時差つき、現地時刻に変換)";
    } else if (layout.timeInUtc) {
        english += ", in UTC (converted to local time)";
        japanese += " (UTC、現地時刻に変換)";
    }
}
