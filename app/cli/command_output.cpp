#include "command_output.h"

#include "desktop_system.h"

#include <QSaveFile>

#include <cstdio>

namespace {

std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

void PrintError(const QString& message)
{
    WriteToTerminal(stderr, View("vantrel: " + TerminalText(message) + '\n'));
}

std::optional<QString> SaveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A file that is not committed is discarded with its temporary copy. Qt 6.4 commits a
    // file whose buffered bytes could not all be written (a full disk, a size limit), so the
    // buffer is flushed and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

int WriteCommandOutput(const QString& path, const QByteArray& bytes)
{
    if (path == QLatin1String("-"))
        return WriteToTerminal(stdout, View(bytes)) ? 0 : 1;
    if (const std::optional<QString> failure = SaveWhole(path, bytes)) {
        PrintError(QStringLiteral("cannot write '%1': %2").arg(path, *failure));
        return 1;
    }
    return 0;
}
