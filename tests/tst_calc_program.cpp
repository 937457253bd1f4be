// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cone-droite-calc as its users run it: the real program, through a pipe or
// files, against the core's own texts for the same entries. The program must
// show the windows' texts to the last character.

#include "calc_test_support.h"
#include "calc/case_writer.h"
#include "exact/exact.h"
#include "solution/solution.h"
#include "verification/result_sheet.h"
#include "verification/verification.h"
#include "core_test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace testing;

// Runs cone-droite-calc as a child process and compares its standard output, standard error and
// exit status with texts the core builds inside the test process for the same entries. The _data
// slots add rows of entries, locales and options, and the slot of the same name runs once for each
// row. Entries are kept in the notation with a decimal point and pass through localized() before
// they are typed for another locale. The tests share the table of cases, a temporary folder for
// input files, and the small builders that assemble the expected CSV lines and text blocks. The
// last tests look at the program from outside: its answers on a terminal, the libraries it links
// and its peak memory.
class TstCalcProgram : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: it calls the one ending in _data first to fill the table,
    // then the other once per row. Renaming one without the other breaks the pair, and QFETCH then
    // finds no data.
    void sameTextsAsTheWindows_data();
    void sameTextsAsTheWindows();
    void eachCaseStandsAlone_data();
    void eachCaseStandsAlone();
    void exactValuesAsTheCoreGivesThem_data();
    void exactValuesAsTheCoreGivesThem();
    void verificationAsTheCoreGivesIt_data();
    void verificationAsTheCoreGivesIt();
    void solutionAsTheCoreGivesIt_data();
    void solutionAsTheCoreGivesIt();
    void separatorsGiveTheSameCase_data();
    void separatorsGiveTheSameCase();
    void readsInTheUsersLocaleByDefault_data();
    void readsInTheUsersLocaleByDefault();
    void reportsBadLinesAndGoesOn();
    void namesTheFileWhenThereAreSeveral();
    void exitStatuses_data();
    void exitStatuses();
    void localeIsWrittenAsItsNormalName_data();
    void localeIsWrittenAsItsNormalName();
    void answersEachCaseAtOnceOnATerminal();
    void linksNoGraphicalLibrary();
    void memoryDoesNotGrowWithTheInput_data();
    void memoryDoesNotGrowWithTheInput();
    void memoryDoesNotGrowWithTheClass_data();
    void memoryDoesNotGrowWithTheClass();

private:
    // One folder serves the whole run and is deleted with the test object. Files written by a
    // _data slot are therefore still there when its rows run, but two tests must not use the same
    // file name for different contents.
    QTemporaryDir m_dir;
};

namespace {

// The verification as the program makes it: in its locale, which the
// intersection inside the verification reads the entries in too.
Verification verified(const Entries &typed, const QLocale &locale)
{
    // The default locale is state shared by the whole process. It has to be set before
    // ComputeConeEquation and verify, and it is put back to the C locale afterwards, so that a
    // later test does not read its entries in this row's locale.
    QLocale::setDefault(locale);
    CalcState state;
    ComputeConeEquation(typed, state);
    Verification verification = verify(typed, state, locale);
    QLocale::setDefault(QLocale::c());
    return verification;
}

// The fields of the equation come first, then those of the intersection, joined as they are,
// without quoting. The line ends with a line break, which callers that add further columns have to
// take off first.
QString csvLine(const WindowTexts &t)
{
    return (t.equation + QStringList(t.intersection.begin(), t.intersection.end())).join(u';') + u'\n';
}

// Expected CSV output starts with this line once, whatever the number of cases, and even when
// there is no case at all.
const QString csvHeaderLine = csvHeader().join(u';') + u'\n';

// The first number counts the computed cases and the second is the line in the input, so they
// differ as soon as there are comments, blank lines or bad lines. The blank line between two
// blocks is not part of the block: callers add it.
QString textBlock(int number, int line, const Entries &typed, const WindowTexts &t)
{
    // The entries are shown as typed, so the caller must pass the localized ones: "1,25" in French
    // and not "1.25".
    return QStringLiteral("Cas %1 (ligne %2)\n").arg(number).arg(line) + ResultSheet::entries(typed)
        + ResultSheet::equation(t.equation) + ResultSheet::intersection(t.intersection);
}

// One row of the table below, with its entries in decimal-point notation. Some tests take rows 0,
// 1 and 3 by their index, so new rows belong after those, and changing one of the three changes
// what these tests expect.
struct Case
{
    const char *name;
    Entries typed;
};

// Every kind of result the windows show: two points, one, none, status texts
// of each line case, entries copied as typed, numbers in every written form.
const Case cases[] = {
    {"readme", entries("0 0 0", "0 0 1", "90", "1 0 0", "1 0 1")},
    {"angle-60", entries("0 0 0", "0 0 1", "60", "1 0 0", "1 0 1")},
    {"oblique", entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1")},
    {"decimals-z-copied", entries("1.25 -2.5 0.75", "1.25 -2.5 4.75", "37.5", "1.5 -1.5 2.0", "1.5 1.5 2.0")},
    {"trailing-zeros-as-typed", entries("1.50 -0.0 0", "1.50 0 2.000", "90", "0 0 0", "1 1 1")},
    {"x-case", entries("0 0 0", "0 0 1", "90", "-3 1 2", "3 1 2")},
    {"y-no-point", entries("0 0 0", "0 0 1", "90", "3 0 0", "3 1 0")},
    {"z-no-point", entries("0 0 0", "0 0 1", "90", "3 0 0", "3 2 1")},
    {"through-apex", entries("0 0 0", "0 0 1", "90", "0 0 0", "1 0 0")},
    {"z-linear", entries("0 0 0", "0.9999999999999982 0 1", "90", "2 2 0", "2 2 1")},
    {"angle-0-no-equation", entries("0 0 0", "0 0 1", "0", "1 0 0", "1 0 1")},
    {"angle-0-double-root", entries("0 0 0", "0 0 1", "0", "-1 0 0", "1 0 1")},
    {"exponents-and-signs", entries("1.5E0 +2 -3e-1", "2 4 5", "5E1", "1 0 0", "1 0 1")},
    {"tiny-and-huge", entries("1E-100 0 0", "1E-100 0 1E50", "90", "1 0 0", "1 0 1")},
    {"angle-beyond-a-turn", entries("-1 -2 -3", "4 5 6", "450", "7 -8 9", "-1 2 -3")},
};

// The table's cases over and over, in French notation.
QByteArray linesOf(qsizetype count)
{
    // The locale must be the one the memory tests pass to the program, fr_FR. With a decimal point
    // the entries such as 1.25 would be refused, and the program would end with a status other
    // than 0.
    const QLocale french(QLocale::French, QLocale::France);
    QByteArray table;
    for (const Case &c : cases)
        table += inputLine(localized(c.typed, french));
    const qsizetype perTable = qsizetype(std::size(cases));
    QByteArray lines = table.repeated(count / perTable);
    // The first line is cut just after its line break, which is why each case must take exactly
    // one line of input.
    lines += table.first(qsizetype(table.indexOf('\n')) + 1).repeated(count % perTable);
    return lines;
}

// Gives the path of the new file, or a null string when the file cannot be opened or not all the
// bytes are taken. The file is closed on return, so its contents are flushed before the program is
// started on it.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    return path;
}

} // namespace

