/*
 * Shows the yearly figures of an almanac as one table with a copy button. The grid and the
 * clipboard text are both made from the same TextTable in the constructor, so they agree, and the
 * almanac is not needed afterwards.
 */
#include "year_stats_dlg.h"

#include "range_tables.h"
#include "table_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CYearStatsDlg::CYearStatsDlg(const Almanac& almanac, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("年の統計"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const TextTable table = YearTable(almanac);
    auto* title = new QLabel(table.caption, this);
    m_text = TabSeparatedText(table);
    m_table = new QTableWidget(this);
    FillTable(m_table, table);

    // Sets m_copyButton, which the connect below uses.
    QDialogButtonBox* buttons = CopyAndCloseButtons(this, m_copyButton);
    connect(m_copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_text); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(1100, 480);
}
