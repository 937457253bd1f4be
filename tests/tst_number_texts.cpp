// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/calc_state.h"
#include "calculation/number_texts.h"
#include "core_test_support.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>

using namespace testing;

// Checks how NumberFormat turns numbers into texts and texts into numbers, and how it explains a
// text that it refuses. Tables of fixed cases pin the rounding, the exponent form and the
// refusals; two further tests compare thousands of random cases per locale with QLocale, which
// serves as the reference. The tests keep no state between them, and each builds its NumberFormat
// from the locale of its row or, for the display test, from French. Where numbers are read, or
// compared with the reference parser, the bits are compared and not just the values.
class TstNumberTexts : public QObject
{
    Q_OBJECT

private slots:
    void write_data();
    void write();
    void read_data();
    void read();
    void readFailure_data();
    void readFailure();
    void readAgreesWithQLocale_data();
    void readAgreesWithQLocale();
    // Takes the same rows as the reading test, one for each test locale.
    void writeAgreesWithQLocale_data() { readAgreesWithQLocale_data(); }
    void writeAgreesWithQLocale();
    void displayKeepsTextsAsTyped();
};

void TstNumberTexts::write_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");

    // Texts are given with a point and converted by localized() for each locale. They follow the
    // 15-digit general form: 1e15 has exponent 15 and turns into 1E+15, 0.0001 has exponent -4 and
    // stays plain, 9.9e-5 falls below that and becomes 9.9E-05. Negative zero loses its sign.
    const struct
    {
        const char *name;
        double number;
        const char *text;
    } cases[] = {
        {"rounded-up-to-15-digits", -0.5000000000000009, "-0.500000000000001"},
        {"rounded-down-to-15-digits", 0.4999999999999991, "0.499999999999999"},
        {"integer", 24, "24"},
        {"zero", 0.0, "0"},
        {"negative-zero", -0.0, "0"},
        {"no-group-separators", 1234567.5, "1234567.5"},
        {"largest-plain", 562949953421311.0, "562949953421311"},
        {"large-exponent", 1e15, "1E+15"},
        {"small-exponent", -2.6099842719785698e-30, "-2.60998427197857E-30"},
        {"plain-down-to-1e-4", 0.0001, "0.0001"},
        {"exponent-below-1e-4", 9.9e-5, "9.9E-05"},
        // Exact ties at the 15th significant digit round away from zero.
        {"tie-exponent", 1000000000000005.0, "1.00000000000001E+15"},
        {"tie-plain", 562949953421312.5, "562949953421313"},
        {"tie-negative", -8374005273021845.0, "-8.37400527302185E+15"},
    };
    // Makes one row for each pair of locale and case, named after both, so a failure tells which
    // locale went wrong.
    for (const QLocale &locale : testLocales())
        for (const auto &c : cases)
            QTest::addRow("%s/%s", qPrintable(locale.name()), c.name)
                << locale << c.number << localized(QString::fromLatin1(c.text), locale);
}

void TstNumberTexts::write()
{
    QFETCH(QLocale, locale);
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat(locale).write(number), expected);
}

void TstNumberTexts::read_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    // Refused rows carry 0.0 here as a filler; read() looks at the number only when the text is
    // expected to read.
    QTest::addColumn<double>("number");

    const QLocale fr(QLocale::French, QLocale::France), en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("fr/comma") << fr << "1,5" << true << 1.5;
    QTest::newRow("fr/trailing-zero") << fr << "2,50" << true << 2.5;
    QTest::newRow("fr/surrounding-spaces") << fr << " 2,50 " << true << 2.5;
    QTest::newRow("fr/exponent") << fr << "1,5e2" << true << 150.0;
    QTest::newRow("fr/capital-exponent") << fr << "-2,60998427197857E-30" << true << -2.60998427197857e-30;
    QTest::newRow("fr/leading-zeros") << fr << "007" << true << 7.0;
    QTest::newRow("fr/plus-sign") << fr << "+5" << true << 5.0;
    QTest::newRow("fr/negative-zero") << fr << "-0" << true << -0.0;
    QTest::newRow("fr/point-refused") << fr << "1.5" << false << 0.0;
    QTest::newRow("fr/group-refused") << fr << "1 234" << false << 0.0;
    QTest::newRow("fr/empty") << fr << "" << false << 0.0;
    QTest::newRow("fr/blank") << fr << "   " << false << 0.0;
    QTest::newRow("fr/word") << fr << "abc" << false << 0.0;
    // The largest double is about 1.8E308, so this well-formed number is refused for its size.
    QTest::newRow("fr/beyond-double-range") << fr << "1E400" << false << 0.0;
    QTest::newRow("fr/nan") << fr << "nan" << false << 0.0;
    QTest::newRow("fr/inf") << fr << "inf" << false << 0.0;
    QTest::newRow("fr/hex") << fr << "0x10" << false << 0.0;
    QTest::newRow("fr/lone-minus") << fr << "-" << false << 0.0;
    QTest::newRow("fr/double-separator") << fr << "1,2,3" << false << 0.0;
    QTest::newRow("en/point") << en << "1.5" << true << 1.5;
    QTest::newRow("en/comma-refused") << en << "1,5" << false << 0.0;
    QTest::newRow("en/group-refused") << en << "1,234" << false << 0.0;
    // A double cannot hold 23 digits; the text must still read, as the nearest double.
    QTest::newRow("en/many-digits") << en << "12345678901234567890123" << true << 1.2345678901234568e+22;
    QTest::newRow("en/nan") << en << "NaN" << false << 0.0;
    QTest::newRow("en/infinity") << en << "-inf" << false << 0.0;
}

