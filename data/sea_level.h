#pragma once

// Reduces a station pressure (hPa) to sea level from the air temperature (degrees C) and
// the station altitude (m), by the barometric formula in double precision, rounded once
// to float. A result beyond the range of float comes back as an infinity.
float ReduceToSeaLevel(float pressure, float temperature, float altitude);
