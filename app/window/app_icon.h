#pragma once

#include <QIcon>

// The program's icon, a thermometer before a temperature curve, at 16 to 256 pixels.
QIcon VantrelIcon();
