/*
 * Checks the hover readout and the keys of the chart view on a window that is really shown. The
 * fixture fills a selection and a set of readings in memory and hands both over with
 * TakeReadings(); after changing the readings or the mode a test must call it again. What is on
 * screen is checked by counting hairline pixels in a grab, while texts are asked of ReadoutAt()
 * for a point and a client size. Positions are client pixels: the plot starts at x = 60, with one
 * pixel a minute for one day and 288 pixels a day for a period.
 */
#include "child_view.h"
#include "hand_built_readings.h"
#include "profile_store.h"
#include "readout.h"
#include "view_image.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Taken from the readout's own colour, so the exact pixel comparisons below follow a change of it.
const QColor kHairline(kReadoutLineColor.r, kReadoutLineColor.g, kReadoutLineColor.b);

// A shown view of one day with readings from 06:00 to 17:59, 1600 by 600 client pixels.
class ViewHover : public ::testing::Test
{
protected:
    ViewHover()
    {
        frame.m_dataFolder = QStringLiteral("/nonexistent");
        frame.m_dateMode = DateMode::OneDay;
        frame.m_firstDate = MakeDate(2018, 8, 10);
        view = std::make_unique<CChildView>(profile);
        loaded.m_loadStatus = Loaded;
        // Clears the marks of all minutes, so those not stored below count as having no data.
        loaded.m_day->present.fill(0);
        // Minutes 360 to 1079 are 06:00 to 17:59. The temperature rises with the minute: 600,
        // which is 10:00, gets 26.0.
        for (int minute = 360; minute < 1080; ++minute)
            StoreMinuteSample(minute / 60, minute % 60, 20.0f + minute / 100.0f, 60, 1000, 173,
                              *loaded.m_day);
        view->TakeReadings(frame, loaded);
        view->resize(1600 + 4, 600 + 4); // the sunken edge is two pixels each side
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Mouse events and grabs use widget coordinates, which include the edge: client (660, 250) is
    // widget (662, 252).
    QPoint At(int x, int y) const { return QPoint(x, y) + view->contentsRect().topLeft(); }

    // Qt drops a move to where the pointer already is, as seen by an earlier test's window.
    void Hover(int x, int y)
    {
        QTest::mouseMove(view.get(), At(5, 5));
        QTest::mouseMove(view.get(), At(x, y));
    }

    // Pixels of hairline colour in client column x, on screen.
    int HairlinePixels(int x)
    {
        // grab() paints the widget anew, so the count shows the present state without waiting for
        // a pending repaint.
        const QImage shown = view->grab().toImage();
        int count = 0;
        for (int y = 0; y < 560; ++y)
            count += shown.pixelColor(At(x, y)) == kHairline;
        return count;
    }

    SelectionState frame;
    ProfileStore profile;
    LoadedReadings loaded; // handed to the view after every change
    std::unique_ptr<CChildView> view;
};

TEST_F(ViewHover, ReadoutFollowsThePointerAndGoesWhenItLeaves)
{
    // 600 pixels right of the plot's start at x = 60 are 600 minutes after midnight.
    Hover(60 + 600, 250); // 10:00
    ASSERT_EQ(view->HoverPoint(), QPoint(660, 250));
    EXPECT_EQ(view->ReadoutAt(QPoint(660, 250), 1600, 600).value(0), QStringLiteral("10:00"));
    // A threshold below the 560 rows counted, so the line need not show in every one of them.
    EXPECT_GT(HairlinePixels(660), 400) << "the hairline crosses all three bands";

    // The picture itself never carries it.
    const QImage picture = RenderViewImage(*view, 1600, 600);
    for (int y = 0; y < 560; ++y)
        ASSERT_NE(picture.pixelColor(660, y), kHairline) << y;

    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once, so the hover point is already cleared on the next line.
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_FALSE(view->HoverPoint().has_value());
    EXPECT_EQ(HairlinePixels(660), 0);
}

TEST_F(ViewHover, NoReadoutDuringADragOverTheMarginOrOverAMessage)
{
    Hover(660, 250);
    ASSERT_GT(HairlinePixels(660), 0);

    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, At(660, 250));
    EXPECT_EQ(view->DragMode(), kDragTime);
    EXPECT_EQ(HairlinePixels(660), 0);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, At(660, 250));
    // The hover point outlives the drag: the hairline is back after the release without another
    // move.
    EXPECT_GT(HairlinePixels(660), 0);

    // A border drag in the margin.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, At(30, 200));
    ASSERT_EQ(view->DragMode(), kDragBorder1);
    // The same point gives a text when nothing is dragged, so only the drag in progress can empty
    // it.
    EXPECT_TRUE(view->ReadoutAt(QPoint(660, 250), 1600, 600).isEmpty());
    // Ends the drag, so the empty answers below come from the positions themselves.
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, At(30, 200));

    EXPECT_TRUE(view->ReadoutAt(QPoint(30, 250), 1600, 600).isEmpty()) << "the label margin";
    EXPECT_TRUE(view->ReadoutAt(QPoint(660, 580), 1600, 600).isEmpty()) << "the time axis";

    loaded.m_loadStatus = NoFile;
    view->TakeReadings(frame, loaded);
    EXPECT_TRUE(view->ReadoutAt(QPoint(660, 250), 1600, 600).isEmpty());
    view->update();
    EXPECT_EQ(HairlinePixels(660), 0);
}

