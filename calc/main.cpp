// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/number_memory.h"
#include "calc/options.h"
#include "calc/sheet_run.h"

#include <QCoreApplication>

#include <cstdio>

// Turns the command line into one of three outcomes: a bad one is reported on stderr and gives
// `BadUsage`, a text to print goes to stdout and gives `AllComputed`, and `Options` go to
// `runSheets`, whose result becomes the exit code.
int main(int argc, char *argv[])
{
    keepNumberMemory();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cone-droite-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CONE_VERSION));

    const ParsedCommandLine parsed = parseCommandLine(QCoreApplication::arguments());
    if (const auto *bad = std::get_if<BadCommandLine>(&parsed)) {
        std::fprintf(stderr, "%s : %s\n", qPrintable(QCoreApplication::applicationName()),
                     bad->message.toUtf8().constData());
        return BadUsage;
    }
    if (const auto *print = std::get_if<PrintAndStop>(&parsed)) {
        std::fputs(print->text.toUtf8().constData(), stdout);
        return AllComputed;
    }
    // The sheet is written in large blocks of its own.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The two cases above have returned, so `std::get` finds `Options` here.
    return runSheets(std::get<Options>(parsed), stdout, stderr);
}
