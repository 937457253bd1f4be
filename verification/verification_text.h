// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French wording of the verification: its fixed sentences, and numbers
// and points written as the windows write them. Private to the core.

#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "verification/real.h"
#include "verification/verification.h"

namespace Wording {

// What the intersection window shows, told apart by its status texts.
enum class Shows { TwoPoints, Linear, DoubleRoot, NoEquation, NoPoint };

// Numbers at 15 significant digits in the user's locale, as the windows write
// them, also beyond the double range; points as "(x ; y ; z)".
class Writer final
{
public:
    explicit Writer(const QLocale &locale);

    const NumberFormat &format() const { return m_format; }
    QString number(const Real &x) const;
    QString point(const Real3 &v) const;
    QString point(const Point3 &v) const;
    static QString point(const std::array<QString, 3> &texts);

private:
    Q_DISABLE_COPY_MOVE(Writer)

    QLocale m_locale;
    NumberFormat m_format;
};

QString angles(const Writer &writer, const Real &total, const Real &half);
QString angleReduced(const QString &typed, const QString &reduced);
QString degenerate(Degenerate degenerate);
QString meeting(Meeting meeting, Degenerate degenerate);
// Where a true point lies: its nappe, and whether it is on the finite cone.
// The worked solution ends on the same words.
QString nappeWords(const TruePoint &point, Meeting meeting);
QString truePoint(int index, const QString &at, const TruePoint &point, Meeting meeting);
QString shownPoint(int index, const ShownPoint &point, const QString &residual, const QString &truePoint);
QString windowFailed();
QString windowTakesXParallel();
// The window says `shows` where the line truly meets the cone as `meeting`;
// `restsOnZero` when the true kind hangs on an exact zero.
QString windowDisagrees(Shows shows, const IntersectionTexts &texts, Meeting meeting, Degenerate degenerate,
                        bool restsOnZero);

} // namespace Wording
