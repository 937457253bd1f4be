// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <stdexcept>

struct EntryField;

// The most digits an entry may hold, exponent included, for the exact values,
// the verification, the worked solution and the answer checker, which read
// it exactly: fifty times what a double keeps. Their work grows faster than
// the digits (thirteen entries of a thousand digits take about a tenth of a
// second, of ten thousand a minute); the windows' calculation itself reads
// entries of any length.
inline constexpr int mostExactDigits = 1000;

// The one way a calculation fails: an entry whose text does not read as a
// number, or has more digits than the exact values read, or an arithmetic
// fault (overflow, invalid operation, division by zero). The screens catch it
// at the click and word it for the user.
class CalcError final : public std::runtime_error
{
public:
    enum class Fault { NotANumber, TooManyDigits, Overflow, InvalidOperation, DivisionByZero };
    enum class Computation { ConeEquation, Intersection };

    // `text` is what the entry held.
    static CalcError notANumber(Computation computation, const EntryField &entry, const QString &text);
    static CalcError tooManyDigits(Computation computation, const EntryField &entry, const QString &text);
    static CalcError arithmetic(Computation computation, Fault fault);

    Fault fault() const { return m_fault; }
    Computation computation() const { return m_computation; }
    // The entry that does not read (one of `entryFields`), or null for an
    // arithmetic fault.
    const EntryField *entry() const { return m_entry; }
    const QString &text() const { return m_text; }

private:
    CalcError(Computation computation, Fault fault, const EntryField *entry, const QString &text);

    Computation m_computation;
    Fault m_fault;
    const EntryField *m_entry;
    QString m_text;
};
