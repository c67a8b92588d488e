#include "readings_folder.h"

#include "readings_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

std::optional<ReadingsStamps> ListReadingsFiles(const std::string& folder)
{
    DIR* const dir = ::opendir(folder.c_str());
    if (!dir)
        return std::nullopt;
    ReadingsStamps files;
    for (;;) {
        errno = 0; // readdir's end of the folder leaves it at 0, a failure sets it
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        Date day;
        if (!ParseReadingsFileName(entry->d_name, day))
            continue;
        // One look at each file (a folder of years holds thousands), by its name in the open
        // folder rather than by its path. A file that goes while it is looked at, or cannot be
        // looked at, is one the loads cannot read either.
        struct stat st
        {
        };
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        files[day] = FileStamp{std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
                               std::int64_t(st.st_mtim.tv_nsec)};
    }
    const bool listed = errno == 0;
    ::closedir(dir);
    if (!listed)
        return std::nullopt;
    return files;
}
