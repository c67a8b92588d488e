#pragma once

#include "day_summary.h"

#include <memory>
#include <mutex>
#include <span>
#include <vector>

// A long range's columns of several days, summarised once for the number of columns a paint
// asks for and kept until another number is asked for: a repaint costs no pass over the days. A
// copy starts empty. A mutex guards what is kept, as one snapshot of the readings may be
// painted on more than one thread.
class ColumnSummaryCache
{
public:
    ColumnSummaryCache() = default;
    ColumnSummaryCache(const ColumnSummaryCache&) {}
    ColumnSummaryCache(ColumnSummaryCache&&) noexcept {}
    ColumnSummaryCache& operator=(const ColumnSummaryCache&);
    ColumnSummaryCache& operator=(ColumnSummaryCache&&) noexcept;

    // `days` spread over `columnCount` columns (long_range_columns.h); `days` must be the same
    // days every time (the owner's, which never change).
    std::shared_ptr<const std::vector<DaySummary>> For(std::span<const DaySummary> days,
                                                       int columnCount) const;

private:
    void Clear();

    mutable std::mutex m_mutex;
    mutable int m_columnCount = 0;
    mutable std::shared_ptr<const std::vector<DaySummary>> m_columns;
};
