#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

class CChildView;

// Paints the view's client area of the given size into an image, exactly as the window
// would show it, at one image pixel per view pixel.
QImage RenderViewImage(CChildView& view, int clientWidth, int clientHeight);

// The picture as the bytes of a PNG file; none when it cannot be encoded.
std::optional<QByteArray> EncodePng(const QImage& image);
