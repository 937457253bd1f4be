// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/guided_questions.h"

#include "solution/solution_words.h"

#include <algorithm>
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

// Which question a paragraph of the worked solution answers, by what it
// works out.
int questionOf(Solution::StepKind kind)
{
    switch (kind) {
    case Solution::StepKind::Axis:
        return 0;
    case Solution::StepKind::Angle:
    case Solution::StepKind::Cone:
        return 1;
    case Solution::StepKind::Line:
        return 3;
    case Solution::StepKind::Meeting:
        return 4;
    case Solution::StepKind::Points:
        break;
    }
    return 5;
}

} // namespace

QString definitions()
{
    return QStringLiteral(
        "Dans chaque exercice, on note $\\mathcal{C}$ le cône de révolution de sommet $S$, d'axe $(ST)$ et de "
        "demi-angle au sommet $\\alpha$~: l'ensemble formé de $S$ et des points $M$ tels que les droites $(SM)$ et "
        "$(ST)$ forment un angle $\\alpha$. Ce cône est double et illimité~: ses deux nappes se rejoignent en $S$, "
        "la nappe de la base, qui contient $T$, et la nappe opposée.\n");
}

QStringList questions(const Solution::WorkedSolution &solution, const QLocale &sheet)
{
    QStringList asked;
    // Each equation in one box: a line never breaks inside it, between
    // « t^2 + » and « 2t + 1 = 0 ».
    asked << QStringLiteral("Déterminer un vecteur directeur $\\vec{u}$ de l'axe $(ST)$, de même sens que "
                            "$\\overrightarrow{ST}$, et une représentation paramétrique de cet axe.");
    asked << QStringLiteral(
        "Calculer $\\cos^2\\alpha$, puis montrer qu'un point $M(x\\,;\\,y\\,;\\,z)$ appartient à "
        "$\\mathcal{C}$ si et seulement si \\mbox{$\\left(\\overrightarrow{SM}\\cdot\\vec{u}\\right)^2 = "
        "\\cos^2\\alpha \\times SM^2 \\times u^2$}.");
    asked << QStringLiteral(
        "En déduire une équation cartésienne de $\\mathcal{C}$, à coefficients entiers si possible.");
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
    if (equation && equation->wholeFactor) {
        asked << QStringLiteral("Montrer que les points d'intersection de $(AB)$ et de $\\mathcal{C}$ correspondent "
                                "aux solutions de l'équation \\mbox{$%1 = 0$}, d'inconnue $t$.")
                     .arg(sumLatex({{{equation->wa, "t^2"}, {equation->wb, "t"}, {equation->wc, ""}}}, sheet));
    } else {
        asked << QStringLiteral("Déterminer une équation d'inconnue $t$ dont les solutions correspondent aux points "
                                "d'intersection de $(AB)$ et de $\\mathcal{C}$.");
    }
    asked << QStringLiteral("En déduire les points d'intersection de $(AB)$ et de $\\mathcal{C}$, s'il y en a, et "
                            "préciser sur quelle nappe de $\\mathcal{C}$ se trouve chaque point.");
    return asked;
}

std::array<std::vector<Solution::Paragraph>, questionCount> answerParagraphs(const Solution::WorkedSolution &solution,
                                                                             const Solution::Presentation &presentation)
{
    std::array<std::vector<Solution::Paragraph>, questionCount> answered;
    for (Solution::Paragraph &paragraph : Solution::solutionWords(solution, presentation)) {
        const int question = questionOf(paragraph.kind);
        const auto display = std::find_if(paragraph.lines.begin(), paragraph.lines.end(),
                                          [](const Solution::Line &line) { return line.display; });
        // The cone's paragraph first proves the condition, then computes the
        // equation from its first display on, which the next question asks.
        if (paragraph.kind == Solution::StepKind::Cone && display != paragraph.lines.begin()
            && display != paragraph.lines.end()) {
            Solution::Paragraph computation{0, QString(), {display, paragraph.lines.end()}, paragraph.kind};
            paragraph.lines.erase(display, paragraph.lines.end());
            answered[1].push_back(std::move(paragraph));
            answered[2].push_back(std::move(computation));
            continue;
        }
        answered[std::size_t(question)].push_back(std::move(paragraph));
    }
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
