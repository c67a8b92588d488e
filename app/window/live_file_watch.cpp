/*
 * Calls a reload function when the size of a watched file changes. The timer and the file system
 * watcher both lead to Poll(), so a change the watcher misses is still found at the next tick.
 * Poll() compares the sizes with those kept from Watch() or the last reload, and keeps reloads at
 * least kIntervalMs apart.
 */
#include "live_file_watch.h"

#include <QFileInfo>

#include <chrono>

namespace {

qint64 SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A path that is no file gives -1, so vanishing, appearing and an empty file (0) all count as
// different sizes.
qint64 FileSize(const QString& path)
{
    const QFileInfo info(path); // a fresh look every time: QFileInfo caches what it saw
    return info.isFile() ? info.size() : -1;
}

} // namespace

LiveFileWatch::LiveFileWatch(std::function<void()> reload, Clock now, QObject* parent)
    : QObject(parent), m_reload(std::move(reload)),
      m_now(now ? std::move(now) : Clock(SteadyMilliseconds))
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &LiveFileWatch::Poll);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LiveFileWatch::Poll);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LiveFileWatch::Poll);
}

std::vector<qint64> LiveFileWatch::Sizes() const
{
    std::vector<qint64> sizes;
    sizes.reserve(std::size_t(m_paths.size()));
    for (const QString& path : m_paths)
        sizes.push_back(FileSize(path));
    return sizes;
}

void LiveFileWatch::Watch(const QStringList& paths)
{
    Stop();
    m_paths = paths;
    m_sizes = Sizes();
    // The interval also counts from here, so the first reload comes no sooner than kIntervalMs
    // after Watch().
    m_lastReload = m_now();
    // A station that vanished has no folder to watch: the poll sees it come back.
    QStringList watched;
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        const QString folder = QFileInfo(m_paths[i]).absolutePath();
        if (QFileInfo(folder).isDir())
            watched.append(folder);
        if (m_sizes[std::size_t(i)] >= 0)
            watched.append(m_paths[i]);
    }
    watched.removeDuplicates();
    if (!watched.isEmpty())
        m_watcher.addPaths(watched);
    m_timer.start();
}

void LiveFileWatch::Stop()
{
    m_timer.stop();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    // Without paths Poll() returns at once, should a notification still arrive after stopping.
    m_paths.clear();
    m_sizes.clear();
}

void LiveFileWatch::Poll()
{
    if (m_paths.isEmpty())
        return;
    std::vector<qint64> sizes = Sizes();
    // A file that appeared, or that the logger replaced, is watched afresh.
    const QStringList files = m_watcher.files();
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        if (sizes[std::size_t(i)] >= 0 && !files.contains(m_paths[i]))
            m_watcher.addPath(m_paths[i]);
    const qint64 now = m_now();
    // A change that comes too early leaves m_sizes as it was, so a later poll still sees the
    // difference and reloads then.
    if (sizes == m_sizes || now - m_lastReload < kIntervalMs)
        return;
    // Both are stored before the call, so a reload that calls Watch() does not have its new state
    // overwritten afterwards.
    m_sizes = std::move(sizes);
    m_lastReload = now;
    m_reload();
}
