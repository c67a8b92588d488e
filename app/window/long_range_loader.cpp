/*
 * Runs one load at a time on a worker thread and posts its reports to the owner's thread as queued
 * calls. Each load carries the generation number it started with, and Report() and Finish() drop a
 * call whose number is no longer current. A shared flag tells the worker itself to end.
 */
#include "long_range_loader.h"

#include <QMetaObject>

LongRangeLoader::LongRangeLoader(QObject* parent) : QObject(parent) {}

LongRangeLoader::~LongRangeLoader()
{
    // The worker uses `this`, so it must be joined while the object is still whole.
    Stop();
}

void LongRangeLoader::Start(const std::string& folder, Date first, Date second, int altitude,
                            bool buildAlmanac)
{
    Stop();
    // Stop() has raised the number too: from 4 it goes to 5, and this load gets 6.
    const unsigned generation = ++m_generation;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_thread = std::jthread([this, stop, generation, folder, first, second, altitude,
                             buildAlmanac] {
        auto range = std::make_shared<LongRange>();
        const LongRangeStatus status = LoadLongRange(
            folder, first, second, altitude, *range, [this, stop, generation](int done, int total) {
                if (stop->load())
                    return false;
                QMetaObject::invokeMethod(
                    this, [this, generation, done, total] { Report(generation, done, total); },
                    Qt::QueuedConnection);
                return true;
            });
        // Checked again because a stop can come after the last progress call.
        if (status == LongRangeStatus::Cancelled || stop->load())
            return;
        std::shared_ptr<const Almanac> almanac;
        if (buildAlmanac && status == LongRangeStatus::Loaded) {
            almanac = std::make_shared<const Almanac>(BuildAlmanac(range->first, range->days));
            if (stop->load())
                return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, range, status, almanac] {
                Finish(generation, range, status, almanac);
            },
            Qt::QueuedConnection);
    });
}

void LongRangeLoader::Stop()
{
    ++m_generation; // whatever the old load has posted already is dropped on arrival
    // Set before the join, which would otherwise wait for the whole load.
    if (m_stop)
        m_stop->store(true);
    if (m_thread.joinable())
        m_thread.join();
    m_thread = std::jthread();
    m_stop.reset();
}

void LongRangeLoader::Report(unsigned generation, int done, int total)
{
    if (generation == m_generation)
        emit progress(done, total);
}

void LongRangeLoader::Finish(unsigned generation, std::shared_ptr<LongRange> range,
                             LongRangeStatus status, std::shared_ptr<const Almanac> almanac)
{
    if (generation != m_generation)
        return;
    // The thread posted this as its last act.
    if (m_thread.joinable())
        m_thread.join();
    m_thread = std::jthread();
    m_stop.reset();
    // Emitted last, with the state already cleared, so a receiver sees IsRunning() as false and
    // can start another load.
    emit finished(std::move(range), status, std::move(almanac));
}
