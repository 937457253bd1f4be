// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The mistakes the answer checker names, in one table: each with its code,
// stable because the companion's verdicts and a class's figures print it,
// the step of the worked solution to look at again, and its sentence in
// general words, as a teacher names it before the class (never a value of
// anybody's exercise). The sentence a pupil reads, which says the
// exercise's own values, is the checker's.

#include <QString>

#include <optional>

namespace Solution {
enum class StepKind;
}

enum class Mistake {
    None,
    // Of the equation.
    TotalAngle, // angle-total
    CosNotSquared, // cos-non-carre
    SinSquared, // sin-carre
    TanSquared, // tan-carre
    ApexSign, // signe-sommet
    USquaredForgotten, // u2-oublie
    NormOfU, // norme-u
    BaseForApex, // base-pour-sommet
    Coefficient, // coefficient:TERM
    // Of the points and their number.
    TValues, // valeurs-de-t
    RootSign, // signe-racine
    MissingPoint, // point-manquant
    Count, // compte
    OffLine, // hors-droite
    OffCone, // hors-cone
    Undecided, // indecis
};

// The coefficients of an equation, in the reader's order: x², y², z², xy,
// xz, yz, x, y, z, the constant.
enum class EquationTerm { X2, Y2, Z2, XY, XZ, YZ, X, Y, Z, Constant };

// "angle-total", "coefficient"; with a term, "coefficient:x2"; empty for
// none.
QString mistakeCode(Mistake mistake, std::optional<EquationTerm> term = std::nullopt);
// The step whose kind a pupil who made it should read again.
Solution::StepKind mistakeStep(Mistake mistake);
// « L'angle total pris pour le demi-angle au sommet. »
QString mistakeSentence(Mistake mistake);
// « terme en x² », « terme constant ».
QString termName(EquationTerm term);
