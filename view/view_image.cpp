/*
 * Draws the view off screen: its own Paint runs on a canvas over an image first filled with the
 * palette's base colour.
 */
#include "view_image.h"

#include "child_view.h"
#include "picture_image.h"
#include "qpainter_canvas.h"

#include <QPainter>

QImage RenderViewImage(CChildView& view, int clientWidth, int clientHeight)
{
    QImage image = NewPictureImage(clientWidth, clientHeight);
    image.fill(view.palette().color(QPalette::Base));
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    view.Paint(canvas, clientWidth, clientHeight);
    return image;
}
