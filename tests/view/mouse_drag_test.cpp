/*
 * Tests the pointer handling of the graph view through plain functions that take coordinates and
 * return the new state, with no window involved. PressDrag picks a drag from the zone hit,
 * MoveBorder and MoveTime answer each pointer move while it runs, and CursorFor gives the matching
 * shape. Tables of named cases cover the single calls. The sequence tests chain them as a caller
 * has to, feeding the dragX and scrollPos that one move returns into the next.
 */
#include "band_layout.h"
#include "graph_mode_factory.h"
#include "loaded_readings.h"
#include "mouse_drag.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The default bands: temperature 0..200, humidity 201..301, pressure from 302.
constexpr int kBorder1 = 200;
constexpr int kBorder2 = 301;

// Press ------------------------------------------------------------------------------------

struct PressCase
{
    // Becomes the end of the test's name through the lambda that closes the table, so it has to be
    // unique there and hold only letters, digits and underscores; gtest rejects anything else.
    const char* name;
    int x;
    int y;
    int border1;
    int border2;
    // The mode, then dragX. A time drag stores the x of the press; every other outcome keeps the
    // dragX from before it.
    DragState expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the type.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class Press : public ::testing::TestWithParam<PressCase>
{
};

TEST_P(Press, StartsTheDragOfTheZoneHit)
{
    const PressCase& c = GetParam();
    // No case presses at x 77, so a dragX of 77 afterwards proves that it was kept and not written
    // again.
    const DragState before{kNoDrag, 77};
    EXPECT_EQ(PressDrag(before, c.x, c.y, c.border1, c.border2), c.expected);
}

// A border is hit for x below 60 and at most one row off: 201 hits border 200, 202 does not. From
// x 61 on the press starts a time drag whatever y is, and x 60 belongs to neither zone. The far
// cases have distances that do not fit an int, such as from -kPixelLimit + 1 to INT_MAX; a
// difference that wrapped round could pass for a hit.
INSTANTIATE_TEST_SUITE_P(
    Zones, Press,
    ::testing::Values(
        PressCase{"border1_plus_1", 59, 201, kBorder1, kBorder2, {kDragBorder1, 77}},
        PressCase{"border1_minus_1", 0, 199, kBorder1, kBorder2, {kDragBorder1, 77}},
        PressCase{"border1_plus_2", 59, 202, kBorder1, kBorder2, {kNoDrag, 77}},
        PressCase{"border1_at_x60", 60, 200, kBorder1, kBorder2, {kNoDrag, 77}},
        PressCase{"border2_plus_1", 59, 302, kBorder1, kBorder2, {kDragBorder2, 77}},
        PressCase{"border2_minus_2", 59, 299, kBorder1, kBorder2, {kNoDrag, 77}},
        PressCase{"margin_between_borders", 30, 250, kBorder1, kBorder2, {kNoDrag, 77}},
        PressCase{"plot_area_on_a_border", 61, 200, kBorder1, kBorder2, {kDragTime, 61}},
        PressCase{"plot_area_anywhere", 900, 5000, kBorder1, kBorder2, {kDragTime, 900}},
        // Borders dragged onto each other: the first one wins.
        PressCase{"both_borders_alike", 10, 250, 250, 251, {kDragBorder1, 77}},
        PressCase{"far_edges_far_pointer", 10, INT_MIN, kPixelLimit, -kPixelLimit, {kNoDrag, 77}},
        PressCase{
            "far_border_hit", 10, -kPixelLimit + 1, INT_MAX, -kPixelLimit, {kDragBorder2, 77}}),
    [](const auto& info) { return std::string(info.param.name); });

// Border drag ------------------------------------------------------------------------------

struct BorderCase
{
    const char* name;
    int x;
    int y;
    // The border's own row, then the top of the band below it, normally one row further down.
    BorderEdges edges;
    // Set once the pointer is out of the margin, at x 60 or more; the edges then keep their last
    // position.
    bool ended;
    // False both for a move too small to count and for one that ends the drag.
    bool moved;
    BorderEdges expected;
};

void PrintTo(const BorderCase& c, std::ostream* os)
{
    *os << c.name;
}

class BorderDrag : public ::testing::TestWithParam<BorderCase>
{
};

// Each case is one call with the edges as they stand, so the distance is measured from the
// border's present row and not from where the button went down.
TEST_P(BorderDrag, MovesTheBorderAndTheNextTopTogether)
{
    const BorderCase& c = GetParam();
    const BorderMove move = MoveBorder(c.x, c.y, c.edges);
    EXPECT_EQ(move.ended, c.ended);
    EXPECT_EQ(move.moved, c.moved);
    EXPECT_EQ(move.edges, c.expected);
}

// A border follows only from 9 rows on: 208 - 200 = 8 changes nothing, while 209 gives {209, 210}.
// In the far cases both edges are held to the limit separately, so they may become equal there and
// lose their usual gap of one row.
INSTANTIATE_TEST_SUITE_P(
    Moves, BorderDrag,
    ::testing::Values(
        BorderCase{"down_8", 30, 208, {200, 201}, false, false, {200, 201}},
        BorderCase{"up_8", 30, 192, {200, 201}, false, false, {200, 201}},
        BorderCase{"down_9", 30, 209, {200, 201}, false, true, {209, 210}},
        BorderCase{"up_9", 30, 191, {200, 201}, false, true, {191, 192}},
        BorderCase{"down_20", 59, 220, {200, 201}, false, true, {220, 221}},
        // No limits: past the band below (whose bottom stays at 301), or above the window.
        BorderCase{"past_the_next_border", 30, 400, {200, 201}, false, true, {400, 401}},
        BorderCase{"above_the_window", 30, -50, {200, 201}, false, true, {-50, -49}},
        BorderCase{"left_the_margin", 60, 250, {200, 201}, true, false, {200, 201}},
        // Stored edges stay within the pixel range however far the pointer is.
        BorderCase{"far_pointer_far_edges",
                   0,
                   INT_MIN,
                   {kPixelLimit, kPixelLimit + 1},
                   false,
                   true,
                   {-kPixelLimit, -kPixelLimit}},
        BorderCase{"far_pointer_down",
                   0,
                   INT_MAX,
                   {-kPixelLimit, -kPixelLimit + 1},
                   false,
                   true,
                   {kPixelLimit, kPixelLimit}}),
    [](const auto& info) { return std::string(info.param.name); });

// Time drag --------------------------------------------------------------------------------

// A move with the step and the limit of the display mode of `dateMode`.
TimeMove MoveTimeIn(int x, int dragX, int scrollPos, int dateMode, int dayCount)
{
    // The cast lets the tables use plain numbers, including -1, which is the case of no mode
    // chosen.
    const GraphMode& mode = GraphModeFor(static_cast<DateMode>(dateMode));
    const SelectionState selection;
    LoadedReadings readings;
    // The only reading data the cases vary: a period takes its scroll limit from the day count,
    // one day has a fixed limit of 12.
    readings.m_dayCount = dayCount;
    return MoveTime(x, dragX, scrollPos, mode.DragStep(),
                    mode.ScrollLimit(GraphSource{selection, readings}));
}

struct TimeCase
{
    const char* name;
    int dateMode;
    int dayCount;
    int scrollPos;
    // Where the count towards the next step starts: the x of the press at first, later the x of
    // the last move that reached a full step.
    int dragX;
    int x;
    bool ended;
    // Stays false when a full step is blocked at either end of the range, although dragX moves on
    // even then.
    bool scrolled;
    int expectedDragX;
    int expectedScroll;
};

void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimeDrag : public ::testing::TestWithParam<TimeCase>
{
};

// The new dragX is the pointer's x, not the old one plus a step, so pixels beyond the step are
// dropped: from 500 to 381 is 119 pixels, which gives one hour and a dragX of 381, not 440.
TEST_P(TimeDrag, TakesAtMostOneStep)
{
    const TimeCase& c = GetParam();
    const TimeMove move = MoveTimeIn(c.x, c.dragX, c.scrollPos, c.dateMode, c.dayCount);
    EXPECT_EQ(move.ended, c.ended);
    EXPECT_EQ(move.scrolled, c.scrolled);
    EXPECT_EQ(move.dragX, c.expectedDragX);
    EXPECT_EQ(move.scrollPos, c.expectedScroll);
}

// Dragging left raises scrollPos and dragging right lowers it. With 5 days the limit is 5 - 1 = 4;
// with none loaded the position stays at 0. In far_start_right the distance is too large for an
// int, and in lowest_day_count so is the day count less one.
INSTANTIATE_TEST_SUITE_P(
    Steps, TimeDrag,
    ::testing::Values(
        // One day shown: an hour is 60 pixels, the last shift 12 hours.
        TimeCase{"day_left_59", 0, 0, 0, 500, 441, false, false, 500, 0},
        TimeCase{"day_left_60", 0, 0, 0, 500, 440, false, true, 440, 1},
        TimeCase{"day_left_119", 0, 0, 0, 500, 381, false, true, 381, 1},
        TimeCase{"day_left_240", 0, 0, 3, 500, 260, false, true, 260, 4},
        TimeCase{"day_right_59", 0, 0, 5, 500, 559, false, false, 500, 5},
        TimeCase{"day_right_60", 0, 0, 5, 500, 560, false, true, 560, 4},
        TimeCase{"day_left_at_12", 0, 0, 12, 500, 400, false, false, 400, 12},
        TimeCase{"day_right_at_0", 0, 0, 0, 500, 560, false, false, 560, 0},
        TimeCase{"day_count_ignored", 0, 60, 12, 500, 440, false, false, 440, 12},
        TimeCase{"to_x60_ends", 0, 0, 3, 500, 60, true, false, 500, 3},
        TimeCase{"to_x61_goes_on", 0, 0, 3, 500, 61, false, true, 61, 4},
        // A period: a day is 72 pixels, the last shift one day before the end.
        TimeCase{"period_left_71", 1, 5, 0, 500, 429, false, false, 500, 0},
        TimeCase{"period_left_72", 1, 5, 0, 500, 428, false, true, 428, 1},
        TimeCase{"period_left_144", 1, 5, 0, 500, 356, false, true, 356, 1},
        TimeCase{"period_left_at_last_day", 1, 5, 4, 500, 428, false, false, 428, 4},
        TimeCase{"period_right_72", 1, 5, 4, 500, 572, false, true, 572, 3},
        // Any mode but one day counts in days.
        TimeCase{"nothing_chosen_counts_days", -1, 5, 0, 500, 440, false, false, 500, 0},
        TimeCase{"no_days_loaded", 1, 0, 0, 500, 428, false, false, 428, 0},
        TimeCase{"far_start", 0, 0, 0, INT_MAX, 61, false, true, 61, 1},
        TimeCase{"far_start_right", 1, 5, 2, INT_MIN + 1, INT_MAX, false, true, INT_MAX, 1},
        TimeCase{"lowest_day_count", 1, INT_MIN, 0, 500, 61, false, false, 61, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag as a sequence of moves from a press at `startX`; returns m_scrollPos after each.
std::vector<int> Drag(int dateMode, int dayCount, int scrollPos, int startX,
                      const std::vector<int>& xs)
{
    // The y of 0 has no influence, but startX must be above 60, or no time drag starts and the
    // check below fails.
    DragState state = PressDrag(DragState{}, startX, 0, kBorder1, kBorder2);
    EXPECT_EQ(state.dragMode, kDragTime);
    std::vector<int> after;
    for (int x : xs) {
        const TimeMove move = MoveTimeIn(x, state.dragX, scrollPos, dateMode, dayCount);
        // Both results have to be carried on: dragX so that small moves add up, scrollPos so that
        // the next step starts from the new place.
        state.dragX = move.dragX;
        scrollPos = move.scrollPos;
        after.push_back(scrollPos);
    }
    return after;
}

TEST(TimeDragSequence, SmallMovesAddUpToAStep)
{
    // The moves lie 20, 40, 59 and 60 pixels from the press; the first three leave dragX at 500.
    EXPECT_EQ(Drag(0, 0, 0, 500, {480, 460, 441, 440}), (std::vector<int>{0, 0, 0, 1}));
}

TEST(TimeDragSequence, ADayStaysWithinTwelveHours)
{
    std::vector<int> left;
    for (int x = 1400; x > 60; x -= 60)
        left.push_back(x);
    // 23 moves of 60 pixels each, so the last 11 push against the limit.
    EXPECT_EQ(Drag(0, 0, 0, 1460, left).back(), 12);
    std::vector<int> right;
    for (int x = 120; x < 1600; x += 60)
        right.push_back(x);
    // The first move, 61 to 120, is only 59 pixels and does nothing; the second counts 119 from
    // the press and steps. Enough moves follow to reach 0 and stay there.
    EXPECT_EQ(Drag(0, 0, 12, 61, right).back(), 0);
}

TEST(TimeDragSequence, FiveDaysStopAtTheFourthAndTakeOneDayPerMove)
{
    // 144 pixels in one move is one day; 72 more from there is another.
    EXPECT_EQ(Drag(1, 5, 0, 1000, {856, 784}), (std::vector<int>{1, 2}));
    // Six moves of exactly 72 pixels; the last two are blocked at the fourth shift.
    EXPECT_EQ(Drag(1, 5, 0, 1000, {928, 856, 784, 712, 640, 568}),
              (std::vector<int>{1, 2, 3, 4, 4, 4}));
}

TEST(TimeDragSequence, ABlockedStepStillRestartsTheCount)
{
    // At 12 hours, 100 pixels left change nothing but move the start to 400; 60 pixels
    // right from there step back. Counted from the press, 40 pixels would not.
    EXPECT_EQ(Drag(0, 0, 12, 500, {400, 460}), (std::vector<int>{12, 11}));
}

// Cursor -----------------------------------------------------------------------------------

struct CursorCase
{
    const char* name;
    int dragMode;
    int x;
    int y;
    DragCursor expected;
};

void PrintTo(const CursorCase& c, std::ostream* os)
{
    *os << c.name;
}

class Cursor : public ::testing::TestWithParam<CursorCase>
{
};

// A running drag decides the shape alone; the pointer's place matters only with kNoDrag.
TEST_P(Cursor, FollowsTheDragOrTheBorderHovered)
{
    const CursorCase& c = GetParam();
    EXPECT_EQ(CursorFor(c.dragMode, c.x, c.y, kBorder1, kBorder2), c.expected);
}

// The hover zone matches that of a press: one row off counts, and x 60 is already outside. A
// border drag keeps Resize at x 500, far from the margin, and a time drag keeps Move even on
// border 200 inside it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Cursor,
    ::testing::Values(CursorCase{"over_border1", kNoDrag, 59, 201, DragCursor::Resize},
                      CursorCase{"over_border2", kNoDrag, 0, 300, DragCursor::Resize},
                      CursorCase{"off_the_borders", kNoDrag, 30, 250, DragCursor::Arrow},
                      CursorCase{"border_in_the_plot", kNoDrag, 60, 200, DragCursor::Arrow},
                      CursorCase{"dragging_border1", kDragBorder1, 500, 50, DragCursor::Resize},
                      CursorCase{"dragging_border2", kDragBorder2, 30, 250, DragCursor::Resize},
                      CursorCase{"dragging_time", kDragTime, 30, 200, DragCursor::Move}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
