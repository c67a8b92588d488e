#pragma once

#include <QString>

// A value as the readout and the tables write it: `decimals` places after rounding half away
// from zero, "35.2", "1005.00". A value that rounds to zero is written without a sign ("0.0",
// never "-0.0"). A value that is not finite keeps QString::number's text ("inf", "nan"); the
// tables write nothing for no value themselves.
QString FixedText(double value, int decimals);

// A difference with its sign: "+1.3", "-0.4", and "0.0" for one that rounds to zero.
QString SignedFixedText(double value, int decimals);
