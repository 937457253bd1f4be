// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact_geometry.h"

#include <cstdint>
#include <limits>

namespace {

// GCC's and Clang's 128-bit integers.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

UWide gcd(UWide a, UWide b)
{
    while (b != 0) {
        const UWide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// x's numerator and denominator, where they fit 32 bits: the products of
// two then fit 64, and a common denominator of three such products, and the
// numerators over it, fit 128 bits or are caught overflowing.
bool small(const mpq_class &x, std::int64_t &num, std::uint64_t &den)
{
    if (!mpz_fits_sint_p(x.get_num_mpz_t()) || !mpz_fits_uint_p(x.get_den_mpz_t()))
        return false;
    num = mpz_get_si(x.get_num_mpz_t());
    den = mpz_get_ui(x.get_den_mpz_t());
    return true;
}

// The sum in 128-bit integers, or false where something does not fit.
bool smallSum(std::initializer_list<Product> terms, mpq_class &sum)
{
    constexpr std::size_t most = 3;
    if (terms.size() > most)
        return false;
    Wide nums[most];
    UWide dens[most];
    UWide common = 1;
    std::size_t n = 0;
    for (const Product &p : terms) {
        std::int64_t an = 0, bn = 0;
        std::uint64_t ad = 0, bd = 0;
        if (!small(p.a, an, ad) || !small(p.b, bn, bd))
            return false;
        nums[n] = Wide(an) * bn * p.sign;
        dens[n] = UWide(ad) * bd;
        // common = lcm(common, dens[n])
        const UWide step = dens[n] / gcd(common, dens[n]);
        if (__builtin_mul_overflow(common, step, &common))
            return false;
        ++n;
    }
    Wide total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const UWide scale = common / dens[i];
        if (scale > UWide(std::numeric_limits<Wide>::max()))
            return false;
        Wide scaled = 0;
        if (__builtin_mul_overflow(nums[i], Wide(scale), &scaled) || __builtin_add_overflow(total, scaled, &total))
            return false;
    }
    const bool negative = total < 0;
    UWide magnitude = negative ? UWide(0) - UWide(total) : UWide(total);
    const UWide divisor = gcd(magnitude, common);
    magnitude /= divisor;
    common /= divisor;
    if (magnitude > std::numeric_limits<long>::max() || common > std::numeric_limits<unsigned long>::max())
        return false;
    mpq_set_si(sum.get_mpq_t(), negative ? -long(magnitude) : long(magnitude), static_cast<unsigned long>(common));
    return true;
}

} // namespace

mpq_class sumOfProducts(std::initializer_list<Product> terms)
{
    mpq_class sum;
    if (smallSum(terms, sum))
        return sum;
    sum = 0;
    for (const Product &p : terms) {
        if (p.sign < 0)
            sum -= p.a * p.b;
        else
            sum += p.a * p.b;
    }
    return sum;
}
