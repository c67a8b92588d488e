#pragma once

#include <QPoint>

class QColor;
class QPainter;

// Paints wide round-ended lines between whole pixels as Qt's stroker paints them, without
// stroking each one. The stroker builds both round ends of every line from curves, which made
// the minute curves most of a paint. The pixels of such a line depend only on its width and
// the difference of its ends, so each shape is stroked once, at a fixed place, and then
// filled row by row wherever it is drawn.
//
// False, and nothing painted, where the painter moves the picture by other than whole pixels,
// the line is longer than a kept shape may be, or its shape turns up for the first time: the
// caller strokes it then.
bool PaintWideLine(QPainter& painter, QPoint from, QPoint to, int width, const QColor& color);

// Forgets the shapes the calling thread has seen and kept, so that each shape is left to the
// stroker again the next time it turns up. For tests that need to see a shape for the first time.
void ForgetWideLineShapes();
