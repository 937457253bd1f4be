// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/guided_questions.h"

#include "solution/solution_words.h"

#include <optional>

namespace Guided {

namespace {

// "5t^2 - 58t + 167": whole or fractional coefficients, as the solution's
// numbers set them, without zero terms and with no "+ −".
QString sumLatex(const std::array<std::pair<Solution::Number, const char *>, 3> &terms, const QLocale &sheet)
{
    QString out;
    for (const auto &[coefficient, monomial] : terms) {
        if (coefficient.isZero())
            continue;
        const bool negative = coefficient.sign() < 0;
        if (!out.isEmpty())
            out += negative ? QStringLiteral(" - ") : QStringLiteral(" + ");
        else if (negative)
            out += u'-';
        const bool letter = *monomial != '\0';
        if (!(letter && coefficient.isUnitMagnitude()))
            out += Solution::numberLatex(coefficient.magnitude(), sheet);
        out += QLatin1String(monomial);
    }
    return out.isEmpty() ? QStringLiteral("0") : out;
}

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
    const auto *cone = stepOf<Solution::ConeStep>(solution);
    return cone && cone->shape == Solution::ConeShape::Cone;
}

} // namespace

QString definitions()
{
    // After the sheet's introduction, which says the surface is double and
    // unbounded.
    return QStringLiteral(
        "Dans chaque exercice, on note $\\mathcal{C}$ cette surface conique, d'axe $(ST)$ et de demi-angle au sommet "
        "$\\alpha$~: l'ensemble formé de $S$ et des points $M$ tels que les droites $(SM)$ et $(ST)$ forment un angle "
        "$\\alpha$.\n");
}

QStringList questions(const Solution::WorkedSolution &solution, const QLocale &sheet)
{
    QStringList asked;
    // Each equation in one box: a line never breaks inside it, between
    // « t^2 + » and « 2t + 1 = 0 ».
    asked << QStringLiteral("Déterminer un vecteur directeur $\\vec{u}$ de l'axe $(ST)$, de même sens que "
                            "$\\overrightarrow{ST}$, et une représentation paramétrique de cet axe.");
    asked << QStringLiteral("Calculer $\\cos^2\\alpha$.");
    asked << QStringLiteral(
        "Montrer qu'un point $M(x\\,;\\,y\\,;\\,z)$ appartient à $\\mathcal{C}$ si et seulement si "
        "\\mbox{$\\left(\\overrightarrow{SM}\\cdot\\vec{u}\\right)^2 = \\cos^2\\alpha \\times SM^2 \\times "
        "\\|\\vec{u}\\|^2$}, puis en déduire une équation cartésienne de $\\mathcal{C}$, à coefficients entiers si "
        "possible.");
    QString line = QStringLiteral("Donner une représentation paramétrique de la droite $(AB)$, de paramètre $t$, qui "
                                  "passe par $A$ pour $t = 0$");
    if (const auto *step = stepOf<Solution::LineStep>(solution)) {
        line += QStringLiteral(", dirigée par $\\vec{v}\\left(%1\\,;\\,%2\\,;\\,%3\\right)$, colinéaire à "
                               "$\\overrightarrow{AB}$ et de même sens")
                    .arg(Solution::numberLatex(step->v[0], sheet), Solution::numberLatex(step->v[1], sheet),
                         Solution::numberLatex(step->v[2], sheet));
    }
    asked << line + u'.';
    const auto *equation = stepOf<Solution::EquationStep>(solution);
    // An equation in t given to the pupil only where it holds t: never
    // « 0 = 0 » nor « 5 = 0 », whose solutions in t make no question.
    if (const QString inT = equationInT(solution, sheet); !inT.isEmpty()) {
        asked << QStringLiteral("Montrer que le point $M(t)$ de $(AB)$ de paramètre $t$ appartient à $\\mathcal{C}$ "
                                "si et seulement si \\mbox{$%1$}, puis résoudre cette équation d'inconnue $t$.")
                     .arg(inT);
    } else {
        asked << QStringLiteral("Déterminer les réels $t$ pour lesquels le point $M(t)$ de $(AB)$ de paramètre $t$ "
                                "appartient à $\\mathcal{C}$.");
    }
    // The nappe of each point where the points are some and none is S: a
    // line on the cone is not asked the nappe of each of its points, nor S
    // which nappe it is on.
    if (solution.meeting == Meeting::LineOnCone) {
        QString position = QStringLiteral("En déduire la position de la droite $(AB)$ par rapport à $\\mathcal{C}$");
        if (equation && hasNappes(solution))
            position += QStringLiteral(", puis les réels $t$ pour lesquels $M(t)$ est sur la nappe de la base");
        asked << position + u'.';
    } else if (solution.meeting == Meeting::Apex || !hasNappes(solution)) {
        asked << QStringLiteral("En déduire les points d'intersection de $(AB)$ et de $\\mathcal{C}$, s'il y en a.");
    } else {
        asked << QStringLiteral("En déduire les points d'intersection de $(AB)$ et de $\\mathcal{C}$, s'il y en a, et "
                                "préciser sur quelle nappe de $\\mathcal{C}$ se trouve chacun d'eux.");
    }
    return asked;
}

QString equationInT(const Solution::WorkedSolution &solution, const QLocale &sheet)
{
    const auto *equation = stepOf<Solution::EquationStep>(solution);
    // By how the equation was solved, as the meeting was decided: no t left
    // in « 0 = 0 » nor in a false « 5 = 0 ».
    if (!equation || !equation->wholeFactor || equation->solving == Solution::Solving::EveryT
        || equation->solving == Solution::Solving::NoSolution)
        return QString();
    return sumLatex({{{equation->wa, "t^2"}, {equation->wb, "t"}, {equation->wc, ""}}}, sheet) + QStringLiteral(" = 0");
}

std::array<std::vector<Solution::Paragraph>, questionCount> answerParagraphs(const Solution::WorkedSolution &solution,
                                                                             const Solution::Presentation &presentation)
{
    std::array<std::vector<Solution::Paragraph>, questionCount> answered;
    for (Solution::Paragraph &paragraph : Solution::solutionWords(solution, presentation))
        answered[std::size_t(questionOf(paragraph.kind))].push_back(std::move(paragraph));
    return answered;
}

QStringList answers(const Solution::WorkedSolution &solution, const QLocale &sheet,
                    const Solution::Presentation &presentation)
{
    QStringList answered;
    for (const std::vector<Solution::Paragraph> &paragraphs : answerParagraphs(solution, presentation))
        answered << Solution::paragraphsLatex(paragraphs, sheet);
    return answered;
}

} // namespace Guided
