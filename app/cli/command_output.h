#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How the program's commands hand their results over: a line on stderr for what went
// wrong, and files written whole or not at all.

// "vantrel: " and the message, one line on stderr.
void PrintError(const QString& message);

// Writes `bytes` to `path` whole or not at all: an existing file is replaced only once
// everything is written. The reason when it could not.
std::optional<QString> SaveWhole(const QString& path, const QByteArray& bytes);

// Writes to stdout when `path` is "-", else through SaveWhole; says why on stderr when it
// could not. The exit code: 0 or 1.
int WriteCommandOutput(const QString& path, const QByteArray& bytes);
