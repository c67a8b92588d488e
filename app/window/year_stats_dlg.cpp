#include "year_stats_dlg.h"

#include "date_text.h"
#include "table_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// `decimals` places, never "-0.0"; nothing for no value. With `sign`, a "+" before a value
// above zero.
QString Number(float value, int decimals, bool sign = false)
{
    if (std::isnan(value))
        return QString();
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(double(value) * scale) / scale;
    if (rounded == 0)
        rounded = 0;
    const QString text = QString::number(rounded, 'f', decimals);
    return sign && rounded > 0 ? QLatin1Char('+') + text : text;
}

QString Value(const DatedValue& v)
{
    return v.found ? Number(v.value, 1) : QString();
}

QString Day(const DatedValue& v)
{
    return v.found ? DateText(v.date) : QString();
}

// "12日 (2018年07月20日から)"; nothing for a class that never occurred.
QString Run(const DayRun& run)
{
    if (run.days == 0)
        return QString();
    return QStringLiteral("%1日 (%2から)").arg(run.days).arg(DateText(run.first));
}

} // namespace

QString CYearStatsDlg::AllYearsMeanText(const Almanac& almanac)
{
    const QString mean = Number(almanac.allYearsTemperatureMean, 2);
    return QStringLiteral("全年の平均気温 %1")
        .arg(mean.isEmpty() ? QStringLiteral("---") : mean + QStringLiteral(" ℃"));
}

QStringList CYearStatsDlg::Header()
{
    QStringList header{QStringLiteral("年"),         QStringLiteral("データのある日"),
                       QStringLiteral("平均気温 ℃"), QStringLiteral("全年の平均との差 ℃"),
                       QStringLiteral("最高気温 ℃"), QStringLiteral("最高気温の日"),
                       QStringLiteral("最低気温 ℃"), QStringLiteral("最低気温の日")};
    for (const DayClass c : kDayClasses)
        header << QString::fromUtf8(DayClassLabel(c));
    for (const DayClass c : kDayClasses)
        header << QString::fromUtf8(DayClassLabel(c)) + QStringLiteral("の最長連続");
    return header;
}

std::vector<QStringList> CYearStatsDlg::Rows(const Almanac& almanac)
{
    std::vector<QStringList> rows;
    for (const YearFigures& y : almanac.years) {
        QStringList row{QString::number(y.year),
                        QString::number(y.daysWithData),
                        Number(y.temperatureMean, 2),
                        Number(y.temperatureMeanDifference, 2, true),
                        Value(y.highest),
                        Day(y.highest),
                        Value(y.lowest),
                        Day(y.lowest)};
        for (const int days : y.classDays)
            row << QString::number(days);
        for (const DayRun& run : y.longestRuns)
            row << Run(run);
        rows.push_back(row);
    }
    return rows;
}

QString CYearStatsDlg::TableText(const Almanac& almanac)
{
    return TabSeparatedText(Header(), Rows(almanac));
}

CYearStatsDlg::CYearStatsDlg(const Almanac& almanac, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("年の統計"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* title = new QLabel(AllYearsMeanText(almanac), this);

    const QStringList header = Header();
    const std::vector<QStringList> rows = Rows(almanac);
    m_text = TabSeparatedText(header, rows);
    m_table = new QTableWidget(this);
    FillTable(m_table, header, rows);

    QDialogButtonBox* buttons = CopyAndCloseButtons(this, m_copyButton);
    connect(m_copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_text); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(1100, 480);
}
