// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How approximate values are rounded on paper: to the places asked, from the
// true value, also where its 15 digits end on exactly one 5 beyond them; the
// same digits in the companion's worked solution, the LaTeX sheet and the
// OpenDocument sheet.

#include "calc/latex_math.h"
#include "calc_test_support.h"
#include "exact/decimal_rounding.h"
#include "odt_test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace testing;

Q_DECLARE_METATYPE(TrueSide)

class TstPaperRounding : public QObject
{
    Q_OBJECT

private slots:
    void tieDecidedBySide_data();
    void tieDecidedBySide();
    void everyFaceRoundsTheTrueValue_data();
    void everyFaceRoundsTheTrueValue();

private:
    QTemporaryDir m_dir;
};

void TstPaperRounding::tieDecidedBySide_data()
{
    QTest::addColumn<QString>("text"); // the true value's 15 digits
    QTest::addColumn<TrueSide>("side");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<bool>("rounded");
    QTest::newRow("above the digits") << "8,4725" << TrueSide::Above << 3 << "8{,}473" << true;
    QTest::newRow("below the digits") << "8,4725" << TrueSide::Below << 3 << "8{,}472" << true;
    QTest::newRow("on the digits: away from zero") << "8,4725" << TrueSide::On << 3 << "8{,}473" << true;
    QTest::newRow("negative, above") << "-2,5" << TrueSide::Above << 0 << "-2" << true;
    QTest::newRow("negative, below") << "-2,5" << TrueSide::Below << 0 << "-3" << true;
    QTest::newRow("negative, on") << "-7,3125" << TrueSide::On << 3 << "-7{,}313" << true;
    QTest::newRow("many places dropped") << "127923690,5045" << TrueSide::Above << 3 << "127923690{,}505" << true;
    // Half the last place: one unit of it, or below, its first digits.
    QTest::newRow("half the last place, above") << "0,0005" << TrueSide::Above << 3 << "0{,}001" << true;
    QTest::newRow("half the last place, below") << "0,0005" << TrueSide::Below << 3 << "0{,}0005" << true;
    QTest::newRow("a value that rounds to 0, its first digits")
        << "7,625E-05" << TrueSide::Below << 3 << "7{,}62\\cdot 10^{-5}" << true;
    QTest::newRow("side not known") << "8,4725" << TrueSide::Unknown << 3 << "8{,}4725" << false;
    // The places beyond the 15 digits: these digits, whatever the side.
    QTest::newRow("beyond the fifteen digits")
        << "1234567890123,45" << TrueSide::Above << 3 << "1234567890123{,}45" << false;
}

// A rounding that drops exactly one 5 of the 15 digits goes the way of the
// true value; an exact tie away from zero, as the windows round.
void TstPaperRounding::tieDecidedBySide()
{
    QFETCH(QString, text);
    QFETCH(TrueSide, side);
    QFETCH(int, places);
    QFETCH(QString, latex);
    QFETCH(bool, rounded);
    const QLocale fr(QLocale::French, QLocale::France);
    const LatexMath::Approximation a = LatexMath::approximation(text, fr, places, side);
    QCOMPARE(Solution::numberLatex(a.value, fr), latex);
    QCOMPARE(a.rounded, rounded);
}

void TstPaperRounding::everyFaceRoundsTheTrueValue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("notHolds"); // the 15 digits

    // At 50°, a coefficient of the cone whose true value is
    // 127923690,50450007…: its 15 digits end on one 5 beyond the thousandths.
    const QByteArray coefficient("3,028;1,829;7,095 -0,734;-9,537;-4,353 50 9,410;-7,176;-8,347 7,026;1,007;-3,157\n");
    const QStringList fr{"--locale", "fr_FR"};
    QTest::newRow("coefficient, text") << fr + QStringList{"--solution"} << coefficient << "127923690,505 x"
                                       << "127923690,5045";
    QTest::newRow("coefficient, LaTeX") << fr + QStringList{"--format", "latex", "--corrige"} << coefficient
                                        << "127923690{,}505"
                                        << "127923690{,}5045";
    QTest::newRow("coefficient, OpenDocument")
        << fr + QStringList{"--format", "odt", "--corrige"} << coefficient << "<mn>127923690,505</mn>"
        << "127923690,5045";
    // A point's coordinate of 15 digits ending on a 5 at its tenths, the
    // true value below it (…526,15 → …526,1) or above (…830,65 → …830,7).
    const QByteArray below("6000000000000;3000000000000;-5000000000000 0;6000000000000;3000000000000 10 "
                           "-3999999999920;6000000000043;-3999999999989 2000000000080;5000000000043;3000000000011\n");
    const QByteArray above(
        "0;-6000000000000;1000000000000 1000000000000;-4000000000000;-3000000000000 50 "
        "-8999999999995;-2999999999937;-7999999999966 -2999999999995;4000000000063;-10999999999966\n");
    const QStringList tenths = fr + QStringList{"--decimales", "1"};
    QTest::newRow("point below, text") << tenths + QStringList{"--solution"} << below << "≈ (1352889405526,1 ;"
                                       << "1352889405526,15";
    QTest::newRow("point below, LaTeX key")
        << tenths + QStringList{"--format", "latex"} << below << "I_2 \\approx (1352889405526{,}1\\,;"
        << "1352889405526{,}15";
    QTest::newRow("point below, OpenDocument key")
        << tenths + QStringList{"--format", "odt"} << below << "<mn>1352889405526,1</mn>"
        << "1352889405526,15";
    QTest::newRow("point above, text") << tenths + QStringList{"--solution"} << above << "≈ (−2201228137830,7 ;"
                                       << "2201228137830,65";
    QTest::newRow("point above, LaTeX key")
        << tenths + QStringList{"--format", "latex"} << above << "I_2 \\approx (-2201228137830{,}7\\,;"
        << "2201228137830{,}65";
    QTest::newRow("point above, OpenDocument key")
        << tenths + QStringList{"--format", "odt"} << above << "<mn>2201228137830,7</mn>"
        << "2201228137830,65";
    // An exact point of sixteenths, rounded beside it: the exact ties away
    // from zero, 23/16 = 1,4375 ≈ 1,438.
    const QByteArray sixteenths("6;1;-3 0;5;7 180 2;-2;-5 -7;9;-2\n");
    QTest::newRow("exact tie, LaTeX key") << fr + QStringList{"--format", "latex", "--corrige"} << sixteenths
                                          << "\\approx (1{,}438\\,;\\,-1{,}313\\,;\\,-4{,}813)"
                                          << "1{,}4375";
    QTest::newRow("exact tie, OpenDocument key")
        << fr + QStringList{"--format", "odt", "--corrige"} << sixteenths << "<mn>1,438</mn>"
        << "1,4375";
}

void TstPaperRounding::everyFaceRoundsTheTrueValue()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, cases);
    QFETCH(QString, holds);
    QFETCH(QString, notHolds);
    const bool odt = arguments.contains(QStringLiteral("odt"));
    const QString path = m_dir.filePath(QStringLiteral("%1.odt").arg(QString::fromUtf8(QTest::currentDataTag())));
    if (odt)
        arguments << QStringLiteral("--sortie") << path;
    const Run r = run(arguments, cases);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QString written = r.out;
    if (odt) {
        for (const ZipEntry &entry : zipEntries(path))
            written += QString::fromUtf8(entry.bytes);
    }
    QVERIFY2(written.contains(holds), qPrintable(holds));
    QVERIFY2(!written.contains(notHolds), qPrintable(notHolds));
}

QTEST_GUILESS_MAIN(TstPaperRounding)
#include "tst_paper_rounding.moc"
