#include "long_range.h"

#include "period_series.h"
#include "readings_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

const char* LongRangeStatusName(LongRangeStatus status)
{
    switch (status) {
    case LongRangeStatus::Loaded:
        return "Loaded";
    case LongRangeStatus::Cancelled:
        return "Cancelled";
    case LongRangeStatus::TooLong:
        return "TooLong";
    }
    return "Unknown";
}

namespace {

// How often the caller's thread looks at the progress and offers a stop.
constexpr auto kProgressInterval = std::chrono::milliseconds(20);

// The days of a range shared out among threads one day at a time: the next day to take, the
// days done, and the stop that ends every read within one chunk. The days are every day of
// `days`, or those of `which` (their offsets from `first`).
class RangeWork
{
public:
    RangeWork(const std::string& folder, Date first, int altitude, std::vector<DaySummary>& days,
              std::span<const int> which = {})
        : m_folder(folder), m_first(first), m_altitude(altitude), m_days(days), m_which(which),
          m_total(int(which.empty() ? days.size() : which.size())),
          m_readToTheEnd(std::size_t(m_total), 0)
    {
    }

    // Takes days until none is left or a stop is asked for.
    void Run()
    {
        const auto summariser = std::make_unique<DaySummariser>(m_altitude);
        for (;;) {
            if (m_stop.load(std::memory_order_relaxed))
                return;
            const int next = m_next.fetch_add(1, std::memory_order_relaxed);
            if (next >= m_total)
                return;
            const int d = m_which.empty() ? next : m_which[std::size_t(next)];
            const DateParts date = SplitDate(m_first + std::chrono::days{d});
            summariser->Summarise(BuildReadingsPath(m_folder, date.year, date.month, date.day),
                                  m_days[std::size_t(d)], &m_stop);
            m_readToTheEnd[std::size_t(next)] = summariser->ReadToTheEnd();
            // A day cut short by a stop is not counted as done.
            if (m_stop.load(std::memory_order_relaxed))
                return;
            if (m_done.fetch_add(1, std::memory_order_release) + 1 == m_total) {
                const std::lock_guard lock(m_mutex);
                m_allDone = true;
                m_wake.notify_one();
            }
        }
    }

    // Waits for all days to be done or for the next look at the progress.
    void WaitAWhile()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, kProgressInterval, [this] { return m_allDone; });
    }

    int Done() const { return m_done.load(std::memory_order_acquire); }
    int Total() const { return m_total; }
    // Whether the i-th day taken was read to its end; once every day is done.
    bool ReadToTheEnd(int i) const { return m_readToTheEnd[std::size_t(i)] != 0; }
    void Stop() { m_stop.store(true, std::memory_order_relaxed); }

private:
    const std::string& m_folder;
    Date m_first;
    int m_altitude;
    std::vector<DaySummary>& m_days;
    std::span<const int> m_which;
    const int m_total;
    std::vector<std::uint8_t> m_readToTheEnd; // each written by the one thread that took the day
    std::atomic<int> m_next{0};
    std::atomic<int> m_done{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_allDone = false;
};

// Runs the work on `threads` threads while this one reports the progress; true when every
// day was done.
bool RunWithProgress(RangeWork& work, unsigned threads, const LongRangeProgress& progress)
{
    auto goOn = [&](int done) { return !progress || progress(done, work.Total()); };
    if (!goOn(0))
        return false;

    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        try {
            workers.emplace_back([&work] { work.Run(); });
        } catch (const std::system_error&) {
            break; // fewer threads than cores, or none: see below
        }
    }
    if (workers.empty()) {
        // No thread could be started: the days are read here, and the progress is told only
        // at the end.
        work.Run();
        goOn(work.Total());
        return true;
    }

    // Told at every look, also when no day ended since the last: a stop must be offered
    // while a long file is read.
    while (work.Done() < work.Total()) {
        work.WaitAWhile();
        const int done = work.Done();
        if (done < work.Total() && !goOn(done)) {
            work.Stop();
            return false; // the workers end their reads and are joined on the way out
        }
    }
    workers.clear();
    goOn(work.Total());
    return true;
}

} // namespace

LongRangeStatus LoadLongRange(const std::string& folder, Date first, Date last, int altitude,
                              LongRange& range, const LongRangeProgress& progress)
{
    range.first = std::min(first, last);
    range.dayCount = PeriodDayCount(first, last);
    range.days.clear();
    if (range.dayCount > kMaxLongRangeDays)
        return LongRangeStatus::TooLong;

    std::vector<DaySummary> days(std::size_t(range.dayCount));
    RangeWork work(folder, range.first, altitude, days);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = std::min(cores, unsigned(range.dayCount));
    if (!RunWithProgress(work, threads, progress))
        return LongRangeStatus::Cancelled;
    range.days = std::move(days);
    return LongRangeStatus::Loaded;
}

std::vector<int> SummariseDays(const std::string& folder, Date first, int altitude,
                               std::span<const int> which, std::vector<DaySummary>& days)
{
    if (which.empty())
        return {};
    RangeWork work(folder, first, altitude, days, which);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    RunWithProgress(work, std::min(cores, unsigned(which.size())), {});
    std::vector<int> notRead;
    for (std::size_t i = 0; i < which.size(); ++i) {
        if (!work.ReadToTheEnd(int(i)))
            notRead.push_back(which[i]);
    }
    std::sort(notRead.begin(), notRead.end());
    return notRead;
}