void TstCalcProgram::sameTextsAsTheWindows_data()
{
    // The rows are the product of locales, cases and formats: 15 cases in 2 formats make 30 rows
    // for one locale. The row's name holds all three, so that a failure tells which combination to
    // run alone.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<QString>("format");
    for (const QLocale &locale : testLocales())
        for (const Case &c : cases)
            for (const char *format : {"csv", "text"})
                QTest::addRow("%s/%s/%s", qPrintable(locale.name()), c.name, format)
                    << locale << localized(c.typed, locale) << QString::fromLatin1(format);
}

void TstCalcProgram::sameTextsAsTheWindows()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(QString, format);
    // No file is named, so the case goes through standard input. The locale is given by option,
    // which keeps the result independent of the environment the test runs in.
    const Run r = run({"--locale", locale.name(), "--format", format}, inputLine(typed));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    const WindowTexts expected = windowTexts(typed, locale);
    QCOMPARE(r.out, format == u"csv" ? csvHeaderLine + csvLine(expected) : textBlock(1, 1, typed, expected));
}

// The whole table in one file, with comments and blank lines between the
// cases: each case gives what it gives alone, numbered by its own line.
void TstCalcProgram::eachCaseStandsAlone_data()
{
    QTest::addColumn<QLocale>("locale");
    for (const QLocale &locale : testLocales())
        QTest::newRow(qPrintable(locale.name())) << locale;
}

void TstCalcProgram::eachCaseStandsAlone()
{
    QFETCH(QLocale, locale);
    QByteArray input = "# une feuille entière\n";
    QString csv = csvHeaderLine, text;
    int line = 1, number = 0;
    for (const Case &c : cases) {
        const Entries typed = localized(c.typed, locale);
        // inputLine() already ends the line, so the added line break makes an empty line after the
        // case. The second increment of the line counter, at the end of the loop, accounts for it.
        input += inputLine(typed) + "\n";
        ++line;
        const WindowTexts expected = windowTexts(typed, locale);
        csv += csvLine(expected);
        // The blank line goes between blocks, never before the first. The increment inside the
        // test also makes the number start at 1 by the time textBlock() uses it.
        if (number++ > 0)
            text += u'\n';
        text += textBlock(number, line, typed, expected);
        ++line;
    }
    // The locale's name is in the file name, so the row of one locale does not overwrite the file
    // of another.
    const QString path = write(m_dir, QStringLiteral("table-%1.txt").arg(locale.name()), input);
    QVERIFY(!path.isEmpty());

    const Run csvRun = run({"--locale", locale.name(), "--format", "csv", path});
    // An empty standard error shows that comments and blank lines are passed over without a
    // message.
    QCOMPARE(csvRun.err, QString());
    QCOMPARE(csvRun.status, 0);
    QCOMPARE(csvRun.out, csv);
    // The format is left out on purpose here: text is the default, and this run would fail if that
    // changed.
    const Run textRun = run({"--locale", locale.name(), path});
    QCOMPARE(textRun.status, 0);
    QCOMPARE(textRun.out, text);
}

void TstCalcProgram::exactValuesAsTheCoreGivesThem_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<QString>("points");
    // The expected points are written out by hand instead of taken from the core, so the two are
    // checked against each other. For "surd-points", the total angle of 60° gives a half-angle of
    // 30°, and at distance 1 from the axis z is ±1/tan 30° = ±√3. Two points are quoted because
    // the field itself contains semicolons; a plain word such as "aucun" is not.
    const struct
    {
        const char *name;
        Entries typed;
        const char *points; // the last CSV field
    } exactCases[] = {
        {"surd-points", entries("0 0 0", "0 0 1", "60", "1 0 0", "1 0 1"),
         "\"(1 ; 0 ; \u221a3) et (1 ; 0 ; \u2212\u221a3)\""},
        {"rational-points", entries("0 0 0", "0 0 1", "90", "1 0 0", "1 0 1"), "\"(1 ; 0 ; 1) et (1 ; 0 ; \u22121)\""},
        {"decimal-entries", entries("0.5 0 0", "0.5 0 2", "90", "1.5 0 0", "1.5 0 1"),
         "\"(3/2 ; 0 ; 1) et (3/2 ; 0 ; \u22121)\""},
        {"no-point", entries("0 0 0", "0 0 1", "90", "3 0 0", "3 2 1"), "aucun"},
        {"line-on-surface", entries("0 0 0", "0 0 1", "90", "0 0 0", "1 0 1"),
         "la droite est contenue dans le c\u00f4ne"},
        {"same-two-points", entries("0 0 0", "0 0 1", "90", "1 1 1", "1 1 1"),
         "les deux points de la droite sont confondus"},
        // The points to 15 digits, from the verification.
        {"other-angle", entries("-2 1 -1", "1 2 -3", "65", "1 0 0", "1 0 1"),
         "\"(1 ; 0 ; \u22124.79837781940423) et (1 ; 0 ; \u22122.57225650976891)\""},
    };
    // The expected points are localized like the entries, since the row "other-angle" has decimals
    // whose separator follows the locale.
    for (const QLocale &locale : testLocales())
        for (const auto &c : exactCases)
            QTest::addRow("%s/%s", qPrintable(locale.name()), c.name)
                << locale << localized(c.typed, locale) << localized(QString::fromUtf8(c.points), locale);
}

// --exact adds the core's exact texts to the windows' ones, in CSV and text.
void TstCalcProgram::exactValuesAsTheCoreGivesThem()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(QString, points);
    const ExactValues exact = exactValues(typed, locale);
    const WindowTexts windows = windowTexts(typed, locale);
    // The verification is needed for the text form only: ResultSheet::exact() takes it along with
    // the exact values.
    const Verification verification = verified(typed, locale);

    const Run csv = run({"--locale", locale.name(), "--format", "csv", "--exact"}, inputLine(typed));
    QCOMPARE(csv.err, QString());
    QCOMPARE(csv.status, 0);
    // The extra columns belong on the same line as the usual ones, so the line break that
    // csvLine() adds is cut off, the new fields are appended and a line break closes the row
    // again.
    QString row = csvLine(windows);
    row.chop(1);
    QCOMPARE(csv.out,
             csvHeader().join(u';') + ";EquationExacte;AxeExact;PointsExacts\n" + row + u';' + exact.equation + u';'
                 + exact.axis + u';' + points + u'\n');

    // The same entries go through the default text format, where the exact values follow the
    // ordinary block directly, with nothing added between them.
    const Run text = run({"--locale", locale.name(), "--exact"}, inputLine(typed));
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out, textBlock(1, 1, typed, windows) + ResultSheet::exact(exact, verification, locale));
}

