#pragma once

#include <QImage>

class CChildView;

// Paints the view's client area of the given size into an image, exactly as the window
// would show it, at one image pixel per view pixel.
QImage RenderViewImage(CChildView& view, int clientWidth, int clientHeight);
