/*
 * Drives a shown CChildView with mouse events and checks the drag mode, cursor, band rows, scroll
 * position and stored heights that follow. The fixture writes known band heights to the profile
 * before it makes the view, which puts border 1 on client row 200 and border 2 on row 301. Columns
 * left of x = 60 are the margin where the borders are grabbed; a press in the plot to its right
 * starts a time drag. At() makes up for the view's frame, which shifts client coordinates by two
 * pixels.
 */
#include "child_view.h"
#include "paint_counter.h"
#include "profile_store.h"

#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Shape
{
    Arrow,
    Resize,
    Move,
    Other
};

// The resize and move cursors are both 32 x 32 bitmaps and are told apart by their hot spot alone.
// A bitmap of another size or hot spot counts as Other, so it cannot pass for either.
Shape CursorShape(const QWidget& widget)
{
    const QCursor cursor = widget.cursor();
    if (cursor.shape() == Qt::ArrowCursor)
        return Shape::Arrow;
    if (cursor.shape() != Qt::BitmapCursor || cursor.pixmap().size() != QSize(32, 32))
        return Shape::Other;
    if (cursor.hotSpot() == QPoint(16, 16))
        return Shape::Resize;
    if (cursor.hotSpot() == QPoint(16, 9))
        return Shape::Move;
    return Shape::Other;
}

// A shown view over a profile that starts from the default band heights. Events are sent
// in the view's widget coordinates; At() turns client coordinates into those.
class ViewMouse : public ::testing::Test
{
protected:
    ViewMouse()
    {
        using namespace ProfileKeys;
        // Written before the view is made. BorderDrag shows that a later ProfileStore reads what
        // an earlier one kept, so without this a dragged height could carry over into the next
        // test.
        profile.WriteProfileInt(kHeightTemperature, 200);
        profile.WriteProfileInt(kHeightHumidity, 100);
        profile.WriteProfileInt(kHeightPressure, 100);
        frame.m_dataFolder = QStringLiteral("/nonexistent");
        frame.m_dateMode = DateMode::OneDay;
        view = std::make_unique<CChildView>(profile);
        view->TakeReadings(frame, LoadedReadings());
        view->resize(800, 600);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QPoint At(int x, int y) const { return QPoint(x, y) + view->contentsRect().topLeft(); }

    void Press(QPoint p) { QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, p); }
    void Move(QPoint p) { QTest::mouseMove(view.get(), p); }
    void Release(QPoint p) { QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, p); }

    SelectionState frame;
    ProfileStore profile;
    // Declared after the profile and so destroyed before it: the view still hands its heights over
    // as it goes.
    std::unique_ptr<CChildView> view;
};

TEST_F(ViewMouse, ClientCoordinatesLieInsideTheSunkenEdge)
{
    ASSERT_EQ(view->contentsRect().topLeft(), QPoint(2, 2));
    // Border 1 is client row 200, widget row 202.
    Press(QPoint(30, 200));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    Release(QPoint(30, 200));
    Press(At(59, 201));
    EXPECT_EQ(view->DragMode(), kDragBorder1);
    Release(At(59, 201));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    // The sunken edge itself is not client area, even level with a border.
    Press(QPoint(1, 202));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    Release(QPoint(1, 202));
}

// A drag of border 1 from its row, the temperature band's bottom after each move, and the
// heights the profile keeps once the view goes away.
struct BorderDragCase
{
    const char* name;
    std::vector<std::pair<int, int>> moves; // client row, the band's bottom after the move
    int releaseY;
    int bottom; // after the release
    int storedTemperature;
    // What is left down to border 2: with the bottom at 220 the humidity band starts at 221, and
    // 301 - 221 = 80.
    int storedHumidity;
};

void PrintTo(const BorderDragCase& c, std::ostream* os)
{
    *os << c.name;
}

class BorderDrag : public ViewMouse, public ::testing::WithParamInterface<BorderDragCase>
{
};

