#include "view_cursors.h"

#include <QPixmap>

// Outside any namespace: Q_INIT_RESOURCE names a global function. The view library is
// static, so its resources are registered by hand before first use.
static void InitCursorResources()
{
    Q_INIT_RESOURCE(cursors);
}

namespace {

QCursor LoadCursor(const char* path, int hotX, int hotY)
{
    InitCursorResources();
    return QCursor(QPixmap(QString::fromLatin1(path)), hotX, hotY);
}

} // namespace

QCursor ResizeCursor()
{
    return LoadCursor(":/cursors/resize_vertical.png", 16, 16);
}

QCursor MoveCursor()
{
    return LoadCursor(":/cursors/move_horizontal.png", 16, 9);
}
