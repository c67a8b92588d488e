#include "child_view.h"

#include "altitude_dlg.h"
#include "press_dlg.h"
#include "profile_store.h"
#include "qpainter_canvas.h"
#include "readout.h"
#include "view_cursors.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QString kMessageFace = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int kMessageFontHeight = 48;

} // namespace

CChildView::CChildView(const SelectionState& frame, ProfileStore& profile, QWidget* parent)
    : QFrame(parent), m_runPressDlg([](CPressDlg& dialog) { return dialog.exec(); }),
      m_runAltitudeDlg([](CAltitudeDlg& dialog) { return dialog.exec(); }), m_frame(frame),
      m_profile(profile), m_resizeCursor(ResizeCursor()), m_moveCursor(MoveCursor())
{
    using namespace ProfileKeys;
    m_heightHumidity = m_profile.GetProfileInt(kHeightHumidity);
    m_heightPressure = m_profile.GetProfileInt(kHeightPressure);
    m_heightTemperature = m_profile.GetProfileInt(kHeightTemperature);
    m_maxHumidity = m_profile.GetProfileInt(kMaxHumidity);
    m_maxPressure = m_profile.GetProfileInt(kMaxPressure);
    m_maxTemperature = m_profile.GetProfileInt(kMaxTemperature);
    m_minHumidity = m_profile.GetProfileInt(kMinHumidity);
    m_minPressure = m_profile.GetProfileInt(kMinPressure);
    m_minTemperature = m_profile.GetProfileInt(kMinTemperature);
    m_altitude = m_profile.GetProfileInt(kAltitude);
    m_pressMode = m_profile.GetProfileInt(kPressMode);

    InitialBandRects(m_heightTemperature, m_heightHumidity, m_heightPressure, m_rectTemperature,
                     m_rectHumidity, m_rectPressure);
    m_day = std::make_unique<DaySeries>();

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
    using namespace ProfileKeys;
    auto height = [](const ViewRect& r) { return ClampPixel(std::int64_t(r.bottom) - r.top); };
    m_profile.WriteProfileInt(kHeightHumidity, height(m_rectHumidity));
    m_profile.WriteProfileInt(kHeightPressure, height(m_rectPressure));
    m_profile.WriteProfileInt(kHeightTemperature, height(m_rectTemperature));
    m_profile.WriteProfileInt(kMaxHumidity, m_maxHumidity);
    m_profile.WriteProfileInt(kMaxPressure, m_maxPressure);
    m_profile.WriteProfileInt(kMaxTemperature, m_maxTemperature);
    m_profile.WriteProfileInt(kMinHumidity, m_minHumidity);
    m_profile.WriteProfileInt(kMinPressure, m_minPressure);
    m_profile.WriteProfileInt(kMinTemperature, m_minTemperature);
    m_profile.WriteProfileInt(kAltitude, m_altitude);
    m_profile.WriteProfileInt(kPressMode, m_pressMode);
}

std::string CChildView::DataFolderPath() const
{
    return QFile::encodeName(m_frame.m_dataFolder).toStdString();
}

void CChildView::LoadDay(int year, int month, int day)
{
    m_loadStatus = LoadDaySeries(DataFolderPath(), year, month, day, m_altitude, *m_day);
    m_scrollPos = 0;
}

void CChildView::LoadPeriod()
{
    m_loadStatus = LoadPeriodSeries(DataFolderPath(), m_frame.m_firstDate, m_frame.m_secondDate,
                                    m_altitude, m_period, m_periodExtremes, m_dayCount);
    if (m_loadStatus == Loaded)
        m_scrollPos = 0;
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
    if (m_frame.m_dataFolder.isEmpty())
        return false;
    switch (m_frame.m_dateMode) {
    case kOneDay:
        return m_loadStatus != NoFile && m_loadStatus != EmptyFile;
    case kPeriod:
        return m_loadStatus != PeriodTooLong;
    default:
        return false;
    }
}

QStringList CChildView::ReadoutAt(QPoint point, int clientWidth, int clientHeight) const
{
    if (m_dragMode != kNoDrag || !ShowsGraphs() ||
        !OverPlot(point.x(), point.y(), clientWidth, clientHeight))
        return {};
    if (m_frame.m_dateMode == kOneDay) {
        const std::optional<int> minute = MinuteUnderX(point.x(), m_scrollPos);
        return minute ? DayReadoutLines(*m_day, *minute) : QStringList();
    }
    // Only bins that both the chosen dates and the last period load cover.
    const Date first = m_frame.m_firstDate;
    const Date second = m_frame.m_secondDate;
    const int days = std::min(PeriodDayCount(first, second), LoadedPeriodDays());
    const std::optional<int> bin = BinUnderX(point.x(), m_scrollPos, days * kBinsPerDay);
    return bin ? PeriodReadoutLines(std::min(first, second), m_period, *bin) : QStringList();
}

