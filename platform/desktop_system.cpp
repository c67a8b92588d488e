/*
 * Converts arguments, paths and output between Qt strings and the bytes Linux uses, and judges
 * from the environment whether a window can be shown. It keeps no state of its own, but
 * PrepareHeadlessRun sets a variable that HasDisplay reads, so HasDisplay is true after it.
 */
#include "desktop_system.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

QStringList CommandArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::string DataPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString PathFromData(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

bool SameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

void PrepareHeadlessRun()
{
    // Never reach for a display, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void ConnectToTerminal() {}

QByteArray TerminalText(const QString& text)
{
    return text.toLocal8Bit();
}

bool WriteToTerminal(std::FILE* stream, std::string_view bytes)
{
    // Output may sit in the stream's buffer, so a full disk can show up only at the flush.
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0;
}

bool ErrorLinesAreSeen()
{
    return true;
}

bool HasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

QSettings::Format ProfileFormat()
{
    return QSettings::IniFormat;
}
