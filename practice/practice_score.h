// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

// The session's score, question by question and exercise by exercise. The
// window tells it what the pupil did (a check, a hint, the solution) and
// shows what it counts; the rules live here alone:
//
// - an answer right at its first try, with no hint opened before, is « du
//   premier coup »; right after a hint, « avec indice »; right after a wrong
//   try, « après essais »; not found before the solution was shown, « vu la
//   solution », which is not counted; left unfound for another exercise,
//   « non trouvé »;
// - an empty answer is no try: checking one answer first leaves the others
//   untouched;
// - the number of points that the chosen kind of exercise gives away is
//   « donné », and not scored; the points of a line that meets the cone
//   nowhere or along a whole generator are not asked;
// - an exercise takes the worst outcome of its scored questions.
class PracticeScore final
{
public:
    enum class Question { Equation, Count, Points };
    static constexpr std::size_t questionCount = 3;

    // One answer at one check.
    enum class Answer { Empty, Right, NotRight };

    // From best to worst for the scored outcomes.
    enum class Outcome { Open, Given, NotAsked, FirstTry, AfterTries, WithHint, SolutionSeen, NotFound };
    // The outcomes a tally counts, in the order the score shows them.
    static constexpr std::array<Outcome, 5> counted{Outcome::FirstTry, Outcome::WithHint, Outcome::AfterTries,
                                                    Outcome::SolutionSeen, Outcome::NotFound};

    // A row of the score: how many answers (or exercises) had each outcome.
    struct Tally
    {
        std::array<int, counted.size()> counts{};
        int of(Outcome outcome) const;
        int total() const;
    };

    // An exercise as it ended, for the history.
    struct Record
    {
        std::array<Outcome, questionCount> questions{};
        Outcome exercise = Outcome::Open;
    };

    // A new exercise. The one before is closed first (see `finishExercise`).
    // `countGiven`: the kind chosen tells the number of points;
    // `pointsAsked`: the line meets the cone in one or two points.
    std::optional<Record> startExercise(bool countGiven, bool pointsAsked);
    // The exercise shown is over: its questions still open are « non
    // trouvé ». Nothing is recorded for an exercise never checked with an
    // answer and whose solution was not shown.
    std::optional<Record> finishExercise();

    // Every exercise closed forgotten; the current one stays as it is.
    void forgetClosed();

    // One press of « VERIFIER », with each question's answer.
    void check(const std::array<Answer, questionCount> &answers);
    // A step of the worked solution shown; `all`: every step is now shown.
    void hintShown(bool all);
    void solutionShown() { hintShown(true); }

    bool hasExercise() const { return m_current.has_value(); }
    Outcome outcome(Question question) const;
    Outcome exerciseOutcome() const;

    // Every exercise closed, and the current one where it is decided.
    Tally tally(Question question) const;
    Tally exercises() const;

    // The words the window and the history use.
    static QString name(Outcome outcome);
    static QString code(Outcome outcome);
    static std::optional<Outcome> fromCode(const QString &code);
    static QString questionName(Question question);
    // The score as lines of plain text, one a row, and its rules.
    QStringList lines() const;
    static QString rules();

private:
    struct QuestionState
    {
        Outcome outcome = Outcome::Open;
        int wrongTries = 0;
    };
    struct Exercise
    {
        std::array<QuestionState, questionCount> questions{};
        bool tried = false;
        bool hintSeen = false;
        bool solutionSeen = false;
    };
    static Outcome worst(const std::array<QuestionState, questionCount> &questions);
    static void add(Tally &tally, Outcome outcome);

    std::optional<Exercise> m_current;
    std::array<Tally, questionCount> m_closed{};
    Tally m_closedExercises;
};
