// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's record of a class: written beside the sujets by the real
// program, read back to the same versions, and refused whole, with a French
// message, when a file is not one the program wrote.

#include "calc/class_record.h"
#include "calc_test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

// Opening with WriteOnly truncates, so rows of one test can reuse a file name without the previous
// row's bytes showing through. The bytes go out by length, zero bytes included, and the file is
// closed when `file` leaves scope, so a caller can read it back at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // On failure QVERIFY returns from this helper alone: the failure is recorded, but the calling
    // test function goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A record as the program writes it for three versions of seed 7, with
// `change` applied to its text.
QByteArray recordText(const QByteArray &from, const QByteArray &to)
{
    // Version 2 has no "eleve", which makes the name optional in a good record. The spacing
    // matters: the rows below pick passages of this text by exact match, so a change of layout
    // here must be followed there.
    QByteArray text = R"({
  "programme": "cone-droite-calc",
  "format": 1,
  "graine": "7",
  "exercices": 3,
  "graine_places": "7",
  "guide": false,
  "decimales": 3,
  "langue": "fr_FR",
  "versions": [
    {"numero": 1, "code": "PNV-01", "eleve": "Jeanne Dupont"},
    {"numero": 2, "code": "PNV-02"},
    {"numero": 3, "code": "PNV-03", "eleve": "Lou"}
  ]
}
)";
    // An empty `from` leaves the record whole, as `found` needs it and as the "cut short" row does
    // before cutting it.
    if (!from.isEmpty()) {
        // indexOf gives the first occurrence and that one alone is replaced, so a passage found
        // several times, such as "eleve", needs enough of its surroundings to select the right
        // one.
        const qsizetype at = text.indexOf(from);
        Q_ASSERT(at >= 0);
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once for each row
// of the slot of the same name ending in _data. The tests share one temporary folder and keep
// apart by using different file names in it.
class TestClassRecord : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots; if it fails, Qt Test skips them, so no test builds a path in a
    // folder that was not created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The program's own record, read back: every version's code and name as
    // on the sujets, and the exercises, barème and options they were made
    // with.
    void writtenBesideTheSujets()
    {
        const QString names = m_dir.filePath(QStringLiteral("noms.txt"));
        // Four lines make three pupils: the blank one is dropped, and the spaces around and inside
        // "Élodie   Martin" are reduced to one between the words. "=SOMME(A1)" looks like a
        // spreadsheet formula and must come back as the plain name it is.
        writeFile(names, "Jeanne Dupont\n\n  Élodie   Martin \n=SOMME(A1)\n");
        const QString path = m_dir.filePath(QStringLiteral("classe.json"));
        // The command has no --versions: the number of versions comes from the names file.
        const Run sujets = run({QStringLiteral("--generer"), QStringLiteral("2"), QStringLiteral("--graine"),
                                QStringLiteral("41"), QStringLiteral("--guide"), QStringLiteral("--sujet"),
                                QStringLiteral("--eleves"), names, QStringLiteral("--bareme"),
                                QStringLiteral("1,1,1,1,2,4"), QStringLiteral("--decimales"), QStringLiteral("2"),
                                QStringLiteral("--locale"), QStringLiteral("fr_FR"), QStringLiteral("--classe"), path});
        QCOMPARE(sujets.status, 0);
        const ClassRecord record = ClassRecord::read(path);
        // Comparing the size first matters: QCOMPARE leaves the test on a mismatch, so the loop
        // below does not index past the end.
        QCOMPARE(record.versions().size(), std::size_t(3));
        const QStringList pupils{QStringLiteral("Jeanne Dupont"), QStringLiteral("Élodie Martin"),
                                 QStringLiteral("=SOMME(A1)")};
        for (std::size_t i = 0; i < 3; ++i) {
            const SheetVersion &v = record.versions()[i];
            // Versions count from 1 and the vector from 0, hence i + 1 here and in the code and
            // seed below.
            QCOMPARE(v.index, i + 1);
            // The code depends on the class's seed, the version's number and the size of the
            // class, 3 here and 12 in the document test.
            QCOMPARE(v.code, versionCode(41, i + 1, 3));
            QCOMPARE(v.seed, versionSeed(41, i + 1));
            QCOMPARE(v.pupil, pupils[qsizetype(i)]);
            // The same code must be on the printed sujet, since that is what a teacher reads off a
            // sheet to find its version in the record.
            QVERIFY2(sujets.out.contains(v.code), qPrintable(v.code));
            const Generation g = record.versionGeneration(v);
            // A version is generated from its own seed, while placesSeed stays the class's 41 for
            // all three. Mixing up the two would change what the versions have in common.
            QCOMPARE(g.seed, versionSeed(41, i + 1));
            QCOMPARE(g.placesSeed, std::optional<std::uint64_t>(41));
            QCOMPARE(g.count, std::uint64_t(2));
        }
        const Options options = record.sheetOptions();
        QVERIFY(options.guided);
        QCOMPARE(options.decimals, 2);
        QCOMPARE(options.localeName, QStringLiteral("fr_FR"));
        // Three from the names, although the command did not give the number.
        QCOMPARE(options.versions, std::uint64_t(3));
        // Marks are held in quarters of a point and questions count from 0: question 5 is the last
        // of 1,1,1,1,2,4, so 4 points give 16 quarters.
        QCOMPARE(record.scheme().quarters(1, 5), 16);
        // One exercise is worth 1+1+1+1+2+4 = 10 points, or 40 quarters, and the sheet has two
        // exercises: 80.
        QCOMPARE(record.scheme().sheetQuarters(2), 80);
        // The same command remakes the same sujets.
        QCOMPARE(sheetArguments(options, SheetForm::Statements),
                 QStringLiteral("--generer 2 --graine 41 --locale fr_FR --sujet --guide --bareme 1,1,1,1,2,4 "
                                "--decimales 2 --versions 3"));
    }

    // The OpenDocument sujets' run writes the same record.
    void writtenBesideADocument()
    {
        // No --eleves and no --guide here, so this run also covers a record without names and with
        // the plain questions.
        const QString path = m_dir.filePath(QStringLiteral("odt.json"));
        const Run sujets
            = run({QStringLiteral("--generer"), QStringLiteral("1"), QStringLiteral("--graine"), QStringLiteral("41"),
                   QStringLiteral("--corrige"), QStringLiteral("--versions"), QStringLiteral("12"),
                   QStringLiteral("--format"), QStringLiteral("odt"), QStringLiteral("--sortie"),
                   m_dir.filePath(QStringLiteral("corrige.odt")), QStringLiteral("--classe"), path});
        QCOMPARE(sujets.status, 0);
        const ClassRecord record = ClassRecord::read(path);
        QCOMPARE(record.versions().size(), std::size_t(12));
        // The last of the twelve is checked, with a two-digit number and 12 as the size of the
        // class.
        QCOMPARE(record.versions().back().code, versionCode(41, 12, 12));
        QVERIFY(record.versions().back().pupil.isEmpty());
        QVERIFY(!record.guided());
        // Without --bareme the one exercise carries the whole sheet: 80 quarters are 20 points.
        QCOMPARE(record.scheme().sheetQuarters(1), 80);
    }

    // What may be typed to find a version: a code, whatever its case, outer spaces or leading
    // zeros, or a pupil's full name with its spaces evened out.
    void found_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index"); // 0: none
        QTest::newRow("code") << QStringLiteral("PNV-02") << 2;
        QTest::newRow("code in small letters, spaces") << QStringLiteral("  pnv-03 ") << 3;
        QTest::newRow("code without its leading zero") << QStringLiteral("PNV-2") << 2;
        QTest::newRow("code with more zeros") << QStringLiteral("pnv-0003") << 3;
        // Versions start at 1, so ignoring leading zeros must not turn a bare 0 into a version.
        QTest::newRow("code of no version") << QStringLiteral("PNV-0") << 0;
        QTest::newRow("name") << QStringLiteral("Jeanne Dupont") << 1;
        QTest::newRow("name with its spaces run together") << QStringLiteral(" Jeanne   Dupont") << 1;
        QTest::newRow("another class's code") << QStringLiteral("KQF-02") << 0;
        QTest::newRow("a version beyond the class") << QStringLiteral("PNV-04") << 0;
        // Part of a name does not match, even where one pupil alone has it.
        QTest::newRow("a name not in the class") << QStringLiteral("Jeanne") << 0;
        // Version 2 has no name, and an empty search must not be taken for a match with it.
        QTest::newRow("nothing") << QString() << 0;
    }
    void found()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        const QString path = m_dir.filePath(QStringLiteral("found.json"));
        writeFile(path, recordText({}, {}));
        const ClassRecord record = ClassRecord::read(path);
        const SheetVersion *version = record.find(typed);
        // find returns null when nothing matches; 0 can stand for that in the table because no
        // version has the number 0.
        QCOMPARE(version ? int(version->index) : 0, index);
    }

    // Two pupils of one name are found by their codes only.
    void sharedName()
    {
        const QString path = m_dir.filePath(QStringLiteral("shared.json"));
        // Renames version 3, so that versions 1 and 3 now share a name.
        writeFile(path, recordText(R"("eleve": "Lou")", R"("eleve": "Jeanne Dupont")"));
        const ClassRecord record = ClassRecord::read(path);
        // find gives null both for an unknown name and for a shared one; sharedName is what tells
        // the two apart.
        QVERIFY(record.sharedName(u"Jeanne Dupont"));
        QCOMPARE(record.find(u"Jeanne Dupont"), nullptr);
        QCOMPARE(record.find(u"PNV-03")->pupil, QStringLiteral("Jeanne Dupont"));
    }

    // Each row spoils one thing in a good record and gives a part of the message expected. Where a
    // text breaks several rules, the expected message also fixes which check comes first.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("pas un objet JSON lisible");
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end.
        QTest::newRow("bytes") << QByteArray("\x00\xff\xfe{", 4) << QStringLiteral("pas un objet JSON lisible");
        QTest::newRow("a list") << QByteArray("[1, 2]") << QStringLiteral("pas un objet JSON lisible");
        // The first 200 bytes stop inside the first version, with its object, the list and the
        // root object all still open.
        QTest::newRow("cut short") << recordText({}, {}).left(200) << QStringLiteral("pas un objet JSON lisible");
        QTest::newRow("another program") << recordText("\"cone-droite-calc\"", "\"autre\"")
                                         << QStringLiteral("n'est pas un relevé de classe de cone-droite-calc");
        QTest::newRow("a later format") << recordText("\"format\": 1", "\"format\": 2")
                                        << QStringLiteral("d'un format que cette version");
        QTest::newRow("unknown member") << recordText("\"guide\"", "\"graine2\": 1, \"guide\"")
                                        << QStringLiteral("membre inconnu « graine2 »");
        QTest::newRow("seed as a number")
            << recordText("\"graine\": \"7\"", "\"graine\": 7") << QStringLiteral("« graine » devrait être une graine");
        // This is 2 to the power 64, one more than the largest 64-bit seed.
        QTest::newRow("seed beyond 64 bits") << recordText("\"graine\": \"7\"", "\"graine\": \"18446744073709551616\"")
                                             << QStringLiteral("« graine » devrait être une graine");
        QTest::newRow("seed signed") << recordText("\"graine\": \"7\"", "\"graine\": \"-7\"")
                                     << QStringLiteral("« graine » devrait être une graine");
        // Well formed, but the places seed has to equal "graine", which is 7 in this record.
        QTest::newRow("places seed of another class")
            << recordText("\"graine_places\": \"7\"", "\"graine_places\": \"8\"")
            << QStringLiteral("« graine_places » devrait être « 7 »");
        // A valid JSON number too large for any 64-bit integer: it has to be refused by range, not
        // converted.
        QTest::newRow("huge count") << recordText("\"exercices\": 3", "\"exercices\": 1e300")
                                    << QStringLiteral("« exercices » devrait être un entier de 1 à 1000");
        // 2.5 lies between 1 and 1000, so a range check alone would let it through.
        QTest::newRow("fractional count") << recordText("\"exercices\": 3", "\"exercices\": 2.5")
                                          << QStringLiteral("« exercices » devrait être un entier de 1 à 1000");
        QTest::newRow("count as text") << recordText("\"exercices\": 3", "\"exercices\": \"3\"")
                                       << QStringLiteral("« exercices » devrait être un entier");
        QTest::newRow("unknown kind") << recordText("\"guide\"", "\"types\": [\"carré\"], \"guide\"")
                                      << QStringLiteral("« types » devrait être une liste de types d'exercices");
        QTest::newRow("kind twice") << recordText("\"guide\"", "\"types\": [\"tangente\", \"tangente\"], \"guide\"")
                                    << QStringLiteral("« types » devrait être une liste de types différents");
        QTest::newRow("level 3") << recordText("\"guide\"", "\"niveau\": 3, \"guide\"")
                                 << QStringLiteral("« niveau » devrait être un entier de 1 à 2");
        QTest::newRow("guide as text") << recordText("\"guide\": false", "\"guide\": \"non\"")
                                       << QStringLiteral("« guide » devrait être true ou false");
        QTest::newRow("16 places") << recordText("\"decimales\": 3", "\"decimales\": 16")
                                   << QStringLiteral("« decimales » devrait être un entier de 0 à 15");
        // The 3 in the message is the number of questions in an unguided exercise, not the value
        // of "exercices", which happens to be 3 as well. A guided exercise has 6.
        QTest::newRow("barème of two questions")
            << recordText("\"langue\"", "\"bareme_quarts\": [4, 4], \"langue\"")
            << QStringLiteral("« bareme_quarts » devrait être une liste de 3 nombres");
        // The limits are in quarters: 400 is 100 points for a question.
        QTest::newRow("barème of no points") << recordText("\"langue\"", "\"bareme_quarts\": [4, 0, 4], \"langue\"")
                                             << QStringLiteral("« bareme_quarts » devrait être un entier de 1 à 400");
        // After C++ and then JSON escapes, the value is "fr", a real newline, then "\input".
        QTest::newRow("a locale with a newline") << recordText("\"fr_FR\"", "\"fr\\n\\\\input\"")
                                                 << QStringLiteral("« langue » devrait être un nom de langue");
        // The old list is renamed "x" so that the text stays valid JSON. "versions" is empty too,
        // and the message shows that unknown members are refused before the list is looked at.
        QTest::newRow("no versions") << recordText("\"versions\": [", "\"versions\": [], \"x\": [")
                                     << QStringLiteral("membre inconnu « x »");
        QTest::newRow("versions empty") << QByteArray(
            R"({"programme": "cone-droite-calc", "format": 1, "graine": "7", "exercices": 3,)"
            R"("graine_places": "7", "guide": false, "decimales": 3, "langue": "", "versions": []})")
                                        << QStringLiteral("« versions » devrait être une liste de 1 à 10000 versions");
        // recordText puts in a single "{}, ", the one place this pattern occurs, and the replace
        // below turns it into a million: 1000003 versions in all. The entries are themselves
        // invalid, so the expected message requires the length to be checked before them.
        QByteArray million = recordText("{\"numero\": 1", "{}, {\"numero\": 1");
        million.replace("{}, ", QByteArray("{}, ").repeated(1000000));
        QTest::newRow("a million versions")
            << million << QStringLiteral("« versions » devrait être une liste de 1 à 10000 versions");
        // Messages give a position in the list from 0, so version 2 is versions[1].
        QTest::newRow("version not an object") << recordText("{\"numero\": 2, \"code\": \"PNV-02\"}", "2")
                                               << QStringLiteral("« versions[1] » devrait être un objet");
        // The second entry may have number 2 and no other, hence the range "de 2 à 2".
        QTest::newRow("versions out of order")
            << recordText("{\"numero\": 2, \"code\": \"PNV-02\"}", "{\"numero\": 3, \"code\": \"PNV-03\"}")
            << QStringLiteral("« versions[1].numero » devrait être un entier de 2 à 2");
        // Codes are compared without regard to case, so "pnv-01" repeats version 1's code, and
        // that is reported rather than the mismatch with PNV-02.
        QTest::newRow("duplicate code") << recordText("\"numero\": 2, \"code\": \"PNV-02\"",
                                                      "\"numero\": 2, \"code\": \"pnv-01\"")
                                        << QStringLiteral("donne deux fois le code « pnv-01 »");
        // A well-formed code used once is still refused: the expected one is worked out again from
        // the seed.
        QTest::newRow("a code the seed does not give")
            << recordText("\"code\": \"PNV-02\"", "\"code\": \"KQF-02\"")
            << QStringLiteral("la version 2 devrait avoir le code PNV-02, pas « KQF-02 »");
        QTest::newRow("a name on two lines") << recordText("\"Lou\"", "\"Lou\\nDupont\"")
                                             << QStringLiteral("« versions[2].eleve » devrait être un nom d'une ligne");
        // 101 letters, one more than the limit.
        QTest::newRow("a name too long") << recordText("\"Lou\"", '"' + QByteArray(101, 'a') + '"')
                                         << QStringLiteral("de 100 caractères au plus");
        QTest::newRow("a name as a number")
            << recordText("\"Lou\"", "12") << QStringLiteral("« versions[2].eleve » devrait être un texte");
        // Checks that the depth ends in an ordinary error instead of exhausting the stack.
        QTest::newRow("deeply nested") << QByteArray(100000, '[') << QStringLiteral("pas un objet JSON lisible");
    }
    void hostile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        const QString path = m_dir.filePath(QStringLiteral("hostile.json"));
        writeFile(path, text);
        try {
            (void)ClassRecord::read(path);
            // Reached when read returns normally, which means the bad record was accepted.
            QFAIL("read");
        } catch (const RecordError &error) {
            // The message has to name the file as it was given, whatever is wrong inside.
            QVERIFY2(error.message.startsWith(QStringLiteral("le relevé de classe « %1 » ").arg(path)),
                     qPrintable(error.message));
            QVERIFY2(error.message.contains(said), qPrintable(error.message));
        }
    }

    void missingFile()
    {
        try {
            (void)ClassRecord::read(m_dir.filePath(QStringLiteral("absent.json")));
            QFAIL("read");
        } catch (const RecordError &error) {
            QVERIFY2(error.message.contains(QStringLiteral("ne peut pas être lu")), qPrintable(error.message));
        }
    }

    // The record is asked where the program can write it, and nowhere else;
    // a target that may not be replaced stops the run before any sheet.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        const QString sheet = QStringLiteral("--sujet");
        // One sheet with neither --versions nor --eleves is not a class.
        QTest::newRow("a single sheet") << QStringList{QStringLiteral("--generer"), QStringLiteral("2"), sheet,
                                                       QStringLiteral("--classe"), QStringLiteral("c.json")}
                                        << QStringLiteral("--classe écrit le relevé d'une classe");
        QTest::newRow("a case file") << QStringList{QStringLiteral("--generer"), QStringLiteral("2"),
                                                    QStringLiteral("--classe"), QStringLiteral("c.json")}
                                     << QStringLiteral("--classe écrit le relevé d'une classe");
        QTest::newRow("standard output")
            << QStringList{QStringLiteral("--generer"),  QStringLiteral("2"), sheet,
                           QStringLiteral("--versions"), QStringLiteral("3"), QStringLiteral("--classe"),
                           QStringLiteral("-")}
            << QStringLiteral("le relevé de classe est un fichier");
        // "s.odt" and "./s.odt" are one file spelled two ways, so comparing the two arguments as
        // text would not be enough.
        QTest::newRow("the document itself")
            << QStringList{QStringLiteral("--generer"),  QStringLiteral("2"),        sheet,
                           QStringLiteral("--versions"), QStringLiteral("3"),        QStringLiteral("--format"),
                           QStringLiteral("odt"),        QStringLiteral("--sortie"), QStringLiteral("s.odt"),
                           QStringLiteral("--classe"),   QStringLiteral("./s.odt")}
            << QStringLiteral("nommé deux fois");
        QTest::newRow("a folder")
            << QStringList{QStringLiteral("--generer"),  QStringLiteral("2"), sheet,
                           QStringLiteral("--versions"), QStringLiteral("3"), QStringLiteral("--classe"),
                           QStringLiteral("/tmp")}
            << QStringLiteral("le relevé de classe « /tmp » ne peut pas être écrit");
        // The record's own target is fine here; the document's folder is what fails. The message
        // must name the document, and c.json must not be left behind.
        QTest::newRow("a document that cannot be written") << QStringList{QStringLiteral("--generer"),
                                                                          QStringLiteral("2"),
                                                                          sheet,
                                                                          QStringLiteral("--versions"),
                                                                          QStringLiteral("3"),
                                                                          QStringLiteral("--format"),
                                                                          QStringLiteral("odt"),
                                                                          QStringLiteral("--sortie"),
                                                                          QStringLiteral("/nonexistent/s.odt"),
                                                                          QStringLiteral("--classe"),
                                                                          QStringLiteral("c.json")}
                                                           << QStringLiteral("/nonexistent/s.odt");
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const Run result = run(arguments);
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(said), qPrintable(result.err));
        // Nothing on standard output shows that the refusal came before any sheet was printed.
        QVERIFY(result.out.isEmpty());
        // No record beside sheets that were not made.
        QVERIFY(!QFile::exists(QStringLiteral("c.json")));
    }

private:
    // Created with the test object and deleted with it, along with the files written inside.
    QTemporaryDir m_dir;
};

// Starts a QCoreApplication, so no display is needed. The .moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestClassRecord)
#include "tst_class_record.moc"