void TstNumberTexts::read()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, number);

    const std::optional<double> read = NumberFormat(locale).read(text);
    QCOMPARE(read.has_value(), reads);
    // Compares bits because QCOMPARE on doubles allows a tolerance and takes 0.0 and -0.0 for
    // equal, so the row "-0" would prove nothing.
    if (reads)
        QCOMPARE(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(number));
}

// Why a text does not read: a number out of the double range is told apart
// from a text that is no number in the locale's notation, wherever the
// digits come from.
void TstNumberTexts::readFailure_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ReadFailure>("failure");

    using F = ReadFailure;
    // This is 10 to the power 399 written out, so the range has to be judged from the number of
    // digits, with no exponent to go by.
    const QString fourHundredDigits = QStringLiteral("1") + QString(399, u'0');
    for (const QLocale &locale : testLocales()) {
        const QString point = locale.decimalPoint();
        // Adds a row for the current locale; texts that need a decimal separator are put together
        // with point.
        auto add = [&](const char *name, const QString &text, F failure) {
            QTest::addRow("%s/%s", qPrintable(locale.name()), name) << locale << text << failure;
        };
        add("beyond-range", "1E400", F::TooLarge);
        add("beyond-range-negative", "-1E400", F::TooLarge);
        add("beyond-range-signs-spaces", " +1e+400 ", F::TooLarge);
        add("400-digit-integer", fourHundredDigits, F::TooLarge);
        add("400-digit-negative", "-" + fourHundredDigits + point + "5", F::TooLarge);
        // The largest double is 1.7976931348623157E+308. This text lies far enough above it that
        // rounding to the nearest double overflows.
        add("just-beyond-largest", "1" + point + "797693134862316E+308", F::TooLarge);
        // The largest double rounded to 15 digits comes out above itself, so even this text is too
        // large to be read back.
        add("largest-to-15-digits", "1" + point + "79769313486232E+308", F::TooLarge);
        // The exponent has twenty digits and does not fit a 64-bit integer, but the text is still
        // a number that is too large.
        add("huge-exponent", "1E99999999999999999999", F::TooLarge);
        add("below-range", "1E-400", F::TooSmall);
        add("below-range-negative", "-1E-400", F::TooSmall);
        // The smallest positive double is about 4.9E-324. 2E-324 is less than half of it and would
        // round to zero, which counts as too small.
        add("below-half-the-least", "2E-324", F::TooSmall);
        add("400-zeros-after-the-point", "0" + point + QString(400, u'0') + "1", F::TooSmall);
        add("tiny-exponent", "-5E-99999999999999999999", F::TooSmall);
        add("empty", "", F::NotANumber);
        add("blank", "   ", F::NotANumber);
        add("word", "abc", F::NotANumber);
        add("other-separator", point == "," ? "1.5" : "1,5", F::NotANumber);
        add("group-separator", point == "," ? "1 234" : "1,234", F::NotANumber);
        add("inf", "inf", F::NotANumber);
        add("nan", "nan", F::NotANumber);
        // Form goes before size: one stray letter makes the text no number at all, although the
        // part before it is out of range.
        add("beyond-range-then-letter", "1E400x", F::NotANumber);
        add("below-range-then-separator", "1E-400" + point + "5", F::NotANumber);
        add("two-signs", "--1E400", F::NotANumber);
        add("space-in-exponent", "1E4 00", F::NotANumber);
        add("letters-10000", QString(10000, u'a'), F::NotANumber);
    }
    // Locales that write numbers with digits of their own, one code unit
    // each (Bengali) or a surrogate pair each (Chakma).
    for (const QLocale &locale : {QLocale(QLocale::Bengali, QLocale::Bangladesh), QLocale(QLocale::Chakma)}) {
        QLocale plain = locale;
        // Group separators are left out because NumberFormat refuses them; the row itself still
        // gets the unchanged locale.
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        // A double cannot hold 1.5E+400, so the text is made by editing: 1.5E+300 in the locale's
        // digits has its 3 replaced by a 4. The mantissa holds no 3, so only the exponent changes.
        const QString three = plain.toString(3), four = plain.toString(4);
        QTest::addRow("%s/beyond-range", qPrintable(locale.name()))
            << locale << plain.toString(1.5e300, 'G', 15).replace(three, four) << F::TooLarge;
        QTest::addRow("%s/below-range", qPrintable(locale.name()))
            << locale << plain.toString(1.5e-300, 'G', 15).replace(three, four) << F::TooSmall;
        QTest::addRow("%s/digits-then-letter", qPrintable(locale.name()))
            << locale << plain.toString(1.5e-300, 'G', 15).replace(three, four) + "x" << F::NotANumber;
    }
}

