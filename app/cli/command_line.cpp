/*
 * Turns the argument list into a checked CommandLine or a one-line error, and holds the strict
 * parsers for numbers, dates and sizes that it is built from. ParseCommandLine reads the options,
 * settles the action, then the folder and dates, and lastly the options whose meaning depends on
 * those; the import commands branch off early with rules of their own. The first failing check
 * ends the work, so the order of the checks decides which message the user sees. SelectionOf
 * translates the finished dates and flags into the selection the graph modes use, and the parser
 * itself calls it to find the limit of --scroll. Apart from asking the file system whether paths
 * exist, the code here changes nothing outside the result.
 */
#include "command_line.h"

#include "command_line_stations.h"

#include "graph_mode_factory.h"
#include "long_range.h"
#include "long_range_zoom.h"
#include "minute_joins.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <charconv>
#include <chrono>
#include <utility>

namespace {

// Accepts a non-empty run of ASCII digits that fits an int. Leading zeros are fine, so "007" gives
// 7, which the two-digit months and days of dates need.
bool ParseDigits(std::string_view text, int& out)
{
    if (text.empty())
        return false;
    // from_chars alone would take a leading minus sign, so "-5" has to be turned away here.
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    // After the loop the text is digits throughout, so what can still fail is the size of the
    // number: "99999999999" comes back as result_out_of_range and out keeps its earlier value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Completes the sentence "--date: '...' is not ..." in ParseCommandLine, hence the article at the
// start and no full stop at the end.
const char kDateForm[] = "a date YYYY-MM-DD or a period YYYY-MM-DD..YYYY-MM-DD";

} // namespace

// Both bounds are inclusive: with 1 to 24, "24" gives 24, while "25", "", " 5" and "+5" give
// nullopt. Callers can store the result directly in an optional field and test that field for
// failure.
std::optional<int> ParseBounded(const QString& text, int low, int high)
{
    const QByteArray bytes = text.toLatin1();
    int value = 0;
    // toLatin1 either drops a character it cannot represent or puts a question mark for it. The
    // size comparison catches the first case and the digit test the second, so such text cannot
    // pass as a shorter number. The range is compared last because value means something only once
    // ParseDigits has succeeded.
    if (text.size() != bytes.size() ||
        !ParseDigits(std::string_view(bytes.constData(), std::size_t(bytes.size())), value) ||
        value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<Date> ParseDate(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    // The length test must stay first: the indexing and the substr calls after it rely on there
    // being exactly ten characters. It also refuses unpadded forms such as 2024-1-5.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !ParseDigits(text.substr(0, 4), y) || !ParseDigits(text.substr(5, 2), m) ||
        !ParseDigits(text.substr(8, 2), d))
        return std::nullopt;
    // Building the date checks nothing, so 2023-02-29 or month 13 gets this far with perfectly
    // good digits; ok() is what rejects them, and it has to come before the conversion to Date.
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month(unsigned(m)),
                                          std::chrono::day(unsigned(d))};
    if (!ymd.ok())
        return std::nullopt;
    return Date{ymd};
}

// Splits at the first ".." and leaves both halves to ParseDate. The dates keep the order they were
// typed in, so code that measures the span must take the absolute difference. The same date
// written twice, D..D, still counts as a period, which matters to the options that insist on one
// day or on a period.
std::optional<DateArgument> ParseDateArgument(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    if (text.size() != bytes.size()) // not Latin-1: cannot be a date
        return std::nullopt;
    const std::size_t dots = view.find("..");
    if (dots == std::string_view::npos) {
        const auto day = ParseDate(view);
        if (!day)
            return std::nullopt;
        // A single day fills both ends, so first and second can be subtracted without asking
        // whether a period was given.
        return DateArgument{*day, *day, false};
    }
    // In "2024-01-01..2024-01-31" dots is 10 and the second half starts at 12. With nothing after
    // the dots the second half is an empty view, and with three dots it starts with a dot;
    // ParseDate refuses both.
    const auto first = ParseDate(view.substr(0, dots));
    const auto second = ParseDate(view.substr(dots + 2));
    if (!first || !second)
        return std::nullopt;
    return DateArgument{*first, *second, true};
}

// Splits at the first lower-case x: "1600x600" gives 1600 and 600. "1600X600" has no separator,
// and "10x20x30" leaves "20x30" as the height, which fails the digits test.
std::optional<QSize> ParseSize(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    if (x < 0)
        return std::nullopt;
    const auto w = ParseBounded(text.left(x), 1, 16384);
    const auto h = ParseBounded(text.mid(x + 1), 1, 16384);
    if (!w || !h)
        return std::nullopt;
    return QSize(*w, *h);
}

namespace {

// Carries ParseCommandLine's local options to ParseImportOptions by reference, so it must not
// outlive that call. The members share one type and the caller fills them by position: swapping
// two of them, here or in the call, would still compile and read the wrong option.
struct ImportOptions
{
    const QCommandLineOption& folder;
    const QCommandLineOption& date;
    const QCommandLineOption& import;
    const QCommandLineOption& map;
    const QCommandLineOption& units;
    const QCommandLineOption& dryRun;
    const QCommandLineOption& altitude;
};

// Fills the caller's result in place and also returns a copy of it, so that the caller can return
// the call directly. After an error the command line is left partly filled and must not be used.
CommandLineResult ParseImportOptions(const QCommandLineParser& parser, const ImportOptions& o,
                                     CommandLineResult& result)
{
    CommandLine& cl = result.commandLine;
    cl.action = CommandAction::Import;
    cl.importFile = parser.value(o.import);
    cl.dryRun = parser.isSet(o.dryRun);
    const QString dir = parser.value(o.folder);
    // The chain keeps the first complaint: a missing --folder is reported before a folder that
    // does not exist, and both before a stray --date or an empty file name.
    if (!parser.isSet(o.folder))
        result.error = QStringLiteral("--import needs --folder DIR, the folder to add to.");
    else if (dir.isEmpty() || !QFileInfo(dir).isDir())
        result.error = QStringLiteral("--folder: '%1' is not an existing folder.").arg(dir);
    else if (parser.isSet(o.date))
        result.error = QStringLiteral("--import takes every row of the file; it goes without "
                                      "--date.");
    else if (cl.importFile.isEmpty())
        result.error = QStringLiteral("--import needs the file to read.");
    if (!result.ok())
        return result;
    cl.folder = dir;
    // Both parsers write into the same importOverrides and return an error text that is empty on
    // success. They share one signature, which lets the list hold them as one pair type. A bad
    // --map is reported before a bad --units.
    for (const auto& [option, read] :
         {std::pair{&o.map, &ParseImportMap}, std::pair{&o.units, &ParseImportUnits}}) {
        if (!parser.isSet(*option))
            continue;
        const std::string error = read(parser.value(*option).toStdString(), cl.importOverrides);
        if (!error.empty()) {
            result.error = QString::fromStdString(error);
            return result;
        }
    }
    // Goes into importOverrides and not into cl.altitude, whose default of 173 could not show
    // whether the option was given. Left unset, it lets RunImportCommand take the altitude from
    // the profile instead.
    if (parser.isSet(o.altitude)) {
        // The altitude a sea-level pressure in the export is turned back with.
        const auto metres = ParseBounded(parser.value(o.altitude), kMinAltitude, kMaxAltitude);
        if (!metres) {
            result.error = QStringLiteral("--altitude: '%1' is not a whole number 0 to %2.")
                               .arg(parser.value(o.altitude))
                               .arg(kMaxAltitude);
            return result;
        }
        cl.importOverrides.altitude = *metres;
    }
    // A list of what is refused, looked up by the names registered in ParseCommandLine. A new
    // option that makes no sense for an import has to be added here, or it would be accepted and
    // ignored. The check comes after the import's own values, so a faulty --map is reported before
    // a misplaced --zoom.
    for (const char* other :
         {"stats", "csv", "export", "site", "long", "years", "history", "size", "press-mode",
          "scroll", "zoom", "join", "with", "names", "altitudes"}) {
        if (parser.isSet(QString::fromLatin1(other))) {
            result.error =
                QStringLiteral("--%1 does not go with --import.").arg(QLatin1String(other));
            return result;
        }
    }
    return result;
}

} // namespace

// The limits and defaults in this text are typed by hand, while ParseCommandLine checks against
// constants such as kMaxLongRangeDays, kMaxAltitude and kZoomSteps. Changing a constant therefore
// does not change the help, and the two have to be edited together.
QString CommandLineHelp()
{
    return QStringLiteral(
        "Usage: vantrel [--folder DIR] [--date D[..D]]\n"
        "       vantrel --folder DIR --date D[..D] (--stats | --csv FILE|- | --export FILE.png)\n"
        "       vantrel --folder DIR --date D1..D2 --long (--stats | --csv FILE|- | --export "
        "FILE.png [--zoom fit|N])\n"
        "       vantrel --folder DIR --date D1..D2 --years (--stats | --csv FILE|- | --export "
        "FILE.png)\n"
        "       vantrel --folder DIR --date D --history [--csv FILE|- | --export FILE.png]\n"
        "       vantrel --folder DIR --site OUT [--date D] [--altitude M] [--size WxH]\n"
        "       vantrel --folder DIR --import FILE [--map NAME=VALUE,...] [--units "
        "NAME=UNIT,...] [--altitude M] [--dry-run]\n"
        "       vantrel --folder DIR --undo-import\n"
        "       vantrel ... --with DIR2 [--with DIR3 ...] [--names A,B,...] [--altitudes "
        "M,M,...]\n"
        "\n"
        "Without --stats, --csv, --export or --site the viewer starts, showing DIR and the\n"
        "date.\n"
        "\n"
        "  --folder DIR       the folder of the daily readings files vantrelYYYYMMDD.csv\n"
        "  --date D[..D]      one day YYYY-MM-DD, or a period of up to 60 days D1..D2\n"
        "  --long             a long range of up to 36600 days, a summary per day: --csv\n"
        "                     writes the daily summaries, --stats the records\n"
        "  --years            the calendar years of a period of up to 36600 days side by\n"
        "                     side: --csv writes a row per calendar day (normal, lowest,\n"
        "                     highest), --stats each year's figures, day classes and runs\n"
        "  --history          one day over the same calendar day in the folder's other\n"
        "                     years: --csv adds their lowest, highest and mean per minute;\n"
        "                     without an output, the viewer shows them for this run\n"
        "  --stats            print a JSON summary of the loaded readings\n"
        "  --csv FILE|-       write the loaded readings as CSV to FILE, or to stdout\n"
        "  --altitude M       station altitude in metres, 0 to 3333 (default 173)\n"
        "  --export FILE.png  paint the graphs into a PNG file\n"
        "  --site OUT         write the station's web page into the folder OUT: index.html\n"
        "                     and its pictures of the day D (default today), the day\n"
        "                     before, 7 and 60 days, a year and every day since the\n"
        "                     first file, and the records; only what changed is painted\n"
        "  --import FILE      add another logger's export (CSV, semicolons or tabs; UTF-8,\n"
        "                     CP932 or UTF-16) to the daily files of DIR; a minute DIR\n"
        "                     already has is left as it is\n"
        "  --map NAME=VALUE   columns by number or header: time, date, temperature,\n"
        "                     humidity, pressure (=none leaves one out); and encoding=,\n"
        "                     delimiter=comma|semicolon|tab, decimal=point|comma,\n"
        "                     dates=dmy|mdy where detection guesses wrong; station=NAME\n"
        "                     takes one station of a file of several; pressure-kind=\n"
        "                     station|sea-level where the header does not say (a sea-level\n"
        "                     pressure is turned back with --altitude, else 標高)\n"
        "  --units NAME=UNIT  temperature=C|F, pressure=hPa|kPa|Pa|inHg|mmHg\n"
        "  --dry-run          print what --import found and would write; write nothing\n"
        "  --undo-import      take the last import out of DIR: the files it made and the\n"
        "                     lines it added, refused when one of them has changed since\n"
        "  --with DIR         another logger's folder shown with the main one (a day, a\n"
        "                     period, a long range; up to 7 times, each one a station in\n"
        "                     the legend's order): --csv adds its columns suffixed _2,\n"
        "                     _3, ..., --stats its figures and its differences from the\n"
        "                     main folder, --export and --site paint it, the page adds a\n"
        "                     table of the last readings\n"
        "  --names A,B,...    the names of the main folder and each --with in order\n"
        "                     (default: each folder's own name)\n"
        "  --altitudes M,...  their altitudes in order, 0 to 3333; an empty entry is the\n"
        "                     main folder's altitude (the first one sets it, as --altitude\n"
        "                     does; both given must agree; the viewer keeps its own)\n"
        "  --size WxH         size of the exported picture, or of each of the site's\n"
        "                     pictures (default 1600x600)\n"
        "  --press-mode 0|1|2 pressure shown: measured, sea level, both\n"
        "  --scroll N         first hour (day), first day (period) or first month (long)\n"
        "                     shown; a long range without --zoom then has the widest\n"
        "                     whole pixels a day that fit, at least one\n"
        "  --zoom fit|N       a long range whole (fit, the default) or at N pixels a day\n"
        "                     (1 to 24)\n"
        "  --join N|auto      join a day's readings up to N minutes apart (1 to 180), or\n"
        "                     up to the day's usual spacing and a tenth more, at most\n"
        "                     180 (auto); each --with at its own spacing at least\n"
        "  --help             this text\n"
        "  --version          the program's version\n");
}

// The blocks build on one another: the action decides which options are allowed, the folder and
// date checks let later blocks read cl.date, and --scroll needs the range flags. Moving a block
// can make it read a field not filled yet. When an option that takes one value is repeated,
// value() gives the last one.
CommandLineResult ParseCommandLine(const QStringList& arguments)
{
    CommandLineResult result;
    CommandLine& cl = result.commandLine;
    // Returns a copy of result with the message set, so "return fail(...)" ends the parsing in one
    // statement. Whatever was already stored in the command line stays there beside the error.
    auto fail = [&](const QString& message) {
        result.error = message;
        return result;
    };

    QCommandLineParser parser;
    // Lets "-folder DIR" mean the same as "--folder DIR". By default Qt would read it as the run
    // of one-letter options -f, -o, -l and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption folder(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption date(QStringLiteral("date"), QString(), QStringLiteral("D"));
    const QCommandLineOption stats(QStringLiteral("stats"));
    const QCommandLineOption longRange(QStringLiteral("long"));
    const QCommandLineOption years(QStringLiteral("years"));
    const QCommandLineOption history(QStringLiteral("history"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption altitude(QStringLiteral("altitude"), QString(), QStringLiteral("M"));
    const QCommandLineOption exportPng(QStringLiteral("export"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption site(QStringLiteral("site"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption pressMode(QStringLiteral("press-mode"), QString(),
                                       QStringLiteral("MODE"));
    const QCommandLineOption scroll(QStringLiteral("scroll"), QString(), QStringLiteral("N"));
    const QCommandLineOption join(QStringLiteral("join"), QString(), QStringLiteral("N"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QString(), QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption import(QStringLiteral("import"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption map(QStringLiteral("map"), QString(), QStringLiteral("MAP"));
    const QCommandLineOption units(QStringLiteral("units"), QString(), QStringLiteral("UNITS"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption undoImport(QStringLiteral("undo-import"));
    const QCommandLineOption with(QStringLiteral("with"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption names(QStringLiteral("names"), QString(), QStringLiteral("NAMES"));
    const QCommandLineOption altitudes(QStringLiteral("altitudes"), QString(),
                                       QStringLiteral("M,M,..."));
    // An option that is declared above but missing from this list is unknown to the parser, and
    // using it would be a parse error.
    parser.addOptions({folder,   date,      stats,     longRange, years,     history, csv,
                       altitude, exportPng, site,      size,      pressMode, scroll,  join,
                       zoom,     help,      version,   import,    map,       units,   dryRun,
                       with,     names,     altitudes, undoImport});

    // parse() reports failure to its caller, whereas QCommandLineParser::process() would show the
    // message and end the program itself. Unknown options and missing values end up here.
    if (!parser.parse(arguments))
        return fail(parser.errorText() + QStringLiteral(" See vantrel --help."));
    // Catches, for example, "--date 2024-01-01 2024-01-31": the first date is the option's value
    // and the second is left over as a positional argument.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument '%1'; every value follows its option. "
                                   "See vantrel --help.")
                        .arg(parser.positionalArguments().constFirst()));
    // Help comes before the checks on combinations, so "--help --stats --csv x" still shows the
    // text. It also wins over --version when both are given.
    if (parser.isSet(help)) {
        cl.action = CommandAction::Help;
        return result;
    }
    if (parser.isSet(version)) {
        cl.action = CommandAction::Version;
        return result;
    }

    // Counted up front because the blocks below each set cl.action in turn; with two outputs the
    // later block would silently replace the earlier one. The clash with --import is tested first
    // to give the more specific message.
    const int outputs = int(parser.isSet(stats)) + int(parser.isSet(csv)) +
                        int(parser.isSet(exportPng)) + int(parser.isSet(site));
    if (outputs > 0 && parser.isSet(import))
        return fail(QStringLiteral("--import goes without --stats, --csv, --export and --site."));
    if (outputs > 1)
        return fail(QStringLiteral("Give only one of --stats, --csv, --export and --site."));
    // Handled before --import, so that giving both is answered by the loop below, which names
    // --import as the option that does not fit.
    if (parser.isSet(undoImport)) {
        const QString dir = parser.value(folder);
        if (!parser.isSet(folder))
            return fail(QStringLiteral("--undo-import needs --folder DIR, the folder to undo the "
                                       "last import in."));
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return fail(QStringLiteral("--folder: '%1' is not an existing folder.").arg(dir));
        // Works the other way round from the list in ParseImportOptions: everything except the two
        // permitted names is refused, so a newly added option is turned away here without an edit.
        for (const QString& other : parser.optionNames()) {
            if (other != QLatin1String("folder") && other != QLatin1String("undo-import"))
                return fail(QStringLiteral("--%1 does not go with --undo-import.").arg(other));
        }
        cl.action = CommandAction::UndoImport;
        cl.folder = dir;
        return result;
    }
    if (parser.isSet(import))
        return ParseImportOptions(parser, {folder, date, import, map, units, dryRun, altitude},
                                  result);
    // An import has returned by now, so finding one of these set means that --import is absent.
    for (const QCommandLineOption* option : {&map, &units, &dryRun}) {
        if (parser.isSet(*option))
            return fail(
                QStringLiteral("--%1 goes with --import only.").arg(option->names().constFirst()));
    }
    // At most one of the four outputs is set at this point, so the order of these blocks does not
    // matter. With none of them the action stays Viewer.
    if (parser.isSet(stats))
        cl.action = CommandAction::Stats;
    if (parser.isSet(csv)) {
        cl.action = CommandAction::Csv;
        cl.outputPath = parser.value(csv);
        if (cl.outputPath.isEmpty())
            return fail(QStringLiteral("--csv needs a file name, or - for stdout."));
    }
    if (parser.isSet(exportPng)) {
        cl.action = CommandAction::Export;
        cl.outputPath = parser.value(exportPng);
        if (!cl.outputPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            return fail(QStringLiteral("--export needs a file name ending in .png, got '%1'.")
                            .arg(cl.outputPath));
    }
    if (parser.isSet(site)) {
        cl.action = CommandAction::Site;
        cl.outputPath = parser.value(site);
        if (cl.outputPath.isEmpty())
            return fail(QStringLiteral("--site needs the folder to write the page into."));
        // A path that does not exist yet is accepted; what is refused is an existing path that is
        // not a folder. Nothing is created while parsing.
        if (QFileInfo::exists(cl.outputPath) && !QFileInfo(cl.outputPath).isDir())
            return fail(QStringLiteral("--site: '%1' is a file, not a folder.").arg(cl.outputPath));
    }
    // Help, version, import and undo have returned already, so this is true for exactly --stats,
    // --csv, --export and --site.
    const bool headless = cl.action != CommandAction::Viewer;

    if (parser.isSet(folder)) {
        const QString dir = parser.value(folder);
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return fail(QStringLiteral("--folder: '%1' is not an existing folder.").arg(dir));
        cl.folder = dir;
    }
    if (parser.isSet(date)) {
        cl.date = ParseDateArgument(parser.value(date));
        if (!cl.date)
            return fail(QStringLiteral("--date: '%1' is not %2.")
                            .arg(parser.value(date), QLatin1String(kDateForm)));
    }
    // The site may go without a date, the other three outputs may not. From here on, --stats,
    // --csv and --export have both cl.folder and cl.date set, and the blocks limited to them
    // dereference cl.date on the strength of this.
    if (cl.action == CommandAction::Site) {
        if (!cl.folder)
            return fail(QStringLiteral("--site needs --folder DIR."));
        if (cl.date && cl.date->period)
            return fail(QStringLiteral("--site: --date is the page's one day YYYY-MM-DD, not a "
                                       "period."));
    } else if (headless && (!cl.folder || !cl.date)) {
        return fail(QStringLiteral("--stats, --csv and --export need both --folder DIR and "
                                   "--date D[..D]."));
    }
    if (parser.isSet(longRange)) {
        // Leaving out the viewer and the site is what guarantees that cl.date holds a value for
        // the day count below. A single day is allowed with --long and counts as a range of one.
        if (!headless || cl.action == CommandAction::Site)
            return fail(QStringLiteral("--long goes with --stats, --csv or --export."));
        cl.longRange = true;
        // The dates may be in either order, hence abs, and both ends count, hence the 1:
        // 2024-01-01..2024-01-31 differ by 30 and make 31 days.
        const int days = int(std::chrono::abs(cl.date->second - cl.date->first).count()) + 1;
        if (days > kMaxLongRangeDays)
            return fail(QStringLiteral("--date: the long range has %1 days; at most %2 can be "
                                       "loaded.")
                            .arg(days)
                            .arg(kMaxLongRangeDays));
    }

    if (parser.isSet(history)) {
        if (parser.isSet(years))
            return fail(QStringLiteral("--history goes with one day, not with --years."));
        if (parser.isSet(longRange))
            return fail(QStringLiteral("--history goes with one day, not with --long."));
        // The viewer can be started without --date, so the optional is tested before its period
        // flag is read. D..D is refused too, because it is flagged as a period even though it
        // covers one day.
        if (cl.date && cl.date->period)
            return fail(QStringLiteral("--history goes with one day --date D, not with a "
                                       "period."));
        if (cl.action == CommandAction::Stats)
            return fail(QStringLiteral("--history goes with --csv, --export or the viewer."));
        cl.history = true;
    }
    if (parser.isSet(years)) {
        if (!headless)
            return fail(QStringLiteral("--years goes with --stats, --csv or --export."));
        if (parser.isSet(longRange))
            return fail(QStringLiteral("--years goes without --long: the years are shown side by "
                                       "side, not a column per day."));
        if (!cl.date->period)
            return fail(QStringLiteral("--years needs a period --date D1..D2, not one day."));
        cl.years = true;
        // Counts both ends as --long does: 2021-01-01..2023-12-31 differ by 1094 and make 1095
        // days.
        const int days = int(std::chrono::abs(cl.date->second - cl.date->first).count()) + 1;
        if (days > kMaxLongRangeDays)
            return fail(QStringLiteral("--date: the years have %1 days; at most %2 can be "
                                       "loaded.")
                            .arg(days)
                            .arg(kMaxLongRangeDays));
    }

    // Options that only shape a headless result: the viewer takes them from the profile.
    if (parser.isSet(altitude)) {
        if (!headless)
            return fail(QStringLiteral("--altitude goes with --stats, --csv, --export or "
                                       "--site; the viewer keeps its own."));
        const auto metres = ParseBounded(parser.value(altitude), kMinAltitude, kMaxAltitude);
        if (!metres)
            return fail(QStringLiteral("--altitude: '%1' is not a whole number 0 to %2.")
                            .arg(parser.value(altitude))
                            .arg(kMaxAltitude));
        cl.altitude = *metres;
    }
    // The last member says whether --altitude was typed, which cl.altitude cannot show because 173
    // may be the default or the user's own value. The optionals likewise keep a missing --names
    // apart from one given as empty text. values() returns one entry for each --with, in
    // command-line order, and that order matters because names and altitudes are matched to the
    // folders by position.
    const StationArguments stationArguments{
        parser.values(with),
        parser.isSet(names) ? std::optional<QString>(parser.value(names)) : std::nullopt,
        parser.isSet(altitudes) ? std::optional<QString>(parser.value(altitudes)) : std::nullopt,
        parser.isSet(altitude)};
    // Gets cl with the action, folder, dates and altitude already stored and adds the stations to
    // it, so it has to stay below the --altitude block. An empty text means success.
    if (const QString error = ParseStations(stationArguments, cl); !error.isEmpty())
        return fail(error);
    if (parser.isSet(size) && cl.action != CommandAction::Export &&
        cl.action != CommandAction::Site)
        return fail(QStringLiteral("--size goes with --export or --site."));
    // Whether an option belongs here is settled before its value is parsed, so "--scroll abc
    // --stats" is told that --scroll needs --export and not that abc is no number.
    for (const QCommandLineOption* option : {&pressMode, &scroll}) {
        if (parser.isSet(*option) && cl.action != CommandAction::Export)
            return fail(
                QStringLiteral("--%1 goes with --export only.").arg(option->names().constFirst()));
    }
    if (parser.isSet(size)) {
        cl.size = ParseSize(parser.value(size));
        if (!cl.size)
            return fail(QStringLiteral("--size: '%1' is not WxH with both 1 to 16384.")
                            .arg(parser.value(size)));
    }
    if (parser.isSet(pressMode)) {
        cl.pressMode = ParseBounded(parser.value(pressMode), 0, 2);
        if (!cl.pressMode)
            return fail(QStringLiteral("--press-mode: '%1' is not 0 (measured), 1 (sea level) "
                                       "or 2 (both).")
                            .arg(parser.value(pressMode)));
    }
    if (parser.isSet(scroll)) {
        // A day scrolls by hours, a period by days, a long range by months, each as far as
        // its mode lets a drag go.
        const SelectionState selection = SelectionOf(cl);
        // The limit comes from the graph mode that will show the selection, so the folder, dates,
        // --long and --years must all be in cl by now. The period flag can be read below because
        // --scroll has been limited to --export, which has a date. The limit is worked out without
        // looking at --zoom, which is parsed afterwards.
        const int last = GraphModeFor(selection.m_dateMode).SelectionScrollLimit(selection);
        // Tests the flags in the same order as SelectionOf, so the word in the message matches the
        // mode that gave the limit.
        const QString kind = cl.longRange      ? QStringLiteral("long range")
                             : cl.years        ? QStringLiteral("range of years")
                             : cl.date->period ? QStringLiteral("period")
                                               : QStringLiteral("day");
        cl.scroll = ParseBounded(parser.value(scroll), 0, last);
        if (!cl.scroll)
            return fail(QStringLiteral("--scroll: '%1' is not a whole number 0 to %2 for this "
                                       "%3.")
                            .arg(parser.value(scroll))
                            .arg(last)
                            .arg(kind));
    }
    if (parser.isSet(zoom)) {
        if (cl.action != CommandAction::Export || !cl.longRange)
            return fail(QStringLiteral("--zoom goes with --long --export only."));
        const QString value = parser.value(zoom);
        // "fit" is matched in exactly this case and stored as kWholeRange. The two ends of
        // kZoomSteps serve as bounds, so a whole number between two steps is accepted as well.
        cl.zoom = value == QStringLiteral("fit")
                      ? std::optional<int>(kWholeRange)
                      : ParseBounded(value, kZoomSteps.front(), kZoomSteps.back());
        if (!cl.zoom)
            return fail(QStringLiteral("--zoom: '%1' is not fit or a whole number of pixels a day "
                                       "%2 to %3.")
                            .arg(value)
                            .arg(kZoomSteps.front())
                            .arg(kZoomSteps.back()));
    }
    if (parser.isSet(join)) {
        // Refuses --stats and --csv; the viewer passes because headless is false for it.
        if (headless && cl.action != CommandAction::Export && cl.action != CommandAction::Site)
            return fail(QStringLiteral("--join goes with --export, --site or the viewer."));
        const QString value = parser.value(join);
        // As with --zoom, the word is stored as a special number, kAutoJoinMinutes. It is compared
        // as text first, because ParseBounded would refuse "auto".
        cl.join = value == QStringLiteral("auto")
                      ? std::optional<int>(kAutoJoinMinutes)
                      : ParseBounded(value, kMinJoinMinutes, kMaxJoinMinutes);
        if (!cl.join)
            return fail(QStringLiteral("--join: '%1' is not auto or a whole number %2 to %3.")
                            .arg(value)
                            .arg(kMinJoinMinutes)
                            .arg(kMaxJoinMinutes));
    }
    return result;
}

// Reads folder, date, longRange and years, and leaves the other fields of the selection at their
// defaults. Without --date that includes the dates and the mode, and without --folder the data
// folder is an empty string. The dates are passed on in the order they were typed.
SelectionState SelectionOf(const CommandLine& cl)
{
    SelectionState selection;
    selection.m_dataFolder = cl.folder.value_or(QString());
    if (cl.date) {
        selection.m_firstDate = cl.date->first;
        selection.m_dateMode = DateMode::OneDay;
        // A long range may be given as one day, which is not flagged as a period, so longRange is
        // tested as well; the second date then equals the first. --long takes precedence over
        // --years, and years has an effect only together with a period.
        if (cl.date->period || cl.longRange) {
            selection.m_secondDate = cl.date->second;
            selection.m_dateMode = cl.longRange ? DateMode::LongRange
                                   : cl.years   ? DateMode::Years
                                                : DateMode::Period;
        }
    }
    return selection;
}

std::vector<Station> StationsAtAltitude(const CommandLine& cl)
{
    // Works on a copy, so cl.stations still shows which stations came without an altitude of their
    // own. The order is kept, and without --with the result is empty.
    std::vector<Station> stations = cl.stations;
    for (Station& station : stations)
        station.altitude = AltitudeOf(station, cl.altitude);
    return stations;
}