void CChildView::Paint(Canvas& dc, int clientWidth, int clientHeight)
{
    m_clientRight = clientWidth;
    m_clientBottom = clientHeight;

    if (m_frame.m_dataFolder.isEmpty()) {
        DrawMessage(dc, QStringLiteral("データ保存フォルダを選んでください。"));
        return;
    }
    switch (m_frame.m_dateMode) {
    case kNothingChosen:
        DrawMessage(dc, QStringLiteral("日付を選んでください。"));
        return;
    case kOneDay:
        if (m_loadStatus == NoFile) {
            DrawMessage(dc, QStringLiteral("指定日にデータファイルがありません。"));
        } else if (m_loadStatus == EmptyFile) {
            DrawMessage(dc, QStringLiteral("データファイルにデータがありません。"));
        } else {
            dc.SetBkMode(BkMode::Transparent);
            DrawTemperatureBand(dc);
            DrawHumidityBand(dc);
            DrawPressureBand(dc);
            const DateParts d = SplitDate(m_frame.m_firstDate);
            DrawDayTitle(dc, d.year, d.month, d.day, Rgb{255, 255, 128});
            DrawDayTimeAxis(dc);
        }
        return;
    case kPeriod:
        if (m_loadStatus == PeriodTooLong) {
            DrawMessage(dc, QString::asprintf("期間は%d日以下にしてください。%d日が指定されています。",
                                              kMaxPeriodDays, m_dayCount));
        } else {
            dc.SetBkMode(BkMode::Transparent);
            const Date first = m_frame.m_firstDate;
            const Date second = m_frame.m_secondDate;
            const Date start = first > second ? second : first;
            m_dayCount = PeriodDayCount(first, second);
            DrawPeriodTemperature(dc);
            DrawPeriodHumidity(dc);
            DrawPeriodPressure(dc);
            DrawPeriodDates(dc, start);
            DrawPeriodTimeAxis(dc);
        }
        return;
    default:
        return;
    }
}

void CChildView::DrawMessage(Canvas& dc, const QString& text)
{
    const FontSpec previous = dc.SelectFont(FontSpec{kMessageFace, kMessageFontHeight});
    dc.SetTextColor(Rgb{255, 255, 0});
    dc.SetBkColor(Rgb{0, 0, 255});
    const TextExtent extent = dc.GetTextExtent(text);
    dc.TextOut(m_clientRight / 2 - extent.cx / 2, m_clientBottom / 2 - extent.cy / 2, text);
    dc.SelectFont(previous);
}

// Axes ---------------------------------------------------------------------------------------

namespace {

int TextHeight(Canvas& dc) { return dc.GetTextExtent(QStringLiteral("A")).cy; }

BandAxis PressureAxis(Canvas& dc, const ViewRect& band, const ReadingExtremes& extremes,
                      int pressMode)
{
    float minimum = 0;
    float maximum = 0;
    if (!PressureBounds(extremes, pressMode, minimum, maximum))
        return EmptyBandAxis(band, TextHeight(dc));
    return MakeBandAxis(band, minimum, maximum, TextHeight(dc));
}

} // namespace

BandAxis CChildView::CalcTemperatureAxis(Canvas& dc) const
{
    const ReadingExtremes& e = m_day->extremes;
    return MakeBandAxis(m_rectTemperature, e.minTemperature, e.maxTemperature, TextHeight(dc));
}

BandAxis CChildView::CalcHumidityAxis(Canvas& dc) const
{
    const ReadingExtremes& e = m_day->extremes;
    return MakeBandAxis(m_rectHumidity, e.minHumidity, e.maxHumidity, TextHeight(dc));
}

BandAxis CChildView::CalcPressureAxis(Canvas& dc) const
{
    return PressureAxis(dc, m_rectPressure, m_day->extremes, m_pressMode);
}

BandAxis CChildView::CalcPeriodTemperatureAxis(Canvas& dc) const
{
    const ReadingExtremes& e = m_periodExtremes;
    return MakeBandAxis(m_rectTemperature, e.minTemperature, e.maxTemperature, TextHeight(dc));
}

BandAxis CChildView::CalcPeriodHumidityAxis(Canvas& dc) const
{
    const ReadingExtremes& e = m_periodExtremes;
    return MakeBandAxis(m_rectHumidity, e.minHumidity, e.maxHumidity, TextHeight(dc));
}

