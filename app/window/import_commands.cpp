/*
 * Adds the import and undo items to a menu and carries them out. Importing runs the dialog, sums
 * up what was written and, if the user agrees, opens that folder in the frame; undoing asks first,
 * takes the last import out of the frame's data folder and reloads the live view. Questions and
 * messages go through the function members, which the constructor fills with real boxes. Both
 * handlers stop early when the user declines.
 */
#include "import_commands.h"

#include "desktop_system.h"
#include "import_dlg.h"
#include "import_texts.h"
#include "import_undo.h"
#include "main_frame.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>

ImportCommands::ImportCommands(CMainFrame& frame)
    : m_runImportDlg([](CImportDlg& dialog) { return dialog.exec(); }),
      m_askOpenFolder([](QWidget* parent, const QString& text) {
          return QMessageBox::question(parent, QStringLiteral("他のロガーから取り込む"), text) ==
                 QMessageBox::Yes;
      }),
      m_askUndo([](QWidget* parent, const QString& text) {
          return QMessageBox::question(parent, QStringLiteral("取り込みを元に戻す"), text) ==
                 QMessageBox::Yes;
      }),
      m_tell([](QWidget* parent, const QString& text) {
          QMessageBox::information(parent, QStringLiteral("取り込みを元に戻す"), text);
      }),
      m_frame(frame)
{
}

void ImportCommands::AddMenuItems(QMenu* file)
{
    m_importAction = file->addAction(QStringLiteral("他のロガーから取り込む..."));
    connect(m_importAction, &QAction::triggered, this, &ImportCommands::OnImport);
    m_undoImportAction = file->addAction(QStringLiteral("取り込みを元に戻す"));
    connect(m_undoImportAction, &QAction::triggered, this, &ImportCommands::OnUndoImport);
    // Whether there is an import to undo is the folder's own, so it is asked as the menu opens.
    connect(file, &QMenu::aboutToShow, this, [this] {
        // The empty folder is tested first, so nothing is looked up on disk when no data folder is
        // set.
        m_undoImportAction->setEnabled(!m_frame.m_dataFolder.isEmpty() &&
                                       HasImportToUndo(DataPath(m_frame.m_dataFolder)));
    });
}

void ImportCommands::OnUndoImport()
{
    const QString folder = m_frame.m_dataFolder;
    // The state of the menu item is as old as the menu's last opening, and this method can be
    // called without the menu, so the record is looked for again.
    if (folder.isEmpty() || !HasImportToUndo(DataPath(folder))) {
        m_tell(&m_frame, QStringLiteral("取り消せる取り込みはありません。"));
        return;
    }
    if (!m_askUndo(&m_frame,
                   QStringLiteral("フォルダ %1 への最後の取り込みを取り消し、取り込んだファイルと"
                                  "行を取り除きますか?")
                       .arg(QDir::toNativeSeparators(folder))))
        return;
    const ImportUndo undo = UndoLastImport(DataPath(folder));
    m_tell(&m_frame, QString::fromStdString(undo.textJapanese));
    // An undo that failed reloads the view just as a successful one does; after other outcomes the
    // view stays as it is.
    if (undo.outcome == ImportUndo::Outcome::Undone || undo.outcome == ImportUndo::Outcome::Failed)
        m_frame.ReloadLive();
}

void ImportCommands::OnImport()
{
    CImportDlg dialog(&m_frame);
    dialog.SetAltitude(m_frame.m_view.Settings().m_altitude);
    if (m_runImportDlg(dialog) != QDialog::Accepted)
        return;
    // This refers into the dialog, which stays alive on the stack until the end of the method.
    const ImportRun& run = dialog.importRun();
    QString text = ImportSummaryText(run) + QStringLiteral("\n\n取り込んだフォルダを開きますか?");
    if (dialog.cancelCameTooLate())
        text.prepend(QStringLiteral("キャンセルしたときには書き込みが始まっていたので、"
                                    "取り込みは最後まで済みました。\n"));
    if (!m_askOpenFolder(&m_frame, text))
        return;
    // The folder for this window, on the last day imported.
    m_frame.OpenOn(dialog.folder(), run.written.lastDay, std::nullopt);
}
