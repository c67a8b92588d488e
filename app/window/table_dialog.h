#pragma once

#include <QStringList>

#include <vector>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;

// What the records and the year-table dialogs share: a read-only table filled from rows of
// texts, the same rows as tab-separated text for 表をコピー, and the buttons 閉じる and
// 表をコピー below.

// Fills `table` with `header` and `rows`, read-only, columns fitted to their texts.
void FillTable(QTableWidget* table, const QStringList& header,
               const std::vector<QStringList>& rows);

// The header and the rows, a line each, fields separated by tabs.
QString TabSeparatedText(const QStringList& header, const std::vector<QStringList>& rows);

// 閉じる and 表をコピー at the bottom of `dialog`, the copy button returned for the caller
// to connect.
QDialogButtonBox* CopyAndCloseButtons(QDialog* dialog, QPushButton*& copyButton);