void TstCalcProgram::verificationAsTheCoreGivesIt_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    // The last four CSV fields: nappe and finite cone of I1, then of I2.
    QTest::addColumn<QString>("nappes");
    // A point is on the finite cone when it lies between the apex and the base. In
    // "on-the-finite-cone" the axis runs from (-2, 1, -1) along (3, 1, -2); the first point falls
    // at about 1.11 times the axis length, past the base, hence "non", and the second at about
    // 0.80, hence "oui". In "readme" the point (1, 0, 1) is exactly at the height of the base and
    // still counts as "oui". Fields of a point that does not exist stay empty.
    const struct
    {
        const char *name;
        Entries typed;
        const char *nappes;
    } verifiedCases[] = {
        {"both-nappes", entries("0 0 0", "0 0 1", "60", "1 0 0", "1 0 1"), "base;non;opposée;non"},
        {"on-the-finite-cone", entries("-2 1 -1", "1 2 -3", "65", "1 0 0", "1 0 1"), "base;non;base;oui"},
        {"readme", entries("0 0 0", "0 0 1", "90", "1 0 0", "1 0 1"), "base;oui;opposée;non"},
        {"no-point", entries("0 0 0", "0 0 1", "90", "3 0 0", "3 2 1"), ";;;"},
        {"line-on-the-cone", entries("0 0 0", "0 0 1", "90", "0 0 0", "1 0 1"), ";;;"},
        {"flat-angle", entries("0 0 0", "0 0 1", "180", "1 0 -1", "1 0 1"), "les deux;oui;;"},
        // The apex is on both nappes, and named so at every angle, as the
        // verification's text names it.
        {"apex", entries("0 0 0", "0 0 1", "60", "-1 0 -2", "1 0 2"), "sommet;oui;;"},
        {"flat-angle-apex", entries("0 0 0", "0 0 1", "180", "-1 -1 -1", "1 1 1"), "sommet;oui;;"},
        {"zero-angle-apex", entries("0 0 0", "0 0 1", "0", "-1 -1 -1", "1 1 1"), "sommet;oui;;"},
    };
    // The words for the nappes are the same in every locale: only the entries are localized, and
    // the expected fields are passed on unchanged.
    for (const QLocale &locale : testLocales())
        for (const auto &c : verifiedCases)
            QTest::addRow("%s/%s", qPrintable(locale.name()), c.name)
                << locale << localized(c.typed, locale) << QString::fromUtf8(c.nappes);
}

// --verifier adds the core's verification: its sentence and the nappes in
// CSV, the whole of it in text; with --exact, before the exact values, as
// the verification window's sheet has them.
void TstCalcProgram::verificationAsTheCoreGivesIt()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(QString, nappes);
    // This must be computed in the row's locale, as its sentence is compared to the last character
    // with what the program prints.
    const Verification verification = verified(typed, locale);
    const WindowTexts windows = windowTexts(typed, locale);

    const Run csv = run({"--locale", locale.name(), "--format", "csv", "--verifier"}, inputLine(typed));
    QCOMPARE(csv.err, QString());
    QCOMPARE(csv.status, 0);
    QString row = csvLine(windows);
    row.chop(1);
    // The sentence passes through csvField(), since free text may need quoting to stay in one
    // column. The four fields about the nappes are single words or empty and are joined as they
    // stand.
    QCOMPARE(csv.out,
             csvHeader().join(u';') + ";Verification;NappeI1;ConeFiniI1;NappeI2;ConeFiniI2\n" + row + u';'
                 + csvField(verification.meetingSentence) + u';' + nappes + u'\n');

    // Both options are given together to fix the order of the sections: the verification first,
    // then the exact values.
    const Run text = run({"--locale", locale.name(), "--verifier", "--exact"}, inputLine(typed));
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out,
             textBlock(1, 1, typed, windows) + ResultSheet::verification(verification)
                 + ResultSheet::exact(exactValues(typed, locale), verification, locale));
}

void TstCalcProgram::solutionAsTheCoreGivesIt_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    // The options that set the places of approximations, and those places.
    QTest::addColumn<QStringList>("decimalOptions");
    QTest::addColumn<int>("decimals");
    for (const QLocale &locale : testLocales()) {
        QTest::addRow("%s/readme", qPrintable(locale.name()))
            << locale << localized(entries("0 0 0", "0 0 1", "90", "1 0 0", "1 0 1"), locale) << QStringList() << 3;
        QTest::addRow("%s/decimals", qPrintable(locale.name()))
            << locale
            << localized(entries("1.25 -2.5 0.75", "1.25 -2.5 4.75", "37.5", "1.5 -1.5 2.0", "1.5 1.5 2.0"), locale)
            << QStringList() << 3;
        QTest::addRow("%s/decimals, two places", qPrintable(locale.name()))
            << locale
            << localized(entries("1.25 -2.5 0.75", "1.25 -2.5 4.75", "37.5", "1.5 -1.5 2.0", "1.5 1.5 2.0"), locale)
            << QStringList{"--decimales", "2"} << 2;
        QTest::addRow("%s/oblique, fifteen places", qPrintable(locale.name()))
            << locale << localized(entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1"), locale)
            << QStringList{"--decimales=15"} << 15;
        // The apex and the centre of the base are the same point here, so the cone has no axis.
        // The program must still end with status 0 and print the solution text the core gives for
        // such entries.
        QTest::addRow("%s/no-axis", qPrintable(locale.name()))
            << locale << localized(entries("1 1 1", "1 1 1", "90", "1 0 0", "1 0 1"), locale) << QStringList() << 3;
    }
}

// --solution adds the worked solution last, after the verification and the
// exact values, as the verification window's sheet has it; written for
// paper, its approximations rounded to --decimales places.
void TstCalcProgram::solutionAsTheCoreGivesIt()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(QStringList, decimalOptions);
    QFETCH(int, decimals);
    const WindowTexts windows = windowTexts(typed, locale);
    // The expected text uses the row's number of places. The first member of Presentation is the
    // setting for paper, and it must match what the program chooses for its text output.
    const QString solution = Solution::solutionSection(Solution::workedSolution(typed, locale), locale,
                                                       Solution::Presentation{true, decimals});

    // The first run asks for the solution alone, which shows that it needs neither --verifier nor
    // --exact to be printed.
    const Run alone = run(QStringList{"--locale", locale.name(), "--solution"} + decimalOptions, inputLine(typed));
    QCOMPARE(alone.err, QString());
    QCOMPARE(alone.status, 0);
    QCOMPARE(alone.out, textBlock(1, 1, typed, windows) + solution);

    // The solution is asked for first and yet expected last: the order of the sections does not
    // depend on the order of the options.
    const Run all = run(QStringList{"--locale", locale.name(), "--solution", "--verifier", "--exact"} + decimalOptions,
                        inputLine(typed));
    QCOMPARE(all.status, 0);
    const Verification verification = verified(typed, locale);
    QCOMPARE(all.out,
             textBlock(1, 1, typed, windows) + ResultSheet::verification(verification)
                 + ResultSheet::exact(exactValues(typed, locale), verification, locale) + solution);
}

