/*
 * Turns the record of an import run into text: a one-line summary, a list of findings, and the
 * reason when no row could be read, each in English and in Japanese. The public functions only
 * read the ImportRun, so they can be called in any order once its counts are final. Small helpers
 * word the parts (line numbers, columns, counts per quantity, hours), and a clause about left-out
 * data is added only when its count is above zero. The two languages test the same conditions in
 * separate code, so a new count has to be added to both.
 */
#include "import_messages.h"

#include "import_run.h"
#include "readings_text.h"

#include <cstdio>

namespace {

// Only 1 takes the singular: 0 gives "0 rows", 1 gives "1 row".
std::string Plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::string LinesText(const std::vector<std::size_t>& lines, std::size_t total)
{
    std::string out;
    for (const std::size_t line : lines) {
        out += out.empty() ? "lines " : ", ";
        out += std::to_string(line);
    }
    if (total > lines.size())
        out += ", ...";
    if (lines.size() == 1 && total == 1)
        out.replace(0, 5, "line");
    return out;
}

// Japanese has no plural to choose, so the counter word is added once at the end: {5, 9} with a
// total of 4 gives "5、9、… 行目".
std::string LinesTextJapanese(const std::vector<std::size_t>& lines, std::size_t total)
{
    std::string out;
    for (const std::size_t line : lines)
        out += (out.empty() ? "" : "、") + std::to_string(line);
    if (total > lines.size())
        out += "、…";
    return out + " 行目";
}

// Only the minutes are padded: 65 becomes 1:05. 1440 becomes 24:00 and not 0:00, which the end of
// an hour that begins at 23:00 relies on.
std::string Clock(int minute)
{
    return std::to_string(minute / 60) + ':' + (minute % 60 < 10 ? "0" : "") +
           std::to_string(minute % 60);
}

// `c` counts from 0 and the text from 1, so index 1 under the header temperature reads 2
// "temperature". When the header has no such cell or an empty one, the number stands alone.
std::string ColumnName(const ImportLayout& layout, int c)
{
    std::string text = std::to_string(c + 1);
    if (c >= 0 && std::size_t(c) < layout.header.size() && !layout.header[std::size_t(c)].empty())
        text += " \"" + layout.header[std::size_t(c)] + "\"";
    return text;
}

// A negative index in layout.columns means the file has no column for that role.
bool HasPressure(const ImportLayout& layout)
{
    return layout.columns[std::size_t(ImportColumn::Pressure)] >= 0;
}

// The kind of pressure counts only together with a pressure column, so a layout without one gets
// no sentence about turning pressure back, whatever pressureKind holds.
bool SeaLevel(const ImportLayout& layout)
{
    return HasPressure(layout) && layout.pressureKind == PressureKind::SeaLevel;
}

// A missing column has to be caught before ColumnName, which would print -1 as column 0. Time and
// Date match no branch of the chain and get no unit.
std::string ColumnText(const ImportLayout& layout, ImportColumn role)
{
    const int c = layout.columns[std::size_t(role)];
    if (c < 0)
        return "none";
    std::string text = ColumnName(layout, c);
    if (role == ImportColumn::Temperature)
        text += std::string(" (") + TemperatureUnitName(layout.temperatureUnit) + ")";
    else if (role == ImportColumn::Humidity)
        text += " (%)";
    else if (role == ImportColumn::Pressure)
        text += std::string(" (") + PressureUnitName(layout.pressureUnit) +
                (SeaLevel(layout) ? ", sea level" : "") + ")";
    return text;
}

// Follows ColumnText branch by branch, with unit names from the same functions, so a role that
// gains a unit there needs it here too.
std::string ColumnTextJapanese(const ImportLayout& layout, ImportColumn role)
{
    const int c = layout.columns[std::size_t(role)];
    if (c < 0)
        return "なし";
    std::string text = "列 " + ColumnName(layout, c);
    if (role == ImportColumn::Temperature)
        text += std::string(" (") + TemperatureUnitName(layout.temperatureUnit) + ")";
    else if (role == ImportColumn::Humidity)
        text += " (%)";
    else if (role == ImportColumn::Pressure)
        text += std::string(" (") + PressureUnitName(layout.pressureUnit) +
                (SeaLevel(layout) ? "、海面気圧" : "") + ")";
    return text;
}

// The counts stand for temperature, humidity and pressure, in the order PerQuantity names them.
std::size_t Sum(const std::array<std::size_t, 3>& counts)
{
    return counts[0] + counts[1] + counts[2];
}

// Quantities with a count of zero are passed over: {3, 0, 1} gives "temperature 3, pressure 1".
// With all three at zero the result is empty, which is why callers test Sum first and so print no
// empty brackets.
std::string PerQuantity(const std::array<std::size_t, 3>& counts, bool japanese)
{
    const char* names[3] = {"temperature", "humidity", "pressure"};
    const char* namesJa[3] = {"温度", "湿度", "気圧"};
    std::string out;
    // The first quantity named need not be q = 0, so the separator depends on `out` being empty
    // and not on the index.
    for (std::size_t q = 0; q < 3; ++q)
        if (counts[q] > 0)
            out += (out.empty() ? ""
                    : japanese  ? "、"
                                : ", ") +
                   std::string(japanese ? namesJa[q] : names[q]) + ' ' + std::to_string(counts[q]);
    return out;
}

// `hour.minute` is the start of the hour in minutes of the day: 120 reads "2:00 to 3:00". The date
// is not moved on, so an hour from 1380 ends at 24:00 of the same day.
std::string HourText(const LocalMinute& hour)
{
    return IsoDate(hour.date) + ' ' + Clock(hour.minute) + " to " + Clock(hour.minute + 60);
}

std::string HourTextJapanese(const LocalMinute& hour)
{
    return IsoDate(hour.date) + ' ' + Clock(hour.minute) + "～" + Clock(hour.minute + 60);
}

// What the reading left out besides the skipped rows, as clauses of the summary.
// Rows that fell on a minute of another row, beyond those of the hour the clocks went back
// that is named: times of the local clock written twice when it was set back, or a row twice.
std::size_t RowsOnMinutesTwice(const ImportRun& run)
{
    // A row either gave a minute of its own, or is counted in repeatedMinutes and told in that
    // clause, or shared a minute in some other way. With 1440 rows read, 1437 minutes and 2
    // repeated, 1 row is left for this count.
    const std::size_t distinct = run.written.minutes + run.tally.repeatedMinutes;
    // The counts are unsigned: without the comparison a smaller rowsRead would wrap round to a
    // huge number.
    return run.rowsRead > distinct ? run.rowsRead - distinct : 0;
}

// Each clause brings its own leading "; ", so the result goes straight behind the row counts and
// is empty when there is nothing to tell. The caller sets the full stop.
std::string LeftOut(const ImportRun& run)
{
    const ImportRows& t = run.tally;
    std::string out;
    if (Sum(t.poorQuality) > 0)
        out += "; " + Plural(Sum(t.poorQuality), "value", "values") +
               " marked doubtful by their quality flag left out (" +
               PerQuantity(t.poorQuality, false) + ")";
    if (Sum(t.outOfLimits) > 0)
        out += "; " + Plural(Sum(t.outOfLimits), "value", "values") +
               " outside the physical limits left out (" + PerQuantity(t.outOfLimits, false) + ")";
    if (t.seaLevelWithoutTemperature > 0)
        out += "; " +
               Plural(t.seaLevelWithoutTemperature, "sea-level pressure", "sea-level pressures") +
               " without a temperature to turn them back left out";
    // front() needs an hour to be there: ImportMinutes::Finish enters one in the same branch that
    // raises repeatedMinutes. Only the first is written out, so three hours read as that one "and
    // 2 more".
    if (t.repeatedMinutes > 0)
        out += "; " + Plural(t.repeatedMinutes, "reading", "readings") +
               " in the hour the clocks went back (" + HourText(t.repeatedHours.front()) +
               (t.repeatedHours.size() > 1
                    ? " and " + std::to_string(t.repeatedHours.size() - 1) + " more"
                    : std::string()) +
               ") fell on minutes read already, the later kept";
    // Local times without an offset do not show which pass of the repeated hour they belong to,
    // and ImportMinutes::Place does not record them, so they turn up only in this difference.
    if (const std::size_t twice = RowsOnMinutesTwice(run); twice > 0)
        out += "; " + Plural(twice, "row", "rows") +
               " on a minute another row has (a clock set back, a row written twice), the later "
               "kept";
    if (t.otherStations > 0)
        out += "; " + Plural(t.otherStations, "row", "rows") + " of other stations than " +
               run.layout.station + " left out";
    // Depends on the layout and not on a count, so the altitude used is named even when no value
    // was left out.
    if (SeaLevel(run.layout))
        out += "; the sea-level pressure turned back to the station's at " +
               std::to_string(run.layout.altitude) + " m";
    return out;
}

// Clauses come in the order and under the conditions of LeftOut, but each opens with 。 and so
// closes the sentence before it. The last one stays open for the caller to end.
std::string LeftOutJapanese(const ImportRun& run)
{
    const ImportRows& t = run.tally;
    std::string out;
    if (Sum(t.poorQuality) > 0)
        out += "。品質情報が 5 未満の値 " + std::to_string(Sum(t.poorQuality)) + " 個 (" +
               PerQuantity(t.poorQuality, true) + ") は取り込みませんでした";
    if (Sum(t.outOfLimits) > 0)
        out += "。物理的にありえない値 " + std::to_string(Sum(t.outOfLimits)) + " 個 (" +
               PerQuantity(t.outOfLimits, true) + ") は取り込みませんでした";
    if (t.seaLevelWithoutTemperature > 0)
        out += "。温度のない海面気圧 " + std::to_string(t.seaLevelWithoutTemperature) +
               " 個は現地気圧に戻せないため取り込みませんでした";
    if (t.repeatedMinutes > 0)
        out += "。時計が戻った時間帯 (" + HourTextJapanese(t.repeatedHours.front()) +
               (t.repeatedHours.size() > 1
                    ? " ほか " + std::to_string(t.repeatedHours.size() - 1) + " 回"
                    : std::string()) +
               ") の " + std::to_string(t.repeatedMinutes) +
               " 件は同じ時刻の読み取りと重なり、後のものを残しました";
    if (const std::size_t twice = RowsOnMinutesTwice(run); twice > 0)
        out += "。" + std::to_string(twice) +
               " 行はほかの行と同じ時刻にあたり (時計の戻し、二重の書き込み)、後のものを残しました";
    if (t.otherStations > 0)
        out += "。" + run.layout.station + " 以外の観測所の " + std::to_string(t.otherStations) +
               " 行は取り込みませんでした";
    if (SeaLevel(run.layout))
        out +=
            "。海面気圧を標高 " + std::to_string(run.layout.altitude) + " m の現地気圧に戻しました";
    return out;
}

// A negative column means the problem names no single cell, and the result is then empty.
std::string ProblemCell(const ImportRun& run)
{
    const RowProblem& p = run.tally.firstProblem;
    return p.column >= 0 ? "column " + ColumnName(run.layout, p.column) : std::string();
}

} // namespace

