#include "command_output.h"

#include <QSaveFile>

#include <cstdio>

void PrintError(const QString& message)
{
    std::fprintf(stderr, "vantrel: %s\n", message.toLocal8Bit().constData());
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
    if (path == QLatin1String("-")) {
        const auto size = std::size_t(bytes.size());
        const bool ok =
            std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
        return ok ? 0 : 1;
    }
    if (const std::optional<QString> failure = SaveWhole(path, bytes)) {
        PrintError(QStringLiteral("cannot write '%1': %2").arg(path, *failure));
        return 1;
    }
    return 0;
}