void TstCalcProgram::separatorsGiveTheSameCase_data()
{
    QTest::addColumn<QByteArray>("input");
    // All these rows are the same 13 values, those of row 3 of the table in French notation. The
    // comma is the decimal separator there, so it cannot separate values as well.
    QTest::newRow("semicolons") << QByteArray("1,25;-2,5;0,75;1,25;-2,5;4,75;37,5;1,5;-1,5;2,0;1,5;1,5;2,0\n");
    QTest::newRow("spaces") << QByteArray("1,25 -2,5 0,75 1,25 -2,5 4,75 37,5 1,5 -1,5 2,0 1,5 1,5 2,0\n");
    QTest::newRow("tabs") << QByteArray("1,25\t-2,5\t0,75\t1,25\t-2,5\t4,75\t37,5\t1,5\t-1,5\t2,0\t1,5\t1,5\t2,0\n");
    // Spaces around a semicolon and runs of spaces or tabs count as one separator, and those at
    // the ends of the line are ignored. Two semicolons in a row are different: they enclose an
    // empty value, which is reported as such elsewhere in these tests.
    QTest::newRow("mixed") << QByteArray("  1,25 ;-2,5; 0,75\t1,25  -2,5 4,75 ; 37,5 ;1,5\t\t-1,5 2,0;1,5;1,5;2,0 \n");
    QTest::newRow("crlf") << QByteArray("1,25;-2,5;0,75;1,25;-2,5;4,75;37,5;1,5;-1,5;2,0;1,5;1,5;2,0\r\n");
    // The last line has to be computed even when the input ends without a line break.
    QTest::newRow("no final newline") << QByteArray("1,25;-2,5;0,75;1,25;-2,5;4,75;37,5;1,5;-1,5;2,0;1,5;1,5;2,0");
    // The literal is cut in two after the mark because a hexadecimal escape takes every
    // hexadecimal digit that follows: joined to the "1" of the first value, the last escape would
    // be read as a longer number.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "1,25;-2,5;0,75;1,25;-2,5;4,75;37,5;1,5;-1,5;2,0;1,5;1,5;2,0\n");
}

void TstCalcProgram::separatorsGiveTheSameCase()
{
    QFETCH(QByteArray, input);
    const QLocale french(QLocale::French, QLocale::France);
    // Row 3 has decimals in most of its entries and a Z written "2.0", so a value that was split
    // in the wrong place or written anew would show in the output.
    const Entries typed = localized(cases[3].typed, french);
    const Run r = run({"--locale", "fr_FR", "--format", "csv"}, input);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, csvHeaderLine + csvLine(windowTexts(typed, french)));
}

void TstCalcProgram::readsInTheUsersLocaleByDefault_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QLocale>("locale");
    // French and German write a decimal comma and English a decimal point, so a program that
    // ignored the environment would refuse the entries of at least one row.
    QTest::newRow("french") << "fr_FR.UTF-8" << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("english") << "en_US.UTF-8" << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("german") << "de_DE.UTF-8" << QLocale(QLocale::German, QLocale::Germany);
}

void TstCalcProgram::readsInTheUsersLocaleByDefault()
{
    QFETCH(QString, lcAll);
    QFETCH(QLocale, locale);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the row decides whatever
    // the machine's own settings are. The rest of the environment is kept for the program to start
    // normally.
    environment.insert(QStringLiteral("LC_ALL"), lcAll);
    const Entries typed = localized(cases[3].typed, locale);
    const Run r = run({"--format", "csv"}, inputLine(typed), environment);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, csvHeaderLine + csvLine(windowTexts(typed, locale)));
}

// Good and bad lines mixed: each bad line is told on standard error in the
// window's words, and the good ones are all computed.
void TstCalcProgram::reportsBadLinesAndGoesOn()
{
    const QByteArray input = "# feuille du 3 mai\n"
                             "0;0;0;0;0;1;90;1;0;0;1;0;1\n"
                             "\n"
                             "1;2;3\n"
                             "0;0;0;0;0;1;90;1;0;0;1;0;abc\n"
                             "0;0;0;0;0;1;;1;0;0;1;0;1\n"
                             "1E300;0;0;-1E300;0;0;90;1;0;0;1;0;1\n"
                             "0;0;0;0;0;1;90;1.5;0;0;1;0;1\n"
                             "0;0;0;0;0;1;60;1;0;0;1;0;1\n"
                             "1E400;0;0;0;0;1;90;1;0;0;1;0;1\n"
                             "0;0;0;0;0;1;90;1;0;0;1;0;"
        + QByteArray(100, 'a') + "\n";
    const QString path = write(m_dir, QStringLiteral("mixed.txt"), input);
    QVERIFY(!path.isEmpty());
    // This ending is common to the messages about an entry that is empty or is not a number. The
    // other messages have an advice of their own.
    const QString notation
        = QStringLiteral("Tapez un nombre écrit avec la virgule comme séparateur décimal, par exemple 2,5.");
    const QString expectedErrors
        = "ligne 4 : 3 valeurs au lieu de 13 : il manque les valeurs à partir du X du centre de la base. Séparez les "
          "valeurs par « ; », des tabulations ou des espaces.\n"
          "ligne 5 : Le Z du deuxième point de la droite n'est pas un nombre\u00a0: vous avez tapé «\u00a0abc\u00a0». "
        + notation
        + "\n"
          "ligne 6 : L'angle total du cône est vide. "
        + notation
        + "\n"
          "ligne 7 : Les nombres sont trop grands ou trop proches de zéro pour le calcul de l'équation du cône. "
          "Changez les entrées, puis recommencez.\n"
          "ligne 8 : Le X du premier point de la droite n'est pas un nombre\u00a0: vous avez tapé «\u00a01.5\u00a0». "
        + notation
        + "\n"
          "ligne 10 : Le X du sommet est trop grand pour le calcul (au plus 1,79769313486232E+308 en valeur absolue)"
          "\u00a0: vous avez tapé «\u00a01E400\u00a0». Tapez un nombre plus petit en valeur absolue.\n"
          // A long entry is quoted in forty characters, as the window's message
          // quotes it.
          "ligne 11 : Le Z du deuxième point de la droite n'est pas un nombre\u00a0: vous avez tapé «\u00a0"
        + QString(20, u'a') + u'…' + QString(19, u'a') + "\u00a0». " + notation + "\n";

    const QLocale french(QLocale::French, QLocale::France);
    // Status 1 means that some line failed although the others were computed. The bad lines leave
    // no trace in the CSV, not even an empty row.
    const Run csv = run({"--locale", "fr_FR", "--format", "csv", path});
    QCOMPARE(csv.status, 1);
    QCOMPARE(csv.err, expectedErrors);
    QCOMPARE(csv.out,
             csvHeaderLine + csvLine(windowTexts(cases[0].typed, french))
                 + csvLine(windowTexts(cases[1].typed, french)));

    const Run text = run({"--locale", "fr_FR", path});
    QCOMPARE(text.status, 1);
    QCOMPARE(text.err, expectedErrors);
    QCOMPARE(text.out,
             textBlock(1, 2, cases[0].typed, windowTexts(cases[0].typed, french)) + "\n"
                 + textBlock(2, 9, cases[1].typed, windowTexts(cases[1].typed, french)));
}