TEST_F(ViewHover, ReadoutReadsTheMinuteUnderTheScrolledAxis)
{
    // One day scrolls by hours: 12 puts 12:00 at x = 60, so x = 61 is 12:01.
    view->SetScrollPos(12);
    EXPECT_EQ(view->ReadoutAt(QPoint(61, 250), 1600, 600).value(0), QStringLiteral("12:01"));
    // 360 minutes after noon is 18:00, the first minute past the stored samples; the time is still
    // given, with a line saying there is no data.
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 360, 250), 1600, 600),
              (QStringList{"18:00", "データなし"}));
}

TEST_F(ViewHover, PeriodReadoutStaysWithinTheLoadedBins)
{
    frame.m_dateMode = DateMode::Period;
    frame.m_firstDate = MakeDate(2018, 8, 12);
    frame.m_secondDate = MakeDate(2018, 8, 10); // either order
    loaded.m_dayCount = 3;
    loaded.m_period.assign(3 * kBinsPerDay, PeriodBin{});
    // A single sample on the third day at 00:02. It falls into the five-minute bin 00:00 to 00:04
    // and is both its lowest and highest value, hence 18.0 twice below.
    FoldPeriodSample(2, 0, 2, 18.0f, 70, 1000, 173, loaded.m_periodExtremes, loaded.m_period);
    view->TakeReadings(frame, loaded);
    // A period scrolls by days: the second day now starts at x = 60, the third, 12 August, at 348,
    // and at 636 the loaded days have ended.
    view->SetScrollPos(1);
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 288, 250), 1600, 600).value(0),
              QStringLiteral("2018年08月12日 00:00–00:04"));
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 288, 250), 1600, 600).value(1),
              QStringLiteral("温度 18.0～18.0 ℃"));
    EXPECT_TRUE(view->ReadoutAt(QPoint(60 + 2 * 288, 250), 1600, 600).isEmpty());

    // A date request in progress changes the frame's dates, not the view's: no bin beyond the
    // loaded ones is read.
    frame.m_secondDate = MakeDate(2018, 7, 1);
    EXPECT_TRUE(view->ReadoutAt(QPoint(60 + 2 * 288, 250), 1600, 600).isEmpty());
}

// ---- keys ----

struct ArrowCase
{
    const char* name;
    DateMode dateMode;
    int dayCount;
    // Hours for one day, days for a period; the same holds for scrollAfter.
    int scrollBefore;
    Qt::Key key;
    int scrollAfter;
};

class ArrowKeys : public ViewHover, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(ArrowKeys, StepLikeOneDragStep)
{
    const ArrowCase c = GetParam();
    frame.m_dateMode = c.dateMode;
    loaded.m_dayCount = c.dayCount;
    // Handed over before the position is set, because mode and day count decide how far it may go:
    // to 12 for one day, to dayCount - 1 for a period, so to 4 of 5 days.
    view->TakeReadings(frame, loaded);
    view->SetScrollPos(c.scrollBefore);
    QTest::keyClick(view.get(), c.key);
    EXPECT_EQ(view->ScrollPos(), c.scrollAfter);
}

// Both ends are tried in each mode, where a key must leave the position alone, along with steps of
// one inside the range. A period of one day has 0 as both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowKeys,
    ::testing::Values(
        ArrowCase{"DayRightShowsAnHourLater", DateMode::OneDay, 0, 0, Qt::Key_Right, 1},
        ArrowCase{"DayLeftStopsAtMidnight", DateMode::OneDay, 0, 0, Qt::Key_Left, 0},
        ArrowCase{"DayRightStopsAtNoon", DateMode::OneDay, 0, 12, Qt::Key_Right, 12},
        ArrowCase{"DayLeftFromNoon", DateMode::OneDay, 0, 12, Qt::Key_Left, 11},
        ArrowCase{"PeriodRightStopsAtTheLastDay", DateMode::Period, 5, 4, Qt::Key_Right, 4},
        ArrowCase{"PeriodRightOneDay", DateMode::Period, 5, 3, Qt::Key_Right, 4},
        ArrowCase{"PeriodLeftStopsAtTheFirstDay", DateMode::Period, 5, 0, Qt::Key_Left, 0},
        ArrowCase{"OneDayPeriodCannotMove", DateMode::Period, 1, 0, Qt::Key_Right, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewHover, PageAndHomeKeysAskTheFrame)
{
    // The spies must exist before the keys are sent, since they record only signals emitted after
    // they connect.
    QSignalSpy page(view.get(), &CChildView::requestDatePage);
    QSignalSpy today(view.get(), &CChildView::requestToday);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QTest::keyClick(view.get(), Qt::Key_Home);
    ASSERT_EQ(page.size(), 2);
    // The argument is the direction: -1 for the earlier page, 1 for the later.
    EXPECT_EQ(page[0][0].toInt(), -1);
    EXPECT_EQ(page[1][0].toInt(), 1);
    EXPECT_EQ(today.size(), 1);
    EXPECT_EQ(frame.m_firstDate, MakeDate(2018, 8, 10)) << "the view never writes the selection";
    // keyClick() sends to the widget whether or not it has focus, so the keys above do not show
    // that a user could reach the view by click or Tab.
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
}

} // namespace
