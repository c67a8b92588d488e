#include "band_painter.h"
#include "qpainter_canvas.h"
#include "recording_canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A curve as a row of points; a value below zero is a minute without a reading.
using Curve = std::vector<int>;

std::optional<QPoint> PointOf(const Curve& curve, int i)
{
    if (curve[std::size_t(i)] < 0)
        return std::nullopt;
    return QPoint(10 + 3 * i, curve[std::size_t(i)]);
}

struct RunCase
{
    const char* name;
    Curve curve;
    LastRun lastRun;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunsAsPolylines : public ::testing::TestWithParam<RunCase>
{
};

void Draw(Canvas& dc, const RunCase& c, RunCalls calls)
{
    DrawRuns(
        dc, 0, int(c.curve.size()), [&](int i) { return PointOf(c.curve, i); }, c.lastRun,
        calls);
}

// The other stations' runs handed on whole draw what the main station's segments draw: the
// same lines where a canvas takes them apart, and on a canvas of pixels a line through every
// point of a run and nothing across a gap.
TEST_P(RunsAsPolylines, DrawWhatTheSegmentsDraw)
{
    const RunCase& c = GetParam();
    RecordingCanvas segments, polylines;
    segments.SelectPen(Pen{PenStyle::Solid, 1, Rgb{200, 0, 0}});
    polylines.SelectPen(Pen{PenStyle::Solid, 1, Rgb{200, 0, 0}});
    Draw(segments, c, RunCalls::Segments);
    Draw(polylines, c, RunCalls::Polyline);
    EXPECT_EQ(polylines.Lines(), segments.Lines());

    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterCanvas dc(painter);
        dc.SelectPen(Pen{PenStyle::Solid, 1, Rgb{200, 0, 0}});
        Draw(dc, c, RunCalls::Polyline);
    }
    const QRgb red = qRgb(200, 0, 0);
    for (int i = 0; i < int(c.curve.size()); ++i) {
        const std::optional<QPoint> point = PointOf(c.curve, i);
        const bool lastOfOpenEnd = c.lastRun == LastRun::Open && i + 1 == int(c.curve.size());
        if (point && !lastOfOpenEnd) {
            EXPECT_EQ(image.pixel(*point), red) << "point " << i;
        }
        // A gap's column is crossed by no line.
        if (!point) {
            for (int y = 0; y < image.height(); ++y) {
                EXPECT_NE(image.pixel(10 + 3 * i, y), red) << "gap " << i << " row " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, RunsAsPolylines,
    ::testing::Values(RunCase{"one_run", {10, 12, 20, 5, 5, 30}, LastRun::Closed},
                      RunCase{"gaps_and_lone_points", {-1, 10, -1, 12, 14, -1, 40}, LastRun::Closed},
                      RunCase{"open_end", {10, 12, -1, 20, 25}, LastRun::Open},
                      RunCase{"open_end_on_a_lone_point", {10, 12, -1, 20}, LastRun::Open},
                      RunCase{"nothing", {-1, -1}, LastRun::Closed}),
    [](const auto& info) { return std::string(info.param.name); });

// A station's sea level is a dotted one-pixel pen: handed on as one polyline, the dots run on
// along the whole run, three pixels on and three off, rather than starting again at every
// reading.
TEST(RunsAsPolylines, ADottedRunKeepsItsPatternAcrossItsPoints)
{
    const Curve flat(20, 20);
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterCanvas dc(painter);
        dc.SelectPen(Pen{PenStyle::Dot, 1, Rgb{0, 0, 160}});
        DrawRuns(
            dc, 0, int(flat.size()), [&](int i) { return PointOf(flat, i); }, LastRun::Open,
            RunCalls::Polyline);
    }
    std::string row;
    for (int x = 10; x < 10 + 3 * 19; ++x)
        row += image.pixel(x, 20) == qRgb(0, 0, 160) ? '#' : '.';
    std::string dots;
    while (dots.size() < row.size())
        dots += "###...";
    EXPECT_EQ(row, dots.substr(0, row.size()));
}

} // namespace
