// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the tests of cone-droite-calc: running the real program, and what
// the windows show for the same entries, computed by the core.

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"

#include <QLocale>
#include <QProcess>
#include <QStringList>

// AddressSanitizer keeps freed blocks in quarantine, so a program's peak
// memory grows with the work done whatever it keeps: the tests of flat
// memory say nothing under it.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace testing {

// cone-droite-calc as built beside the tests.
inline const QString program = QStringLiteral(CALC_PROGRAM);

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the program (or another) with `input` on its standard input.
inline Run run(const QStringList &arguments, const QByteArray &input = {},
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               const QString &executable = program)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline QStringList entryTexts(const Entries &e)
{
    return {e.XS, e.YS, e.ZS, e.XT, e.YT, e.ZT, e.Anglecone, e.Xpta, e.Ypta, e.Zpta, e.Xptb, e.Yptb, e.Zptb};
}

inline QByteArray inputLine(const Entries &typed)
{
    return entryTexts(typed).join(u';').toUtf8() + '\n';
}

// What the two windows show for these entries, from a fresh state.
struct WindowTexts
{
    QStringList equation;
    IntersectionTexts intersection;
};

inline WindowTexts windowTexts(const Entries &typed, const QLocale &locale)
{
    QLocale::setDefault(locale);
    CalcState state;
    ComputeConeEquation(typed, state);
    WindowTexts texts{equationTexts(state), ComputeIntersection(state)};
    QLocale::setDefault(QLocale::c());
    return texts;
}

} // namespace testing
