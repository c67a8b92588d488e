#include "import_commands.h"

#include "import_dlg.h"
#include "import_texts.h"
#include "main_frame.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

ImportCommands::ImportCommands(CMainFrame& frame)
    : m_runImportDlg([](CImportDlg& dialog) { return dialog.exec(); }),
      m_askOpenFolder([](QWidget* parent, const QString& text) {
          return QMessageBox::question(parent, QStringLiteral("他のロガーから取り込む"), text) ==
                 QMessageBox::Yes;
      }),
      m_frame(frame)
{
}

void ImportCommands::AddMenuItems(QMenu* file)
{
    m_importAction = file->addAction(QStringLiteral("他のロガーから取り込む..."));
    connect(m_importAction, &QAction::triggered, this, &ImportCommands::OnImport);
    // 取り込みを元に戻す follows here once the folder keeps a record of its last import.
}

void ImportCommands::OnImport()
{
    CImportDlg dialog(&m_frame);
    dialog.SetAltitude(m_frame.m_view.Settings().m_altitude);
    if (m_runImportDlg(dialog) != QDialog::Accepted)
        return;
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