TEST_P(BorderDrag, MovesTheBandsAndItsHeightsReachTheProfile)
{
    const BorderDragCase& c = GetParam();
    Press(At(30, 200));
    for (const auto& [y, bottom] : c.moves) {
        Move(At(30, y));
        EXPECT_EQ(view->Bands().m_rectTemperature.bottom, bottom) << "after the move to " << y;
    }
    Release(At(30, c.releaseY));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    EXPECT_EQ(view->Bands().m_rectTemperature,
              (ViewRect{0, 0, view->Bands().m_rectTemperature.right, c.bottom}));
    EXPECT_EQ(view->Bands().m_rectHumidity.top, c.bottom + 1);
    EXPECT_EQ(view->Bands().m_rectHumidity.bottom, 301);

    // The heights are looked up after the view is destroyed, and through a second store, so what
    // is read has really left the view.
    view.reset();
    ProfileStore reread;
    EXPECT_EQ(reread.GetProfileInt(ProfileKeys::kHeightTemperature), c.storedTemperature);
    EXPECT_EQ(reread.GetProfileInt(ProfileKeys::kHeightHumidity), c.storedHumidity);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, BorderDrag,
    ::testing::Values(
        // Eight rows are not yet a move.
        BorderDragCase{"down", {{208, 200}, {220, 220}}, 220, 220, 220, 80},
        // Rows above the view leave the border where it was; its heights stay positive.
        BorderDragCase{
            "above_the_view", {{-50, 200}, {-400, 200}, {150, 150}}, -50, 150, 150, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMouse, Border2DragRepaintsKeepsItsCursorAndEndsInThePlotArea)
{
    PaintCounter counter(view.get());
    Move(At(30, 302));
    EXPECT_EQ(CursorShape(*view), Shape::Resize);
    Press(At(30, 302));
    Move(At(59, 350));
    // A repaint asked for by update() waits in the event queue; sending it now lets the counter
    // see it.
    QCoreApplication::sendPostedEvents();
    // The border takes the pointer's own row. Grabbed at 302, one row below it, and moved by 48,
    // it lands on 350 and not on 349.
    EXPECT_EQ(view->Bands().m_rectHumidity.bottom, 350);
    EXPECT_EQ(view->Bands().m_rectPressure.top, 351);
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(CursorShape(*view), Shape::Resize);

    Move(At(60, 400));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    // The button is still down, but x = 60 ended the drag, so coming back to the margin does not
    // resume it.
    Move(At(30, 400));
    EXPECT_EQ(view->Bands().m_rectHumidity.bottom, 350);
    EXPECT_EQ(CursorShape(*view), Shape::Arrow);
    Release(At(30, 400));
}

TEST_F(ViewMouse, HoveringShowsTheResizeCursorOnlyOverABorderInTheMargin)
{
    Move(At(30, 199));
    EXPECT_EQ(CursorShape(*view), Shape::Resize);
    Move(At(30, 250));
    EXPECT_EQ(CursorShape(*view), Shape::Arrow);
    Move(At(30, 301));
    EXPECT_EQ(CursorShape(*view), Shape::Resize);
    Move(At(60, 301));
    EXPECT_EQ(CursorShape(*view), Shape::Arrow);
}

TEST_F(ViewMouse, TimeDragScrollsHoursWithTheMoveCursor)
{
    Press(At(500, 100));
    EXPECT_EQ(view->DragMode(), kDragTime);
    EXPECT_EQ(CursorShape(*view), Shape::Move);
    Move(At(441, 100));
    EXPECT_EQ(view->ScrollPos(), 0);
    Move(At(440, 40)); // over the border row: the move cursor stays
    EXPECT_EQ(view->ScrollPos(), 1);
    EXPECT_EQ(CursorShape(*view), Shape::Move);
    Move(At(320, 199));
    // From 440 to 320 is 120 pixels, yet this one move adds a single hour; 59 pixels added none
    // and 60 added one.
    EXPECT_EQ(view->ScrollPos(), 2);
    EXPECT_EQ(CursorShape(*view), Shape::Move);
    Release(At(320, 199));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    EXPECT_EQ(CursorShape(*view), Shape::Arrow);
}

TEST_F(ViewMouse, MovesOutsideTheClientAreaAreIgnoredAndAReleaseThereEndsTheDrag)
{
    view->SetScrollPos(5);
    Press(At(700, 100));
    // The client area is 796 pixels wide, 800 less the two frame edges, so both points lie beyond
    // it.
    Move(At(1000, 100));
    Move(At(1200, 100));
    EXPECT_EQ(view->ScrollPos(), 5);
    EXPECT_EQ(view->DragMode(), kDragTime);
    Move(At(628, 100));
    EXPECT_EQ(view->ScrollPos(), 6) << "back inside, the drag goes on";
    Release(At(1200, 100));
    EXPECT_EQ(view->DragMode(), kNoDrag);
}

TEST_F(ViewMouse, TheSecondPressOfADoubleClickStartsNoDrag)
{
    // Sent by itself, with no plain press before it, so the drag mode afterwards is the double
    // click's own doing.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, At(30, 200),
                            view->mapToGlobal(At(30, 200)), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(view.get(), &doubleClick);
    EXPECT_EQ(view->DragMode(), kNoDrag);
    EXPECT_EQ(CursorShape(*view), Shape::Arrow);
}

TEST_F(ViewMouse, PeriodDragCountsDaysUpToTheLastDay)
{
    frame.m_dateMode = DateMode::Period;
    LoadedReadings loaded;
    loaded.m_dayCount = 5;
    view->TakeReadings(frame, loaded);
    Press(At(700, 100));
    // Six moves, x = 628 down to 268, each 72 pixels and enough for one day. Five days end at
    // position 4, so the last two moves change nothing.
    for (int x = 628; x > 200; x -= 72)
        Move(At(x, 100));
    EXPECT_EQ(view->ScrollPos(), 4);
    Move(At(60, 100));
    EXPECT_EQ(view->DragMode(), kNoDrag);
    Release(At(60, 100));
}

} // namespace
