#pragma once

#include "calendar.h"

#include <QString>
#include <QStringList>

#include <vector>

// A table of texts as the window's dialogs show it, 表をコピー copies it and the station's page
// writes it: a line above it (empty for none), its header and its rows, each row in the
// header's order and "" where there is no value. Made without a widget, so the window and the
// page show the same texts.
struct TextTable
{
    QString caption;
    QStringList header;
    std::vector<QStringList> rows;
};

// The header and the rows, a line each, fields separated by tabs; the caption is not copied.
QString TabSeparatedText(const TextTable& table);

// A run of days as the tables and the page write it above a table or a picture:
// "2018年08月04日 ～ 2018年08月10日 (7日)".
QString RangeCaption(Date first, Date last);
