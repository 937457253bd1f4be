// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/calc_state.h"

#include <bit>
#include <cstdint>

// Compares values and moves entry texts between lists, `Entries` and the calculation state. The
// table `entryFields` drives the copies and the lookups, so its order is also the order of the
// lists.
bool operator==(const Value &a, const Value &b)
{
    // By bits, 0.0 and -0.0 differ, while a NaN equals a NaN of the same bits.
    if (a.isNumber() && b.isNumber())
        return std::bit_cast<std::uint64_t>(a.number()) == std::bit_cast<std::uint64_t>(b.number());
    return a.m_data == b.m_data;
}

Entries Entries::fromList(const QStringList &texts)
{
    Entries entries;
    // `value` gives an empty text past the end of a short list; surplus texts are ignored.
    for (std::size_t i = 0; i < entryFields.size(); ++i)
        entries.*entryFields[i].typed = texts.value(qsizetype(i));
    return entries;
}

QStringList Entries::toList() const
{
    QStringList texts;
    for (const EntryField &entry : entryFields)
        texts << this->*entry.typed;
    return texts;
}

void CalcState::storeEntries(const Entries &entries)
{
    // This also puts the typed angle back over the radians of an earlier run.
    for (const EntryField &entry : entryFields)
        this->*entry.stored = Value::text(entries.*entry.typed);
}

const EntryField *entryNamed(QStringView name)
{
    for (const EntryField &entry : entryFields) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

const EntryField *entryStoredIn(Value CalcState::*field)
{
    for (const EntryField &entry : entryFields) {
        if (entry.stored == field)
            return &entry;
    }
    return nullptr;
}

CalcState &Module1::state()
{
    static CalcState theState;
    return theState;
}
