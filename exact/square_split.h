// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gmpxx.h>

// n = root²·radicand for a whole n > 0, the square part taken out of the
// root by factoring n: every prime below 2^20 is divided out, and what is
// left, whose prime factors are then all above 2^20, is known square-free
// below 2^60 unless it is a square (one prime, two distinct primes or the
// square of one), and beyond it is split further by square roots, a
// primality test and Pollard's rho with a fixed number of steps.
//
// Entries may have thousands of digits, so the search is bounded: a part it
// cannot factor within its steps, or too large to try, stays under the root
// as it is and `complete` says so. The value is exact either way, only
// perhaps not fully reduced. The same n always gives the same split.
struct SquareSplit
{
    mpz_class root;
    mpz_class radicand;
    // The radicand is known to be free of square factors.
    bool complete = true;
};
SquareSplit splitSquare(const mpz_class &n);
