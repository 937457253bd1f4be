// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/class_versions.h"
#include "calc/marking_scheme.h"
#include "calc/options.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// The teacher's record of a class (--classe): what remakes every version of
// its sujets, the class's seed and generation, the options that set its
// sheets (--guide, --decimales, --bareme, --locale) and each version's
// number, code and pupil. It never goes to a pupil: with the seed anyone
// remakes the answer keys. A JSON object whose first member names the
// program and whose second gives the format's number; everything in it is
// checked on reading, against what the program itself would have written
// (each code is remade from the seed and must be the one recorded), so that
// a hand-edited or foreign file is refused with a French message rather than
// marking pupils against other exercises.

// A record could not be read or written: `message` says why, in French,
// naming the file.
struct RecordError
{
    QString message;
};

class ClassRecord final
{
public:
    // The most exercises a recorded sujet may hold: far beyond any paper,
    // and few enough that remaking the last of them takes no time.
    static constexpr std::uint64_t largestExerciseCount = 1000;

    // The run that writes the sujets: --generer with --versions or --eleves
    // (the pupils' file read again for their names).
    static ClassRecord fromOptions(const Options &options);
    // Throws RecordError.
    static ClassRecord read(const QString &path);
    // Through OutputFile: whole or not at all. Throws RecordError.
    void write(const QString &path) const;

    const std::vector<SheetVersion> &versions() const { return m_versions; }
    // The version named by its code ("DJA-07", case-insensitive, spaces
    // trimmed, its number with or without its leading zeros) or by its
    // pupil's name (as the sheets print it, case and
    // accents as typed); nullptr when none, or when two pupils share the name
    // (`sharedName` then says so).
    const SheetVersion *find(QStringView codeOrName) const;
    bool sharedName(QStringView name) const;
    // That version's exercises.
    Generation versionGeneration(const SheetVersion &version) const;
    // The options its sheets were made with: the generation, --guide,
    // --decimales, --bareme, --locale, the number of versions.
    Options sheetOptions() const;
    MarkingScheme scheme() const;
    std::uint64_t exerciseCount() const { return m_generation.count; }
    int questions() const { return m_guided ? 6 : 3; }
    int decimals() const { return m_decimals; }
    bool guided() const { return m_guided; }
    // "KQF": the letters every code of this class starts with.
    QString codeLetters() const;

private:
    ClassRecord() = default;

    Generation m_generation; // the class's: its seed is the class seed
    bool m_guided = false;
    int m_decimals = 3;
    std::optional<std::vector<int>> m_marks; // quarters per question
    QString m_localeName;
    std::vector<SheetVersion> m_versions;
};
