// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/calc_error.h"

#include "calculation/calc_state.h"

namespace {

// Anything but the cone equation reads as "intersection", so a third computation needs its own
// case.
const char *computationName(CalcError::Computation computation)
{
    return computation == CalcError::Computation::ConeEquation ? "cone equation" : "intersection";
}

const char *faultName(CalcError::Fault fault)
{
    switch (fault) {
    case CalcError::Fault::NotANumber:
        return "not a number";
    case CalcError::Fault::TooManyDigits:
        return "too many digits";
    case CalcError::Fault::Overflow:
        return "overflow";
    case CalcError::Fault::InvalidOperation:
        return "invalid operation";
    case CalcError::Fault::DivisionByZero:
        return "division by zero";
    }
    return "fault";
}

// Gives for instance: cone equation: not a number in XS ("abc"). Without an entry it stops after
// the fault.
std::string describe(CalcError::Computation computation, CalcError::Fault fault, const EntryField *entry,
                     const QString &text)
{
    std::string what = std::string(computationName(computation)) + ": " + faultName(fault);
    if (entry)
        what += std::string(" in ") + entry->name + " (\"" + text.toStdString() + "\")";
    return what;
}

} // namespace

// The base is built before the members, so its message comes from the parameters. `m_entry` keeps
// only the address: the entry must outlive the error, as those of `entryFields` do.
CalcError::CalcError(Computation computation, Fault fault, const EntryField *entry, const QString &text)
    : std::runtime_error(describe(computation, fault, entry, text))
    , m_computation(computation)
    , m_fault(fault)
    , m_entry(entry)
    , m_text(text)
{ }

// The entry comes by reference, so `entry()` is not null for this fault; `failureMessage` relies
// on it.
CalcError CalcError::notANumber(Computation computation, const EntryField &entry, const QString &text)
{
    return CalcError(computation, Fault::NotANumber, &entry, text);
}

CalcError CalcError::tooManyDigits(Computation computation, const EntryField &entry, const QString &text)
{
    return CalcError(computation, Fault::TooManyDigits, &entry, text);
}

// For the three arithmetic faults only, as `failureMessage` reads `entry()` without a test for the
// other two.
CalcError CalcError::arithmetic(Computation computation, Fault fault)
{
    return CalcError(computation, fault, nullptr, QString());
}
