// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/latex_sheet.h"

// The LaTeX sheets' content as an OpenDocument text (--format odt), for a
// teacher who has LibreOffice and no TeX: the same exercises, questions,
// barème, « Réponses » table, worked solutions and pages per pupil, from
// the same model (sheet_content.h). Formulas are LibreOffice Math objects
// (MathML), so that a double click edits them; text is set in the
// document's own paragraph styles (« Exercice », « Question », « Corrigé »,
// …), so that restyling one restyles the sheet; figures are SVG pictures
// drawn from the TikZ figures' layout, beside their statement. A4, the
// LaTeX sheets' margins, a new page for each pupil and before the corrigé.
//
// The document is built in memory and written by `save` once the last case
// is in.
class OdtSheet : public ClassSheet
{
public:
    // Checks that `path` may be replaced before any case is computed;
    // throws OdtError (French) when it may not.
    virtual void reserve(const QString &path) = 0;
    // Writes the document to the reserved file whole, or throws OdtError
    // (French) and leaves nothing there.
    virtual void save() = 0;
};
std::unique_ptr<OdtSheet> makeOdtSheet(const Options &options);
