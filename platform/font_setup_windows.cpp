#include "fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

void InstallFontSubstitutions()
{
    // The IPA fonts shipped in fonts/ beside the program: the graph font on every machine, so
    // that pictures match the Linux ones, and the Japanese faces where Windows has none.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    const QString ipaP = QStringLiteral("IPAPGothic");
    if (!QFontDatabase::hasFamily(kMsPGothicFace))
        QFont::insertSubstitution(kMsPGothicFace, ipaP);
    // Menus and dialogs in MS UI Gothic. Left to itself, Qt finds the Japanese glyphs that the
    // system's menu face lacks in a vertical-writing "@" face, which lays the text on its side.
    // The menus take their face from the system, not from the application's default.
    const QString uiFace = QStringLiteral("MS UI Gothic");
    QFont ui = QApplication::font();
    ui.setFamily(QFontDatabase::hasFamily(uiFace) ? uiFace : ipaP);
    QApplication::setFont(ui);
    for (const char* widget : {"QMenuBar", "QMenu", "QMessageBox", "QToolTip"}) {
        QFont font = QApplication::font(widget);
        font.setFamily(ui.family());
        QApplication::setFont(font, widget);
    }
}