void TstCalcProgram::namesTheFileWhenThereAreSeveral()
{
    const QString a = write(m_dir, QStringLiteral("a.txt"), "0 0 0 0 0 1 90 1 0 0 1 0 1\n");
    // The second line has 12 values, one too few, so the message names the single missing value
    // instead of the first of several.
    const QString b
        = write(m_dir, QStringLiteral("b.txt"), "# b\n0 0 0 0 0 1 90 1 0 0 1 0\n0 0 0 0 0 1 60 1 0 0 1 0 1\n");
    const Run r = run({"--locale", "fr_FR", a, b});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err,
             b
                 + ", ligne 2 : 12 valeurs au lieu de 13 : il manque le Z du deuxième point de la droite. "
                   "Séparez les valeurs par « ; », des tabulations ou des espaces.\n");
    // With several files each heading names its file too. The case numbers run on from one file to
    // the next, while the line numbers start again at 1.
    QVERIFY2(r.out.startsWith("Cas 1 (" + a + ", ligne 1)\n"), qPrintable(r.out));
    QVERIFY2(r.out.contains("\n\nCas 2 (" + b + ", ligne 3)\n"), qPrintable(r.out));
}

void TstCalcProgram::exitStatuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    // Standard error as a whole, or, when it starts with "~", a part of it.
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("outPart");

    const QByteArray good = "0;0;0;0;0;1;90;1;0;0;1;0;1\n";
    const QString goodFile = write(m_dir, QStringLiteral("good.txt"), good);
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    // The expected row for "readme" is written out in full, to fix the format itself: decimal
    // commas, fifteen significant digits, and the two points (1, 0, 1) and (1, 0, -1) in the last
    // six fields.
    const QString csvRow
        = "-0,500000000000001;-0,500000000000001;0,499999999999999;0;0;0;0;0;0;0;0;0;0;0;0;1;1;0;1;1;0;-1\n";

    QTest::newRow("all computed") << QStringList{"-l", "fr_FR", "-f", "csv"} << good << 0 << "" << csvRow;
    QTest::newRow("standard input named -")
        << QStringList{"-l", "fr_FR", "-f", "csv", "-"} << good << 0 << "" << csvRow;
    // An input without any line is not an error: the header is printed alone and the status is 0.
    QTest::newRow("empty input") << QStringList{"-l", "fr_FR", "-f", "csv"} << QByteArray() << 0 << "" << csvHeaderLine;
    QTest::newRow("a line fails") << QStringList{"-l", "fr_FR", "-f", "csv"} << good + "1;2\n"
                                  << 1 << "~ligne 2 : 2 valeurs au lieu de 13" << csvRow;
    QTest::newRow("missing file") << QStringList{"-l", "fr_FR", missing} << QByteArray() << 2
                                  << "cone-droite-calc : « " + missing + " » n'existe pas.\n"
                                  << "";
    // A file that cannot be read does not stop the others: the good file is still computed, but
    // the status is 2 and not 0.
    QTest::newRow("missing file beside a good one")
        << QStringList{"-l", "fr_FR", "-f", "csv", missing, goodFile} << QByteArray() << 2
        << "cone-droite-calc : « " + missing + " » n'existe pas.\n"
        << csvRow;
    QTest::newRow("a folder") << QStringList{"-l", "fr_FR", m_dir.path()} << QByteArray() << 2
                              << "cone-droite-calc : « " + m_dir.path() + " » est un dossier, pas un fichier de cas.\n"
                              << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << good << 2
                                    << "cone-droite-calc : option inconnue « bogus ».\n"
                                       "Essayez « cone-droite-calc --help ».\n"
                                    << "";
    QTest::newRow("unknown format")
        << QStringList{"--format", "xml"} << good << 2
        << "cone-droite-calc : forme de sortie inconnue « xml » : text, csv, latex, odt ou amc.\n"
           "Essayez « cone-droite-calc --help ».\n"
        << "";
    QTest::newRow("unknown locale") << QStringList{"--locale", "zz_QQ"} << good << 2 << "~langue inconnue « zz_QQ »"
                                    << "";
    // A locale's name goes into each sheet's header and into the command that
    // remakes it: only a name of a locale's form passes, and it is quoted
    // back on one line.
    const QString hostileTeX = QStringLiteral("fr_FR\n\\AtBeginDocument{INJECTED \\input{/etc/hostname}}%");
    // The message must stay on one line, so the line feed in the name is written as \x0a. The
    // quotation is cut after forty characters, with the line feed counted as one, and an ellipsis
    // marks the cut.
    QTest::newRow("locale with a line of TeX")
        << QStringList{"--generer", "1", "--graine", "7", "--sujet", "--locale", hostileTeX} << QByteArray() << 2
        << "cone-droite-calc : langue inconnue « fr_FR\\x0a\\AtBeginDocument{INJECTED \\input{/… » : "
           "donnez-la comme fr_FR ou en_US.\nEssayez « cone-droite-calc --help ».\n"
        << "";
    QTest::newRow("locale with a command")
        << QStringList{"--generer", "1", "--graine", "7", "--sujet", "--locale", "fr_FR; touch PWNED"} << QByteArray()
        << 2 << "~langue inconnue « fr_FR; touch PWNED »"
        << "";
    // The last name differs only by its line break from one that is accepted in the test of normal
    // names, so the whole string has to match, not just its beginning. An empty name counts as a
    // value given and refused, not as a missing one.
    for (const char *bad : {"fr_FR$(id)", "fr FR", "../fr_FR", "fr_FR`id`", "Cx", "", "fr_FR.UTF-8\n"}) {
        QTest::addRow("locale \"%s\"", bad)
            << QStringList{"--locale", QString::fromLatin1(bad)} << good << 2 << "~langue inconnue"
            << "";
    }
    QTest::newRow("format without value")
        << QStringList{"--format"} << good << 2 << "~il manque une valeur après « --format »"
        << "";
    // A worked solution runs over many lines: no CSV field holds it.
    QTest::newRow("solution in CSV")
        << QStringList{"--format", "csv", "--solution"} << good << 2
        << "cone-droite-calc : --solution n'existe pas en CSV : une solution détaillée tient sur plusieurs lignes ; "
           "choisissez --format text ou --format latex.\n"
           "Essayez « cone-droite-calc --help ».\n"
        << "";
    QTest::newRow("help")
        << QStringList{"--help"} << QByteArray() << 0 << ""
        << "Options :\n  -f, --format <forme>   Forme de la sortie : text (par défaut), csv ou latex.";
    QTest::newRow("help names the solution")
        << QStringList{"--help"} << QByteArray() << 0 << ""
        << "  --solution             Ajoute la solution détaillée, étape par étape";
    QTest::newRow("help names the decimals")
        << QStringList{"--help"} << QByteArray() << 0 << ""
        << "  --decimales <N>        Nombre de décimales, de 0 à 15, des valeurs approchées";
    QTest::newRow("version") << QStringList{"--version"} << QByteArray() << 0 << ""
                             << QStringLiteral("cone-droite-calc " CONE_VERSION "\n");
    // --decimales takes a whole number of places, from none to the fifteen
    // certain digits of a value near 1.
    const QString sheet = QStringLiteral("\\documentclass");
    // Both ends of the range are tried, 0 and 15, and "007" shows that leading zeros are allowed.
    for (const char *places : {"0", "3", "15", "007"}) {
        QTest::addRow("decimals %s", places)
            << QStringList{"--format", "latex", "--decimales", places} << good << 0 << "" << sheet;
    }
    const QString badDecimals = "cone-droite-calc : nombre de décimales incorrect « %1 » : donnez un entier de 0 à "
                                "15, par exemple --decimales 2.\nEssayez « cone-droite-calc --help ».\n";
    // The value is attached with "=" so that it stays with its option even when it is empty or
    // starts with a dash, like "-1". The last one has more digits than a 64-bit integer can hold
    // and must be refused like 16, not wrapped into the range.
    for (const char *bad : {"16", "-1", "2,5", "2.5", "trois", " 3", "", "99999999999999999999999"}) {
        QTest::addRow("decimals \"%s\"", bad) << QStringList{"--format", "latex", QStringLiteral("--decimales=") + bad}
                                              << good << 2 << badDecimals.arg(QString::fromUtf8(bad)) << "";
    }
    // A class's sheets: the barème, the pupils' file, the versions and the QR
    // code, each refused in French with status 2 when it cannot be obeyed.
    const QStringList class_ = {"--generer", "2", "--graine", "7", "--sujet"};
    // The file starts with a byte order mark, has an empty line and puts spaces around the names.
    // The row that uses it expects "Li Wei" without them.
    const QString pupils = write(m_dir, QStringLiteral("pupils.txt"), "\xEF\xBB\xBF Ana\n\n  Li Wei \n");
    // This file is not empty, but its lines hold nothing except spaces, which must count as no
    // name at all.
    const QString nobody = write(m_dir, QStringLiteral("nobody.txt"), "\n  \n");
    // The comma separates the marks here, so their decimals take a point in the option, while the
    // sheet prints them in French as 0,25.
    QTest::newRow("bareme") << class_ + QStringList{"--bareme", "2,1.5,0.25"} << QByteArray() << 0 << ""
                            << "(0,25 point)";
    // A guided exercise takes six marks where an unguided one takes three. They add up to
    // 1+2+3+4+5+5 = 20, and two exercises make the 40 points expected on the sheet.
    QTest::newRow("bareme guided") << class_ + QStringList{"--guide", "--bareme", "1,2,3,4,5,5"} << QByteArray() << 0
                                   << ""
                                   << "Barème~: 40 points.";
    // One reason for refusal at a time: too few marks, too many, a letter, zero, 1.3, a negative
    // mark, an empty one and 101. The message gives back the whole list as it was typed.
    for (const char *bad : {"2,1", "2,1,3,4", "2,x,3", "2,0,3", "2,1.3,3", "2,-1,3", "2,,3", "2,101,3"}) {
        QTest::addRow("bareme \"%s\"", bad)
            << class_ + QStringList{"--bareme", bad} << QByteArray() << 2
            << QStringLiteral("~barème incorrect « %1 » : donnez 3 nombres de points").arg(QLatin1String(bad)) << "";
    }
    QTest::newRow("bareme, text") << QStringList{"--bareme", "1,1,1"} << good << 2
                                  << "~--bareme règle une feuille LaTeX"
                                  << "";
    // The option needs a class of several sujets: it is refused for a single sujet here, and in
    // the next row for the answer key, even with --versions.
    QTest::newRow("recto-verso, one sujet") << class_ + QStringList{"--recto-verso"} << QByteArray() << 2
                                            << "~--recto-verso fait commencer chaque sujet d'une classe"
                                            << "";
    QTest::newRow("recto-verso, corrigé")
        << QStringList{"--generer", "2", "--graine", "7", "--corrige", "--versions", "2", "--recto-verso"}
        << QByteArray() << 2 << "~--recto-verso fait commencer chaque sujet d'une classe"
        << "";
    QTest::newRow("pupils") << class_ + QStringList{"--eleves", pupils} << QByteArray() << 0 << ""
                            << "Nom~: Li Wei\\par";
    QTest::newRow("pupils, empty file") << class_ + QStringList{"--eleves", nobody} << QByteArray() << 2
                                        << "~ne donne aucun nom : écrivez un nom par ligne."
                                        << "";
    QTest::newRow("pupils, missing file")
        << class_ + QStringList{"--eleves", missing} << QByteArray() << 2 << "~ne peut pas être lu."
        << "";
    QTest::newRow("pupils, a folder") << class_ + QStringList{"--eleves", m_dir.path()} << QByteArray() << 2
                                      << "~ne peut pas être lu."
                                      << "";
    // The pupils' file already decides how many sujets are made, so a number of versions beside it
    // is refused.
    QTest::newRow("pupils and versions") << class_ + QStringList{"--eleves", pupils, "--versions", "2"} << QByteArray()
                                         << 2 << "~donnez l'un ou l'autre."
                                         << "";
    QTest::newRow("versions without generation")
        << QStringList{"--sujet", "--versions", "3", goodFile} << QByteArray() << 2 << "~il va avec --generer et"
        << "";
    // The value is attached with "=" for the same reason as the decimals: "-2" must reach the
    // check of the number instead of being taken for an option.
    for (const char *bad : {"0", "10001", "x", "-2"}) {
        QTest::addRow("versions \"%s\"", bad) << class_ + QStringList{QStringLiteral("--versions=") + bad}
                                              << QByteArray() << 2 << "~nombre de versions incorrect"
                                              << "";
    }
    QTest::newRow("qr on the answer key") << QStringList{"--generer", "2", "--corrige", "--qr"} << QByteArray() << 2
                                          << "~--qr va avec --generer et --sujet."
                                          << "";
    // A single sujet has no version's code to give.
    QTest::newRow("qr on a single sujet") << QStringList{"--generer", "2", "--sujet", "--qr"} << QByteArray() << 2
                                          << "~--qr va avec --versions ou --eleves."
                                          << "";
    // --corriger: pupils' answers checked line by line; only text or CSV.
    QTest::newRow("corriger") << QStringList{"-l", "fr_FR", "--corriger", "-"}
                              << QByteArray("0;0;0;0;0;1;90;1;0;0;1;0;1 | x²+y²=z² | 2 | (1 ; 0 ; -1) | (1;0;1)\n") << 0
                              << ""
                              << "Ligne 1\n  équation : juste\n  nombre de points : juste\n  point 1 : juste\n"
                                 "  point 2 : juste\n";
    // The answer is the one found by taking 90° as the half-angle: its cosine is 0, which leaves
    // z² = 0. The program must recognize that error and name it. Fields left blank by the pupil
    // are told as "vide", each with the right answer beside it. The expected text starts with a
    // line break because a header line comes before the row.
    QTest::newRow("corriger, csv")
        << QStringList{"-l", "fr_FR", "-f", "csv", "--corriger", "-"}
        << QByteArray("0;0;0;0;0;1;90;1;0;0;1;0;1 | z² = 0 |  |  | \n") << 0 << ""
        << "\n1;faux;angle-total;Vous avez pris l'angle total pour le demi-angle : α = 45°, "
           "pas 90°.;x² + y² − z² = 0;vide;;;2;vide;;;\"(1 ; 0 ; −1)\";vide;;;\"(1 ; 0 ; 1)\"\n";
    QTest::newRow("corriger, latex") << QStringList{"--corriger", "-", "--format", "latex"} << QByteArray() << 2
                                     << "~--corriger lit un fichier de réponses"
                                     << "";
    QTest::newRow("corriger and cases") << QStringList{"--corriger", "-", goodFile} << QByteArray() << 2
                                        << "~il ne va qu'avec --format text ou csv et --locale."
                                        << "";
    QTest::newRow("corriger, missing file") << QStringList{"--corriger", missing} << QByteArray() << 2
                                            << "cone-droite-calc : « " + missing + " » n'existe pas.\n"
                                            << "";
    // Only the option's name after its two spaces of indentation is looked for, so the wording of
    // the help can change without touching these rows.
    for (const char *option : {"--guide", "--bareme", "--versions", "--eleves", "--qr", "--corriger"}) {
        QTest::addRow("help names %s", option)
            << QStringList{"--help"} << QByteArray() << 0 << "" << QStringLiteral("  %1").arg(QLatin1String(option));
    }
    QTest::newRow("decimals without value")
        << QStringList{"--format", "latex", "--decimales"} << good << 2 << "~il manque une valeur après « --decimales »"
        << "";
}

