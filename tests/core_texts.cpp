// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what the core computes from thirteen entry texts, one text a line:
// the sixteen texts of the equation window, then the six of the intersection
// window. Tests that drive the real program from outside (through the desktop
// bus, say) compare what it shows with these, in the locale the environment
// gives, as the program itself reads it.
//
// usage: core_texts XS YS ZS XT YT ZT ANGLE XPTA YPTA ZPTA XPTB YPTB ZPTB

#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/intersection.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList a = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    if (a.size() != 13) {
        QTextStream(stderr) << "usage: core_texts XS YS ZS XT YT ZT ANGLE XPTA YPTA ZPTA XPTB YPTB ZPTB\n";
        return 2;
    }

    try {
        CalcState state;
        ComputeConeEquation(Entries{a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12]},
                            state);
        for (const QString &text : equationTexts(state))
            out << text << '\n';
        for (const QString &text : ComputeIntersection(state))
            out << text << '\n';
    } catch (const CalcError &error) {
        QTextStream(stderr) << "core_texts: the calculation fails: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
