// The site's pictures are painted without a widget, on worker threads: they must come out as
// the view paints them for --export.

#include "child_view.h"
#include "graph_mode_factory.h"
#include "loaded_readings.h"
#include "picture_image.h"
#include "profile_store.h"
#include "shown_readings.h"
#include "site_paint.h"
#include "site_sections.h"
#include "view_image.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

using std::chrono::days;

// A day's readings every three minutes, different from day to day.
QByteArray DayText(int seed)
{
    QByteArray text;
    for (int minute = 0; minute < 1440; minute += 3) {
        const double phase = (minute / 1440.0 + seed * 0.37) * 6.283;
        text += QString::asprintf("%02d:%02d:00,%.1f,%.1f,%.1f\r\n", minute / 60, minute % 60,
                                  22 + 6 * std::sin(phase) + seed % 5, 60 + 20 * std::cos(phase),
                                  995 + 8 * std::sin(phase / 3 + seed))
                    .toLatin1();
    }
    return text;
}

struct PictureCase
{
    const char* name;
    DateMode mode;
    int firstOffset; // days before the last day
    int minWidth;
    QSize size;
    bool withHistory = false;
};

class SitePaint : public ::testing::TestWithParam<PictureCase>
{
protected:
    void SetUp() override
    {
        // Files for the last 40 days and for three days far back; none for the day after.
        for (int back = 0; back < 40; ++back)
            Write(kLast - days{back}, back);
        for (int back = 1195; back < 1198; ++back)
            Write(kLast - days{back}, back);
        // The same day in two other years.
        Write(MakeDate(2016, 8, 10), 41);
        Write(MakeDate(2017, 8, 10), 42);
    }
    void Write(Date day, int seed)
    {
        const DateParts d = SplitDate(day);
        QFile file(
            m_dir.filePath(QString::asprintf("vantrel%04d%02d%02d.csv", d.year, d.month, d.day)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DayText(seed));
    }

    static inline const Date kLast = MakeDate(2018, 8, 10);
    QTemporaryDir m_dir;
};

// What --export paints: the view loaded with the selection and scrolled as the picture asks.
QImage ExportedImage(const SitePicture& picture, QSize size)
{
    ProfileStore profile(ProfileStore::Backing::Detached);
    auto shown = std::make_shared<ShownReadings>();
    shown->selection = picture.selection;
    LoadSelection(picture.selection, 173, shown->readings, picture.withHistory);
    CChildView view(profile);
    view.Show(shown, false);
    return RenderViewImage(view, size.width(), size.height());
}

TEST_P(SitePaint, IsTheExportedPictureOnAnyThread)
{
    const PictureCase& c = GetParam();
    SitePicture picture;
    picture.selection.m_dataFolder = m_dir.path();
    picture.selection.m_dateMode = c.mode;
    picture.selection.m_firstDate = kLast - days{c.firstOffset};
    picture.selection.m_secondDate =
        c.mode == DateMode::OneDay ? picture.selection.m_firstDate : kLast;
    picture.minWidth = c.minWidth;
    picture.withHistory = c.withHistory;

    SitePaintSettings settings = DefaultSitePaintSettings(c.size);
    settings.background = ViewBackground();
    const QSize size = SitePictureSize(picture, c.size);
    LoadedReadings readings;
    ASSERT_TRUE(LoadSelection(picture.selection, 173, readings, c.withHistory));
    QImage here = NewPictureImage(size.width(), size.height());
    PaintSitePicture(picture, readings, settings, here);
    // On another thread, into memory that holds something else already.
    QImage there = NewPictureImage(size.width(), size.height());
    there.fill(Qt::black);
    std::thread([&] { PaintSitePicture(picture, readings, settings, there); }).join();

    const QImage want = ExportedImage(picture, size).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(here.size(), size);
    EXPECT_EQ(here.convertToFormat(QImage::Format_RGB32), want);
    EXPECT_EQ(there.convertToFormat(QImage::Format_RGB32), want);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SitePaint,
    ::testing::Values(PictureCase{"Day", DateMode::OneDay, 0, 0, {1600, 600}},
                      // The day after the files: the view's message instead of graphs.
                      PictureCase{"DayWithoutFile", DateMode::OneDay, -1, 0, {800, 400}},
                      // A week at the width of its days, wider than the site's pictures.
                      PictureCase{"WeekWhole", DateMode::Period, 6, 2080, {1600, 600}},
                      // 1200 days at a pixel a day do not fit: two days a column, all shown.
                      PictureCase{"LongRangeWhole", DateMode::LongRange, 1199, 0, {1000, 500}},
                      // Four calendar years side by side.
                      PictureCase{"Years", DateMode::Years, 1199, 0, {1000, 500}},
                      PictureCase{"DayWithOtherYears", DateMode::OneDay, 0, 0, {1600, 600}, true}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// A picture's fingerprint is what it looks like: the same for the same calls, size and
// background, another as soon as any of them changes.
class PictureFingerprint : public SitePaint
{
};

TEST_F(PictureFingerprint, FollowsWhatIsPainted)
{
    SitePicture picture;
    picture.selection.m_dataFolder = m_dir.path();
    picture.selection.m_dateMode = DateMode::OneDay;
    picture.selection.m_firstDate = picture.selection.m_secondDate = kLast;
    SitePaintSettings settings = DefaultSitePaintSettings({800, 400});
    settings.background = ViewBackground();
    QImage image = NewPictureImage(800, 400);
    auto fingerprint = [&](QSize size, const SitePaintSettings& s) {
        LoadedReadings readings;
        EXPECT_TRUE(LoadSelection(picture.selection, 173, readings, false));
        return SitePaintFingerprint(SitePictureCalls(picture, readings, s, image), size, s);
    };

    const QString first = fingerprint({800, 400}, settings);
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(fingerprint({800, 400}, settings), first);
    EXPECT_NE(fingerprint({800, 401}, settings), first);
    SitePaintSettings black = settings;
    black.background = Qt::black;
    EXPECT_NE(fingerprint({800, 400}, black), first);

    QFile file(m_dir.filePath(QStringLiteral("vantrel20180810.csv")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("23:59:00,45.0,60.0,990.0\r\n");
    file.close();
    EXPECT_NE(fingerprint({800, 400}, settings), first);
}

} // namespace
