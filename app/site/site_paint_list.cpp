/*
 * Keeps the paint calls made on it as one run of bytes and makes them again on another canvas.
 * Each drawing or selecting method appends a one-byte Op and then its arguments as plain ints or
 * text, and ReplayPaintCalls takes them back through Reader in the same order. Nothing in the
 * bytes marks where a call ends, so a method and its case in the replay must change together. The
 * measuring canvas gets only font selections and questions about text size.
 */
#include "site_paint_list.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

enum class Op : char
{
    SelectPen,
    SelectBrush,
    SelectFont,
    SetBkMode,
    SetBkColor,
    SetTextColor,
    Rectangle,
    FillSolidRect,
    MoveTo,
    LineTo,
    Polyline,
    TextOut,
};

// Reads back what the list wrote, in the order it wrote it; the list never holds anything
// else, so every read has its bytes.
class Reader
{
public:
    // Keeps pointers into the bytes and no copy, so the array must outlive the reader unchanged.
    explicit Reader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(m_at + bytes.size())
    {
    }
    bool AtEnd() const { return m_at == m_end; }
    Op NextOp() { return static_cast<Op>(*m_at++); }
    int Int()
    {
        int value = 0;
        // Copied rather than read through an int pointer, because the one-byte Op before the
        // arguments leaves them at any address: after a SetBkMode of 1 + 4 bytes the next call
        // starts at byte 5.
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    Rgb Colour()
    {
        const int r = Int();
        const int g = Int();
        return Rgb{r, g, Int()};
    }
    QString Text()
    {
        const int length = Int();
        // The length counts QChars, two bytes each, and the text has no terminator. The memory may
        // start uninitialized because the copy fills all of it.
        QString text(length, Qt::Uninitialized);
        std::memcpy(text.data(), m_at, std::size_t(length) * sizeof(QChar));
        m_at += std::size_t(length) * sizeof(QChar);
        return text;
    }

private:
    const char* m_at;
    const char* m_end;
};

} // namespace

SitePaintList::SitePaintList(Canvas& measure) : m_measure(measure) {}

void SitePaintList::Int(int value)
{
    m_calls.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void SitePaintList::Colour(Rgb color)
{
    Int(color.r);
    Int(color.g);
    Int(color.b);
}

void SitePaintList::Text(const QString& text)
{
    Int(int(text.size()));
    m_calls.append(reinterpret_cast<const char*>(text.constData()),
                   text.size() * qsizetype(sizeof(QChar)));
}

// Returns the pen selected before, so that a caller can put it back; putting it back is recorded
// as a call too. The first call returns a default Pen, whatever the measuring canvas has selected.
Pen SitePaintList::SelectPen(const Pen& pen)
{
    m_calls.append(char(Op::SelectPen));
    Int(int(pen.style));
    Int(pen.width);
    Colour(pen.color);
    return std::exchange(m_pen, pen);
}

Brush SitePaintList::SelectBrush(const Brush& brush)
{
    m_calls.append(char(Op::SelectBrush));
    Colour(brush.color);
    return std::exchange(m_brush, brush);
}

FontSpec SitePaintList::SelectFont(const FontSpec& font)
{
    m_calls.append(char(Op::SelectFont));
    Text(font.family);
    Int(font.pixelHeight);
    // The measuring canvas must follow each font change, or GetTextExtent would answer for another
    // font.
    m_measure.SelectFont(font);
    return std::exchange(m_font, font);
}

void SitePaintList::SetBkMode(BkMode mode)
{
    m_calls.append(char(Op::SetBkMode));
    Int(int(mode));
}

void SitePaintList::SetBkColor(Rgb color)
{
    m_calls.append(char(Op::SetBkColor));
    Colour(color);
}

void SitePaintList::SetTextColor(Rgb color)
{
    m_calls.append(char(Op::SetTextColor));
    Colour(color);
}

void SitePaintList::Rectangle(int left, int top, int right, int bottom)
{
    m_calls.append(char(Op::Rectangle));
    Int(left);
    Int(top);
    Int(right);
    Int(bottom);
}

void SitePaintList::FillSolidRect(int x, int y, int width, int height, Rgb color)
{
    m_calls.append(char(Op::FillSolidRect));
    Int(x);
    Int(y);
    Int(width);
    Int(height);
    Colour(color);
}

void SitePaintList::MoveTo(int x, int y)
{
    m_calls.append(char(Op::MoveTo));
    Int(x);
    Int(y);
}

void SitePaintList::LineTo(int x, int y)
{
    m_calls.append(char(Op::LineTo));
    Int(x);
    Int(y);
}

void SitePaintList::Polyline(std::span<const QPoint> points)
{
    m_calls.append(char(Op::Polyline));
    // The count goes first so that the replay knows how many pairs follow: three points take 1 + 4
    // + 3 * 8 = 29 bytes, and an empty line takes 5.
    Int(int(points.size()));
    for (const QPoint& point : points) {
        Int(point.x());
        Int(point.y());
    }
}

void SitePaintList::TextOut(int x, int y, const QString& text)
{
    m_calls.append(char(Op::TextOut));
    Int(x);
    Int(y);
    Text(text);
}

TextExtent SitePaintList::GetTextExtent(const QString& text)
{
    return m_measure.GetTextExtent(text);
}

// What the Select calls on the target return is dropped, since any putting back was recorded as a
// call of its own. Until the calls select something, the target's own state applies.
void ReplayPaintCalls(const QByteArray& calls, Canvas& target)
{
    Reader in(calls);
    while (!in.AtEnd()) {
        switch (in.NextOp()) {
        case Op::SelectPen: {
            const auto style = static_cast<PenStyle>(in.Int());
            const int width = in.Int();
            target.SelectPen(Pen{style, width, in.Colour()});
            break;
        }
        case Op::SelectBrush:
            target.SelectBrush(Brush{in.Colour()});
            break;
        case Op::SelectFont: {
            QString family = in.Text();
            target.SelectFont(FontSpec{std::move(family), in.Int()});
            break;
        }
        case Op::SetBkMode:
            target.SetBkMode(static_cast<BkMode>(in.Int()));
            break;
        case Op::SetBkColor:
            target.SetBkColor(in.Colour());
            break;
        case Op::SetTextColor:
            target.SetTextColor(in.Colour());
            break;
        case Op::Rectangle: {
            // Read into locals first because C++ leaves open the order in which a function's
            // arguments are evaluated; only the last value may be read inside the call.
            const int left = in.Int();
            const int top = in.Int();
            const int right = in.Int();
            target.Rectangle(left, top, right, in.Int());
            break;
        }
        case Op::FillSolidRect: {
            const int x = in.Int();
            const int y = in.Int();
            const int width = in.Int();
            const int height = in.Int();
            target.FillSolidRect(x, y, width, height, in.Colour());
            break;
        }
        case Op::MoveTo: {
            const int x = in.Int();
            target.MoveTo(x, in.Int());
            break;
        }
        case Op::LineTo: {
            const int x = in.Int();
            target.LineTo(x, in.Int());
            break;
        }
        case Op::Polyline: {
            std::vector<QPoint> points(std::size_t(in.Int()));
            for (QPoint& point : points) {
                const int x = in.Int();
                point = QPoint(x, in.Int());
            }
            target.Polyline(points);
            break;
        }
        case Op::TextOut: {
            const int x = in.Int();
            const int y = in.Int();
            target.TextOut(x, y, in.Text());
            break;
        }
        }
    }
}
