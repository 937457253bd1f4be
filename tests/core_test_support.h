// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the core tests: every numeric case runs in a French locale
// (decimal comma) and an English one (decimal point). Cases are written with
// a point; `localized` puts in the locale's own separator.

#include "calculation/calc_state.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>

namespace testing {

inline QList<QLocale> testLocales()
{
    return {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedStates)};
}

inline QString localized(QString text, const QLocale &locale)
{
    return text.replace(u'.', locale.decimalPoint());
}

inline QStringList localized(const QStringList &texts, const QLocale &locale)
{
    QStringList out;
    for (const QString &text : texts)
        out << localized(text, locale);
    return out;
}

// Entries from the apex "X Y Z", the base centre "X Y Z", the angle, and the
// line's first and second point "X Y Z".
inline Entries entries(const QString &apex, const QString &base, const QString &angle, const QString &pointA,
                       const QString &pointB)
{
    return Entries::fromList(apex.split(u' ') + base.split(u' ') + QStringList{angle} + pointA.split(u' ')
                             + pointB.split(u' '));
}

inline Entries localized(const Entries &e, const QLocale &locale)
{
    return Entries::fromList(localized(e.toList(), locale));
}

// One case of entries and the texts they must give, written with a point.
struct TextCase
{
    const char *name;
    Entries typed;
    QStringList expected;
};

// Adds the columns locale, typed and expected, and a row per case and locale.
inline void addTextRows(std::initializer_list<TextCase> cases)
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<QStringList>("expected");
    for (const QLocale &locale : testLocales())
        for (const TextCase &c : cases)
            QTest::addRow("%s/%s", qPrintable(locale.name()), c.name)
                << locale << localized(c.typed, locale) << localized(c.expected, locale);
}

} // namespace testing
