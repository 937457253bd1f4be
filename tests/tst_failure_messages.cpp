// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The failure message as the user sees it over the input window: the exact
// sentences for each kind of bad entry, and a box that fits on a 1024 × 768
// screen (the test runs on one, at the scale factor of its run) whatever the
// entry, the longest ones quoted shortened in the middle.

#include "screen_fixture.h"

#include <QMessageBox>
#include <QScreen>

using namespace ScreenFixture;

namespace {

const QString fourHundredDigits = QStringLiteral("1") + QString(399, u'0');

// Characters from several scripts, an accented letter and one beyond the
// 16-bit range among them, over and over.
const QStringList mixedCharacters{"a", "é", "字", "ب", "𝄞", "Ω", "ж", "\u05d0", "9", ","};

QString repeated(const QStringList &characters, qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += characters[i % characters.size()];
    return text;
}

// What a quote of `count` repeated characters shows: the first twenty, "…",
// the last nineteen.
QString shortened(const QStringList &characters, qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < 20; ++i)
        text += characters[i % characters.size()];
    text += u'…';
    for (qsizetype i = count - 19; i < count; ++i)
        text += characters[i % characters.size()];
    return text;
}

QString typed(const QString &what)
{
    return "Le X du centre de la base " + what + "\u00a0: vous avez tapé «\u00a0";
}

const QString notation = "Tapez un nombre écrit avec la virgule comme séparateur décimal, par exemple 2,5.";

} // namespace

class TstFailureMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messageFitsTheScreen_data();
    void messageFitsTheScreen();

private:
    TestShell m_shell;
};

void TstFailureMessages::initTestCase()
{
    prepareScreenTests();
    // The screen the test is registered with.
    const QSize screen
        = QGuiApplication::primaryScreen()->geometry().size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    QCOMPARE(screen, QSize(1024, 768));
}

void TstFailureMessages::init()
{
    m_shell.renew();
    m_shell.app().start();
}

void TstFailureMessages::cleanup()
{
    m_shell.close();
}

void TstFailureMessages::messageFitsTheScreen_data()
{
    QTest::addColumn<QString>("entry"); // typed for the base centre's X
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informativeText");

    const QString notANumber = typed("n'est pas un nombre");
    const QString tooLarge = typed("est trop grand pour le calcul (au plus 1,79769313486232E+308 en valeur absolue)");
    const QString largeRemedy = "Tapez un nombre plus petit en valeur absolue.";
    QTest::newRow("empty") << ""
                           << "Le X du centre de la base est vide." << notation;
    QTest::newRow("letters") << "abc" << notANumber + "abc\u00a0»." << notation;
    QTest::newRow("decimal point") << "1.5" << notANumber + "1.5\u00a0»." << notation;
    const QString grouped = "1" + QLocale().groupSeparator() + "234,5";
    QTest::newRow("group separator") << grouped << notANumber + grouped + "\u00a0»." << notation;
    QTest::newRow("1E400") << "1E400" << tooLarge + "1E400\u00a0»." << largeRemedy;
    QTest::newRow("-1E400") << "-1E400" << tooLarge + "-1E400\u00a0»." << largeRemedy;
    QTest::newRow("1E-400")
        << "1E-400"
        << typed("est trop petit pour le calcul (au moins 4,94065645841247E-324 en valeur absolue, ou 0)")
            + "1E-400\u00a0»."
        << "Il ne se distingue pas de zéro\u00a0: tapez 0, ou un nombre plus grand en valeur absolue.";
    QTest::newRow("400-digit integer") << fourHundredDigits
                                       << tooLarge + "10000000000000000000…0000000000000000000\u00a0»." << largeRemedy;
    QTest::newRow("10,000 letters") << QString(10000, u'a') << notANumber + shortened({"a"}, 10000) + "\u00a0»."
                                    << notation;
    QTest::newRow("10,000 characters of several scripts")
        << repeated(mixedCharacters, 10000) << notANumber + shortened(mixedCharacters, 10000) + "\u00a0»." << notation;
}

void TstFailureMessages::messageFitsTheScreen()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, informativeText);

    QStringList entries = rightCone;
    entries[3] = entry;
    typeEntries(entries);
    click("Form1/cmdEquation");

    auto *message = control<QMessageBox>("Form1", "failureMessage");
    QVERIFY(message);
    QVERIFY(QTest::qWaitForWindowExposed(message));
    QCOMPARE(message->text(), text);
    QCOMPARE(message->informativeText(), informativeText);
    QCOMPARE(control<QLineEdit>("Form1", "txtXT")->text(), entry); // the entry itself as typed

    const QRect screen = message->screen()->geometry();
    QVERIFY2(screen.contains(message->frameGeometry()),
             qPrintable(QStringLiteral("the box is %1 × %2 at %3, %4 on a screen of %5 × %6")
                            .arg(message->frameGeometry().width())
                            .arg(message->frameGeometry().height())
                            .arg(message->frameGeometry().x())
                            .arg(message->frameGeometry().y())
                            .arg(screen.width())
                            .arg(screen.height())));
    QAbstractButton *ok = message->button(QMessageBox::Ok);
    QVERIFY(ok && ok->isVisible());
    QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
}

QTEST_MAIN(TstFailureMessages)
#include "tst_failure_messages.moc"
