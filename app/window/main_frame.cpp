#include "main_frame.h"

#include "command_output.h"
#include "date_conversion.h"
#include "date_dlg.h"
#include "desktop_system.h"
#include "png_writer.h"
#include "profile_store.h"
#include "readings_file.h"
#include "stations_dlg.h"
#include "view_image.h"
#include "window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cstdint>

const QString CMainFrame::kStage0Prompt = QStringLiteral("グラフ表示する日付を選んでください。");
const QString CMainFrame::kStage1Prompt =
    QStringLiteral("1日分を表示するときはキャンセルボタンを押してください。\n"
                   "期間で表示するときはもう一方の日付を選んでください。");

namespace {

const QString kCaptionTitle = QStringLiteral("ヴァントレル");
const QString kFolderDialogTitle = QStringLiteral("気象データが保存されているフォルダーの選択");

int RunDateDialog(CDateDlg& dialog)
{
    return dialog.exec();
}

// Paths have no length limit here: Qt hands back the whole path, however deep.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& current)
{
    return QFileDialog::getExistingDirectory(parent, title, current, QFileDialog::ShowDirsOnly);
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, kCaptionTitle, text);
}

Date Today()
{
    return FromQDate(QDate::currentDate());
}

int RunStationsDialog(CStationsDlg& dialog)
{
    return dialog.exec();
}

// The readings file of `day` in `folder`, as the file system spells it.
QString TodayFile(const QString& folder, const DateParts& day)
{
    return PathFromData(BuildReadingsPath(DataPath(folder), day.year, day.month, day.day));
}

} // namespace

CMainFrame::CMainFrame(ProfileStore& profile, QWidget* parent)
    : QMainWindow(parent), m_view(profile), m_runDateDialog(RunDateDialog),
      m_chooseFolder(ChooseFolder), m_chooseSaveFile(ChooseSaveFile), m_showMessage(ShowMessage),
      m_today(Today), m_runStationsDialog(RunStationsDialog), m_profile(profile),
      m_history(profile), m_stations(profile), m_live([this] { ReloadLive(); })
{
    m_followToday = m_profile.GetProfileInt(ProfileKeys::kFollowToday) != 0;
    RestorePlacement();
    BuildMenus();
    setCentralWidget(&m_view);
    setFocusProxy(&m_view);
    connect(&m_view, &CChildView::requestDatePage, this, &CMainFrame::OnDatePage);
    connect(&m_view, &CChildView::requestToday, this, &CMainFrame::OnToday);
    connect(&m_readings, &ReadingsModel::shown, this, [this](bool keepShift) {
        m_view.Show(m_readings.Snapshot(), keepShift);
        m_longRange.ShowRejected(m_readings.Shown().readings.m_rejected);
    });
    connect(&m_settingsCommands, &SettingsCommands::altitudeChanged, this,
            &CMainFrame::OnAltitudeChanged);
    connect(&m_longRange, &LongRangeCommands::showSelection, this,
            [this](const SelectionState& selection) { Show(selection); });
    connect(&m_years, &YearsCommands::showSelection, this,
            [this](const SelectionState& selection) { Show(selection); });
    SetDataFolder(m_profile.GetProfileString(ProfileKeys::kDataFolder));
}

CMainFrame::~CMainFrame()
{
    // The view is a member: take it back before QWidget would delete its children.
    takeCentralWidget();
}

