// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the user reads when a calculation fails, in French, for any program
// built on the core: which entry does not read and why, with what was typed
// and how to write a number; or that the numbers leave the range the
// calculation can handle.

#include <QLocale>
#include <QString>

class CalcError;

struct FailureMessage
{
    QString text; // what is wrong
    QString informativeText; // what to do
};
FailureMessage failureMessage(const CalcError &error, const QLocale &locale = QLocale());

// A typed entry as the messages quote it, between guillemets: at most
// `quotedLength` characters (as the eye counts them: a letter with its
// accents is one), the middle of a longer one given as "…". Line breaks and
// other control characters show as spaces.
inline constexpr qsizetype quotedLength = 40;
QString quotedEntry(const QString &typed);
// The same text without the guillemets, for messages that quote their own way.
QString shownEntry(const QString &typed);
