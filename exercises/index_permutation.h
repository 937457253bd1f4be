// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// A bijection of [0; size) onto itself, chosen by a key: the order in which
// a generator visits its candidates. Visiting 0, 1, 2 … through it meets each
// candidate once, in an order that looks random, with no memory of what was
// met: the exercises it yields are all different however many are asked.
//
// A balanced Feistel network over the smallest even number of bits that
// covers `size`, walked again while it lands beyond `size` ("cycle
// walking"); integer arithmetic only, so the same key gives the same order on
// every machine.
class IndexPermutation final
{
public:
    IndexPermutation(std::uint64_t size, std::uint64_t key);

    std::uint64_t size() const { return m_size; }
    // For i < size().
    std::uint64_t operator()(std::uint64_t i) const;

private:
    std::uint64_t scramble(std::uint64_t x) const;

    static constexpr int rounds = 6;
    std::uint64_t m_size;
    int m_halfBits = 1;
    std::uint64_t m_mask = 1;
    std::uint64_t m_keys[rounds];
};

// SplitMix64's finaliser: a fixed mixing of 64 bits into 64 bits, the
// generator's one source of randomness.
constexpr std::uint64_t mix64(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
