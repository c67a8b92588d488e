#include "main_frame.h"

#include "date_conversion.h"
#include "date_dlg.h"
#include "period_series.h"
#include "png_writer.h"
#include "profile_store.h"
#include "readings_file.h"
#include "view_image.h"
#include "window_export.h"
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

// The view's handlers of the two Settings items; they are connected as soon as the view has
// them.
template <typename View> void ConnectViewCommands(View& view, QAction* pressMode, QAction* altitude)
{
    if constexpr (requires { &View::OnPressMode; })
        QObject::connect(pressMode, &QAction::triggered, &view, &View::OnPressMode);
    if constexpr (requires { &View::OnAltitude; })
        QObject::connect(altitude, &QAction::triggered, &view, &View::OnAltitude);
}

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

// The dates the calendar can show; paging stops at their ends.
const Date kEarliestDate = MakeDate(1, 1, 1);
const Date kLatestDate = MakeDate(9999, 12, 31);

// `date` moved by `days`, or none when that leaves the calendar's dates.
std::optional<Date> Shifted(Date date, std::int64_t days)
{
    const std::int64_t to = std::int64_t(date.time_since_epoch().count()) + days;
    if (to < kEarliestDate.time_since_epoch().count() ||
        to > kLatestDate.time_since_epoch().count())
        return std::nullopt;
    return Date{std::chrono::days{to}};
}

} // namespace

CMainFrame::CMainFrame(ProfileStore& profile, QWidget* parent)
    : QMainWindow(parent), m_view(*this, profile), m_runDateDialog(RunDateDialog),
      m_chooseFolder(ChooseFolder), m_chooseSaveFile(ChooseSaveFile), m_showMessage(ShowMessage),
      m_today(Today), m_profile(profile), m_live([this] { ReloadLive(); })
{
    m_followToday = m_profile.GetProfileInt(ProfileKeys::kFollowToday) != 0;
    RestorePlacement();
    BuildMenus();
    setCentralWidget(&m_view);
    setFocusProxy(&m_view);
    connect(&m_view, &CChildView::requestDatePage, this, &CMainFrame::OnDatePage);
    connect(&m_view, &CChildView::requestToday, this, &CMainFrame::OnToday);
    m_dataFolder = m_profile.GetProfileString(ProfileKeys::kDataFolder);
    SetCaption();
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
    m_exitAction = file->addAction(QStringLiteral("アプリケーションの終了(&X)"));
    m_savePictureAction = file->addAction(QStringLiteral("画像として保存..."));
    m_saveCsvAction = file->addAction(QStringLiteral("CSVとして保存..."));

    QMenu* settings = menuBar()->addMenu(QStringLiteral("設定"));
    m_pressModeAction = settings->addAction(QStringLiteral("気圧の表示方法"));
    m_altitudeAction = settings->addAction(QStringLiteral("標高"));
    m_followTodayAction = settings->addAction(QStringLiteral("今日のデータを自動更新"));
    m_followTodayAction->setCheckable(true);
    m_followTodayAction->setChecked(m_followToday);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    m_aboutAction = help->addAction(QStringLiteral("ヴァントレルについて(&A)..."));

    connect(m_dataFolderAction, &QAction::triggered, this, &CMainFrame::OnDataFolder);
    connect(m_selectDateAction, &QAction::triggered, this, &CMainFrame::OnSelectDate);
    // Exit is a close request like the close box, so the placement is saved either way.
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_savePictureAction, &QAction::triggered, this, &CMainFrame::OnSavePicture);
    connect(m_saveCsvAction, &QAction::triggered, this, &CMainFrame::OnSaveCsv);
    connect(m_followTodayAction, &QAction::toggled, this, &CMainFrame::OnFollowToday);
    ConnectViewCommands(m_view, m_pressModeAction, m_altitudeAction);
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
    // The stored size is the outer one; the frame a window manager adds is known only once
    // the window is shown, and then the inside shrinks by it once.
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

void CMainFrame::SetCaption()
{
    setWindowTitle(kCaptionTitle + QLatin1Char('-') + m_dataFolder);
}

void CMainFrame::OnDataFolder()
{
    const QString chosen = m_chooseFolder(this, kFolderDialogTitle, m_dataFolder);
    if (chosen.isEmpty())
        return;
    m_dataFolder = chosen;
    m_profile.WriteProfileString(ProfileKeys::kDataFolder, m_dataFolder);
    SetCaption();
    // The view shows the old folder's readings until the next load; a reload from today's
    // file would come from the new one, so that is the file to follow.
    FollowTodayIfShown();
}

void CMainFrame::OnSelectDate()
{
    // The request starts after this command has returned, like the second stage after the first.
    QMetaObject::invokeMethod(
        this, [this] { OnSelectDateRequest(0); }, Qt::QueuedConnection);
}

