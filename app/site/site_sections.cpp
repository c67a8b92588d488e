#include "site_sections.h"

#include "band_layout.h"
#include "date_text.h"
#include "period_series.h"
#include "range_tables.h"

#include <algorithm>

namespace {

using std::chrono::days;

SelectionState Selection(const SiteContext& c, DateMode mode, Date first, Date last)
{
    SelectionState s;
    s.m_dataFolder = c.folder;
    s.m_dateMode = mode;
    s.m_firstDate = first;
    s.m_secondDate = last;
    return s;
}

SitePicture OneDay(const SiteContext& c, Date day)
{
    return SitePicture{Selection(c, DateMode::OneDay, day, day), {DayRange{day, day}}};
}

// The period of `dayCount` days ending on the page's day, every day of it in the picture: a
// picture cannot be dragged along like the window.
SitePicture PeriodEnding(const SiteContext& c, int dayCount)
{
    const Date first = c.day - days{dayCount - 1};
    SitePicture picture{Selection(c, DateMode::Period, first, c.day), {DayRange{first, c.day}}};
    // The frame of the last day's box and a little room after it.
    picture.minWidth = kPlotLeft + dayCount * kPixelsPerPeriodDay + 4;
    return picture;
}

SitePicture LongRangeOf(const SiteContext& c, DayRange range)
{
    // The whole range: a column a day, or several days a column where a pixel a day does not
    // fit the picture.
    return SitePicture{Selection(c, DateMode::LongRange, range.first, range.last), {range}};
}

// The years side by side of the whole span: every calendar year it touches, with its days.
SitePicture YearsOf(const SiteContext& c)
{
    const DayRange span = WholeSpan(c);
    return SitePicture{Selection(c, DateMode::Years, span.first, span.last), {span}};
}

// The page's day over the same calendar day of the other years: it reads the day's file and
// every other year's file of that calendar day, so a new one of them paints it again.
SitePicture DayWithOtherYears(const SiteContext& c)
{
    SitePicture picture = OneDay(c, c.day);
    picture.withHistory = true;
    for (const Date other : c.sameDayOtherYears)
        picture.reads.push_back(DayRange{other, other});
    return picture;
}

// The window's records with the days that have readings.
TextTable RecordsOfSpan(const SiteSpan& span)
{
    const LongRange& range = span.range;
    const LongRangeRecords records = FindLongRangeRecords(range.first, range.days);
    TextTable table = RecordsTable(range, records);
    table.caption += QStringLiteral("、データのある日 %1日").arg(records.daysWithData);
    return table;
}

TextTable MonthsOfSpan(const SiteSpan& span)
{
    return MonthTable(span.range);
}

// As 年の統計... lists the years of the years side by side, with the span's days before the
// all years' mean.
TextTable YearsOfSpan(const SiteSpan& span)
{
    TextTable table = YearTable(*span.almanac);
    table.caption = LongRangeCaption(span.range) + QStringLiteral("、") + table.caption;
    return table;
}

// The page, top to bottom. A section is one entry: a picture's heading, file and what it loads
// and paints, or a table's heading, anchor and rows.
const SiteSection kSections[] = {
    PictureSection{"今日", "today.png", [](const SiteContext& c) { return OneDay(c, c.day); }},
    PictureSection{"前日", "yesterday.png",
                   [](const SiteContext& c) { return OneDay(c, c.day - days{1}); }},
    PictureSection{"7日間", "7days.png", [](const SiteContext& c) { return PeriodEnding(c, 7); }},
    // Sixty days of five-minute bars would be a picture 17,340 pixels wide; a column a day
    // shows them whole in the site's width.
    PictureSection{"60日間", "60days.png",
                   [](const SiteContext& c) {
                       return LongRangeOf(c, DayRange{c.day - days{59}, c.day});
                   }},
    PictureSection{"1年", "year.png",
                   [](const SiteContext& c) {
                       return LongRangeOf(c, DayRange{c.day - days{364}, c.day});
                   }},
    PictureSection{"全期間", "all.png",
                   [](const SiteContext& c) { return LongRangeOf(c, WholeSpan(c)); }},
    PictureSection{"年比較", "years.png", YearsOf},
    PictureSection{"同じ日の過去", "history.png", DayWithOtherYears},
    TableSection{"記録", "records", RecordsOfSpan},
    TableSection{"月ごとの記録", "months", MonthsOfSpan},
    TableSection{"年の統計", "yearstats", YearsOfSpan},
};

} // namespace

std::span<const SiteSection> SiteSections()
{
    return kSections;
}

DayRange WholeSpan(const SiteContext& context)
{
    return DayRange{std::min(context.firstDay, context.day), context.day};
}

QString PictureDates(const SitePicture& picture)
{
    const DayRange days = SelectedDays(picture.selection);
    if (days.first == days.last)
        return DateText(days.first);
    return RangeCaption(days.first, days.last);
}
