#pragma once

#include "almanac.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QPushButton;
class QTableWidget;

// "年の統計": a row per calendar year of the years shown: the days with readings, the mean
// temperature and its difference from all years' mean, the highest and lowest temperature
// with their days, the days of each of the Japan Meteorological Agency's classes (夏日 to
// 真冬日) and each class's longest run. A button copies the table as tab-separated text.
class CYearStatsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CYearStatsDlg(const Almanac& almanac, QWidget* parent = nullptr);

    // The line above the table: "全年の平均気温 15.32 ℃", or "---" for no mean.
    static QString AllYearsMeanText(const Almanac& almanac);
    static QStringList Header();
    // A row per year, in the order of the header; "" where a year gives no value.
    static std::vector<QStringList> Rows(const Almanac& almanac);
    // The table as tab-separated lines, the header first.
    static QString TableText(const Almanac& almanac);

    QTableWidget* m_table;
    QPushButton* m_copyButton;

private:
    QString m_text;
};
