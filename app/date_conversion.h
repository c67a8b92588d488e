#pragma once

#include "calendar.h"

#include <QDate>

// The frame keeps whole days as Date; Qt's widgets speak QDate.
inline QDate ToQDate(Date date)
{
    const DateParts parts = SplitDate(date);
    return QDate(parts.year, parts.month, parts.day);
}

inline Date FromQDate(const QDate& date)
{
    return MakeDate(date.year(), date.month(), date.day());
}
