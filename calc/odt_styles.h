// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The OpenDocument sheets' XML around their text: the paragraph styles a
// teacher restyles the sheet by (« Titre de la feuille », « Exercice »,
// « Énoncé », « Question », « Réponse », « Corrigé », « Formule », …), the
// A4 page with the LaTeX sheets' 2 cm margins and its number at the foot,
// and the page breaks before a pupil's sujet and before the corrigé.
namespace OdtStyles {

// content.xml before and after the text's paragraphs and tables.
QString contentHead();
QString contentTail();
QString styles();
QString meta(const QString &generator);

} // namespace OdtStyles
