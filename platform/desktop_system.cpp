#include "desktop_system.h"

#include <QFile>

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

void PrepareHeadlessRun()
{
    // Never reach for a display, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void ConnectToTerminal() {}

bool HasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

QSettings::Format ProfileFormat()
{
    return QSettings::IniFormat;
}
