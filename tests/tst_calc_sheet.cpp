// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of cone-droite-calc that turn lines into entries and texts into
// fields: how a line is split, what it says when it is not a case, how a
// text is kept intact in a CSV field, and how numbers and formulas are set
// in a LaTeX sheet.

#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/class_versions.h"
#include "exercises/exercise_generator.h"
#include "calc/latex_math.h"
#include "exact/exact_format.h"
#include "exact/quadratic_surd.h"

#include <QSet>
#include <QTemporaryFile>
#include <QTest>

// Checks, without a window, the text side of the calculation sheets: splitting a typed line into
// thirteen entries, reporting lines that hold too few or too many, generating equivalent versions
// of an exercise sheet, quoting CSV fields, writing LaTeX, and counting the names in a class file.
// Each test is a pair of slots: Qt Test runs the one ending in _data first, then calls its partner
// once per row, and the partner fetches the columns by name and type. Rows share no state, so they
// can be added or reordered freely. Expected messages are compared whole, so a change of wording,
// limit or punctuation in the tested code has to be repeated here.
class TstCalcSheet : public QObject
{
    Q_OBJECT

private slots:
    void splitsIntoTheThirteenEntries_data();
    void splitsIntoTheThirteenEntries();
    void skipsBlankAndCommentLines_data();
    void skipsBlankAndCommentLines();
    void namesWhatIsWrongWithALine_data();
    void namesWhatIsWrongWithALine();
    void countsTheClassUpToItsBound_data();
    void countsTheClassUpToItsBound();
    void versionsHaveTheSameKindsAndLevelsInPlace_data();
    void versionsHaveTheSameKindsAndLevelsInPlace();
    void csvFieldsAreQuotedOnlyWhenNeeded_data();
    void csvFieldsAreQuotedOnlyWhenNeeded();
    void latexNumbers_data();
    void latexNumbers();
    void latexSurdsAndSums_data();
    void latexSurdsAndSums();
    void latexProse_data();
    void latexProse();
};

namespace {

// Flattens the named entries into a list in the order in which they are typed: apex, second point
// of the cone, angle, then the two points of the line. A failed comparison then gives the index of
// the first entry that differs.
QStringList entryTexts(const Entries &e)
{
    return {e.XS, e.YS, e.ZS, e.XT, e.YT, e.ZT, e.Anglecone, e.Xpta, e.Ypta, e.Zpta, e.Xptb, e.Yptb, e.Zptb};
}

// Each text equals its place in the line, so an entry that is lost, doubled or swapped shows up as
// a wrong number at a known index.
const QStringList oneToThirteen = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};

} // namespace

