#pragma once

// The one QApplication of the benchmarks that paint: offscreen, with the program's font
// substitutions, made on first use and kept until the process ends.
#include "fonts.h"

#include <QApplication>
#include <QByteArray>

#include <memory>

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "vantrel-bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto a = std::make_unique<QApplication>(argc, argv);
        InstallFontSubstitutions();
        return a;
    }();
    return *app;
}