// Gives one reason, the most exact first: the first row problem with its line and cell, then
// values dropped by limits or quality flags, then rows of other stations. When none applies, only
// the plain statement and its ending remain.
std::string NoRowText(const ImportRun& run)
{
    const RowProblem& p = run.tally.firstProblem;
    std::string text = "No row of the file could be read";
    if (run.skipped > 0)
        text += " (" + LinesText(run.skippedLines, run.skipped) + ")";
    // Lines are numbered from 1, so 0 means no row problem was recorded. A file with both a bad
    // cell and dropped values is explained by the cell.
    if (p.line > 0) {
        text += ": line " + std::to_string(p.line);
        // An empty cell is called empty, as quoting it would show only a pair of quotes. Without a
        // column the text goes from the line number straight to what was expected.
        if (p.column >= 0)
            text += ", " + ProblemCell(run) +
                    (p.cell.empty() ? " is empty" : " holds '" + p.cell + "'");
        text += " where " + p.english + " was expected";
    } else if (Sum(run.tally.outOfLimits) + Sum(run.tally.poorQuality) > 0) {
        text += ": every value is outside the physical limits or marked doubtful";
    } else if (run.tally.otherStations > 0) {
        text += ": every row is of another station than " + run.layout.station;
    }
    return text + "; nothing was imported.";
}