// The rows fix what separates two values. A semicolon always does, a run of spaces and tabs counts
// as one separator, and blanks next to a semicolon add nothing.
void TstCalcSheet::splitsIntoTheThirteenEntries_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("semicolons") << "1;2;3;4;5;6;7;8;9;10;11;12;13" << oneToThirteen;
    QTest::newRow("spaces") << "1 2 3 4 5 6 7 8 9 10 11 12 13" << oneToThirteen;
    QTest::newRow("tabs") << "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13" << oneToThirteen;
    // Here two tabs in a row part 3 from 4 without an empty entry between them, whereas two
    // semicolons in a row would make one.
    QTest::newRow("runs of blanks") << "1  2 \t 3\t\t4 5 6 7 8 9 10 11 12 13" << oneToThirteen;
    QTest::newRow("blanks around semicolons") << "1 ; 2 ;3; 4\t;\t5;6;7;8;9;10;11;12;13" << oneToThirteen;
    // Blanks at either end are dropped before the split; otherwise they could pass for an empty
    // first or last value.
    QTest::newRow("leading and trailing blanks") << " \t 1;2;3;4;5;6;7;8;9;10;11;12;13 \t" << oneToThirteen;
    // The French decimal separator never splits a number.
    QTest::newRow("decimal commas") << "1,5;-2,25;0,0;1,5E3;4;5;37,5;8;9;10;11;12;1,"
                                    << QStringList{"1,5", "-2,25", "0,0", "1,5E3", "4",  "5", "37,5",
                                                   "8",   "9",     "10",  "11",    "12", "1,"};
    // Two semicolons hold an empty box between them, as in the window.
    QTest::newRow("empty field") << "1;2;;4;5;6;7;8;9;10;11;12;13"
                                 << QStringList{"1", "2", "", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
    QTest::newRow("empty field between blanks")
        << "1;2; ;4;5;6;7;8;9;10;11;12;13"
        << QStringList{"1", "2", "", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
    // A semicolon at the very start still has a value before it, an empty one, so the line keeps
    // thirteen entries and 2 stays in second place.
    QTest::newRow("empty first field") << ";2;3;4;5;6;7;8;9;10;11;12;13"
                                       << QStringList{"",  "2", "3",  "4",  "5",  "6", "7",
                                                      "8", "9", "10", "11", "12", "13"};
    // Twelve numbers and a final semicolon make thirteen entries, the last one empty. The same
    // semicolon after a thirteenth number makes a fourteenth value, which is refused further down.
    QTest::newRow("empty last field") << "1;2;3;4;5;6;7;8;9;10;11;12;"
                                      << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", ""};
    // Texts that do not read stay as typed: the calculation names them.
    QTest::newRow("texts as typed") << "abc 1.5 %1 \"x\" é 6 7 8 9 10 11 12 #"
                                    << QStringList{"abc", "1.5", "%1", "\"x\"", "é",  "6", "7",
                                                   "8",   "9",   "10", "11",    "12", "#"};
}

void TstCalcSheet::splitsIntoTheThirteenEntries()
{
    QFETCH(QString, line);
    QFETCH(QStringList, entries);
    const CaseLine read = readCaseLine(line);
    // The kind is compared first because a failed comparison leaves the function: the entries are
    // looked at only for a line that was read as a case.
    QCOMPARE(read.kind, CaseLine::Kind::Case);
    QCOMPARE(entryTexts(read.typed), entries);
}

void TstCalcSheet::skipsBlankAndCommentLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << " \t ";
    QTest::newRow("comment") << "# apex; base; angle";
    // The mark counts when it is the first character that is not a blank. Elsewhere it is an
    // ordinary value, as in the row above that ends with one and is still read as a case.
    QTest::newRow("indented comment") << "  \t# 1;2;3";
}

void TstCalcSheet::skipsBlankAndCommentLines()
{
    QFETCH(QString, line);
    QCOMPARE(readCaseLine(line).kind, CaseLine::Kind::Skip);
}

