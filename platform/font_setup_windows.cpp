#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

void InstallFontSubstitutions()
{
    // The IPA fonts shipped in fonts/ beside the program: the graph font on every machine, so
    // that pictures match the Linux ones, and the messages' face where Windows has no
    // ＭＳ Ｐゴシック (a system without the Japanese fonts).
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    if (!QFontDatabase::hasFamily(kMsPGothicFace))
        QFont::insertSubstitution(kMsPGothicFace, QStringLiteral("IPAPGothic"));
}
