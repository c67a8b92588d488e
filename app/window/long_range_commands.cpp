/*
 * Sorts each selection into two kinds: the long ones are loaded in the background, the others go
 * back to the frame by a return of false. Load() prepares the readings model and starts the
 * loader; reports then arrive in OnProgress() and the result in OnLoaded(), which passes it to the
 * model. Dates chosen or double-clicked leave as showSelection, and the frame answers that signal
 * by calling Load() with the new selection. The status widgets are null until ShowStatusArea() has
 * run.
 */
#include "long_range_commands.h"

#include "period_series.h"

#include "date_dlg.h"
#include "main_frame.h"
#include "records_dlg.h"

#include <QAction>

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

const QString LongRangeCommands::kFirstPrompt =
    QStringLiteral("長期表示の最初の日付を選んでください。");
const QString LongRangeCommands::kLastPrompt =
    QStringLiteral("長期表示の最後の日付を選んでください。");

LongRangeCommands::LongRangeCommands(CMainFrame& frame)
    : m_runRecordsDlg([](CRecordsDlg& dialog) { return dialog.exec(); }), m_frame(frame)
{
    connect(&m_loader, &LongRangeLoader::progress, this, &LongRangeCommands::OnProgress);
    connect(&m_loader, &LongRangeLoader::finished, this, &LongRangeCommands::OnLoaded);
    connect(&m_request, &TwoDateRequest::chosen, this, &LongRangeCommands::showSelection);
    // The frame's view must be constructed before this object, as its signals are connected here.
    connect(&m_frame.m_view, &CChildView::requestDay, this, &LongRangeCommands::OnDayChosen);
    connect(&m_frame.m_view, &CChildView::requestPeriod, this, &LongRangeCommands::OnPeriodChosen);
}

void LongRangeCommands::AddMenuItems(QMenu* file)
{
    m_longRangeAction = file->addAction(QStringLiteral("長期表示..."));
    m_recordsAction = file->addAction(QStringLiteral("記録..."));
    m_recordsAction->setEnabled(false);
    connect(m_longRangeAction, &QAction::triggered, this, &LongRangeCommands::OnLongRange);
    connect(m_recordsAction, &QAction::triggered, this, &LongRangeCommands::OnRecords);
}

void LongRangeCommands::OnLongRange()
{
    m_request.Start();
}

void LongRangeCommands::OnLongRangeRequest(int stage)
{
    m_request.Stage(stage);
}

void LongRangeCommands::OnDayChosen(Date day)
{
    // Copies only the frame's SelectionState part, so the folder is kept and the frame changes
    // only when it takes the signal.
    SelectionState selection = m_frame;
    selection.m_dateMode = DateMode::OneDay;
    selection.m_firstDate = day;
    emit showSelection(selection);
}

void LongRangeCommands::OnPeriodChosen(Date first, Date last)
{
    SelectionState selection = m_frame;
    selection.m_dateMode = DateMode::Period;
    // Both ends count, hence the minus one below: if the limit were 10 days, a period from the 1st
    // would end on the 10th at the latest.
    selection.m_firstDate = first;
    // A column of a century in a narrow window holds more days than a period shows: its first
    // ones, rather than the message that the period is too long.
    selection.m_secondDate = std::min(last, first + std::chrono::days{kMaxPeriodDays - 1});
    emit showSelection(selection);
}

bool LongRangeCommands::Load(SelectionState selection, bool reload)
{
    // Null until AddMenuItems() has run. The item stays disabled until OnLoaded() reports a loaded
    // range.
    if (m_recordsAction)
        m_recordsAction->setEnabled(false);
    if (!LoadsInBackground(selection)) {
        // Stopped before the frame loads, so a late long range cannot replace the newer selection.
        m_loader.Stop();
        if (m_status)
            m_status->hide();
        return false;
    }
    // Until the range arrives the view says that it is loading, not the last range's graphs.
    m_frame.m_readings.AwaitLongRange(selection, reload, m_frame.m_view.Settings().m_altitude);
    // Has to come before the lines below, which use the widgets it makes.
    ShowStatusArea();
    m_status->clearMessage();
    // A first total from the dates; each progress report sets the loader's own.
    m_progress->setRange(0, PeriodDayCount(selection.m_firstDate, selection.m_secondDate));
    m_progress->setValue(0);
    m_progress->show();
    m_loader.Start(FolderPath(selection), selection.m_firstDate, selection.m_secondDate,
                   m_frame.m_view.Settings().m_altitude, LoadsAlmanac(selection));
    return true;
}

void LongRangeCommands::ShowStatusArea()
{
    if (!m_status) {
        m_status = new QStatusBar(&m_frame);
        m_progress = new QProgressBar(m_status);
        m_progress->setTextVisible(true);
        m_status->addPermanentWidget(m_progress, 1);
        m_frame.setStatusBar(m_status);
    }
    m_status->show();
}

void LongRangeCommands::ShowRejected(const RejectedCounts& rejected)
{
    // Hides the label alone, since the area may still be showing progress or the day count.
    if (rejected.Total() == 0) {
        if (m_rejected)
            m_rejected->hide();
        return;
    }
    ShowStatusArea();
    if (!m_rejected) {
        m_rejected = new QLabel(m_status);
        m_status->addPermanentWidget(m_rejected);
    }
    m_rejected->setText(QStringLiteral("異常値を除外: 温度 %1件  湿度 %2件  気圧 %3件")
                            .arg(rejected.temperature)
                            .arg(rejected.humidity)
                            .arg(rejected.pressure));
    m_rejected->show();
}

void LongRangeCommands::OnProgress(int done, int total)
{
    // Load() made the bar before it started the loader, so it exists here.
    m_progress->setRange(0, total);
    m_progress->setValue(done);
}

void LongRangeCommands::OnLoaded(std::shared_ptr<LongRange> range, LongRangeStatus status,
                                 std::shared_ptr<const Almanac> almanac)
{
    // The range is moved into the model, so what follows reads it from there and not from `range`.
    m_frame.m_readings.TakeLongRange(std::move(*range), status, std::move(almanac));
    m_progress->hide();
    const LongRange& shown = m_frame.m_readings.Shown().readings.m_longRange;
    if (status == LongRangeStatus::Loaded) {
        int withData = 0;
        // Days of 1440, 0 and 5 minutes give 2 days with data.
        for (const DaySummary& day : shown.days)
            withData += day.minutes > 0 ? 1 : 0;
        m_status->showMessage(
            QStringLiteral("%1日 (データのある日 %2日)").arg(shown.dayCount).arg(withData));
    }
    m_recordsAction->setEnabled(status == LongRangeStatus::Loaded);
}

void LongRangeCommands::OnRecords()
{
    const LoadedReadings& readings = m_frame.m_readings.Shown().readings;
    // This can be called without the menu item, so the status is checked here too.
    if (readings.m_longRangeStatus != LongRangeStatus::Loaded)
        return;
    CRecordsDlg dialog(readings.m_longRange, &m_frame);
    m_runRecordsDlg(dialog);
}