// Chooses the reason as NoRowText does, but the word order differs: what was expected comes last,
// joined by "が、" either to the state of the cell or, without a column, directly to the line
// number.
std::string NoRowTextJapanese(const ImportRun& run)
{
    const RowProblem& p = run.tally.firstProblem;
    std::string text = "ファイルのどの行も読めませんでした";
    if (run.skipped > 0)
        text += " (" + LinesTextJapanese(run.skippedLines, run.skipped) + ")";
    if (p.line > 0) {
        text += "。" + std::to_string(p.line) + " 行目";
        if (p.column >= 0)
            text += "の列 " + ColumnName(run.layout, p.column) +
                    (p.cell.empty() ? " は空です" : " は「" + p.cell + "」です");
        text += "が、" + p.japanese + "が必要です";
    } else if (Sum(run.tally.outOfLimits) + Sum(run.tally.poorQuality) > 0) {
        text += "。どの値も物理的にありえないか、品質情報で疑わしいとされています";
    } else if (run.tally.otherStations > 0) {
        text += "。どの行も " + run.layout.station + " 以外の観測所のものです";
    }
    return text + "。何も取り込んでいません。";
}

// rowsRead does not include the skipped rows, so the first number is the sum of the two: 1438 read
// and 2 skipped are announced as "1440 rows read". The clauses carry no full stop, so it is added
// once at the very end.
std::string ImportSummaryLine(const ImportRun& run)
{
    const ImportWriteResult& w = run.written;
    std::string line = Plural(run.rowsRead + run.skipped, "row", "rows") +
                       " read: " + Plural(w.written, "minute", "minutes") + " written into " +
                       Plural(w.files, "file", "files") + ", " + std::to_string(w.alreadyThere) +
                       " already there, " + std::to_string(run.skipped) + " skipped";
    if (run.skipped > 0)
        line += " (" + LinesText(run.skippedLines, run.skipped) + ")";
    line += LeftOut(run);
    // Only the first day is named and the others are counted: three files read as the first date
    // "and 2 more".
    if (!w.leftAlone.empty())
        line += "; " + Plural(w.leftAloneMinutes, "minute", "minutes") +
                " not written: " + "the file of " + IsoDate(w.leftAlone.front()) +
                (w.leftAlone.size() > 1 ? " and " + std::to_string(w.leftAlone.size() - 1) + " more"
                                        : std::string()) +
                " has lines that do not end in CR LF";
    // Kept in a list apart from leftAlone, so a run that met both kinds of file gets both clauses,
    // each with its own number of minutes.
    if (!w.readOnly.empty())
        line += "; " + Plural(w.readOnlyMinutes, "minute", "minutes") +
                " not written: the file of " + IsoDate(w.readOnly.front()) +
                (w.readOnly.size() > 1 ? " and " + std::to_string(w.readOnly.size() - 1) + " more"
                                       : std::string()) +
                " is read-only and left as it is";
    return line + '.';
}

