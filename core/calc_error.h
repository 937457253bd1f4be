#pragma once

#include <QString>

#include <stdexcept>

// The one way a calculation fails: an entry whose text does not read as a
// number, or an arithmetic fault (overflow, invalid operation, division by
// zero). The screens catch it at the click and word it for the user.
class CalcError final : public std::runtime_error
{
public:
    enum class Fault { NotANumber, Overflow, InvalidOperation, DivisionByZero };
    enum class Computation { ConeEquation, Intersection };

    // `field` is the name of the calculation-state field, `text` what it held.
    static CalcError notANumber(Computation computation, const QString &field, const QString &text);
    static CalcError arithmetic(Computation computation, Fault fault);

    Fault fault() const { return m_fault; }
    Computation computation() const { return m_computation; }
    const QString &field() const { return m_field; }
    const QString &text() const { return m_text; }

private:
    CalcError(Computation computation, Fault fault, const QString &field, const QString &text);

    Computation m_computation;
    Fault m_fault;
    QString m_field;
    QString m_text;
};
