#pragma once

#include "graph_mode.h"

// The mode object for a date mode: the one place that tells the modes apart.
const GraphMode& GraphModeFor(DateMode mode);