void CMainFrame::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    m_dataFolderAction = file->addAction(QStringLiteral("データ保存フォルダ(&S)"));
    m_selectDateAction = file->addAction(QStringLiteral("日付(&D)"));
    // The added items after the program's own, the exit item last behind a separator, as
    // desktop programs have it.
    m_savePictureAction = file->addAction(QStringLiteral("画像として保存..."));
    m_saveCsvAction = file->addAction(QStringLiteral("CSVとして保存..."));
    m_longRange.AddMenuItems(file);
    m_years.AddMenuItems(file);
    m_import.AddMenuItems(file);
    file->addSeparator();
    m_exitAction = file->addAction(QStringLiteral("アプリケーションの終了(&X)"));

    QMenu* settings = menuBar()->addMenu(QStringLiteral("設定"));
    m_pressModeAction = settings->addAction(QStringLiteral("気圧の表示方法"));
    m_altitudeAction = settings->addAction(QStringLiteral("標高"));
    m_followTodayAction = settings->addAction(QStringLiteral("今日のデータを自動更新"));
    m_followTodayAction->setCheckable(true);
    m_followTodayAction->setChecked(m_followToday);
    m_joinIntervalAction = settings->addAction(QStringLiteral("線でつなぐ間隔..."));
    m_historyAction = settings->addAction(QStringLiteral("過去の同じ日を重ねる"));
    m_historyAction->setCheckable(true);
    m_historyAction->setChecked(m_history.On());
    m_stationsAction = settings->addAction(QStringLiteral("重ねて表示するフォルダ..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    m_aboutAction = help->addAction(QStringLiteral("ヴァントレルについて(&A)..."));

    connect(m_dataFolderAction, &QAction::triggered, this, &CMainFrame::OnDataFolder);
    connect(m_selectDateAction, &QAction::triggered, this, &CMainFrame::OnSelectDate);
    // Exit is a close request like the close box, so the placement is saved either way.
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_savePictureAction, &QAction::triggered, this, &CMainFrame::OnSavePicture);
    connect(m_saveCsvAction, &QAction::triggered, this, &CMainFrame::OnSaveCsv);
    connect(m_followTodayAction, &QAction::toggled, this, &CMainFrame::OnFollowToday);
    // Only the user's choice: --history checks the item for this run without a signal.
    connect(m_historyAction, &QAction::triggered, this, &CMainFrame::OnShowHistory);
    connect(m_stationsAction, &QAction::triggered, this, &CMainFrame::OnStations);
    connect(m_pressModeAction, &QAction::triggered, &m_settingsCommands,
            &SettingsCommands::OnPressMode);
    connect(m_altitudeAction, &QAction::triggered, &m_settingsCommands,
            &SettingsCommands::OnAltitude);
    connect(m_joinIntervalAction, &QAction::triggered, &m_settingsCommands,
            &SettingsCommands::OnJoinInterval);
}

void CMainFrame::RestorePlacement()
{
    // Before the window shows, so it opens where it was; nothing is clipped to the screens.
    const WindowPlacement placement = ReadWindowPlacement(m_profile);
    // With no stored size Qt would shrink the window to its contents; a system default size
    // is a large share of the screen instead.
    resize(placement.size ? *placement.size : DefaultSize());
    if (placement.position)
        move(*placement.position);
    // The stored size is the outer one; the frame is known only once the window is shown (on
    // Windows as it shows, from the system; on Linux later, when the window manager has added
    // it), and then the inside shrinks by it once.
    m_pendingOuterSize = placement.size;
}

void CMainFrame::FitRestoredOuterSize()
{
    if (!m_pendingOuterSize || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return; // no frame (yet)
    const QSize outer = *m_pendingOuterSize;
    m_pendingOuterSize.reset();
    resize(outer - frame);
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    FitRestoredOuterSize();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FitRestoredOuterSize();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // On Windows the frame came with the native window, before any move or resize of a shown
    // one.
    FitRestoredOuterSize();
}

QSize CMainFrame::DefaultSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() * 3 / 4 : QSize(1024, 768);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    WriteWindowPlacement(m_profile, frameGeometry());
    QMainWindow::closeEvent(event);
}

void CMainFrame::SetDataFolder(const QString& folder)
{
    m_dataFolder = folder;
    SetCaption();
    m_view.SetFolderPrompt(m_dataFolder.isEmpty());
}

void CMainFrame::SetCaption()
{
    // Qt takes "[*]" in a title as the place of the modified mark and shows "[*][*]" as
    // "[*]": doubled, a folder's own "[*]" shows as it is.
    QString folder = QDir::toNativeSeparators(m_dataFolder);
    folder.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(kCaptionTitle + QLatin1Char('-') + folder);
}