// The skipped lines belong inside the bracket opened with the counts, so it is closed only after
// them. LeftOutJapanese has to follow the bracket, since its clauses start with 。.
std::string ImportSummaryLineJapanese(const ImportRun& run)
{
    const ImportWriteResult& w = run.written;
    std::string line = std::to_string(run.rowsRead + run.skipped) + " 行を読み、" +
                       std::to_string(w.written) + " 分のデータを " + std::to_string(w.files) +
                       " 個のファイルに書き込みました (既にあった分 " +
                       std::to_string(w.alreadyThere) + "、読めなかった行 " +
                       std::to_string(run.skipped);
    if (run.skipped > 0)
        line += ": " + LinesTextJapanese(run.skippedLines, run.skipped);
    line += ")";
    line += LeftOutJapanese(run);
    if (!w.leftAlone.empty())
        line += "。" + IsoDate(w.leftAlone.front()) +
                (w.leftAlone.size() > 1 ? " ほか " + std::to_string(w.leftAlone.size() - 1) + " 日"
                                        : std::string()) +
                " のファイルは行末が CR LF でない行があるため、" +
                std::to_string(w.leftAloneMinutes) + " 分を書き込みませんでした";
    if (!w.readOnly.empty())
        line += "。" + IsoDate(w.readOnly.front()) +
                (w.readOnly.size() > 1 ? " ほか " + std::to_string(w.readOnly.size() - 1) + " 日"
                                       : std::string()) +
                " のファイルは読み取り専用のためそのままにし、" +
                std::to_string(w.readOnlyMinutes) + " 分を書き込みませんでした";
    return line + "。";
}

