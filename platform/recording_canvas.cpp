/*
 * Keeps a list of canvas calls in place of drawing, and answers questions about that list. The
 * setters first change m_state, then Record copies that state into a new entry, so an entry holds
 * the pen, brush, font and colours in force when it was made. The current position lives apart
 * from m_state and reaches the list only through the arguments of MoveTo and LineTo. The queries
 * that filter the list return copies, which outlive ClearCalls.
 */
#include "recording_canvas.h"

#include "fonts.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

// The reference points into m_calls and holds only until the next call is recorded, which may move
// the vector's storage. Callers use it at once, to fill in the text or the fill colour.
CanvasCall& RecordingCanvas::Record(CanvasOp op, std::array<int, 4> args)
{
    CanvasCall call = m_state;
    call.op = op;
    call.args = args;
    call.text.clear();
    call.fillColor = {};
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

Pen RecordingCanvas::SelectPen(const Pen& pen)
{
    // The state changes before Record copies it, so the entry carries the new pen. The old one
    // goes back to the caller, who can select it again afterwards.
    const Pen previous = std::exchange(m_state.pen, pen);
    Record(CanvasOp::SelectPen);
    return previous;
}

Brush RecordingCanvas::SelectBrush(const Brush& brush)
{
    const Brush previous = std::exchange(m_state.brush, brush);
    Record(CanvasOp::SelectBrush);
    return previous;
}

FontSpec RecordingCanvas::SelectFont(const FontSpec& font)
{
    const FontSpec previous = std::exchange(m_state.font, font);
    Record(CanvasOp::SelectFont);
    return previous;
}

void RecordingCanvas::SetBkMode(BkMode mode)
{
    m_state.bkMode = mode;
    Record(CanvasOp::SetBkMode);
}

void RecordingCanvas::SetBkColor(Rgb color)
{
    m_state.bkColor = color;
    Record(CanvasOp::SetBkColor);
}

void RecordingCanvas::SetTextColor(Rgb color)
{
    m_state.textColor = color;
    Record(CanvasOp::SetTextColor);
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Record(CanvasOp::Rectangle, {left, top, right, bottom});
}

void RecordingCanvas::FillSolidRect(int x, int y, int width, int height, Rgb color)
{
    Record(CanvasOp::FillSolidRect, {x, y, width, height}).fillColor = color;
}

void RecordingCanvas::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
    Record(CanvasOp::MoveTo, {x, y});
}

void RecordingCanvas::LineTo(int x, int y)
{
    // The start is the old position, so it is recorded before m_position moves: MoveTo(1, 2),
    // LineTo(5, 2), LineTo(5, 9) give the lines {1, 2, 5, 2} and {5, 2, 5, 9}.
    Record(CanvasOp::LineTo, {m_position.x(), m_position.y(), x, y});
    m_position = QPoint(x, y);
}

void RecordingCanvas::TextOut(int x, int y, const QString& text)
{
    Record(CanvasOp::TextOut, {x, y}).text = text;
}

TextExtent RecordingCanvas::GetTextExtent(const QString& text)
{
    Record(CanvasOp::GetTextExtent).text = text;
    // Kept in 64 bits: a long text in a huge font must not overflow on the way.
    const std::int64_t h = m_state.font.pixelHeight;
    const bool graphFont = h == 0;
    // A height of -13 gives full 13 and half 6, as the division drops the remainder. Negating in
    // 64 bits holds even for INT_MIN.
    const std::int64_t full = graphFont ? kGraphFontFullWidth : h < 0 ? -h : h;
    const std::int64_t half = graphFont ? kGraphFontHalfWidth : full / 2;
    std::int64_t cx = 0;
    // Going through UCS-4 makes a surrogate pair one character: an "a" and one emoji at height 20
    // measure 10 + 20 = 30.
    for (const char32_t c : text.toUcs4()) {
        cx += c < 0x100 ? half : full;
    }
    const std::int64_t cy = graphFont ? kGraphFontHeight : full;
    return {static_cast<int>(std::min<std::int64_t>(cx, INT_MAX)),
            static_cast<int>(std::min<std::int64_t>(cy, INT_MAX))};
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasOp op) const
{
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : m_calls) {
        if (call.op == op) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<RecordedLine> RecordingCanvas::Lines() const
{
    std::vector<RecordedLine> lines;
    for (const CanvasCall& call : m_calls) {
        if (call.op == CanvasOp::LineTo) {
            lines.push_back(
                {QPoint(call.args[0], call.args[1]), QPoint(call.args[2], call.args[3]), call.pen});
        }
    }
    return lines;
}

std::vector<RecordedRect> RecordingCanvas::Rectangles() const
{
    std::vector<RecordedRect> rects;
    for (const CanvasCall& call : m_calls) {
        if (call.op == CanvasOp::Rectangle) {
            rects.push_back(
                {call.args[0], call.args[1], call.args[2], call.args[3], call.pen, call.brush});
        }
    }
    return rects;
}

std::vector<RecordedText> RecordingCanvas::Texts() const
{
    std::vector<RecordedText> texts;
    for (const CanvasCall& call : m_calls) {
        if (call.op == CanvasOp::TextOut) {
            texts.push_back({QPoint(call.args[0], call.args[1]), call.text, call.font,
                             call.textColor, call.bkMode, call.bkColor});
        }
    }
    return texts;
}

std::vector<RecordedLine> RecordingCanvas::LinesWith(const Pen& pen) const
{
    std::vector<RecordedLine> lines = Lines();
    std::erase_if(lines, [&pen](const RecordedLine& line) { return !(line.pen == pen); });
    return lines;
}

std::vector<QString> RecordingCanvas::TextsAtRow(int top) const
{
    std::vector<QString> texts;
    for (const RecordedText& text : Texts()) {
        if (text.topLeft.y() == top)
            texts.push_back(text.text);
    }
    return texts;
}
