#include "window_export.h"

#include "child_view.h"
#include "headless_report.h"

#include <QSaveFile>

#include <algorithm>
#include <span>

std::optional<std::string> ViewCsv(const SelectionState& frame, const CChildView& view)
{
    if (frame.m_dataFolder.isEmpty() || view.m_loadStatus != Loaded)
        return std::nullopt;
    if (frame.m_dateMode == kOneDay)
        return DayCsv(*view.m_day);
    if (frame.m_dateMode != kPeriod)
        return std::nullopt;
    const int days =
        std::min(PeriodDayCount(frame.m_firstDate, frame.m_secondDate), view.LoadedPeriodDays());
    const std::span<const PeriodBin> bins(view.m_period.data(), std::size_t(days) * kBinsPerDay);
    return PeriodCsv(std::min(frame.m_firstDate, frame.m_secondDate), bins);
}

QString ExportFileName(const SelectionState& frame, const QString& extension)
{
    auto iso = [](Date date) {
        const DateParts d = SplitDate(date);
        return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
    };
    QString stem = QStringLiteral("vantrel");
    if (frame.m_dateMode == kOneDay) {
        stem += QLatin1Char('-') + iso(frame.m_firstDate);
    } else if (frame.m_dateMode == kPeriod) {
        const Date start = std::min(frame.m_firstDate, frame.m_secondDate);
        const Date end = std::max(frame.m_firstDate, frame.m_secondDate);
        stem += QLatin1Char('-') + iso(start) + QLatin1Char('_') + iso(end);
    }
    return stem + QLatin1Char('.') + extension;
}

std::optional<QString> SaveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A file that is not committed is discarded with its temporary copy. Qt 6.4 commits a
    // file whose buffered bytes could not all be written (a full disk, a size limit), so the
    // buffer is flushed and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
