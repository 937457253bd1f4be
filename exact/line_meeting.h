// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the line meets the cone, decided exactly: one computation for the exact
// values and the verification, so that they cannot disagree.
//
// With w = A − S, u = B − A, d = T − S and k = cos²(h), the point A + t·u is
// on the double cone when
//   f(t) = ((w + t·u)·d)² − k|d|²|w + t·u|² = a·t² + 2·b·t + c = 0,
//   a = p² − k|d|²|u|²,   b = p·q − k|d|²(w·u),   c = q² − k|d|²|w|²,
// with p = u·d and q = w·d; a, b and c are of degree one in k, b² − a·c of
// degree two. Every decision is the sign of such a polynomial, or of one
// built from them of degree two at most, which `ConeK` and a sign function
// tell exactly.

#include "exact/cone_k.h"
#include "exact/exact_geometry.h"

#include <functional>
#include <vector>

// How the line meets the cone. With a zero angle the cone is its axis and with
// a flat angle a plane: `Tangent` is then the line crossing that axis or plane
// at one point (a double root, as for a tangent).
enum class Meeting { TwoPoints, Tangent, ParallelToGenerator, Apex, NoPoint, LineOnCone };

// f for a line of two distinct points and a cone with an axis.
struct MeetingEquation
{
    Exact3 A, u; // the line A + t·u
    // u·d, w·d, |d|², w·u; the height of A + t·u above the apex along the
    // axis is (q + t·p)/|d|, 0 at the apex and |d| on the base plane.
    mpq_class p, q, dd, wu;
    mpq_class uu, ww; // |u|², |w|²
    KPoly a, b, c;
    KPoly discriminant; // b² − a·c
    bool throughApex; // (A − S) × u = 0
    int sense; // windowSense(A, B)
};
MeetingEquation meetingEquation(const Exact3 &S, const Exact3 &T, const Exact3 &A, const Exact3 &B);
// The same with w = A − S, the axis along d and the line A + t·u given by
// their directions, as the worked solution takes them (its u and v made
// whole), and the order of two roots given: that of the entries' B − A.
MeetingEquation meetingEquation(const Exact3 &w, const Exact3 &d, const Exact3 &A, const Exact3 &u, int sense);

// The sign of B − A along the coordinate the intersection window solves for,
// which orders two points as it does: its first point is the root with that
// sign before √Δ. The window reads the entries as doubles and solves for z,
// or y when the two z are the same double, or x: the first coordinate along
// which the two points' nearest doubles differ, where the exact difference
// has the same sign. Where all three are the same doubles, the window computes
// with the parallel to X through A and its points say nothing of this line:
// the order is then the line's own, along the first of z, y, x along which it
// moves, as if the window had read the entries exactly. 0 when A = B.
int windowSense(const Exact3 &A, const Exact3 &B);

// A root t = (α + σ√Δ)/γ, Δ the equation's discriminant, σ = −1, 0 or 1.
struct Root
{
    KPoly alpha;
    int sigma = 0;
    KPoly gamma;
};

// origin + t·step at a root: (n + m√Δ)/g, n and g of degree one at most. A
// coordinate of the point, or its height along the axis.
struct RootValue
{
    KPoly n;
    mpq_class m;
    KPoly g;

    static RootValue rational(const mpq_class &x) { return {KPoly::constant(x), 0, KPoly::constant(1)}; }
};
RootValue valueAt(const Root &root, const mpq_class &origin, const mpq_class &step);

// The exact sign of a polynomial in k at the cone's k.
using KSign = std::function<int(const KPoly &)>;

struct MeetingDecision
{
    Meeting meeting = Meeting::NoPoint;
    // One root (tangent, parallel, apex) or two in the order the intersection
    // window's formula lists them: first the one it writes with +√, the root
    // whose ±√ has the sign `sense` of the equation.
    std::vector<Root> roots;
};
MeetingDecision decideMeeting(const MeetingEquation &equation, const KSign &sign);

// The exact sign of value − v.
int compare(const RootValue &value, const mpq_class &v, const MeetingEquation &equation, const KSign &sign);
