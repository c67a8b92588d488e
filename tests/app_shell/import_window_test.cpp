// ファイル → 他のロガーから取り込む...: the menu item's place, the dialog's preview and the
// import it runs, and the offer to open the folder it wrote.

#include "import_commands.h"
#include "import_dlg.h"
#include "main_frame.h"
#include "profile_store.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ProfileKeys;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Japanese thermo-hygrometer's export: CP932, 日時,温度(℃),湿度(%).
const QByteArray kExport("\x93\xFA\x8E\x9E,\x89\xB7\x93x(\x81\x8E),\x8E\xBC\x93x(%)\r\n"
                         "2024/03/04 9:05,21.5,45\r\n2024/03/05 0:00,20.0,50\r\n");

class ImportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(m_station.isValid() && m_indoor.isValid() && m_files.isValid());
        m_profile.WriteProfileString(kDataFolder, m_station.path());
        m_exportPath = m_files.filePath(QStringLiteral("export.csv"));
        Write(m_exportPath, kExport);
        m_frame = std::make_unique<CMainFrame>(m_profile);
    }
    void TearDown() override
    {
        m_frame.reset();
        QFile::remove(m_profile.FileName());
    }

    ProfileStore m_profile;
    QTemporaryDir m_station, m_indoor, m_files;
    QString m_exportPath;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(ImportWindow, TheItemFollowsTheOtherExtrasBeforeTheExitSeparator)
{
    QMenu* file = m_frame->menuBar()->actions().constFirst()->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (const QAction* action : file->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    const qsizetype at = texts.indexOf(QStringLiteral("他のロガーから取り込む..."));
    ASSERT_GE(at, 1);
    EXPECT_EQ(texts[at - 1], QStringLiteral("年の統計..."));
    EXPECT_EQ(texts.mid(at + 1),
              (QStringList{QStringLiteral("--"), QStringLiteral("アプリケーションの終了(&X)")}));
}

TEST_F(ImportWindow, ThePreviewShowsTheColumnsAndUnitsFound)
{
    CImportDlg dialog;
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    dialog.SetFile(m_exportPath);
    EXPECT_FALSE(ok->isEnabled()) << "no folder yet";
    dialog.SetFolder(m_indoor.path());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(dialog.findings().contains(QStringLiteral("encoding: CP932")));
    EXPECT_TRUE(dialog.findings().contains(QStringLiteral("minutes: 2 (2 to write into 2 files")));
    const QTableWidget& preview = dialog.preview();
    ASSERT_EQ(preview.columnCount(), 3);
    EXPECT_EQ(preview.horizontalHeaderItem(0)->text(), QStringLiteral("時刻\n日時"));
    EXPECT_EQ(preview.horizontalHeaderItem(1)->text(), QStringLiteral("温度 (°C)\n温度(℃)"));
    EXPECT_EQ(preview.horizontalHeaderItem(2)->text(), QStringLiteral("湿度 (%)\n湿度(%)"));
    ASSERT_EQ(preview.rowCount(), 2);
    EXPECT_EQ(preview.item(1, 0)->text(), QStringLiteral("2024/03/05 0:00"));
    // Nothing is written before OK.
    EXPECT_TRUE(QDir(m_indoor.path()).entryList(QDir::Files).isEmpty());

    dialog.SetFile(m_files.filePath(QStringLiteral("missing.csv")));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(dialog.findings().endsWith(QStringLiteral("missing.csv: no such file.")));
}

TEST_F(ImportWindow, OkImportsAndOffersToOpenTheFolderForThisRun)
{
    ImportCommands& commands = m_frame->m_import;
    commands.m_runImportDlg = [&](CImportDlg& dialog) {
        dialog.SetFile(m_exportPath);
        dialog.SetFolder(m_indoor.path());
        dialog.accept();
        return dialog.result();
    };
    QString asked;
    commands.m_askOpenFolder = [&](QWidget*, const QString& text) {
        asked = text;
        return true;
    };
    commands.importAction()->trigger();
    EXPECT_EQ(Contents(m_indoor.filePath(QStringLiteral("vantrel20240304.csv"))),
              QByteArray("9:05:00,21.5,45,\r\n"));
    EXPECT_EQ(Contents(m_indoor.filePath(QStringLiteral("vantrel20240305.csv"))),
              QByteArray("0:00:00,20,50,\r\n"));
    EXPECT_TRUE(asked.startsWith(QStringLiteral(
        "2 rows read: 2 minutes written into 2 files, 0 already there, 0 skipped.")));
    EXPECT_EQ(m_frame->m_dataFolder, m_indoor.path());
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2024, 3, 5));
    EXPECT_EQ(m_profile.GetProfileString(kDataFolder), m_station.path());
}

} // namespace
