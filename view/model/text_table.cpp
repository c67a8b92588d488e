/*
 * Turns a table into tab-separated lines and a run of days into its caption.
 */
#include "text_table.h"

#include "date_text.h"
#include "period_series.h"

QString TabSeparatedText(const TextTable& table)
{
    // Each line ends in a newline, so a table without rows still gives its header line.
    QString text = table.header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : table.rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString RangeCaption(Date first, Date last)
{
    return QStringLiteral("%1 ～ %2 (%3日)")
        .arg(DateText(first), DateText(last))
        .arg(PeriodDayCount(first, last));
}
