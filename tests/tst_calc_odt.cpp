// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cone-droite-calc's OpenDocument sheets as a package: a valid ODF zip
// (mimetype first and stored, every part in the manifest and every listed
// part there, each XML part well formed), formulas as MathML objects, the
// figures as SVG pictures that give no answer away in a sujet, and a
// document written whole or not at all.

#include "calc_test_support.h"
#include "odt_test_support.h"
#include "scene/sheet_figure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>
#include <QThread>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

using namespace testing;

class TstCalcOdt : public QObject
{
    Q_OBJECT

private slots:
    void validPackage_data();
    void validPackage();
    void sujetGivesNothingAway();
    void figuresWithoutTheLine();
    void sameAnswersAsTheLatexSheet_data();
    void sameAnswersAsTheLatexSheet();
    void keyFormulasAreTrees();
    void corrigeVectorsAndNorms_data();
    void corrigeVectorsAndNorms();
    void sujetQuestionsVectors();
    void pupilsNamesAreTheirText();
    void refused_data();
    void refused();
    void replacesAnOlderDocumentWhole();
    void targetKeptWhenNoRegularFile_data();
    void targetKeptWhenNoRegularFile();
    void refusedBeforeReadingTheCases();
    void replacedFileKeepsItsModeAndLinks_data();
    void replacedFileKeepsItsModeAndLinks();
    void interruptedSaveLeavesNothing_data();
    void interruptedSaveLeavesNothing();
    void memoryDoesNotGrowWithTheCases_data();
    void memoryDoesNotGrowWithTheCases();

private:
    QTemporaryDir m_dir;
};

