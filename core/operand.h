#pragma once

#include "calc_state.h"

// A field of the calculation state read as a number once, up front. A text
// that does not read fails only where the computation first uses it, so that
// a bad entry is reported at the step that needs it.
class Operand
{
public:
    Operand(const Value &value, const char *field, const NumberFormat &format,
            CalcError::Computation computation)
        : m_value(value), m_field(field), m_computation(computation)
    {
        if (value.isNumber())
            m_number = value.number();
        else if (value.isText())
            m_number = format.read(value.text());
    }

    double number() const
    {
        if (!m_number)
            throw CalcError::notANumber(m_computation, QString::fromLatin1(m_field),
                                        m_value.isText() ? m_value.text() : QString());
        return *m_number;
    }

private:
    const Value &m_value;
    const char *m_field;
    CalcError::Computation m_computation;
    std::optional<double> m_number;
};
