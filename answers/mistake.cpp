// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/mistake.h"

#include "solution/formula.h"

#include <array>

namespace {

using Solution::StepKind;

// One row per mistake other than None. The two texts are pointers to string literals, so the table
// can be built at compile time and nothing has to be freed; code is plain ASCII, while sentence
// holds UTF-8 and must be decoded as such.
struct MistakeFacts
{
    Mistake mistake;
    const char *code;
    StepKind step;
    const char *sentence;
};

// In the order of the enum, which mistakeFacts() checks.
constexpr std::array<MistakeFacts, 16> catalogue = {{
    {Mistake::TotalAngle, "angle-total", StepKind::Angle, "L'angle total pris pour le demi-angle au sommet."},
    {Mistake::CosNotSquared, "cos-non-carre", StepKind::Angle, "cos α écrit au lieu de cos²α."},
    {Mistake::SinSquared, "sin-carre", StepKind::Angle, "sin²α pris au lieu de cos²α."},
    {Mistake::TanSquared, "tan-carre", StepKind::Angle, "tan²α pris au lieu de cos²α."},
    {Mistake::ApexSign, "signe-sommet", StepKind::Cone,
     "Les coordonnées du sommet ajoutées au lieu d'être retranchées dans SM⃗."},
    {Mistake::USquaredForgotten, "u2-oublie", StepKind::Cone, "u² oublié dans (SM⃗·u⃗)² = cos²α × SM² × u²."},
    {Mistake::NormOfU, "norme-u", StepKind::Cone, "‖u⃗‖ écrit au lieu de u²."},
    {Mistake::BaseForApex, "base-pour-sommet", StepKind::Cone, "Le centre de la base T pris pour le sommet."},
    {Mistake::Coefficient, "coefficient", StepKind::Cone, "Un seul coefficient de l'équation faux, les autres justes."},
    {Mistake::TValues, "valeurs-de-t", StepKind::Points,
     "La valeur de t d'un point donnée au lieu de ses coordonnées."},
    {Mistake::RootSign, "signe-racine", StepKind::Meeting, "Une erreur de signe devant la racine de Δ."},
    {Mistake::MissingPoint, "point-manquant", StepKind::Meeting, "Un point d'intersection oublié."},
    {Mistake::Count, "compte", StepKind::Meeting, "Un nombre de points faux, ou un même point donné deux fois."},
    {Mistake::OffLine, "hors-droite", StepKind::Line, "Un point qui n'est pas sur la droite (AB)."},
    {Mistake::OffCone, "hors-cone", StepKind::Meeting, "Un point de la droite (AB) qui n'est pas sur le cône."},
    {Mistake::Undecided, "indecis", StepKind::Points,
     "Un point arrondi trop près d'une limite d'arrondi pour être jugé."},
}};

// None has the value 0 and no row, so row i must hold the enumerator of value i + 1: row 0 is
// TotalAngle (1), row 15 is Undecided (16).
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].mistake != Mistake(i + 1))
            return false;
    return true;
}
// Rows swapped, or an enumerator put before Undecided without its row, stop the build here. An
// enumerator placed after Undecided has to be named here in its stead, since the last row is
// compared with that name.
static_assert(inEnumOrder() && catalogue.back().mistake == Mistake::Undecided);

const MistakeFacts &facts(Mistake mistake)
{
    // Found by position, with no search. None would wrap round to a huge index, so every caller
    // sets it aside first.
    return catalogue[std::size_t(mistake) - 1];
}

// Both arrays are indexed by the value of EquationTerm, from X2 at 0 to Constant at 9: a term
// added or moved in the enum must be added or moved in both.
const char *const termCodes[10] = {"x2", "y2", "z2", "xy", "xz", "yz", "x", "y", "z", "constante"};
const char *const termNames[10] = {"terme en x²", "terme en y²", "terme en z²", "terme en xy", "terme en xz",
                                   "terme en yz", "terme en x",  "terme en y",  "terme en z",  "terme constant"};

} // namespace

QString mistakeCode(Mistake mistake, std::optional<EquationTerm> term)
{
    if (mistake == Mistake::None)
        return {};
    QString code = QLatin1String(facts(mistake).code);
    // The term is appended whatever the mistake is, so the caller passes one only where it means
    // something: Coefficient with Y2 gives "coefficient:y2".
    if (term)
        code += u':' + QLatin1String(termCodes[std::size_t(*term)]);
    return code;
}

Solution::StepKind mistakeStep(Mistake mistake)
{
    // None has no row to read a step from, so it falls back on Points.
    return mistake == Mistake::None ? StepKind::Points : facts(mistake).step;
}

QString mistakeSentence(Mistake mistake)
{
    // The sentences hold accents, Greek letters and vector arrows, which reading them as Latin-1
    // like the codes would garble.
    return mistake == Mistake::None ? QString() : QString::fromUtf8(facts(mistake).sentence);
}

QString termName(EquationTerm term)
{
    return QString::fromUtf8(termNames[std::size_t(term)]);
}