void TstCalcProgram::exitStatuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QString, outPart);
    const Run r = run(arguments, input);
    QCOMPARE(r.status, status);
    // Without the mark the whole of standard error must be equal to the expected text, so a
    // message too many fails the row as well.
    if (err.startsWith(u'~'))
        QVERIFY2(r.err.contains(err.mid(1)), qPrintable(r.err));
    else
        QCOMPARE(r.err, err);
    // Standard output is searched for a part only, since a LaTeX sheet or the help is too long to
    // write out in the table. On failure the whole output is shown.
    QVERIFY2(r.out.contains(outPart), qPrintable(r.out));
}

void TstCalcProgram::localeIsWrittenAsItsNormalName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    // The country is added when it is missing, and the codeset and the modifier are dropped. The
    // script stays for Serbian in Latin letters, because the language is written in Cyrillic by
    // default and the short name would mean another locale.
    QTest::newRow("language only") << "fr"
                                   << "fr_FR";
    QTest::newRow("with its country") << "fr_FR"
                                      << "fr_FR";
    QTest::newRow("with a hyphen") << "fr-FR"
                                   << "fr_FR";
    QTest::newRow("with a codeset") << "fr_FR.UTF-8"
                                    << "fr_FR";
    QTest::newRow("with a modifier") << "ca_ES@valencia"
                                     << "ca_ES";
    QTest::newRow("another country") << "fr_CA"
                                     << "fr_CA";
    QTest::newRow("a script of its own") << "sr_Latn_RS"
                                         << "sr_Latn_RS";
    QTest::newRow("posix") << "POSIX"
                           << "C";
}

