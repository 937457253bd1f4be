// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"

#include "calculation/float_faults.h"
#include "calculation/number_texts.h"
#include "calculation/operand.h"

#include <mpfr.h>

// Turns the entry texts into the cone's ten coefficients, its axis vector and the line's
// direction. The work is done on a copy of the state, which replaces the caller's only once
// everything has been read and checked. Floating-point flags are watched along the way, so the
// cosine, computed by MPFR, puts them back as it found them. `equationTexts` then formats a
// computed state for display.
double correctlyRoundedCos(double x)
{
    // MPFR's own arithmetic may leave inexact or underflow flags behind; the
    // caller's watch over the flags must not see them.
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    // 53 bits is a double's own precision: the conversions in and out are exact and the only
    // rounding is that of `mpfr_cos`. These variables live on the stack and need no `mpfr_clear`.
    MPFR_DECL_INIT(argument, 53);
    MPFR_DECL_INIT(cosine, 53);
    mpfr_set_d(argument, x, MPFR_RNDN);
    mpfr_cos(cosine, argument, MPFR_RNDN);
    const double result = mpfr_get_d(cosine, MPFR_RNDN);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return result;
}

void ComputeConeEquation(const Entries &typed, CalcState &state)
{
    constexpr auto here = CalcError::Computation::ConeEquation;
    // An exception from any step below drops this copy and leaves `state` untouched.
    CalcState s = state;
    s.storeEntries(typed);

    const NumberFormat format;
    auto entry = [&](Value CalcState::*field) { return Operand(s, field, format, here); };
    const Operand xs = entry(&CalcState::XS), ys = entry(&CalcState::YS), zs = entry(&CalcState::ZS);
    const Operand xt = entry(&CalcState::XT), yt = entry(&CalcState::YT), zt = entry(&CalcState::ZT);
    const Operand angle = entry(&CalcState::Anglecone);
    const Operand xpta = entry(&CalcState::Xpta), ypta = entry(&CalcState::Ypta), zpta = entry(&CalcState::Zpta);
    const Operand xptb = entry(&CalcState::Xptb), yptb = entry(&CalcState::Yptb), zptb = entry(&CalcState::Zptb);

    // Each declaration below is evaluated in the order written, so the first
    // entry that does not read is the first one each step uses.
    double XT = xt.number(), XS = xs.number(), YT = yt.number(), YS = ys.number(), ZT = zt.number(), ZS = zs.number();
    FloatFaults::start(XT, XS, YT, YS, ZT, ZS);

    double DenomX = XT - XS, DenomY = YT - YS, DenomZ = ZT - ZS;
    double AxeNorm2 = DenomX * DenomX + DenomY * DenomY + DenomZ * DenomZ;
    // With S = (1,0,0) and T = (3,0,0), d is (2,0,0) and this gives -3 + 1 = -2.
    double MoinsSD = -(XT * XS) - YT * YS - ZT * ZS + XS * XS + YS * YS + ZS * ZS; // −S·d
    double M2XS = XS * -2, M2YS = YS * -2, M2ZS = ZS * -2;
    double NormS2 = XS * XS + YS * YS + ZS * ZS;
    // Not the double nearest to π: every angle goes through this value.
    double PiConst = 3.14159265358979;

    double halfAngle = angle.number();
    FloatFaults::pin(halfAngle);
    // The entry is the cone's total angle: 60 becomes 30 degrees, then about 0.5236 radians.
    halfAngle = halfAngle / 2;
    double h = (halfAngle / 180) * PiConst;

    const double cosine = correctlyRoundedCos(h);
    double cos2 = cosine * cosine;
    // Checked before the line's points are read, so a fault in the cone's own values comes up
    // ahead of an unreadable point.
    FloatFaults::check(here, DenomX, DenomY, DenomZ, AxeNorm2, MoinsSD, M2XS, M2YS, M2ZS, NormS2, h, cos2);
    double KCos = cos2 * AxeNorm2;

    // Left side minus right side of the cone's equation. For S at the origin, T = (0,0,2) and a
    // total angle of 90, `AxeNorm2` is 4 and `KCos` about 2, so the squares get -2, -2 and 2: Z² =
    // X² + Y².
    double CoefX2 = DenomX * DenomX - KCos, CoefY2 = DenomY * DenomY - KCos, CoefZ2 = DenomZ * DenomZ - KCos;
    double CoefXY = DenomY * (DenomX * 2), CoefXZ = DenomZ * (DenomX * 2), CoefYZ = DenomZ * (DenomY * 2);
    // The left side is (P·d + MoinsSD)², whose term in X is 2·MoinsSD·DenomX; the right side's is
    // M2XS·KCos, hence the subtraction.
    double CoefX = MoinsSD * (DenomX * 2) - M2XS * KCos;
    double CoefY = MoinsSD * (DenomY * 2) - M2YS * KCos;
    double CoefZ = MoinsSD * (DenomZ * 2) - M2ZS * KCos;
    double Cst = MoinsSD * MoinsSD - NormS2 * KCos;

    double Xptb = xptb.number(), Xpta = xpta.number(), Yptb = yptb.number(), Ypta = ypta.number(), Zptb = zptb.number(),
           Zpta = zpta.number();
    FloatFaults::pin(Xptb), FloatFaults::pin(Xpta), FloatFaults::pin(Yptb);
    FloatFaults::pin(Ypta), FloatFaults::pin(Zptb), FloatFaults::pin(Zpta);
    double DirX = Xptb - Xpta, DirY = Yptb - Ypta, DirZ = Zptb - Zpta;
    FloatFaults::check(here, KCos, CoefX2, CoefY2, CoefZ2, CoefXY, CoefXZ, CoefYZ, CoefX, CoefY, CoefZ, Cst, DirX, DirY,
                       DirZ);

    s.DenomX = DenomX, s.DenomY = DenomY, s.DenomZ = DenomZ;
    s.AxeNorm2 = AxeNorm2, s.MoinsSD = MoinsSD;
    s.M2XS = M2XS, s.M2YS = M2YS, s.M2ZS = M2ZS;
    s.NormS2 = NormS2, s.PiConst = PiConst;
    // Replaces the typed text by the half angle in radians, so this field no longer holds what the
    // user entered.
    s.Anglecone = h;
    s.KCos = KCos;
    s.CoefX2 = CoefX2, s.CoefY2 = CoefY2, s.CoefZ2 = CoefZ2;
    s.CoefXY = CoefXY, s.CoefXZ = CoefXZ, s.CoefYZ = CoefYZ;
    s.CoefX = CoefX, s.CoefY = CoefY, s.CoefZ = CoefZ, s.Cst = Cst;
    s.DirX = DirX, s.DirY = DirY, s.DirZ = DirZ;
    state = std::move(s);
}

QStringList equationTexts(const CalcState &s)
{
    const NumberFormat f;
    // Positions matter: ten coefficients, three apex coordinates, then three axis components.
    return {f.display(s.CoefX2), f.display(s.CoefY2), f.display(s.CoefZ2), f.display(s.CoefXY),
            f.display(s.CoefXZ), f.display(s.CoefYZ), f.display(s.CoefX),  f.display(s.CoefY),
            f.display(s.CoefZ),  f.display(s.Cst),    f.display(s.XS),     f.display(s.YS),
            f.display(s.ZS),     f.display(s.DenomX), f.display(s.DenomY), f.display(s.DenomZ)};
}