void TstCalcSheet::namesWhatIsWrongWithALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");
    // This hint ends the messages for too few values, where a wrong separator is a likely cause.
    // The messages for too many values do not carry it.
    const QString separators = " Séparez les valeurs par « ; », des tabulations ou des espaces.";
    // With a single entry missing the message names just that one; with more, it names the first
    // missing entry and says "à partir de". Seven values, for example, leave the eighth entry, the
    // X of the line's first point, as the first missing.
    QTest::newRow("one missing") << "1;2;3;4;5;6;7;8;9;10;11;12"
                                 << "12 valeurs au lieu de 13 : il manque le Z du deuxième point de la droite."
            + separators;
    QTest::newRow("line missing") << "1;2;3;4;5;6;7"
                                  << "7 valeurs au lieu de 13 : il manque les valeurs à partir du X du premier "
                                     "point de la droite."
            + separators;
    QTest::newRow("angle missing") << "1;2;3;4;5;6"
                                   << "6 valeurs au lieu de 13 : il manque les valeurs à partir de l'angle total "
                                      "du cône."
            + separators;
    // Commas do not split, so the whole text is one value. The message takes the singular and
    // starts at the second entry, the Y of the apex.
    QTest::newRow("one value") << "1.5,2.5,3.5"
                               << "1 valeur au lieu de 13 : il manque les valeurs à partir du Y du sommet."
            + separators;
    QTest::newRow("one too many") << "1;2;3;4;5;6;7;8;9;10;11;12;13;14"
                                  << "14 valeurs au lieu de 13 : « 14 » est de trop.";
    // The extra value is empty and is still counted and quoted, which points to the stray
    // semicolon.
    QTest::newRow("trailing semicolon") << "1;2;3;4;5;6;7;8;9;10;11;12;13;"
                                        << "14 valeurs au lieu de 13 : «  » est de trop.";
    QTest::newRow("two too many") << "1 2 3 4 5 6 7 8 9 10 11 12 13 x y"
                                  << "15 valeurs au lieu de 13 : « x », « y » sont de trop.";
    // However long the line, the message quotes a few values, each cut as
    // an entry is, and counts the others; a value is quoted as typed.
    QString many = oneToThirteen.join(u' ') + " %1";
    // Thirteen values, then %1 as the fourteenth, then 15 to 100000, make 100000 values in all. Of
    // these 99987 are too many: three are quoted and 99984 are counted. The %1 must come out as
    // typed, not be taken for a placeholder when the message is filled in.
    for (int i = 15; i <= 100000; ++i)
        many += u' ' + QString::number(i);
    QTest::newRow("many too many") << many
                                   << "100000 valeurs au lieu de 13 : « %1 », « 15 », « 16 » et 99984 autres "
                                      "sont de trop.";
    // The extra value has 1002 characters and is cut to 40: the first 20, an ellipsis and the last
    // 19, which are 17 x and the closing yz.
    QTest::newRow("a long value too many")
        << oneToThirteen.join(u' ') + u' ' + QString(1000, u'x') + "yz"
        << "14 valeurs au lieu de 13 : « " + QString(20, u'x') + u'…' + QString(17, u'x') + "yz » est de trop.";
}

void TstCalcSheet::namesWhatIsWrongWithALine()
{
    QFETCH(QString, line);
    QFETCH(QString, problem);
    const CaseLine read = readCaseLine(line);
    QCOMPARE(read.kind, CaseLine::Kind::Unreadable);
    QCOMPARE(read.problem, problem);
}

void TstCalcSheet::versionsHaveTheSameKindsAndLevelsInPlace_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QList<int>>("kinds"); // none: the usual mix
    // The casts are needed: Qt Test checks that each value streamed into a row has exactly the
    // type of its column, and a plain 2026 would be an int.
    QTest::newRow("the usual mix, three") << quint64(2026) << quint64(3) << QList<int>{};
    QTest::newRow("the usual mix, eight") << quint64(31415) << quint64(8) << QList<int>{};
    QTest::newRow("six kinds") << quint64(5) << quint64(6)
                               << QList<int>{int(ExerciseKind::TwoPoints),           int(ExerciseKind::Tangent),
                                             int(ExerciseKind::ParallelToGenerator), int(ExerciseKind::NoPoint),
                                             int(ExerciseKind::ThroughApex),         int(ExerciseKind::LineOnCone)};
}

// A class's sujets are equivalent: each version has the kind and level of
// every other at each place (and so the same barème), only other numbers.
void TstCalcSheet::versionsHaveTheSameKindsAndLevelsInPlace()
{
    QFETCH(quint64, seed);
    QFETCH(quint64, count);
    QFETCH(QList<int>, kinds);
    Generation sheet;
    sheet.seed = seed;
    sheet.count = count;
    // Kinds pass through the table as int and become ExerciseKind again here. An empty list leaves
    // sheet.kinds empty, which asks for the usual mix.
    for (const int kind : kinds)
        sheet.kinds.push_back(ExerciseKind(kind));
    std::vector<std::pair<ExerciseKind, ExerciseLevel>> first;
    QSet<QString> numbers;
    for (std::uint64_t version = 1; version <= 35; ++version) {
        // Each version is derived from the same unchanged sheet, not from the version before it,
        // so any version can be made on its own.
        const Generation g = versionGeneration(sheet, version);
        ExerciseGenerator generator({g.seed, g.kinds, g.level, g.count, g.placesSeed});
        for (std::uint64_t place = 0; place < count; ++place) {
            const std::optional<Exercise> exercise = generator.next();
            // A failed check returns from the test, so the exercise is dereferenced below only
            // when there is one.
            QVERIFY(exercise);
            // Version 1 fills the reference, one pair per place, and so agrees with itself. Later
            // versions index it with the same places, which keeps first[place] in range.
            if (version == 1)
                first.emplace_back(exercise->kind, exercise->level);
            QVERIFY2(first[place] == std::make_pair(exercise->kind, exercise->level),
                     qPrintable(QStringLiteral("version %1, exercise %2").arg(version).arg(place + 1)));
            // The place is part of the key, so equal numbers at two different places still count
            // as two. Different exercises may fall on the same key, which can only lower the count
            // and make the check below stricter.
            numbers << QStringLiteral("%1 %2").arg(place).arg(exercise->lineA[0] * 1000 + exercise->lineB[1] * 10
                                                              + exercise->apex[2]);
        }
    }
    // Other numbers from one version to the next.
    QVERIFY(numbers.size() > qsizetype(count) * 10);
}

