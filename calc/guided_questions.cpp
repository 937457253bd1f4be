// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/guided_questions.h"

#include "solution/solution_words.h"

#include <optional>

namespace Guided {

namespace {

// Words an exercise as six questions and sorts the worked solution's paragraphs under them. Both
// sides draw on the same WorkedSolution: questions() looks up its steps with stepOf() to choose
// each wording, and answerParagraphs() files the paragraphs by the number questionOf() gives. The
// two agree by position alone, so the order of the questions pushed, the numbers in questionOf()
// and questionCount must change together. A step that is absent gives a null pointer from
// stepOf(), and the wording then falls back to one that needs no such step.
template <typename T> const T *stepOf(const Solution::WorkedSolution &solution)
{
    for (const Solution::Step &step : solution.steps)
        if (const T *found = std::get_if<T>(&step))
            return found;
    return nullptr;
}

// Which question a paragraph of the worked solution answers, by its step:
// each question asks what one paragraph finds.
int questionOf(Solution::StepKind kind)
{
    // No default case, so that a compiler can warn when a new StepKind has no question. The
    // numbers count from 0, as the indices of the answers do: the equation in t, printed as
    // question 5, is 4 here.
    switch (kind) {
    case Solution::StepKind::Axis:
        return 0;
    case Solution::StepKind::Angle:
        return 1;
    case Solution::StepKind::Cone:
        return 2;
    case Solution::StepKind::Line:
        return 3;
    case Solution::StepKind::Meeting:
        return 4;
    case Solution::StepKind::Points:
        break;
    }
    return 5;
}

// The usual cone, whose points have a nappe: not its axis alone (a zero
// angle) nor a plane (a flat angle).
bool hasNappes(const Solution::WorkedSolution &solution)
{
    // Without a cone step there is no shape to look at, and the answer is no.
    const auto *cone = stepOf<Solution::ConeStep>(solution);
    return cone && cone->shape == Solution::ConeShape::Cone;
}

} // namespace

SheetText::Sentence definitions()
{
    using namespace SheetText;
    namespace N = SheetText::Names;
    // After the sheet's introduction, which says the surface is double and
    // unbounded.
    return {{words(QStringLiteral("Dans chaque exercice, on note ")), math(N::cone),
             words(QStringLiteral(" cette surface conique, d'axe ")), math(N::axis),
             words(QStringLiteral(" et de demi-angle au sommet ")), math(N::alpha),
             words(QStringLiteral("\u00A0: l'ensemble formé de ")), math(N::letterS),
             words(QStringLiteral(" et des points ")), math(N::letterM),
             words(QStringLiteral(" tels que les droites ")), math(N::lineSM), words(QStringLiteral(" et ")),
             math(N::axis), words(QStringLiteral(" forment un angle ")), math(N::alpha), words(QStringLiteral("."))}};
}

// Pushes exactly one sentence for each question on every path, because callers pair questions,
// marks and answers by index. Where the wording depends on the solution, both branches push one
// sentence.
std::vector<SheetText::Sentence> questions(const Solution::WorkedSolution &solution)
{
    using namespace SheetText;
    namespace N = SheetText::Names;
    std::vector<Sentence> asked;
    asked.push_back({{words(QStringLiteral("Déterminer un vecteur directeur ")), math(N::u),
                      words(QStringLiteral(" de l'axe ")), math(N::axis), words(QStringLiteral(", de même sens que ")),
                      math(N::st), words(QStringLiteral(", et une représentation paramétrique de cet axe."))}});
    asked.push_back({{words(QStringLiteral("Calculer ")), math(N::cosSquared), words(QStringLiteral("."))}});
    // Each equation in one box: a line never breaks inside it, between
    // « t^2 + » and « 2t + 1 = 0 ».
    asked.push_back(
        {{words(QStringLiteral("Montrer qu'un point ")), math(N::pointM), words(QStringLiteral(" appartient à ")),
          math(N::cone), words(QStringLiteral(" si et seulement si ")), math({&N::coneCondition}, true),
          words(QStringLiteral(", puis en déduire une équation cartésienne de ")), math(N::cone),
          words(QStringLiteral(", à coefficients entiers si possible."))}});
    // Left without its full stop, since the direction may still be added; the stop comes after
    // that choice.
    Sentence line{{words(QStringLiteral("Donner une représentation paramétrique de la droite ")), math(N::line),
                   words(QStringLiteral(", de paramètre ")), math(N::t), words(QStringLiteral(", qui passe par ")),
                   math(N::letterA), words(QStringLiteral(" pour ")), math(N::tIsZero)}};
    // With a line step the pupil is given its very vector v, so that the parameter t of the
    // pupil's line is the one used in the equation of the next question. Another multiple of AB
    // would give other values of t.
    if (const auto *step = stepOf<Solution::LineStep>(solution)) {
        line.pieces.insert(line.pieces.end(),
                           {words(QStringLiteral(", dirigée par ")),
                            math({&N::v, Solution::Tuple{{step->v[0], step->v[1], step->v[2]}}}),
                            words(QStringLiteral(", colinéaire à ")), math(N::ab),
                            words(QStringLiteral(" et de même sens"))});
    }
    line.pieces.push_back(words(QStringLiteral(".")));
    asked.push_back(std::move(line));
    // Looked up apart from the formula below, which can be empty even when this step exists: the
    // last question needs the step, not the formula.
    const auto *equation = stepOf<Solution::EquationStep>(solution);
    // An equation in t given to the pupil only where it holds t: never
    // « 0 = 0 » nor « 5 = 0 », whose solutions in t make no question.
    if (Solution::Formula inT = equationInTFormula(solution); !inT.empty()) {
        asked.push_back(
            {{words(QStringLiteral("Montrer que le point ")), math(N::pointMt), words(QStringLiteral(" de ")),
              math(N::line), words(QStringLiteral(" de paramètre ")), math(N::t),
              words(QStringLiteral(" appartient à ")), math(N::cone), words(QStringLiteral(" si et seulement si ")),
              math(std::move(inT), true), words(QStringLiteral(", puis résoudre cette équation d'inconnue ")),
              math(N::t), words(QStringLiteral("."))}});
    } else {
        // Asks for the values of t without showing an equation, so the wording holds whether there
        // is no equation step, no whole coefficients or no t left.
        asked.push_back(
            {{words(QStringLiteral("Déterminer les réels ")), math(N::t),
              words(QStringLiteral(" pour lesquels le point ")), math(N::pointMt), words(QStringLiteral(" de ")),
              math(N::line), words(QStringLiteral(" de paramètre ")), math(N::t),
              words(QStringLiteral(" appartient à ")), math(N::cone), words(QStringLiteral("."))}});
    }
    // The nappe of each point where the points are some and none is S: a
    // line on the cone is not asked the nappe of each of its points, nor S
    // which nappe it is on.
    if (solution.meeting == Meeting::LineOnCone) {
        Sentence position{{words(QStringLiteral("En déduire la position de la droite ")), math(N::line),
                           words(QStringLiteral(" par rapport à ")), math(N::cone)}};
        // The nappe is asked as a set of values of t, which needs both the equation step and a
        // true cone. Otherwise the question stops at the position of the line.
        if (equation && hasNappes(solution))
            position.pieces.insert(position.pieces.end(),
                                   {words(QStringLiteral(", puis les réels ")), math(N::t),
                                    words(QStringLiteral(" pour lesquels ")), math(N::pointMt),
                                    words(QStringLiteral(" est sur la nappe de la base"))});
        position.pieces.push_back(words(QStringLiteral(".")));
        asked.push_back(std::move(position));
    } else {
        Sentence points{{words(QStringLiteral("En déduire les points d'intersection de ")), math(N::line),
                         words(QStringLiteral(" et de ")), math(N::cone)}};
        if (solution.meeting == Meeting::Apex || !hasNappes(solution)) {
            points.pieces.push_back(words(QStringLiteral(", s'il y en a.")));
        } else {
            points.pieces.insert(points.pieces.end(),
                                 {words(QStringLiteral(", s'il y en a, et préciser sur quelle nappe de ")),
                                  math(N::cone), words(QStringLiteral(" se trouve chacun d'eux."))});
        }
        asked.push_back(std::move(points));
    }
    return asked;
}

// Each reason for having no equation to show gives the same empty formula, which questions() and
// equationInT() test with empty(). An equation without real roots is still returned: it holds t,
// and finding that it has no solution is a fair question.
Solution::Formula equationInTFormula(const Solution::WorkedSolution &solution)
{
    namespace N = SheetText::Names;
    const auto *equation = stepOf<Solution::EquationStep>(solution);
    // By how the equation was solved, as the meeting was decided: no t left
    // in « 0 = 0 » nor in a false « 5 = 0 ».
    if (!equation || !equation->wholeFactor || equation->solving == Solution::Solving::EveryT
        || equation->solving == Solution::Solving::NoSolution)
        return {};
    // The constant term has no symbol, hence the null pointer. With wa = 5, wb = -58 and wc = 167
    // the sum reads 5t² − 58t + 167, followed by = 0.
    return {Solution::Sum{{{equation->wa, &N::tSquared}, {equation->wb, &N::t}, {equation->wc, nullptr}}}, &N::equals,
            &N::zero};
}

QString equationInT(const Solution::WorkedSolution &solution, const QLocale &sheet)
{
    const Solution::Formula inT = equationInTFormula(solution);
    // The empty string tells the caller to leave the equation out: the answer key then writes the
    // roots alone, without a separator before them.
    return inT.empty() ? QString() : SheetText::formulaLatex(inT, sheet);
}

// Keeps the order of solutionWords() within each question, so that several paragraphs of one kind
// still read in sequence. The array has its six places from the start, and a question that
// receives nothing keeps an empty vector.
std::array<std::vector<Solution::Paragraph>, questionCount> answerParagraphs(const Solution::WorkedSolution &solution,
                                                                             const Solution::Presentation &presentation)
{
    std::array<std::vector<Solution::Paragraph>, questionCount> answered;
    // std::move is only a cast here: the kind is read for the index before push_back takes the
    // paragraph's contents.
    for (Solution::Paragraph &paragraph : Solution::solutionWords(solution, presentation))
        answered[std::size_t(questionOf(paragraph.kind))].push_back(std::move(paragraph));
    return answered;
}

QStringList answers(const Solution::WorkedSolution &solution, const QLocale &sheet,
                    const Solution::Presentation &presentation)
{
    QStringList answered;
    // A question without paragraphs is not skipped, as that would shift the later answers onto the
    // wrong numbers and marks.
    for (const std::vector<Solution::Paragraph> &paragraphs : answerParagraphs(solution, presentation))
        answered << Solution::paragraphsLatex(paragraphs, sheet);
    return answered;
}

} // namespace Guided
