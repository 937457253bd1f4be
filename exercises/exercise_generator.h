// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exercises/cone_generators.h"
#include "exercises/exercise.h"
#include "exercises/index_permutation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Makes exercises one at a time, all different, the same ones for the same
// seed on every machine, in constant memory.
//
// Each kind and level has its own space of candidates, numbered, and the
// generator walks it through a permutation keyed by the seed. A candidate is
// built from its number so that two numbers never give the same line (the
// parameters can be read back from the line), and is kept when the exact
// values find it of the kind asked with nice answers:
// - the entries whole from −9 to 9, the angle 60, 90 or 120 (cos² of the
//   half angle 3/4, 1/2, 1/4);
// - each point's coordinates r + s√k over one denominator of at most 12,
//   one square root √k for the whole exercise, k square-free and at most 30,
//   and |r| + |s|√k at most 30, so that the figure stays readable;
// - neither A nor B on the cone, unless the line lies on it: an answer is
//   never given away in the statement;
// - and the windows compute it without failing.
// A kind with no nice case at some angle (no generator with whole points at
// 60 or 120 along a coordinate axis) simply never yields one there.
class ExerciseGenerator final
{
public:
    struct Settings
    {
        std::uint64_t seed = 0;
        // Empty: the usual mix, half of them two points and a tenth of each
        // other kind. Otherwise each kind listed in equal share.
        std::vector<ExerciseKind> kinds;
        // Nothing: the first half of the sheet at level 1, the rest at level 2.
        std::optional<ExerciseLevel> level;
        // How many will be asked, for that split.
        std::uint64_t count = 0;
    };

    explicit ExerciseGenerator(Settings settings);
    ~ExerciseGenerator();
    Q_DISABLE_COPY_MOVE(ExerciseGenerator)

    // The next exercise, or nothing once every candidate of the kind and
    // level due has been tried: far beyond any sheet, some eighty million
    // lines on the cone at level 1, the fewest, and billions of most kinds.
    std::optional<Exercise> next();

    // Candidates tried so far, kept or not: for the benchmark.
    std::uint64_t candidatesTried() const { return m_tried; }

private:
    struct Stream;
    struct Candidate;

    ExerciseKind kindOf(std::uint64_t n) const;
    ExerciseLevel levelOf(std::uint64_t n) const;
    Stream &stream(ExerciseKind kind, ExerciseLevel level);
    std::optional<Candidate> candidate(ExerciseKind kind, ExerciseLevel level, std::uint64_t index);
    bool accepted(const Candidate &candidate, ExerciseKind kind) const;

    Settings m_settings;
    std::vector<std::unique_ptr<Stream>> m_streams;
    ConeGenerators m_generators;
    std::uint64_t m_made = 0;
    std::uint64_t m_tried = 0;
};
