// The record of what each file of the site was made from is read back as it was written, and
// anything it cannot vouch for reads as no record at all: the site is then made anew.

#include "site_record.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two files and one picture's entry. The first file's day is before 1970 and its stamp holds a
// negative number, so signs and early dates have to survive the trip through JSON as well.
SiteRecord Sample()
{
    SiteRecord record;
    record.files[MakeDate(1969, 12, 31)] = FileStamp{10, -315360000, 123456789};
    record.files[MakeDate(2018, 8, 10)] = FileStamp{123456, 16'725'225'600, 0};
    record.entries[QStringLiteral("today.png")] =
        SiteRecordEntry{QJsonObject{{QStringLiteral("size"), QStringLiteral("1600x600")}},
                        {DayRange{MakeDate(2018, 8, 10), MakeDate(2018, 8, 10)}},
                        4321,
                        QStringLiteral("0123456789abcdef"),
                        QStringLiteral("fedcba98765432100123456789abcdef")};
    return record;
}

SiteRecord ReadBack(const QByteArray& bytes)
{
    // The folder is deleted on return, so the record handed back must not depend on the file any
    // more.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes; without it Read could find a shorter file.
    file.close();
    return SiteRecord::Read(path);
}

TEST(SiteRecord, ReadsBackWhatItWrote)
{
    const SiteRecord written = Sample();
    const SiteRecord read = ReadBack(written.ToJson());
    EXPECT_EQ(read.files, written.files);
    // The at() calls below throw when the entry is missing, so the size is settled first.
    ASSERT_EQ(read.entries.size(), 1u);
    const SiteRecordEntry& e = read.entries.at(QStringLiteral("today.png"));
    const SiteRecordEntry& want = written.entries.at(QStringLiteral("today.png"));
    EXPECT_EQ(e.made, want.made);
    EXPECT_EQ(e.reads, want.reads);
    EXPECT_EQ(e.bytes, want.bytes);
    EXPECT_EQ(e.hash, want.hash);
    EXPECT_EQ(e.paint, want.paint);
}

TEST(SiteRecord, AnythingElseIsNoRecord)
{
    const QByteArray json = Sample().ToJson();
    // Each case damages one spot of a good record. A replacement that no longer finds its text
    // leaves the record whole, and the case then fails, so a change to the layout of ToJson shows
    // here. February 30 is no date, and 2019-01-01 in place of 1969-12-31 comes after 2018-08-10.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", json.left(json.size() - 8)},
        {"not a readings file", QByteArray(json).replace("vantrel20180810", "vantrel20180230")},
        {"days out of order", QByteArray(json).replace("vantrel19691231", "vantrel20190101")},
        {"a stamp not a number", QByteArray(json).replace("123456,", "12x456,")},
        {"no files", QByteArray(json).replace("\"files\"", "\"filez\"")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        const SiteRecord read = ReadBack(c.bytes);
        EXPECT_TRUE(read.files.empty() && read.entries.empty()) << c.what;
    }
}

} // namespace
