// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The verification on each boundary between two kinds of meeting (tangent,
// parallel to a generator, through the apex, on the cone, on the base
// circle), built from whole numbers, then pushed off it by ±10^−k for k up
// to 100: the kind it finds is the one an exact computation of this test's
// own gives, on rationals and on numbers r + s√m. The test shares nothing
// with the core but the entries: it puts the line into the cone's equation
// by three values of the quadric, not by the core's coefficients.

#include "calculation/cone_equation.h"
#include "exact/exact.h"
#include "verification/verification.h"
#include "core_test_support.h"

#include <QTest>

#include <gmpxx.h>

using namespace testing;

Q_DECLARE_METATYPE(mpq_class)

namespace {

// r + s√m, m not a square (or s = 0).
struct Surd
{
    mpq_class r, s;
};

struct Field
{
    long m = 1;

    Surd add(const Surd &x, const Surd &y) const { return {x.r + y.r, x.s + y.s}; }
    Surd sub(const Surd &x, const Surd &y) const { return {x.r - y.r, x.s - y.s}; }
    Surd mul(const Surd &x, const Surd &y) const { return {x.r * y.r + x.s * y.s * m, x.r * y.s + x.s * y.r}; }
    int sign(const Surd &x) const
    {
        const int a = sgn(x.r), b = sgn(x.s);
        if (b == 0)
            return a;
        if (a == 0 || a == b)
            return b;
        const mpq_class r2 = x.r * x.r, s2m = x.s * x.s * m;
        return r2 > s2m ? a : r2 < s2m ? b : 0;
    }
};

using Q3 = std::array<mpq_class, 3>;

Q3 plus(const Q3 &x, const Q3 &y, const mpq_class &t = 1)
{
    return {x[0] + t * y[0], x[1] + t * y[1], x[2] + t * y[2]};
}
mpq_class dotOf(const Q3 &x, const Q3 &y)
{
    return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
}
Q3 crossOf(const Q3 &x, const Q3 &y)
{
    return {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
}

// A cone of whole apex and axis, and k = cos²(half angle) in Q(√m).
struct Cone
{
    const char *name;
    Q3 S, d;
    const char *angle;
    Surd k;
    long m;
    Q3 generator; // whole, on the cone from S; zero where k is irrational
};

const Cone cones[] = {
    {"90-axis-z", {0, 0, 0}, {0, 0, 1}, "90", {mpq_class(1, 2), 0}, 1, {1, 0, 1}},
    {"90-oblique", {1, 2, 3}, {1, 2, 2}, "90", {mpq_class(1, 2), 0}, 1, {1, 1, 0}},
    // (v·d)² = (1/4)|d|²|v|² for d = (1, 1, 0), v = (1, 0, 1).
    {"120-oblique", {-2, 1, 0}, {1, 1, 0}, "120", {mpq_class(1, 4), 0}, 1, {1, 0, 1}},
    // cos 45° = √2/2, cos 30° = √3/2, cos 36° = (1 + √5)/4.
    {"45", {1, -1, 2}, {0, 0, 3}, "45", {mpq_class(1, 2), mpq_class(1, 4)}, 2, {}},
    {"30", {0, 0, 0}, {2, 1, 0}, "30", {mpq_class(1, 2), mpq_class(1, 4)}, 3, {}},
    {"36", {0, 1, 0}, {0, 0, 1}, "36", {mpq_class(5, 8), mpq_class(1, 8)}, 5, {}},
    // k of degree 3 or more: no exact sign here, so only lines parallel to
    // the axis, which meet a cone twice unless they pass its apex.
    {"50", {0, 0, 0}, {0, 1, 1}, "50", {}, 0, {}},
    {"37.5", {1, 1, 1}, {1, 0, 0}, "37.5", {}, 0, {}},
};

enum class Boundary { Tangent, Parallel, Apex, OnCone, BaseCircle };

// The exact decimal text of a rational whose denominator divides a power of ten.
QString decimal(const mpq_class &x)
{
    mpz_class scale = 1;
    int places = 0;
    while (mpz_divisible_p(scale.get_mpz_t(), x.get_den_mpz_t()) == 0) {
        scale *= 10;
        ++places;
    }
    const mpz_class whole = abs(x.get_num()) * (scale / x.get_den());
    QString digits = QString::fromStdString(whole.get_str()).rightJustified(places + 1, u'0');
    if (places > 0)
        digits.insert(digits.size() - places, u'.');
    return (sgn(x) < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString triple(const Q3 &v)
{
    return decimal(v[0]) + u' ' + decimal(v[1]) + u' ' + decimal(v[2]);
}

// The kind, from f(t) = F(A + t·u) = a·t² + b·t + c with F the cone's
// equation, a, b and c from F at A and A ± u.
Meeting expectedKind(const Cone &cone, const Q3 &A, const Q3 &B)
{
    const Field field{cone.m};
    const Q3 u = plus(B, A, -1);
    const mpq_class dd = dotOf(cone.d, cone.d);
    auto F = [&](const Q3 &P) {
        const Q3 w = plus(P, cone.S, -1);
        const mpq_class h = dotOf(w, cone.d);
        return field.sub({h * h, 0}, field.mul(cone.k, {dd * dotOf(w, w), 0}));
    };
    const Surd f0 = F(A), f1 = F(plus(A, u)), fm = F(plus(A, u, -1));
    const Surd half{mpq_class(1, 2), 0};
    const Surd a = field.sub(field.mul(half, field.add(f1, fm)), f0), b = field.mul(half, field.sub(f1, fm)), c = f0;
    if (field.sign(a) == 0)
        return field.sign(b) != 0 ? Meeting::ParallelToGenerator
            : field.sign(c) == 0  ? Meeting::LineOnCone
                                  : Meeting::NoPoint;
    const Q3 toApex = plus(cone.S, A, -1);
    if (crossOf(toApex, u) == Q3{0, 0, 0})
        return Meeting::Apex;
    const int disc = field.sign(field.sub(field.mul(b, b), field.mul({4, 0}, field.mul(a, c))));
    return disc == 0 ? Meeting::Tangent : disc > 0 ? Meeting::TwoPoints : Meeting::NoPoint;
}

} // namespace

class TstVerificationBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pushedOff_data();
    void pushedOff();
};

void TstVerificationBoundaries::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TstVerificationBoundaries::pushedOff_data()
{
    QTest::addColumn<int>("cone");
    QTest::addColumn<int>("boundary");
    const char *names[] = {"tangent", "parallel", "apex", "on-cone", "base-circle"};
    for (int i = 0; i < int(std::size(cones)); ++i)
        for (int b = 0; b < 5; ++b) {
            const bool generators = cones[i].generator != Q3{0, 0, 0};
            if (generators || Boundary(b) == Boundary::Apex)
                QTest::addRow("%s/%s", cones[i].name, names[b]) << i << b;
        }
}

void TstVerificationBoundaries::pushedOff()
{
    QFETCH(int, cone);
    QFETCH(int, boundary);
    const Cone &c = cones[cone];
    const Q3 &S = c.S, &d = c.d, &v = c.generator;
    const Q3 w = crossOf(v, d); // across the cone's surface along v
    const mpq_class dd = dotOf(d, d);
    const bool exactK = c.m != 0;

    for (int k = 0; k <= 100; ++k) {
        for (int side : {-1, 1}) {
            if (k == 0 && side < 0)
                continue; // k = 0 is the boundary itself
            mpq_class delta = 0;
            if (k > 0) {
                mpz_class power;
                mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(k));
                delta = mpq_class(side, power);
            }
            Q3 A, B;
            switch (Boundary(boundary)) {
            case Boundary::Tangent: // at S + v, along the tangent plane, then moved along the axis
                A = plus(plus(plus(S, v), w, -1), d, delta);
                B = plus(plus(S, v), w);
                break;
            case Boundary::Parallel: // to v through a point of the axis, then turned a little
                A = plus(S, d);
                B = plus(plus(A, v), w, delta);
                break;
            case Boundary::Apex: // through S (along the axis where k is irrational), then moved across
                if (exactK) {
                    const Q3 r = plus(d, crossOf(d, Q3{3, 1, 2}));
                    const Q3 across = crossOf(d, Q3{1, 2, 3});
                    A = plus(plus(S, r, -1), across, delta);
                    B = plus(S, r);
                } else {
                    const Q3 across = crossOf(d, Q3{1, 2, 3});
                    A = plus(plus(S, d, -1), across, delta);
                    B = plus(plus(S, d), across, delta);
                }
                break;
            case Boundary::OnCone: // a generator, then turned a little
                A = plus(S, v);
                B = plus(plus(S, v, 2), w, delta);
                break;
            case Boundary::BaseCircle: // tangent at a point of the base circle moved along its generator
            {
                const mpq_class lambda = dd / dotOf(v, d) + delta;
                const Q3 P = plus(S, v, lambda);
                A = plus(P, w, -1);
                B = plus(P, w);
                break;
            }
            }
            const Entries typed
                = entries(triple(S), triple(plus(S, d)), QString::fromLatin1(c.angle), triple(A), triple(B));
            CalcState state;
            ComputeConeEquation(typed, state);
            const Verification verification = verify(typed, state);
            const Meeting expected = exactK ? expectedKind(c, A, B) : delta == 0 ? Meeting::Apex : Meeting::TwoPoints;
            const QByteArray where
                = QStringLiteral("k = %1, side %2: %3").arg(k).arg(side).arg(verification.text).toUtf8();
            QVERIFY2(verification.meeting == expected, where.constData());
            // The case is on its boundary exactly when it is not pushed.
            const Meeting onBoundary[] = {Meeting::Tangent, Meeting::ParallelToGenerator, Meeting::Apex,
                                          Meeting::LineOnCone, Meeting::Tangent};
            if (Boundary(boundary) != Boundary::BaseCircle)
                QVERIFY2((expected == onBoundary[boundary]) == (delta == 0), where.constData());
            else
                QVERIFY2(expected == Meeting::Tangent, where.constData());
            if (Boundary(boundary) == Boundary::BaseCircle) {
                // On the finite cone up to the base circle included.
                QVERIFY2(verification.points.size() == 1, where.constData());
                QVERIFY2(verification.points[0].onFiniteCone == (delta <= 0), where.constData());
            }
            if (const std::optional<ExactSolution> exact = exactSolution(typed)) {
                QVERIFY2(exact->points.size() == verification.points.size(), where.constData());
                QVERIFY2((exact->meeting == LineMeeting::LineOnSurface) == (expected == Meeting::LineOnCone),
                         where.constData());
            }
        }
    }
}

QTEST_APPLESS_MAIN(TstVerificationBoundaries)
#include "tst_verification_boundaries.moc"
