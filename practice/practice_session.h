// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"
#include "practice/practice_history.h"
#include "practice/practice_score.h"

#include <optional>

// What the practice window leaves behind when it closes, for the next time
// it opens while the program runs: the shell owns it and hands it to each
// new window. The exercise shown is kept with its score, so that closing
// and reopening the window makes no new first try.
struct PracticeSession
{
    PracticeScore score;
    PracticeHistory history;
    int level = 0;
    int kind = 0;
    // The exercise shown, and whether it is the homework.
    std::optional<Entries> exercise;
    bool homework = false;

    // The exercise shown becomes these entries; the one before, if it was
    // tried, goes into the history.
    void startExercise(const Entries &entries, bool isHomework, bool countGiven, bool pointsAsked);
    // The exercise shown is over (the program ends).
    void finishExercise();
    // The session's score and the history forgotten: « remettre à zéro ».
    bool reset();

    // The exercise's data in a line, as the history shows it.
    static QString describe(const Entries &entries);

private:
    void keep(const std::optional<PracticeScore::Record> &record);
};
