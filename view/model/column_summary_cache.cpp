/*
 * Keeps the column summaries for one column count, made on the first call of For and replaced when
 * the count changes. Assignment takes nothing from the other cache and only empties this one, as
 * its columns may not match the owner's new days.
 */
#include "column_summary_cache.h"

#include "long_range_columns.h"

ColumnSummaryCache& ColumnSummaryCache::operator=(const ColumnSummaryCache& other)
{
    if (this != &other)
        Clear();
    return *this;
}

ColumnSummaryCache& ColumnSummaryCache::operator=(ColumnSummaryCache&& other) noexcept
{
    if (this != &other)
        Clear();
    return *this;
}

void ColumnSummaryCache::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_columnCount = 0;
    m_columns.reset();
}

std::shared_ptr<const std::vector<DaySummary>>
ColumnSummaryCache::For(std::span<const DaySummary> days, int columnCount) const
{
    // Held while summarising too, so a second thread waits for the result instead of repeating the
    // work.
    const std::lock_guard lock(m_mutex);
    if (!m_columns || m_columnCount != columnCount) {
        m_columns =
            std::make_shared<const std::vector<DaySummary>>(SummariseColumns(days, columnCount));
        m_columnCount = columnCount;
    }
    return m_columns;
}
