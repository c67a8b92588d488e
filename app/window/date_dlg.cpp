#include "date_dlg.h"

#include "desktop_system.h"
#include "fonts.h"

#include "date_conversion.h"
#include "readings_file.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRemarkDelayMs = 50;

} // namespace

CDateDlg::CDateDlg(const SelectionState& frame, Date today, QWidget* parent)
    : QDialog(parent), m_date(today), m_frame(frame)
{
    setWindowTitle(QStringLiteral("年月日の指定"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendarView = m_calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));

    m_promptEdit = new QPlainTextEdit(this);
    m_promptEdit->setObjectName(QStringLiteral("prompt"));
    m_promptEdit->setReadOnly(true);
    m_promptEdit->setEnabled(false);
    // Room for four lines: the second stage's two sentences wrap at this width.
    const QMargins margins = m_promptEdit->contentsMargins();
    m_promptEdit->setFixedHeight(m_promptEdit->fontMetrics().lineSpacing() * 4 + margins.top() +
                                 margins.bottom() +
                                 2 * int(m_promptEdit->document()->documentMargin()));
    m_promptEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_calendar, 1);
    layout->addSpacing(6);
    layout->addWidget(m_promptEdit);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Days of the neighbouring months stay in the grid but are drawn in the background colour:
    // QCalendarWidget paints them with the disabled text colour whatever their date format says.
    if (m_calendarView) {
        QPalette palette = m_calendarView->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         palette.color(QPalette::Active, QPalette::Base));
        m_calendarView->setPalette(palette);
        // A click on such a day would still select it.
        m_calendarView->viewport()->installEventFilter(this);
        // The calendar takes Return for itself; in a dialog Return is the default button's.
        m_calendarView->installEventFilter(this);
    }
    // Return in the calendar's year editor only ends the editing; it is not the dialog's OK.
    m_yearEdit = m_calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    if (m_yearEdit)
        m_yearEdit->installEventFilter(this);

    m_remarkTimer.setSingleShot(true);
    m_remarkTimer.setInterval(kRemarkDelayMs);
    connect(&m_remarkTimer, &QTimer::timeout, this, &CDateDlg::OnTimer);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &CDateDlg::OnCalendarSelChange);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this,
            &CDateDlg::OnCalendarViewChange);
}

void CDateDlg::showEvent(QShowEvent* event)
{
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CDateDlg::OnInitDialog()
{
    m_calendar->setSelectedDate(ToQDate(m_date));
    m_promptEdit->setPlainText(m_prompt);

    QFont font(kMsPGothicFace);
    font.setPixelSize(kCalendarFontPixelSize);
    m_calendar->setFont(font);
    MarkDaysWithReadings();
}

void CDateDlg::accept()
{
    m_date = FromQDate(m_calendar->selectedDate());
    QDialog::accept();
}

void CDateDlg::MarkDaysWithReadings()
{
    // Qt's calendar always shows exactly one month, so the range is never empty or several
    // months wide. Formats of the month shown before go with it.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());

    const std::string folder = DataPath(m_frame.m_dataFolder);
    const int year = m_calendar->yearShown();
    const int month = m_calendar->monthShown();
    const int days = QDate(year, month, 1).daysInMonth();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int day = 1; day <= days; ++day) {
        if (ReadingsFileExists(folder, year, month, day) == 1)
            m_calendar->setDateTextFormat(QDate(year, month, day), bold);
    }
    m_calendar->update();
}

void CDateDlg::OnCalendarSelChange()
{
    MarkDaysWithReadings();
}

void CDateDlg::OnCalendarViewChange()
{
    MoveSelectionToShownMonth();
    MarkDaysWithReadings();
    m_remarkTimer.start();
}

void CDateDlg::MoveSelectionToShownMonth()
{
    const QDate selected = m_calendar->selectedDate();
    const int year = m_calendar->yearShown();
    const int month = m_calendar->monthShown();
    if (selected.year() == year && selected.month() == month)
        return;
    const int days = QDate(year, month, 1).daysInMonth();
    m_calendar->setSelectedDate(QDate(year, month, std::min(selected.day(), days)));
}

void CDateDlg::OnTimer()
{
    MarkDaysWithReadings();
}

bool CDateDlg::IsOtherMonthCell(const QPoint& viewportPos) const
{
    const QModelIndex index = m_calendarView->indexAt(viewportPos);
    if (!index.isValid())
        return false;
    bool isDay = false;
    const int day = index.data(Qt::DisplayRole).toInt(&isDay);
    if (!isDay)
        return false; // the weekday header
    const bool header = m_calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader;
    const int week = index.row() - (header ? 1 : 0);
    // A month's first two weeks hold days up to 14 and its last two days from 15 on; a late
    // day number up top or an early one below belongs to a neighbouring month.
    return (week < 2 && day > 14) || (week >= 4 && day < 15);
}

bool CDateDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (m_yearEdit && watched == m_yearEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Leaving the editor makes the calendar take the year.
            m_calendar->setFocus();
            return true;
        }
    }
    if (m_calendarView && watched == m_calendarView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->click();
            return true;
        }
    }
    if (m_calendarView && watched == m_calendarView->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (IsOtherMonthCell(mouse->position().toPoint()))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
