#include "import_cp932.h"

#include <windows.h>

#include <algorithm>
#include <string>

// Windows: code page 932 to UTF-16, then UTF-16 to UTF-8. MB_ERR_INVALID_CHARS makes a pair
// the table has not an error instead of the system's "・", so that it becomes U+FFFD as on
// Linux.

namespace {

bool AppendWide(const char* bytes, int size, std::wstring& wide, std::string& out)
{
    const int units = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (units <= 0)
        return false;
    wide.resize(std::size_t(units));
    if (::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, size, wide.data(), units) != units)
        return false;
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    const std::size_t start = out.size();
    out.resize(start + std::size_t(length));
    if (::WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, out.data() + start, length, nullptr,
                              nullptr) != length) {
        out.resize(start);
        return false;
    }
    return true;
}

} // namespace

void AppendCp932AsUtf8(std::string_view run, std::string& out)
{
    std::wstring wide;
    // The run at once; when the table lacks one of its characters (or the run is too long for
    // the calls' int), one character at a time.
    constexpr std::size_t kAtOnce = 1 << 20;
    if (run.empty() ||
        (run.size() <= kAtOnce && AppendWide(run.data(), int(run.size()), wide, out)))
        return;
    for (std::size_t i = 0; i < run.size();) {
        const std::size_t length =
            std::min(run.size() - i, Cp932CharLength(static_cast<unsigned char>(run[i])));
        if (!AppendWide(run.data() + i, int(length), wide, out))
            out += kReplacementUtf8;
        i += length;
    }
}
