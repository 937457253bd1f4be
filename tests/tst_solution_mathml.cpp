// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The formulas of the sheets as MathML, as LibreOffice Math reads them: the
// sheets' own LaTeX read back (the decimal comma inside its number, the true
// minus sign, fractions, roots, vectors with their arrow, norms, brace
// systems, and a sign it does not know kept as its name rather than lost),
// and the worked solution's formulas set from their trees.

#include "calc/sheet_mathml.h"
#include "calculation/calc_state.h"
#include "solution/solution.h"
#include "solution/solution_words.h"

#include <QTest>
#include <QXmlStreamReader>

class TstSolutionMathml : public QObject
{
    Q_OBJECT

private slots:
    void setAsMathml_data();
    void setAsMathml();
    void solutionFormulasFromTheirTrees();
};

void TstSolutionMathml::setAsMathml_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("holds"); // MathML the formula must hold

    QTest::newRow("decimal comma") << "-2{,}5"
                                   << "<mo>−</mo><mn>2,5</mn>";
    QTest::newRow("fraction") << "\\frac{1}{2}"
                              << "<mfrac><mn>1</mn><mn>2</mn></mfrac>";
    QTest::newRow("root") << "\\sqrt{15}"
                          << "<msqrt><mn>15</mn></msqrt>";
    QTest::newRow("vector") << "\\vec{u}"
                            << "<mover><mi>u</mi><mo>→</mo></mover>";
    QTest::newRow("arrow over two letters") << "\\overrightarrow{SM}"
                                            << "<mover><mrow><mi>S</mi><mi>M</mi></mrow><mo>→</mo></mover>";
    QTest::newRow("norm") << "SM\\times\\|\\vec{u}\\|"
                          << "<mo>×</mo><mo>‖</mo><mover><mi>u</mi><mo>→</mo></mover><mo>‖</mo>";
    QTest::newRow("square") << "x^2"
                            << "<msup><mi>x</mi><mn>2</mn></msup>";
    QTest::newRow("index") << "I_1"
                           << "<msub><mi>I</mi><mn>1</mn></msub>";
    QTest::newRow("degrees beside the number") << "45^\\circ"
                                               << "<mn>45</mn><mo>°</mo>";
    QTest::newRow("cosine upright") << "\\cos^2"
                                    << "<mi mathvariant=\"normal\">cos</mi>";
    QTest::newRow("brackets as tall as a fraction") << "\\left(\\frac{1}{2}\\right)"
                                                    << "<mo fence=\"true\" stretchy=\"true\">(</mo><mfrac>";
    QTest::newRow("brace system") << "\\begin{cases} x = 1 \\\\ y = 2 \\end{cases}"
                                  << "<mtable columnalign=\"left\"><mtr><mtd><mi>x</mi><mo>=</mo><mn>1</mn></mtd></mtr>"
                                     "<mtr><mtd><mi>y</mi><mo>=</mo><mn>2</mn></mtd></mtr></mtable>";
    QTest::newRow("real numbers") << "t \\in \\mathbb{R}"
                                  << "<mo>∈</mo><mi mathvariant=\"normal\">ℝ</mi>";
    QTest::newRow("empty left side") << "{} = 0"
                                     << "<mrow/><mo>=</mo><mn>0</mn>";
    QTest::newRow("unknown sign kept") << "\\nabla"
                                       << "<mi mathvariant=\"normal\">nabla</mi>";
    QTest::newRow("less than escaped") << "a < b"
                                       << "<mo>&lt;</mo>";
    QTest::newRow("stray closers") << "x } \\right) \\end{cases} y"
                                   << "<mi>y</mi>";
}

// Each formula is one well-formed <math> element holding what it says.
void TstSolutionMathml::setAsMathml()
{
    QFETCH(QString, latex);
    QFETCH(QString, holds);
    const QString mathml = SheetMath::mathmlFromLatex(latex);
    QVERIFY2(mathml.contains(holds), qPrintable(mathml));
    QXmlStreamReader reader(mathml);
    int roots = 0, depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && depth++ == 0) {
            ++roots;
            QCOMPARE(reader.name(), QStringLiteral("math"));
            QCOMPARE(reader.namespaceUri(), QStringLiteral("http://www.w3.org/1998/Math/MathML"));
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + u' ' + mathml));
    QCOMPARE(roots, 1);
    QVERIFY(!mathml.contains(u'\\'));
}

// The worked solution's own formulas, set from their trees: the norm of u
// between its bars, each vector's arrow over its whole name, and every
// formula one well-formed element; and in LibreOffice Math's language.
void TstSolutionMathml::solutionFormulasFromTheirTrees()
{
    using namespace Solution;
    const QLocale french(QLocale::French, QLocale::France);
    const WorkedSolution solution
        = workedSolution(Entries::fromList({"1", "2", "3", "1", "2", "7", "60", "0", "0", "0", "1", "1", "1"}), french);
    QString all, starMath;
    for (const Paragraph &p : solutionWords(solution, onPaper)) {
        for (const Line &line : p.lines) {
            for (const Piece &piece : line.pieces) {
                const auto *f = std::get_if<Formula>(&piece);
                if (!f)
                    continue;
                const QString mathml = mathmlOf(*f, french);
                QXmlStreamReader reader(mathml);
                while (!reader.atEnd())
                    reader.readNext();
                QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + u' ' + mathml));
                all += mathml;
                starMath += starMathOf(*f, french) + u'\n';
            }
        }
    }
    const QString arrow = QStringLiteral("</mrow><mo stretchy=\"true\">\u20D7</mo></mover>");
    QVERIFY2(all.contains(QStringLiteral("<mo>‖</mo><mover accent=\"true\"><mrow><mi>u</mi>") + arrow
                          + QStringLiteral("<mo>‖</mo>")),
             qPrintable(all.mid(all.indexOf(u"‖") - 20, 300)));
    QVERIFY(all.contains(QStringLiteral("<mover accent=\"true\"><mrow><mi>S</mi><mi>T</mi>") + arrow));
    QVERIFY(all.contains(QStringLiteral("<mover accent=\"true\"><mrow><mi>S</mi><mi>M</mi>") + arrow));
    QVERIFY(!all.contains(u'\\'));
    // LibreOffice draws from the annotation: a wide arrow over the whole name.
    QVERIFY2(starMath.contains(QStringLiteral("widevec{S T } ")), qPrintable(starMath));
    QVERIFY2(starMath.contains(QStringLiteral("ldline vec{u } rdline")), qPrintable(starMath));
    QVERIFY2(starMath.contains(QStringLiteral("{3} over {4}")), qPrintable(starMath));
}

QTEST_GUILESS_MAIN(TstSolutionMathml)
#include "tst_solution_mathml.moc"
