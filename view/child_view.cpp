#include "child_view.h"

#include "graph_mode_factory.h"
#include "graph_paint.h"
#include "long_range_zoom.h"

#include "qpainter_canvas.h"
#include "readout.h"
#include "view_cursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

CChildView::CChildView(ProfileStore& profile, QWidget* parent)
    : QFrame(parent), m_profile(profile), m_settings(GraphSettings::Read(profile)), m_join(profile),
      m_shown(std::make_shared<const ShownReadings>())
{
    InitialBandRects(m_settings.m_heightTemperature, m_settings.m_heightHumidity,
                     m_settings.m_heightPressure, m_bands.m_rectTemperature, m_bands.m_rectHumidity,
                     m_bands.m_rectPressure);

    // A sunken client edge around a window-coloured client area.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    // The arrow and page keys move through time; the frame hands its focus on to the view.
    setFocusPolicy(Qt::StrongFocus);
}

CChildView::~CChildView()
{
    auto height = [](const ViewRect& r) { return ClampPixel(std::int64_t(r.bottom) - r.top); };
    m_settings.m_heightHumidity = height(m_bands.m_rectHumidity);
    m_settings.m_heightPressure = height(m_bands.m_rectPressure);
    m_settings.m_heightTemperature = height(m_bands.m_rectTemperature);
    m_settings.Write(m_profile);
}

void CChildView::SetBandHeights(int temperature, int humidity, int pressure)
{
    InitialBandRects(temperature, humidity, pressure, m_bands.m_rectTemperature,
                     m_bands.m_rectHumidity, m_bands.m_rectPressure);
}

const GraphMode& CChildView::Mode() const
{
    return GraphModeFor(m_shown->selection.m_dateMode);
}

GraphSource CChildView::Source(int clientWidth) const
{
    return GraphSource{m_shown->selection, m_shown->readings, clientWidth, m_zoom,
                       m_shown->others, m_shown->mainStationName};
}

void CChildView::Show(std::shared_ptr<const ShownReadings> shown, bool keepShift)
{
    m_shown = std::move(shown);
    if (keepShift) {
        KeepShiftWithinWidth();
    } else {
        m_scrollPos = 0;
        m_zoom = kWholeRange; // a new range starts whole
    }
    update();
}

void CChildView::TakeReadings(const SelectionState& selection, LoadedReadings readings)
{
    Show(std::make_shared<const ShownReadings>(ShownReadings{selection, std::move(readings)}),
         true);
}

void CChildView::SetFolderPrompt(bool shown)
{
    m_folderPrompt = shown;
    update();
}

void CChildView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the sunken edge
    const QRect client = contentsRect();
    QPainter painter(this);
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    QPainterCanvas canvas(painter);
    Paint(canvas, client.width(), client.height());
    // Over the picture, never in it: RenderViewImage calls Paint alone.
    m_readoutPainted = false;
    if (m_hoverPoint) {
        const QStringList lines = ReadoutAt(*m_hoverPoint, client.width(), client.height());
        if (!lines.isEmpty()) {
            DrawReadout(canvas, m_hoverPoint->x(), m_hoverPoint->y(), lines, client.width(),
                        client.height());
            m_readoutPainted = true;
        }
    }
}

bool CChildView::ShowsGraphs() const
{
    return !m_folderPrompt && !Mode().Message(Source(ClientSize().width()));
}

QStringList CChildView::ReadoutAt(QPoint point, int clientWidth, int clientHeight) const
{
    if (m_dragMode != kNoDrag || !ShowsGraphs() ||
        !OverPlot(point.x(), point.y(), clientWidth, clientHeight))
        return {};
    return Mode().ReadoutAt(point.x(), Source(clientWidth), m_scrollPos, m_join.Minutes());
}

std::optional<std::string> CChildView::Csv() const
{
    if (m_folderPrompt || Readings().m_loadStatus != Loaded)
        return std::nullopt;
    return Mode().Csv(Source(ClientSize().width()));
}

void CChildView::Paint(Canvas& dc, int clientWidth, int clientHeight)
{
    if (m_folderPrompt) {
        DrawCentredMessage(dc, QStringLiteral("データ保存フォルダを選んでください。"), clientWidth,
                           clientHeight);
        return;
    }
    if (const std::optional<BandRects> fitted =
            PaintGraphs(dc, Source(clientWidth),
                        GraphPaintParams{m_bands, clientWidth, clientHeight, m_scrollPos,
                                         m_settings.m_pressMode, m_join.Minutes()}))
        m_bands = *fitted;
}

