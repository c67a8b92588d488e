#include "main_frame.h"

#include "date_conversion.h"
#include "date_dlg.h"
#include "profile_store.h"
#include "window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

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

} // namespace

CMainFrame::CMainFrame(ProfileStore& profile, QWidget* parent)
    : QMainWindow(parent), m_view(*this, profile), m_runDateDialog(RunDateDialog),
      m_chooseFolder(ChooseFolder), m_profile(profile)
{
    RestorePlacement();
    BuildMenus();
    setCentralWidget(&m_view);
    setFocusProxy(&m_view);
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

    QMenu* settings = menuBar()->addMenu(QStringLiteral("設定"));
    m_pressModeAction = settings->addAction(QStringLiteral("気圧の表示方法"));
    m_altitudeAction = settings->addAction(QStringLiteral("標高"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    m_aboutAction = help->addAction(QStringLiteral("ヴァントレルについて(&A)..."));

    connect(m_dataFolderAction, &QAction::triggered, this, &CMainFrame::OnDataFolder);
    connect(m_selectDateAction, &QAction::triggered, this, &CMainFrame::OnSelectDate);
    // Exit is a close request like the close box, so the placement is saved either way.
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);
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
        m_view.LoadPeriod();
    } else {
        m_dateMode = kOneDay;
        const DateParts first = SplitDate(m_firstDate);
        m_view.LoadDay(first.year, first.month, first.day);
    }
    m_view.update();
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
        m_view.LoadPeriod();
    } else {
        m_dateMode = kOneDay;
        const DateParts parts = SplitDate(m_firstDate);
        m_view.LoadDay(parts.year, parts.month, parts.day);
    }
    m_view.update();
}
