#include "site_readings.h"

#include "command_line.h"
#include "long_range.h"

#include <chrono>
#include <filesystem>

std::optional<Date> ReadingsFileDay(std::string_view name)
{
    constexpr std::string_view kPrefix = "vantrel";
    constexpr std::string_view kSuffix = ".csv";
    if (name.size() != kPrefix.size() + 8 + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view digits = name.substr(kPrefix.size(), 8);
    const std::string iso = std::string(digits.substr(0, 4)) + '-' +
                            std::string(digits.substr(4, 2)) + '-' +
                            std::string(digits.substr(6, 2));
    return ParseDate(iso);
}

std::optional<ReadingsStamps> ListReadingsFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec)
        return std::nullopt;
    ReadingsStamps files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::optional<Date> day = ReadingsFileDay(it->path().filename().native());
        if (!day)
            continue;
        // A file that goes while it is looked at, or cannot be looked at, is one the loads
        // cannot read either.
        std::error_code statError;
        if (!it->is_regular_file(statError))
            continue;
        const auto bytes = it->file_size(statError);
        if (statError)
            continue;
        const auto modified = it->last_write_time(statError);
        if (statError)
            continue;
        files[*day] = FileStamp{std::int64_t(bytes),
                                std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 modified.time_since_epoch())
                                                 .count())};
    }
    if (ec)
        return std::nullopt;
    return files;
}

Date FirstReadingsDay(const ReadingsStamps& files, Date day)
{
    const Date earliest = day - std::chrono::days{kMaxLongRangeDays - 1};
    const auto first = files.lower_bound(earliest);
    if (first == files.end() || first->first > day)
        return day;
    return first->first;
}

ReadingsStamps StampsWithin(const ReadingsStamps& files, Date first, Date last)
{
    if (last < first)
        return {};
    return ReadingsStamps(files.lower_bound(first), files.upper_bound(last));
}