// Entries end with their own newline, so the text can be printed as it is. Encoding, delimiter,
// header, columns, time form, rows and minutes are there on every call, the others only when they
// have something to say.
std::string ImportFindings(const ImportRun& run)
{
    const ImportLayout& l = run.layout;
    const ImportRows& t = run.tally;
    std::string out;
    out += std::string("encoding: ") + ImportEncodingName(l.encoding) + '\n';
    out += std::string("delimiter: ") + DelimiterName(l.delimiter) +
           (l.decimalComma ? ", decimal comma" : ", decimal point") + '\n';
    std::string header = "none";
    if (l.headerLine > 0)
        header = l.firstHeaderLine > 0 && l.firstHeaderLine < l.headerLine
                     ? "lines " + std::to_string(l.firstHeaderLine) + " to " +
                           std::to_string(l.headerLine)
                     : "line " + std::to_string(l.headerLine);
    out += "header: " + header + '\n';
    out += "columns: time " + ColumnText(l, ImportColumn::Time);
    // Without a Date column the time column serves for the date too, so nothing is printed here
    // instead of a misleading "date none".
    if (l.columns[std::size_t(ImportColumn::Date)] >= 0)
        out += ", date " + ColumnText(l, ImportColumn::Date);
    out += ", temperature " + ColumnText(l, ImportColumn::Temperature) + ", humidity " +
           ColumnText(l, ImportColumn::Humidity) + ", pressure " +
           ColumnText(l, ImportColumn::Pressure) + '\n';
    for (const std::string& choice : l.choices)
        out += "chosen: " + choice + '\n';
    if (SeaLevel(l))
        out += "pressure: reduced to sea level, turned back to the station's at " +
               std::to_string(l.altitude) + " m\n";
    if (!l.station.empty())
        out += "station: " + l.station + '\n';
    out += "time: " + l.timeForm + '\n';
    out += "rows: " + std::to_string(run.rowsRead) + " read, " + std::to_string(run.skipped) +
           " skipped";
    if (run.skipped > 0)
        out += " (" + LinesText(run.skippedLines, run.skipped) + ")";
    out += '\n';
    if (Sum(t.poorQuality) > 0)
        out += "quality flags: " + Plural(Sum(t.poorQuality), "value", "values") +
               " below 5 left out (" + PerQuantity(t.poorQuality, false) + ")\n";
    if (Sum(t.outOfLimits) > 0)
        out += "physical limits: " + Plural(Sum(t.outOfLimits), "value", "values") +
               " outside left out (" + PerQuantity(t.outOfLimits, false) + ")\n";
    if (t.otherStations > 0)
        out += "other stations: " + Plural(t.otherStations, "row", "rows") + " left out\n";
    if (t.repeatedMinutes > 0)
        out += "clocks went back: " + HourText(t.repeatedHours.front()) + ", " +
               Plural(t.repeatedMinutes, "reading", "readings") +
               " on minutes read already, the later kept\n";
    const ImportWriteResult& w = run.written;
    // With no minute at all there is no first or last day to name.
    if (w.minutes > 0)
        out += "days: " + IsoDate(w.firstDay) + " to " + IsoDate(w.lastDay) + '\n';
    out += "minutes: " + std::to_string(w.minutes) + " (" + std::to_string(w.written) +
           " to write into " + Plural(w.files, "file", "files") + ", " +
           std::to_string(w.alreadyThere) + " already there)\n";
    return out;
}

