#include "folder_writer.h"

#include "os_paths.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".vantrel-new-";
constexpr std::size_t kFewFiles = 16;

bool NameIsFree(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(OsPath(path), error);
    return status.type() == fs::file_type::not_found;
}

void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    RemoveFile(path, ignored);
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs `one(i)` for i in 0..count on a few threads where there are threads to be had: syncs
// and renames wait on the disk, and wait together. A year's import stages hundreds of files.
template <class One> void OnThreads(std::size_t count, const One& one)
{
    constexpr std::size_t kMostThreads = 16;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < count;)
            one(i);
    };
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 1; t < std::min(count, kMostThreads); ++t) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break; // no more threads to be had: those there are and this one do it all
            }
        }
        work();
    }
}

} // namespace

FolderWriter::FolderWriter(std::string folder, WriterCalls calls)
    : m_folder(std::move(folder)), m_calls(calls)
{
}

FolderWriter::~FolderWriter()
{
    for (const Staged& s : m_staged) {
        CloseFile(s.unsynced);
        RemoveQuietly(s.temporary);
    }
}

std::string FolderWriter::TemporaryPath(const std::string& name, const char* role) const
{
    static std::atomic<std::uint64_t> serial{0};
    return m_folder + '/' + std::string(kTemporaryPrefix) + std::to_string(ProcessNumber()) + '-' +
           std::to_string(serial++) + role + '-' + name;
}

bool FolderWriter::IsTemporaryName(std::string_view name)
{
    return name.starts_with(kTemporaryPrefix);
}

void FolderWriter::RemoveLeftovers(const std::string& folder)
{
    std::error_code error;
    std::vector<std::string> leftovers;
    for (fs::directory_iterator it(OsPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = PathText(it->path().filename());
        if (IsTemporaryName(name))
            leftovers.push_back(folder + '/' + name);
    }
    for (const std::string& path : leftovers)
        RemoveQuietly(path);
}

std::string FolderWriter::Stage(const std::string& name, std::string_view bytes, bool forPlace)
{
    const std::string temporary = TemporaryPath(name, "");
    std::error_code error;
    FileHandle file = CreateNewFile(temporary, error);
    if (file == kNoFile)
        return error.message();
    if (!WriteAll(file, bytes, error)) {
        CloseFile(file);
        RemoveQuietly(temporary);
        return error.message();
    }
    // Of a few files the disk starts on the bytes now, and Sync waits for them each. Many are
    // left to the one sync of them all: a write-back started for each would make each wait.
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!forPlace && m_open < kFewFiles) {
        ++m_open;
        StartWriteBack(file);
    } else {
        CloseFile(std::exchange(file, kNoFile));
    }
    m_staged.push_back({name, temporary, file, forPlace});
    return {};
}

std::string FolderWriter::Sync()
{
    // A full disk may only show when the bytes reach it, so every file is synced before any
    // takes its name. The files are synced together, sharing the file system's journal commits.
    std::vector<FileHandle> open;
    std::vector<std::string> closed;
    for (const Staged& s : m_staged) {
        if (s.unsynced != kNoFile)
            open.push_back(s.unsynced);
        else if (!s.synced)
            closed.push_back(s.temporary);
    }
    if (open.empty() && closed.empty())
        return {};
    std::vector<std::error_code> errors(open.size() + closed.size());
    OnThreads(open.size() + closed.size(), [&](std::size_t i) {
        if (i < open.size()) {
            SyncFile(open[i], errors[i]);
            return;
        }
        const FileHandle file = OpenToRead(closed[i - open.size()], errors[i]);
        if (file != kNoFile)
            SyncFile(file, errors[i]);
        CloseFile(file);
    });
    for (Staged& s : m_staged) {
        CloseFile(s.unsynced);
        s.unsynced = kNoFile;
    }
    m_open = 0;
    for (const std::error_code& error : errors) {
        if (error)
            return error.message();
    }
    for (Staged& s : m_staged)
        s.synced = true;
    return {};
}

std::string FolderWriter::Commit(int lastInOrder)
{
    if (std::string failure = Sync(); !failure.empty())
        return failure;
    // Replacing a file frees the old one, which some file systems make wait (a discard of its
    // blocks, milliseconds each): the files whose order does not matter wait together.
    const std::size_t together =
        m_staged.size() -
        std::min<std::size_t>(m_staged.size(), std::size_t(std::max(lastInOrder, 0)));
    std::vector<std::error_code> errors(together);
    // Whether each took a name that no file had: it goes again when the commit fails.
    std::vector<std::uint8_t> tookAFreeName(together, 0);
    OnThreads(together, [&](std::size_t i) {
        const std::string to = PathOf(m_staged[i].name);
        const bool free = NameIsFree(to);
        if (m_calls.renameReplacing(m_staged[i].temporary, to, errors[i]))
            tookAFreeName[i] = free;
    });
    // Only what did not take its name stays staged, to be removed with the writer.
    std::string failed;
    std::vector<std::string> freeNamesTaken;
    std::vector<Staged> left;
    for (std::size_t i = 0; i < together; ++i) {
        if (tookAFreeName[i])
            freeNamesTaken.push_back(PathOf(m_staged[i].name));
        if (!errors[i])
            continue;
        if (failed.empty())
            failed = errors[i].message();
        left.push_back(m_staged[i]);
    }
    left.insert(left.end(), m_staged.begin() + std::ptrdiff_t(together), m_staged.end());
    m_staged = std::move(left);
    if (!failed.empty()) {
        for (const std::string& path : freeNamesTaken)
            RemoveQuietly(path);
        return failed;
    }
    while (!m_staged.empty()) {
        std::error_code error;
        if (!m_calls.renameReplacing(m_staged.front().temporary, PathOf(m_staged.front().name),
                                     error))
            return error.message();
        m_staged.erase(m_staged.begin());
    }
    return {};
}

