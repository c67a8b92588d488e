#pragma once

#include "canvas.h"

#include <QByteArray>

#include <utility>

// A picture's paint kept as the calls it makes, without painting anything: what the picture
// will look like, cheaply. The same calls on the same canvas paint the same pixels, so a
// picture whose calls are those the last run painted is that run's picture, and only a
// picture whose calls changed needs painting and encoding again.
//
// Texts are measured on the canvas given (the fonts are selected there too), so the paint
// lays them out as it does on that canvas; nothing is drawn there.
class SitePaintList : public Canvas
{
public:
    explicit SitePaintList(Canvas& measure);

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
    void Polyline(std::span<const QPoint> points) override;
    void TextOut(int x, int y, const QString& text) override;
    TextExtent GetTextExtent(const QString& text) override;

    // Every call that draws or changes what is drawn, in order (measuring a text is none).
    QByteArray TakeCalls() { return std::exchange(m_calls, {}); }

private:
    void Int(int value);
    void Colour(Rgb color);
    void Text(const QString& text);

    Canvas& m_measure;
    Pen m_pen;
    Brush m_brush;
    FontSpec m_font;
    QByteArray m_calls;
};

// Makes the calls that a SitePaintList kept on `target`.
void ReplayPaintCalls(const QByteArray& calls, Canvas& target);