namespace {

QString colourText(std::uint32_t rgb)
{
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

// The colours of the points found on a figure: in a sujet's figures, none.
bool marksAnIntersection(const QByteArray &svg)
{
    for (const auto role : {ScenePoint::Role::BaseNappe, ScenePoint::Role::OppositeNappe}) {
        if (svg.contains(("fill=\"" + colourText(figureMarkColour(role)) + '"').toLatin1()))
            return true;
    }
    return false;
}

// Each entry of a folder with its kind, mode and content (a link's target),
// as lstat sees it: what a run must leave as it was.
QStringList folderState(const QString &path)
{
    QStringList state;
    const QDir folder(path);
    for (const QString &name :
         folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat status;
        if (::lstat(native.constData(), &status) != 0) {
            state << name + QStringLiteral(" ?");
            continue;
        }
        QString what = QStringLiteral("%1 %2").arg(name).arg(status.st_mode, 0, 8);
        if (S_ISLNK(status.st_mode)) {
            what += QStringLiteral(" -> ") + QFile::symLinkTarget(folder.filePath(name));
        } else if (S_ISREG(status.st_mode)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                what += u' ' + QString::fromLatin1(file.readAll().toHex());
        }
        state << what;
    }
    return state;
}

// `count` cases, four kinds in turn: two points, a vertex, and others.
QByteArray caseLines(int count)
{
    static const char *const kinds[] = {"0;0;0; 0;0;2; 60; 1;0;0; 1;0;1\n", "1;2;3; 1;2;5; 45; 0;0;0; 3;3;3\n",
                                        "0;0;0; 0;0;1; 90; 1;0;0; 1;0;1\n", "2;0;0; 2;0;3; 30; 0;1;0; 1;1;1\n"};
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += kinds[i % 4];
    return lines;
}

const QByteArray oldBytes = "an older document, longer than nothing";

void writeOld(const QString &path, mode_t mode)
{
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(oldBytes);
    old.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

} // namespace

void TstCalcOdt::validPackage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("figures"); // SVG figures in the document

    const QStringList generated{"--generer", "6", "--graine", "7"};
    QTest::newRow("sheet with answers") << QStringList{"--format", "odt", "--solution"}
                                        << QByteArray("0;0;0; 0;0;1; 90; 1;0;0; 1;0;1\n") << 0;
    QTest::newRow("sujet with figures") << generated + QStringList{"--sujet", "--figures"} << QByteArray() << 6;
    // Beside each statement, and again above its answers in the corrigé.
    QTest::newRow("corrigé with figures") << generated + QStringList{"--corrige", "--figures"} << QByteArray() << 12;
    QTest::newRow("guided corrigé") << generated + QStringList{"--corrige", "--guide", "--decimales", "2"}
                                    << QByteArray() << 0;
    QTest::newRow("class sujets with QR codes")
        << QStringList{"--generer", "2", "--graine", "3", "--sujet", "--versions", "3", "--qr"} << QByteArray() << 0;
    QTest::newRow("class corrigé with figures")
        << QStringList{"--generer", "2", "--graine", "3", "--corrige", "--versions", "3", "--figures"} << QByteArray()
        << 6;
    // A thousand digits, the most the exact values read: formulas far wider
    // than the page, shrunk, and still a document.
    const QByteArray digits = "1," + QByteArray(998, '3') + '7';
    QTest::newRow("a thousand digits") << QStringList{"--format", "odt", "--solution", "--locale", "fr_FR"}
                                       << QByteArray("0;0;0; 0;0;1; 90; " + digits + ";0;0; 1;0;1\n") << 0;
}

void TstCalcOdt::validPackage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, figures);
    if (!arguments.contains(u"--format"))
        arguments << QStringLiteral("--format") << QStringLiteral("odt");
    const QString path = m_dir.filePath(QStringLiteral("%1.odt").arg(QTest::currentDataTag()));
    const Run r = run(arguments + QStringList{"--sortie", path}, input);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QString());

    const std::vector<ZipEntry> entries = zipEntries(path);
    QVERIFY(!entries.empty());
    // The first bytes name the type: a reader knows an ODF file by them.
    QCOMPARE(entries.front().name, QStringLiteral("mimetype"));
    QVERIFY(entries.front().stored);
    QCOMPARE(entries.front().bytes, QByteArray("application/vnd.oasis.opendocument.text"));

    const ZipEntry *manifest = entryNamed(entries, QStringLiteral("META-INF/manifest.xml"));
    QVERIFY(manifest);
    QHash<QString, QString> listed;
    QXmlStreamReader reader(manifest->bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"file-entry") {
            const QXmlStreamAttributes a = reader.attributes();
            listed.insert(a.value(QStringLiteral("manifest:full-path")).toString(),
                          a.value(QStringLiteral("manifest:media-type")).toString());
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(listed.value(QStringLiteral("/")), QStringLiteral("application/vnd.oasis.opendocument.text"));

    int formulas = 0, pictures = 0, marked = 0;
    for (const ZipEntry &entry : entries) {
        if (entry.name == u"mimetype" || entry.name.startsWith(u"META-INF/"))
            continue;
        QVERIFY2(listed.contains(entry.name), qPrintable(entry.name + QStringLiteral(" is not in the manifest")));
        QXmlStreamReader xml(entry.bytes);
        QString root;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && root.isEmpty())
                root = xml.namespaceUri().toString() + u' ' + xml.name().toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(entry.name + QStringLiteral(": ") + xml.errorString()));
        if (entry.name.startsWith(u"Object ")) {
            // Its folder is listed as a formula object.
            const QString folder = entry.name.left(entry.name.indexOf(u'/') + 1);
            QCOMPARE(listed.value(folder), QStringLiteral("application/vnd.oasis.opendocument.formula"));
            ++formulas;
            QCOMPARE(root, QStringLiteral("http://www.w3.org/1998/Math/MathML math"));
            // A formula, never its LaTeX source.
            QVERIFY2(!entry.bytes.contains('\\'), entry.bytes.constData());
            // A relation with nothing on its left is an error to
            // LibreOffice Math, which draws « ¿ » in its place.
            static const QRegularExpression leadingRelation(QStringLiteral("pt\">(<mrow>)?<mo>=</mo>"));
            QVERIFY2(!QString::fromUtf8(entry.bytes).contains(leadingRelation), entry.bytes.constData());
        } else if (entry.name.startsWith(u"Pictures/")) {
            QCOMPARE(root, QStringLiteral("http://www.w3.org/2000/svg svg"));
            QCOMPARE(listed.value(entry.name), QStringLiteral("image/svg+xml"));
            ++pictures;
            marked += marksAnIntersection(entry.bytes) ? 1 : 0;
        }
    }
    // A listed folder holds its formula's content.xml.
    for (auto i = listed.cbegin(); i != listed.cend(); ++i) {
        const QString part = i.key().endsWith(u'/') ? i.key() + QStringLiteral("content.xml") : i.key();
        QVERIFY2(i.key() == u"/" || entryNamed(entries, part), qPrintable(i.key() + QStringLiteral(" is missing")));
    }

    // Each object the text draws is in the package, and each one there is
    // drawn.
    const QByteArray content = entryNamed(entries, QStringLiteral("content.xml"))->bytes;
    QCOMPARE(content.count("<draw:object xlink:href=\"./Object "), qsizetype(formulas));
    const bool qr = arguments.contains(u"--qr");
    QCOMPARE(pictures, figures + (qr ? 3 : 0));
    if (arguments.contains(u"--corrige") && figures > 0)
        QVERIFY(marked > 0);
    const QString text = paragraphTexts(content).join(u'\n');
    QVERIFY(!text.contains(u'\\'));
    QVERIFY(!text.contains(QStringLiteral("$")));
}

