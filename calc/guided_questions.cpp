// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/guided_questions.h"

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

// Which question a paragraph of the worked solution answers, by its title.
int questionOf(const QString &paragraph, int current)
{
    static const std::pair<const char *, int> titles[] = {
        {"Axe.", 0},           {"Demi-angle au sommet.", 1}, {"Cône.", 1},   {"Droite.", 3},     {"Équation en", 4},
        {"Droite et axe.", 4}, {"Droite et plan.", 4},       {"Points.", 5}, {"Conclusion.", 5},
    };
    const qsizetype title = paragraph.indexOf(QStringLiteral(".~")) + 2;
    for (const auto &[words, question] : titles)
        if (QStringView(paragraph).sliced(title).startsWith(QString::fromUtf8(words)))
            return question;
    return current;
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

QStringList answers(const Solution::WorkedSolution &solution, const QLocale &sheet,
                    const Solution::Presentation &presentation)
{
    QStringList answered(questionCount);
    const QString latex = Solution::solutionLatex(solution, sheet, presentation);
    const QString heading = QStringLiteral("\\paragraph{");
    int question = 0;
    for (qsizetype at = latex.indexOf(heading); at >= 0;) {
        const qsizetype next = latex.indexOf(heading, at + 1);
        QString paragraph = latex.mid(at, next < 0 ? -1 : next - at);
        question = questionOf(paragraph, question);
        // The cone's paragraph first proves the condition, then computes the
        // equation from its first display on.
        const qsizetype display = paragraph.indexOf(QStringLiteral("\\begin{align*}"));
        if (question == 1 && paragraph.indexOf(QStringLiteral(".~Cône.")) >= 0 && display >= 0) {
            // « Ici : » leads into the computation, which the next question asks.
            QString proof = paragraph.left(display).trimmed();
            const QString here = QStringLiteral("Ici :");
            const bool leadsOn = proof.endsWith(here);
            if (leadsOn)
                proof.chop(here.size());
            answered[1] += proof.trimmed() + QStringLiteral("\n\n");
            // Its colon kept on the line of « Ici ».
            answered[2] += (leadsOn ? QStringLiteral("Ici~:\n") : QString()) + paragraph.mid(display);
        } else {
            answered[question] += paragraph;
        }
        at = next;
    }
    return answered;
}

} // namespace Guided
