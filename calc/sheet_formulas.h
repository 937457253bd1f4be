// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sheets' own formulas as trees of the worked solution's kind
// (solution/formula.h): points, the cone's equation. The LaTeX sheet sets
// them with the solution's LaTeX setter, the OpenDocument sheet with its
// MathML and StarMath setters; no sheet reads another's spelling back.

#include "exact/exact_geometry.h"
#include "solution/formula.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace SheetFormulas {

// The names a sheet gives its points.
const Solution::Node &apex(); // S
const Solution::Node &intersection(int index); // I₁, I₂

// "S(5 ; 3 ; 4)": a named point and its coordinates; `approximately`
// writes « I₁ ≈ (…) », `atApex` « I₁ = S(…) ». Without a name, « ≈ (…) ».
Solution::Formula point(const Solution::Node *name, std::array<Solution::Number, 3> coordinates,
                        bool approximately = false, bool atApex = false);

// A point of the answers with a root or a fraction, which a textbook gives
// rounded beside it.
bool needsRounding(const std::array<Solution::Number, 3> &coordinates);

// "3x² − y² + … = 0": the coefficients of x², y², z², xy, xz, yz, x, y, z
// and 1.
Solution::Formula equation(const std::array<mpz_class, 10> &coefficients);

// "(d·(M − S))² = |d|² cos²(θ/2)((x − a)² + …)", `d` whole: the cone's exact
// equation where cos² has no rational value.
Solution::Formula geometricEquation(const Exact3 &apex, const std::array<mpz_class, 3> &direction,
                                    const mpq_class &halfAngle);

// Nodes made for a sheet's formula (the axis' fractions of its
// coordinates), which the formula points to: kept as long as it is.
class NodeArena final
{
public:
    const Solution::Node &digits(const mpz_class &value);
    // `children` copied, side by side or as `kind` makes them.
    const Solution::Node &node(Solution::NodeKind kind, std::vector<Solution::Node> children);

private:
    std::deque<std::u16string> m_texts;
    std::deque<std::vector<Solution::Node>> m_children;
    std::deque<Solution::Node> m_nodes;
};

// A formula and the nodes made for it.
struct OwnedFormula
{
    Solution::Formula formula;
    std::shared_ptr<const NodeArena> nodes;
};

// The axis as the exact values write it, the apex in fractions: « (x − 1)/9
// = (y + 2)/3 », or those with the fixed coordinates in a brace system
// (« x = 8 », « z = −7 »), `direction` whole.
OwnedFormula axis(const Exact3 &apex, const std::array<mpz_class, 3> &direction);

} // namespace SheetFormulas
