#include "records_dlg.h"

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

// One decimal, as the logger writes its readings; nothing for no value.
QString Number(float value)
{
    if (std::isnan(value))
        return QString();
    double rounded = std::round(double(value) * 10) / 10;
    if (rounded == 0)
        rounded = 0; // never "-0.0"
    return QString::number(rounded, 'f', 1);
}

QString ValueText(const DatedValue& v, const QString& unit)
{
    return v.found ? Number(v.value) + QLatin1Char(' ') + unit : QString();
}

QString DayText(const DatedValue& v)
{
    return v.found ? DateText(v.date) : QString();
}

// A month's extreme with its day, "35.2 (2019年08月01日)".
QString DatedText(const DatedValue& v)
{
    return v.found ? QStringLiteral("%1 (%2)").arg(Number(v.value), DateText(v.date)) : QString();
}

struct QuantityName
{
    const char* name;
    MonthQuantity MonthRecords::*field;
};

constexpr QuantityName kMonthQuantities[] = {
    {"気温", &MonthRecords::temperature},
    {"湿度", &MonthRecords::humidity},
    {"気圧", &MonthRecords::pressure},
    {"海面気圧", &MonthRecords::seaLevelPressure},
};

} // namespace

std::vector<QStringList> CRecordsDlg::RecordRows(const LongRangeRecords& r)
{
    const QString c = QStringLiteral("℃");
    const QString pc = QStringLiteral("%");
    const QString hpa = QStringLiteral("hPa");
    auto row = [](const char* name, const DatedValue& v, const QString& unit) {
        return QStringList{QString::fromUtf8(name), ValueText(v, unit), DayText(v)};
    };
    return {
        row("最高気温", r.maxTemperature, c),
        row("最低気温", r.minTemperature, c),
        row("最高湿度", r.maxHumidity, pc),
        row("最低湿度", r.minHumidity, pc),
        row("最高気圧", r.maxPressure, hpa),
        row("最低気圧", r.minPressure, hpa),
        row("最高海面気圧", r.maxSeaLevelPressure, hpa),
        row("最低海面気圧", r.minSeaLevelPressure, hpa),
        row("日平均気温が最も高い日", r.warmestDay, c),
        row("日平均気温が最も低い日", r.coldestDay, c),
        row("気温の日較差が最も大きい日", r.largestTemperatureRange, c),
    };
}

QStringList CRecordsDlg::MonthHeader()
{
    QStringList header{QStringLiteral("月"), QStringLiteral("日数")};
    for (const QuantityName& q : kMonthQuantities) {
        const QString name = QString::fromUtf8(q.name);
        header << name + QStringLiteral(" 日最高の平均") << name + QStringLiteral(" 日最低の平均")
               << name + QStringLiteral(" 最高") << name + QStringLiteral(" 最低");
    }
    return header;
}

std::vector<QStringList> CRecordsDlg::MonthRows(const std::array<MonthRecords, 12>& months)
{
    std::vector<QStringList> rows;
    for (const MonthRecords& m : months) {
        QStringList row{QStringLiteral("%1月").arg(m.month), QString::number(m.daysWithData)};
        for (const QuantityName& q : kMonthQuantities) {
            const MonthQuantity& mq = m.*(q.field);
            row << Number(mq.meanOfDailyMaxima) << Number(mq.meanOfDailyMinima)
                << DatedText(mq.highest) << DatedText(mq.lowest);
        }
        rows.push_back(row);
    }
    return rows;
}

QString CRecordsDlg::MonthTableText(const std::array<MonthRecords, 12>& months)
{
    return TabSeparatedText(MonthHeader(), MonthRows(months));
}

CRecordsDlg::CRecordsDlg(const LongRange& range, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("記録"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const Date last = range.first + std::chrono::days{std::max(range.dayCount - 1, 0)};
    auto* title = new QLabel(QStringLiteral("%1 ～ %2 (%3日)")
                                 .arg(DateText(range.first), DateText(last))
                                 .arg(range.dayCount),
                             this);

    const LongRangeRecords records = FindLongRangeRecords(range.first, range.days);
    m_recordTable = new QTableWidget(this);
    m_recordTable->setObjectName(QStringLiteral("recordTable"));
    FillTable(m_recordTable, {QStringLiteral("記録"), QStringLiteral("値"), QStringLiteral("日付")},
              RecordRows(records));

    const std::array<MonthRecords, 12> months = FindMonthRecords(range.first, range.days);
    m_monthText = MonthTableText(months);
    m_monthTable = new QTableWidget(this);
    m_monthTable->setObjectName(QStringLiteral("monthTable"));
    FillTable(m_monthTable, MonthHeader(), MonthRows(months));

    QDialogButtonBox* buttons = CopyAndCloseButtons(this, m_copyButton);
    connect(m_copyButton, &QPushButton::clicked, this, &CRecordsDlg::OnCopy);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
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
