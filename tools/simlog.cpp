// vantrel-simlog: writes readings files the way the station logger does, for trying the
// viewer and for tests and benchmarks. The output depends only on the arguments: the noise
// comes from std::mt19937, whose sequence the standard fixes, turned into numbers with plain
// arithmetic (no std distributions, no libm transcendental calls), so every platform writes
// the same bytes.

#include "calendar.h"
#include "os_paths.h"
#include "readings_file.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kMinutes = 1440;
constexpr double kPi = 3.14159265358979323846;
constexpr double kStationPressure = 990.0; // a station at about 173 m

const char kUsage[] =
    "usage: vantrel-simlog --folder DIR --from YYYY-MM-DD --to YYYY-MM-DD [options]\n"
    "Writes one readings file vantrelYYYYMMDD.csv per day, one line per minute (or --interval).\n"
    "  --seed N              seed of the weather (default 1)\n"
    "  --interval N          a line every N minutes (1 to 1440, default 1), at the minutes of\n"
    "                        the day divisible by N, with the readings of those minutes\n"
    "  --gaps N              N runs of 5 to 90 missing minutes in every day\n"
    "  --missing-days N      N days without a file (never the last day)\n"
    "  --duplicates N        N minutes of every day written twice, the second time re-measured\n"
    "  --partial-last-line   the last line of the last day has no CR LF\n"
    "  --lf-only             lines end in LF alone\n"
    "  --until HH:MM         the last day stops at that minute, as a running logger\n"
    "  --append-interval-ms N  after writing, append the rest of the last day (after --until)\n"
    "                        one line every N ms, each line in two flushed halves\n"
    "  --help                this text\n";

struct Options
{
    std::string folder;
    Date from{};
    Date to{};
    std::uint32_t seed = 1;
    int gaps = 0;
    int missingDays = 0;
    int duplicates = 0;
    int interval = 1; // minutes between two lines
    bool partialLastLine = false;
    bool lfOnly = false;
    int untilMinute = kMinutes - 1;
    int appendIntervalMs = -1; // negative: no live appending
};

// Uniform in [0, 1) from 32 bits of the generator.
double Uniform(std::mt19937& rng)
{
    return double(rng()) * (1.0 / 4294967296.0);
}

// Roughly normal with unit spread: a centred sum of four uniforms (variance 4/12).
double Noise(std::mt19937& rng)
{
    const double sum = Uniform(rng) + Uniform(rng) + Uniform(rng) + Uniform(rng);
    return (sum - 2.0) * 1.7320508075688772;
}

// A sine by polynomial after range reduction, so that no libm result can differ between
// platforms.
double Sine(double x)
{
    const double turns = x / (2 * kPi);
    double r = (turns - double(std::int64_t(turns >= 0 ? turns : turns - 1))) * 2 * kPi;
    // r in [0, 2pi): fold to [-pi/2, pi/2] where the Taylor series converges fast.
    if (r > kPi)
        r -= 2 * kPi;
    if (r > kPi / 2)
        r = kPi - r;
    else if (r < -kPi / 2)
        r = -kPi - r;
    const double r2 = r * r;
    return r * (1 - r2 / 6 * (1 - r2 / 20 * (1 - r2 / 42 * (1 - r2 / 72 * (1 - r2 / 110)))));
}

