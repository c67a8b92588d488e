#pragma once

#include "date_selection.h"
#include "long_range_loader.h"
#include "reading_line.h"
#include "two_date_request.h"

#include <QObject>

#include <functional>

class CMainFrame;
class CRecordsDlg;
class QAction;
class QMenu;
class QLabel;
class QProgressBar;
class QStatusBar;

// The long range in the window: the File menu's "長期表示..." (two date dialogs) and "記録...",
// the load off the UI thread with its progress bar in a status area that only this mode
// shows, and the double-click that opens a day. The frame keeps the selection: it hands every
// selection it loads to Load(), and shows what showSelection() asks for. What arrives goes to
// the frame's readings model.
class LongRangeCommands : public QObject
{
    Q_OBJECT

public:
    explicit LongRangeCommands(CMainFrame& frame);

    // Adds the two items to the File menu, after the items there.
    void AddMenuItems(QMenu* file);

    // For every selection the frame loads: starts loading a long range (or the years side by
    // side, with their almanac) and returns true; for
    // any other selection stops a long range still loading, hides the status area and returns
    // false, and the frame loads it itself. A `reload` (the range shown, at another altitude)
    // keeps the time axis's shift. A copy: the selection may be the one shown, which this
    // replaces.
    bool Load(SelectionState selection, bool reload);

    void OnLongRange();
    void OnLongRangeRequest(int stage);
    void OnRecords();

    QAction* longRangeAction() const { return m_longRangeAction; }
    QAction* recordsAction() const { return m_recordsAction; }
    // The status area, once a long range was chosen.
    QStatusBar* statusArea() const { return m_status; }
    QProgressBar* progressBar() const { return m_progress; }
    // What is shown left out for lying outside the physical limits, said at the status area's
    // right; the area is shown for it and the label hidden when nothing was left out.
    void ShowRejected(const RejectedCounts& rejected);
    QLabel* rejectedLabel() const { return m_rejected; }
    const LongRangeLoader& loader() const { return m_loader; }

    // Runs the records dialog modally; exec() unless a test answers it.
    std::function<int(CRecordsDlg& dialog)> m_runRecordsDlg;

    static const QString kFirstPrompt;
    static const QString kLastPrompt;

signals:
    // A selection for the frame to show and load: the range chosen, or a day double-clicked.
    void showSelection(const SelectionState& selection);

private:
    void OnProgress(int done, int total);
    void OnLoaded(std::shared_ptr<LongRange> range, LongRangeStatus status,
                  std::shared_ptr<const Almanac> almanac);
    void OnDayChosen(Date day);
    // A column of several days double-clicked: those days as a period.
    void OnPeriodChosen(Date first, Date last);
    void ShowStatusArea();

    CMainFrame& m_frame;
    TwoDateRequest m_request{m_frame, DateMode::LongRange, kFirstPrompt, kLastPrompt};
    LongRangeLoader m_loader;
    QAction* m_longRangeAction = nullptr;
    QAction* m_recordsAction = nullptr;
    QStatusBar* m_status = nullptr; // made the first time it is needed, owned by the frame
    QProgressBar* m_progress = nullptr;
    QLabel* m_rejected = nullptr;
};
