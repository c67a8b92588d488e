#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct CommandLine;

// The options that name other loggers' folders, as given.
struct StationArguments
{
    QStringList with;                 // each --with DIR, in order
    std::optional<QString> names;     // --names A,B,...
    std::optional<QString> altitudes; // --altitudes M,M,...
    bool altitudeGiven = false;       // --altitude M was given too
};

// Fills the command line's stations and main station name from `arguments`, after the rest of
// it is checked (its action, folder, dates and altitude): the first of --names and --altitudes
// is the main folder's, then one for each --with. The one line saying what was wrong, or empty.
QString ParseStations(const StationArguments& arguments, CommandLine& commandLine);
