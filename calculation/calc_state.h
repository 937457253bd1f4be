// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The calculation the four windows show, the first of the program's engines.
// It builds on Qt Core (the locale's number notation) and on MPFR for a
// correctly rounded cosine, and on nothing else of the program; the exact
// values and the verification build on it.
//
// The user's thirteen entry texts go into the one calculation state
// (`Module1::state()`), exactly as typed. `ComputeConeEquation` reads them as
// numbers in the user's locale and leaves in the state the ten coefficients of
// the conical surface, the axis vector and the line's direction;
// `ComputeIntersection` then solves the line against that surface and returns
// six display texts. Every field is a `Value`: empty, a text as typed, or a
// double. A computation either succeeds and stores all it computed, or throws
// a `CalcError` and leaves the state as it was before the call.

#include "calculation/calc_error.h"

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

// What a field of the calculation state holds: nothing, a text exactly as the
// user typed it, or a double.
class Value
{
public:
    Value() = default;
    Value(double number)
        : m_data(number)
    { }
    static Value text(const QString &text)
    {
        Value v;
        v.m_data = text;
        return v;
    }

    bool isText() const { return std::holds_alternative<QString>(m_data); }
    bool isNumber() const { return std::holds_alternative<double>(m_data); }
    // Only valid for a value of that kind.
    const QString &text() const { return std::get<QString>(m_data); }
    double number() const { return std::get<double>(m_data); }

    // Same kind and same contents; numbers compare bit for bit.
    friend bool operator==(const Value &a, const Value &b);

private:
    std::variant<std::monostate, QString, double> m_data;
};

// The thirteen entry texts as typed in the input window.
struct Entries
{
    QString XS, YS, ZS;
    QString XT, YT, ZT;
    QString Anglecone;
    QString Xpta, Ypta, Zpta;
    QString Xptb, Yptb, Zptb;

    // The texts in the order of `entryFields`; missing ones are empty.
    static Entries fromList(const QStringList &texts);
    QStringList toList() const;
};

struct CalcState
{
    // Entries, as typed; `Anglecone` becomes the half angle in radians once
    // the cone equation has run.
    Value Anglecone;
    Value XS, YS, ZS;
    Value XT, YT, ZT;
    Value Xpta, Ypta, Zpta;
    Value Xptb, Yptb, Zptb;

    // Axis vector: base centre minus apex.
    Value DenomX, DenomY, DenomZ;
    // The surface CoefX2·X² + CoefY2·Y² + CoefZ2·Z² + CoefXY·XY + CoefXZ·XZ
    // + CoefYZ·YZ + CoefX·X + CoefY·Y + CoefZ·Z + Cst = 0.
    Value CoefX2, CoefY2, CoefZ2, CoefXY, CoefXZ, CoefYZ, CoefX, CoefY, CoefZ, Cst;
    // Direction of the line: second point minus first point.
    Value DirX, DirY, DirZ;

    // Working values of the cone equation.
    Value AxeNorm2, MoinsSD, M2XS, M2YS, M2ZS, NormS2, PiConst, KCos;
    // Working values of the intersection.
    Value Off1, Off2, QA, QB, QC, Disc, RacDisc;
    // The two intersection points: numbers, or entry texts copied as typed.
    Value IX1, IY1, IZ1, IX2, IY2, IZ2;

    // Stores the entry texts unchanged.
    void storeEntries(const Entries &entries);

    friend bool operator==(const CalcState &, const CalcState &) = default;
};

// One entry of the input window: its name, which is that of its field in the
// calculation state and, after "txt", that of its box in the input window;
// where its text is handed over and where it is kept; and how the program
// names it to the user.
struct EntryField
{
    const char *name;
    QString Entries::*typed;
    Value CalcState::*stored;
    const char *words; // UTF-8
};

// The thirteen entries, in the input window's order from top to bottom (its
// tab chain, and the order in which "X" empties them).
inline constexpr std::array<EntryField, 13> entryFields{{
    {"XS", &Entries::XS, &CalcState::XS, "le X du sommet"},
    {"YS", &Entries::YS, &CalcState::YS, "le Y du sommet"},
    {"ZS", &Entries::ZS, &CalcState::ZS, "le Z du sommet"},
    {"XT", &Entries::XT, &CalcState::XT, "le X du centre de la base"},
    {"YT", &Entries::YT, &CalcState::YT, "le Y du centre de la base"},
    {"ZT", &Entries::ZT, &CalcState::ZT, "le Z du centre de la base"},
    {"Anglecone", &Entries::Anglecone, &CalcState::Anglecone, "l'angle total du cône"},
    {"Xpta", &Entries::Xpta, &CalcState::Xpta, "le X du premier point de la droite"},
    {"Ypta", &Entries::Ypta, &CalcState::Ypta, "le Y du premier point de la droite"},
    {"Zpta", &Entries::Zpta, &CalcState::Zpta, "le Z du premier point de la droite"},
    {"Xptb", &Entries::Xptb, &CalcState::Xptb, "le X du deuxième point de la droite"},
    {"Yptb", &Entries::Yptb, &CalcState::Yptb, "le Y du deuxième point de la droite"},
    {"Zptb", &Entries::Zptb, &CalcState::Zptb, "le Z du deuxième point de la droite"},
}};

// The entry of that name, or of that field of the calculation state; null
// for anything that is not one of the thirteen.
const EntryField *entryNamed(QStringView name);
const EntryField *entryStoredIn(Value CalcState::*field);

namespace Module1 {
// The program's one calculation state, alive for the whole run.
CalcState &state();
} // namespace Module1