// The OpenDocument sheet gives what the LaTeX sheet gives: the equation
// with whole coefficients and the exact points, the worked solution in the
// corrigé, and the guided questions with the equation in t they quote.
void TstCalcOdt::sameAnswersAsTheLatexSheet_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("signs"); // the formulas, one after the other
    QTest::addColumn<QString>("text"); // a paragraph that must be there

    QTest::newRow("corrigé") << QStringList{"--corrige"} << QStringLiteral("3x2+3y2−z2=0")
                             << QStringLiteral("Solution détaillée");
    QTest::newRow("sheet with answers") << QStringList{} << QStringLiteral("I1(1;0;3)I2(1;0;−3)")
                                        << QStringLiteral("Réponses");
    QTest::newRow("guided sujet") << QStringList{"--sujet", "--guide"} << QStringLiteral("t2−3=0")
                                  << QStringLiteral("Exercice 1");
}

void TstCalcOdt::sameAnswersAsTheLatexSheet()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, signs);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("same-%1.odt").arg(QString::fromUtf8(QTest::currentDataTag())));
    // cos² 30° = 3/4: 3x² + 3y² − z² = 0, met by x = 1, y = 0 at z = ±√3.
    const Run r = run(arguments + QStringList{"--format", "odt", "--sortie", path},
                      QByteArray("0;0;0; 0;0;2; 60; 1;0;0; 1;0;1\n"));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);

    const std::vector<ZipEntry> entries = zipEntries(path);
    const ZipEntry *content = entryNamed(entries, QStringLiteral("content.xml"));
    QVERIFY(content);
    QString formulas;
    static const QRegularExpression object(QStringLiteral("<draw:object xlink:href=\"\\./(Object \\d+)\""));
    for (const QRegularExpressionMatch &m : object.globalMatch(QString::fromUtf8(content->bytes))) {
        const ZipEntry *formula = entryNamed(entries, m.captured(1) + QStringLiteral("/content.xml"));
        QVERIFY(formula);
        formulas += formulaSigns(formula->bytes);
    }
    QVERIFY2(formulas.contains(signs), qPrintable(formulas));
    QVERIFY(paragraphTexts(content->bytes).contains(text));
    // A sujet's figure-free pages never give the points.
    if (arguments.contains(u"--sujet"))
        QVERIFY2(!formulas.contains(QStringLiteral("I1")), qPrintable(formulas));
}

// The corrigé's worked solution as LibreOffice reads it, whole or cut into
// the guided questions' answers: the norm ‖u⃗‖ of the cosine's denominator
// kept, and each vector's arrow over its whole name, in the MathML and in
// the StarMath annotation LibreOffice draws from.
void TstCalcOdt::corrigeVectorsAndNorms_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("worked solution") << QStringList{"--corrige"};
    QTest::newRow("guided answers") << QStringList{"--corrige", "--guide"};
}

void TstCalcOdt::corrigeVectorsAndNorms()
{
    QFETCH(QStringList, arguments);
    const QString path = m_dir.filePath(QStringLiteral("vectors.odt"));
    const Run r = run(arguments + QStringList{"--format", "odt", "--sortie", path},
                      QByteArray("0;0;0; 0;0;2; 60; 1;0;0; 1;0;1\n"));
    QCOMPARE(r.status, 0);
    const QStringList formulas = formulasOf(zipEntries(path), QStringLiteral("Solution détaillée"));
    QVERIFY(!formulas.isEmpty());
    const QString all = formulas.join(u'\n');
    for (const char *holds :
         {"<mo>×</mo><mrow><mo>‖</mo><mover accent=\"true\"><mrow><mi>u</mi></mrow>",
          "<mover accent=\"true\"><mrow><mi>S</mi><mi>T</mi></mrow>", "widevec{S T }", "ldline vec{u } rdline"})
        QVERIFY2(all.contains(QString::fromUtf8(holds)), holds);
    // Every formula of the solution opens on its own source, not on what
    // LibreOffice makes of the MathML (« {S T} csup toward »).
    for (const QString &formula : formulas)
        QVERIFY2(formula.contains(QLatin1String("<annotation encoding=\"StarMath 5.0\">")), qPrintable(formula));
}

