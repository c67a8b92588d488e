#pragma once

#include "canvas.h"

#include <ostream>

// Readable failure messages for the canvas value types.
inline void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "Rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline void PrintTo(const Pen& p, std::ostream* os)
{
    *os << (p.style == PenStyle::Dot ? "Dot" : "Solid") << " pen " << p.width << " px ";
    PrintTo(p.color, os);
}
