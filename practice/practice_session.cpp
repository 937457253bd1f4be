// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/practice_session.h"

void PracticeSession::keep(const std::optional<PracticeScore::Record> &record)
{
    if (record && exercise)
        history.add({QDateTime::currentDateTime(), describe(*exercise), *record});
}

void PracticeSession::startExercise(const Entries &entries, bool isHomework, bool countGiven, bool pointsAsked)
{
    keep(score.finishExercise());
    score.startExercise(countGiven, pointsAsked);
    exercise = entries;
    homework = isHomework;
}

void PracticeSession::finishExercise()
{
    keep(score.finishExercise());
}

bool PracticeSession::reset()
{
    // The exercise shown keeps what was done on it: starting it again would
    // make a new first try of an exercise whose solution may have been seen.
    score.forgetClosed();
    return history.clear();
}

QString PracticeSession::describe(const Entries &entries)
{
    return QStringLiteral("S(%1 ; %2 ; %3), T(%4 ; %5 ; %6), %7°, A(%8 ; %9 ; %10), B(%11 ; %12 ; %13)")
        .arg(entries.XS, entries.YS, entries.ZS, entries.XT, entries.YT, entries.ZT, entries.Anglecone, entries.Xpta,
             entries.Ypta)
        .arg(entries.Zpta, entries.Xptb, entries.Yptb, entries.Zptb);
}