namespace {

// Separate from the tally notices because ImportFindingsJapanese puts the time form and the row
// counts between the two groups. The notices have no newline; a caller that builds running text
// adds it.
std::vector<std::string> LayoutNoticesJapanese(const ImportLayout& l)
{
    std::vector<std::string> notices;
    for (const std::string& choice : l.choicesJapanese)
        notices.push_back("選んだ列: " + choice);
    if (SeaLevel(l))
        notices.push_back("気圧の種類: 海面気圧。標高 " + std::to_string(l.altitude) +
                          " m の現地気圧に戻します");
    if (!l.station.empty())
        notices.push_back("観測所: " + l.station);
    return notices;
}

// Serves both the findings text and the window's list, so a change of wording here reaches both.
// As in LeftOut, repeatedHours must not be empty when repeatedMinutes is above zero.
std::vector<std::string> TallyNoticesJapanese(const ImportRows& t)
{
    std::vector<std::string> notices;
    if (Sum(t.poorQuality) > 0)
        notices.push_back("品質情報: 5 未満の値 " + std::to_string(Sum(t.poorQuality)) +
                          " 個を除きます (" + PerQuantity(t.poorQuality, true) + ")");
    if (Sum(t.outOfLimits) > 0)
        notices.push_back("範囲外の値: " + std::to_string(Sum(t.outOfLimits)) + " 個を除きます (" +
                          PerQuantity(t.outOfLimits, true) + ")");
    if (t.otherStations > 0)
        notices.push_back("ほかの観測所: " + std::to_string(t.otherStations) + " 行を除きます");
    if (t.repeatedMinutes > 0)
        notices.push_back("時計が戻った時間帯: " + HourTextJapanese(t.repeatedHours.front()) +
                          "、" + std::to_string(t.repeatedMinutes) +
                          " 件が同じ時刻と重なり、後のものを残します");
    return notices;
}

} // namespace

// Time, temperature, humidity and pressure get a line each, where ImportFindings puts all columns
// on one.
std::string ImportFindingsJapanese(const ImportRun& run)
{
    const ImportLayout& l = run.layout;
    const ImportRows& t = run.tally;
    std::string out;
    out += std::string("文字コード: ") + ImportEncodingName(l.encoding) + '\n';
    // Whatever is neither semicolon nor tab is called a comma, so a further delimiter needs its
    // own branch here; the English text takes the name from DelimiterName.
    const char* delimiter = l.delimiter == ';'    ? "セミコロン"
                            : l.delimiter == '\t' ? "タブ"
                                                  : "カンマ";
    out += std::string("区切り: ") + delimiter +
           (l.decimalComma ? "、小数点はカンマ" : "、小数点はピリオド") + '\n';
    std::string header = "なし";
    if (l.headerLine > 0)
        header =
            l.firstHeaderLine > 0 && l.firstHeaderLine < l.headerLine
                ? std::to_string(l.firstHeaderLine) + "～" + std::to_string(l.headerLine) + " 行目"
                : std::to_string(l.headerLine) + " 行目";
    out += "見出し: " + header + '\n';
    out += "時刻: " + ColumnTextJapanese(l, ImportColumn::Time);
    if (l.columns[std::size_t(ImportColumn::Date)] >= 0)
        out += "、日付: " + ColumnTextJapanese(l, ImportColumn::Date);
    out += '\n';
    out += "温度: " + ColumnTextJapanese(l, ImportColumn::Temperature) + '\n';
    out += "湿度: " + ColumnTextJapanese(l, ImportColumn::Humidity) + '\n';
    out += "気圧: " + ColumnTextJapanese(l, ImportColumn::Pressure) + '\n';
    for (const std::string& notice : LayoutNoticesJapanese(l))
        out += notice + '\n';
    out += "時刻の形: " + l.timeFormJapanese + '\n';
    out += "行: " + std::to_string(run.rowsRead) + " 行を読み、" + std::to_string(run.skipped) +
           " 行は読めません";
    if (run.skipped > 0)
        out += " (" + LinesTextJapanese(run.skippedLines, run.skipped) + ")";
    out += '\n';
    for (const std::string& notice : TallyNoticesJapanese(t))
        out += notice + '\n';
    const ImportWriteResult& w = run.written;
    if (w.minutes > 0)
        out += "期間: " + IsoDate(w.firstDay) + "～" + IsoDate(w.lastDay) + '\n';
    out += "分: " + std::to_string(w.minutes) + " (" + std::to_string(w.files) +
           " 個のファイルに " + std::to_string(w.written) + " 分を書き込み、既にあった分 " +
           std::to_string(w.alreadyThere) + ")\n";
    return out;
}

// Keeps the order of the findings text, layout before tally. The second list is a temporary that
// lives until the loop ends, so its strings can be moved out and not copied.
std::vector<std::string> ImportNoticesJapanese(const ImportRun& run)
{
    std::vector<std::string> notices = LayoutNoticesJapanese(run.layout);
    for (std::string& notice : TallyNoticesJapanese(run.tally))
        notices.push_back(std::move(notice));
    return notices;
}
