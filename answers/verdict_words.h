// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The checker's words that hold no judgement: how a vector, the line and the
// number of points are named to a pupil or a teacher, and the sentences said
// alike in every case. What a verdict says of one answer is decided by the
// checker (answers/answer_check.cpp) with these words; the mistakes' general
// sentences are the catalogue's (answers/mistake.h).

#include "answers/cone_algebra.h"
#include "exact/line_meeting.h"

#include <QString>

#include <gmpxx.h>

namespace VerdictWords {

// Short and made of printable characters only, so that quoting it keeps the
// message readable and valid UTF-8 whatever was typed.
bool quotable(const QString &typed);

QString placesInWords(int places);

// « AB⃗/3 », « 2AB⃗ », « (2/3)AB⃗ »: a vector by its ratio to a segment's,
// never by coordinates, which might be a point's.
QString multipleText(const mpq_class &ratio, const QString &vector);

// « A + t·v⃗, v⃗ = AB⃗/3 », « B + t·AB⃗ ».
QString parametrisationText(const ConeAlgebra::Parametrisation &line, const mpq_class &vScale);

// « u⃗ = ST⃗/3 », « u⃗ = ST⃗ ».
QString axisText(const Exact3 &axis, const Exact3 &st);

// The x, y and z of the exact values' equation, which writes the
// equation window's capitals.
QString lowerUnknowns(QString text);

// How the line meets the cone, as the worked solution and the
// verification decide it.
QString countAnswer(Meeting meeting, const mpq_class &theta);

// The places are in the verdict already.
QString roundedSentence(bool exactPoint);

QString threeCoordinatesSentence();

QString offLineSentence();

QString mixedSignSentence();

QString mistakenConeSentence(const QString &sentence);

} // namespace VerdictWords
