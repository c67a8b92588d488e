#pragma once

#include "date_selection.h"

#include <QDialog>
#include <QTimer>

class QCalendarWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

// "年月日の指定": a month calendar whose days with a readings file are bold, a prompt, OK and
// キャンセル. Fill m_date and m_prompt before exec(); after OK, m_date holds the chosen day.
class CDateDlg : public QDialog
{
    Q_OBJECT

public:
    // The calendar marks the days of `frame`'s data folder and opens on `today`, the day of
    // the frame's clock.
    CDateDlg(const SelectionState& frame, Date today, QWidget* parent = nullptr);

    // The calendar font's pixel size: the Windows dialog's height of 80 would not fit a
    // calendar of this size, so the face is kept and the size made to fit.
    static constexpr int kCalendarFontPixelSize = 14;

    Date m_date;
    QString m_prompt;

    QCalendarWidget* m_calendar;

    // Makes bold the days of the shown month whose readings file exists; every other day plain.
    void MarkDaysWithReadings();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnCalendarSelChange();
    void OnCalendarViewChange();
    // Paging moves the selection to the same day of the shown month, or its last day when the
    // month is shorter, as the Windows calendar does: OK then returns a day that is shown and
    // marked.
    void MoveSelectionToShownMonth();
    void OnTimer();
    bool IsOtherMonthCell(const QPoint& viewportPos) const;

    const SelectionState& m_frame;
    QPlainTextEdit* m_promptEdit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTableView* m_calendarView;
    QSpinBox* m_yearEdit;
    QTimer m_remarkTimer; // marks once more shortly after a page change
    bool m_initialised = false;
};
