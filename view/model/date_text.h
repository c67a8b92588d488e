#pragma once

#include "calendar.h"

#include <QString>

// A date as the graphs and the readout write it: "2018年08月10日".
inline QString DateText(Date date)
{
    const DateParts d = SplitDate(date);
    return QString::asprintf("%04d年%02d月%02d日", d.year, d.month, d.day);
}
