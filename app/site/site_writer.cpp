#include "site_writer.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SiteWriter::SiteWriter(const QString& folder) : m_folder(folder) {}

SiteWriter::~SiteWriter()
{
    for (const int fd : m_unsynced)
        ::close(fd);
    for (const QString& name : m_staged)
        QFile::remove(m_folder + QLatin1Char('/') + TemporaryName(name));
}

QString SiteWriter::TemporaryName(const QString& name)
{
    return QStringLiteral(".vantrel-new-") + name;
}

void SiteWriter::RemoveLeftovers(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({TemporaryName(QStringLiteral("*"))},
                                             QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

std::optional<QString> SiteWriter::Alias(const QString& folder, const QString& name,
                                         const QString& alias)
{
    const QString from = folder + QLatin1Char('/') + name;
    const QString staged = folder + QLatin1Char('/') + TemporaryName(alias);
    QFile::remove(staged);
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(staged).constData()) != 0 &&
        !QFile::copy(from, staged))
        return QStringLiteral("cannot link or copy '%1'").arg(name);
    const QByteArray to = QFile::encodeName(folder + QLatin1Char('/') + alias);
    if (std::rename(QFile::encodeName(staged).constData(), to.constData()) != 0) {
        const int error = errno;
        QFile::remove(staged);
        return ErrnoText(error);
    }
    return std::nullopt;
}

std::optional<QString> SiteWriter::Stage(const QString& name, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(m_folder + QLatin1Char('/') + TemporaryName(name));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return ErrnoText(errno);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_staged.append(name);
    }
    const char* from = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t written = ::write(fd, from, left);
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0) {
            from += written;
            left -= std::size_t(written);
        }
    }
    if (error != 0) {
        ::close(fd);
        return ErrnoText(error);
    }
    // The disk starts on the bytes now; Commit waits for them, all files at once.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_unsynced.push_back(fd);
    return std::nullopt;
}

std::optional<QString> SiteWriter::Sync()
{
    // A full disk may only show when the bytes reach it, so every file is synced before any
    // takes its name. Synced together, the files share the file system's journal commits.
    std::vector<int> errors(m_unsynced.size(), 0);
    {
        std::vector<std::jthread> syncs;
        for (std::size_t i = 0; i < m_unsynced.size(); ++i) {
            auto one = [&, i] {
                if (::fsync(m_unsynced[i]) != 0)
                    errors[i] = errno;
                if (::close(m_unsynced[i]) != 0 && errors[i] == 0)
                    errors[i] = errno;
            };
            try {
                syncs.emplace_back(one);
            } catch (const std::system_error&) {
                one(); // no thread to be had: here, in turn
            }
        }
    }
    m_unsynced.clear();
    for (const int error : errors) {
        if (error != 0)
            return ErrnoText(error);
    }
    return std::nullopt;
}

std::optional<QString> SiteWriter::Commit(int lastInOrder)
{
    if (const std::optional<QString> failure = Sync())
        return failure;
    auto path = [this](const QString& name) {
        return QFile::encodeName(m_folder + QLatin1Char('/') + name);
    };
    auto rename = [&](const QString& name) -> std::optional<QString> {
        // rename() replaces the old file in one step: a reader sees the old or the new one.
        if (std::rename(path(TemporaryName(name)).constData(), path(name).constData()) != 0)
            return ErrnoText(errno);
        return std::nullopt;
    };
    // Replacing a file frees the old one, which some file systems make wait (a discard of its
    // blocks, milliseconds each): the files whose order does not matter wait together.
    const QStringList together = m_staged.first(std::max<qsizetype>(m_staged.size() - lastInOrder, 0));
    std::vector<std::optional<QString>> failures(std::size_t(together.size()), std::nullopt);
    // Whether each took a name that no file had: it goes again when the commit fails.
    std::vector<std::uint8_t> tookAFreeName(std::size_t(together.size()), 0);
    {
        std::vector<std::jthread> renames;
        for (qsizetype i = 0; i < together.size(); ++i) {
            auto one = [&, i] {
                struct stat st
                {
                };
                const bool free =
                    ::lstat(path(together.at(i)).constData(), &st) != 0 && errno == ENOENT;
                failures[std::size_t(i)] = rename(together.at(i));
                tookAFreeName[std::size_t(i)] = free && !failures[std::size_t(i)];
            };
            try {
                renames.emplace_back(one);
            } catch (const std::system_error&) {
                one(); // no thread to be had: here, in turn
            }
        }
    }
    // Only what did not take its name stays staged, to be removed with the writer.
    std::optional<QString> failed;
    QStringList left;
    for (qsizetype i = 0; i < together.size(); ++i) {
        const std::optional<QString>& failure = failures[std::size_t(i)];
        if (!failure)
            continue;
        if (!failed)
            failed = failure;
        left.append(together.at(i));
    }
    m_staged = left + m_staged.mid(together.size());
    if (failed) {
        for (qsizetype i = 0; i < together.size(); ++i) {
            if (tookAFreeName[std::size_t(i)])
                ::unlink(path(together.at(i)).constData());
        }
        return failed;
    }
    while (!m_staged.isEmpty()) {
        if (const std::optional<QString> failure = rename(m_staged.constFirst()))
            return failure;
        m_staged.removeFirst();
    }
    return std::nullopt;
}

SiteFolderLock::SiteFolderLock(const QString& folder)
{
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_failure = ErrnoText(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(m_fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        m_failure = ErrnoText(errno);
}

SiteFolderLock::~SiteFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing lets the lock go
}
