/*
 * Loads one day or a period straight from the readings folder and writes it as JSON statistics or
 * as CSV. RunReport picks the loader from the date argument, hands the result to one of four
 * formatters and passes the finished text on for writing. The formatters only build strings, so
 * they work without files. They share the small Append helpers, which add to the end of one string
 * and rely on the caller for the separators around them.
 */
#include "headless_report.h"

#include "command_line.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::string General9(float value)
{
    // std::to_chars does not follow the C locale, which QCoreApplication takes from the
    // environment; %g would write a decimal comma under some locales.
    char buffer[32];
    // Nine significant digits are enough to read the same float back. The longest result, such as
    // -1.17549435e-38, is far below 32 characters, and no terminator is written, so the string
    // ends at result.ptr.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

// Adds one member without a comma before or after it; the caller places those and closes the outer
// object.
void AppendExtremes(std::string& out, const ReadingExtremes& e)
{
    const std::pair<const char*, float> fields[] = {
        {"maxTemperature", e.maxTemperature},
        {"maxHumidity", e.maxHumidity},
        {"maxPressure", e.maxPressure},
        {"minTemperature", e.minTemperature},
        {"minHumidity", e.minHumidity},
        {"minPressure", e.minPressure},
        {"maxSeaLevelPressure", e.maxSeaLevelPressure},
        {"minSeaLevelPressure", e.minSeaLevelPressure},
    };
    out += "\"extremes\":{";
    for (const auto& [name, value] : fields) {
        // Only the first field finds the brace at the end: each value ends in a digit or in the
        // last letter of null.
        if (out.back() != '{')
            out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += JsonNumber(value);
    }
    out += '}';
}

// Works for 0 to 99 only: 7 gives "07", while 100 would give a colon as its first character.
void AppendTwoDigits(std::string& out, int value)
{
    out += char('0' + value / 10);
    out += char('0' + value % 10);
}

void AppendDate(std::string& out, Date date)
{
    const DateParts d = SplitDate(date);
    char year[8];
    std::snprintf(year, sizeof year, "%04d", d.year);
    out += year;
    out += '-';
    AppendTwoDigits(out, d.month);
    out += '-';
    AppendTwoDigits(out, d.day);
}

// Puts a comma before each value, so the time column must already be in place; it also ends the
// line.
void AppendRow(std::string& out, std::initializer_list<float> values)
{
    for (const float v : values) {
        out += ',';
        out += CsvNumber(v);
    }
    out += '\n';
}

void Complain(const QString& message)
{
    std::fprintf(stderr, "vantrel: %s\n", message.toLocal8Bit().constData());
}

// Writes the whole text to stdout, or to `path` through a temporary file in the same folder
// that replaces it only once everything is written.
int WriteOutput(const QString& path, const std::string& text)
{
    // Output to stdout is buffered, so a full disk may show only at the flush; both results count.
    if (path == QLatin1String("-")) {
        const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                        std::fflush(stdout) == 0;
        return ok ? 0 : 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Complain(QStringLiteral("cannot write '%1': %2").arg(path, file.errorString()));
        return 1;
    }
    file.write(text.data(), qint64(text.size()));
    // Qt 6.4's commit does not notice buffered bytes that could not be written.
    if (!file.flush() || !file.commit()) {
        Complain(QStringLiteral("cannot write '%1': %2").arg(path, file.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

// JSON has no notation for NaN or infinity, so those become null.
std::string JsonNumber(float value)
{
    return std::isfinite(value) ? General9(value) : std::string("null");
}

// Unlike in JSON, a value that is not finite is kept as to_chars spells it, such as nan or inf.
std::string CsvNumber(float value)
{
    return General9(value);
}

std::string DayStatsJson(LoadStatus status, const DaySeries& day)
{
    int present = 0;
    // Summing the flags counts minutes only as long as each one is 0 or 1.
    for (const std::uint8_t p : day.present)
        present += p;
    std::string out = "{\"mode\":\"day\",\"status\":\"";
    out += LoadStatusName(status);
    out += "\",\"presentMinutes\":" + std::to_string(present) + ',';
    AppendExtremes(out, day.extremes);
    out += "}\n";
    return out;
}

std::string PeriodStatsJson(LoadStatus status, int dayCount, std::span<const PeriodBin> bins,
                            const ReadingExtremes& extremes)
{
    std::string out = "{\"mode\":\"period\",\"status\":\"";
    out += LoadStatusName(status);
    out += "\",\"dayCount\":" + std::to_string(dayCount);
    // For a period that is too long the object stops after dayCount. The comma belongs to the
    // optional part, so both forms stay valid JSON.
    if (status != PeriodTooLong) {
        int present = 0;
        for (const PeriodBin& b : bins)
            present += b.present;
        out += ",\"presentBins\":" + std::to_string(present) + ',';
        AppendExtremes(out, extremes);
    }
    out += "}\n";
    return out;
}

std::string DayCsv(const DaySeries& day)
{
    std::string out = "time,temperature,humidity,pressure,sea_level_pressure\n";
    for (int i = 0; i < kMinutesPerDay; ++i) {
        // A minute without a reading gets no row, so the times can jump and a day with none gives
        // the header alone.
        if (!day.present[std::size_t(i)])
            continue;
        // The index is the minute of the day: 125 becomes 02:05.
        AppendTwoDigits(out, i / 60);
        out += ':';
        AppendTwoDigits(out, i % 60);
        const auto k = std::size_t(i);
        AppendRow(out,
                  {day.temperature[k], day.humidity[k], day.pressure[k], day.seaLevelPressure[k]});
    }
    return out;
}

// `start` must be the day of bins[0], since each row's date and time come from the bin's index
// alone.
std::string PeriodCsv(Date start, std::span<const PeriodBin> bins)
{
    std::string out = "time,min_temperature,max_temperature,min_humidity,max_humidity,"
                      "min_pressure,max_pressure,sea_level_at_min_pressure,"
                      "sea_level_at_max_pressure\n";
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const PeriodBin& b = bins[i];
        if (!b.present)
            continue;
        // The index splits into whole days and a bin within the day: kBinsPerDay + 13 is bin 13 of
        // the second day.
        const int bin = int(i % kBinsPerDay);
        AppendDate(out, start + std::chrono::days{i / kBinsPerDay});
        out += ' ';
        // Twelve bins make an hour, five minutes each: bin 150 is 150 / 12 = 12 hours and 6 * 5 =
        // 30 minutes, written 12:30.
        AppendTwoDigits(out, bin / 12);
        out += ':';
        AppendTwoDigits(out, bin % 12 * 5);
        AppendRow(out,
                  {b.minTemperature, b.maxTemperature, b.minHumidity, b.maxHumidity, b.minPressure,
                   b.maxPressure, b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure});
    }
    return out;
}

int RunReport(const CommandLine& cl)
{
    // Folder and date are dereferenced without a test, so the command line must have been checked
    // to hold both.
    const std::string folder = QFile::encodeName(*cl.folder).toStdString();
    const DateArgument& date = *cl.date;
    const bool stats = cl.action == CommandAction::Stats;
    std::string text;
    if (!date.period) {
        auto day = std::make_unique<DaySeries>();
        const DateParts d = SplitDate(date.first);
        const LoadStatus status = LoadDaySeries(folder, d.year, d.month, d.day, cl.altitude, *day);
        text = stats ? DayStatsJson(status, *day) : DayCsv(*day);
    } else {
        std::vector<PeriodBin> bins;
        ReadingExtremes extremes;
        int dayCount = 0;
        const LoadStatus status = LoadPeriodSeries(folder, date.first, date.second, cl.altitude,
                                                   bins, extremes, dayCount);
        // Statistics can describe a period that is too long through its status and day count; CSV
        // has no place for that, so it ends with a message and code 2.
        if (stats) {
            text = PeriodStatsJson(status, dayCount, bins, extremes);
        } else if (status == PeriodTooLong) {
            Complain(QStringLiteral("the period has %1 days; at most %2 can be loaded.")
                         .arg(dayCount)
                         .arg(kMaxPeriodDays));
            return 2;
        } else {
            // The two dates may come in either order; the rows are dated from the earlier one.
            text = PeriodCsv(std::min(date.first, date.second), bins);
        }
    }
    return stats ? WriteOutput(QStringLiteral("-"), text) : WriteOutput(cl.outputPath, text);
}
