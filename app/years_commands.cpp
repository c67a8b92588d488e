/*
 * Offers the year comparison and its statistics from the File menu, running the two date dialogs
 * itself. OnYears queues stage 0, whose OK queues stage 1, whose OK emits showSelection. When the
 * readings model reports a load, OnShown enables the statistics if that load has an almanac.
 */
#include "years_commands.h"

#include "date_dlg.h"
#include "main_frame.h"
#include "year_stats_dlg.h"

#include <QAction>
#include <QMenu>

const QString YearsCommands::kFirstPrompt = QStringLiteral("年比較の最初の日付を選んでください。");
const QString YearsCommands::kLastPrompt = QStringLiteral("年比較の最後の日付を選んでください。");

YearsCommands::YearsCommands(CMainFrame& frame)
    : m_runYearStatsDlg([](CYearStatsDlg& dialog) { return dialog.exec(); }), m_frame(frame)
{
    connect(&m_frame.m_readings, &ReadingsModel::shown, this, &YearsCommands::OnShown);
}

void YearsCommands::AddMenuItems(QMenu* file)
{
    m_yearsAction = file->addAction(QStringLiteral("年比較..."));
    m_yearStatsAction = file->addAction(QStringLiteral("年の統計..."));
    // Disabled until a load brings an almanac.
    m_yearStatsAction->setEnabled(false);
    connect(m_yearsAction, &QAction::triggered, this, &YearsCommands::OnYears);
    connect(m_yearStatsAction, &QAction::triggered, this, &YearsCommands::OnYearStats);
}

void YearsCommands::OnYears()
{
    // Like the date request: each dialog after the command that asked for it has returned.
    QMetaObject::invokeMethod(
        this, [this] { OnYearsRequest(0); }, Qt::QueuedConnection);
}

void YearsCommands::OnYearsRequest(int stage)
{
    CDateDlg dialog(m_frame, m_frame.m_today(), &m_frame);
    dialog.m_prompt = stage == 0 ? kFirstPrompt : kLastPrompt;
    if (m_frame.m_runDateDialog(dialog) != QDialog::Accepted)
        return; // キャンセル in either dialog leaves everything as it was
    if (stage == 0) {
        // Each stage is a separate call with its own dialog, so the first day has to wait in a
        // member.
        m_pendingFirst = dialog.m_date;
        QMetaObject::invokeMethod(
            this, [this] { OnYearsRequest(1); }, Qt::QueuedConnection);
        return;
    }
    // Starting from the frame's selection keeps its data folder; the mode and both dates are then
    // replaced in the copy, and the frame is left as it is.
    SelectionState selection = m_frame;
    selection.m_dateMode = DateMode::Years;
    selection.m_firstDate = m_pendingFirst;
    selection.m_secondDate = dialog.m_date;
    emit showSelection(selection);
}

void YearsCommands::OnShown()
{
    if (m_yearStatsAction)
        m_yearStatsAction->setEnabled(m_frame.m_readings.Shown().readings.m_almanac != nullptr);
}

void YearsCommands::OnYearStats()
{
    const std::shared_ptr<const Almanac> almanac = m_frame.m_readings.Shown().readings.m_almanac;
    // The slot can also be called directly, without the menu's enabled state, so the almanac is
    // checked again.
    if (!almanac)
        return;
    CYearStatsDlg dialog(*almanac, &m_frame);
    m_runYearStatsDlg(dialog);
}
