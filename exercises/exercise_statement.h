// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An exercise's statement as plain Unicode text, for a window: the data as a
// sheet words them, then the questions a pupil answers when practising. The
// numbers are the entries exactly as typed, written in the locale's notation
// with a true minus sign.

#include "calculation/calc_state.h"
#include "exact/exact_decimal.h"
#include "exact/exact_geometry.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// How one medium sets the statement: its words, in the order said, and its
// mathematics, a named point with its coordinates, an angle in degrees, the
// half angle α = …°, the line (AB).
class StatementSetter
{
public:
    virtual ~StatementSetter() = default;
    virtual void words(const QString &text) = 0;
    virtual void point(QChar name, const Exact3 &at) = 0;
    virtual void degrees(const mpq_class &angle) = 0;
    virtual void halfAngle(const mpq_class &angle) = 0;
    virtual void line() = 0;
};

// The statement's one wording, given to `setter`: the data of the exercise
// as a sheet and the practice window give them.
void statementSentence(const ExactEntries &entries, StatementSetter &setter);

// "On considère le cône de sommet S(0 ; 0 ; 0), dont la base a pour centre
// T(0 ; 0 ; 1), de demi-angle au sommet α = 45° (angle total 90°), et la droite
// (AB) qui passe par A(1 ; 0 ; 0) et B(1 ; 0 ; 1)." Throws the CalcError of the
// cone equation when an entry does not read.
QString statementText(const Entries &typed, const QLocale &locale = QLocale());

// The three questions of a practice exercise: the equation, how many points,
// which points.
QStringList practiceQuestions();
