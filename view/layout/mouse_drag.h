#pragma once

// The left button in the graph view: pressing on a band border in the label margin drags
// that border, pressing in the plot area drags the time axis. The hit zones and the drag
// steps are plain arithmetic here; the view's mouse handlers only apply what these return.

enum DragMode : int
{
    kNoDrag = 0,
    kDragBorder1 = 1, // the border below the temperature band
    kDragBorder2 = 2, // the border below the humidity band
    kDragTime = 3,
};

inline constexpr int kBorderHitTolerance = 1;  // pixels either side of a border
inline constexpr int kBorderMoveThreshold = 8; // a border follows only beyond this distance
inline constexpr int kHourDragStep = 60;       // one day shown: the day graph's hour
inline constexpr int kDayDragStep = 72;        // a period shown
inline constexpr int kLastScrollHour = 12;     // the day's last twelve hours fill the axis

// Which cursor the view shows.
enum class DragCursor
{
    Arrow,
    Resize, // vertical resize: over a border in the margin, or dragging one
    Move,   // horizontal move: dragging the time axis
};

struct DragState
{
    int dragMode = kNoDrag;
    int dragX = 0; // where the time drag began or last took a step
    friend bool operator==(const DragState&, const DragState&) = default;
};

// Border 1 is the temperature band's bottom, border 2 the humidity band's bottom.
bool OnBorder(int y, int border);
bool HoversBorder(int x, int y, int border1, int border2);

// The drag that a press at (x, y) starts; the state unchanged when it hits no zone (x = 60,
// or in the margin off the borders).
DragState PressDrag(DragState state, int x, int y, int border1, int border2);

// A dragged border: the dragged band's bottom and the top of the band below it.
struct BorderEdges
{
    int bottom = 0;
    int nextTop = 0;
    friend bool operator==(const BorderEdges&, const BorderEdges&) = default;
};

struct BorderMove
{
    bool ended = false; // the pointer left the margin
    bool moved = false;
    BorderEdges edges;
};

// A move to (x, y) while a border is dragged. Beyond the threshold the border jumps to the
// pointer and the next band's top moves with it, so the gap between the bands stays; the
// band below keeps its bottom and gives up or takes what the dragged band gains or loses.
BorderMove MoveBorder(int x, int y, BorderEdges edges);

struct TimeMove
{
    bool ended = false; // the pointer left the plot area
    bool scrolled = false;
    int dragX = 0;
    int scrollPos = 0;
};

// A move to x while the time axis is dragged: one step per `step` pixels of travel (the
// display mode's hour or day), at most one step per move, within 0..`limit`; dragging left
// shows later times. A step that cannot scroll still restarts the count.
TimeMove MoveTime(int x, int dragX, int scrollPos, int step, int limit);

// One step of the time axis without the mouse (the arrow keys): direction +1 shows an hour
// or a day later, -1 earlier, within the same limits as a drag step.
int StepScroll(int scrollPos, int direction, int limit);

DragCursor CursorFor(int dragMode, int x, int y, int border1, int border2);
