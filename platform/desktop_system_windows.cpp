#include "desktop_system.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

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

// The windows platform plugin paints pictures without showing anything; the offscreen one
// would see no system font.
void PrepareHeadlessRun() {}

namespace {

bool HasStream(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

void ConnectToTerminal()
{
    // A program of the GUI subsystem starts without a console. Started from a terminal, its
    // lines reach that terminal once attached to its console; a stream already led to a file
    // or a pipe stays where it is.
    const bool hasOut = HasStream(STD_OUTPUT_HANDLE);
    const bool hasErr = HasStream(STD_ERROR_HANDLE);
    if ((!hasOut || !hasErr) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!hasOut)
            std::freopen("CONOUT$", "w", stdout);
        if (!hasErr)
            std::freopen("CONOUT$", "w", stderr);
    }
    // The reports are written as they are on Linux, their own CR LF included: no "\n" may turn
    // into "\r\n" on the way.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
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
