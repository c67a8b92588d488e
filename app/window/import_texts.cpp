/*
 * Builds the Japanese strings for an import's choices, findings and outcome. ImportFactsText does
 * most of the work: it walks a run's layout, notices, row counts and write result, and asks the
 * small helpers for the wording of columns, the time form and days. The unit, encoding and date
 * order names are functions of their own, which those facts partly share. Nothing here keeps
 * state, so each text depends on the arguments alone and no order of calls is needed.
 */
#include "import_texts.h"

#include "import_messages.h"

#include <QStringList>

namespace {

QString Text(const std::string& text)
{
    // fromStdString decodes the bytes as UTF-8, so text passed in here has to be UTF-8 already.
    return QString::fromStdString(text);
}

QString LinesText(const std::vector<std::size_t>& lines, std::size_t total)
{
    QStringList numbers;
    for (const std::size_t line : lines)
        numbers << QString::number(line);
    QString text = QStringLiteral("%1 行目").arg(numbers.join(QStringLiteral(", ")));
    if (total > lines.size())
        text += QStringLiteral(" ほか");
    return text;
}

// Layout columns count from 0, with a negative index for a role that has no column, while the text
// counts from 1. Index 2 with the header "Temp" in Fahrenheit gives "3 列目「Temp」 ℉ → ℃ に換算".
QString ColumnText(const ImportLayout& layout, ImportColumn role)
{
    const int c = layout.columns[std::size_t(role)];
    if (c < 0)
        return QStringLiteral("なし");
    QString text = QStringLiteral("%1 列目").arg(c + 1);
    // The header can be empty or shorter than the column index, so the bound is tested before the
    // name is read. The name is filled into its own piece and then appended, so a "%1" within a
    // header is not taken for a place marker by a later arg().
    if (std::size_t(c) < layout.header.size() && !layout.header[std::size_t(c)].empty())
        text += QStringLiteral("「%1」").arg(Text(layout.header[std::size_t(c)]));
    if (role == ImportColumn::Temperature) {
        text +=
            layout.temperatureUnit == TemperatureUnit::Celsius
                ? QStringLiteral(" ℃")
                : QStringLiteral(" %1 → ℃ に換算").arg(TemperatureUnitText(layout.temperatureUnit));
    } else if (role == ImportColumn::Humidity) {
        text += QStringLiteral(" %");
    } else if (role == ImportColumn::Pressure) {
        text += layout.pressureUnit == PressureUnit::Hectopascal
                    ? QStringLiteral(" hPa")
                    : QStringLiteral(" %1 → hPa に換算").arg(PressureUnitText(layout.pressureUnit));
    }
    return text;
}

// The time's form from a cell as written: which of day, month and year comes first, whether
// a zone is given, and the cell itself as the example.
QString TimeFormText(const ImportLayout& layout, const QString& example)
{
    WrittenTime t;
    const std::string cell = example.toStdString();
    QString form;
    // The empty test comes first, so an absent example is never parsed; it and a cell that is no
    // time both show a dash.
    if (example.isEmpty() || !ParseWrittenTime(cell, t)) {
        form = QStringLiteral("—");
    } else if (t.unixSeconds) {
        // A count of seconds has neither a date order nor a zone to describe, so the parts below
        // are skipped.
        form = QStringLiteral("Unix 時刻 (1970 年からの秒数)");
    } else {
        if (t.hasDate) {
            // The cell itself decides first: a leading year or a dot separator settles the order
            // whatever the layout says. "03.04.2024" therefore shows as day, month, year even
            // while the layout's order is Unknown; with slashes the layout has to decide.
            if (t.yearFirst)
                form = QStringLiteral("年・月・日");
            else if (t.dateSeparator == '.' || layout.dateOrder == DateOrder::DayFirst)
                form = QStringLiteral("日・月・年");
            else if (layout.dateOrder == DateOrder::MonthFirst)
                form = QStringLiteral("月・日・年");
            else
                form = QStringLiteral("日付の順が決まりません");
        }
        // A date column of its own takes precedence over a clock found in the example cell.
        if (layout.columns[std::size_t(ImportColumn::Date)] >= 0)
            form += QStringLiteral("、時刻は別の列");
        else if (t.hasClock)
            form += QStringLiteral(" 時:分");
        if (t.hasOffset)
            form += QStringLiteral("、UTC からの時差つき (この PC の時刻に直します)");
    }
    // The example is added even when it could not be parsed, so the reader sees the cell behind
    // the dash.
    if (!example.isEmpty())
        form += QStringLiteral("  例: %1").arg(example);
    return form;
}

// Pads with zeros to a fixed width: 5 March 2024 becomes "2024/03/05".
QString DayText(Date date)
{
    const DateParts d = SplitDate(date);
    return QStringLiteral("%1/%2/%3")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}

// Days whose file the logger is still writing are left alone; how many minutes that leaves out.
QString LeftAloneText(const ImportWriteResult& w)
{
    // Needs at least one day in `leftAlone`, which ImportFactsText checks before calling. Only the
    // first day is named and the others are counted: three days give the first and "ほか 2 日".
    QString days = DayText(w.leftAlone.front());
    if (w.leftAlone.size() > 1)
        days += QStringLiteral(" ほか %1 日").arg(w.leftAlone.size() - 1);
    return QStringLiteral("%1 分は書きません: %2 のファイルに CR LF で終わらない行があります "
                          "(ロガーが書いている途中)")
        .arg(w.leftAloneMinutes)
        .arg(days);
}

} // namespace

