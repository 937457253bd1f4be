// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of a failed calculation, as any program on the core gives them:
// the sentences for each fault in the user's notation, and quotes of typed
// entries cut to a length a message box can show.

#include "calculation/calc_error.h"
#include "calculation/calc_state.h"
#include "calculation/failure_words.h"

#include <QTest>
#include <QTextBoundaryFinder>

namespace {

// The characters of a text as the eye counts them.
QStringList characters(const QString &text)
{
    QStringList found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder starts at position 0 and returns -1 past the last boundary, so an empty text
    // gives an empty list.
    while (finder.toNextBoundary() != -1) {
        found << text.sliced(start, finder.position() - start);
        start = finder.position();
    }
    return found;
}

// The two locales differ here in their decimal separator, comma against point. The expected
// sentences are French under both; only the numbers and the notation hint change.
const QLocale french(QLocale::French, QLocale::France);
const QLocale english(QLocale::English, QLocale::UnitedStates);

} // namespace

// Checks the wording without any window: each slot is paired with a _data slot whose rows hold an
// input and the exact text expected for it.
class TstFailureWords : public QObject
{
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
    void quotedEntry_data();
    void quotedEntry();
};

void TstFailureWords::sentences_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed"); // what the entry held; null for an arithmetic fault
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informativeText");

    const QString notationFr = "Tapez un nombre écrit avec la virgule comme séparateur décimal, par exemple 2,5.";
    const QString notationEn = "Tapez un nombre écrit avec le point comme séparateur décimal, par exemple 2.5.";
    // The empty literal makes an empty QString that is not null. The difference matters, since
    // sentences() takes null for an arithmetic fault.
    QTest::newRow("fr/empty") << french << "Anglecone"
                              << ""
                              << "L'angle total du cône est vide." << notationFr;
    QTest::newRow("fr/not a number")
        << french << "Zptb"
        << "1.5"
        << "Le Z du deuxième point de la droite n'est pas un nombre\u00a0: vous avez tapé «\u00a01.5\u00a0»."
        << notationFr;
    // Mirror of the row above: "1,5" is refused under the English locale just as "1.5" is under
    // the French one.
    QTest::newRow("en/not a number")
        << english << "Zptb"
        << "1,5"
        << "Le Z du deuxième point de la droite n'est pas un nombre\u00a0: vous avez tapé «\u00a01,5\u00a0»."
        << notationEn;
    // The limit is the largest finite double and applies to the absolute value, so the minus sign
    // does not change the sentence.
    QTest::newRow("fr/too large")
        << french << "XS"
        << "-1E400"
        << "Le X du sommet est trop grand pour le calcul (au plus 1,79769313486232E+308 en valeur absolue)\u00a0: "
           "vous avez tapé «\u00a0-1E400\u00a0»."
        << "Tapez un nombre plus petit en valeur absolue.";
    QTest::newRow("en/too large")
        << english << "XS"
        << "1e400"
        << "Le X du sommet est trop grand pour le calcul (au plus 1.79769313486232E+308 en valeur absolue)\u00a0: "
           "vous avez tapé «\u00a01e400\u00a0»."
        << "Tapez un nombre plus petit en valeur absolue.";
    // The bound is the smallest positive double. 1E-400 lies below it and would become 0.
    QTest::newRow("fr/too small")
        << french << "Ypta"
        << "1E-400"
        << "Le Y du premier point de la droite est trop petit pour le calcul (au moins 4,94065645841247E-324 en "
           "valeur absolue, ou 0)\u00a0: vous avez tapé «\u00a01E-400\u00a0»."
        << "Il ne se distingue pas de zéro\u00a0: tapez 0, ou un nombre plus grand en valeur absolue.";
    // Notation counts before size: with a comma the entry is no English number, so it is not
    // reported as too small.
    QTest::newRow("en/too small written in the other notation")
        << english << "Ypta"
        << "1,5E-400"
        << "Le Y du premier point de la droite n'est pas un nombre\u00a0: vous avez tapé «\u00a01,5E-400\u00a0»."
        << notationEn;
    QTest::newRow("fr/overflow") << french << "" << QString()
                                 << "Les nombres sont trop grands ou trop proches de zéro pour le calcul de "
                                    "l'équation du cône."
                                 << "Changez les entrées, puis recommencez.";
}

void TstFailureWords::sentences()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, informativeText);

    // Must test isNull(), not isEmpty(), or the "fr/empty" row would become an overflow. Every
    // typed row uses the same factory, so the empty, too large and too small sentences have to
    // come from the text and the locale. The name is looked up, and the result dereferenced, only
    // for typed rows; the overflow row leaves it blank.
    const CalcError error = typed.isNull()
        ? CalcError::arithmetic(CalcError::Computation::ConeEquation, CalcError::Fault::Overflow)
        : CalcError::notANumber(CalcError::Computation::ConeEquation, *entryNamed(entry), typed);
    const FailureMessage message = failureMessage(error, locale);
    QCOMPARE(message.text, text);
    QCOMPARE(message.informativeText, informativeText);
}

void TstFailureWords::quotedEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quote"); // between the guillemets

    // Exactly forty characters, the longest entry here quoted whole. Different halves show which
    // end a cut keeps.
    const QString forty = QString(20, u'x') + QString(20, u'y');
    QTest::newRow("short") << "1,5"
                           << "1,5";
    QTest::newRow("forty characters, whole") << forty << forty;
    // Twenty x, the ellipsis, then the last nineteen characters, eighteen y and the z: forty
    // again.
    QTest::newRow("forty-one, shortened in the middle")
        << forty + "z" << QString(20, u'x') + "…" + QString(18, u'y') + "z";
    QTest::newRow("line breaks and tabs as spaces") << "1\n2\t3\r4"
                                                    << "1 2 3 4";
    // A letter and its combining accent, and a character beyond 16 bits,
    // are each one character that no cut splits.
    QString accents, clefs;
    // Each turn adds two visible characters, two hundred in all. The changing digit makes a cut
    // one place off show up as a different text.
    for (int i = 0; i < 100; ++i) {
        accents += QString::number(i % 10) + "e\u0301";
        clefs += QString::number(i % 10) + "𝄞";
    }
    // Ten digits and accented letters (thirty code units) at the head, the
    // last nineteen characters (twenty-nine code units) at the tail.
    QTest::newRow("combining accents") << accents << accents.first(30) + "…" + accents.last(29);
    // The clef takes two code units, like the letter with its accent, so the same 30 and 29 apply.
    QTest::newRow("surrogate pairs") << clefs << clefs.first(30) + "…" + clefs.last(29);
    QTest::newRow("10,000 characters") << QString(10000, u'a') << QString(20, u'a') + "…" + QString(19, u'a');
}

void TstFailureWords::quotedEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, quote);

    // The leading :: reaches the free function, which this slot of the same name hides inside the
    // class.
    const QString quoted = ::quotedEntry(typed);
    QCOMPARE(quoted, "«\u00a0" + quote + "\u00a0»");
    // The limit counts visible characters between the guillemets, not code units: the accented
    // quote has forty characters but sixty code units.
    QVERIFY(characters(quote).size() <= quotedLength);
}

// The guiless main creates no GUI application, so nothing tested here may need fonts, a screen or
// a widget.
QTEST_GUILESS_MAIN(TstFailureWords)
#include "tst_failure_words.moc"
