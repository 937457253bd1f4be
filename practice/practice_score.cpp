// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/practice_score.h"

#include <algorithm>
#include <numeric>

namespace {

using Outcome = PracticeScore::Outcome;

// Turns checks and hints into an outcome for each question and adds these up over the session.
// startExercise() sets up m_current, check() and hintShown() change it, and finishExercise()
// empties it into the closed tallies and hands back a record. With no current exercise, those last
// three do nothing and the outcome queries answer Open. The score shown is computed on request
// from the closed tallies plus the current exercise, and the static functions at the end give
// outcomes their displayed words and their stored codes.
bool isScored(Outcome outcome)
{
    return outcome != Outcome::Given && outcome != Outcome::NotAsked;
}

bool isDecided(Outcome outcome)
{
    return outcome != Outcome::Open;
}

} // namespace

// Open, Given and NotAsked have no place in `counted`, so they give 0 instead of an index past the
// end.
int PracticeScore::Tally::of(Outcome outcome) const
{
    const auto at = std::find(counted.begin(), counted.end(), outcome);
    return at == counted.end() ? 0 : counts[std::size_t(at - counted.begin())];
}

int PracticeScore::Tally::total() const
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Outcomes outside `counted` are dropped without notice, which lets callers pass a question's
// outcome in whatever state it is.
void PracticeScore::add(Tally &tally, Outcome outcome)
{
    const auto at = std::find(counted.begin(), counted.end(), outcome);
    if (at != counted.end())
        ++tally.counts[std::size_t(at - counted.begin())];
}

std::optional<PracticeScore::Record> PracticeScore::startExercise(bool countGiven, bool pointsAsked)
{
    // Closed before m_current is replaced below, or the results of the exercise before would be
    // lost. If the caller has already finished it, this gives nothing and no exercise is counted
    // twice.
    std::optional<Record> closed = finishExercise();
    Exercise exercise;
    if (countGiven)
        exercise.questions[std::size_t(Question::Count)].outcome = Outcome::Given;
    if (!pointsAsked)
        exercise.questions[std::size_t(Question::Points)].outcome = Outcome::NotAsked;
    m_current = exercise;
    return closed;
}

std::optional<PracticeScore::Record> PracticeScore::finishExercise()
{
    if (!m_current)
        return std::nullopt;
    // Works on a copy and empties m_current at once, so a second call finds nothing to count.
    Exercise exercise = *m_current;
    m_current.reset();
    // A hint alone does not make an exercise count: hintSeen is not looked at here.
    if (!exercise.tried && !exercise.solutionSeen)
        return std::nullopt;
    Record record;
    for (std::size_t i = 0; i < questionCount; ++i) {
        QuestionState &question = exercise.questions[i];
        if (question.outcome == Outcome::Open)
            question.outcome = exercise.solutionSeen ? Outcome::SolutionSeen : Outcome::NotFound;
        record.questions[i] = question.outcome;
        add(m_closed[i], question.outcome);
    }
    // Taken after the loop, which has replaced each Open outcome; worst() would otherwise answer
    // Open. FirstTry, Given and WithHint give WithHint.
    record.exercise = worst(exercise.questions);
    add(m_closedExercises, record.exercise);
    return record;
}

void PracticeScore::forgetClosed()
{
    m_closed = {};
    m_closedExercises = {};
}

// Settles each question on its own, so one press can decide the equation and leave the points
// open. The hint and solution flags belong to the whole exercise and weigh on every question still
// open.
void PracticeScore::check(const std::array<Answer, questionCount> &answers)
{
    if (!m_current)
        return;
    for (std::size_t i = 0; i < questionCount; ++i) {
        QuestionState &question = m_current->questions[i];
        // A given or decided question stays as it is, and an empty answer
        // is no try.
        if (question.outcome != Outcome::Open || answers[i] == Answer::Empty)
            continue;
        // Set for a wrong answer as well as a right one; finishExercise() relies on it to tell a
        // tried exercise from one only looked at.
        m_current->tried = true;
        if (answers[i] == Answer::NotRight) {
            ++question.wrongTries;
            continue;
        }
        // The order of these tests is the rule: solution, then hint, then wrong tries. A wrong
        // try, then a hint, then the right answer gives WithHint, although wrongTries is 1.
        if (m_current->solutionSeen)
            question.outcome = Outcome::SolutionSeen;
        else if (m_current->hintSeen)
            question.outcome = Outcome::WithHint;
        else if (question.wrongTries > 0)
            question.outcome = Outcome::AfterTries;
        else
            question.outcome = Outcome::FirstTry;
    }
}

// Changes no outcome by itself: decided questions keep theirs, and open ones feel the flags at the
// next check() or at finishExercise(). The flags stay set until the exercise is replaced.
void PracticeScore::hintShown(bool all)
{
    if (!m_current)
        return;
    m_current->hintSeen = true;
    if (all)
        m_current->solutionSeen = true;
}

PracticeScore::Outcome PracticeScore::outcome(Question question) const
{
    return m_current ? m_current->questions[std::size_t(question)].outcome : Outcome::Open;
}

