/*
 * Gives table dialogs their common parts: FillTable copies a TextTable into a widget, and
 * CopyAndCloseButtons wires the close button but leaves the copy button's action to the caller.
 */
#include "table_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

void FillTable(QTableWidget* widget, const TextTable& table)
{
    const std::vector<QStringList>& rows = table.rows;
    // The counts come first: labels and items are placed only in columns and rows that exist.
    widget->setColumnCount(int(table.header.size()));
    widget->setRowCount(int(rows.size()));
    widget->setHorizontalHeaderLabels(table.header);
    widget->verticalHeader()->hide();
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c)
            widget->setItem(r, c, new QTableWidgetItem(rows[std::size_t(r)][c]));
    widget->resizeColumnsToContents();
}

QDialogButtonBox* CopyAndCloseButtons(QDialog* dialog, QPushButton*& copyButton)
{
    copyButton = new QPushButton(QStringLiteral("表をコピー"), dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    // ActionRole keeps the dialog open on a click; Close has the reject role and ends it through
    // rejected.
    buttons->addButton(copyButton, QDialogButtonBox::ActionRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
