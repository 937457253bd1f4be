// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/index_permutation.h"

IndexPermutation::IndexPermutation(std::uint64_t size, std::uint64_t key)
    : m_size(size)
{
    // 2·halfBits bits cover [0; size): at most four times size, so the walk
    // below takes fewer than four steps on average.
    while (m_halfBits < 32 && (std::uint64_t(1) << (2 * m_halfBits)) < size)
        ++m_halfBits;
    m_mask = (std::uint64_t(1) << m_halfBits) - 1;
    std::uint64_t k = key;
    for (std::uint64_t &roundKey : m_keys) {
        k = mix64(k);
        roundKey = k;
    }
}

std::uint64_t IndexPermutation::scramble(std::uint64_t x) const
{
    std::uint64_t left = x >> m_halfBits, right = x & m_mask;
    for (const std::uint64_t roundKey : m_keys) {
        const std::uint64_t next = left ^ (mix64(right ^ roundKey) & m_mask);
        left = right;
        right = next;
    }
    return (left << m_halfBits) | right;
}

std::uint64_t IndexPermutation::operator()(std::uint64_t i) const
{
    // Each step is a bijection of the covering range, so the walk from a
    // point inside [0; size) comes back inside it, and distinct starts end
    // at distinct points.
    std::uint64_t x = scramble(i);
    while (x >= m_size)
        x = scramble(x);
    return x;
}
