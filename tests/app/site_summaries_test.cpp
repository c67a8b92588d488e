// The daily summaries a run of the site keeps for the next: read back bit for bit, taken only
// for a file that is as it was when it was read, at the same altitude, and read again
// otherwise.

#include "readings_text.h"
#include "site_plan.h"
#include "site_summaries.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using std::chrono::days;

bool SameBits(const DaySummary& a, const DaySummary& b)
{
    return std::memcmp(&a, &b, sizeof(DaySummary)) == 0;
}

std::string DayOfLines(int lines, float temperature)
{
    std::string text;
    for (int m = 0; m < lines; ++m)
        text += QString::asprintf("%02d:%02d:00,%.1f,60.0,1000.0\r\n", m / 60, m % 60,
                                  temperature + float(m % 7))
                    .toStdString();
    return text;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Values a text file would round or lose: a NaN with a payload, -0, the extremes of a float,
// an infinity; days at the calendar's ends, a time before 1970.
KeptSummaries OddSummaries()
{
    KeptSummaries kept;
    kept.altitude = -12;
    DaySummary odd;
    odd.minutes = 1440;
    odd.temperature = {-0.0f, std::numeric_limits<float>::denorm_min(), -273.15f, 1439};
    odd.humidity = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity()};
    std::uint32_t payload = 0x7fc01234;
    std::memcpy(&odd.pressure.mean, &payload, sizeof payload);
    kept.days[MakeDate(0, 1, 1)] = KeptSummary{FileStamp{1, -86400 * 3650, 999'999'999}, odd};
    kept.days[MakeDate(2018, 8, 10)] = KeptSummary{FileStamp{40'123, 1'534'567'890, 0}, {}};
    kept.days[MakeDate(9999, 12, 31)] =
        KeptSummary{FileStamp{std::numeric_limits<std::int64_t>::max(), 16'725'225'600, 1}, odd};
    return kept;
}

TEST(SiteSummaries, ReadBackBitForBit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSiteSummariesName);
    const KeptSummaries kept = OddSummaries();
    WriteFile(path, kept.ToBytes());
    const KeptSummaries read = KeptSummaries::Read(path);
    EXPECT_EQ(read.altitude, kept.altitude);
    ASSERT_EQ(read.days.size(), kept.days.size());
    for (const auto& [day, k] : kept.days) {
        const auto it = read.days.find(day);
        ASSERT_NE(it, read.days.end()) << IsoDate(day);
        EXPECT_EQ(it->second.stamp, k.stamp) << IsoDate(day);
        EXPECT_TRUE(SameBits(it->second.summary, k.summary)) << IsoDate(day);
    }
}

// Anything but a whole file of this version is no summaries at all, so that everything is read.
TEST(SiteSummaries, AnythingButAWholeFileIsNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSiteSummariesName);
    const QByteArray whole = OddSummaries().ToBytes();
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut by a byte", whole.chopped(1)},
        {"a byte more", whole + '\0'},
        {"only the header", whole.left(whole.indexOf('\n') + 1)},
        {"another version", QByteArray(whole).replace("summaries 3 ", "summaries 0 ")},
        {"empty", QByteArray()},
    };
    ASSERT_EQ(whole.count("summaries 3 "), 1);
    for (const auto& c : cases) {
        WriteFile(path, c.bytes);
        const KeptSummaries read = KeptSummaries::Read(path);
        EXPECT_TRUE(read.days.empty()) << c.name;
    }
    EXPECT_TRUE(KeptSummaries::Read(dir.filePath(QStringLiteral("none"))).days.empty());
}

// Days 0 to 4 of a span: 0 as kept, 1 grown since, 2 kept but gone, 3 never kept, 4 without
// a file. A kept summary unlike any of these files' own (a thousand minutes) shows where the
// kept one is taken.
TEST(SiteSummaries, TakenOnlyForAFileAsItWasAtTheSameAltitude)
{
    TempFolder folder;
    const Date first = MakeDate(2018, 8, 1);
    folder.writeDay(first, DayOfLines(30, 20));
    folder.writeDay(first + days{1}, DayOfLines(40, 25));
    folder.writeDay(first + days{3}, DayOfLines(50, -5));
    const std::optional<ReadingsStamps> files = ListReadingsFiles(folder.path());
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 3u);

    DaySummary marked;
    marked.minutes = 1000;
    KeptSummaries kept;
    kept.altitude = 173;
    kept.days[first] = KeptSummary{files->at(first), marked};
    FileStamp grown = files->at(first + days{1});
    --grown.bytes;
    kept.days[first + days{1}] = KeptSummary{grown, marked};
    kept.days[first + days{2}] = KeptSummary{FileStamp{10, 20, 30}, marked};

    const DayRange span{first, first + days{4}};
    for (const int altitude : {173, 500}) {
        KeptSummaries keep;
        std::vector<Date> unread{first};
        const LongRange range =
            LoadSpanSummaries(folder.path(), span, altitude, *files, kept, keep, unread);
        EXPECT_TRUE(unread.empty());
        EXPECT_EQ(range.first, first);
        EXPECT_EQ(range.dayCount, 5);
        ASSERT_EQ(range.days.size(), 5u);
        for (int d = 0; d < 5; ++d) {
            DaySummary fresh;
            LoadDaySummary(folder.path(), first + days{d}, altitude, fresh);
            const bool takesKept = d == 0 && altitude == 173;
            EXPECT_TRUE(SameBits(range.days[std::size_t(d)], takesKept ? marked : fresh))
                << "day " << d << " at " << altitude;
        }
        // Kept for the next run: the files of the span as listed, with what was taken.
        EXPECT_EQ(keep.altitude, altitude);
        ASSERT_EQ(keep.days.size(), 3u);
        for (const auto& [day, stamp] : *files) {
            EXPECT_EQ(keep.days.at(day).stamp, stamp);
            EXPECT_TRUE(SameBits(keep.days.at(day).summary,
                                 range.days[std::size_t((day - first).count())]));
        }
    }
}

// A listed file that cannot be read when its turn comes (here it has become a folder; a file
// without read permission or a disk error does the same) stands for nothing: it is neither
// kept nor given as read, so the next run reads it again.
TEST(SiteSummaries, AFileThatCannotBeReadIsNotKept)
{
    TempFolder folder;
    const Date first = MakeDate(2018, 8, 1);
    folder.writeDay(first, DayOfLines(30, 20));
    folder.writeDay(first + days{1}, DayOfLines(40, 25));
    const std::optional<ReadingsStamps> files = ListReadingsFiles(folder.path());
    ASSERT_TRUE(files);
    const QString second = QString::fromStdString(folder.path()) + QStringLiteral("/") +
                           QString::fromStdString(ReadingsFileName(2018, 8, 2));
    ASSERT_TRUE(QFile::remove(second));
    ASSERT_TRUE(QDir().mkdir(second));

    KeptSummaries keep;
    std::vector<Date> unread;
    const LongRange range = LoadSpanSummaries(folder.path(), DayRange{first, first + days{1}}, 173,
                                              *files, KeptSummaries{}, keep, unread);
    EXPECT_EQ(unread, std::vector<Date>{first + days{1}});
    EXPECT_EQ(keep.days.size(), 1u);
    EXPECT_TRUE(keep.days.contains(first));
    EXPECT_EQ(range.days[0].minutes, 30);
}

} // namespace
