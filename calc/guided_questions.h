// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solution/solution.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The exercise as a Terminale paper sets it (--guide): the surface is the
// double, unbounded cone 𝒞, and six questions lead the pupil through the
// worked solution's steps, whose paragraphs then answer them in order.
namespace Guided {

inline constexpr int questionCount = 6;

// What the sheet says once, before its exercises: what 𝒞 and its nappes are.
QString definitions();

// The six questions of one exercise, each the LaTeX of an \item. The fifth
// gives the equation in t as the worked solution writes it, where it is exact.
QStringList questions(const Solution::WorkedSolution &solution, const QLocale &sheet);

// The worked solution's paragraphs cut where each question's answer ends: the axis; the
// half angle and the condition of the cone; the equation of 𝒞; the line; the
// equation in t; the points and their nappes. A step the solution does not
// take (no axis, no line) leaves its answer empty.
std::array<std::vector<Solution::Paragraph>, questionCount>
answerParagraphs(const Solution::WorkedSolution &solution, const Solution::Presentation &presentation);
// The same answers set in LaTeX.
QStringList answers(const Solution::WorkedSolution &solution, const QLocale &sheet,
                    const Solution::Presentation &presentation);

} // namespace Guided
