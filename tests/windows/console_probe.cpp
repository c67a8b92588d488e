// Writes lines through WriteToTerminal into a console of the probe's own, in code page 932,
// and reads back the characters the console holds: a console shows what it was given as
// characters, whatever its code page. Exits 0 when each line reads back as written, 1 when
// not, 77 when no console can be made.
#include "desktop_system.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

HANDLE g_report = INVALID_HANDLE_VALUE;

void Report(const std::string& line)
{
    DWORD written = 0;
    ::WriteFile(g_report, line.data(), DWORD(line.size()), &written, nullptr);
}

std::wstring Wide(const std::string& utf8)
{
    std::wstring text(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(),
                                             int(text.size()));
    text.resize(std::size_t(length));
    return text;
}

std::string Utf8(const std::wstring& wide)
{
    std::string text(wide.size() * 3, '\0');
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(),
                                             int(text.size()), nullptr, nullptr);
    text.resize(std::size_t(length));
    return text;
}

} // namespace

int main()
{
    // The report goes where the probe's stdout went, before the console takes its place.
    g_report = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::FreeConsole();
    if (!::AllocConsole()) {
        Report("SKIP: no console could be made\n");
        return 77;
    }
    ::SetConsoleOutputCP(932);
    std::FILE* console = ::_wfopen(L"CONOUT$", L"wb");
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (!console || screen == INVALID_HANDLE_VALUE) {
        Report("SKIP: the console's screen cannot be opened\n");
        return 77;
    }
    const std::vector<std::string> lines{
        "vantrel: --folder: 'C:\\気象データ\\外' is not an existing folder.",
        "{\"name\":\"한글\",\"folder\":\"C:\\\\観測\\\\한글\"}",
        "vantrel: --folder: 'C:\\😀\\記録' is not an existing folder.",
    };
    int failed = 0;
    for (const std::string& line : lines) {
        CONSOLE_SCREEN_BUFFER_INFO info;
        ::GetConsoleScreenBufferInfo(screen, &info);
        const COORD start{0, info.dwCursorPosition.Y};
        if (!WriteToTerminal(console, line + "\n")) {
            Report("FAIL: not written: " + line + "\n");
            failed = 1;
            continue;
        }
        const std::wstring expected = Wide(line);
        std::wstring held(expected.size(), L'\0');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, held.data(), DWORD(held.size()), start, &read);
        held.resize(read);
        if (held == expected) {
            Report("console holds: " + line + "\n");
        } else {
            Report("FAIL: written " + line + "\n      the console holds " + Utf8(held) + "\n");
            failed = 1;
        }
    }
    return failed;
}
