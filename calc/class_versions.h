// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/case_reader.h"
#include "calc/options.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

// One sujet per pupil (--versions, --eleves): every version has the same
// kinds, levels and barème, its own numbers from a seed of its own, and a
// short code that the pupil's sheet, its QR code and the answer key share.
struct SheetVersion
{
    std::uint64_t index = 0; // from 1
    std::uint64_t seed = 0;
    QString code;
    // The pupil's name as typed, or empty for a blank « Nom : » line.
    QString pupil;
};

// The seed of version `index` of the class made from `classSeed`: a mix of
// both, so that neighbouring versions share nothing and the same class
// always gets the same versions.
std::uint64_t versionSeed(std::uint64_t classSeed, std::uint64_t index);

// The exercises of a class's version `index` (from 1): the class's kinds,
// levels and count, each at the same place of every version, the numbers
// from the version's own seed.
Generation versionGeneration(const Generation &classGeneration, std::uint64_t index);

// "KQF-07": three letters from the class's seed, which keep two classes'
// sheets apart, and the version's number, as wide as the largest.
QString versionCode(std::uint64_t classSeed, std::uint64_t index, std::uint64_t count);

class PupilNames;
// Version `index` of `count` of the class made from `classSeed`, its pupil
// the next name of `pupils` (none: a blank « Nom : » line).
SheetVersion classVersion(std::uint64_t classSeed, std::uint64_t index, std::uint64_t count, PupilNames *pupils);

// The most pupils one run makes sujets for, as --versions allows.
inline constexpr std::uint64_t largestClass = 10000;
// The longest name, in characters: a few times the longest real one, and
// still on one line of a sujet's head.
inline constexpr qsizetype longestPupilName = 100;

// The pupils of --eleves, one a line, read as they are needed: blank lines
// and a byte order mark are left out, spaces around a name trimmed, and
// every run of spaces or tabs inside it made one space, as the sheets print
// it.
class PupilNames final
{
public:
    explicit PupilNames(const QString &path);
    Q_DISABLE_COPY_MOVE(PupilNames)

    // Nothing at the end of the file, when it cannot be read, or at a name
    // longer than `longestPupilName` (then `error()` says so).
    std::optional<QString> next();
    // Why the file cannot be read, or the name that is refused, in French;
    // empty otherwise.
    const QString &error() const { return m_error; }

private:
    QString m_path;
    LineSource m_source;
    QString m_error;
};

// How many pupils the file names, reading it once; nothing, with `error` in
// French, when it cannot be read, names nobody or more than `largestClass`,
// or holds a name longer than `longestPupilName`.
std::optional<std::uint64_t> countPupils(const QString &path, QString &error);

// A name as pdflatex sets it with T1 fonts and UTF-8 input: LaTeX's special
// characters escaped; a Latin letter beyond Latin-1 composed from TeX's own
// letters and accents (œ as \oe, ễ as \~{\^{e}}) inside `\glyphe`, so that
// the PDF gives the letter back when it is read or copied; a letter of a
// script the fonts lack written as its base Latin letter where it has one,
// otherwise as « ? ».
QString pupilNameLatex(QStringView name);
// The definition of `\glyphe{HEX}{LETTER}`: LETTER, which a PDF reader reads
// as the character of UTF-16 code units HEX (pdfTeX's ActualText).
extern const char *const glyphMacro;
