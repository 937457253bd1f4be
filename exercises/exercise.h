// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exercises for a sheet: a cone and a line with small whole entries whose
// answers come out nice, of a chosen kind of meeting.
//
// The engine builds on the calculation (each exercise must compute in the
// windows) and on the exact values, which decide every exercise's kind and
// the niceness of its answers: the generator proposes, the exact values
// accept or refuse. Nothing here needs the verification; the tests check
// every exercise against it.

#include "calculation/calc_state.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// How the line of an exercise meets the double cone.
enum class ExerciseKind {
    TwoPoints, // two points
    Tangent, // one double point, away from the apex
    ParallelToGenerator, // one point: the line is parallel to a generator
    NoPoint, // none
    ThroughApex, // the line passes through the apex and is not on the cone
    LineOnCone, // the line is a generator
};

inline constexpr std::array<ExerciseKind, 6> exerciseKinds
    = {ExerciseKind::TwoPoints, ExerciseKind::Tangent,     ExerciseKind::ParallelToGenerator,
       ExerciseKind::NoPoint,   ExerciseKind::ThroughApex, ExerciseKind::LineOnCone};

// Level 1: the axis along a coordinate axis, for first exercises. Level 2:
// any whole direction with at least two non-zero components.
enum class ExerciseLevel { AlongCoordinateAxis = 1, AnyDirection = 2 };

using Whole3 = std::array<int, 3>;

struct Exercise
{
    ExerciseKind kind = ExerciseKind::TwoPoints;
    ExerciseLevel level = ExerciseLevel::AlongCoordinateAxis;
    // Whole coordinates from −9 to 9.
    Whole3 apex{}, baseCentre{}, lineA{}, lineB{};
    int angle = 90; // the total angle in degrees: 60, 90 or 120
};

// The kind's name on the command line, ASCII like the other options:
// "deux-points", "tangente", "parallele", "aucun-point", "sommet",
// "sur-le-cone".
QString kindOptionName(ExerciseKind kind);
// Also with its accents ("parallèle", "sur-le-cône"); nothing for another name.
std::optional<ExerciseKind> kindNamed(QStringView name);
// In words, for the comment above each case: "deux points d'intersection".
QString kindInWords(ExerciseKind kind);
// In a few words, for a count of them: "deux points", "parallèle",
// "sur le cône".
QString kindShortWords(ExerciseKind kind);

// The thirteen entry texts, written in `locale` as the user would type them.
Entries exerciseEntries(const Exercise &exercise, const QLocale &locale = QLocale());
