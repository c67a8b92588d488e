#include "number_text.h"

#include <cmath>

namespace {

// Rounded to `decimals` places, the zero of a small negative value without its sign.
double Rounded(double value, int decimals)
{
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded;
}

} // namespace

QString FixedText(double value, int decimals)
{
    return QString::number(Rounded(value, decimals), 'f', decimals);
}

QString SignedFixedText(double value, int decimals)
{
    const double rounded = Rounded(value, decimals);
    const QString text = QString::number(rounded, 'f', decimals);
    return rounded > 0 ? QLatin1Char('+') + text : text;
}
