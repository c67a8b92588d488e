#pragma once

#include "site_sections.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

// What the page shows of one section, as written into the page.
struct PageSection
{
    QString title;
    QString id;
    // A picture: its file (named by its bytes, so that a browser fetches a changed picture
    // again), its dates and its size.
    QString fileName;
    QString dates;
    QSize size;
    // A table section has a table and no file.
    TextTable table;
};

struct PageContent
{
    QString dayText;     // the page's day
    QString lastReading; // the time of the last reading, or that there is none
    QString madeAt;      // when the page was made
    std::vector<PageSection> sections;
};

// index.html: HTML5 in Japanese and UTF-8, styled inline and fetching nothing but its own
// pictures; no script. Pictures shrink to a phone's width and keep their size where there is
// room.
QByteArray SitePageHtml(const PageContent& content);