// The guided sujet's questions as LibreOffice reads them: each vector's
// arrow over its whole name, ST⃗, SM⃗ and AB⃗, in the MathML and in the
// StarMath LibreOffice draws from and shows, never « {S T} csup toward ».
void TstCalcOdt::sujetQuestionsVectors()
{
    const QString path = m_dir.filePath(QStringLiteral("questions.odt"));
    const Run r = run({"--sujet", "--guide", "--format", "odt", "--sortie", path},
                      QByteArray("0;0;0; 0;0;2; 60; 1;0;0; 1;0;1\n"));
    QCOMPARE(r.status, 0);
    const QStringList formulas = formulasOf(zipEntries(path));
    QVERIFY(!formulas.isEmpty());
    const QString all = formulas.join(u'\n');
    for (const char *holds : {"<mover accent=\"true\"><mrow><mi>S</mi><mi>T</mi></mrow>",
                              "<mover accent=\"true\"><mrow><mi>S</mi><mi>M</mi></mrow>",
                              "<mover accent=\"true\"><mrow><mi>A</mi><mi>B</mi></mrow>", "widevec{S T }",
                              "widevec{S M }", "widevec{A B }", "ldline vec{u } rdline"})
        QVERIFY2(all.contains(QString::fromUtf8(holds)), holds);
    QVERIFY2(!all.contains(QLatin1String("csup")), qPrintable(all));
    for (const QString &formula : formulas)
        QVERIFY2(formula.contains(QLatin1String("<annotation encoding=\"StarMath 5.0\">")), qPrintable(formula));
}

// The « Réponses » key as LibreOffice reads it: the points named with their
// index, their coordinates apart by a spaced semicolon, the true minus
// U+2212, the decimal comma, roots drawn as roots, the axis in a brace
// system, and every formula opening on its StarMath source.
void TstCalcOdt::keyFormulasAreTrees()
{
    const QString path = m_dir.filePath(QStringLiteral("key.odt"));
    // I₁(1 ; 0 ; √3) and I₂(1 ; 0 ; −√3), ≈ ±1,732.
    const Run r
        = run({"--corrige", "--format", "odt", "--sortie", path}, QByteArray("0;0;0; 0;0;2; 60; 1;0;0; 1;0;1\n"));
    QCOMPARE(r.status, 0);
    const QStringList formulas = formulasOf(zipEntries(path), QStringLiteral("Réponses"));
    const QString all = formulas.join(u'\n');
    for (const char *holds :
         {"<msub><mrow><mi>I</mi></mrow><mn>1</mn></msub>", "<mo>−</mo><mrow><msqrt><mn>3</mn></msqrt></mrow>",
          "<mn>1,732</mn>", "<mo>−</mo><mn>1,732</mn>", "<mo>=</mo><mn>0</mn>",
          // « (1 ; 0 ; √3) » with its spaces, drawn from the StarMath.
          "<mspace width=\"0.17em\"/><mo separator=\"true\">;</mo><mspace width=\"0.17em\"/>",
          "( 1 ` ; ` 0 ` ; ` {sqrt{3}} )",
          // The axis as a parametric representation.
          "{left lbrace stack{ alignl {x = {0 } } # alignl {y = {0 } } # alignl {z = {k } } # alignl {k in setR } } "
          "right none}"})
        QVERIFY2(all.contains(QString::fromUtf8(holds)), holds);
    QVERIFY(!all.contains(QLatin1String("<mo>-</mo>")));
    for (const QString &formula : formulas) {
        QVERIFY2(formula.contains(QLatin1String("<annotation encoding=\"StarMath 5.0\">")), qPrintable(formula));
        // The axis's rows are stacked: as narrow as the widest, it fits its
        // column at the text's size, in the table as under the exercise.
        if (formula.contains(QLatin1String("lbrace")))
            QVERIFY2(formula.contains(QLatin1String("size 11 {left lbrace")), qPrintable(formula));
    }
}

