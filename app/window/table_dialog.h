#pragma once

#include "text_table.h"

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;

// What the records and the year-table dialogs share: a read-only table showing a TextTable
// (its caption is the dialog's to place), and the buttons 閉じる and 表をコピー below.

// Fills `widget` with the table's header and rows, read-only, columns fitted to their texts.
void FillTable(QTableWidget* widget, const TextTable& table);

// 閉じる and 表をコピー at the bottom of `dialog`, the copy button returned for the caller
// to connect.
QDialogButtonBox* CopyAndCloseButtons(QDialog* dialog, QPushButton*& copyButton);
