// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sheets' own formulas (statements, answers, guided questions), which
// the sheet's model still writes in LaTeX, read back into MathML for the
// OpenDocument sheets: the small part of TeX's mathematics they use (\frac,
// \sqrt, ^ and _, \vec and \overrightarrow, \left( … \right), cases, a few
// named signs, {,} for the decimal comma). The worked solution's formulas do
// not come through here: they are set from their trees (Solution::mathmlOf).

#include <QString>
#include <QStringView>

namespace SheetMath {

// A formula as a MathML <math> element, as an OpenDocument formula holds
// it. A sign it does not know is set as its name, never dropped.
QString mathmlFromLatex(QStringView latex);

} // namespace SheetMath