QString ImportEncodingText(ImportEncoding encoding)
{
    if (encoding == ImportEncoding::Cp932)
        return QStringLiteral("シフト JIS (CP932)");
    return QString::fromUtf8(ImportEncodingName(encoding));
}

QString TemperatureUnitText(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? QStringLiteral("℉") : QStringLiteral("℃");
}

QString PressureUnitText(PressureUnit unit)
{
    return QString::fromUtf8(PressureUnitName(unit));
}

QString DateOrderText(DateOrder order)
{
    // Unknown leaves the switch and shares the year-first text after it.
    switch (order) {
    case DateOrder::DayFirst:
        return QStringLiteral("日/月/年");
    case DateOrder::MonthFirst:
        return QStringLiteral("月/日/年");
    case DateOrder::Unknown:
        break;
    }
    return QStringLiteral("年/月/日");
}

// Facts come out in the order they are appended here. The date column, the period and the days
// left alone appear only when the run has them.
QList<ImportFact> ImportFactsText(const ImportRun& run, const QString& exampleTime)
{
    const ImportLayout& l = run.layout;
    QList<ImportFact> facts;
    facts.append({QStringLiteral("文字コード"), ImportEncodingText(l.encoding)});
    // Any delimiter other than a tab or a semicolon is shown as a comma.
    const QString delimiter = l.delimiter == '\t'  ? QStringLiteral("タブ")
                              : l.delimiter == ';' ? QStringLiteral("セミコロン (;)")
                                                   : QStringLiteral("カンマ (,)");
    facts.append({QStringLiteral("区切り"),
                  delimiter + (l.decimalComma ? QStringLiteral("、小数点はカンマ")
                                              : QStringLiteral("、小数点はピリオド"))});
    // Header lines count from 1, and 0 stands for a file without one.
    facts.append({QStringLiteral("見出し"), l.headerLine > 0
                                                ? QStringLiteral("%1 行目").arg(l.headerLine)
                                                : QStringLiteral("なし")});
    facts.append({QStringLiteral("時刻"), ColumnText(l, ImportColumn::Time)});
    if (l.columns[std::size_t(ImportColumn::Date)] >= 0)
        facts.append({QStringLiteral("日付"), ColumnText(l, ImportColumn::Date)});
    facts.append({QStringLiteral("温度"), ColumnText(l, ImportColumn::Temperature)});
    facts.append({QStringLiteral("湿度"), ColumnText(l, ImportColumn::Humidity)});
    facts.append({QStringLiteral("気圧"), ColumnText(l, ImportColumn::Pressure)});
    // The columns chosen among several, the pressure's kind, the station, what was left out.
    for (const std::string& notice : ImportNoticesJapanese(run)) {
        // The first ": " parts a notice into label and value, so a later one stays in the value;
        // the 2 steps over the colon and the space.
        const QString text = Text(notice);
        const qsizetype colon = text.indexOf(QStringLiteral(": "));
        facts.append({text.left(colon), text.mid(colon + 2)});
    }
    facts.append({QStringLiteral("時刻の形式"), TimeFormText(l, exampleTime)});
    QString rows = QStringLiteral("%1 行を読めます").arg(run.rowsRead);
    if (run.skipped > 0)
        rows += QStringLiteral("、%1 行は読めません (%2)")
                    .arg(run.skipped)
                    .arg(LinesText(run.skippedLines, run.skipped));
    facts.append({QStringLiteral("行"), rows});
    const ImportWriteResult& w = run.written;
    // With no minutes there is no first or last day to show, so the period is left out.
    if (w.minutes > 0)
        facts.append({QStringLiteral("期間"),
                      QStringLiteral("%1 〜 %2").arg(DayText(w.firstDay), DayText(w.lastDay))});
    facts.append(
        {QStringLiteral("書き込む分"),
         QStringLiteral("%1 分のうち %2 分を %3 個のファイルへ (%4 分はフォルダに既にあり)")
             .arg(w.minutes)
             .arg(w.written)
             .arg(w.files)
             .arg(w.alreadyThere)});
    if (!w.leftAlone.empty())
        facts.append({QStringLiteral("書かない日"), LeftAloneText(w)});
    return facts;
}

QString ImportSummaryText(const ImportRun& run)
{
    return Text(ImportSummaryLineJapanese(run));
}

QString ImportRefusalText(const std::string& errorJapanese, const std::string& error)
{
    // The Japanese line wins; the other text is shown as a detail only where there is none.
    if (!errorJapanese.empty())
        return QStringLiteral("このファイルは取り込めません。\n%1").arg(Text(errorJapanese));
    return QStringLiteral("このファイルは取り込めません。\n詳細: %1").arg(Text(error));
}

QString ImportFailureText(const ImportRun& run)
{
    // Same choice as in ImportRefusalText, but with both texts taken from the run and a lead that
    // speaks of a failed import.
    if (!run.errorJapanese.empty())
        return QStringLiteral("取り込めませんでした。\n%1").arg(Text(run.errorJapanese));
    return QStringLiteral("取り込めませんでした。\n詳細: %1").arg(Text(run.error));
}