// The sheet's header gives the commands that make the sujet and the corrigé
// again, with the locale as the program names it, whatever way it was typed.
void TstCalcProgram::localeIsWrittenAsItsNormalName()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    // The locale is typed last here, while the command in the header has it before --sujet: the
    // program writes the options in an order of its own and does not copy the command line.
    const Run r = run({"--generer", "1", "--graine", "7", "--sujet", "--locale", given});
    QCOMPARE(r.status, 0);
    // The two percent signs are literal, as TeX comments, and are not a format. Only the first 600
    // characters are shown on failure, enough for the header.
    QVERIFY2(r.out.contains("%% Le sujet : cone-droite-calc --generer 1 --graine 7 --locale " + written + " --sujet\n"),
             qPrintable(r.out.left(600)));
    QVERIFY(
        r.out.contains("%% Le corrigé : cone-droite-calc --generer 1 --graine 7 --locale " + written + " --corrige\n"));
}

// Someone who types cases on a terminal reads each answer as the line ends,
// not when a block of output is full or the input ends.
void TstCalcProgram::answersEachCaseAtOnceOnATerminal()
{
    int terminal = -1, typist = -1;
    char name[256] = {};
    // openpty() gives the two ends of a pseudo-terminal and the path of the program's end. Bytes
    // written to the typist's end arrive as if typed on a keyboard.
    QVERIFY(::openpty(&typist, &terminal, name, nullptr, nullptr) == 0);
    QProcess process;
    // Only standard input is the terminal; standard output remains a pipe to the test. Output to a
    // pipe is usually held until a block is full, which is exactly what would make the wait below
    // fail.
    process.setStandardInputFile(QString::fromLocal8Bit(name));
    process.start(program, {"--locale", "fr_FR", "--format", "csv"});
    QVERIFY(process.waitForStarted());
    // The line break is essential: a terminal in its normal mode hands a line to the reader only
    // once it is ended.
    const QByteArray line = "0;0;0 0;0;1 90 1;0;0 1;0;1\n";
    QCOMPARE(::write(typist, line.constData(), size_t(line.size())), ssize_t(line.size()));
    QByteArray answer;
    // The header and the row may arrive in several pieces, so they are gathered until the end of
    // the row is there. The loop also stops when nothing comes for ten seconds, and the check
    // after it then fails with what was received.
    while (!answer.endsWith(";1;0;1;1;0;-1\n") && process.waitForReadyRead(10000))
        answer += process.readAllStandardOutput();
    QVERIFY2(answer.endsWith(";1;0;1;1;0;-1\n"), answer.constData());
    // The program must still be waiting for more input. Had it ended, the answer would prove
    // nothing, since ending writes out whatever was held back.
    QCOMPARE(process.state(), QProcess::Running);
    // This character means end of input only at the start of a line, which holds here because the
    // line before it was completed. In the middle of a line it would merely hand over what had
    // been typed.
    QCOMPARE(::write(typist, "\x04", 1), ssize_t(1)); // end of input, as Ctrl+D types it
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    ::close(typist);
    ::close(terminal);
}