void CMainFrame::OnSelectDateRequest(int stage)
{
    CDateDlg dialog(*this, this);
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
        m_dateMode = kPeriod;
    } else {
        m_dateMode = kOneDay;
    }
    LoadSelection();
}

void CMainFrame::OpenOn(const std::optional<QString>& folder, std::optional<Date> first,
                        std::optional<Date> second)
{
    if (folder) {
        m_dataFolder = *folder;
        SetCaption();
    }
    if (!first)
        return;
    m_firstDate = *first;
    if (second) {
        m_secondDate = *second;
        m_dateMode = kPeriod;
    } else {
        m_dateMode = kOneDay;
    }
    LoadSelection();
}

// Loads what the selection now says, as the date request does, and repaints.
void CMainFrame::LoadSelection()
{
    if (m_dateMode == kPeriod) {
        m_view.LoadPeriod();
    } else if (m_dateMode == kOneDay) {
        const DateParts first = SplitDate(m_firstDate);
        m_view.LoadDay(first.year, first.month, first.day);
    }
    m_view.update();
    FollowTodayIfShown();
}

void CMainFrame::OnDatePage(int direction)
{
    if (m_dateMode == kOneDay) {
        const std::optional<Date> first = Shifted(m_firstDate, direction);
        if (!first)
            return;
        m_firstDate = *first;
    } else if (m_dateMode == kPeriod) {
        const std::int64_t step =
            std::int64_t(direction) * PeriodDayCount(m_firstDate, m_secondDate);
        const std::optional<Date> first = Shifted(m_firstDate, step);
        const std::optional<Date> second = Shifted(m_secondDate, step);
        if (!first || !second)
            return;
        m_firstDate = *first;
        m_secondDate = *second;
    } else {
        return; // nothing chosen yet: no day to page from
    }
    LoadSelection();
}

void CMainFrame::OnToday()
{
    const Date today = m_today();
    if (m_dateMode == kPeriod) {
        // The same length, ending today; the two dates keep their order.
        const std::optional<Date> start =
            Shifted(today, 1 - std::int64_t(PeriodDayCount(m_firstDate, m_secondDate)));
        if (!start)
            return;
        if (m_firstDate <= m_secondDate) {
            m_firstDate = *start;
            m_secondDate = today;
        } else {
            m_firstDate = today;
            m_secondDate = *start;
        }
    } else {
        m_dateMode = kOneDay;
        m_firstDate = today;
    }
    LoadSelection();
}

void CMainFrame::FollowTodayIfShown()
{
    const Date today = m_today();
    const bool todayShown = (m_dateMode == kOneDay && m_firstDate == today) ||
                            (m_dateMode == kPeriod && m_view.m_loadStatus != PeriodTooLong &&
                             std::max(m_firstDate, m_secondDate) == today);
    if (!m_followToday || !todayShown || m_dataFolder.isEmpty()) {
        m_live.Stop();
        return;
    }
    const DateParts d = SplitDate(today);
    const QString path = QFile::decodeName(QByteArray::fromStdString(
        BuildReadingsPath(QFile::encodeName(m_dataFolder).toStdString(), d.year, d.month, d.day)));
    if (path != m_live.WatchedPath())
        m_live.Watch(path);
}

void CMainFrame::ReloadLive()
{
    // The day count and so the shift's limits stay as they were: the dates did not change.
    const int scrollPos = m_view.m_scrollPos;
    if (m_dateMode == kPeriod) {
        m_view.LoadPeriod();
    } else {
        const DateParts first = SplitDate(m_firstDate);
        m_view.LoadDay(first.year, first.month, first.day);
    }
    m_view.m_scrollPos = scrollPos;
    m_view.update();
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
    const QImage image = RenderViewImage(m_view, client.width(), client.height());
    const QString path =
        m_chooseSaveFile(this, QStringLiteral("画像として保存"),
                         QDir::home().filePath(ExportFileName(*this, QStringLiteral("png"))),
                         QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    SaveBytes(path, EncodePng(image).value_or(QByteArray()));
}

void CMainFrame::OnSaveCsv()
{
    const std::optional<std::string> text = ViewCsv(*this, m_view);
    if (!text) {
        m_showMessage(this, QStringLiteral("保存するデータがありません。"));
        return;
    }
    const QString path =
        m_chooseSaveFile(this, QStringLiteral("CSVとして保存"),
                         QDir::home().filePath(ExportFileName(*this, QStringLiteral("csv"))),
                         QStringLiteral("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    SaveBytes(path, QByteArray::fromStdString(*text));
}

void CMainFrame::SaveBytes(const QString& path, const QByteArray& bytes)
{
    const std::optional<QString> failure = SaveWhole(path, bytes);
    if (failure)
        m_showMessage(this, QStringLiteral("ファイルを保存できませんでした。\n%1\n%2")
                                .arg(QDir::toNativeSeparators(path), *failure));
}
