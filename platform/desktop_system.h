#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <string_view>

// What differs between the desktops the program runs on, Linux and Windows, each in an
// implementation file of its own that the build picks (desktop_system.cpp,
// desktop_system_windows.cpp).

// The command line's arguments, argv[0] first, whatever the system's narrow code page.
QStringList CommandArguments(int argc, char** argv);

// A file or folder path as the data layer takes it, and back: the file system's bytes on
// Linux, UTF-8 on Windows (the data layer opens it through a wide call there).
std::string DataPath(const QString& path);
QString PathFromData(const std::string& path);

// Whether two folders are one as the file system names them: the same path once cleaned on
// Linux; on Windows also in another case, with either separator, and with or without the
// long paths' prefix (\\?\C:\..., \\?\UNC\server\...).
bool SameFolder(const QString& a, const QString& b);

// Before the application object of a run without a window (a report, a picture, the web page).
void PrepareHeadlessRun();

// Makes the command line's output and error lines reach the terminal that started the program,
// byte for byte.
void ConnectToTerminal();

// A line of the command line's own as it is written out: the locale's bytes on Linux, UTF-8
// on Windows.
QByteArray TerminalText(const QString& text);

// Writes a line or a report (TerminalText's bytes, or the UTF-8 of --stats and --csv) to
// stdout or stderr whole, and flushes it: byte for byte into a file, a pipe or a Linux
// terminal; to a Windows console as the characters the UTF-8 spells, which the console shows
// whatever its code page. Whether everything was written.
bool WriteToTerminal(std::FILE* stream, std::string_view bytes);

// Whether anyone sees the lines on stderr: not a Windows program started from a shortcut or
// Explorer, with no console and nothing redirected. Linux leaves them to whatever keeps the
// session's stderr. Known once ConnectToTerminal has run.
bool ErrorLinesAreSeen();

// Whether a window can be shown: on Linux a display is named, or a Qt platform chosen
// explicitly.
bool HasDisplay();

// Where the profile lives: an INI file on Linux, the registry on Windows.
QSettings::Format ProfileFormat();
