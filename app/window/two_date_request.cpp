/*
 * Collects two dates as a chain of queued steps: Start queues stage 0, its OK stores the day and
 * queues stage 1, and that OK emits chosen.
 */
#include "two_date_request.h"

#include "date_dlg.h"
#include "main_frame.h"

#include <utility>

TwoDateRequest::TwoDateRequest(CMainFrame& frame, DateMode mode, QString firstPrompt,
                               QString lastPrompt)
    : m_frame(frame), m_mode(mode), m_firstPrompt(std::move(firstPrompt)),
      m_lastPrompt(std::move(lastPrompt))
{
}

void TwoDateRequest::Start()
{
    QMetaObject::invokeMethod(
        this, [this] { Stage(0); }, Qt::QueuedConnection);
}

void TwoDateRequest::Stage(int stage)
{
    CDateDlg dialog(m_frame, m_frame.m_today(), &m_frame);
    dialog.m_prompt = stage == 0 ? m_firstPrompt : m_lastPrompt;
    if (m_frame.m_runDateDialog(dialog) != QDialog::Accepted)
        return;
    if (stage == 0) {
        m_pendingFirst = dialog.m_date;
        QMetaObject::invokeMethod(
            this, [this] { Stage(1); }, Qt::QueuedConnection);
        return;
    }
    // Copies only the frame's SelectionState part, so the data folder carries over and the frame
    // itself stays unchanged. The two dates are not sorted here.
    SelectionState selection = m_frame;
    selection.m_dateMode = m_mode;
    selection.m_firstDate = m_pendingFirst;
    selection.m_secondDate = dialog.m_date;
    emit chosen(selection);
}