void CMainFrame::OnDataFolder()
{
    // Kept and shown as the system writes paths (the picker answers with slashes).
    const QString chosen =
        QDir::toNativeSeparators(m_chooseFolder(this, kFolderDialogTitle, m_dataFolder));
    if (chosen.isEmpty())
        return;
    m_profile.WriteProfileString(ProfileKeys::kDataFolder, chosen);
    // The view keeps showing the last load, from the old folder, until a date is chosen; only
    // the folder prompt goes.
    SetDataFolder(chosen);
}

void CMainFrame::OnSelectDate()
{
    // The request starts after this command has returned, like the second stage after the first.
    QMetaObject::invokeMethod(
        this, [this] { OnSelectDateRequest(0); }, Qt::QueuedConnection);
}

void CMainFrame::OnSelectDateRequest(int stage)
{
    CDateDlg dialog(*this, m_today(), this);
    dialog.m_prompt = stage == 0 ? kStage0Prompt : kStage1Prompt;
    const bool ok = m_runDateDialog(dialog) == QDialog::Accepted;

    if (stage == 0) {
        if (ok) {
            m_firstDate = dialog.m_date;
            QMetaObject::invokeMethod(
                this, [this] { OnSelectDateRequest(1); }, Qt::QueuedConnection);
        }
        return;
    }
    if (ok) {
        m_secondDate = dialog.m_date;
        m_dateMode = DateMode::Period;
    } else {
        m_dateMode = DateMode::OneDay;
    }
    LoadSelection();
}

void CMainFrame::OpenOn(const std::optional<QString>& folder, std::optional<Date> first,
                        std::optional<Date> second)
{
    if (folder)
        SetDataFolder(*folder);
    if (!first)
        return;
    m_firstDate = *first;
    if (second) {
        m_secondDate = *second;
        m_dateMode = DateMode::Period;
    } else {
        m_dateMode = DateMode::OneDay;
    }
    LoadSelection();
}

void CMainFrame::LoadSelection()
{
    PassStations(m_dataFolder);
    if (!m_longRange.Load(*this, false))
        m_readings.Load(*this, m_view.Settings().m_altitude, m_history.On());
    FollowTodayIfShown();
}

void CMainFrame::Show(const std::optional<SelectionState>& selection)
{
    if (!selection)
        return;
    static_cast<SelectionState&>(*this) = *selection;
    LoadSelection();
}

void CMainFrame::OnDatePage(int direction)
{
    Show(PagedSelection(*this, direction, m_readings.Shown().readings.m_loadStatus, m_today()));
}

void CMainFrame::OnToday()
{
    Show(TodaySelection(*this, m_readings.Shown().readings.m_loadStatus, m_today()));
}

void CMainFrame::FollowTodayIfShown()
{
    // What is shown, not what a date request in progress has changed so far.
    const ShownReadings& shown = m_readings.Shown();
    const Date today = m_today();
    if (!m_followToday || shown.selection.m_dataFolder.isEmpty() ||
        !ShowsToday(shown.selection, shown.readings.m_loadStatus, today)) {
        m_live.Stop();
        return;
    }
    // Every station's file of today, the main folder's first: a line in any of them shows.
    const DateParts d = SplitDate(today);
    QStringList paths{TodayFile(shown.selection.m_dataFolder, d)};
    for (const StationReadings& station : shown.others)
        paths.append(TodayFile(station.station.folder, d));
    if (paths != m_live.WatchedPaths())
        m_live.Watch(paths);
}

void CMainFrame::OnAltitudeChanged()
{
    // The sea-level values shown were reduced at the old altitude: what is shown is loaded
    // again, so the graph and the readout match the new one. A long range is read again in
    // the background, like any long range; either keeps the time axis's shift.
    if (!m_longRange.Load(m_readings.Shown().selection, true))
        m_readings.Reload(m_view.Settings().m_altitude, m_history.On());
}

void CMainFrame::ReloadLive()
{
    // The dates of the last load, whatever a date request in progress holds; the day count
    // and so the shift's limits stay as they were.
    m_readings.Reload(m_view.Settings().m_altitude, m_history.On());
}