// The program runs where no graphical library is installed: it links none.
void TstCalcProgram::linksNoGraphicalLibrary()
{
    // Here run() starts readelf instead of the program, whose path is passed as an argument. The
    // dynamic section lists the libraries the program asks for itself, not those that its
    // libraries load in turn.
    const Run r = run({"-d", "--wide", program}, {}, QProcessEnvironment::systemEnvironment(), "readelf");
    QCOMPARE(r.status, 0);
    QStringList needed;
    for (const QString &line : r.out.split(u'\n')) {
        if (line.contains("(NEEDED)"))
            needed << line.section(u'[', 1).section(u']', 0, 0);
    }
    // This checks the reading of the list first: if nothing were found in readelf's output, the
    // loop below would have nothing to compare and would pass.
    QVERIFY2(needed.contains("libQt6Core.so.6"), qPrintable(needed.join(' ')));
    for (const QString &library : needed) {
        // The names are compared as prefixes, so any version number matches, and "libGL" also
        // covers libraries such as libGLX.
        for (const char *graphical : {"libQt6Gui", "libQt6Widgets", "libQt6OpenGL", "libGL", "libEGL", "libX11",
                                      "libxcb", "libwayland", "libfontconfig", "libfreetype"})
            QVERIFY2(!library.startsWith(QLatin1String(graphical)), qPrintable(needed.join(' ')));
    }
}

void TstCalcProgram::memoryDoesNotGrowWithTheInput_data()
{
    QTest::addColumn<QString>("format");
    // The smaller sheet's number of lines, the larger holds ten times more.
    // LaTeX sheets cost more a case (exact values, verification, answer
    // key), so fewer of them say the same and keep the test quick on a busy
    // machine: 9,000 more cases kept would still take well over 2 MiB.
    QTest::addColumn<qsizetype>("lines");
    // The limit of 2 MiB is spread over the extra cases: from 4000 to 40,000 lines it leaves about
    // 58 bytes a case, and from 1000 to 10,000 about 233. Keeping even a short text for each case
    // would go past it.
    QTest::newRow("csv") << QStringLiteral("csv") << qsizetype(4000);
    QTest::newRow("text") << QStringLiteral("text") << qsizetype(4000);
    QTest::newRow("latex") << QStringLiteral("latex") << qsizetype(1000);
    QTest::newRow("text --solution") << QStringLiteral("text --solution") << qsizetype(1000);
    QTest::newRow("latex --solution") << QStringLiteral("latex --solution") << qsizetype(1000);
}

// Ten times the lines, the same peak memory: nothing is kept from one case
// to the next, however long the sheet.
void TstCalcProgram::memoryDoesNotGrowWithTheInput()
{
    QFETCH(QString, format);
    QFETCH(qsizetype, lines);
#ifdef UNDER_ADDRESS_SANITIZER
    // AddressSanitizer keeps freed blocks in quarantine, so the peak grows
    // with the work done whatever the program keeps.
    QSKIP("the peak memory of a program built with AddressSanitizer says nothing of what it keeps");
#endif
    // The full path is needed because "time" in a shell is often a built-in word, without the
    // format option used here.
    const QString time = QStringLiteral("/usr/bin/time");
    QVERIFY2(QFile::exists(time), "GNU time is missing: bash tools/deps.sh test installs it");
    // GNU time starts the program, passes on its exit status and writes the peak resident memory
    // in KiB on standard error, which is why the number is read from there. A failed run gives -1,
    // and any message from the program beside the number makes the conversion give 0; both are
    // caught by the check that follows.
    const auto peakKiB = [&](qsizetype lines) {
        // The format may carry a second option, as in "latex --solution". Split at the space, the
        // first word becomes the value of --format and the rest a separate argument.
        const Run r = run(QStringList{"-f", "%M", program, "--locale", "fr_FR", "--format"} + format.split(u' '),
                          linesOf(lines), QProcessEnvironment::systemEnvironment(), time);
        return r.status == 0 ? r.err.trimmed().toLongLong() : -1;
    };
    const qint64 small = peakKiB(lines), large = peakKiB(10 * lines);
    QVERIFY(small > 0 && large > 0);
    // Only the difference between the two peaks counts, because the memory taken by the program
    // and its libraries is in both. The margin absorbs small variations from one run to another.
    QVERIFY2(large - small < 2048, qPrintable(QStringLiteral("%1 KiB, then %2 KiB").arg(small).arg(large)));
}

void TstCalcProgram::memoryDoesNotGrowWithTheClass_data()
{
    QTest::addColumn<QString>("form");
    // The two forms go through different pages, the pupils' sheets and the answer key. The QR code
    // is asked for only with the sujets, since the program refuses it on an answer key.
    QTest::newRow("sujets") << QStringLiteral("--sujet --guide --qr");
    QTest::newRow("corrige") << QStringLiteral("--corrige --guide");
}

// Ten times the pupils, the same peak memory: each pupil's pages are written
// out before the next version is made.
void TstCalcProgram::memoryDoesNotGrowWithTheClass()
{
    QFETCH(QString, form);
#ifdef UNDER_ADDRESS_SANITIZER
    QSKIP("the peak memory of a program built with AddressSanitizer says nothing of what it keeps");
#endif
    const QString time = QStringLiteral("/usr/bin/time");
    QVERIFY2(QFile::exists(time), "GNU time is missing: bash tools/deps.sh test installs it");
    // The same measure as for the lines of input, but the work comes from the number of versions
    // and standard input stays unused. The seed is fixed, so both runs start from the same draw
    // and differ only by that number.
    const auto peakKiB = [&](int pupils) {
        const Run r = run(
            QStringList{"-f", "%M", program, "--generer", "2", "--graine", "5", "--versions", QString::number(pupils)}
                + form.split(u' '),
            {}, QProcessEnvironment::systemEnvironment(), time);
        return r.status == 0 ? r.err.trimmed().toLongLong() : -1;
    };
    // From 40 to 400 pupils there are 360 more versions, so the limit of 2 MiB leaves less than 6
    // KiB for each: the text of a pupil's pages could not be kept within it for long.
    const qint64 small = peakKiB(40), large = peakKiB(400);
    QVERIFY(small > 0 && large > 0);
    QVERIFY2(large - small < 2048, qPrintable(QStringLiteral("%1 KiB, then %2 KiB").arg(small).arg(large)));
}

// The guiless form creates a QCoreApplication, so the tests run without a display. The included
// moc file has to come after the class, because the class is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TstCalcProgram)
#include "tst_calc_program.moc"
