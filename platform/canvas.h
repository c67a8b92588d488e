#pragma once

#include <QPoint>
#include <QString>

#include <span>

// A drawing surface with the semantics the graph geometry is written in: Rectangle(l, t, r, b)
// outlines with the selected pen and fills with the selected brush columns l..r-1 and rows
// t..b-1; TextOut places the text's top-left corner. Selecting a pen, brush or font returns
// the one selected before.
//
// Pens are those of GDI. With a one-pixel pen LineTo leaves out its end point, so a polyline
// draws every pixel once. A wider pen has round ends and round joins and LineTo paints its end
// too: a 2-pixel stroke from x to x + 1, a lone reading, is a dot three pixels wide, so a
// one-pixel hour line drawn over it does not hide it; a line that ends where it starts leaves
// the pen's round end, a dot. A dotted pen is one pixel wide and paints three pixels, leaves
// three, and so on, starting afresh with three painted pixels at each line's start.

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class PenStyle
{
    Solid,
    Dot
};

struct Pen
{
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Rgb color{0, 0, 0};
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush
{
    Rgb color{255, 255, 255};
    friend bool operator==(const Brush&, const Brush&) = default;
};

// pixelHeight 0 stands for the fixed graph font, the surface's default.
struct FontSpec
{
    QString family;
    int pixelHeight = 0;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextExtent
{
    int cx = 0;
    int cy = 0;
};

enum class BkMode
{
    Opaque,
    Transparent
};

// Defaults as a fresh device context has them: solid black 1-pixel pen, white brush, the
// graph font, black text on an opaque white text cell.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual FontSpec SelectFont(const FontSpec& font) = 0;
    virtual void SetBkMode(BkMode mode) = 0;
    virtual void SetBkColor(Rgb color) = 0;
    virtual void SetTextColor(Rgb color) = 0;

    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // Fills width by height pixels from (x, y) with no outline.
    virtual void FillSolidRect(int x, int y, int width, int height, Rgb color) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // A line through the points in turn, as MoveTo to the first and LineTo to each next one
    // would draw it; a canvas may draw it whole, where that draws the same kind of line faster.
    virtual void Polyline(std::span<const QPoint> points);
    virtual void TextOut(int x, int y, const QString& text) = 0;
    virtual TextExtent GetTextExtent(const QString& text) = 0;
};

inline void Canvas::Polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    MoveTo(points.front().x(), points.front().y());
    for (const QPoint& point : points.subspan(1))
        LineTo(point.x(), point.y());
}
