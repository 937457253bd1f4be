// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few vector operations the 3D view needs, on plain triples of doubles.

#include "scene/cone_scene.h"

#include <cmath>
#include <optional>

namespace Vec {

inline Vec3 add(const Vec3 &a, const Vec3 &b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

inline Vec3 sub(const Vec3 &a, const Vec3 &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline Vec3 scale(const Vec3 &a, double k)
{
    return {a[0] * k, a[1] * k, a[2] * k};
}

inline Vec3 divide(const Vec3 &a, double k)
{
    return {a[0] / k, a[1] / k, a[2] / k};
}

inline double dot(const Vec3 &a, const Vec3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vec3 cross(const Vec3 &a, const Vec3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double norm(const Vec3 &a)
{
    return std::sqrt(dot(a, a));
}

inline bool isFinite(const Vec3 &a)
{
    return std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(a[2]);
}

// The unit vector from `from` to `to`, for any finite coordinates: halving
// first keeps the difference finite (1E308 − (−1E308) is not), and dividing by
// the largest component before squaring keeps 1E-200 from vanishing.
// Nothing when the two points are one.
inline std::optional<Vec3> direction(const Vec3 &from, const Vec3 &to)
{
    Vec3 d{};
    double largest = 0;
    for (int i = 0; i < 3; ++i) {
        d[i] = to[i] / 2 - from[i] / 2;
        largest = std::fmax(largest, std::fabs(d[i]));
    }
    if (!(largest > 0) || !std::isfinite(largest)) {
        // Two distinct points closer than the smallest double halved: their
        // own difference is exact.
        d = sub(to, from);
        largest = std::fmax(std::fabs(d[0]), std::fmax(std::fabs(d[1]), std::fabs(d[2])));
        if (!(largest > 0) || !std::isfinite(largest))
            return std::nullopt;
    }
    // Dividing (not multiplying by 1 / largest, which is infinite for the
    // smallest doubles) leaves the largest component at exactly ±1.
    d = divide(d, largest);
    return divide(d, norm(d));
}

// Two unit vectors that make a right-handed frame with the unit vector `n`.
// Crossing with the world axis least aligned with `n` keeps the cross product
// far from zero.
inline void perpendicularPair(const Vec3 &n, Vec3 &u, Vec3 &v)
{
    int least = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(n[i]) < std::fabs(n[least]))
            least = i;
    Vec3 axis{};
    axis[least] = 1;
    u = cross(n, axis);
    u = divide(u, norm(u));
    v = cross(n, u);
}

} // namespace Vec
