// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/square_split.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Every prime below it is divided out first: a few hundred microseconds on a
// discriminant of forty digits, and what is left below its cube is settled
// without any search.
constexpr unsigned long trialBound = 1ul << 20;
constexpr unsigned long settledBelowBits = 60; // trialBound³ = 2^60

// Parts larger than this are neither tested for primality nor searched: a
// primality test alone would take a second at ten thousand digits.
constexpr std::size_t largestSearchedBits = 2048;

// The work allowed to the rho search over one split, in steps on a number of
// a few limbs (a tenth of a microsecond each); a step on a number of n limbs
// counts 1 + n²/8, as GMP's products and remainders grow. A few milliseconds
// at most, spent again on every case of a sheet whose discriminant has two
// large factors: it finds any prime factor below about 10^8, and most below
// 10^9.
constexpr long searchBudget = 1l << 16;

const std::vector<std::uint32_t> &oddPrimes()
{
    static const std::vector<std::uint32_t> primes = [] {
        // Odd numbers only: index i stands for 2i + 1.
        std::vector<std::uint8_t> composite(trialBound / 2, 0);
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 1; i < trialBound / 2; ++i) {
            if (composite[i])
                continue;
            const std::uint64_t p = 2 * i + 1;
            found.push_back(std::uint32_t(p));
            for (std::uint64_t j = p * p / 2; j < trialBound / 2; j += p)
                composite[j] = 1;
        }
        return found;
    }();
    return primes;
}

enum class Kind {
    Prime, // a prime, or as good as one: a probable prime
    SquareFree, // one prime or two distinct ones
    Unknown, // beyond the search
};

struct Part
{
    mpz_class value;
    unsigned long exponent;
    Kind kind;
};