// A sujet asks and never answers: no « Réponses », no « Corrigé », and no
// point found on its figures.
void TstCalcOdt::sujetGivesNothingAway()
{
    const QString path = m_dir.filePath(QStringLiteral("sujet.odt"));
    const Run r = run(
        {"--generer", "8", "--graine", "21", "--sujet", "--figures", "--guide", "--format", "odt", "--sortie", path});
    QCOMPARE(r.status, 0);
    const std::vector<ZipEntry> entries = zipEntries(path);
    const QString text = paragraphTexts(entryNamed(entries, QStringLiteral("content.xml"))->bytes).join(u'\n');
    QVERIFY(text.contains(QStringLiteral("Exercice 8")));
    for (const char *answer : {"Réponses", "Corrigé", "Surface conique :", "≈", "Solution détaillée"})
        QVERIFY2(!text.contains(QString::fromUtf8(answer)), answer);
    int pictures = 0;
    for (const ZipEntry &entry : entries) {
        if (!entry.name.startsWith(u"Pictures/"))
            continue;
        ++pictures;
        QVERIFY2(!marksAnIntersection(entry.bytes), qPrintable(entry.name));
        QVERIFY(!entry.bytes.contains("I<tspan"));
    }
    QCOMPARE(pictures, 8);
}

// With --figures=sans-droite, each SVG figure of a sujet draws the cone and
// names S and T only: no stroke in the line's colour, no A or B.
void TstCalcOdt::figuresWithoutTheLine()
{
    const QString path = m_dir.filePath(QStringLiteral("sans-droite.odt"));
    const Run r = run({"--generer", "4", "--graine", "8", "--type", "sommet,sur-le-cone", "--sujet",
                       "--figures=sans-droite", "--format", "odt", "--sortie", path});
    QCOMPARE(r.status, 0);
    int pictures = 0;
    static const QRegularExpression name(QStringLiteral("font-style=\"italic\" fill=\"#[0-9A-F]{6}\"[^>]*>([^<]+)<"));
    for (const ZipEntry &entry : zipEntries(path)) {
        if (!entry.name.startsWith(u"Pictures/"))
            continue;
        ++pictures;
        const QString svg = QString::fromUtf8(entry.bytes);
        QVERIFY2(!svg.contains(QStringLiteral("stroke=\"#C00000\"")), qPrintable(entry.name));
        QVERIFY2(svg.contains(QStringLiteral("stroke=\"#0B3C8C\"")), qPrintable(entry.name)); // the base circle
        QStringList names;
        for (const QRegularExpressionMatch &m : name.globalMatch(svg))
            names << m.captured(1);
        names.removeIf([](const QString &n) { return n == u"x" || n == u"y" || n == u"z"; });
        QCOMPARE(names, QStringList({"S", "T"}));
    }
    QCOMPARE(pictures, 4);
}

// A name is the pupil's text, whatever signs it holds: never markup.
void TstCalcOdt::pupilsNamesAreTheirText()
{
    QFile names(m_dir.filePath(QStringLiteral("noms.txt")));
    QVERIFY(names.open(QIODevice::WriteOnly));
    names.write("Zo\xC3\xA9 <Dupont> & \"Fils\"\nL\xC3\xA9"
                "a </text:p>\n");
    names.close();
    const QString path = m_dir.filePath(QStringLiteral("noms.odt"));
    const Run r = run({"--generer", "1", "--graine", "2", "--sujet", "--eleves", names.fileName(), "--format", "odt",
                       "--sortie", path});
    QCOMPARE(r.status, 0);
    const QStringList paragraphs = paragraphTexts(entryNamed(zipEntries(path), QStringLiteral("content.xml"))->bytes);
    QVERIFY(paragraphs.contains(QStringLiteral("Nom : Zoé <Dupont> & \"Fils\"")));
    QVERIFY(paragraphs.contains(QStringLiteral("Nom : Léa </text:p>")));
}

