#pragma once

#include "folder_files.h"

#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Writes files into a folder whole or not at all, for the station's page and for the import.
// Each file is written under a temporary name of its own in the folder first (hidden, never a
// readings file's name, and unique to the writer, so that two runs never write into one
// another's files), and is on the disk before it takes its name. The folder is meant to be held
// with a FolderLock meanwhile: then any temporary file found in it is a leftover of a run that
// was stopped on its way, and RemoveLeftovers clears it.
//
// Where a file system has no hard links (FAT32, exFAT, many network shares) or no rename that
// refuses to replace, the writer copies instead; what it could not put back after a failure it
// says, and the old bytes stay in a file it names.

// The calls that differ between file systems, replaceable in a test by calls that fail as a disk
// without them fails.
struct WriterCalls
{
    bool (*renameWithoutReplacing)(const std::string& from, const std::string& to,
                                   std::error_code& error) = RenameWithoutReplacing;
    bool (*link)(const std::string& existing, const std::string& link,
                 std::error_code& error) = LinkFile;
    bool (*renameReplacing)(const std::string& from, const std::string& to,
                            std::error_code& error) = RenameReplacing;
};

class FolderWriter
{
public:
    explicit FolderWriter(std::string folder, WriterCalls calls = {});
    ~FolderWriter(); // removes whatever was staged and did not take its name
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    // Writes `bytes` under a temporary name for `name` and starts them on their way to the disk.
    // Empty, or why it could not. Files may be staged from several threads at once. A file
    // only ever Placed (below) is staged with `forPlace`: nothing waits for its bytes.
    std::string Stage(const std::string& name, std::string_view bytes, bool forPlace = false);
    // Waits until every staged file is on the disk. Empty, or why one could not be.
    std::string Sync();

    // Gives each staged file its name, replacing the file that had it, once every Stage has
    // returned: all but the last `lastInOrder` at once, then those one after the other in the
    // order they were staged. When one of those named at once cannot take its name, those of
    // them that took a name no file had are removed again and none of the last is renamed.
    // Empty, or why a rename failed.
    std::string Commit(int lastInOrder);

    // Every staged file replaces the file of its name and every file of `removed` goes, or none
    // does: the old files are kept under a second name (a link, or a copy) until all is done,
    // and put back when a step fails. Empty, or what failed and whether all was put back.
    std::string CommitWholeOrNothing(const std::vector<std::string>& removed);

    enum class Placement
    {
        Placed, // the file has its name
        Taken,  // a file of that name is there, left as it is; the staged one stays staged
        Failed, // `error` says why; nothing has the name
    };
    // Gives the staged file `name` its name only where no file has it. It is not waited for
    // on the disk: a file that takes a free name replaces nothing, so a crash may leave it
    // short but takes nothing that was there (a year's import would wait for its days' bytes
    // longer than it takes to read and write them).
    Placement Place(const std::string& name, std::string& error);

    std::string PathOf(const std::string& name) const { return m_folder + '/' + name; }

    // Whether `name` is one of the writer's temporary names.
    static bool IsTemporaryName(std::string_view name);
    // Removes the temporary files a run stopped on its way has left in `folder`, held with a
    // FolderLock.
    static void RemoveLeftovers(const std::string& folder);
    // Gives the file `name` in `folder` the second name `alias` (a hard link, or a copy where
    // the folder has none), replacing whatever had that name in one step. Empty, or why not.
    static std::string Alias(const std::string& folder, const std::string& name,
                             const std::string& alias, WriterCalls calls = {});
    // Copies the file `from` to the new file `to` (file_exists when `to` is there) and syncs it.
    static bool CopyToNewFile(const std::string& from, const std::string& to,
                              std::error_code& error);

private:
    struct Staged
    {
        std::string name;
        std::string temporary;         // path
        FileHandle unsynced = kNoFile; // kept open until synced, for the first few files
        bool synced = false;
    };

    std::string TemporaryPath(const std::string& name, const char* role) const;
    // Keeps the file at `path` under a new temporary name: a link, else a copy.
    bool KeepAside(const std::string& path, const std::string& keep, std::error_code& error) const;

    std::string m_folder;
    WriterCalls m_calls;
    std::mutex m_mutex; // over m_staged and m_open
    std::vector<Staged> m_staged;
    std::size_t m_open = 0; // files kept open: a year's days would run out of descriptors
};