class Search final
{
public:
    // A factor of m other than 1 and m, for an odd m that is neither a prime
    // nor a square, by Pollard's rho with Brent's cycle finding and the
    // differences multiplied together between two gcds; nothing once the
    // budget is spent.
    std::optional<mpz_class> factorOf(const mpz_class &m)
    {
        const long limbs = long(mpz_size(m.get_mpz_t()));
        const long stepCost = 1 + limbs * limbs / 8;
        constexpr unsigned long batch = 64;
        mpz_class x, y, ys, q, g, difference;
        for (unsigned long c = 1; m_budget > 0; ++c) {
            auto step = [&](mpz_class &v) {
                mpz_mul(v.get_mpz_t(), v.get_mpz_t(), v.get_mpz_t());
                mpz_add_ui(v.get_mpz_t(), v.get_mpz_t(), c);
                mpz_mod(v.get_mpz_t(), v.get_mpz_t(), m.get_mpz_t());
            };
            y = 2;
            q = 1;
            g = 1;
            for (unsigned long r = 1; g == 1; r *= 2) {
                if (m_budget < long(r) * stepCost)
                    return std::nullopt;
                m_budget -= long(r) * stepCost;
                x = y;
                for (unsigned long i = 0; i < r; ++i)
                    step(y);
                for (unsigned long done = 0; done < r && g == 1 && m_budget > 0; done += batch) {
                    ys = y;
                    const unsigned long count = std::min(batch, r - done);
                    for (unsigned long i = 0; i < count; ++i) {
                        step(y);
                        mpz_sub(difference.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
                        mpz_mul(q.get_mpz_t(), q.get_mpz_t(), difference.get_mpz_t());
                        mpz_mod(q.get_mpz_t(), q.get_mpz_t(), m.get_mpz_t());
                    }
                    m_budget -= long(count) * stepCost;
                    mpz_gcd(g.get_mpz_t(), q.get_mpz_t(), m.get_mpz_t());
                }
            }
            if (g == m) {
                // The batch held the factor and m itself: one step at a time
                // from its start, which the batch bounds.
                g = 1;
                for (unsigned long i = 0; i < batch && g == 1; ++i) {
                    step(ys);
                    mpz_sub(difference.get_mpz_t(), x.get_mpz_t(), ys.get_mpz_t());
                    mpz_gcd(g.get_mpz_t(), difference.get_mpz_t(), m.get_mpz_t());
                }
            }
            if (g != 1 && g != m)
                return g;
        }
        return std::nullopt;
    }

private:
    long m_budget = searchBudget;
};

// Splits the parts of `pending` until each is a prime, known square-free or
// beyond the search; every value there has no prime factor below trialBound.
std::vector<Part> factorParts(std::vector<Part> pending)
{
    Search search;
    std::vector<Part> parts;
    while (!pending.empty()) {
        Part part = std::move(pending.back());
        pending.pop_back();
        const mpz_ptr m = part.value.get_mpz_t();
        if (mpz_cmp_ui(m, 1) == 0)
            continue;
        if (mpz_perfect_square_p(m)) {
            mpz_sqrt(m, m);
            part.exponent *= 2;
            pending.push_back(std::move(part));
            continue;
        }
        // Below trialBound³, with every prime factor above trialBound, m has
        // two prime factors at most, distinct since m is not a square.
        if (mpz_sizeinbase(m, 2) <= settledBelowBits) {
            part.kind = Kind::SquareFree;
        } else if (mpz_sizeinbase(m, 2) > largestSearchedBits) {
            part.kind = Kind::Unknown;
        } else if (mpz_probab_prime_p(m, 24) != 0) { // Baillie–PSW: no composite known to pass
            part.kind = Kind::Prime;
        } else if (std::optional<mpz_class> factor = search.factorOf(part.value)) {
            pending.push_back({*factor, part.exponent, Kind::Unknown});
            pending.push_back({part.value / *factor, part.exponent, Kind::Unknown});
            continue;
        } else {
            part.kind = Kind::Unknown;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// The parts made pairwise coprime, their product unchanged: two parts with a
// common factor g become g, with both exponents, and what is left of each.
// Each step lowers the product of the values, so it ends.
void makeCoprime(std::vector<Part> &parts)
{
    auto better = [](Kind a, Kind b) { return std::min(a, b); }; // Prime < SquareFree < Unknown
    for (bool changed = true; changed;) {
        changed = false;
        mpz_class g;
        for (std::size_t i = 0; i < parts.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < parts.size() && !changed; ++j) {
                mpz_gcd(g.get_mpz_t(), parts[i].value.get_mpz_t(), parts[j].value.get_mpz_t());
                if (g == 1)
                    continue;
                Part a = parts[i], b = parts[j];
                parts.erase(parts.begin() + std::ptrdiff_t(j));
                parts.erase(parts.begin() + std::ptrdiff_t(i));
                parts.push_back({g, a.exponent + b.exponent, better(a.kind, b.kind)});
                for (Part *p : {&a, &b}) {
                    p->value /= g;
                    if (p->value != 1)
                        parts.push_back(std::move(*p));
                }
                changed = true;
            }
        }
    }
}

} // namespace

SquareSplit splitSquare(const mpz_class &n)
{
    SquareSplit split{1, 1, true};
    mpz_class rest = n;
    auto takeOut = [&](unsigned long p) {
        const unsigned long count = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(p).get_mpz_t());
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, count / 2);
        split.root *= power;
        if (count % 2 != 0)
            split.radicand *= p;
    };
    if (mpz_even_p(rest.get_mpz_t()))
        takeOut(2);
    // One remainder by a product of primes that fits a word, and the primes
    // tried on the remainder: a third of the long divisions. Once p³ exceeds
    // what is left, what is left has at most two prime factors.
    const std::vector<std::uint32_t> &primes = oddPrimes();
    bool settled = false;
    for (std::size_t i = 0; i < primes.size() && !settled;) {
        const unsigned long first = primes[i];
        if (mpz_cmp_ui(rest.get_mpz_t(), first * first * first) < 0) {
            settled = true;
            break;
        }
        unsigned long product = 1;
        std::size_t end = i;
        while (end < primes.size() && product <= ULONG_MAX / primes[end])
            product *= primes[end++];
        const unsigned long remainder = mpz_fdiv_ui(rest.get_mpz_t(), product);
        for (; i < end; ++i)
            if (remainder % primes[i] == 0)
                takeOut(primes[i]);
    }
    std::vector<Part> parts;
    if (settled || mpz_sizeinbase(rest.get_mpz_t(), 2) <= settledBelowBits) {
        if (mpz_perfect_square_p(rest.get_mpz_t())) {
            mpz_sqrt(rest.get_mpz_t(), rest.get_mpz_t());
            split.root *= rest;
        } else {
            split.radicand *= rest;
        }
        return split;
    }
    parts = factorParts({{rest, 1, Kind::Unknown}});
    makeCoprime(parts);
    for (const Part &part : parts) {
        mpz_class power;
        mpz_pow_ui(power.get_mpz_t(), part.value.get_mpz_t(), part.exponent / 2);
        split.root *= power;
        if (part.exponent % 2 != 0) {
            split.radicand *= part.value;
            if (part.kind == Kind::Unknown)
                split.complete = false;
        }
    }
    return split;
}