void TstCalcOdt::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target"); // relative to the test's folder
    QTest::addColumn<QString>("message");

    const QStringList sheet{"--generer", "2", "--graine", "4", "--sujet", "--format", "odt"};
    QTest::newRow("no file named") << sheet << QString()
                                   << "un document OpenDocument est un fichier zip, qui ne s'écrit pas sur la sortie "
                                      "standard : donnez son nom avec --sortie FICHIER.odt.";
    QTest::newRow("file for another format") << QStringList{"--generer", "2", "--sujet"} << "autre.odt"
                                             << "--sortie nomme le document OpenDocument : il va avec --format odt";
    QTest::newRow("folder that does not exist")
        << sheet << "absent/sujet.odt"
        << "le document « %1 » ne peut pas être écrit : ce dossier n'existe pas.";
    QTest::newRow("a folder in the way") << sheet << "dossier"
                                         << "le document « %1 » ne peut pas être écrit : c'est un dossier.";
}

// A French message, status 2, and nothing left behind: neither the document
// nor a piece of it.
void TstCalcOdt::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dossier")));
    const QString path = folder.filePath(target);
    if (!target.isEmpty())
        arguments << QStringLiteral("--sortie") << path;
    const Run r = run(arguments);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("cone-droite-calc : "))
                 && r.err.contains(message.contains(u'%') ? message.arg(path) : message),
             qPrintable(r.err));
    const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("dossier")});
    QVERIFY(QDir(folder.filePath(QStringLiteral("dossier"))).isEmpty());
}

// The new document takes the older one's place in one step: no temporary
// file stays beside it.
void TstCalcOdt::replacesAnOlderDocumentWhole()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("corrige.odt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older document, longer than nothing");
    }
    const Run r = run({"--generer", "1", "--graine", "9", "--corrige", "--format", "odt", "--sortie", path});
    QCOMPARE(r.status, 0);
    QVERIFY(!zipEntries(path).empty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("corrige.odt")});
}

void TstCalcOdt::targetKeptWhenNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::addColumn<QString>("message"); // after « ne peut pas être écrit : »

    QTest::newRow("FIFO") << "fifo"
                          << "tube.odt"
                          << "c'est un tube nommé (FIFO), pas un fichier ordinaire";
    // Root may write any file; the program still keeps one that says it
    // is not to be written.
    QTest::newRow("read-only file") << "read-only"
                                    << "lecture.odt"
                                    << "le fichier est en lecture seule";
    QTest::newRow("link to nothing") << "dangling"
                                     << "lien.odt"
                                     << "c'est un lien symbolique qui ne mène à aucun fichier";
    // A name that ends with a slash is a folder's, even one not yet made.
    QTest::newRow("folder's name") << "none"
                                   << "nouveau/"
                                   << "c'est un nom de dossier (il finit par « / »)";
    QTest::newRow("name too long") << "none" << QString(300, u'n') + QStringLiteral(".odt") << "le nom est trop long";
}

// What is not a regular file the user may write is refused before anything
// is written: status 2, one French line, and the folder as it was (a folder
// and a missing folder are refused above).
void TstCalcOdt::targetKeptWhenNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"fifo")
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    else if (kind == u"read-only")
        writeOld(path, 0444);
    else if (kind == u"dangling")
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("rien.odt")), path));
    const QStringList before = folderState(folder.path());

    const Run r = run({"--generer", "2", "--graine", "4", "--sujet", "--format", "odt", "--sortie", path});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err,
             QStringLiteral("cone-droite-calc : le document « %1 » ne peut pas être écrit : %2.\n").arg(path, message));
    QCOMPARE(folderState(folder.path()), before);
}

// The refusal comes before the cases are read, not after a class's sheets
// have been computed: here the cases never end.
void TstCalcOdt::refusedBeforeReadingTheCases()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tube.odt"));
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    QProcess process;
    process.start(program, {"--format", "odt", "--sortie", path});
    QVERIFY(process.waitForStarted());
    process.write("0;0;0; 0;0;2; 60; 1;0;0; 1;0;1\n");
    const bool finished = process.waitForFinished(20000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(finished, "the program waited for the cases before it refused the FIFO");
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("tube nommé")));
}

void TstCalcOdt::replacedFileKeepsItsModeAndLinks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("private file") << 0600 << false;
    QTest::newRow("file for the group") << 0664 << false;
    QTest::newRow("link to a private file") << 0600 << true;
}

