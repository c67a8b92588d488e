/*
 * Works out what a press or a move of the pointer does and returns the result, keeping no state of
 * its own. PressDrag picks the mode; MoveBorder and MoveTime each advance one kind of drag and
 * report when the pointer has left its side of kPlotLeft. MoveTime counts travel from the dragX it
 * is given, so the one it returns has to go into the next call.
 */
#include "mouse_drag.h"

#include "band_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Band edges may lie anywhere within +-kPixelLimit and the pointer anywhere an int reaches,
// so every difference is taken in 64 bits.

bool OnBorder(int y, int border)
{
    return std::llabs(std::int64_t(y) - border) <= kBorderHitTolerance;
}

bool HoversBorder(int x, int y, int border1, int border2)
{
    return x < kPlotLeft && (OnBorder(y, border1) || OnBorder(y, border2));
}

DragState PressDrag(DragState state, int x, int y, int border1, int border2)
{
    // Border 1 is tested first and wins where both borders lie within the tolerance.
    if (x < kPlotLeft && OnBorder(y, border1))
        state.dragMode = kDragBorder1;
    else if (x < kPlotLeft && OnBorder(y, border2))
        state.dragMode = kDragBorder2;
    else if (x > kPlotLeft)
        state = DragState{kDragTime, x};
    return state;
}

BorderMove MoveBorder(int x, int y, BorderEdges edges)
{
    BorderMove move;
    move.edges = edges;
    if (x >= kPlotLeft) {
        move.ended = true;
        return move;
    }
    const std::int64_t d = std::int64_t(y) - edges.bottom;
    // With the bottom at 200, y = 208 changes nothing; y = 209 moves the bottom to 209 and a
    // nextTop of 210 to 219.
    if (std::llabs(d) <= kBorderMoveThreshold)
        return move;
    move.moved = true;
    move.edges.bottom = ClampPixel(y);
    move.edges.nextTop = ClampPixel(edges.nextTop + d);
    return move;
}

TimeMove MoveTime(int x, int dragX, int scrollPos, int step, int limit)
{
    TimeMove move;
    move.dragX = dragX;
    move.scrollPos = scrollPos;
    if (x <= kPlotLeft) {
        move.ended = true;
        return move;
    }
    // Division drops the fraction towards zero in both directions: at 72 pixels a step, 71 give 0
    // and 150 give 2, which still scrolls by one.
    const std::int64_t steps = (std::int64_t(dragX) - x) / std::max(step, 1);
    if (steps == 0)
        return move; // small movements add up
    if (steps > 0 && scrollPos < limit) {
        ++move.scrollPos;
        move.scrolled = true;
    } else if (steps < 0 && scrollPos > 0) {
        --move.scrollPos;
        move.scrolled = true;
    }
    move.dragX = x;
    return move;
}

int StepScroll(int scrollPos, int direction, int limit)
{
    if (direction > 0 && scrollPos < limit)
        return scrollPos + 1;
    if (direction < 0 && scrollPos > 0)
        return scrollPos - 1;
    return scrollPos;
}

DragCursor CursorFor(int dragMode, int x, int y, int border1, int border2)
{
    switch (dragMode) {
    case kDragBorder1:
    case kDragBorder2:
        return DragCursor::Resize;
    case kDragTime:
        return DragCursor::Move;
    default:
        return HoversBorder(x, y, border1, border2) ? DragCursor::Resize : DragCursor::Arrow;
    }
}
