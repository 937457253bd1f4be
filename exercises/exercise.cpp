// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/exercise.h"

namespace {

// Keeps one table of French names for the kinds of exercise, searched by kind to get a text and by
// option name to get a kind, and writes an exercise's whole numbers out as entry texts.
struct KindNames
{
    ExerciseKind kind;
    const char *option;
    const char *accented;
    const char *words;
};

// Rows are found by their kind, not by position, so a kind without a row here would silently take
// the first row's names.
const KindNames kindNames[] = {
    {ExerciseKind::TwoPoints, "deux-points", "deux-points", "deux points d'intersection"},
    {ExerciseKind::Tangent, "tangente", "tangente", "droite tangente au cône"},
    {ExerciseKind::ParallelToGenerator, "parallele", "parallèle", "droite parallèle à une génératrice"},
    {ExerciseKind::NoPoint, "aucun-point", "aucun-point", "aucun point d'intersection"},
    {ExerciseKind::ThroughApex, "sommet", "sommet", "droite passant par le sommet"},
    {ExerciseKind::LineOnCone, "sur-le-cone", "sur-le-cône", "droite contenue dans le cône"},
};

const KindNames &namesOf(ExerciseKind kind)
{
    for (const KindNames &names : kindNames)
        if (names.kind == kind)
            return names;
    return kindNames[0];
}

} // namespace

QString kindOptionName(ExerciseKind kind)
{
    return QString::fromUtf8(namesOf(kind).option);
}

std::optional<ExerciseKind> kindNamed(QStringView name)
{
    // The comparison is exact, case included: "parallele" and "parallèle" both match, "Parallele"
    // gives nothing.
    for (const KindNames &names : kindNames)
        if (name == QString::fromUtf8(names.option) || name == QString::fromUtf8(names.accented))
            return names.kind;
    return std::nullopt;
}

QString kindInWords(ExerciseKind kind)
{
    return QString::fromUtf8(namesOf(kind).words);
}

QString kindShortWords(ExerciseKind kind)
{
    // The accented name already holds the words, joined by hyphens: "sur-le-cône" becomes "sur le
    // cône".
    return QString::fromUtf8(namesOf(kind).accented).replace(u'-', u' ');
}

Entries exerciseEntries(const Exercise &x, const QLocale &locale)
{
    const auto n = [&](int v) { return locale.toString(v); };
    // The position alone tells the entries apart: apex, base centre, the angle seventh, then A and
    // B.
    return Entries{n(x.apex[0]),       n(x.apex[1]),  n(x.apex[2]),  n(x.baseCentre[0]), n(x.baseCentre[1]),
                   n(x.baseCentre[2]), n(x.angle),    n(x.lineA[0]), n(x.lineA[1]),      n(x.lineA[2]),
                   n(x.lineB[0]),      n(x.lineB[1]), n(x.lineB[2])};
}
