// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact_decimal.h"

#include <QTest>

// Checks, row by row, that decimal text typed under a given locale is read as an exact fraction.
// Each row of read_data() pairs a locale and a text with the verdict expected and, for accepted
// text, the fraction in lowest terms. Qt Test runs read() once per row, and the column names there
// must match the ones declared with the data.
class TstExactDecimal : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void TstExactDecimal::read_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // A whole result has no "/q" part, hence "150" or "0". Refused rows leave this empty, and it
    // is then not compared.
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
    // A rational has no signed zero, so the minus sign disappears.
    QTest::newRow("fr-negative-zero") << fr << "-0,0" << true << "0";
    QTest::newRow("fr-large") << fr << "1E300" << true << QString("1" + QString(300, u'0'));
    QTest::newRow("fr-point-refused") << fr << "1.5" << false << "";
    QTest::newRow("fr-empty-refused") << fr << "" << false << "";
    QTest::newRow("fr-letters-refused") << fr << "abc" << false << "";
    QTest::newRow("fr-inf-refused") << fr << "inf" << false << "";
    // A rational could hold this value, but it is past the range of a double, about 1.8E308; 1E300
    // above is within it.
    QTest::newRow("fr-overflow-refused") << fr << "1E400" << false << "";
    QTest::newRow("en-decimal-point") << en << "0.125" << true << "1/8";
    QTest::newRow("en-comma-refused") << en << "1,5" << false << "";
    // The double nearest to 0,1 is not a tenth; the exact reading is.
    QTest::newRow("en-tenth") << en << "0.1" << true << "1/10";
    // Either side of what machine words hold: eighteen digits, eighteen places.
    QTest::newRow("fr-eighteen-digits") << fr << "-99999999,9999999999" << true << "-999999999999999999/10000000000";
    QTest::newRow("fr-nineteen-digits") << fr << "-999999999,9999999999" << true << "-9999999999999999999/10000000000";
    QTest::newRow("fr-eighteen-places") << fr << "0,000000000000000005" << true << "1/200000000000000000";
    QTest::newRow("fr-nineteen-places") << fr << "0,0000000000000000005" << true << "1/2000000000000000000";
    // The comma and the exponent add up: 125 over 10^18, which reduces to 1/(8 × 10^15).
    QTest::newRow("fr-places-and-exponent") << fr << "12,5E-17" << true << "1/8000000000000000";
    QTest::newRow("fr-leading-zeros") << fr << "00000000000000000012,5" << true << "25/2";
}

void TstExactDecimal::read()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, rational);

    const std::optional<mpq_class> value = readExactDecimal(text, locale);
    // A mismatch leaves the function here, so the fraction is compared only for text that was
    // rightly accepted.
    QCOMPARE(value.has_value(), accepted);
    if (value)
        QCOMPARE(QString::fromStdString(value->get_str()), rational);
}

QTEST_APPLESS_MAIN(TstExactDecimal)
#include "tst_exact_decimal.moc"