void CMainFrame::OnShowHistory(bool on)
{
    m_history.Set(on);
    if (LoadsHistory(m_readings.Shown().selection))
        m_readings.Reload(m_view.Settings().m_altitude, on);
}

void CMainFrame::UseHistoryForThisRun()
{
    m_history.UseForThisRun(true);
    m_historyAction->setChecked(true);
}

void CMainFrame::PassStations(const QString& mainFolder)
{
    m_readings.SetStations(LegendMainName(m_stations.MainName(), mainFolder),
                           LegendStations(m_stations.Stations()));
}

void CMainFrame::OnStations()
{
    CStationsDlg dialog(this);
    dialog.m_mainFolder = m_dataFolder;
    dialog.m_mainAltitude = m_view.Settings().m_altitude;
    dialog.m_mainName = m_stations.MainName();
    dialog.m_stations = m_stations.Stations();
    dialog.m_chooseFolder = m_chooseFolder;
    if (m_runStationsDialog(dialog) != QDialog::Accepted)
        return;
    // The same names and folders, whether a name is the folder's own by default or spelt out
    // (as the command line's are), are no change: a list of this run stays out of the profile.
    const bool sameLegend =
        LegendMainName(dialog.m_mainName, m_dataFolder) ==
            LegendMainName(m_stations.MainName(), m_dataFolder) &&
        LegendStations(dialog.m_stations) == LegendStations(m_stations.Stations());
    if (sameLegend || !m_stations.Set(dialog.m_mainName, dialog.m_stations))
        return;
    // What is shown is loaded again with the new stations, keeping the time axis's shift; the
    // years side by side show the main folder alone and stay as they are.
    const SelectionState shown = m_readings.Shown().selection;
    if (!ShowsStations(shown))
        return;
    PassStations(shown.m_dataFolder);
    if (!m_longRange.Load(shown, true))
        m_readings.Reload(m_view.Settings().m_altitude, m_history.On());
    FollowTodayIfShown();
}

void CMainFrame::UseStationsForThisRun(QString mainName, std::vector<Station> stations)
{
    m_stations.UseForThisRun(std::move(mainName), std::move(stations));
}

void CMainFrame::OnFollowToday(bool on)
{
    m_followToday = on;
    m_profile.WriteProfileInt(ProfileKeys::kFollowToday, on ? 1 : 0);
    FollowTodayIfShown();
}

void CMainFrame::OnSavePicture()
{
    // The picture as it is at the moment of the command, before a reload could change it.
    const QSize client = m_view.contentsRect().size();
    const std::optional<QByteArray> png =
        EncodePng(RenderViewImage(m_view, client.width(), client.height()));
    const QString path =
        m_chooseSaveFile(this, QStringLiteral("画像として保存"),
                         SaveDialogPath(QStringLiteral("png")), QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty() || !png)
        return;
    SaveBytes(path, *png);
}

void CMainFrame::OnSaveCsv()
{
    const std::optional<std::string> text = m_view.Csv();
    if (!text) {
        m_showMessage(this, QStringLiteral("保存するデータがありません。"));
        return;
    }
    const QString path = m_chooseSaveFile(this, QStringLiteral("CSVとして保存"),
                                          SaveDialogPath(QStringLiteral("csv")),
                                          QStringLiteral("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    SaveBytes(path, QByteArray::fromStdString(*text));
}

QString CMainFrame::SaveDialogPath(const QString& extension) const
{
    // In the data folder, named after the dates shown.
    const QDir folder = m_dataFolder.isEmpty() ? QDir::home() : QDir(m_dataFolder);
    return folder.filePath(ExportFileName(m_readings.Shown().selection, extension));
}

void CMainFrame::SaveBytes(const QString& path, const QByteArray& bytes)
{
    const std::optional<QString> failure = SaveWhole(path, bytes);
    if (failure)
        m_showMessage(this, QStringLiteral("ファイルを保存できませんでした。\n%1\n%2")
                                .arg(QDir::toNativeSeparators(path), *failure));
}
