// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The formulas of the sheets as MathML, as LibreOffice Math reads them: the
// decimal comma inside its number, the true minus sign, fractions, roots,
// vectors with their arrow, brace systems, and a sign it does not know kept
// as its name rather than lost.

#include "solution/solution.h"

#include <QTest>
#include <QXmlStreamReader>

// Runs a table of LaTeX snippets through Solution::mathmlFromLatex and looks for a piece of MathML
// in each result. Qt Test calls setAsMathml once per row of setAsMathml_data. The piece is matched
// character for character, attributes and their order included, while what surrounds it is left
// free. The same body then parses the whole string as XML, so a row also fails on markup broken
// outside its piece.
class TstSolutionMathml : public QObject
{
    Q_OBJECT

private slots:
    void setAsMathml_data();
    void setAsMathml();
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
    QTest::newRow("square") << "x^2"
                            << "<msup><mi>x</mi><mn>2</mn></msup>";
    QTest::newRow("index") << "I_1"
                           << "<msub><mi>I</mi><mn>1</mn></msub>";
    // The raised \circ must not become a superscript: the sign has to follow the number directly,
    // with no msup around them.
    QTest::newRow("degrees beside the number") << "45^\\circ"
                                               << "<mn>45</mn><mo>°</mo>";
    QTest::newRow("cosine upright") << "\\cos^2"
                                    << "<mi mathvariant=\"normal\">cos</mi>";
    // The piece ends on the opening mfrac, which ties the stretchy bracket directly to the
    // fraction it encloses.
    QTest::newRow("brackets as tall as a fraction") << "\\left(\\frac{1}{2}\\right)"
                                                    << "<mo fence=\"true\" stretchy=\"true\">(</mo><mfrac>";
    QTest::newRow("brace system") << "\\begin{cases} x = 1 \\\\ y = 2 \\end{cases}"
                                  << "<mtable columnalign=\"left\"><mtr><mtd><mi>x</mi><mo>=</mo><mn>1</mn></mtd></mtr>"
                                     "<mtr><mtd><mi>y</mi><mo>=</mo><mn>2</mn></mtd></mtr></mtable>";
    QTest::newRow("real numbers") << "t \\in \\mathbb{R}"
                                  << "<mo>∈</mo><mi mathvariant=\"normal\">ℝ</mi>";
    // The empty group must leave an empty mrow, so that the equals sign still has a left operand.
    QTest::newRow("empty left side") << "{} = 0"
                                     << "<mrow/><mo>=</mo><mn>0</mn>";
    QTest::newRow("unknown sign kept") << "\\nabla"
                                       << "<mi mathvariant=\"normal\">nabla</mi>";
    QTest::newRow("less than escaped") << "a < b"
                                       << "<mo>&lt;</mo>";
    // The y comes after three closers that nothing opened, so finding it shows that the conversion
    // went on past them.
    QTest::newRow("stray closers") << "x } \\right) \\end{cases} y"
                                   << "<mi>y</mi>";
}

// Each formula is one well-formed <math> element holding what it says.
void TstSolutionMathml::setAsMathml()
{
    QFETCH(QString, latex);
    QFETCH(QString, holds);
    const QString mathml = Solution::mathmlFromLatex(latex);
    QVERIFY2(mathml.contains(holds), qPrintable(mathml));
    QXmlStreamReader reader(mathml);
    int roots = 0, depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // The test reads depth before the increment, so only an element opened at level 0 counts
        // as a root: math is met at 0, its first child at 1.
        if (reader.isStartElement() && depth++ == 0) {
            ++roots;
            QCOMPARE(reader.name(), QStringLiteral("math"));
            QCOMPARE(reader.namespaceUri(), QStringLiteral("http://www.w3.org/1998/Math/MathML"));
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // The loop also ends when the reader meets an error, so the error has to be asked for
    // afterwards.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + u' ' + mathml));
    QCOMPARE(roots, 1);
    // A backslash left in the result would be a command copied through unconverted.
    QVERIFY(!mathml.contains(u'\\'));
}

QTEST_GUILESS_MAIN(TstSolutionMathml)
#include "tst_solution_mathml.moc"