bool FolderWriter::CopyToNewFile(const std::string& from, const std::string& to,
                                 std::error_code& error)
{
    const FileHandle source = OpenToRead(from, error);
    if (source == kNoFile)
        return false;
    const FileHandle target = CreateNewFile(to, error);
    if (target == kNoFile) {
        CloseFile(source);
        return false;
    }
    std::string chunk;
    std::uint64_t offset = 0;
    bool ok = true;
    while (ok) {
        ok = ReadAt(source, offset, std::size_t(1) << 20, chunk, error);
        if (!ok || chunk.empty())
            break;
        ok = WriteAll(target, chunk, error);
        offset += chunk.size();
    }
    ok = ok && SyncFile(target, error);
    CloseFile(source);
    CloseFile(target);
    if (!ok)
        RemoveQuietly(to);
    return ok;
}

bool FolderWriter::KeepAside(const std::string& path, const std::string& keep,
                             std::error_code& error) const
{
    return m_calls.link(path, keep, error) || CopyToNewFile(path, keep, error);
}

std::string FolderWriter::CommitWholeOrNothing(const std::vector<std::string>& removed)
{
    if (std::string failure = Sync(); !failure.empty())
        return failure;
    struct Step
    {
        std::string target;
        std::string temporary; // empty for a removal
        std::string kept;      // the old file's second name; empty when there was none
        bool done = false;
    };
    std::vector<Step> steps;
    for (const Staged& s : m_staged)
        steps.push_back({PathOf(s.name), s.temporary, {}, false});
    for (const std::string& name : removed)
        steps.push_back({PathOf(name), {}, {}, false});
    const auto dropKept = [&] {
        for (const Step& step : steps)
            if (!step.kept.empty())
                RemoveQuietly(step.kept);
    };
    for (Step& step : steps) {
        if (NameIsFree(step.target))
            continue;
        std::error_code error;
        step.kept = TemporaryPath(FileName(step.target), "-old");
        if (!KeepAside(step.target, step.kept, error)) {
            step.kept.clear();
            dropKept();
            return "cannot keep a copy of " + step.target + " (" + error.message() +
                   "); nothing was changed";
        }
    }
    for (Step& step : steps) {
        std::error_code error;
        step.done = step.temporary.empty()
                        ? RemoveFile(step.target, error)
                        : m_calls.renameReplacing(step.temporary, step.target, error);
        if (step.done)
            continue;
        // Back as it was: each file done put back from its second name, or removed where it
        // is new. A file that cannot be put back keeps its old bytes under a name that says so.
        std::string notPutBack;
        for (Step& back : steps) {
            if (!back.done)
                continue;
            std::error_code ignored;
            const bool putBack = back.kept.empty()
                                     ? RemoveFile(back.target, ignored)
                                     : m_calls.renameReplacing(back.kept, back.target, ignored);
            if (putBack) {
                back.kept.clear();
                continue;
            }
            if (back.kept.empty()) {
                notPutBack += "; " + back.target + " could not be removed again";
                continue;
            }
            const std::string rescued = m_folder + "/.vantrel-kept-" + FileName(back.target);
            RenameReplacing(back.kept, rescued, ignored);
            notPutBack += "; " + back.target + " could not be put back, its old bytes are in " +
                          (ignored ? back.kept : rescued);
            back.kept.clear();
        }
        dropKept();
        const std::string what = (step.temporary.empty() ? "cannot remove " : "cannot replace ") +
                                 step.target + " (" + error.message() + ")";
        return notPutBack.empty() ? what + "; nothing was changed"
                                  : what + "; the folder is NOT as it was" + notPutBack;
    }
    // The staged files now have their names.
    for (Staged& s : m_staged)
        s.temporary.clear();
    m_staged.clear();
    dropKept();
    SyncFolderNames(m_folder);
    return {};
}

FolderWriter::Placement FolderWriter::Place(const std::string& name, std::string& message)
{
    const auto staged = std::find_if(m_staged.begin(), m_staged.end(),
                                     [&](const Staged& s) { return s.name == name; });
    if (staged == m_staged.end()) {
        message = name + " was not written";
        return Placement::Failed;
    }
    const std::string to = PathOf(name);
    std::error_code error;
    bool placed = m_calls.renameWithoutReplacing(staged->temporary, to, error);
    if (!placed && error != std::errc::file_exists) {
        // No such rename here: a second name by a link, else a copy made as a new file.
        placed = m_calls.link(staged->temporary, to, error);
        if (!placed && error != std::errc::file_exists)
            placed = CopyToNewFile(staged->temporary, to, error);
        if (placed)
            RemoveQuietly(staged->temporary);
    }
    if (placed) {
        CloseFile(staged->unsynced);
        m_staged.erase(staged);
        return Placement::Placed;
    }
    if (error == std::errc::file_exists)
        return Placement::Taken;
    message = "cannot name " + to + " (" + error.message() + ")";
    return Placement::Failed;
}

std::string FolderWriter::Alias(const std::string& folder, const std::string& name,
                                const std::string& alias, WriterCalls calls)
{
    FolderWriter writer(folder, calls);
    const std::string from = writer.PathOf(name);
    const std::string staged = writer.TemporaryPath(alias, "");
    std::error_code error;
    if (!calls.link(from, staged, error) && !CopyToNewFile(from, staged, error))
        return "cannot link or copy '" + name + "' (" + error.message() + ")";
    if (!calls.renameReplacing(staged, writer.PathOf(alias), error)) {
        RemoveQuietly(staged);
        return error.message();
    }
    return {};
}
