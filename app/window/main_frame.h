#pragma once

#include "child_view.h"
#include "date_selection.h"
#include "history_setting.h"
#include "import_commands.h"
#include "live_file_watch.h"
#include "long_range_commands.h"
#include "readings_model.h"
#include "settings_commands.h"
#include "station_setting.h"
#include "years_commands.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class CDateDlg;
class CStationsDlg;
class ProfileStore;
class QAction;

// The main window: a menu bar over the graph view, the selection being chosen and what is
// shown. The SelectionState base (m_dataFolder, m_dateMode, m_firstDate, m_secondDate) is the
// selection as the menus and keys change it, a date request in progress included; only the
// frame writes it. What the last load showed is m_readings's, and the view's.
class CMainFrame : public QMainWindow, public SelectionState
{
    Q_OBJECT

public:
    // Shows a date dialog modally and returns its result; QDialog::Accepted means OK.
    using DateDialogRunner = std::function<int(CDateDlg& dialog)>;
    // Asks for a folder starting at `current`; an empty result means cancelled.
    using FolderChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& current)>;
    // Asks where to save, offering `suggested`; an empty result means cancelled.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& title,
                                                  const QString& suggested, const QString& filter)>;
    // Tells the user something went wrong, modally.
    using MessageShower = std::function<void(QWidget* parent, const QString& text)>;
    // What day it is now.
    using Clock = std::function<Date()>;
    // Shows the stations dialog modally and returns its result; QDialog::Accepted means OK.
    using StationsDialogRunner = std::function<int(CStationsDlg& dialog)>;

    // Reads the graph settings (through the view), restores the window placement, reads the
    // data folder and sets the caption. The window is not shown.
    explicit CMainFrame(ProfileStore& profile, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // What is shown: each load's selection and readings, handed on to the view.
    ReadingsModel m_readings;
    CChildView m_view;
    // "気圧の表示方法", "標高" and "線でつなぐ間隔...", on the view's settings.
    SettingsCommands m_settingsCommands{m_view};
    // "長期表示..." and "記録...": the long range's menu items, loader and status area.
    LongRangeCommands m_longRange{*this};
    // "年比較..." and "年の統計...": the years side by side, loaded by the long range's commands.
    YearsCommands m_years{*this};
    // "他のロガーから取り込む...": another logger's export into a folder of daily files.
    ImportCommands m_import{*this};

    void OnDataFolder();
    void OnSelectDate();
    void OnSelectDateRequest(int stage);
    // Page Up and Page Down in the view: one day, or a period by its own length.
    void OnDatePage(int direction);
    // Home in the view: today as one day, or the period of the same length ending today.
    void OnToday();
    // The File menu's "画像として保存..." and "CSVとして保存...".
    void OnSavePicture();
    void OnSaveCsv();
    // The Settings menu's "今日のデータを自動更新".
    void OnFollowToday(bool on);
    // The Settings menu's "過去の同じ日を重ねる": a day shown is loaded again with or without
    // the same day in other years.
    void OnShowHistory(bool on);
    // The same on, for this run only (the command line's --history): the profile keeps its value.
    void UseHistoryForThisRun();
    // The Settings menu's "重ねて表示するフォルダ...": other loggers' folders shown with the
    // main one; what is shown is loaded again with them when they change.
    void OnStations();
    // Other stations for this run only (the command line's --with): the profile keeps its list.
    void UseStationsForThisRun(QString mainName, std::vector<Station> stations);
    const StationSetting& Stations() const { return m_stations; }
    // Reloads what is shown for new lines in today's file, keeping the time-axis shift.
    void ReloadLive();
    // The file of today that is followed now; empty when none is.
    QString FollowedFile() const { return m_live.WatchedPath(); }
    // It and the other stations' files of today.
    const QStringList& FollowedFiles() const { return m_live.WatchedPaths(); }

    // Opens the viewer on a folder for this run only (the profile keeps its own) and on a day
    // or a period, as if the user had just chosen them.
    void OpenOn(const std::optional<QString>& folder, std::optional<Date> first,
                std::optional<Date> second);

    QAction* dataFolderAction() const { return m_dataFolderAction; }
    QAction* selectDateAction() const { return m_selectDateAction; }
    QAction* exitAction() const { return m_exitAction; }
    QAction* savePictureAction() const { return m_savePictureAction; }
    QAction* saveCsvAction() const { return m_saveCsvAction; }
    QAction* followTodayAction() const { return m_followTodayAction; }
    QAction* historyAction() const { return m_historyAction; }
    QAction* stationsAction() const { return m_stationsAction; }
    // Handled by the settings commands.
    QAction* pressModeAction() const { return m_pressModeAction; }
    QAction* altitudeAction() const { return m_altitudeAction; }
    QAction* joinIntervalAction() const { return m_joinIntervalAction; }
    // Handled by the application object.
    QAction* aboutAction() const { return m_aboutAction; }

    // Seams for tests; they default to the real dialogs and the system clock.
    DateDialogRunner m_runDateDialog;
    FolderChooser m_chooseFolder;
    SaveFileChooser m_chooseSaveFile;
    MessageShower m_showMessage;
    Clock m_today;
    StationsDialogRunner m_runStationsDialog;

    // The size the window opens at when none is stored: three quarters of the screen.
    static QSize DefaultSize();

    static const QString kStage0Prompt;
    static const QString kStage1Prompt;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    // The folder the caption shows and the date dialog reads; the view asks for one until set.
    void SetDataFolder(const QString& folder);
    void SetCaption();
    void RestorePlacement();
    void FitRestoredOuterSize();
    // Loads what the selection names and repaints, as the date request's second stage does.
    void LoadSelection();
    // Makes `selection` the frame's and loads it; nothing when there is none.
    void Show(const std::optional<SelectionState>& selection);
    // Follows today's file while today is shown and the user wants it; stops otherwise.
    void FollowTodayIfShown();
    void SaveBytes(const QString& path, const QByteArray& bytes);
    QString SaveDialogPath(const QString& extension) const;
    void OnAltitudeChanged();
    // Gives the readings model the stations, named for the legend beside `mainFolder`.
    void PassStations(const QString& mainFolder);

    ProfileStore& m_profile;
    QAction* m_dataFolderAction = nullptr;
    QAction* m_selectDateAction = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_pressModeAction = nullptr;
    QAction* m_altitudeAction = nullptr;
    QAction* m_joinIntervalAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_savePictureAction = nullptr;
    QAction* m_saveCsvAction = nullptr;
    QAction* m_followTodayAction = nullptr;
    QAction* m_historyAction = nullptr;
    QAction* m_stationsAction = nullptr;
    bool m_followToday = true;
    HistorySetting m_history;
    StationSetting m_stations;
    // The stored outer size, until the window manager's frame is known and it is applied.
    std::optional<QSize> m_pendingOuterSize;
    LiveFileWatch m_live;
};
