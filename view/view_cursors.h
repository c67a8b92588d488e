#pragma once

#include <QCursor>

// The view's own drag cursors, from the images in res/cursors. Need a QGuiApplication.
QCursor ResizeCursor(); // vertical resize, hot spot (16, 16)
QCursor MoveCursor();   // horizontal move, hot spot (16, 9)
