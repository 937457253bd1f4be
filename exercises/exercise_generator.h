// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exercises/answer_shape.h"
#include "exercises/cone_generators.h"
#include "exercises/exercise.h"
#include "exercises/index_permutation.h"

#include <QString>

#include <array>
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
// - A and B near the cone, in the box around the cone as its figure draws
//   it (from the base to the circle as far beyond the apex), and the points
//   found between those two circles' planes, on the cone drawn: a figure
//   framed on the cone shows where the line goes and where it meets it;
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
        // How many will be asked: the counts of `kindCounts` and the split
        // of the levels hold for them. Beyond, each kind is drawn by its
        // share.
        std::uint64_t count = 0;
        // The seed that deals the sheet's places out to the kinds; nothing:
        // `seed`. A class's versions share their class's, so that each has
        // the same kind and level at each place and only their numbers
        // differ; their equations then keep coefficients of comparable
        // size too (the cone's at most 300, the equation in t's at most 150),
        // and answers of the same shape, which this seed deals to each place
        // among those its kind can have (`answerShape`).
        std::optional<std::uint64_t> placesSeed{};
    };

    using Counts = std::array<std::uint64_t, exerciseKinds.size()>;
    // How many of each kind `settings.count` exercises hold, in the order of
    // `exerciseKinds`: the shares rounded by largest remainders, ties going
    // to the kind listed first (two points first in the usual mix), so that
    // a sheet holds exactly what is promised whatever its seed. The seed
    // only shuffles their order.
    static Counts kindCounts(const Settings &settings);
    // "6 deux points, 2 tangente, 1 parallèle …", the kinds with none left
    // out.
    static QString countsInWords(const Counts &counts);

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
    // The shape of answer due at place n of a class's version; nothing for
    // a sheet of its own, which takes any.
    std::optional<AnswerShape> shapeOf(std::uint64_t n, ExerciseKind kind) const;
    Stream &stream(ExerciseKind kind, ExerciseLevel level, std::optional<AnswerShape> shape);
    std::optional<Candidate> candidate(const Stream &stream, std::uint64_t index);
    bool accepted(const Candidate &candidate, ExerciseKind kind, std::optional<AnswerShape> shape) const;

    Settings m_settings;
    Counts m_counts{};
    // The sheet's places dealt out to the kinds, in the order of the seed.
    IndexPermutation m_places;
    std::vector<std::unique_ptr<Stream>> m_streams;
    ConeGenerators &m_generators = ConeGenerators::shared();
    std::uint64_t m_made = 0;
    std::uint64_t m_tried = 0;
};
