/*
 * Lets the site's code use the data layer's FolderWriter and FolderLock with Qt's strings and
 * bytes. Paths are converted on the way in, and failure texts become optional reasons on the way
 * out.
 */
#include "site_writer.h"

#include "desktop_system.h"

namespace {

// The data layer reports success as an empty text, which becomes no reason.
std::optional<QString> Reason(const std::string& failure)
{
    if (failure.empty())
        return std::nullopt;
    return QString::fromStdString(failure);
}

} // namespace

SiteWriter::SiteWriter(const QString& folder) : m_writer(DataPath(folder)) {}

std::optional<QString> SiteWriter::Stage(const QString& name, const QByteArray& bytes)
{
    // The length goes along, since a picture's bytes may contain zeros.
    return Reason(m_writer.Stage(DataPath(name), {bytes.constData(), std::size_t(bytes.size())}));
}

std::optional<QString> SiteWriter::Commit(int lastInOrder)
{
    return Reason(m_writer.Commit(lastInOrder));
}

void SiteWriter::RemoveLeftovers(const QString& folder)
{
    FolderWriter::RemoveLeftovers(DataPath(folder));
}

std::optional<QString> SiteWriter::Alias(const QString& folder, const QString& name,
                                         const QString& alias)
{
    return Reason(FolderWriter::Alias(DataPath(folder), DataPath(name), DataPath(alias)));
}

SiteFolderLock::SiteFolderLock(const QString& folder) : m_lock(DataPath(folder)) {}

std::optional<QString> SiteFolderLock::failure() const
{
    return Reason(m_lock.failure());
}