// Mouse -------------------------------------------------------------------------------------

// Qt hands a pressed widget every move and the release, even outside it, until the button
// is let go. The view follows the pointer only while it is over the client area, so a border
// dragged out of the window stays inside it; a release anywhere still ends the drag, so no
// drag is left running after the button came up outside.

bool CChildView::InClient(QPoint point) const
{
    return QRect(QPoint(0, 0), ClientSize()).contains(point);
}

QPoint CChildView::ClientPoint(const QMouseEvent* event) const
{
    return event->position().toPoint() - contentsRect().topLeft();
}

void CChildView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(ClientPoint(event));
    SetHoverPoint(ClientPoint(event));
}

void CChildView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(ClientPoint(event));
    SetHoverPoint(ClientPoint(event));
}

void CChildView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = ClientPoint(event);
    if (!InClient(point)) {
        SetHoverPoint(std::nullopt);
        return;
    }
    OnMouseMove(point);
    SetHoverPoint(point);
}

void CChildView::wheelEvent(QWheelEvent* event)
{
    // A notch of the wheel steps like an arrow key: down or right shows later times. With Ctrl
    // it zooms a long range, up closer, around the day under the pointer.
    const QPoint delta = event->angleDelta();
    const int amount = delta.y() != 0 ? -delta.y() : delta.x();
    if (amount == 0) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier)
        Zoom(amount > 0 ? -1 : 1, event->position().toPoint().x() - contentsRect().left());
    else
        StepTime(amount > 0 ? 1 : -1);
    event->accept();
}

void CChildView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = ClientPoint(event);
    const QSize client = ClientSize();
    if (event->button() == Qt::LeftButton && ShowsGraphs() &&
        OverPlot(point.x(), point.y(), client.width(), client.height())) {
        if (const std::optional<DayRange> days =
                Mode().DaysAt(point.x(), Source(client.width()), m_scrollPos)) {
            m_dragMode = kNoDrag; // the press before it started a time drag
            if (days->first == days->last)
                emit requestDay(days->first);
            else
                emit requestPeriod(days->first, days->last);
            return;
        }
    }
    // Otherwise the second press of a double-click is no button-down: it starts no drag.
    SetHoverPoint(point);
}

void CChildView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A wider window shows more of a long range.
    KeepShiftWithinWidth();
}

void CChildView::KeepShiftWithinWidth()
{
    // So that the first arrow press moves. A range still loading keeps its shift for when it
    // arrives.
    const GraphMode& mode = Mode();
    if (!mode.ScrollLimitFollowsWidth() || !ShowsGraphs())
        return;
    const int limit = mode.ScrollLimit(Source(ClientSize().width()));
    m_scrollPos = std::clamp(m_scrollPos, 0, std::max(0, limit));
}

void CChildView::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    SetHoverPoint(std::nullopt);
}

void CChildView::SetHoverPoint(std::optional<QPoint> point)
{
    m_hoverPoint = point;
    RefreshReadout();
}

void CChildView::RefreshReadout()
{
    // Only a readout that shows or has to go costs a paint; hovering over a message or the
    // margin repaints nothing.
    const QSize client = ClientSize();
    const bool wanted =
        m_hoverPoint && !ReadoutAt(*m_hoverPoint, client.width(), client.height()).isEmpty();
    if (wanted || m_readoutPainted)
        update();
}

void CChildView::OnLButtonDown(QPoint point)
{
    // A press on the sunken edge is outside the client area.
    if (!InClient(point))
        return;
    const int border1 = m_bands.m_rectTemperature.bottom;
    const int border2 = m_bands.m_rectHumidity.bottom;
    const DragState state =
        PressDrag(DragState{m_dragMode, m_dragX}, point.x(), point.y(), border1, border2);
    m_dragMode = state.dragMode;
    m_dragX = state.dragX;
    ShowCursor(CursorFor(m_dragMode, point.x(), point.y(), border1, border2));
}

void CChildView::OnLButtonUp(QPoint point)
{
    m_dragMode = kNoDrag;
    ShowCursor(CursorFor(m_dragMode, point.x(), point.y(), m_bands.m_rectTemperature.bottom,
                         m_bands.m_rectHumidity.bottom));
}