// One open question makes the whole exercise Open, whatever the others are.
Outcome PracticeScore::worst(const std::array<QuestionState, questionCount> &questions)
{
    Outcome result = Outcome::FirstTry;
    for (const QuestionState &question : questions) {
        if (question.outcome == Outcome::Open)
            return Outcome::Open;
        // std::max compares the enumerators by their declared order, so Outcome must stay sorted
        // from best to worst. The order of `counted` differs and serves only the tallies.
        if (isScored(question.outcome))
            result = std::max(result, question.outcome);
    }
    return result;
}

PracticeScore::Outcome PracticeScore::exerciseOutcome() const
{
    return m_current ? worst(m_current->questions) : Outcome::Open;
}

// Adds to a copy, so asking repeatedly does not inflate the closed counts. A question decided in
// the current exercise shows at once, and finishing the exercise moves it to m_closed without
// changing the sum.
PracticeScore::Tally PracticeScore::tally(Question question) const
{
    Tally tally = m_closed[std::size_t(question)];
    if (m_current)
        add(tally, m_current->questions[std::size_t(question)].outcome);
    return tally;
}

// The current exercise counts only once all its questions are decided: with the equation found and
// the number still open, tally(Question::Equation) already includes it but this does not.
PracticeScore::Tally PracticeScore::exercises() const
{
    Tally tally = m_closedExercises;
    if (const Outcome now = exerciseOutcome(); isDecided(now))
        add(tally, now);
    return tally;
}

QString PracticeScore::name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Open:
        return QStringLiteral("en cours");
    case Outcome::Given:
        return QStringLiteral("donné");
    case Outcome::NotAsked:
        return QStringLiteral("non demandé");
    case Outcome::FirstTry:
        return QStringLiteral("du premier coup");
    case Outcome::AfterTries:
        return QStringLiteral("après essais");
    case Outcome::WithHint:
        return QStringLiteral("avec indice");
    case Outcome::SolutionSeen:
        return QStringLiteral("vu la solution");
    case Outcome::NotFound:
        return QStringLiteral("non trouvé");
    }
    return {};
}

// These strings are what the history file stores. Changing one makes entries saved with the old
// string unreadable, and PracticeHistory::load() then leaves them out.
QString PracticeScore::code(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Open:
        return QStringLiteral("en-cours");
    case Outcome::Given:
        return QStringLiteral("donne");
    case Outcome::NotAsked:
        return QStringLiteral("non-demande");
    case Outcome::FirstTry:
        return QStringLiteral("premier-coup");
    case Outcome::AfterTries:
        return QStringLiteral("apres-essais");
    case Outcome::WithHint:
        return QStringLiteral("avec-indice");
    case Outcome::SolutionSeen:
        return QStringLiteral("vu-solution");
    case Outcome::NotFound:
        return QStringLiteral("non-trouve");
    }
    return {};
}

// Searches through code() itself, so the two directions cannot disagree. A new Outcome must be
// added to this list too, or its saved entries would not be read back.
std::optional<PracticeScore::Outcome> PracticeScore::fromCode(const QString &code)
{
    for (const Outcome outcome : {Outcome::Open, Outcome::Given, Outcome::NotAsked, Outcome::FirstTry,
                                  Outcome::AfterTries, Outcome::WithHint, Outcome::SolutionSeen, Outcome::NotFound})
        if (PracticeScore::code(outcome) == code)
            return outcome;
    return std::nullopt;
}

QString PracticeScore::questionName(Question question)
{
    switch (question) {
    case Question::Equation:
        return QStringLiteral("Équation");
    case Question::Count:
        return QStringLiteral("Nombre de points");
    case Question::Points:
        return QStringLiteral("Points");
    }
    return {};
}

QStringList PracticeScore::lines() const
{
    const auto line = [](const QString &row, const Tally &tally) {
        QStringList parts;
        // counts[i] belongs to counted[i]; the shared index keeps each number beside its own word.
        for (std::size_t i = 0; i < counted.size(); ++i)
            parts << QStringLiteral("%1 %2").arg(tally.counts[i]).arg(name(counted[i]));
        return row + QStringLiteral(" : ") + parts.join(QStringLiteral(", "));
    };
    QStringList out;
    out << line(QStringLiteral("Exercices"), exercises());
    for (const Question question : {Question::Equation, Question::Count, Question::Points})
        out << line(questionName(question), tally(question));
    return out;
}

// This text restates by hand what check(), finishExercise() and worst() apply, so a change to them
// needs a change here.
QString PracticeScore::rules()
{
    return QStringLiteral("Du premier coup : juste au premier essai, sans indice. Avec indice : un indice ouvert "
                          "avant la bonne réponse. Après essais : juste après une réponse fausse. Vu la solution : "
                          "non compté. Une réponse vide n'est pas un essai. Un nombre de points donné par le genre "
                          "choisi n'est pas compté. Un exercice prend le moins bon résultat de ses questions.");
}
