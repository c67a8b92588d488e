#pragma once

#include "almanac.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;

// "年の統計": a row per calendar year of the years shown: the days with readings, the mean
// temperature and its difference from all years' mean, the highest and lowest temperature
// with their days, the days of each of the Japan Meteorological Agency's classes (夏日 to
// 真冬日) and each class's longest run. A button copies the table as tab-separated text. The
// table is YearTable (range_tables.h), as the station's page writes it.
class CYearStatsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CYearStatsDlg(const Almanac& almanac, QWidget* parent = nullptr);

    QTableWidget* m_table;
    QPushButton* m_copyButton;

private:
    QString m_text;
};
