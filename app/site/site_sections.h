#pragma once

#include "almanac.h"
#include "calendar.h"
#include "date_selection.h"
#include "long_range.h"
#include "text_table.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <variant>
#include <vector>

// The station's web page, top to bottom: its pictures and tables, each one entry of
// SiteSections(). The page, the record of what each picture was painted from and the
// painting all follow that list, so a new section is one more entry there.

// What the page is built around: the data folder, the page's day, the first day of the
// folder's readings files up to it (the page's day itself when there is none), and the same
// calendar day in the folder's other years that have a readings file of it, ascending.
struct SiteContext
{
    QString folder;
    Date day{};
    Date firstDay{};
    std::vector<Date> sameDayOtherYears;
};

// One picture as it is loaded and painted: the selection names the display mode, its dates
// and the folder; `reads` the days whose readings files that load reads, for the record.
struct SitePicture
{
    SelectionState selection;
    std::vector<DayRange> reads;
    // Wider than the site's pictures where its days need it (a period's five-minute bars).
    int minWidth = 0;
    // A day with the same calendar day of the other years behind it.
    bool withHistory = false;
};

// The daily summaries of every day of WholeSpan(), read once, and their almanac: what the long
// ranges, the years side by side and the tables are made from.
struct SiteSpan
{
    LongRange range;
    std::shared_ptr<const Almanac> almanac;
};

// A picture section: its heading, its file in the site's folder (never a name from the
// data), and what it loads and paints for the page's context.
struct PictureSection
{
    const char* title;
    const char* fileName;
    SitePicture (*picture)(const SiteContext& context);
};

// A table section: its heading, its anchor on the page, and its table made from the daily
// summaries of WholeSpan() (every day from the first readings file to the page's day): the
// window's table (range_tables.h) with the page's caption.
struct TableSection
{
    const char* title;
    const char* id;
    TextTable (*table)(const SiteSpan& wholeSpan);
};

using SiteSection = std::variant<PictureSection, TableSection>;

// The sections from the top of the page down.
std::span<const SiteSection> SiteSections();

// The days from the first readings file to the page's day.
DayRange WholeSpan(const SiteContext& context);

// The dates of a picture as the page writes them under its heading: "2018年08月10日", or
// "2018年08月04日 ～ 2018年08月10日 (7日)".
QString PictureDates(const SitePicture& picture);
