#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <string>

// What differs between the desktops the program runs on, Linux and Windows, each in an
// implementation file of its own that the build picks (desktop_system.cpp,
// desktop_system_windows.cpp).

// The command line's arguments, argv[0] first, whatever the system's narrow code page.
QStringList CommandArguments(int argc, char** argv);

// A file or folder path as the data layer takes it, and back: the file system's bytes on
// Linux, UTF-8 on Windows (the data layer opens it through a wide call there).
std::string DataPath(const QString& path);
QString PathFromData(const std::string& path);

// Before the application object of a run without a window (a report, a picture, the web page).
void PrepareHeadlessRun();

// Makes the command line's output and error lines reach the terminal that started the program,
// byte for byte.
void ConnectToTerminal();

// Whether a window can be shown: on Linux a display is named, or a Qt platform chosen
// explicitly.
bool HasDisplay();

// Where the profile lives: an INI file on Linux, the registry on Windows.
QSettings::Format ProfileFormat();
