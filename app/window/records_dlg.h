#pragma once

#include "long_range.h"

#include <QDialog>
#include <QString>

class QTableWidget;
class QPushButton;

// "記録": the records of the long range shown (each quantity's highest and lowest value with
// its day, the warmest and coldest day by mean, the largest daily temperature range) and a
// table per calendar month, which a button copies to the clipboard as text. Both tables are
// RecordsTable and MonthTable (range_tables.h), as the station's page writes them.
class CRecordsDlg : public QDialog
{
    Q_OBJECT

public:
    CRecordsDlg(const LongRange& range, QWidget* parent = nullptr);

    QTableWidget* m_recordTable;
    QTableWidget* m_monthTable;
    QPushButton* m_copyButton;

private:
    void OnCopy();

    QString m_monthText;
};
