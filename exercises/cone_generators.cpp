// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/cone_generators.h"

#include "exact/cone_k.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

int fourCosSquaredOfHalf(int angle)
{
    // Read once from the table of exact cos² values: the generator asks for
    // it in its inner loops.
    static const std::array<int, 181> quarters = [] {
        std::array<int, 181> table{};
        for (int a = 1; a < 180; ++a) {
            const ConeK k{mpq_class(a)};
            const mpq_class four = 4 * k.r();
            if (k.isRational() && four.get_den() == 1)
                table[std::size_t(a)] = int(four.get_num().get_si());
        }
        return table;
    }();
    return angle > 0 && angle < 180 ? quarters[std::size_t(angle)] : 0;
}

int wholeGcd(int a, int b)
{
    a = std::abs(a), b = std::abs(b);
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Whole3 primitive(const Whole3 &v)
{
    const int g = wholeGcd(wholeGcd(v[0], v[1]), v[2]);
    if (g <= 1)
        return v;
    return {v[0] / g, v[1] / g, v[2] / g};
}

ConeGenerators &ConeGenerators::shared()
{
    static ConeGenerators all;
    return all;
}

const std::vector<Whole3> &ConeGenerators::of(const Whole3 &d, int angle)
{
    const std::lock_guard lock(m_guard);
    // The cone depends on the axis's direction only.
    const Whole3 axis = primitive(d);
    const std::array<int, 4> key{axis[0], axis[1], axis[2], angle};
    if (const auto found = m_known.find(key); found != m_known.end())
        return found->second;

    // For each x and y, 4(g·d)² − 4k|d|²|g|² = 0 is a quadratic in z, whose
    // whole roots are the generators: L = x·d₀ + y·d₁, Q = x² + y²,
    //   (4d₂² − 4k|d|²) z² + 8L·d₂ z + (4L² − 4k|d|²Q) = 0.
    const long long k4dd
        = fourCosSquaredOfHalf(angle) * (1LL * axis[0] * axis[0] + 1LL * axis[1] * axis[1] + 1LL * axis[2] * axis[2]);
    std::vector<Whole3> generators;
    constexpr int n = largestComponent;
    const auto consider = [&](int x, int y, long long z) {
        if (z < -n || z > n)
            return;
        const Whole3 g{x, y, int(z)};
        const long long gd = 1LL * x * axis[0] + 1LL * y * axis[1] + z * axis[2];
        const long long gg = 1LL * x * x + 1LL * y * y + z * z;
        if (gd > 0 && 4 * gd * gd == k4dd * gg && wholeGcd(wholeGcd(x, y), g[2]) == 1)
            generators.push_back(g);
    };
    for (int x = -n; x <= n; ++x)
        for (int y = -n; y <= n; ++y) {
            const long long L = 1LL * x * axis[0] + 1LL * y * axis[1], Q = 1LL * x * x + 1LL * y * y;
            const long long a = 4LL * axis[2] * axis[2] - k4dd, b = 8 * L * axis[2], c = 4 * L * L - k4dd * Q;
            if (a == 0) {
                if (b != 0 && c % b == 0)
                    consider(x, y, -c / b);
                else if (b == 0 && c == 0)
                    for (int z = -n; z <= n; ++z)
                        consider(x, y, z);
                continue;
            }
            const long long D = b * b - 4 * a * c;
            if (D < 0)
                continue;
            long long r = std::llround(std::sqrt(double(D)));
            while (r * r > D)
                --r;
            while ((r + 1) * (r + 1) <= D)
                ++r;
            if (r * r != D)
                continue;
            if ((-b - r) % (2 * a) == 0)
                consider(x, y, (-b - r) / (2 * a));
            if (r != 0 && (-b + r) % (2 * a) == 0)
                consider(x, y, (-b + r) / (2 * a));
        }
    // The enumeration's order is fixed, and so is the stable sort's: the same
    // list on every machine.
    std::stable_sort(generators.begin(), generators.end(), [](const Whole3 &a, const Whole3 &b) {
        const auto size = [](const Whole3 &v) { return std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])}); };
        return size(a) < size(b);
    });
    return m_known.emplace(key, std::move(generators)).first->second;
}
