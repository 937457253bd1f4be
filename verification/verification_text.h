// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French wording of the verification: its fixed sentences, and numbers
// and points written as the windows write them. Private to the core.

#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "exact/decimal_rounding.h"
#include "verification/verification.h"

namespace Wording {

// What the intersection window shows, told apart by its status texts.
enum class Shows { TwoPoints, Linear, DoubleRoot, NoEquation, NoPoint };

// Numbers at 15 significant digits in the user's locale, as the windows write
// them, also beyond the double range, but with the minus sign U+2212 of the
// exact values, which the text sets beside them: "−0,5", "1E−16"; points as
// "(x ; y ; z)".
class Writer final
{
public:
    explicit Writer(const QLocale &locale);

    const NumberFormat &format() const { return m_format; }
    // A number already rounded to 15 significant digits or fewer.
    QString number(const Decimal &x) const;
    // A rational, correctly rounded to 15 significant digits.
    QString rational(const mpq_class &x) const;
    static QString point(const std::array<QString, 3> &texts);
    // A number as the windows write it, with the minus sign U+2212 instead
    // of their hyphen-minus.
    static QString readingMinus(QString number);

private:
    Q_DISABLE_COPY_MOVE(Writer)

    QLocale m_locale;
    NumberFormat m_format;
};

QString angles(const QString &total, const QString &half);
QString angleReduced(const QString &typed, const QString &reduced);
QString degenerate(Degenerate degenerate);
QString meeting(Meeting meeting, Degenerate degenerate);
// Where a true point lies: its nappe, and whether it is on the finite cone.
// The worked solution ends on the same words.
QString nappeWords(const TruePoint &point, Meeting meeting);
QString truePoint(int index, const TruePoint &point, Meeting meeting);
// `distance` is the point's relative distance as written, empty when it has none.
QString shownPoint(int index, const ShownPoint &point, const QString &residual, const QString &distance);
QString windowFailed();
// With two equal points the window computes with the parallel to X through
// `at`, which meets the cone as `meeting` (nothing without a cone) at
// `points`; `judged` when the window shows points, judged on that line.
QString windowTakesXParallel(const QString &at, std::optional<Meeting> meeting, const QStringList &points, bool judged);
// The window says `shows` where the line truly meets the cone as `meeting`;
// `restsOnZero` when the true kind hangs on an exact equality that the
// window's rounding breaks.
QString windowDisagrees(Shows shows, const IntersectionTexts &texts, Meeting meeting, Degenerate degenerate,
                        bool restsOnZero);
// The window has no equation to solve (its t² and t terms are zero), rightly:
// the line lies on the cone, or misses it.
QString windowWithoutEquation(const IntersectionTexts &texts, Meeting meeting);

} // namespace Wording
