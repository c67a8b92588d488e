#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Follows the readings file that the logger is still writing. A watcher on the file and on
// its folder (which also sees the file appear after midnight) answers at once; a poll of the
// file's size every second catches the appends that watchers miss on some file systems
// (network shares, some mounts). `reload` runs when the size has changed, at most once a
// second: what the watcher reports within a second of the last reload waits for the next
// poll.
class LiveFileWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 1000;
    // Milliseconds on a clock that only goes forward; tests pass one they set by hand.
    using Clock = std::function<qint64()>;

    // Without a clock, the system's steady one.
    explicit LiveFileWatch(std::function<void()> reload, Clock now = {}, QObject* parent = nullptr);

    // Starts following `path` from its present size; the load that shows it has just run.
    void Watch(const QString& path);
    void Stop();
    bool IsWatching() const { return !m_path.isEmpty(); }
    const QString& WatchedPath() const { return m_path; }

public slots:
    void Poll();

private:
    std::function<void()> m_reload;
    Clock m_now;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    qint64 m_lastReload = 0; // m_now() at the last reload, or when the watch started
    QString m_path;
    qint64 m_size = -1; // -1 while the file does not exist
};
