#pragma once

#include <QByteArray>

#include <optional>

class QImage;

// Encodes a picture as PNG for saving: an 8-bit palette image when it has at most 256
// colours (the graphs have a few dozen), truecolour otherwise, with alpha only when the image
// has an alpha channel. Fast deflate: saving is on the path of every export and of the window's
// save command. Decoding the bytes gives back exactly the image's pixels. Nothing for a null
// image or when the encoder fails.
std::optional<QByteArray> EncodePng(const QImage& image);