std::uint64_t SplitMix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Smooth random weather in [-1, 1] over time in days: values at whole knots joined by a
// smoothstep, so fronts come and go over days without jumps.
double SlowNoise(std::uint32_t seed, std::uint64_t channel, double t)
{
    const double fl = double(std::int64_t(t >= 0 ? t : t - 1));
    const auto knot = std::int64_t(fl);
    auto at = [&](std::int64_t k) {
        const std::uint64_t h =
            SplitMix(SplitMix(std::uint64_t(seed) * 31 + channel) ^ std::uint64_t(k));
        return double(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    };
    const double f = t - fl;
    const double s = f * f * (3 - 2 * f);
    return at(knot) + (at(knot + 1) - at(knot)) * s;
}

struct Sample
{
    double temperature;
    double humidity;
    double pressure;
};

// The weather of one minute; `dayNumber` counts days since the epoch.
Sample Weather(std::uint32_t seed, std::int64_t dayNumber, int dayOfYear, int minute,
               std::mt19937& rng)
{
    const double t = double(dayNumber) + minute / double(kMinutes);
    const double seasonal = 15.0 - 11.0 * Sine(2 * kPi * (dayOfYear + 71.0) / 365.25);
    const double spell = 3.5 * SlowNoise(seed, 1, t / 3.0);
    const double cloud = 0.5 + 0.5 * SlowNoise(seed, 2, t / 1.3); // 0 overcast, 1 clear
    const double amplitude = 2.0 + 5.0 * cloud;
    // Coolest at 05:00, warmest at 14:00: a quick rise over nine hours, a slow fall over 15.
    const double day = minute >= 300 && minute < 840
                           ? -Sine((minute - 300) * kPi / 540 + kPi / 2)
                           : Sine((minute + kMinutes - 840) % kMinutes * kPi / 900 + kPi / 2);
    const double temperature = seasonal + spell + amplitude * day + 0.15 * Noise(rng);
    const double humidityRaw = 68.0 - 18.0 * (cloud - 0.5) - 3.2 * (amplitude * day) +
                               6.0 * SlowNoise(seed, 3, t / 0.7) + 0.6 * Noise(rng);
    const double front = 11.0 * SlowNoise(seed, 4, t / 2.5) + 4.0 * SlowNoise(seed, 5, t / 0.8);
    const double tide = 0.8 * Sine(4 * kPi * (minute - 600.0) / kMinutes);
    const double pressure = kStationPressure + front + tide + 0.05 * Noise(rng);
    return {temperature, std::clamp(humidityRaw, 0.0, 100.0), pressure};
}

// Writes `value` with one decimal: the nearest tenth, by integer arithmetic.
char* PutTenths(char* out, double value)
{
    const double scaled = value * 10.0;
    std::int64_t tenths = std::int64_t(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
    if (tenths < 0) {
        *out++ = '-';
        tenths = -tenths;
    }
    out = std::to_chars(out, out + 24, tenths / 10).ptr;
    *out++ = '.';
    *out++ = char('0' + tenths % 10);
    return out;
}

std::string FormatLine(int minute, const Sample& s, const char* end)
{
    char buffer[96];
    char* p = std::to_chars(buffer, buffer + 8, minute / 60).ptr;
    *p++ = ':';
    *p++ = char('0' + minute % 60 / 10);
    *p++ = char('0' + minute % 10);
    std::memcpy(p, ":00,", 4);
    p += 4;
    p = PutTenths(p, s.temperature);
    *p++ = ',';
    p = PutTenths(p, s.humidity);
    *p++ = ',';
    p = PutTenths(p, s.pressure);
    return std::string(buffer, p) + end;
}

bool ParseInt(std::string_view text, int low, int high, int& out)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ParseDate(std::string_view text, Date& out)
{
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !ParseInt(text.substr(0, 4), 1, 9999, y) || !ParseInt(text.substr(5, 2), 1, 12, m) ||
        !ParseInt(text.substr(8, 2), 1, 31, d))
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month(unsigned(m)),
                                          std::chrono::day(unsigned(d))};
    if (!ymd.ok())
        return false;
    out = Date{ymd};
    return true;
}

bool ParseClock(std::string_view text, int& minuteOfDay)
{
    int h = 0, m = 0;
    if (text.size() != 5 || text[2] != ':' || !ParseInt(text.substr(0, 2), 0, 23, h) ||
        !ParseInt(text.substr(3, 2), 0, 59, m))
        return false;
    minuteOfDay = h * 60 + m;
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "vantrel-simlog: %s (see --help)\n", message.c_str());
    return 2;
}

