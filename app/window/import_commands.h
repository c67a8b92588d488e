#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CImportDlg;
class CMainFrame;
class QAction;
class QMenu;

// ファイル → 他のロガーから取り込む...: the import dialog, then what it did and the offer to
// open the folder it wrote.
class ImportCommands : public QObject
{
    Q_OBJECT

public:
    explicit ImportCommands(CMainFrame& frame);

    // Adds the item to the File menu, after the items there.
    void AddMenuItems(QMenu* file);

    void OnImport();
    // ファイル → 取り込みを元に戻す: the last import into the data folder taken out, after a
    // question; enabled while the folder keeps the record of one.
    void OnUndoImport();

    QAction* importAction() const { return m_importAction; }
    QAction* undoImportAction() const { return m_undoImportAction; }

    // Runs the dialog modally, and asks whether to open the folder; exec() and a question box
    // unless a test answers them.
    std::function<int(CImportDlg& dialog)> m_runImportDlg;
    std::function<bool(QWidget* parent, const QString& text)> m_askOpenFolder;
    // Whether to undo, and what the undo did; message boxes unless a test answers them.
    std::function<bool(QWidget* parent, const QString& text)> m_askUndo;
    std::function<void(QWidget* parent, const QString& text)> m_tell;

private:
    CMainFrame& m_frame;
    QAction* m_importAction = nullptr;
    QAction* m_undoImportAction = nullptr;
};