void TstCalcSheet::csvFieldsAreQuotedOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("number") << "-0,500000000000001"
                            << "-0,500000000000001";
    QTest::newRow("status text") << "Solaaa impos pas équat en z"
                                 << "Solaaa impos pas équat en z";
    QTest::newRow("empty") << ""
                           << "";
    // The semicolon separates the fields, so a decimal comma needs no quotes.
    QTest::newRow("comma") << "1,5"
                           << "1,5";
    QTest::newRow("semicolon") << "(1 ; 0 ; 1)"
                               << "\"(1 ; 0 ; 1)\"";
    // Quotes inside the text are doubled and the whole is then put between quotes.
    QTest::newRow("quote") << "say \"1\""
                           << "\"say \"\"1\"\"\"";
    // Four quotes come out: one to open, the single quote doubled, and one to close.
    QTest::newRow("only a quote") << "\""
                                  << "\"\"\"\"";
    QTest::newRow("newline") << "a\nb"
                             << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
}

void TstCalcSheet::csvFieldsAreQuotedOnlyWhenNeeded()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

void TstCalcSheet::latexNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    // The comma in braces, so that LaTeX puts no space after it; the minus
    // of mathematics; the exponent as a power of ten.
    QTest::newRow("fr/comma") << "fr_FR"
                              << "-0,500000000000001"
                              << "-0{,}500000000000001";
    QTest::newRow("fr/exponent") << "fr_FR"
                                 << "-2,60998427197857E-30"
                                 << "-2{,}60998427197857 \\times 10^{-30}";
    QTest::newRow("fr/exponent plus") << "fr_FR"
                                      << "1,25E+300"
                                      << "1{,}25 \\times 10^{300}";
    // A mantissa of 1 is left out, and so is the plus sign of the exponent.
    QTest::newRow("fr/power of ten") << "fr_FR"
                                     << "1E+15"
                                     << "10^{15}";
    // The escape takes exactly four hexadecimal digits, so this is the true minus sign U+2212
    // followed by the digit 3. It must come out as the ASCII hyphen, which LaTeX sets as a minus
    // in mathematics.
    QTest::newRow("fr/true minus") << "fr_FR"
                                   << "\u22123"
                                   << "-3";
    QTest::newRow("fr/whole") << "fr_FR"
                              << "12"
                              << "12";
    // The decimal point needs no braces, and the leading zero of the exponent goes: -07 becomes
    // -7.
    QTest::newRow("en/point") << "en_US"
                              << "-1.5e-07"
                              << "-1.5 \\times 10^{-7}";
    QTest::newRow("sv/minus") << "sv_SE"
                              << "\u22121,5"
                              << "-1{,}5";
    QTest::newRow("de/comma") << "de_DE"
                              << "0,75"
                              << "0{,}75";
    // Text that does not read as a number is kept, set upright inside the mathematics.
    QTest::newRow("not a number") << "fr_FR"
                                  << "abc"
                                  << "\\text{abc}";
}

