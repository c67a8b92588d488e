#pragma once

#include "almanac.h"
#include "calendar.h"
#include "long_range.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

// Loads a long range on a thread of its own (the data layer spreads the days over all cores
// from there) and reports back on the thread that owns this object, through queued calls: so
// the window never waits for the files, and the view never sees a thread. One load at a
// time; a new one, Stop() or the destructor ends the one before within one chunk of a file.
// The years side by side have it build the range's almanac on the same thread.
class LongRangeLoader : public QObject
{
    Q_OBJECT

public:
    explicit LongRangeLoader(QObject* parent = nullptr);
    ~LongRangeLoader() override;

    void Start(const std::string& folder, Date first, Date second, int altitude,
               bool buildAlmanac = false);
    // Ends the load in progress; nothing of it is reported afterwards.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

signals:
    void progress(int done, int total);
    // A load that ran to its end (Loaded or TooLong); a stopped one is never reported. The
    // almanac when one was asked for and the range loaded, else none.
    void finished(std::shared_ptr<LongRange> range, LongRangeStatus status,
                  std::shared_ptr<const Almanac> almanac);

private:
    // Reports of a load that is still the current one.
    void Report(unsigned generation, int done, int total);
    void Finish(unsigned generation, std::shared_ptr<LongRange> range, LongRangeStatus status,
                std::shared_ptr<const Almanac> almanac);

    std::jthread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    unsigned m_generation = 0; // counts the loads started, so late reports of old ones drop
};
