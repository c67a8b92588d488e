#include "desktop_system.h"

#include <windows.h>

#include <shellapi.h>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <limits>
#include <optional>
#include <string>

QStringList CommandArguments(int argc, char** argv)
{
    // The ANSI argv cannot hold a folder such as C:\Users\太郎\気象データ on most machines.
    int count = 0;
    wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    QStringList arguments;
    if (!wide) {
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return arguments;
    }
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    ::LocalFree(wide);
    return arguments;
}

std::string DataPath(const QString& path)
{
    return path.toStdString();
}

QString PathFromData(const std::string& path)
{
    return QString::fromStdString(path);
}

namespace {

// The folder cleaned, with slashes, and without the prefix that only lifts the length limit:
// C:/x for \\?\C:\x, //server/share for \\?\UNC\server\share.
QString PlainFolder(const QString& folder)
{
    QString clean = QDir::cleanPath(folder);
    if (clean.startsWith(QLatin1String("//?/UNC/"), Qt::CaseInsensitive))
        clean = QLatin1String("//") + clean.mid(8);
    else if (clean.startsWith(QLatin1String("//?/")) || clean.startsWith(QLatin1String("//./")))
        clean = clean.mid(4);
    return QDir::cleanPath(clean);
}

} // namespace

bool SameFolder(const QString& a, const QString& b)
{
    const QString x = PlainFolder(a);
    const QString y = PlainFolder(b);
    if (x.size() != y.size() || x.size() > std::numeric_limits<int>::max())
        return x == y;
    // As NTFS compares names: character by character, each upper-cased on its own.
    return ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(x.utf16()), int(x.size()),
                                  reinterpret_cast<const wchar_t*>(y.utf16()), int(y.size()),
                                  TRUE) == CSTR_EQUAL;
}

// The windows platform plugin paints pictures without showing anything; the offscreen one
// would see no system font.
void PrepareHeadlessRun() {}

namespace {

bool HasStream(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Whether the error lines go anywhere: a console, a file or a pipe.
bool g_errorsShown = true;

// The system's handle behind `stream` where it is a character device (a console, or the NUL
// device), else null: a file, a pipe or nothing.
HANDLE CharacterDeviceOf(std::FILE* stream)
{
    const int fd = ::_fileno(stream);
    if (fd < 0)
        return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
        ::GetFileType(handle) != FILE_TYPE_CHAR)
        return nullptr;
    return handle;
}

// The UTF-8 `bytes` as UTF-16; a byte that spells no character becomes U+FFFD.
std::wstring Utf16(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int size = int(bytes.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(std::size_t(std::max(length, 0)), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
    return text;
}

// A piece of at most `limit` bytes that ends between two characters (or where a broken
// sequence would end anyway), so that each piece converts on its own.
std::size_t Utf8Piece(std::string_view bytes, std::size_t limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    std::size_t end = limit;
    // Back over the continuation bytes (10xxxxxx) of a character cut in two.
    for (int back = 0;
         back < 3 && end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80; ++back)
        --end;
    return end > 0 ? end : limit;
}

// Writes `bytes` to `device` as characters where it is a console. Empty where it is none: it
// refused the first characters (a handle opened for writing only cannot be asked whether it is
// a console, so it is tried). Else whether everything was written.
std::optional<bool> WriteConsoleCharacters(HANDLE device, std::string_view bytes)
{
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t piece = Utf8Piece(bytes, 1 << 16);
        const std::wstring text = Utf16(bytes.substr(0, piece));
        std::wstring_view rest = text;
        while (!rest.empty()) {
            const DWORD count = DWORD(std::min<std::size_t>(rest.size(), 16384));
            DWORD written = 0;
            if (!::WriteConsoleW(device, rest.data(), count, &written, nullptr) || written == 0)
                return first ? std::nullopt : std::optional<bool>(false);
            first = false;
            rest.remove_prefix(std::min<std::size_t>(written, rest.size()));
        }
        bytes.remove_prefix(piece);
    }
    return true;
}

} // namespace

void ConnectToTerminal()
{
    // A program of the GUI subsystem starts without a console. Started from a terminal, its
    // lines reach that terminal once attached to its console; a stream already led to a file
    // or a pipe stays where it is.
    const bool hasOut = HasStream(STD_OUTPUT_HANDLE);
    const bool hasErr = HasStream(STD_ERROR_HANDLE);
    bool attached = false;
    if ((!hasOut || !hasErr) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        attached = true;
        if (!hasOut)
            std::freopen("CONOUT$", "w", stdout);
        if (!hasErr)
            std::freopen("CONOUT$", "w", stderr);
    }
    g_errorsShown = hasErr || attached;
    // The reports are written as they are on Linux, their own CR LF included: no "\n" may turn
    // into "\r\n" on the way.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

QByteArray TerminalText(const QString& text)
{
    return text.toUtf8();
}

bool WriteToTerminal(std::FILE* stream, std::string_view bytes)
{
    if (const HANDLE device = CharacterDeviceOf(stream)) {
        // A console shows bytes in its own code page (932 in Japan): it is given characters.
        // Whatever went through the C library's buffer first stays first.
        std::fflush(stream);
        if (const std::optional<bool> written = WriteConsoleCharacters(device, bytes))
            return *written;
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0;
}

bool ErrorLinesAreSeen()
{
    return g_errorsShown;
}

bool HasDisplay()
{
    return true;
}

QSettings::Format ProfileFormat()
{
    // HKEY_CURRENT_USER\Software\<organisation>\<application>\<section>: integers as DWORD
    // values, strings as string values.
    return QSettings::NativeFormat;
}
