/*
 * Decides which columns of a table hold the time, the date and the three quantities, and in which
 * units, and writes the answers to an ImportLayout. FindImportColumns settles the station first,
 * because it filters the columns, then weighs header words and the time forms tallied by
 * TimeKindsOf. ChooseQuantity ranks columns that name the same quantity, and ResolveColumn puts
 * the user's columns on top. Units, altitude and quality columns follow from the final choice, so
 * they come last. An empty ImportMessage means success; a filled one ends the search and can leave
 * the layout half filled.
 */
#include "import_columns.h"

#include "import_values.h"
#include "import_words.h"

#include <algorithm>
#include <charconv>

namespace {

// Most of a column's cells (a title row or a broken one among them does not count against
// it).
bool Mostly(int count, int other)
{
    // Ties pass, so 3 against 3 is enough, while a column without such cells never qualifies.
    return count > 0 && count >= other;
}

// The name goes into the --map advice as well as into the notes on choices.
const char* QuantityName(ImportColumn role)
{
    switch (role) {
    case ImportColumn::Time:
        return "time";
    case ImportColumn::Date:
        return "date";
    case ImportColumn::Temperature:
        return "temperature";
    case ImportColumn::Humidity:
        return "humidity";
    case ImportColumn::Pressure:
        return "pressure";
    }
    return "";
}

const char* QuantityNameJapanese(ImportColumn role)
{
    switch (role) {
    case ImportColumn::Time:
        return "時刻";
    case ImportColumn::Date:
        return "日付";
    case ImportColumn::Temperature:
        return "温度";
    case ImportColumn::Humidity:
        return "湿度";
    case ImportColumn::Pressure:
        return "気圧";
    }
    return "";
}

std::string Named(const TableShape& shape, int column)
{
    // Columns are counted from 0 inside and from 1 in messages: index 2 headed Temp reads 3
    // "Temp".
    std::string text = std::to_string(column + 1);
    if (std::size_t(column) < shape.header.size() && !shape.header[std::size_t(column)].empty())
        text += " \"" + shape.header[std::size_t(column)] + "\"";
    return text;
}

bool IsQualityColumn(const TableShape& shape, std::size_t c)
{
    // A non-empty label marks a column that accompanies the value on its left, which keeps it from
    // being matched as a time or quantity by its header.
    return c < shape.columnLabels.size() && !shape.columnLabels[c].empty();
}

std::string_view StationOf(const TableShape& shape, std::size_t c)
{
    // An empty name means no station is known for the column, which callers read as fitting
    // whichever station is taken. The view points into `shape`.
    return c < shape.columnStations.size() ? std::string_view(shape.columnStations[c])
                                           : std::string_view();
}

// A column given by the user: its number, or the text of its header (of the station taken).
ImportMessage ResolveColumn(const std::string& given, const TableShape& shape,
                            const std::string& station, int& column)
{
    if (LowerAscii(given) == "none") {
        // -1 switches the column off, which differs from giving no override at all.
        column = -1;
        return {};
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(given.data(), given.data() + given.size(), number);
    // The whole text has to be a number: "2" is index 1, while "2 m" stops early and is looked up
    // as a header. A number too large for int goes to the headers too.
    if (ec == std::errc() && end == given.data() + given.size()) {
        if (number < 1 || std::size_t(number) > shape.columnCount)
            return {"--map: column " + given + " is not one of the " +
                        std::to_string(shape.columnCount) + " columns.",
                    "列 " + given + " はありません (列は " + std::to_string(shape.columnCount) +
                        " 列です)。"};
        column = number - 1;
        return {};
    }
    for (std::size_t c = 0; c < shape.header.size(); ++c) {
        const std::string_view s = StationOf(shape, c);
        // The first match from the left wins. A column without a station matches, and while no
        // station is settled the station is not compared.
        if (TrimmedCell(shape.header[c]) == TrimmedCell(given) && !IsQualityColumn(shape, c) &&
            (s.empty() || station.empty() || s == station)) {
            column = int(c);
            return {};
        }
    }
    return {"--map: no column is headed '" + given + "'.",
            "見出しが「" + given + "」の列はありません。"};
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// A quantity's column among those whose header names it: outdoors or unqualified before
// indoors, the station's pressure before one reduced to sea level. Several of the best kind
// are refused: the file says no more than the user can.
struct Candidate
{
    int column;
    int rank;
    std::string why;
    std::string whyJapanese;
};

ImportMessage ChooseQuantity(ImportColumn role, const std::vector<Candidate>& candidates,
                             const TableShape& shape, ImportLayout& layout, int& column)
{
    column = -1;
    // Not an error: a quantity may be missing, as long as one of the three is found in the end.
    if (candidates.empty())
        return {};
    int best = 0;
    for (const Candidate& c : candidates)
        best = std::max(best, c.rank);
    // Points into `candidates`, which does not change from here on.
    std::vector<const Candidate*> top;
    for (const Candidate& c : candidates)
        if (c.rank == best)
            top.push_back(&c);
    const std::string name = QuantityName(role);
    if (top.size() > 1) {
        std::string list, listJa;
        // Three columns read "2, 3 and 4" in English, with 、 throughout in Japanese.
        for (std::size_t i = 0; i < top.size(); ++i) {
            list += (i == 0                ? ""
                     : i + 1 == top.size() ? " and "
                                           : ", ") +
                    Named(shape, top[i]->column);
            listJa += (i == 0 ? "" : "、") + Named(shape, top[i]->column);
        }
        return {"Columns " + list + " could each be the " + name + ": take one with --map " + name +
                    "=COL.",
                "列 " + listJa + " のどれが" + QuantityNameJapanese(role) +
                    "か決められません。取り込む列を選んでください。"};
    }
    column = top.front()->column;
    // A note is left only when something was passed over, with the reason for both sides.
    if (candidates.size() > 1) {
        std::string others, othersJa;
        for (const Candidate& c : candidates) {
            if (c.column == column)
                continue;
            others += (others.empty() ? "" : ", ") + Named(shape, c.column) + " (" + c.why + ")";
            othersJa += (othersJa.empty() ? "" : "、") + Named(shape, c.column) + " (" +
                        c.whyJapanese + ")";
        }
        layout.choices.push_back(name + ": column " + Named(shape, column) + " (" +
                                 top.front()->why + "), not " + others);
        layout.choicesJapanese.push_back(std::string(QuantityNameJapanese(role)) + ": 列 " +
                                         Named(shape, column) + " (" + top.front()->whyJapanese +
                                         ")。" + othersJa + " は使いません");
    }
    return {};
}

} // namespace

TimeKinds TimeKindsOf(const std::vector<std::vector<std::string>>& rows, std::size_t column)
{
    // Empty cells and rows too short for the column count neither for nor against it. Unix seconds
    // count as full times as well, so `full` alone tells whether a column is enough by itself.
    TimeKinds kinds;
    WrittenTime t;
    for (const auto& fields : rows) {
        if (column >= fields.size() || fields[column].empty())
            continue;
        if (!ParseWrittenTime(fields[column], t)) {
            ++kinds.other;
            continue;
        }
        if (t.unixSeconds) {
            ++kinds.unix;
            ++kinds.full;
        } else if (t.hasDate && t.hasClock) {
            ++kinds.full;
        } else if (t.hasDate) {
            ++kinds.dates;
        } else {
            ++kinds.clocks;
        }
        // The first separator found stands for the column.
        if (t.hasDate && kinds.separator == 0)
            kinds.separator = t.dateSeparator;
        kinds.offsets += t.hasOffset;
        kinds.yearLast += t.hasDate && !t.yearFirst;
    }
    return kinds;
}

ImportMessage FindImportColumns(const TableShape& shape, const ImportOverrides& overrides,
                                ImportLayout& layout)
{
    layout.delimiter = shape.delimiter;
    layout.decimalComma = shape.decimalComma;
    layout.firstHeaderLine = shape.firstHeaderLine;
    layout.headerLine = shape.headerLine;
    layout.header = shape.header;
    layout.columnCount = shape.columnCount;
    layout.columnStations = shape.columnStations;
    // -1 means no column. Cleared before the first return, so a reused layout carries no columns
    // over.
    layout.columns.fill(-1);
    layout.qualityColumns.fill(-1);
    layout.choices.clear();
    layout.choicesJapanese.clear();

    // Stations side by side: the one the user names, or the only one.
    std::vector<std::string> stations;
    // Distinct names in the order they first appear.
    for (const std::string& s : shape.columnStations)
        if (!s.empty() && std::find(stations.begin(), stations.end(), s) == stations.end())
            stations.push_back(s);
    layout.station.clear();
    // Set before the refusals below, so it holds the choices even when the call fails for want of
    // one.
    layout.stationsFound = stations.size() > 1 ? stations : std::vector<std::string>{};
    // With no stations beside the columns the name is accepted for now; it is checked against a
    // column of station names at the end.
    if (overrides.station) {
        if (!stations.empty() &&
            std::find(stations.begin(), stations.end(), *overrides.station) == stations.end())
            return {"--map station=" + *overrides.station + ": the file's stations are " +
                        JoinNames(stations) + ".",
                    "観測所「" + *overrides.station + "」はファイルにありません (" +
                        JoinNames(stations) + ")。"};
        layout.station = *overrides.station;
    } else if (stations.size() > 1) {
        return {"The file holds the readings of several stations (" + JoinNames(stations) +
                    "): take one with --map station=NAME.",
                "ファイルには複数の観測所 (" + JoinNames(stations) +
                    ") のデータがあります。取り込む観測所を一つ選んでください。"};
    } else if (stations.size() == 1) {
        layout.station = stations.front();
    }
    // A column without a station counts as shared and passes for whichever station is taken.
    const auto ofStation = [&](std::size_t c) {
        const std::string_view s = StationOf(shape, c);
        return s.empty() || layout.station.empty() || s == layout.station;
    };

    // One entry per column even where the header is shorter, so both lists can be indexed by
    // column.
    std::vector<HeaderWords> words;
    for (std::size_t c = 0; c < shape.columnCount; ++c)
        words.push_back(c < shape.header.size() ? ReadHeaderWords(shape.header[c]) : HeaderWords{});
    std::vector<TimeKinds> kinds;
    for (std::size_t c = 0; c < shape.columnCount; ++c)
        kinds.push_back(TimeKindsOf(shape.rows, c));
    // Accepts -1 and answers false, which lets it be asked about a time column not found yet.
    const auto isFull = [&](int c) {
        return c >= 0 && std::size_t(c) < kinds.size() &&
               Mostly(kinds[std::size_t(c)].full, kinds[std::size_t(c)].other);
    };
    // A column headed as a date counts as well, as its cells may hold the clock too.
    const auto timeWord = [&](std::size_t c) {
        return (words[c].role == ImportColumn::Time || words[c].role == ImportColumn::Date) &&
               !words[c].derived && !IsQualityColumn(shape, c);
    };

    // References into the layout, so setting them here fills layout.columns.
    int& timeColumn = layout.columns[std::size_t(ImportColumn::Time)];
    int& dateColumn = layout.columns[std::size_t(ImportColumn::Date)];
    // The time: of the columns named so that hold a date and a time, the local one (a UTC one
    // or one with offsets is the same instant once more); else a date and a clock column.
    {
        int bestRank = 0;
        for (std::size_t c = 0; c < words.size(); ++c) {
            if (!timeWord(c) || !isFull(int(c)))
                continue;
            // With a UTC column, one with offsets and a plain one the ranks are 1, 2 and 3, and
            // the plain one wins. Of equal ranks the leftmost stays.
            const int rank = words[c].utc ? 1 : kinds[c].offsets > 0 ? 2 : 3;
            if (rank > bestRank) {
                bestRank = rank;
                timeColumn = int(c);
            }
        }
        int fullColumns = 0;
        for (std::size_t c = 0; c < words.size(); ++c)
            fullColumns += timeWord(c) && isFull(int(c));
        if (fullColumns > 1) {
            layout.choices.push_back("time: column " + Named(shape, timeColumn) +
                                     (bestRank == 3 ? " (local time)" : "") +
                                     ", the other time columns are ignored");
            layout.choicesJapanese.push_back("時刻: 列 " + Named(shape, timeColumn) +
                                             (bestRank == 3 ? " (現地時刻)" : "") +
                                             "。ほかの時刻の列は使いません");
        }
    }
    if (timeColumn < 0) {
        // The pair is taken only when both halves are found; a clock without a date leaves both
        // unset for the search by content.
        int namedClock = -1, namedDate = -1;
        for (std::size_t c = 0; c < words.size(); ++c) {
            if (!timeWord(c))
                continue;
            if (namedClock < 0 && Mostly(kinds[c].clocks, kinds[c].other))
                namedClock = int(c);
            if (namedDate < 0 && Mostly(kinds[c].dates, kinds[c].other))
                namedDate = int(c);
        }
        if (namedClock >= 0 && namedDate >= 0) {
            timeColumn = namedClock;
            dateColumn = namedDate;
        }
    }
    if (timeColumn < 0) {
        // What the cells hold, the headers saying nothing.
        for (std::size_t c = 0; c < kinds.size() && timeColumn < 0; ++c)
            if (isFull(int(c)))
                timeColumn = int(c);
        // Takes effect when no column holds full times: the first column of dates is paired with
        // the first other column of clocks, on whichever side it stands.
        for (std::size_t c = 0; c < kinds.size() && timeColumn < 0; ++c)
            if (Mostly(kinds[c].dates, kinds[c].other))
                for (std::size_t k = 0; k < kinds.size(); ++k)
                    if (k != c && Mostly(kinds[k].clocks, kinds[k].other)) {
                        dateColumn = int(c);
                        timeColumn = int(k);
                        break;
                    }
    }

    // The quantities by their names.
    const ImportColumn quantities[3] = {ImportColumn::Temperature, ImportColumn::Humidity,
                                        ImportColumn::Pressure};
    for (const ImportColumn role : quantities) {
        // The user's column needs no choosing, and two alike are then no question.
        if (overrides.columns[std::size_t(role)])
            continue;
        std::vector<Candidate> candidates;
        for (std::size_t c = 0; c < words.size(); ++c) {
            const HeaderWords& w = words[c];
            if (w.role != role || w.derived || IsQualityColumn(shape, c) || !ofStation(c))
                continue;
            // For pressure the kind overrides the place, so station pressure gets 4 even indoors.
            // An unqualified temperature (2) beats an indoor one (1) and loses to an outdoor one
            // (3). A sea-level pressure beside an indoor one of unknown kind ties at 1, and the
            // user has to choose.
            Candidate k{int(c), 2, "no place named", "場所の指定なし"};
            if (w.outdoor)
                k = {int(c), 3, "outdoors", "屋外"};
            else if (w.indoor)
                k = {int(c), 1, "indoors", "屋内"};
            if (role == ImportColumn::Pressure && w.pressureKind == PressureKind::Station)
                k = {int(c), 4, "station pressure", "現地気圧"};
            else if (role == ImportColumn::Pressure && w.pressureKind == PressureKind::SeaLevel)
                k = {int(c), 1, "reduced to sea level", "海面気圧"};
            candidates.push_back(k);
        }
        ImportMessage error =
            ChooseQuantity(role, candidates, shape, layout, layout.columns[std::size_t(role)]);
        if (!error.empty())
            return error;
    }

    // The user's columns win over all of it.
    for (std::size_t role = 0; role < kImportColumns; ++role) {
        if (!overrides.columns[role])
            continue;
        ImportMessage error =
            ResolveColumn(*overrides.columns[role], shape, layout.station, layout.columns[role]);
        if (!error.empty())
            return error;
    }
    // A column of full times needs no date column: a "day" or "DateUTC" beside it is ignored.
    if (isFull(timeColumn) && !overrides.columns[std::size_t(ImportColumn::Date)])
        dateColumn = -1;
    // Covers both a search without result and a time column the user set to "none".
    if (timeColumn < 0)
        return {
            "No column of times found (a date and time, or Unix seconds): name it with "
            "--map time=COL.",
            "時刻の列 (日付と時刻、または Unix 秒) が見つかりません。時刻の列を選んでください。"};
    // Taken from the time column's header alone; a date column's is not asked.
    layout.timeInUtc = std::size_t(timeColumn) < words.size() && words[std::size_t(timeColumn)].utc;

    // Without a header the other columns are taken in order: temperature, humidity, pressure.
    if (layout.headerLine == 0) {
        // Counts on Temperature, Humidity and Pressure following one another as the last roles.
        // Cells 21.5, 48 and 1013 after the time thus become the three in that order.
        std::size_t next = std::size_t(ImportColumn::Temperature);
        for (std::size_t c = 0; c < layout.columnCount && next < kImportColumns; ++c) {
            if (int(c) == timeColumn || int(c) == dateColumn)
                continue;
            // One numeric cell is enough, so a row of text among the samples does not exclude the
            // column.
            bool numeric = false;
            for (const auto& row : shape.rows)
                numeric |= c < row.size() && LooksNumeric(row[c], layout.decimalComma);
            if (!numeric)
                continue;
            // Roles the user has settled are stepped over, "none" included, so the column goes to
            // the next open role.
            while (next < kImportColumns && overrides.columns[next])
                ++next;
            if (next < kImportColumns)
                layout.columns[next++] = int(c);
        }
    }
    const int temperature = layout.columns[std::size_t(ImportColumn::Temperature)];
    const int humidity = layout.columns[std::size_t(ImportColumn::Humidity)];
    const int pressure = layout.columns[std::size_t(ImportColumn::Pressure)];
    if (temperature < 0 && humidity < 0 && pressure < 0)
        return {"No column of temperature, humidity or pressure found: name them with --map.",
                "温度、湿度、気圧の列が見つかりません。取り込む列を選んでください。"};

    // Units and the pressure's kind: the user's, else the header's, else °C, hPa and the
    // station's.
    const auto wordsOf = [&](int c) {
        // Empty words for a missing column make the defaults below apply.
        return c >= 0 && std::size_t(c) < words.size() ? words[std::size_t(c)] : HeaderWords{};
    };
    layout.temperatureUnit = overrides.temperatureUnit.value_or(
        wordsOf(temperature).temperatureUnit.value_or(TemperatureUnit::Celsius));
    layout.pressureUnit = overrides.pressureUnit.value_or(
        wordsOf(pressure).pressureUnit.value_or(PressureUnit::Hectopascal));
    layout.pressureKind = overrides.pressureKind.value_or(
        wordsOf(pressure).pressureKind.value_or(PressureKind::Station));
    // The altitude is stored only in this case, and a missing temperature refuses the file even
    // when the altitude is known.
    if (pressure >= 0 && layout.pressureKind == PressureKind::SeaLevel) {
        if (!overrides.altitude)
            return {"The pressure " + Named(shape, pressure) +
                        " is reduced to sea level: give the station's altitude with "
                        "--altitude M to turn it back.",
                    "気圧の列 " + Named(shape, pressure) +
                        " は海面気圧です。現地気圧に戻すための標高を設定してください。"};
        layout.altitude = *overrides.altitude;
        if (temperature < 0)
            return {"The pressure " + Named(shape, pressure) +
                        " is reduced to sea level, and turning it back needs the temperature, "
                        "which the file lacks.",
                    "気圧の列 " + Named(shape, pressure) +
                        " は海面気圧ですが、現地気圧に戻すのに必要な温度の列がありません。"};
    }

    // A value's quality flag: the 品質情報 column of its group (value, labels after it).
    for (int q = 0; q < 3; ++q) {
        // The + 2 skips the roles before temperature: q of 0, 1 and 2 stands for temperature,
        // humidity and pressure.
        const int c = layout.columns[std::size_t(q) + 2];
        if (c < 0 || shape.columnLabels.empty())
            continue;
        // The walk ends at the first unlabelled column, where the next group begins: with a value
        // in 3 and labels on 4 and 5 alone, column 6 ends it. So a flag is not borrowed from a
        // neighbour.
        for (std::size_t k = std::size_t(c) + 1;
             k < shape.columnLabels.size() && IsQualityColumn(shape, k); ++k)
            if (shape.columnLabels[k].find("品質情報") != std::string::npos) {
                layout.qualityColumns[std::size_t(q)] = int(k);
                break;
            }
    }

    // A column of station names: its rows are taken for one station only.
    layout.stationColumn = -1;
    for (std::size_t c = 0; c < words.size(); ++c)
        if (words[c].stationNames) {
            layout.stationColumn = int(c);
            break;
        }
    // Without names beside the columns or in a column, the user's station could not be told apart
    // and would be ignored unnoticed.
    if (overrides.station && stations.empty() && layout.stationColumn < 0)
        return {"--map station=" + *overrides.station + ": the file has no column of stations.",
                "ファイルに観測所の列がありません。"};
    // An empty message tells the caller that the layout is complete.
    return {};
}
