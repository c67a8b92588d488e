#include "wide_line_stamps.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

constexpr QSize kPictureSize(1500, 1500);

// The same line stroked by Qt and painted from its kept shape, on white pictures moved by
// `shift` and clipped to `clip`.
struct LinePair
{
    QImage stroked{kPictureSize, QImage::Format_RGB32};
    QImage stamped{kPictureSize, QImage::Format_RGB32};

    bool Draw(QPoint from, QPoint to, int width, QPointF shift, QRect clip)
    {
        stroked.fill(Qt::white);
        stamped.fill(Qt::white);
        QPainter stroker(&stroked);
        stroker.translate(shift);
        stroker.setClipRect(clip);
        stroker.setPen(QPen(Qt::blue, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        stroker.drawLine(QLineF(from, to));
        QPainter stamper(&stamped);
        stamper.translate(shift);
        stamper.setClipRect(clip);
        return PaintWideLine(stamper, from, to, width, Qt::blue);
    }
};

struct Placement
{
    const char* name;
    QPointF shift;
    QRect clip;
};

// Every kept shape must paint the pixels the stroker paints, wherever the line lies: short
// and steep lines of each width, at places all over a large picture, moved by whole pixels
// and clipped through. Each shape is kept from its second line on.
TEST(WideLineStamps, PaintTheStrokersPixelsWhereverTheLineLies)
{
    QImage scratch(100, 1100, QImage::Format_RGB32);
    QPainter seen(&scratch);
    const Placement placements[] = {
        {"plain", QPointF(0, 0), QRect(QPoint(0, 0), kPictureSize)},
        {"moved by whole pixels", QPointF(7, -3), QRect(QPoint(0, 0), kPictureSize)},
        {"clipped", QPointF(0, 0), QRect(200, 300, 700, 650)},
    };
    std::mt19937 random(20181010);
    std::uniform_int_distribution<int> place(40, 1400);
    LinePair pair;
    for (const Placement& placement : placements) {
        for (int width : {2, 3, 4}) {
            for (int dx = -3; dx <= 3; ++dx) {
                for (int dy :
                     {-511, -120, -37, -12, -9, -5, -2, -1, 0, 1, 2, 3, 7, 9, 11, 64, 300}) {
                    if (dx == 0 && dy == 0)
                        continue;
                    const QPoint from(place(random), place(random) / 2 + 500);
                    const QPoint to = from + QPoint(dx, dy);
                    PaintWideLine(seen, QPoint(50, 550), QPoint(50 + dx, 550 + dy), width,
                                  Qt::blue);
                    ASSERT_TRUE(pair.Draw(from, to, width, placement.shift, placement.clip));
                    ASSERT_EQ(pair.stroked, pair.stamped)
                        << placement.name << ": width " << width << " from " << from.x() << ","
                        << from.y() << " by " << dx << "," << dy;
                }
            }
        }
    }
}

TEST(WideLineStamps, AShapeSeenForTheFirstTimeIsLeftToTheStroker)
{
    // Whatever this thread has drawn before, in this test or another, is forgotten.
    ForgetWideLineShapes();
    const QPoint from(300, 400);
    const QPoint to = from + QPoint(2, -301);
    const QRect whole(QPoint(0, 0), kPictureSize);
    LinePair first;
    EXPECT_FALSE(first.Draw(from, to, 2, QPointF(0, 0), whole));
    QImage white(kPictureSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(first.stamped, white);
    LinePair second;
    EXPECT_TRUE(second.Draw(from, to, 2, QPointF(0, 0), whole));
    EXPECT_EQ(second.stamped, second.stroked);
}

TEST(WideLineStamps, LeaveToTheStrokerWhatNoKeptShapeMayPaint)
{
    struct Case
    {
        const char* name;
        QPoint from;
        QPoint to;
        int width;
        QPointF shift;
    };
    const Case cases[] = {
        {"moved by half a pixel", QPoint(10, 10), QPoint(11, 12), 2, QPointF(0.5, 0)},
        {"far across", QPoint(10, 10), QPoint(200, 12), 2, QPointF(0, 0)},
        {"far up", QPoint(10, 1000), QPoint(11, 10), 2, QPointF(0, 0)},
        {"a one-pixel pen", QPoint(10, 10), QPoint(11, 12), 1, QPointF(0, 0)},
        {"beyond any picture", QPoint(1 << 23, 10), QPoint((1 << 23) + 1, 12), 2, QPointF(0, 0)},
    };
    for (const Case& c : cases) {
        LinePair pair;
        // Seen once already, so that only the case's own reason can leave it to the stroker.
        pair.Draw(c.from, c.to, c.width, QPointF(0, 0), QRect(QPoint(0, 0), kPictureSize));
        EXPECT_FALSE(pair.Draw(c.from, c.to, c.width, c.shift, QRect(QPoint(0, 0), kPictureSize)))
            << c.name;
        QImage white(kPictureSize, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(pair.stamped, white) << c.name << ": nothing painted";
    }
}

} // namespace
