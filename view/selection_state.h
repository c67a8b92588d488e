#pragma once

#include "calendar.h"

#include <QString>

// What the main window has chosen: the view reads it when it loads and paints, only the
// frame and the date request write it.
enum DateMode : int {
    kNothingChosen = -1,
    kOneDay = 0,
    kPeriod = 1,
};

struct SelectionState {
    QString m_dataFolder;
    int m_dateMode = kNothingChosen;
    Date m_firstDate = kZeroDate;
    Date m_secondDate = kZeroDate;
};
