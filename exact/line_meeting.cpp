// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/line_meeting.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The double nearest x, ties to even, as the calculation reads an entry
// (std::from_chars); an infinity beyond the largest double's reach.
double nearestDouble(const mpq_class &x)
{
    const double toward = mpq_get_d(x.get_mpq_t()); // rounded toward zero
    if (std::isinf(toward) || mpq_class(toward) == x)
        return toward;
    const double away = std::nextafter(toward, sgn(x) > 0 ? HUGE_VAL : -HUGE_VAL);
    // Half way to the next double, or to 2^1024 past the largest one.
    mpq_class next;
    if (std::isinf(away))
        mpz_ui_pow_ui(next.get_num_mpz_t(), 2, 1024);
    else
        next = away;
    const int side = cmp(abs(x), mpq_class((abs(mpq_class(toward)) + abs(next)) / 2));
    if (side == 0)
        return (std::bit_cast<std::uint64_t>(toward) & 1) == 0 ? toward : away;
    return side < 0 ? toward : away;
}

} // namespace

int windowSense(const Exact3 &A, const Exact3 &B)
{
    for (std::size_t i : {2, 1, 0})
        if (nearestDouble(A[i]) != nearestDouble(B[i]))
            return sgn(B[i] - A[i]);
    for (std::size_t i : {2, 1, 0})
        if (A[i] != B[i])
            return sgn(B[i] - A[i]);
    return 0;
}

MeetingEquation meetingEquation(const Exact3 &S, const Exact3 &T, const Exact3 &A, const Exact3 &B)
{
    return meetingEquation(A - S, T - S, A, B - A, windowSense(A, B));
}

MeetingEquation meetingEquation(const Exact3 &w, const Exact3 &d, const Exact3 &A, const Exact3 &u, int sense)
{
    MeetingEquation e;
    e.A = A;
    e.u = u;
    e.p = dot(u, d);
    e.q = dot(w, d);
    e.dd = dot(d, d);
    e.wu = dot(w, u);
    e.uu = dot(u, u);
    e.ww = dot(w, w);
    e.a = {e.p * e.p, -e.dd * e.uu, 0};
    e.b = {e.p * e.q, -e.dd * e.wu, 0};
    e.c = {e.q * e.q, -e.dd * e.ww, 0};
    // b² − a·c, whose constant term (p·q)² − p²·q² is 0.
    e.discriminant = {0, 2 * e.b.c0 * e.b.c1 - e.a.c0 * e.c.c1 - e.a.c1 * e.c.c0, e.b.c1 * e.b.c1 - e.a.c1 * e.c.c1};
    e.throughApex = isZero(cross(w, u));
    e.sense = sense;
    return e;
}

RootValue valueAt(const Root &root, const mpq_class &origin, const mpq_class &step)
{
    // origin + step·(α + σ√Δ)/γ = (origin·γ + step·α + step·σ√Δ)/γ
    return {origin * root.gamma + step * root.alpha, step * root.sigma, root.gamma};
}

MeetingDecision decideMeeting(const MeetingEquation &e, const KSign &sign)
{
    MeetingDecision decision;
    if (sign(e.a) == 0) {
        // f(t) = 2b·t + c: the line is parallel to a generator.
        if (sign(e.b) != 0) {
            decision.meeting = Meeting::ParallelToGenerator;
            decision.roots = {{KPoly{-e.c.c0, -e.c.c1, -e.c.c2}, 0, 2 * e.b}};
        } else {
            decision.meeting = sign(e.c) == 0 ? Meeting::LineOnCone : Meeting::NoPoint;
        }
        return decision;
    }
    if (e.throughApex) {
        // f(t) = a·(t − t₀)², the apex at t₀ = −(w·u)/|u|².
        decision.meeting = Meeting::Apex;
        decision.roots = {{KPoly::constant(-e.wu), 0, KPoly::constant(dot(e.u, e.u))}};
        return decision;
    }
    const int discriminant = sign(e.discriminant);
    if (discriminant == 0) {
        decision.meeting = Meeting::Tangent;
        decision.roots = {{KPoly{-e.b.c0, -e.b.c1, -e.b.c2}, 0, e.a}};
    } else if (discriminant > 0) {
        decision.meeting = Meeting::TwoPoints;
        const KPoly minusB{-e.b.c0, -e.b.c1, -e.b.c2};
        decision.roots.reserve(2);
        decision.roots.push_back({minusB, e.sense, e.a});
        decision.roots.push_back({minusB, -e.sense, e.a});
    }
    return decision;
}

int compare(const RootValue &value, const mpq_class &v, const MeetingEquation &equation, const KSign &sign)
{
    // sign(g)·sign(e + m√Δ) with e = n − v·g.
    const int sg = sign(value.g);
    const KPoly e = value.n - v * value.g;
    const int se = sign(e), sm = sgn(value.m);
    if (sm == 0)
        return sg * se;
    if (se == 0 || se == sm)
        return sg * sm;
    // Opposite signs: the larger of e² and m²Δ wins (Δ > 0 at two roots).
    return sg * se * sign(e * e - value.m * value.m * equation.discriminant);
}