BandAxis CChildView::CalcPeriodPressureAxis(Canvas& dc) const
{
    return PressureAxis(dc, m_rectPressure, m_periodExtremes, m_pressMode);
}

void CChildView::FitTemperatureBand()
{
    m_rectTemperature.right = DayBandRight(m_scrollPos, m_clientRight);
}

void CChildView::FitHumidityBand()
{
    m_rectHumidity.right = DayBandRight(m_scrollPos, m_clientRight);
}

void CChildView::FitPressureBand()
{
    m_rectPressure.right = DayBandRight(m_scrollPos, m_clientRight);
    m_rectPressure.bottom = m_clientBottom - kTimeAxisStrip;
}

void CChildView::FitPeriodTemperatureBand()
{
    m_rectTemperature.right = PeriodBandRight(m_dayCount, m_scrollPos, m_clientRight);
}

void CChildView::FitPeriodHumidityBand()
{
    m_rectHumidity.right = PeriodBandRight(m_dayCount, m_scrollPos, m_clientRight);
}

void CChildView::FitPeriodPressureBand()
{
    m_rectPressure.right = PeriodBandRight(m_dayCount, m_scrollPos, m_clientRight);
    m_rectPressure.bottom = m_clientBottom - kTimeAxisStrip;
}

// Mouse -------------------------------------------------------------------------------------

// Qt hands a pressed widget every move and the release, even outside it, until the button
// is let go; those events are taken as they come, in client coordinates.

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
    OnMouseMove(ClientPoint(event));
    SetHoverPoint(ClientPoint(event));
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
    const QSize client = contentsRect().size();
    const bool wanted =
        m_hoverPoint && !ReadoutAt(*m_hoverPoint, client.width(), client.height()).isEmpty();
    if (wanted || m_readoutPainted)
        update();
}

void CChildView::OnLButtonDown(QPoint point)
{
    // A press on the sunken edge is outside the client area.
    if (!QRect(QPoint(0, 0), contentsRect().size()).contains(point))
        return;
    const DragState state = PressDrag(DragState{m_dragMode, m_dragX}, point.x(), point.y(),
                                      m_rectTemperature.bottom, m_rectHumidity.bottom);
    m_dragMode = state.dragMode;
    m_dragX = state.dragX;
    ShowCursor(CursorFor(m_dragMode, point.x(), point.y(), m_rectTemperature.bottom,
                         m_rectHumidity.bottom));
}

void CChildView::OnLButtonUp(QPoint point)
{
    m_dragMode = kNoDrag;
    ShowCursor(CursorFor(m_dragMode, point.x(), point.y(), m_rectTemperature.bottom,
                         m_rectHumidity.bottom));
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
    const DragCursor cursor =
        CursorFor(m_dragMode, x, y, m_rectTemperature.bottom, m_rectHumidity.bottom);
    switch (m_dragMode) {
    case kDragBorder1:
        moveBorder(m_rectTemperature.bottom, m_rectHumidity.top);
        break;
    case kDragBorder2:
        moveBorder(m_rectHumidity.bottom, m_rectPressure.top);
        break;
    case kDragTime: {
        const TimeMove move = MoveTime(x, m_dragX, m_scrollPos, m_frame.m_dateMode, m_dayCount);
        if (move.ended)
            m_dragMode = kNoDrag;
        m_dragX = move.dragX;
        m_scrollPos = move.scrollPos;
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
        setCursor(m_resizeCursor);
        break;
    case DragCursor::Move:
        setCursor(m_moveCursor);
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
    case Qt::Key_Right: {
        const int direction = event->key() == Qt::Key_Right ? 1 : -1;
        const int scrollPos = StepScroll(m_scrollPos, direction, m_frame.m_dateMode, m_dayCount);
        if (scrollPos != m_scrollPos) {
            m_scrollPos = scrollPos;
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
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Settings ----------------------------------------------------------------------------------

void CChildView::OnPressMode()
{
    CPressDlg dialog(window());
    dialog.m_mode = m_pressMode;
    if (m_runPressDlg(dialog) != QDialog::Accepted)
        return;
    m_pressMode = dialog.m_mode;
    update();
}

void CChildView::OnAltitude()
{
    CAltitudeDlg dialog(window());
    dialog.m_altitude = m_altitude;
    if (m_runAltitudeDlg(dialog) != QDialog::Accepted)
        return;
    m_altitude = dialog.m_altitude;
    update();
}
