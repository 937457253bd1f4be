// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/answer_shape.h"

// Classes an answer by its least simple coordinate, over all points together: whole, then
// fraction, then root. An exercise is first solved exactly from its entry texts, and its points
// are classed the same way.
AnswerShape answerShape(const std::vector<ExactPoint> &points)
{
    if (points.empty())
        return AnswerShape::NoPoint;
    AnswerShape shape = AnswerShape::Whole;
    for (const ExactPoint &p : points)
        for (const QuadraticSurd &x : p) {
            if (!x.isRational())
                return AnswerShape::Surd;
            // No return here, since a later coordinate may still hold a root: 1/2 then √2 gives
            // Rational, then Surd.
            if (x.r.get_den() != 1)
                shape = AnswerShape::Rational;
        }
    return shape;
}

std::optional<AnswerShape> answerShape(const Exercise &exercise)
{
    const std::optional<ExactSolution> exact = exactSolution(exerciseEntries(exercise));
    if (!exact)
        return std::nullopt;
    return answerShape(exact->points);
}

QString answerShapeInWords(AnswerShape shape)
{
    switch (shape) {
    case AnswerShape::NoPoint:
        return QStringLiteral("aucun point");
    case AnswerShape::Whole:
        return QStringLiteral("entiers");
    case AnswerShape::Rational:
        return QStringLiteral("rationnels");
    case AnswerShape::Surd:
        return QStringLiteral("avec une racine");
    }
    // Reached only by a value outside the enumerators; gives a null string.
    return {};
}