// The new document takes the old one's place with its permissions; named
// through a symbolic link, it replaces the file the link leads to and the
// link stays.
void TstCalcOdt::replacedFileKeepsItsModeAndLinks()
{
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("corrige.odt"));
    writeOld(file, mode_t(mode));
    const QString link = folder.filePath(QStringLiteral("lien.odt"));
    if (throughLink)
        QVERIFY(QFile::link(file, link));

    const Run r = run(
        {"--generer", "1", "--graine", "9", "--corrige", "--format", "odt", "--sortie", throughLink ? link : file});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY(!zipEntries(file).empty());
    struct stat status;
    QVERIFY(::lstat(QFile::encodeName(file).constData(), &status) == 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(int(status.st_mode & 07777), mode);
    QStringList expected{QStringLiteral("corrige.odt")};
    if (throughLink) {
        QCOMPARE(QFile::symLinkTarget(link), file);
        expected << QStringLiteral("lien.odt");
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             expected);
}

void TstCalcOdt::interruptedSaveLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Stopped while it writes, the program dies of the signal and leaves the
// old document whole and nothing of the new one: no file beside it, no
// temporary file.
void TstCalcOdt::interruptedSaveLeavesNothing()
{
    QFETCH(int, signal);
    QTemporaryDir folder, temporary, inputs;
    const QString target = folder.filePath(QStringLiteral("keep.odt"));
    writeOld(target, 0644);
    // Enough worked solutions that writing them takes a few seconds.
    const QByteArray lines = caseLines(2000);
    const QString cases = inputs.filePath(QStringLiteral("cases.txt"));
    {
        QFile file(cases);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }
    const QStringList before = folderState(folder.path());
    const auto hidden = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    process.setProcessEnvironment(environment);
    process.start(program, {"--format", "odt", "--solution", "--sortie", target, cases});
    QVERIFY(process.waitForStarted());
    // Under way: a temporary file made, or a folder beside the target with
    // the document begun in it.
    const auto underWay = [&] {
        if (!QDir(temporary.path()).isEmpty(hidden))
            return true;
        for (const QFileInfo &entry : QDir(folder.path()).entryInfoList(hidden)) {
            if (entry.fileName() != u"keep.odt" && (!entry.isDir() || !QDir(entry.filePath()).isEmpty(hidden)))
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!underWay() && process.state() == QProcess::Running && waited.elapsed() < 120000)
        QThread::msleep(2);
    QVERIFY2(process.state() == QProcess::Running, "the program ended before it could be interrupted");
    QVERIFY(::kill(pid_t(process.processId()), signal) == 0);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    QCOMPARE(folderState(folder.path()), before);
    QCOMPARE(QDir(temporary.path()).entryList(hidden), QStringList());
}

void TstCalcOdt::memoryDoesNotGrowWithTheCases_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("cases"); // the smaller document's, the larger has ten times more

    QTest::newRow("sheet with answers") << QStringList{} << 500;
    QTest::newRow("with figures") << QStringList{"--figures"} << 300;
}

// Ten times the cases, the same peak memory: the text, the formulas and the
// pictures wait in temporary files and are zipped one after the other.
void TstCalcOdt::memoryDoesNotGrowWithTheCases()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, cases);
#ifdef UNDER_ADDRESS_SANITIZER
    QSKIP("the peak memory of a program built with AddressSanitizer says nothing of what it keeps");
#endif
    const QString time = QStringLiteral("/usr/bin/time");
    QVERIFY2(QFile::exists(time), "GNU time is missing: bash tools/deps.sh test installs it");
    QTemporaryDir folder;
    const auto peakKiB = [&](int count) {
        const Run r = run(QStringList{"-f", "%M", program, "--format", "odt", "--sortie",
                                      folder.filePath(QStringLiteral("cases.odt"))}
                              + arguments,
                          caseLines(count), QProcessEnvironment::systemEnvironment(), time);
        return r.status == 0 ? r.err.trimmed().toLongLong() : -1;
    };
    const qint64 small = peakKiB(cases), large = peakKiB(10 * cases);
    QVERIFY(small > 0 && large > 0);
    QVERIFY2(large - small < 2048, qPrintable(QStringLiteral("%1 KiB, then %2 KiB").arg(small).arg(large)));
}

QTEST_GUILESS_MAIN(TstCalcOdt)
#include "tst_calc_odt.moc"