void TstCalcSheet::latexNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QCOMPARE(LatexMath::numberText(text, QLocale(locale)), latex);
}

void TstCalcSheet::latexSurdsAndSums_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("expected");
    // Builds r + s√k from two fractions given as numerator and denominator, and returns its LaTeX.
    const auto surd = [](long r, long rDen, long s, long sDen, long k) {
        QuadraticSurd x{mpq_class(r, rDen), mpq_class(s, sDen), k};
        // GMP does not reduce a fraction built from two integers, and its arithmetic and
        // comparisons expect reduced ones, so a row may give 2/4 only because of this step.
        x.r.canonicalize(), x.s.canonicalize();
        return surdLatex(x);
    };
    QTest::newRow("whole") << surd(-2, 1, 0, 1, 1) << "-2";
    QTest::newRow("fraction") << surd(-27, 4, 0, 1, 1) << "-\\frac{27}{4}";
    QTest::newRow("one over") << surd(23, 5, -2, 5, 6) << "\\frac{23 - 2\\sqrt{6}}{5}";
    QTest::newRow("whole surd") << surd(2, 1, 4, 1, 2) << "2 + 4\\sqrt{2}";
    // With no rational part the minus sign goes in front of the whole fraction; in 23/5 - (2/5)√6
    // it stays in the numerator.
    QTest::newRow("root alone") << surd(0, 1, -3, 2, 5) << "-\\frac{3\\sqrt{5}}{2}";
    QTest::newRow("unit root") << surd(0, 1, 1, 1, 3) << "\\sqrt{3}";
    QTest::newRow("minus unit root") << surd(0, 1, -1, 1, 3) << "-\\sqrt{3}";
    QTest::newRow("unit root over") << surd(0, 1, 1, 2, 3) << "\\frac{\\sqrt{3}}{2}";
    // 1/2 and 1/3 are brought to sixths, 3/6 and 2/6, which gives 3 + 2√2 over 6.
    QTest::newRow("common denominator") << surd(1, 2, 1, 3, 2) << "\\frac{3 + 2\\sqrt{2}}{6}";
    // No zero term, no "+ −", no coefficient 1.
    QTest::newRow("sum") << signedSum({{1, "X^2"}, {0, "XY"}, {-1, "Z^2"}, {-35, ""}}, u'-') << "X^2 - Z^2 - 35";
    // The zero term is skipped, so -3Y comes first and its minus has no space after it. A
    // coefficient of 1 is still written when there is no symbol to carry it.
    QTest::newRow("sum first negative") << signedSum({{0, "X"}, {-3, "Y"}, {1, ""}}, u'-') << "-3Y + 1";
    QTest::newRow("sum of nothing") << signedSum({{0, "X"}}, u'-') << "0";
    QTest::newRow("point") << LatexMath::point("I_1", {"1", "0", "-1"}) << "I_1(1\\,;\\,0\\,;\\,-1)";
    // A fraction among the coordinates calls for parentheses that grow with it; the plain numbers
    // of the row above keep ordinary ones.
    QTest::newRow("tall point") << LatexMath::point("I", {"\\frac{1}{2}", "0", "1"})
                                << "I\\left(\\frac{1}{2}\\,;\\,0\\,;\\,1\\right)";
}

void TstCalcSheet::latexSurdsAndSums()
{
    QFETCH(QString, latex);
    QFETCH(QString, expected);
    QCOMPARE(latex, expected);
}

void TstCalcSheet::latexProse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latex");
    // The 1 of I1 belongs to a name and stays outside the mathematics. The comma inside -1,5 is a
    // decimal one and gets braces around it, while the comma of the sentence is followed by an
    // empty group.
    QTest::newRow("point") << "fr_FR"
                           << "I1 : (1 ; 0 ; -1,5), nappe opposée."
                           << "I1 : ($1$ ; $0$ ; $-1{,}5$),{} nappe opposée.";
    // The final full stop ends the sentence and must stay outside the dollars, though it touches
    // the exponent.
    QTest::newRow("exponent") << "fr_FR"
                              << "résidu : -2E-15."
                              << "résidu : $-2 \\times 10^{-15}$.";
    // A hyphen inside a word is no minus sign, a comma after a number no
    // decimal separator.
    QTest::newRow("words") << "fr_FR"
                           << "demi-angle au sommet : 45°, fin"
                           << "demi-{}angle au sommet : $45$°,{} fin";
    QTest::newRow("english") << "en_US"
                             << "point (1.5, -2)"
                             << "point ($1.5$,{} $-2$)";
}

