#pragma once

#include "folder_writer.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes the site's files into its folder whole or not at all, through the data layer's
// writer of whole files (folder_writer.h), the one the import uses too. Each file is written
// under a temporary name in the folder first; only when all of them are written and on the
// disk are they renamed to their own names, so a run that fails on the way (a full disk, a
// folder that cannot be written) leaves the site as it was. The pictures have names of their
// own bytes and never replace one that the page shows; the page, renamed over the old one
// after them, is the run's one commit. Whatever was not committed is removed with the writer.
// Files may be staged from several threads at once.
class SiteWriter
{
public:
    explicit SiteWriter(const QString& folder);

    // Writes `bytes` under the temporary name of `name` and starts writing it to the disk.
    // The reason when it could not.
    std::optional<QString> Stage(const QString& name, const QByteArray& bytes);
    // Waits until every staged file is on the disk (when one could not be, the reason, and
    // nothing is renamed), then gives each its own name, once every Stage has returned: all but
    // the last `lastInOrder` at once, then those one after the other in the order they were
    // staged (the page after its pictures, the record last). Those named at once are files
    // that no reader of the old page sees change (pictures named by their bytes, the hidden
    // summaries): when one of them cannot take its name, those that took a name no file had
    // are removed again and none of the last is renamed. The reason when a rename failed.
    std::optional<QString> Commit(int lastInOrder);

    // Removes the temporary files that a run stopped on its way (killed, or the machine went
    // down) has left: the folder is held by one run at a time, so any is a leftover.
    static void RemoveLeftovers(const QString& folder);
    // Gives the file `name` a second name `alias` (a hard link, or a copy where the folder has
    // none), replacing whatever had that name in one step. The reason when it could not.
    static std::optional<QString> Alias(const QString& folder, const QString& name,
                                        const QString& alias);

private:
    FolderWriter m_writer;
};

// Holds the site's folder for one run at a time: a second run on the same folder waits until
// the first is done, so two runs never mix their files or their records.
class SiteFolderLock
{
public:
    explicit SiteFolderLock(const QString& folder);

    // The reason when the folder could not be held.
    std::optional<QString> failure() const;

private:
    FolderLock m_lock;
};