void TstNumberTexts::readFailure()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(ReadFailure, failure);

    const NumberFormat format(locale);
    // Makes sure that read() refuses the text too, so the two methods cannot contradict each
    // other.
    QVERIFY(!format.read(text));
    QCOMPARE(format.readFailure(text), failure);
}

// Plain decimal texts are read without QLocale's parser; both must agree on
// every text, bit for bit, and on which texts do not read.
void TstNumberTexts::readAgreesWithQLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    for (const QLocale &locale : testLocales())
        QTest::newRow(qPrintable(locale.name())) << locale;
}

void TstNumberTexts::readAgreesWithQLocale()
{
    QFETCH(QLocale, locale);
    QLocale reference = locale;
    // QLocale accepts group separators by default, whereas NumberFormat refuses them; without this
    // option the two would differ on texts such as 1,234.
    reference.setNumberOptions(QLocale::RejectGroupSeparator);
    const NumberFormat format(locale);
    // The decimal point is added twice to make it likelier: with a one-character point it is drawn
    // 2 times in 17.
    const QString alphabet = QStringLiteral("0123456789-+eE ") + locale.decimalPoint() + locale.decimalPoint();

    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // The upper bound is exclusive, so lengths run from 1 to 44.
        const int length = random.bounded(1, 45);
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(alphabet.size())];
        bool ok = false;
        const double expected = reference.toDouble(text, &ok);
        const std::optional<double> read = format.read(text);
        // Many random texts are no numbers; on those both parsers must refuse.
        QVERIFY2(read.has_value() == ok, qPrintable(text));
        if (ok)
            QVERIFY2(std::bit_cast<quint64>(*read) == std::bit_cast<quint64>(expected), qPrintable(text));
    }
}

// Number texts are written without QLocale where the locale allows; the
// texts must be QLocale's own, ties of the 15-digit rounding included.
void TstNumberTexts::writeAgreesWithQLocale()
{
    QFETCH(QLocale, locale);
    QLocale reference = locale;
    reference.setNumberOptions(QLocale::OmitGroupSeparator);
    const NumberFormat format(locale);

    QRandomGenerator random(15122026);
    // Passes over zero, infinities and NaN, which arbitrary bits can produce; both zeros have
    // their own rows in write_data().
    auto check = [&](double number) {
        if (!std::isfinite(number) || number == 0)
            return true;
        return format.write(number) == reference.toString(number, 'G', 15);
    };
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach every sign and exponent, subnormal numbers included. Messages print 17
        // digits, which are enough to identify a double exactly.
        const double anyBits = std::bit_cast<double>(random.generate64());
        QVERIFY2(check(anyBits), qPrintable(QString::number(anyBits, 'g', 17)));
        // Short decimals land on the ties and the carries of the rounding.
        const double digits = double(random.bounded(1, 2000000)) * 5;
        // A multiple of 5 up to 9999995 is divided by a power of ten from 0 to 39, with a random
        // sign.
        const double shortDecimal = digits / std::pow(10.0, random.bounded(0, 40)) * (random.bounded(2) ? 1 : -1);
        QVERIFY2(check(shortDecimal), qPrintable(QString::number(shortDecimal, 'g', 17)));
        // Starts 0.1 to 9.9 below 1e15, then scales. 999999999999999.9, for example, has to carry
        // through all its nines when cut to 15 digits and becomes 1E+15.
        const double nines = (1e15 - double(random.bounded(1, 100)) / 10) * std::pow(10.0, random.bounded(-20, 20));
        QVERIFY2(check(nines), qPrintable(QString::number(nines, 'g', 17)));
    }
}

// A text value is shown unchanged, so "2,50" keeps its last zero, while the number 2.5 is written
// by the format as "2,5". An empty value gives an empty text.
void TstNumberTexts::displayKeepsTextsAsTyped()
{
    const NumberFormat fr(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(fr.display(Value::text(QStringLiteral("2,50"))), QStringLiteral("2,50"));
    QCOMPARE(fr.display(Value::text(QStringLiteral("3,0"))), QStringLiteral("3,0"));
    QCOMPARE(fr.display(Value(2.5)), QStringLiteral("2,5"));
    QCOMPARE(fr.display(Value()), QString());
}

// Needs no windows, so the tests run on a QCoreApplication.
QTEST_GUILESS_MAIN(TstNumberTexts)
#include "tst_number_texts.moc"
