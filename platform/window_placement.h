#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class ProfileStore;

// The main window's stored placement. Size and position are decided independently; each is
// absent when its stored values stand for "never stored" (a width or height not above 0, an x
// or y of -1). Values are not clipped to any screen.
struct WindowPlacement
{
    std::optional<QSize> size;
    std::optional<QPoint> position;
};

// Reads width, then height only when width > 0; x, then y only when x is not -1.
WindowPlacement ReadWindowPlacement(const ProfileStore& store);

// Writes x, y, width and height of the window's outer rectangle, in that order.
void WriteWindowPlacement(ProfileStore& store, const QRect& outer);
