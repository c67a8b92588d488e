/*
 * Carries the main window's size and position to and from the profile store, where a pair with one
 * unusable half is read as absent.
 */
#include "window_placement.h"

#include "profile_store.h"

WindowPlacement ReadWindowPlacement(const ProfileStore& store)
{
    WindowPlacement placement;
    // A width of 800 with a height of 0 leaves size empty.
    if (const int width = store.GetProfileInt(ProfileKeys::kWindowWidth); width > 0) {
        if (const int height = store.GetProfileInt(ProfileKeys::kWindowHeight); height > 0) {
            placement.size = QSize(width, height);
        }
    }
    // Only -1 is refused; other negative coordinates, such as -200, are kept.
    if (const int x = store.GetProfileInt(ProfileKeys::kWindowX); x != -1) {
        if (const int y = store.GetProfileInt(ProfileKeys::kWindowY); y != -1) {
            placement.position = QPoint(x, y);
        }
    }
    return placement;
}

void WriteWindowPlacement(ProfileStore& store, const QRect& outer)
{
    store.WriteProfileInt(ProfileKeys::kWindowX, outer.x());
    store.WriteProfileInt(ProfileKeys::kWindowY, outer.y());
    store.WriteProfileInt(ProfileKeys::kWindowWidth, outer.width());
    store.WriteProfileInt(ProfileKeys::kWindowHeight, outer.height());
}
