// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/sheet_sentence.h"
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

// What a guided sheet says once, after its introduction (which gives the
// nappes): what 𝒞 is.
SheetText::Sentence definitions();

// The six questions of one exercise, each a sentence of an \item, each asking
// what one paragraph of the worked solution finds: the axis, cos²α, the
// cone's condition and equation, the line, the equation in t and its
// solutions, the points. The fifth gives the equation in t as the worked
// solution writes it, where it is exact and holds t; the sixth is worded by
// how the line meets the cone (a nappe for each point only where the points
// are some and none is S).
std::vector<SheetText::Sentence> questions(const Solution::WorkedSolution &solution);

// 5t² − 58t + 167 = 0: the equation in t with whole coefficients, as the
// worked solution makes it, where it is exact and holds t; nothing otherwise.
Solution::Formula equationInTFormula(const Solution::WorkedSolution &solution);
// The same in LaTeX, "5t^2 - 58t + 167 = 0".
QString equationInT(const Solution::WorkedSolution &solution, const QLocale &sheet);

// The worked solution's paragraphs under the questions they answer, by the
// kind of their step: the axis; cos²α; the cone's condition and equation; the
// line; the equation in t and its solutions; the points. A step the solution
// does not take (no axis, no line) leaves its answer empty.
std::array<std::vector<Solution::Paragraph>, questionCount>
answerParagraphs(const Solution::WorkedSolution &solution, const Solution::Presentation &presentation);
// The same answers set in LaTeX by the worked solution's setter.
QStringList answers(const Solution::WorkedSolution &solution, const QLocale &sheet,
                    const Solution::Presentation &presentation);

} // namespace Guided
