#pragma once

#include "import_run.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// ファイル → 他のロガーから取り込む...: another logger's export and the folder to add it to,
// with a preview of the first rows under the columns and units found. OK imports; the result
// is then in importRun().
class CImportDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CImportDlg(QWidget* parent = nullptr);

    void SetFile(const QString& path);
    void SetFolder(const QString& folder);
    QString file() const;
    QString folder() const;

    // What the file showed: the findings of a dry run, or the one line why it cannot be read.
    QString findings() const;
    // The preview: the first rows, each cell as the file has it, under "time", "temperature
    // (°C)" ... for the columns found.
    const QTableWidget& preview() const { return *m_preview; }

    // The import that OK ran.
    const ImportRun& importRun() const { return m_result; }

    static constexpr int kPreviewRows = 8;

    void accept() override;

private:
    void Preview();
    void ChooseFile();
    void ChooseFolder();

    QLineEdit* m_file;
    QLineEdit* m_folder;
    QLabel* m_findings;
    QTableWidget* m_preview;
    QDialogButtonBox* m_buttons;
    ImportRun m_result;
};