void TstCalcSheet::latexProse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, latex);
    QCOMPARE(LatexMath::prose(text, QLocale(locale)), latex);
}

void TstCalcSheet::countsTheClassUpToItsBound_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<qint64>("count"); // -1 when refused
    QTest::addColumn<QString>("error"); // %1 is the file

    // One name per line, each ended by a newline; the last newline must not count as one more
    // pupil. The accented letters also take two bytes each in UTF-8.
    QByteArray class_;
    for (std::uint64_t i = 1; i <= largestClass; ++i)
        class_ += "Élève " + QByteArray::number(qulonglong(i)) + "\n";
    QTest::newRow("as many as a class") << class_ << qint64(largestClass) << "";
    QTest::newRow("one more") << class_ + "Dernier\n"
                              << qint64(-1)
                              << "le fichier des élèves « %1 » donne plus de 10000 noms : donnez-en de 1 à 10000, un "
                                 "par ligne.";
    // Exactly the greatest number of characters, but one byte more, since é takes two bytes in
    // UTF-8. A limit counted in bytes would refuse this name.
    const QByteArray longest = QString(longestPupilName - 1, u'a').toUtf8() + "\xC3\xA9";
    // An accent typed after its letter counts once, as it is printed.
    QTest::newRow("longest name") << "Ana\n\n" + longest << qint64(2) << "";
    // The letter e, a combining acute accent and 99 letters are 101 code points but 100 printed
    // characters, so the name is accepted.
    QTest::newRow("decomposed accent") << "e\xCC\x81" + QString(longestPupilName - 1, u'a').toUtf8() << qint64(1) << "";
    QTest::newRow("name too long") << "Ana\n\n" + longest + "b\n"
                                   << qint64(-1)
                                   << "le fichier des élèves « %1 », ligne 3 : nom trop long (101 caractères) : 100 "
                                      "caractères au plus.";
    // One byte over the limit for a line. The message then gives that limit in bytes instead of
    // the length of the name.
    QTest::newRow("line too long")
        << "Ana\n" + QByteArray(longestLine + 1, 'a') << qint64(-1)
        << "le fichier des élèves « %1 », ligne 2 : nom trop long (plus de 1048576 octets) : "
           "100 caractères au plus.";
}

// The names are read before anything is made: a class's file that the
// sheets could not print whole is refused, saying where.
void TstCalcSheet::countsTheClassUpToItsBound()
{
    QFETCH(QByteArray, names);
    QFETCH(qint64, count);
    QFETCH(QString, error);
    QTemporaryFile file;
    // Opening is what creates the file and gives it its unique name, so it has to come before
    // fileName() is used.
    QVERIFY(file.open());
    QCOMPARE(file.write(names), names.size());
    // Closing writes out what is still buffered, so that countPupils, which opens the file by
    // name, finds all of it. The file itself stays on disk until the object is destroyed at the
    // end of the row.
    file.close();
    QString why;
    const std::optional<std::uint64_t> counted = countPupils(file.fileName(), why);
    QCOMPARE(counted ? qint64(*counted) : qint64(-1), count);
    // On success the reason must stay empty; on refusal it must name this very file, whose path is
    // known only now and so replaces the %1 of the row.
    QCOMPARE(why, count < 0 ? error.arg(file.fileName()) : QString());
}

// No application object is created, so the code tested here must work without one. Locales are
// passed explicitly in the rows, which keeps the LaTeX results independent of the machine's
// settings.
QTEST_APPLESS_MAIN(TstCalcSheet)
#include "tst_calc_sheet.moc"
