/*
 * Turns one long range into two read-only tables when the dialog is built; the range is not kept,
 * so later changes to it do not reach an open dialog. The month table is also stored as
 * tab-separated text, which is what the copy button puts on the clipboard.
 */
#include "records_dlg.h"

#include "range_tables.h"
#include "table_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CRecordsDlg::CRecordsDlg(const LongRange& range, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("記録"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const TextTable records = RecordsTable(range, FindLongRangeRecords(range.first, range.days));
    auto* title = new QLabel(records.caption, this);
    m_recordTable = new QTableWidget(this);
    m_recordTable->setObjectName(QStringLiteral("recordTable"));
    FillTable(m_recordTable, records);

    const TextTable months = MonthTable(range);
    m_monthText = TabSeparatedText(months);
    m_monthTable = new QTableWidget(this);
    m_monthTable->setObjectName(QStringLiteral("monthTable"));
    FillTable(m_monthTable, months);

    // The call creates the button and sets m_copyButton, so it must come before the connect.
    QDialogButtonBox* buttons = CopyAndCloseButtons(this, m_copyButton);
    connect(m_copyButton, &QPushButton::clicked, this, &CRecordsDlg::OnCopy);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    // Both tables have stretch 1, so they share any extra height equally.
    layout->addWidget(m_recordTable, 1);
    layout->addWidget(new QLabel(QStringLiteral("月ごとの記録"), this));
    layout->addWidget(m_monthTable, 1);
    layout->addWidget(buttons);
    resize(900, 640);
}

void CRecordsDlg::OnCopy()
{
    QGuiApplication::clipboard()->setText(m_monthText);
}
