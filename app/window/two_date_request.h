#pragma once

#include "date_selection.h"

#include <QObject>
#include <QString>

class CMainFrame;

// "長期表示..." and "年比較...": a date dialog for the first date and one for the last, each shown
// after the command that asked for it has returned, like the date request. OK in both makes a
// selection of the two dates in the request's display mode; キャンセル in either leaves
// everything as it was.
class TwoDateRequest : public QObject
{
    Q_OBJECT

public:
    TwoDateRequest(CMainFrame& frame, DateMode mode, QString firstPrompt, QString lastPrompt);

    // Asks for the first date once the current handler has returned.
    void Start();
    // Shows the first (0) or the last (1) date's dialog here and now.
    void Stage(int stage);

signals:
    void chosen(const SelectionState& selection);

private:
    CMainFrame& m_frame;
    DateMode m_mode;
    QString m_firstPrompt;
    QString m_lastPrompt;
    Date m_pendingFirst{}; // the first dialog's day, until the second dialog's OK
};
