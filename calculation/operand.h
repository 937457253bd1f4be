// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"
#include "calculation/number_texts.h"

// An entry of the calculation state read as a number once, up front. A text
// that does not read fails only where the computation first uses it, so that
// a bad entry is reported at the step that needs it.
class Operand
{
public:
    // `field` is one of the entries' fields (`entryFields`).
    Operand(const CalcState &state, Value CalcState::*field, const NumberFormat &format,
            CalcError::Computation computation)
        : m_entry(*entryStoredIn(field))
        , m_value(state.*field)
        , m_computation(computation)
    {
        if (m_value.isNumber())
            m_number = m_value.number();
        else if (m_value.isText())
            m_number = format.read(m_value.text());
    }

    double number() const
    {
        if (!m_number)
            throw CalcError::notANumber(m_computation, m_entry, m_value.isText() ? m_value.text() : QString());
        return *m_number;
    }

private:
    const EntryField &m_entry;
    const Value &m_value;
    CalcError::Computation m_computation;
    std::optional<double> m_number;
};
