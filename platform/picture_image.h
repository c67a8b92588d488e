#pragma once

#include <QImage>

// A 32-bit image to fill and paint a whole picture into, at device pixel ratio 1. Its pixels
// lie in memory that the kernel may back with huge pages: a 1600x600 picture otherwise costs
// close to a thousand page faults the first time it is filled, more than painting it. Null
// for a size beyond any picture's (2 GiB of pixels) or when the memory cannot be had.
QImage NewPictureImage(int width, int height);