void CChildView::OnMouseMove(QPoint point)
{
    const int x = point.x();
    const int y = point.y();
    auto moveBorder = [&](int& bottom, int& nextTop) {
        const BorderMove move = MoveBorder(x, y, BorderEdges{bottom, nextTop});
        if (move.ended)
            m_dragMode = kNoDrag;
        bottom = move.edges.bottom;
        nextTop = move.edges.nextTop;
        if (move.moved)
            update();
    };
    // The drag in progress chooses the cursor, so a move that ends a drag still shows it.
    const DragCursor cursor = CursorFor(m_dragMode, x, y, m_bands.m_rectTemperature.bottom,
                                        m_bands.m_rectHumidity.bottom);
    switch (m_dragMode) {
    case kDragBorder1:
        moveBorder(m_bands.m_rectTemperature.bottom, m_bands.m_rectHumidity.top);
        break;
    case kDragBorder2:
        moveBorder(m_bands.m_rectHumidity.bottom, m_bands.m_rectPressure.top);
        break;
    case kDragTime: {
        const GraphMode& mode = Mode();
        const GraphSource source = Source(ClientSize().width());
        const TimeMove move =
            MoveTime(x, m_dragX, m_scrollPos, mode.DragStep(), mode.ScrollLimit(source));
        if (move.ended)
            m_dragMode = kNoDrag;
        m_dragX = move.dragX;
        // The mode says how far a step goes (a long range's month).
        if (move.scrolled)
            m_scrollPos =
                mode.StepScroll(source, m_scrollPos, move.scrollPos > m_scrollPos ? 1 : -1);
        if (move.scrolled)
            update();
        break;
    }
    default:
        break;
    }
    ShowCursor(cursor);
}

void CChildView::ShowCursor(DragCursor shape)
{
    if (shape == m_cursorShown)
        return;
    m_cursorShown = shape;
    switch (shape) {
    case DragCursor::Resize:
        if (!m_resizeCursor)
            m_resizeCursor = ResizeCursor();
        setCursor(*m_resizeCursor);
        break;
    case DragCursor::Move:
        if (!m_moveCursor)
            m_moveCursor = MoveCursor();
        setCursor(*m_moveCursor);
        break;
    case DragCursor::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// Keys --------------------------------------------------------------------------------------

void CChildView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        StepTime(event->key() == Qt::Key_Right ? 1 : -1);
        break;
    case Qt::Key_End: {
        // As far as a drag may go.
        const int limit = Mode().ScrollLimit(Source(ClientSize().width()));
        if (limit > m_scrollPos) {
            m_scrollPos = limit;
            update();
        }
        break;
    }
    case Qt::Key_PageUp:
        emit requestDatePage(-1);
        break;
    case Qt::Key_PageDown:
        emit requestDatePage(1);
        break;
    case Qt::Key_Home:
        emit requestToday();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many keyboards
    case Qt::Key_Minus:
    case Qt::Key_0: {
        // Around the middle of the plot.
        const int direction = event->key() == Qt::Key_Minus ? -1
                              : event->key() == Qt::Key_0   ? 0
                                                            : 1;
        if (!Zoom(direction, kPlotLeft + std::max(ClientSize().width() - kPlotLeft, 0) / 2)) {
            QFrame::keyPressEvent(event);
            return;
        }
        break;
    }
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CChildView::ScrollBySteps(int steps, int clientWidth)
{
    const GraphMode& mode = Mode();
    const GraphSource source = Source(clientWidth);
    int scrollPos = 0;
    for (int i = 0; i < steps; ++i) {
        const int next = mode.StepScroll(source, scrollPos, 1);
        if (next == scrollPos)
            break;
        scrollPos = next;
    }
    m_scrollPos = scrollPos;
}

bool CChildView::Zoom(int direction, int x)
{
    if (!ShowsGraphs())
        return false;
    const std::optional<ZoomChange> change =
        Mode().ZoomAt(Source(ClientSize().width()), m_scrollPos, direction, x);
    if (!change)
        return false;
    if (change->zoom != m_zoom || change->scrollPos != m_scrollPos) {
        m_zoom = change->zoom;
        m_scrollPos = change->scrollPos;
        update();
    }
    return true;
}

void CChildView::StepTime(int direction)
{
    const int scrollPos = Mode().StepScroll(Source(ClientSize().width()), m_scrollPos, direction);
    if (scrollPos != m_scrollPos) {
        m_scrollPos = scrollPos;
        update();
    }
}
