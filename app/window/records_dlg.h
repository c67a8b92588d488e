#pragma once

#include "long_range.h"
#include "long_range_records.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <vector>

class QTableWidget;
class QPushButton;

// "記録": the records of the long range shown (each quantity's highest and lowest value with
// its day, the warmest and coldest day by mean, the largest daily temperature range) and a
// table per calendar month, which a button copies to the clipboard as text.
class CRecordsDlg : public QDialog
{
    Q_OBJECT

public:
    CRecordsDlg(const LongRange& range, QWidget* parent = nullptr);

    // The records as rows of name, value and day ("" where the range gave none).
    static std::vector<QStringList> RecordRows(const LongRangeRecords& records);
    // The month table: the header, then a row per calendar month.
    static QStringList MonthHeader();
    static std::vector<QStringList> MonthRows(const std::array<MonthRecords, 12>& months);
    // The month table as tab-separated lines, the header first.
    static QString MonthTableText(const std::array<MonthRecords, 12>& months);

    QTableWidget* m_recordTable;
    QTableWidget* m_monthTable;
    QPushButton* m_copyButton;

private:
    void OnCopy();

    QString m_monthText;
};
