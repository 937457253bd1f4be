// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exact/exact.h"
#include "exercises/exercise.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// What a pupil's answer looks like: the points found, all of whole
// coordinates, or some of them a fraction, or some of them r + s√k. Two
// pupils side by side with the same kind of exercise should write answers of
// the same shape, not one I(1 ; 0 ; 2) and the other ((3 − 4√22)/5 ; …).
enum class AnswerShape {
    NoPoint, // no point to give: none, or the whole line on the cone
    Whole,
    Rational, // at least one coordinate a fraction, none a root
    Surd, // at least one coordinate with a square root
};

inline constexpr std::array<AnswerShape, 4> answerShapes
    = {AnswerShape::NoPoint, AnswerShape::Whole, AnswerShape::Rational, AnswerShape::Surd};

// The shape of the points found, as the exact values give them.
AnswerShape answerShape(const std::vector<ExactPoint> &points);
// The shape of an exercise's answer; nothing when its angle has no exact
// values.
std::optional<AnswerShape> answerShape(const Exercise &exercise);

// "entiers", "rationnels", "avec une racine", "aucun point".
QString answerShapeInWords(AnswerShape shape);
