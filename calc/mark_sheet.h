// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class ClassMarks;

// --notes: the class's marks as a CSV file that LibreOffice Calc opens as
// it is, in French: UTF-8 with a byte order mark, fields separated by « ; »,
// numbers with a decimal comma. The rules first, one a row; then a row per
// pupil (name, code, the points of each question, the total, the barème's
// total); then a row per question with the class's mean.
QString markSheetCsv(const ClassMarks &marks);

// A text typed by a user (a pupil's name) as a field that a spreadsheet
// shows as that text: quoted as csvField does, and, when it starts with a
// sign that would make it a formula (=, +, -, −, @, a tab or a carriage
// return), preceded by an apostrophe.
QString csvTextField(const QString &text);

// The file written whole or not at all; throws FileError.
void writeTextFile(const QString &path, const QString &text);
