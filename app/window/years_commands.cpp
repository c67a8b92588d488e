/*
 * Links the two year menu items to the frame: the date request's result is passed on as
 * showSelection, and each load reported by the readings model decides whether the statistics can
 * be opened.
 */
#include "years_commands.h"

#include "main_frame.h"
#include "year_stats_dlg.h"

#include <QAction>
#include <QMenu>

const QString YearsCommands::kFirstPrompt = QStringLiteral("年比較の最初の日付を選んでください。");
const QString YearsCommands::kLastPrompt = QStringLiteral("年比較の最後の日付を選んでください。");

YearsCommands::YearsCommands(CMainFrame& frame)
    : m_runYearStatsDlg([](CYearStatsDlg& dialog) { return dialog.exec(); }), m_frame(frame)
{
    // A signal connected to a signal: the chosen selection goes straight out. m_request is built
    // from m_frame, so m_frame must stay declared before it.
    connect(&m_request, &TwoDateRequest::chosen, this, &YearsCommands::showSelection);
    connect(&m_frame.m_readings, &ReadingsModel::shown, this, &YearsCommands::OnShown);
}

void YearsCommands::AddMenuItems(QMenu* file)
{
    m_yearsAction = file->addAction(QStringLiteral("年比較..."));
    m_yearStatsAction = file->addAction(QStringLiteral("年の統計..."));
    m_yearStatsAction->setEnabled(false);
    connect(m_yearsAction, &QAction::triggered, this, &YearsCommands::OnYears);
    connect(m_yearStatsAction, &QAction::triggered, this, &YearsCommands::OnYearStats);
}

void YearsCommands::OnYears()
{
    m_request.Start();
}

void YearsCommands::OnYearsRequest(int stage)
{
    m_request.Stage(stage);
}

void YearsCommands::OnShown()
{
    // The action is null until AddMenuItems has run.
    if (m_yearStatsAction)
        m_yearStatsAction->setEnabled(m_frame.m_readings.Shown().readings.m_almanac != nullptr);
}

void YearsCommands::OnYearStats()
{
    // Holding a shared_ptr keeps the almanac alive while the modal dialog runs.
    const std::shared_ptr<const Almanac> almanac = m_frame.m_readings.Shown().readings.m_almanac;
    if (!almanac)
        return;
    CYearStatsDlg dialog(*almanac, &m_frame);
    m_runYearStatsDlg(dialog);
}
