#pragma once

// Outcome of reading one day's file or of loading a period.
enum LoadStatus : int {
    NoFile = 0,        // the file could not be opened (missing, a folder, unreadable)
    EmptyFile = 1,     // the file opened and holds no bytes
    Loaded = 2,        // the file was read and its lines were handed on
    PeriodTooLong = 3, // a period of more than 60 days was asked for
};

// Name as printed by the command line's --stats.
const char* LoadStatusName(LoadStatus status);
