// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Marking a class: answers given by version code or pupil's name, the marks
// by the record's barème, the mark sheet as written, and the class's chart.

#include "calc/class_chart.h"
#include "calc/class_marks.h"
#include "calc/mark_sheet.h"
#include "class_test_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace testing;

namespace {

// Builds a verdict as the checker would hand it to the marks. The answer text matters as much as
// the verdict: an Empty with an answer stands for something due, an Empty without one for nothing
// due, and the marks of the rows below differ on that alone.
AnswerJudgement judgement(Verdict verdict, int places = 0, Mistake mistake = Mistake::None, const QString &answer = {})
{
    return {verdict, places, mistake, {}, answer, {}};
}

// Full marks in any field, so a row that passes this everywhere but one place shows the effect of
// that one judgement.
const AnswerJudgement right = judgement(Verdict::Right);
// An answer due and not given: the checker gives the right one for the teacher.
const AnswerJudgement emptyDue = judgement(Verdict::Empty, 0, {}, QStringLiteral("(1 ; 0 ; 1)"));
// A second point field where the line has one point: nothing was due.
const AnswerJudgement nothingDue = judgement(Verdict::Empty);

} // namespace

// Works at two levels. The first slots feed hand-made corrections straight to ClassMarks and
// compare units; the later ones run the command line on answer files and read back its status, its
// two outputs and the files it wrote. The slots that need a class use the record made once in
// initTestCase, and none of them changes it.
class TestClassMarks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails. The versions
    // follow the order of the names, PNV-01 to PNV-05, and the names are picked for their trouble:
    // a formula, one holding the sheet's separator and quotes, and one borne by two pupils.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_record = m_dir.filePath(QStringLiteral("classe.json"));
        QVERIFY(makeClass(m_dir.filePath(QStringLiteral("noms.txt")), m_record,
                          "Jeanne Dupont\n=SOMME(A1)\nÉlodie ; \"Lou\"\nSans Réponse\nJeanne Dupont\n"));
    }

    // The points of one exercise's two marked questions, in fortieths, by
    // the barème 2, 1, 3: the equation is worth 80, the points' question 120
    // (24 for the count, the other 96 shared among the point fields in play).
    void rules_data()
    {
        // The types streamed into each row must be exactly the column types, hence the L suffix on
        // the figures: a plain int would not fit a long column.
        QTest::addColumn<Correction>("correction");
        QTest::addColumn<long>("equation");
        QTest::addColumn<long>("points");
        // Takes the four judgements in the order of the answer fields: the equation, the number of
        // points, then the two points.
        const auto correction = [](AnswerJudgement e, AnswerJudgement c, AnswerJudgement p1, AnswerJudgement p2) {
            return Correction{e, c, {p1, p2}};
        };
        QTest::newRow("all right") << correction(right, right, right, right) << 80L << 120L;
        QTest::newRow("factor") << correction(judgement(Verdict::Multiple), right, right, right) << 80L << 120L;
        // The places are compared with the 3 passed to add() in rules(): 3 places or more earn the
        // whole share, fewer earn half of it.
        QTest::newRow("rounded to the places asked")
            << correction(judgement(Verdict::Rounded, 3), right, right, right) << 80L << 120L;
        QTest::newRow("rounded to more places")
            << correction(judgement(Verdict::Rounded, 5), right, right, right) << 80L << 120L;
        // Both halves show here: the equation gets 80 / 2 = 40; the points get 24 for the count,
        // 48 / 2 = 24 for the first point and 48 for the second, 96 in all.
        QTest::newRow("rounded to fewer places")
            << correction(judgement(Verdict::Rounded, 2), right, judgement(Verdict::Rounded, 1), right) << 40L << 96L;
        // A recognised mistake earns nothing back: the wrong point loses its whole 48, which
        // leaves 24 + 48 = 72.
        QTest::newRow("wrong with a mistake") << correction(judgement(Verdict::Wrong, 0, Mistake::TotalAngle), right,
                                                            judgement(Verdict::Wrong, 0, Mistake::TotalAngle), right)
                                              << 0L << 72L;
        // The count is judged apart from the points: its 24 are lost while both points keep their
        // 48.
        QTest::newRow("count wrong") << correction(right, judgement(Verdict::Wrong, 0, Mistake::Count), right, right)
                                     << 80L << 96L;
        QTest::newRow("a point due left empty") << correction(emptyDue, right, right, emptyDue) << 0L << 72L;
        // The same 72 as an empty field that was due: naming the missing point as a mistake
        // changes the wording of the verdict, not the mark.
        QTest::newRow("a point missing") << correction(right, right, right,
                                                       judgement(Verdict::Empty, 0, Mistake::MissingPoint))
                                         << 80L << 72L;
        // With nothing due in the second field, the 96 are not split: the first point takes them
        // all, and 24 + 96 gives the full 120.
        QTest::newRow("one point, the second field rightly empty")
            << correction(right, right, right, nothingDue) << 80L << 120L;
        // The line's one point carries the points' whole share: the empty
        // second field earns nothing of its own.
        QTest::newRow("one point, found wrong, the second field empty")
            << correction(right, judgement(Verdict::Wrong, 0, Mistake::Count),
                          judgement(Verdict::Wrong, 0, Mistake::OffLine), nothingDue)
            << 80L << 0L;
        QTest::newRow("one point, rounded to fewer places")
            << correction(right, right, judgement(Verdict::Rounded, 1), nothingDue) << 80L << 72L;
        // The second field was typed in, so it is in play again and the 96 are split in two: the
        // right point earns 48, the extra one 0, and the wrong count loses its 24. Typing one
        // point too many thus costs 72 of the 120.
        QTest::newRow("one point, a second one typed beyond it") << correction(
            right, judgement(Verdict::Wrong, 0, Mistake::Count), right, judgement(Verdict::Wrong, 0, Mistake::OffCone))
                                                                 << 80L << 48L;
        // The field typed in is the only one in play and carries the 96, all lost; the right count
        // keeps its 24.
        QTest::newRow("no point, one typed all the same")
            << correction(right, right, judgement(Verdict::Wrong, 0, Mistake::OffCone), nothingDue) << 80L << 24L;
        // No field is in play, so there is nothing to share the 96 among: they must go to the
        // pupil whole and not be lost in a division by zero fields.
        QTest::newRow("no point, both fields rightly empty")
            << correction(right, right, nothingDue, nothingDue) << 80L << 120L;
        // The count is empty with no answer attached, yet it earns nothing: the two points are
        // empty but due, so this row must not fall under the one above, where empty fields are
        // worth the full 120.
        QTest::newRow("nothing answered")
            << correction(emptyDue, judgement(Verdict::Empty), emptyDue, emptyDue) << 0L << 0L;
    }
    // Marks a single exercise of a single pupil, then checks both the units earned and that no
    // other cell was touched. The exercise number given to add() counts from 1, while versions,
    // pupils and units are indexed from 0.
    void rules()
    {
        QFETCH(Correction, correction);
        QFETCH(long, equation);
        QFETCH(long, points);
        const ClassRecord record = ClassRecord::read(m_record);
        ClassMarks marks(record);
        // The 3 is the number of decimal places asked of rounded answers, the threshold which the
        // rounded rows turn on.
        marks.add(record.versions()[1], 2, correction, 3);
        const std::vector<ClassMarks::PupilMarks> pupils = marks.pupils();
        // There is an entry for each version in the record, in its order, whether or not the pupil
        // answered; version 1 is therefore pupil 1 below.
        QCOMPARE(pupils.size(), std::size_t(5));
        const ClassMarks::PupilMarks &pupil = pupils[1];
        // Exercise 2's questions: the equation, the axis (the teacher's), the points.
        QCOMPARE(pupil.units[3], std::optional<long>(equation));
        // No value is not the same as zero: a question the teacher marks by hand stays blank, and
        // must not count as a mark of 0.
        QCOMPARE(pupil.units[4], std::optional<long>());
        QCOMPARE(pupil.units[5], std::optional<long>(points));
        QCOMPARE(pupil.total, std::optional<long>(equation + points));
        // Three exercises of three questions make nine units, and exercise 2 holds 3 to 5. The
        // rest must stay without a value, since an exercise not answered is not one failed.
        for (const std::size_t other : {0, 1, 2, 6, 7, 8})
            QCOMPARE(pupil.units[other], std::optional<long>());
        // A pupil without any line has no total at all, which later keeps him out of the class's
        // means.
        QCOMPARE(pupils[0].total, std::optional<long>());
    }

    // Guided, the equation is the third question and the points the sixth;
    // the four others are the teacher's.
    void guided()
    {
        const QString record = m_dir.filePath(QStringLiteral("guidee.json"));
        // A record of its own, as the guided layout asks six questions an exercise: two exercises
        // give the 12 units checked below.
        const Run made = run({QStringLiteral("--generer"), QStringLiteral("2"), QStringLiteral("--graine"),
                              QStringLiteral("7"), QStringLiteral("--guide"), QStringLiteral("--sujet"),
                              QStringLiteral("--versions"), QStringLiteral("2"), QStringLiteral("--classe"), record});
        QCOMPARE(made.status, 0);
        const ClassRecord read = ClassRecord::read(record);
        ClassMarks marks(read);
        // The second point is due and left empty, so the points' question earns the count's fifth
        // and one point's two fifths, three fifths in all.
        marks.add(read.versions()[0], 1, Correction{right, right, {right, emptyDue}}, 3);
        const ClassMarks::PupilMarks pupil = marks.pupils()[0];
        const MarkingScheme &scheme = marks.scheme();
        QCOMPARE(pupil.units.size(), std::size_t(12));
        for (int q = 0; q < 6; ++q) {
            // The scheme counts in quarters of a point and the marks in fortieths, so a full
            // question is 10 units a quarter. Three fifths of that are 6 units a quarter, which
            // stays whole for any number of quarters: this is what fortieths are for.
            const std::optional<long> expected = q == 2 ? std::optional<long>(10L * scheme.quarters(0, 2))
                : q == 5                                ? std::optional<long>(6L * scheme.quarters(0, 5))
                                                        : std::nullopt;
            QCOMPARE(pupil.units[std::size_t(q)], expected);
        }
        QVERIFY(marks.rulesInWords().join(u'\n').contains(
            QStringLiteral("Les questions 1, 2, 4 et 5 n'ont pas de réponse tapée : leurs cases")));
        // The question is given by its index from 0, so 2 is the third one, the equation.
        QCOMPARE(marks.coveredInWords(2), QStringLiteral("l'équation de 𝒞"));
    }

    void points_data()
    {
        // Forty units make a point: 72 / 40 = 1.8 and 810 / 40 = 20.25. The text carries no
        // trailing zeros and needs three decimals at most, as the smallest unit is 0.025.
        QTest::addColumn<long>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0L << QStringLiteral("0");
        QTest::newRow("a fortieth") << 1L << QStringLiteral("0,025");
        QTest::newRow("an eighth") << 5L << QStringLiteral("0,125");
        QTest::newRow("a half") << 20L << QStringLiteral("0,5");
        QTest::newRow("a fifth of a quarter's twelve") << 72L << QStringLiteral("1,8");
        QTest::newRow("twenty and a quarter") << 810L << QStringLiteral("20,25");
    }
    void points()
    {
        QFETCH(long, units);
        QFETCH(QString, text);
        QCOMPARE(unitsInPoints(units, u','), text);
    }

    // Lines by code or by name among lines by entries: each answered, or
    // refused with a French message naming it while the others go on.
    void byCode_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<QString>("heading"); // empty: refused
        QTest::addColumn<QString>("said");
        QTest::newRow("code") << QStringLiteral("PNV-02 | 3 | x=0 | 2 | |") << true
                              << QStringLiteral("Ligne 2 — PNV-02 (=SOMME(A1)), exercice 3") << QString();
        QTest::newRow("code in small letters")
            << QStringLiteral("  pnv-03| 1 | | 2") << true
            << QStringLiteral("Ligne 2 — PNV-03 (Élodie ; \"Lou\"), exercice 1") << QString();
        QTest::newRow("code without its leading zero")
            << QStringLiteral("PNV-4 | 1 | | 2") << true
            << QStringLiteral("Ligne 2 — PNV-04 (Sans Réponse), exercice 1") << QString();
        QTest::newRow("name") << QStringLiteral("Sans Réponse | 2 | | |") << true
                              << QStringLiteral("Ligne 2 — PNV-04 (Sans Réponse), exercice 2") << QString();
        // A shared name cannot choose between PNV-01 and PNV-05, so it is refused rather than
        // given to the first; the message sends the user back to the code.
        QTest::newRow("name of two pupils") << QStringLiteral("Jeanne Dupont | 2 | | |") << true << QString()
                                            << QStringLiteral("ligne 2 : deux élèves de la classe s'appellent "
                                                              "« Jeanne Dupont » : donnez le code de la version.");
        QTest::newRow("unknown code") << QStringLiteral("PNV-06 | 1 | | |") << true << QString()
                                      << QStringLiteral("ligne 2 : la classe n'a pas de version « PNV-06 » : ses "
                                                        "codes vont de PNV-01 à PNV-05.");
        // The prefix belongs to the class, so a code with another prefix gets its own message
        // instead of the one for a number out of range.
        QTest::newRow("another class's code") << QStringLiteral("KQF-02 | 1 | | |") << true << QString()
                                              << QStringLiteral("ligne 2 : le code « KQF-02 » n'est pas de cette "
                                                                "classe : ses codes commencent par PNV-.");
        QTest::newRow("unknown name") << QStringLiteral("Personne | 1 | | |") << true << QString()
                                      << QStringLiteral("ligne 2 : « Personne » n'est ni un code de version ni un "
                                                        "nom d'élève de la classe");
        QTest::newRow("exercise out of range") << QStringLiteral("PNV-01 | 4 | | |") << true << QString()
                                               << QStringLiteral("ligne 2 : numéro d'exercice « 4 » incorrect : les "
                                                                 "sujets en ont 3, numérotés de 1 à 3.");
        QTest::newRow("exercise 0") << QStringLiteral("PNV-01 | 0 | | |") << true << QString()
                                    << QStringLiteral("numéro d'exercice « 0 » incorrect");
        // Too many digits for an integer type: the number must be refused as typed and not wrap
        // round to a valid exercise. Only the start of the quoted number is compared.
        QTest::newRow("exercise huge") << QStringLiteral("PNV-01 | 99999999999999999999999 | | |") << true << QString()
                                       << QStringLiteral("numéro d'exercice « 999999");
        QTest::newRow("no exercise") << QStringLiteral("PNV-01") << true << QString()
                                     << QStringLiteral("ligne 2 : il manque le numéro de l'exercice après « PNV-01 ».");
        // Seven bars make eight fields; the message counts the fields, not the bars.
        QTest::newRow("eight fields") << QStringLiteral("PNV-01 | 1 | | | | | |") << true << QString()
                                      << QStringLiteral("8 champs séparés par « | » : une ligne en a 5 au plus");
        // The same line is fine once a record is given: without one, a code must be recognised as
        // a code so that the message can ask for --classe.
        QTest::newRow("code without a record") << QStringLiteral("PNV-01 | 1 | | |") << false << QString()
                                               << QStringLiteral("ligne 2 : « PNV-01 » nomme une version : donnez le "
                                                                 "relevé de la classe avec --classe FICHIER.");
        QTest::newRow("an answer unreadable")
            << QStringLiteral("PNV-01 | 1 | x²+ | |") << true << QString() << QStringLiteral("ligne 2 : équation :");
    }
    void byCode()
    {
        QFETCH(QString, line);
        QFETCH(bool, withRecord);
        QFETCH(QString, heading);
        QFETCH(QString, said);
        const QString answers = m_dir.filePath(QStringLiteral("reponses.txt"));
        // A line by entries before and after: both are checked whatever the
        // line between says.
        const QString entries = QStringLiteral("0;0;0; 0;0;1; 90; 1;0;0; 1;0;1 | x²+y²=z² | 2 | (1 ; 0 ; 1) | "
                                               "(1 ; 0 ; −1)");
        // The outer lines are right answers: the line through (1 ; 0 ; 0) and (1 ; 0 ; 1) keeps x
        // = 1 and y = 0, so x²+y²=z² gives z = ±1, the two points typed. Written as UTF-8 for the
        // ², the − and the accents.
        QVERIFY(writeBytes(answers, (entries + u'\n' + line + u'\n' + entries + u'\n').toUtf8()));
        // The locale is fixed so that the messages and numbers do not depend on the machine
        // running the test.
        QStringList arguments{QStringLiteral("--corriger"), answers, QStringLiteral("--locale"),
                              QStringLiteral("fr_FR")};
        if (withRecord)
            arguments << QStringLiteral("--classe") << m_record;
        const Run result = run(arguments);
        QVERIFY2(result.status == (heading.isEmpty() ? 1 : 0), qPrintable(result.err));
        QVERIFY2(result.out.startsWith(QStringLiteral("Ligne 1\n")), qPrintable(result.out));
        QVERIFY2(result.out.contains(QStringLiteral("\nLigne 3\n")), qPrintable(result.out));
        if (heading.isEmpty()) {
            QVERIFY2(result.err.startsWith(QStringLiteral("ligne 2 : ")) && result.err.contains(said),
                     qPrintable(result.err));
            // One line break means one message: a refused line must not set off a second
            // complaint.
            QCOMPARE(result.err.count(u'\n'), 1);
        } else {
            // The line breaks on both sides make this a comparison with the whole heading line,
            // not with a part of it.
            QVERIFY2(result.out.contains(u'\n' + heading + u'\n'), qPrintable(result.out));
            QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        }
    }

    // The CSV output names each line's version and exercise once a record is
    // given.
    void csvColumns()
    {
        const QString answers = m_dir.filePath(QStringLiteral("csv.txt"));
        // The line stops after the count: fields missing at the end are read as empty, not
        // refused.
        QVERIFY(writeBytes(answers, "PNV-02 | 3 | | 2\n"));
        const Run result = run({QStringLiteral("--corriger"), answers, QStringLiteral("--format"),
                                QStringLiteral("csv"), QStringLiteral("--classe"), m_record});
        QCOMPARE(result.status, 0);
        const QStringList lines = result.out.split(u'\n');
        QVERIFY(lines[0].startsWith(QStringLiteral("ligne;code;eleve;exercice;equation;")));
        // The leading apostrophe keeps a spreadsheet from running the name as a formula; the blank
        // equation comes out as a verdict of its own, « vide ».
        QVERIFY2(lines[1].startsWith(QStringLiteral("1;PNV-02;'=SOMME(A1);3;vide;")), qPrintable(lines[1]));
    }

    // The mark sheet as written: its rules, a row per pupil (the one who
    // answered nothing with empty marks, a name that a spreadsheet would take
    // for a formula kept as text, the last of two lines counting), the means.
    void markSheet()
    {
        const ClassRecord record = ClassRecord::read(m_record);
        const std::vector<SheetVersion> &v = record.versions();
        const QString answers = m_dir.filePath(QStringLiteral("classe.txt"));
        // PNV-02 answers exercise 1 twice, both times by name: first blank, then right. The sheet
        // must show the second line's marks, 2 and 3, and not a sum or the first line's zeros.
        // Exercise 2 is answered by the first pupil alone, exercise 3 by nobody.
        const QStringList lines{
            rightLine(record, v[0], 1),
            rightLine(record, v[0], 2),
            QStringLiteral("=SOMME(A1) | 1 | | | |"),
            rightLine(record, v[1], 1).replace(QStringLiteral("PNV-02"), QStringLiteral("=SOMME(A1)")),
            QStringLiteral("PNV-03 | 1 | x² + y² = 0 | 2 | |"),
        };
        QVERIFY(writeBytes(answers, lines.join(u'\n').toUtf8()));
        const QString notes = m_dir.filePath(QStringLiteral("notes.csv"));
        const Run result = run({QStringLiteral("--corriger"), answers, QStringLiteral("--classe"), m_record,
                                QStringLiteral("--notes"), notes});
        QCOMPARE(result.status, 0);
        QFile file(notes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The UTF-8 byte order mark lets a spreadsheet recognise the encoding and show the
        // accents; its three bytes are dropped before the text is split into rows.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(u'\n');
        QVERIFY2(rows[1].contains(QStringLiteral("arrondi : tous avec au moins 3 décimales")), qPrintable(rows[1]));
        QVERIFY2(rows[2].contains(QStringLiteral("le reste se partage entre les points de la droite")), qPrintable(rows[2]));
        QVERIFY2(rows[3].contains(QStringLiteral("La question 2 (l'axe) n'a pas de réponse tapée")),
                 qPrintable(rows[3]));
        QVERIFY2(rows[4].contains(QStringLiteral("la dernière ligne compte")), qPrintable(rows[4]));
        // The whole heading row is searched for, so a changed column gives -1 and fails the next
        // check. It has to come after the rules, hence greater than 0.
        const qsizetype head = rows.indexOf(QStringLiteral(
            "Nom;Code;Ex. 1 Q1 (sur 2);Ex. 1 Q2 (sur 1);Ex. 1 Q3 (sur 3);Ex. 2 Q1 (sur 2);Ex. 2 Q2 (sur 1);"
            "Ex. 2 Q3 (sur 3);Ex. 3 Q1 (sur 2);Ex. 3 Q2 (sur 1);Ex. 3 Q3 (sur 3);Total;Sur"));
        QVERIFY(head > 0);
        // The totals add up only the marks present: 2 + 3 + 2 + 3 = 10 for the first pupil. The
        // third has the count right and no point, 24 units or 0,6. « Sur » stays at 18, three
        // exercises of 6 points, however little was answered.
        QCOMPARE(rows.mid(head + 1, 6),
                 QStringList({
                     QStringLiteral("Jeanne Dupont;PNV-01;2;;3;2;;3;;;;10;18"),
                     QStringLiteral("'=SOMME(A1);PNV-02;2;;3;;;;;;;5;18"),
                     // Right number of points, wrong equation and no point.
                     QStringLiteral("\"Élodie ; \"\"Lou\"\"\";PNV-03;0;;0,6;;;;;;;0,6;18"),
                     QStringLiteral("Sans Réponse;PNV-04;;;;;;;;;;;18"),
                     QStringLiteral("Jeanne Dupont;PNV-05;;;;;;;;;;;18"),
                     QString(),
                 }));
        // Only pupils with a mark enter a mean: question 1 gives (2 + 2 + 0) / 3 = 1,33 and
        // question 3 gives (3 + 3 + 0,6) / 3 = 2,2. With no copy the mean is left blank instead of
        // dividing by zero, and the axis has no row. The last empty string comes from the final
        // line break.
        QCOMPARE(rows.mid(head + 7),
                 QStringList({
                     QStringLiteral("Question;Moyenne;Sur;Copies notées"),
                     QStringLiteral("Ex. 1 Q1 : l'équation du cône;1,33;2;3"),
                     QStringLiteral("Ex. 1 Q3 : les points d'intersection;2,2;3;3"),
                     QStringLiteral("Ex. 2 Q1 : l'équation du cône;2;2;1"),
                     QStringLiteral("Ex. 2 Q3 : les points d'intersection;3;3;1"),
                     QStringLiteral("Ex. 3 Q1 : l'équation du cône;;2;0"),
                     QStringLiteral("Ex. 3 Q3 : les points d'intersection;;3;0"),
                     QString(),
                 }));
        // A sign that may open a formula is guarded even when it is not plain ASCII, here the
        // typographic minus. Quotes inside a name are doubled and the field quoted, without an
        // apostrophe.
        QCOMPARE(csvTextField(QStringLiteral("\u2212Lou")), QStringLiteral("'\u2212Lou"));
        QCOMPARE(csvTextField(QStringLiteral("@Lou")), QStringLiteral("'@Lou"));
        QCOMPARE(csvTextField(QStringLiteral("\tLou")), QStringLiteral("'\tLou"));
        QCOMPARE(csvTextField(QStringLiteral("Lou \"Le\" Roux")), QStringLiteral("\"Lou \"\"Le\"\" Roux\""));

        // The chart and the text table from the same figures.
        const QString chart = m_dir.filePath(QStringLiteral("bilan.svg"));
        const Run summary = run({QStringLiteral("--corriger"), answers, QStringLiteral("--classe"), m_record,
                                 QStringLiteral("--bilan"), chart});
        QCOMPARE(summary.status, 0);
        QFile svg(chart);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QStringList texts;
        std::vector<std::pair<int, double>> bars;
        // Gathers the texts in document order and, for each bar, the number it claims beside the
        // width it is drawn with, so that the two can be checked against each other.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // readElementText() also moves past the closing tag, and by default reports an error
            // on a nested element, so each text has to be plain.
            if (xml.name() == u"text")
                texts << xml.readElementText();
            else if (xml.name() == u"rect" && xml.attributes().value(QLatin1String("class")) == u"barre")
                bars.emplace_back(xml.attributes().value(QLatin1String("data-nombre")).toInt(),
                                  xml.attributes().value(QLatin1String("width")).toDouble());
        }
        // The loop ends on a parse error as well as at the end of the document; without this check
        // a broken chart could pass with the part read so far.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Three pupils marked: a whole bar is 660 wide.
        QVERIFY(!bars.empty());
        // Widths are in proportion to the copies marked, not to the whole class: 2 of 3 copies
        // give 440, 1 gives 220. The margin allows for the rounding of the figures written.
        for (const auto &[count, width] : bars)
            QVERIFY2(qAbs(width - 660.0 * count / 3) < 0.01, qPrintable(QString::number(width)));
        const QStringList expected{
            QStringLiteral("Bilan de la classe : 3 copies notées"),
            QStringLiteral("Une barre entière : toutes les copies."),
            QStringLiteral("En vert, tous les points de la question ; en rouge, une erreur reconnue ; en gris, le "
                           "reste."),
            QStringLiteral("Exercice 1, question 1 : l'équation du cône — 3 copies notées"),
            QStringLiteral("Tous les points de la question."),
            QStringLiteral("2"),
            QStringLiteral("Une réponse fausse sans erreur reconnue."),
            QStringLiteral("1"),
            QStringLiteral("Exercice 1, question 3 : les points d'intersection — 3 copies notées"),
            QStringLiteral("Tous les points de la question."),
            QStringLiteral("2"),
            QStringLiteral("Une réponse laissée vide."),
            QStringLiteral("1"),
        };
        // Only the start is compared: the title, the legend, then for each question of exercise 1
        // a sentence followed by its count. The counts of a question add up to its copies, here 2
        // + 1 = 3.
        QCOMPARE(texts.mid(0, expected.size()), expected);
        // A dash in place of a file name sends the summary to the standard output, after the
        // verdicts.
        const Run text = run({QStringLiteral("--corriger"), answers, QStringLiteral("--classe"), m_record,
                              QStringLiteral("--bilan"), QStringLiteral("-")});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains(QStringLiteral("\n\nBilan de la classe : 3 copies notées\n\n"
                                                  "Exercice 1, question 1 : l'équation du cône — 3 copies notées\n"
                                                  "     2  Tous les points de la question.\n"
                                                  "     1  Une réponse fausse sans erreur reconnue.\n")),
                 qPrintable(text.out));
    }

    // Each mistake of the checker keeps its code, which verdicts and a
    // class's figures print, and has a general sentence, with no value.
    void mistakeSentences_data()
    {
        QTest::addColumn<Mistake>("mistake");
        const char *const codes[]
            = {"angle-total", "cos-non-carre",    "sin-carre",   "tan-carre",    "signe-sommet", "u2-oublie",
               "norme-u",     "base-pour-sommet", "coefficient", "valeurs-de-t", "signe-racine", "point-manquant",
               "compte",      "hors-droite",      "hors-cone",   "indecis"};
        // The codes are listed in the order of the Mistake values, starting just after None, and
        // each is paired with its value by counting. A value inserted in the enumeration needs its
        // code at the same place here.
        int next = int(Mistake::None) + 1;
        for (const char *code : codes)
            QTest::newRow(code) << Mistake(next++);
        // Ties the end of the list to the last value expected, so that a code added or left out
        // does not go unnoticed.
        QCOMPARE(Mistake(next - 1), Mistake::Undecided);
    }
    void mistakeSentences()
    {
        QFETCH(Mistake, mistake);
        // The row's name doubles as the expected code, so the list above is the only place where
        // the codes are written.
        QCOMPARE(mistakeCode(mistake), QString::fromLatin1(QTest::currentDataTag()));
        const QString sentence = mistakeSentence(mistake);
        QVERIFY(!sentence.isEmpty());
        // A digit would betray a value taken from one pupil's exercise. Only 0 to 9 are looked
        // for, so a sentence may still hold a ².
        QVERIFY2(!sentence.contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(sentence));
    }

    // Combinations of options refused before any work is done: the files named here are never
    // created, and the message expected is about the options, not about a file that cannot be
    // found.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("marks without a record")
            << QStringList{QStringLiteral("--corriger"), QStringLiteral("r.txt"), QStringLiteral("--notes"),
                           QStringLiteral("n.csv")}
            << QStringLiteral("--notes fait le compte des réponses d'une classe : il va avec --corriger et --classe.");
        QTest::newRow("chart without answers") << QStringList{QStringLiteral("--classe"), QStringLiteral("c.json"),
                                                              QStringLiteral("--bilan"), QStringLiteral("b.svg")}
                                               << QStringLiteral("--classe écrit le relevé d'une classe");
        QTest::newRow("the text table in CSV")
            << QStringList{QStringLiteral("--corriger"), QStringLiteral("r.txt"),   QStringLiteral("--classe"),
                           QStringLiteral("c.json"),     QStringLiteral("--bilan"), QStringLiteral("-"),
                           QStringLiteral("--format"),   QStringLiteral("csv")}
            << QStringLiteral("--bilan - écrit le bilan en texte après les verdicts");
        // Written once as r.txt and once as ./r.txt: the same file must be recognised under two
        // spellings, or the marks would overwrite the pupils' answers.
        QTest::newRow("marks over the answers")
            << QStringList{QStringLiteral("--corriger"), QStringLiteral("r.txt"),   QStringLiteral("--classe"),
                           QStringLiteral("c.json"),     QStringLiteral("--notes"), QStringLiteral("./r.txt")}
            << QStringLiteral("nommé deux fois");
        QTest::newRow("marks over the record")
            << QStringList{QStringLiteral("--corriger"), QStringLiteral("r.txt"),   QStringLiteral("--classe"),
                           QStringLiteral("c.json"),     QStringLiteral("--bilan"), QStringLiteral("c.json")}
            << QStringLiteral("nommé deux fois");
    }
    // Status 2 is for a run refused as a whole, against 1 when only some of the lines are.
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const Run result = run(arguments);
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(said), qPrintable(result.err));
    }

    // A record that cannot be read stops the run before any line; a mark
    // sheet that cannot be written is said, the verdicts written.
    void unreadableRecordAndTarget()
    {
        const QString answers = m_dir.filePath(QStringLiteral("one.txt"));
        QVERIFY(writeBytes(answers, "PNV-01 | 1 | | |\n"));
        const Run noRecord = run({QStringLiteral("--corriger"), answers, QStringLiteral("--classe"),
                                  m_dir.filePath(QStringLiteral("absent.json"))});
        // Without the record no code can be resolved, so nothing may be printed, not even a
        // heading.
        QCOMPARE(noRecord.status, 2);
        QVERIFY2(noRecord.err.contains(QStringLiteral("ne peut pas être lu")), qPrintable(noRecord.err));
        QVERIFY(noRecord.out.isEmpty());
        // The target is an existing folder, which cannot be opened as a file for writing, whatever
        // the rights of the user running the test.
        const Run folder = run({QStringLiteral("--corriger"), answers, QStringLiteral("--classe"), m_record,
                                QStringLiteral("--notes"), m_dir.path()});
        QCOMPARE(folder.status, 2);
        QVERIFY2(
            folder.err.contains(QStringLiteral("la feuille de notes « %1 » ne peut pas être écrit").arg(m_dir.path())),
            qPrintable(folder.err));
        // The status is 2 here too, but the verdicts have been printed: a failed sheet does not
        // take the correction away.
        QVERIFY(folder.out.startsWith(QStringLiteral("Ligne 1 — PNV-01")));
    }

private:
    // Removed with its contents when the test object goes. The slots share it, so each one names
    // its files differently from the others; byCode() rewrites its own for every row.
    QTemporaryDir m_dir;
    QString m_record;
};

// Runs with a QCoreApplication, so the tests need no display. The class is declared in a source
// file, which is why the moc output is included just after.
QTEST_GUILESS_MAIN(TestClassMarks)
#include "tst_class_marks.moc"
