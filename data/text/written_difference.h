#pragma once

// The difference `high - low` of two readings as they are written: their shortest texts
// (21.9 and 6.6) subtracted in decimal and rounded once to float (15.3), where subtracting the
// floats themselves gives 15.299999. Equal texts give +0. A NaN gives NaN, and an infinity
// the float difference.
float WrittenDifference(float high, float low);
