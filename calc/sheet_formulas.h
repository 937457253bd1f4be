// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sheets' own formulas as trees of the worked solution's kind
// (solution/formula.h): points, the cone's equation, its axis. The LaTeX
// sheet sets them with the solution's LaTeX setter, the OpenDocument sheet
// with its MathML and StarMath setters; no sheet reads another's spelling
// back.

#include "exact/exact_geometry.h"
#include "solution/formula.h"

#include <array>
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

// A parametric representation of the axis, as the worked solution writes
// it: from the apex, along `direction` made whole, of parameter k, in a
// brace system (« x = 7 − k », « y = −4 », « z = 2 », « k ∈ ℝ »). A sheet
// gives no cartesian equations of a line, which a Terminale class does not
// write.
Solution::Formula axis(const Exact3 &apex, const std::array<mpz_class, 3> &direction);

// The equations of such a system one by one, « x = 7 − k », « y = −4 »,
// « z = 2 », for a sheet that writes it on one line with the parameter's
// range after them, as it writes the line's.
std::vector<Solution::Formula> systemRows(const Solution::Formula &system);

} // namespace SheetFormulas
