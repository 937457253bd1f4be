// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact_decimal.h"

#include "calculation/calc_error.h"
#include "calculation/calc_state.h"

#include <QTest>

// Checks that decimal text is read into GMP rationals with no rounding, and that text which can't
// be read so is refused. Each test takes its rows from the function of the same name ending in
// _data. The first reads one text at a time in a French or an English locale. The second reads
// whole lists of thirteen entries and checks which fault is reported and which entry is named.
class TstExactDecimal : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void entriesOfTooManyDigits_data();
    void entriesOfTooManyDigits();
};

void TstExactDecimal::read_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("rational"); // as GMP writes it, "p/q"

    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("fr-decimal-comma") << fr << "1,5" << true << "3/2";
    QTest::newRow("fr-trailing-zero") << fr << "2,50" << true << "5/2";
    QTest::newRow("fr-negative-tenth") << fr << "-0,1" << true << "-1/10";
    QTest::newRow("fr-spaces") << fr << " 2,5 " << true << "5/2";
    QTest::newRow("fr-exponent") << fr << "1E-3" << true << "1/1000";
    QTest::newRow("fr-exponent-lower") << fr << "1,5e2" << true << "150";
    QTest::newRow("fr-plus-sign") << fr << "+7" << true << "7";
    QTest::newRow("fr-zero") << fr << "0" << true << "0";
    QTest::newRow("fr-negative-zero") << fr << "-0,0" << true << "0";
    // 1E300 still lies within a double's range, about 1.8E308, while 1E400 below lies beyond it
    // and is refused, although a rational could hold it.
    QTest::newRow("fr-large") << fr << "1E300" << true << QString("1" + QString(300, u'0'));
    QTest::newRow("fr-point-refused") << fr << "1.5" << false << "";
    QTest::newRow("fr-empty-refused") << fr << "" << false << "";
    QTest::newRow("fr-letters-refused") << fr << "abc" << false << "";
    QTest::newRow("fr-inf-refused") << fr << "inf" << false << "";
    QTest::newRow("fr-overflow-refused") << fr << "1E400" << false << "";
    QTest::newRow("en-decimal-point") << en << "0.125" << true << "1/8";
    QTest::newRow("en-comma-refused") << en << "1,5" << false << "";
    // The double nearest to 0,1 is not a tenth; the exact reading is.
    QTest::newRow("en-tenth") << en << "0.1" << true << "1/10";
    // Either side of what machine words hold: eighteen digits, eighteen places.
    QTest::newRow("fr-eighteen-digits") << fr << "-99999999,9999999999" << true << "-999999999999999999/10000000000";
    // The numerator now exceeds 9223372036854775807, the largest signed 64-bit integer, so a
    // reading confined to such a word would overflow.
    QTest::newRow("fr-nineteen-digits") << fr << "-999999999,9999999999" << true << "-9999999999999999999/10000000000";
    QTest::newRow("fr-eighteen-places") << fr << "0,000000000000000005" << true << "1/200000000000000000";
    QTest::newRow("fr-nineteen-places") << fr << "0,0000000000000000005" << true << "1/2000000000000000000";
    // Places and exponent add up: 125/10^18, which reduces to 1/(8 × 10^15).
    QTest::newRow("fr-places-and-exponent") << fr << "12,5E-17" << true << "1/8000000000000000";
    QTest::newRow("fr-leading-zeros") << fr << "00000000000000000012,5" << true << "25/2";
    // The digits of the exponent count too.
    const QString most = "1," + QString(mostExactDigits - 1, u'0');
    // The 1 and its mostExactDigits - 1 zeros make exactly the limit; the next row adds one zero
    // and must fail.
    QTest::newRow("fr-most-digits") << fr << most << true << "1";
    QTest::newRow("fr-one-digit-too-many") << fr << most + "0" << false << "";
    // Three zeros give way to the three digits of 123, so the count stays at the limit.
    QTest::newRow("fr-most-digits-with-exponent")
        << fr << most.chopped(3) + "E123" << true << QString("1" + QString(123, u'0'));
    // Only two zeros go for three exponent digits, one over the limit.
    QTest::newRow("fr-exponent-digits-too-many") << fr << most.chopped(2) + "E123" << false << "";
}

void TstExactDecimal::read()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, rational);

    const std::optional<mpq_class> value = readExactDecimal(text, locale);
    // Compared first because a refused text leaves no value to print. The rational is then
    // compared as text, so it must be in lowest terms: 2,50 has to give 5/2, not 250/100.
    QCOMPARE(value.has_value(), accepted);
    if (value)
        QCOMPARE(QString::fromStdString(value->get_str()), rational);
}

void TstExactDecimal::entriesOfTooManyDigits_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("entry");

    // Apex S at 0 to 2, base centre T at 3 to 5, total angle at 6, then the line's two points at 7
    // to 9 and 10 to 12.
    const QStringList good{"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};
    // One digit over the limit, counting the leading 1; the point suits the C locale used for
    // reading.
    const QString tooMany = "1." + QString(mostExactDigits, u'7');
    QStringList lineTooLong = good, both = good, twoTooLong = good;
    lineTooLong[9] = tooMany;
    QTest::newRow("one entry") << lineTooLong << int(CalcError::Fault::TooManyDigits) << "Zpta";
    // An entry that is no number is named first, as the cone equation names it.
    both[9] = tooMany;
    both[12] = "abc";
    // Zpta comes earlier in the list, so expecting Zptb shows that the kind of fault outweighs
    // position.
    QTest::newRow("and one that is no number") << both << int(CalcError::Fault::NotANumber) << "Zptb";
    // The first in the order the cone equation reads them: T before S.
    twoTooLong[0] = tooMany;
    twoTooLong[3] = tooMany;
    QTest::newRow("two entries") << twoTooLong << int(CalcError::Fault::TooManyDigits) << "XT";
}

void TstExactDecimal::entriesOfTooManyDigits()
{
    QFETCH(QStringList, entries);
    QFETCH(int, fault);
    QFETCH(QString, entry);
    try {
        readExactEntries(Entries::fromList(entries), QLocale::c());
        // Reached only if nothing was thrown, which would otherwise let the row pass unchecked.
        QFAIL("the entries were read");
    } catch (const CalcError &error) {
        QCOMPARE(int(error.fault()), fault);
        // Must hold before the next line dereferences the entry.
        QVERIFY(error.entry());
        QCOMPARE(QString::fromLatin1(error.entry()->name), entry);
    }
}

QTEST_APPLESS_MAIN(TstExactDecimal)
#include "tst_exact_decimal.moc"
