#pragma once

#include "date_selection.h"
#include "two_date_request.h"

#include <QObject>

#include <functional>

class CMainFrame;
class CYearStatsDlg;
class QAction;
class QMenu;

// The years side by side in the window: the File menu's "年比較..." (two date dialogs, as
// "長期表示..." asks) and "年の統計...", enabled while years are shown. The range is loaded
// like a long range, by the long range's commands, with its almanac; the double-click that
// opens a day is theirs too.
class YearsCommands : public QObject
{
    Q_OBJECT

public:
    explicit YearsCommands(CMainFrame& frame);

    // Adds the two items to the File menu, after the items there.
    void AddMenuItems(QMenu* file);

    void OnYears();
    void OnYearsRequest(int stage);
    void OnYearStats();

    QAction* yearsAction() const { return m_yearsAction; }
    QAction* yearStatsAction() const { return m_yearStatsAction; }

    // Runs the year statistics dialog modally; exec() unless a test answers it.
    std::function<int(CYearStatsDlg& dialog)> m_runYearStatsDlg;

    static const QString kFirstPrompt;
    static const QString kLastPrompt;

signals:
    // The years chosen, for the frame to show and load.
    void showSelection(const SelectionState& selection);

private:
    // The statistics go with what is shown: years that have loaded.
    void OnShown();

    CMainFrame& m_frame;
    TwoDateRequest m_request{m_frame, DateMode::Years, kFirstPrompt, kLastPrompt};
    QAction* m_yearsAction = nullptr;
    QAction* m_yearStatsAction = nullptr;
};
