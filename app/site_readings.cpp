/*
 * Turns a folder of daily readings files into a map from day to file stamp, and cuts that map by
 * date. ListReadingsFiles takes the day from each name through ReadingsFileDay, and the other two
 * functions rely on the map's date order to search it.
 */
#include "site_readings.h"

#include "command_line.h"
#include "long_range.h"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

std::optional<Date> ReadingsFileDay(std::string_view name)
{
    constexpr std::string_view kPrefix = "vantrel";
    constexpr std::string_view kSuffix = ".csv";
    // The exact length, 7 + 8 + 4 = 19 characters, is tested first, so the eight characters cut
    // out below are there.
    if (name.size() != kPrefix.size() + 8 + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view digits = name.substr(kPrefix.size(), 8);
    // "vantrel20240305.csv" becomes "2024-03-05". The characters are not tested for being digits
    // here; ParseDate decides.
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
    // A failed increment turns the iterator into the end iterator, so the loop stops as if
    // finished. The test of ec after it keeps a partial list from being returned as a full one.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::optional<Date> day = ReadingsFileDay(it->path().filename().native());
        if (!day)
            continue;
        // One look at each file (a folder of years holds thousands). A file that goes while
        // it is looked at, or cannot be looked at, is one the loads cannot read either.
        struct stat st
        {
        };
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        files[*day] = FileStamp{std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
                                std::int64_t(st.st_mtim.tv_nsec)};
    }
    if (ec)
        return std::nullopt;
    return files;
}

Date FirstReadingsDay(const ReadingsStamps& files, Date day)
{
    // The window includes the day itself, hence the minus one: a limit of 3 days ending on the
    // 10th starts on the 8th.
    const Date earliest = day - std::chrono::days{kMaxLongRangeDays - 1};
    const auto first = files.lower_bound(earliest);
    // With no file inside the window the day itself is returned, so the result is never later than
    // the day asked for.
    if (first == files.end() || first->first > day)
        return day;
    return first->first;
}

ReadingsStamps StampsWithin(const ReadingsStamps& files, Date first, Date last)
{
    // For a reversed range the two bounds below could come out in the wrong order, which is no
    // valid iterator range.
    if (last < first)
        return {};
    return ReadingsStamps(files.lower_bound(first), files.upper_bound(last));
}
