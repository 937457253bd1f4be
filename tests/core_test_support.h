#pragma once

// Shared by the core tests: every numeric case runs in a French locale
// (decimal comma) and an English one (decimal point). Cases are written with
// a point; `localized` puts in the locale's own separator.

#include "calc_state.h"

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

// Entries from "XS YS ZS", "XT YT ZT", "angle", "Xpta Ypta Zpta", "Xptb Yptb Zptb".
inline Entries entries(const QString &apex, const QString &base, const QString &angle, const QString &pointA,
                       const QString &pointB)
{
    const QStringList s = apex.split(u' '), t = base.split(u' '), a = pointA.split(u' '), b = pointB.split(u' ');
    return Entries{s[0], s[1], s[2], t[0], t[1], t[2], angle, a[0], a[1], a[2], b[0], b[1], b[2]};
}

inline Entries localized(const Entries &e, const QLocale &locale)
{
    return Entries{localized(e.XS, locale),   localized(e.YS, locale),        localized(e.ZS, locale),
                   localized(e.XT, locale),   localized(e.YT, locale),        localized(e.ZT, locale),
                   localized(e.Anglecone, locale), localized(e.Xpta, locale), localized(e.Ypta, locale),
                   localized(e.Zpta, locale), localized(e.Xptb, locale),      localized(e.Yptb, locale),
                   localized(e.Zptb, locale)};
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
