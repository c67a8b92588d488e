/*
 * Checks that NewPictureImage returns an opaque 32-bit image of exactly the size asked for, or a
 * null image where that size is empty, negative or too big to allocate.
 */
#include "picture_image.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PictureImage, IsAnOpaqueImageToPaintOnPixelForPixel)
{
    QImage image = NewPictureImage(1601, 3);
    ASSERT_EQ(image.size(), QSize(1601, 3));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.devicePixelRatio(), 1);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Column 1600 and row 2 are the last ones in the image.
    painter.fillRect(QRect(1600, 2, 1, 1), Qt::red);
    painter.end();
    EXPECT_EQ(image.pixel(1600, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1599, 2), qRgb(255, 255, 255));
}

TEST(PictureImage, NullWhenTheSizeCannotBeHad)
{
    EXPECT_TRUE(NewPictureImage(0, 10).isNull());
    EXPECT_TRUE(NewPictureImage(10, -1).isNull());
    EXPECT_TRUE(NewPictureImage(INT_MAX, INT_MAX).isNull());
}

} // namespace
