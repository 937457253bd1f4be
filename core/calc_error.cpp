/*
 * Builds the exception that carries a failed calculation. Both factories go through the private
 * constructor, which keeps the parts for callers and has describe join them into the what() text,
 * such as "intersection: overflow".
 */
#include "calc_error.h"

namespace {

const char *computationName(CalcError::Computation computation)
{
    return computation == CalcError::Computation::ConeEquation ? "cone equation" : "intersection";
}

const char *faultName(CalcError::Fault fault)
{
    switch (fault) {
    case CalcError::Fault::NotANumber: return "not a number";
    case CalcError::Fault::Overflow: return "overflow";
    case CalcError::Fault::InvalidOperation: return "invalid operation";
    case CalcError::Fault::DivisionByZero: return "division by zero";
    }
    return "fault";
}

std::string describe(CalcError::Computation computation, CalcError::Fault fault, const QString &field,
                     const QString &text)
{
    std::string what = std::string(computationName(computation)) + ": " + faultName(fault);
    // The field, not the text, decides whether an entry is named, so an empty entry still shows,
    // as ("").
    if (!field.isEmpty())
        what += " in " + field.toStdString() + " (\"" + text.toStdString() + "\")";
    return what;
}

} // namespace

// The base class is initialised before the members, so describe has to take the parameters, not
// m_field or m_text.
CalcError::CalcError(Computation computation, Fault fault, const QString &field, const QString &text)
    : std::runtime_error(describe(computation, fault, field, text))
    , m_computation(computation)
    , m_fault(fault)
    , m_field(field)
    , m_text(text)
{
}

CalcError CalcError::notANumber(Computation computation, const QString &field, const QString &text)
{
    return CalcError(computation, Fault::NotANumber, field, text);
}

CalcError CalcError::arithmetic(Computation computation, Fault fault)
{
    return CalcError(computation, fault, QString(), QString());
}