// Returns an exit code when the program should stop now.
std::optional<int> ParseArguments(int argc, char** argv, Options& o)
{
    bool haveFolder = false, haveFrom = false, haveTo = false, haveUntil = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--partial-last-line") {
            o.partialLastLine = true;
        } else if (arg == "--lf-only") {
            o.lfOnly = true;
        } else if (arg == "--folder") {
            if (!value(v) || v.empty())
                return Fail("--folder needs a folder");
            o.folder = std::string(v);
            haveFolder = true;
        } else if (arg == "--from" || arg == "--to") {
            Date& d = arg == "--from" ? o.from : o.to;
            if (!value(v) || !ParseDate(v, d))
                return Fail(std::string(arg) + " needs a date YYYY-MM-DD, got '" + std::string(v) +
                            "'");
            (arg == "--from" ? haveFrom : haveTo) = true;
        } else if (arg == "--seed") {
            int seed = 0;
            if (!value(v) || !ParseInt(v, 0, 2147483647, seed))
                return Fail("--seed needs a whole number 0 to 2147483647");
            o.seed = std::uint32_t(seed);
        } else if (arg == "--gaps" || arg == "--missing-days" || arg == "--duplicates") {
            int& n = arg == "--gaps"           ? o.gaps
                     : arg == "--missing-days" ? o.missingDays
                                               : o.duplicates;
            if (!value(v) || !ParseInt(v, 0, kMinutes, n))
                return Fail(std::string(arg) + " needs a whole number 0 to 1440");
        } else if (arg == "--interval") {
            if (!value(v) || !ParseInt(v, 1, kMinutes, o.interval))
                return Fail("--interval needs a whole number of minutes 1 to 1440");
        } else if (arg == "--until") {
            if (!value(v) || !ParseClock(v, o.untilMinute))
                return Fail("--until needs a time HH:MM, got '" + std::string(v) + "'");
            haveUntil = true;
        } else if (arg == "--append-interval-ms") {
            if (!value(v) || !ParseInt(v, 0, 60000, o.appendIntervalMs))
                return Fail("--append-interval-ms needs a whole number 0 to 60000");
        } else {
            return Fail("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (!haveFolder || !haveFrom || !haveTo)
        return Fail("--folder, --from and --to are required");
    if (o.from > o.to)
        return Fail("--from must not lie after --to");
    if (o.appendIntervalMs >= 0 && !haveUntil)
        return Fail("--append-interval-ms needs --until, the minute the logger has reached");
    return std::nullopt;
}

bool WriteWhole(const std::string& path, const std::string& text)
{
    std::FILE* file = OpenOsFile(path, "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

// Appends the minutes after --until to the last day's file as a logger would, line by line,
// each line in two flushed halves so that a reader can meet a torn line.
int AppendLive(const Options& o, const std::string& path, std::uint32_t seed,
               std::int64_t dayNumber, int dayOfYear, std::mt19937& rng, const char* end)
{
    std::FILE* file = OpenOsFile(path, "ab");
    if (!file)
        return Fail("cannot append to " + path);
    const auto half = std::chrono::microseconds(std::int64_t(o.appendIntervalMs) * 500);
    for (int m = o.untilMinute + 1; m < kMinutes; ++m) {
        const Sample s = Weather(seed, dayNumber, dayOfYear, m, rng);
        if (m % o.interval != 0)
            continue;
        const std::string line = FormatLine(m, s, end);
        const std::size_t cut = line.size() / 2;
        std::fwrite(line.data(), 1, cut, file);
        std::fflush(file);
        std::this_thread::sleep_for(half);
        std::fwrite(line.data() + cut, 1, line.size() - cut, file);
        std::fflush(file);
        std::this_thread::sleep_for(half);
    }
    return std::fclose(file) == 0 ? 0 : Fail("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    // As UTF-8 on every system: Windows hands argv over in its ANSI code page.
    std::vector<std::string> arguments = ProgramArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    if (const auto stop = ParseArguments(int(pointers.size()), pointers.data(), o))
        return *stop;

    std::error_code error;
    std::filesystem::create_directories(OsPath(o.folder), error);
    if (!std::filesystem::is_directory(OsPath(o.folder), error))
        return Fail("cannot create the folder " + o.folder);

    const int dayCount = int((o.to - o.from).count()) + 1;
    const char* const end = o.lfOnly ? "\n" : "\r\n";

    // Missing days are drawn first from their own generator, so that the weather of the
    // days that are written does not depend on how many are left out.
    std::vector<std::uint8_t> missing(std::size_t(dayCount), 0);
    {
        std::mt19937 pick(o.seed ^ 0x5eedu);
        const int candidates = dayCount - 1;
        for (int n = std::min(o.missingDays, candidates); n > 0;) {
            const int d = int(Uniform(pick) * candidates);
            if (!missing[std::size_t(d)]) {
                missing[std::size_t(d)] = 1;
                --n;
            }
        }
    }

    std::string text;
    text.reserve(std::size_t(kMinutes) * 40);
    std::vector<std::uint8_t> skip(kMinutes), twice(kMinutes);
    for (int d = 0; d < dayCount; ++d) {
        if (missing[std::size_t(d)])
            continue;
        const Date date = o.from + std::chrono::days{d};
        const std::int64_t dayNumber = date.time_since_epoch().count();
        const DateParts parts = SplitDate(date);
        const int dayOfYear = int((date - Date{std::chrono::year{parts.year} / 1 / 1}).count()) + 1;
        std::mt19937 rng(o.seed * 2654435761u + std::uint32_t(dayNumber));
        const bool last = d == dayCount - 1;

        std::fill(skip.begin(), skip.end(), 0);
        std::fill(twice.begin(), twice.end(), 0);
        for (int g = 0; g < o.gaps; ++g) {
            const int length = 5 + int(Uniform(rng) * 86);
            const int start = int(Uniform(rng) * kMinutes);
            std::fill(skip.begin() + start, skip.begin() + std::min(kMinutes, start + length), 1);
        }
        for (int n = 0; n < o.duplicates; ++n)
            twice[std::size_t(Uniform(rng) * kMinutes)] = 1;

        const int lastMinute = last ? o.untilMinute : kMinutes - 1;
        text.clear();
        for (int m = 0; m <= lastMinute; ++m) {
            const Sample s = Weather(o.seed, dayNumber, dayOfYear, m, rng);
            if (skip[std::size_t(m)])
                continue;
            // The minutes between two lines are measured all the same, so the readings that
            // are written do not depend on the interval.
            const bool written = m % o.interval == 0;
            if (written)
                text += FormatLine(m, s, end);
            if (twice[std::size_t(m)]) {
                const Sample again = Weather(o.seed, dayNumber, dayOfYear, m, rng);
                if (written)
                    text += FormatLine(m, again, end);
            }
        }
        if (last && o.partialLastLine && !text.empty())
            text.resize(text.size() - std::strlen(end));

        const std::string path = BuildReadingsPath(o.folder, parts.year, parts.month, parts.day);
        if (!WriteWhole(path, text))
            return Fail("cannot write " + path);
        if (last && o.appendIntervalMs >= 0)
            return AppendLive(o, path, o.seed, dayNumber, dayOfYear, rng, end);
    }
    return 0;
}
