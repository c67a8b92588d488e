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

void LiveFileWatch::Watch(const QString& path)
{
    Stop();
    m_path = path;
    m_size = FileSize(path);
    m_lastReload = m_now();
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    if (m_size >= 0)
        m_watcher.addPath(path);
    m_timer.start();
}

void LiveFileWatch::Stop()
{
    m_timer.stop();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path.clear();
    m_size = -1;
}

void LiveFileWatch::Poll()
{
    if (m_path.isEmpty())
        return;
    const qint64 size = FileSize(m_path);
    // A file that appeared, or that the logger replaced, is watched afresh.
    if (size >= 0 && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
    const qint64 now = m_now();
    if (size == m_size || now - m_lastReload < kIntervalMs)
        return;
    m_size = size;
    m_lastReload = now;
    m_reload();
}
