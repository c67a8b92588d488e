#pragma once

// Today's readings file as the live follow sees it grow: its path in a folder, a line of a
// minute's readings and appending to it.
#include "calendar.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QString ReadingsPath(const QString& folder, Date date)
{
    const DateParts d = SplitDate(date);
    return QDir(folder).filePath(
        QString::asprintf("vantrel%04d%02d%02d.csv", d.year, d.month, d.day));
}

inline void Append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A line of `minute` with the given temperature and fixed humidity and pressure.
inline QByteArray Line(int minute, double temperature)
{
    return QString::asprintf("%02d:%02d:00,%.1f,55.0,1001.2\r\n", minute / 60, minute % 60,
                             temperature)
        .toLatin1();
}
