#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

// Follows the readings files that loggers are still writing: today's file of the main folder
// and of each other station shown. A watcher on each file and on its folder (which also sees
// the file appear after midnight) answers at once; a poll of the files' sizes every second
// catches the appends that watchers miss on some file systems (network shares, some mounts).
// `reload` runs when a size has changed, at most once a second: what the watcher reports
// within a second of the last reload waits for the next poll.
class LiveFileWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 1000;
    // Milliseconds on a clock that only goes forward; tests pass one they set by hand.
    using Clock = std::function<qint64()>;

    // Without a clock, the system's steady one.
    explicit LiveFileWatch(std::function<void()> reload, Clock now = {}, QObject* parent = nullptr);

    // Starts following `paths` from their present sizes; the load that shows them has just run.
    void Watch(const QStringList& paths);
    void Watch(const QString& path) { Watch(QStringList{path}); }
    void Stop();
    bool IsWatching() const { return !m_paths.isEmpty(); }
    // The first path followed (the main folder's); empty when none is.
    QString WatchedPath() const { return m_paths.isEmpty() ? QString() : m_paths.front(); }
    const QStringList& WatchedPaths() const { return m_paths; }

public slots:
    void Poll();

private:
    std::vector<qint64> Sizes() const;

    std::function<void()> m_reload;
    Clock m_now;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    qint64 m_lastReload = 0; // m_now() at the last reload, or when the watch started
    QStringList m_paths;
    std::vector<qint64> m_sizes; // of each path; -1 while the file does not exist
};
