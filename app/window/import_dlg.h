#pragma once

#include "import_choices.h"
#include "import_preview.h"
#include "import_run.h"
#include "import_worker.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// ファイル → 他のロガーから取り込む...: another logger's export and the folder to add it to.
// The first lines show each value beside the value it becomes (℃, %, hPa), and what every
// column means, its unit, the encoding and the date order can be changed there; a dry run of
// the whole file, off the window's thread, says what the import will do. OK (取り込む) offers to
// make a folder that is not there, then imports on a thread of its own with a progress bar
// and キャンセル; the window stays live, and the result is then in importRun().
class CImportDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CImportDlg(QWidget* parent = nullptr);
    ~CImportDlg() override;

    void SetFile(const QString& path);
    void SetFolder(const QString& folder);
    QString file() const;
    QString folder() const;

    // What the dry run found, a line a fact ("文字コード: シフト JIS (CP932)"), and the line
    // under the tables (what is going on, or why the file cannot be imported).
    QString findings() const;
    QString message() const;
    // What each column means and its unit, a row a column of the file: columns kColumnMeaning
    // and kColumnUnit hold the combo boxes.
    const QTableWidget& columnChoices() const { return *m_columns; }
    // The first data lines: each source column as written beside the value to be written.
    const QTableWidget& preview() const { return *m_preview; }
    QComboBox& encodingChoice() const { return *m_encoding; }
    QComboBox& dateOrderChoice() const { return *m_dateOrder; }
    // The station to take, shown only for a file of several stations.
    QComboBox& stationChoice() const { return *m_station; }
    // The data folder's altitude (the 標高 setting), with which a file of sea-level pressure
    // only is turned back into station pressure.
    void SetAltitude(int metres);
    // A dry run or the import is under way.
    bool busy() const { return m_worker.IsRunning(); }
    bool importing() const { return m_importing; }

    // The import that OK ran, and whether キャンセル came only once it had begun to write (and
    // so could not stop it).
    const ImportRun& importRun() const { return m_result; }
    bool cancelCameTooLate() const { return m_cancelTooLate; }

    static constexpr int kColumnMeaning = 3;
    static constexpr int kColumnUnit = 4;

    void accept() override;
    void reject() override;

    // The questions and warnings the dialog asks in a message box, unless a test answers.
    std::function<bool(QWidget* parent, const QString& text)> m_askCreateFolder;
    // Whether to import all the same into a folder whose readings the export's differ from.
    std::function<bool(QWidget* parent, const QString& text)> m_askOverlap;
    std::function<void(QWidget* parent, const QString& text)> m_warn;

    // The thread's work: RunImport unless a test holds it up.
    ImportWorker& worker() { return m_worker; }

signals:
    // A dry run or the import has ended and the dialog shows its outcome.
    void jobFinished();

private:
    void LoadFile();
    void Rebuild();
    void UpdatePreview();
    void StartDryRun();
    void ShowChoices();
    void ShowPreview();
    void ShowFindings();
    void ShowStations();
    // The choices as the preview of the head reads them, with what only the whole file showed.
    ImportOverrides PreviewOverrides() const;
    void ShowMessage();
    void UpdateOk();
    void SetInputsEnabled(bool enabled);
    void OnJobFinished(const ImportJob& job, const ImportRun& run, bool cancelled);
    void OnMeaningChosen(int column, int role);
    void OnUnitChosen(int column, int unit);
    void ChooseFile();
    void ChooseFolder();
    QString ExampleTime() const;

    QLineEdit* m_file;
    QLineEdit* m_folder;
    QComboBox* m_encoding;
    QComboBox* m_dateOrder;
    QLabel* m_stationLabel;
    QComboBox* m_station;
    std::optional<int> m_altitude;
    QTableWidget* m_columns;
    QTableWidget* m_preview;
    QTableWidget* m_findings;
    QLabel* m_message;
    QProgressBar* m_progress;
    QDialogButtonBox* m_buttons;
    QTimer m_poll;
    ImportWorker m_worker;

    QString m_loadedPath; // the file the head and the choices are of
    bool m_fileThere = false;
    std::string m_head;
    bool m_headWhole = false;
    ImportChoices m_choices;
    ImportPreview m_shown;
    // The date order the whole file decided where its head alone cannot.
    std::optional<DateOrder> m_fileDateOrder;
    // The temperature's unit the whole file decided where the head's values could be °C.
    std::optional<TemperatureUnit> m_fileTemperatureUnit;
    std::optional<ImportRun> m_dryRun; // of the file, folder and choices shown
    QString m_dryRunFolder;            // the folder the dry run counts the minutes of
    QString m_state;                   // what is going on, for the line under the tables
    bool m_stateIsTrouble = false;
    bool m_importing = false;
    QString m_madeFolder; // made for this import: removed again if it stays empty
    ImportRun m_result;
    bool m_cancelTooLate = false;
};
