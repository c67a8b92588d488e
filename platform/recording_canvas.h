#pragma once

#include "canvas.h"

#include <QPoint>

#include <array>
#include <vector>

enum class CanvasOp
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
    TextOut,
    GetTextExtent,
};

// One call as it was made, with the canvas state it was made in (for the Select and Set
// calls: the state they left).
struct CanvasCall
{
    CanvasOp op = CanvasOp::MoveTo;
    // Rectangle: left, top, right, bottom. FillSolidRect: x, y, width, height.
    // MoveTo, TextOut: x, y. LineTo: the start (the current position before), then the end.
    std::array<int, 4> args{};
    QString text;  // TextOut, GetTextExtent
    Rgb fillColor; // FillSolidRect
    Pen pen;
    Brush brush;
    FontSpec font;
    BkMode bkMode = BkMode::Opaque;
    Rgb bkColor{255, 255, 255};
    Rgb textColor{0, 0, 0};
};

struct RecordedLine
{
    QPoint from;
    QPoint to;
    Pen pen;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

struct RecordedRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    Pen pen;
    Brush brush;
    friend bool operator==(const RecordedRect&, const RecordedRect&) = default;
};

struct RecordedText
{
    QPoint topLeft;
    QString text;
    FontSpec font;
    Rgb textColor;
    BkMode bkMode = BkMode::Opaque;
    Rgb bkColor;
    friend bool operator==(const RecordedText&, const RecordedText&) = default;
};

// A canvas that draws nothing and keeps every call, so tests can compare the geometry drawn
// with the geometry wanted. It starts in the state a fresh device context has.
//
// Text is measured without any font, the same on every machine: in the graph font
// (pixelHeight 0) a character below U+0100 is kGraphFontHalfWidth wide and any other
// kGraphFontFullWidth, the height kGraphFontHeight, which is what the graph font measures on
// screen. In a font of pixel height h (or -h) they are h / 2, h and h.
class RecordingCanvas : public Canvas
{
public:
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    FontSpec SelectFont(const FontSpec& font) override;
    void SetBkMode(BkMode mode) override;
    void SetBkColor(Rgb color) override;
    void SetTextColor(Rgb color) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void FillSolidRect(int x, int y, int width, int height, Rgb color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const QString& text) override;
    TextExtent GetTextExtent(const QString& text) override;

    const std::vector<CanvasCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    // Every LineTo, zero-length ones included, in order.
    std::vector<RecordedLine> Lines() const;
    std::vector<RecordedRect> Rectangles() const;
    std::vector<RecordedText> Texts() const;
    // The lines drawn with `pen`, and the texts whose top edge is at `top`, in order.
    std::vector<RecordedLine> LinesWith(const Pen& pen) const;
    std::vector<QString> TextsAtRow(int top) const;
    // Calls of one kind, in order.
    std::vector<CanvasCall> CallsOf(CanvasOp op) const;

    const Pen& SelectedPen() const { return m_state.pen; }
    const Brush& SelectedBrush() const { return m_state.brush; }
    const FontSpec& SelectedFont() const { return m_state.font; }
    QPoint CurrentPosition() const { return m_position; }
    BkMode CurrentBkMode() const { return m_state.bkMode; }
    Rgb CurrentBkColor() const { return m_state.bkColor; }
    Rgb CurrentTextColor() const { return m_state.textColor; }

private:
    CanvasCall& Record(CanvasOp op, std::array<int, 4> args = {});

    CanvasCall m_state; // only its state fields are used
    QPoint m_position;
    std::vector<CanvasCall> m_calls;
};
