// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The French user's guide, docs/mode-d-emploi.md, against the program: each
// command it shows is run, each block of output it quotes is found line for
// line in what the command writes, and every number it cites anywhere is
// one that its commands print. The README links to it from its top.

#include "calc_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TstUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quotesWhatTheProgramWrites();
    void everyNumberIsPrinted();
    void readmeLinksToIt();

private:
    // The guide's commands write their documents here, wherever the test
    // is run from.
    QTemporaryDir m_documents;
    QString m_guide;
    QStringList m_outputs; // of the guide's commands, in order
    QList<QStringList> m_quotes; // the ```text blocks, as lines
};

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The guide writes the minus sign U+2212 in its sentences, the windows a
// hyphen.
QString hyphens(QString text)
{
    return text.replace(QChar(0x2212), u'-');
}

// Whole numbers, decimals with a comma, exponent forms: "-0,500000000000001",
// "1,1E+15", "45".
QSet<QString> numbersIn(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:,\\d+)?(?:E[+-]?\\d+)?"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &m : number.globalMatch(hyphens(text)))
        found.insert(m.captured());
    return found;
}

} // namespace

void TstUserGuide::initTestCase()
{
    m_guide = readText(QStringLiteral(USER_GUIDE));
    QVERIFY(!m_guide.isEmpty());
    QVERIFY(m_documents.isValid() && QDir::setCurrent(m_documents.path()));
    // Fenced blocks: ```sh holds commands, ```text what they write.
    static const QRegularExpression block(QStringLiteral("```(sh|text)\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression command(QStringLiteral("^(echo|printf) '(.*)' \\| cone-droite-calc (.*)$"));
    for (const QRegularExpressionMatch &m : block.globalMatch(m_guide)) {
        QStringList lines = m.captured(2).split(u'\n');
        lines.removeAll(QString());
        if (m.captured(1) == u"text") {
            m_quotes << lines;
            continue;
        }
        for (const QString &line : lines) {
            const QRegularExpressionMatch c = command.match(line);
            QVERIFY2(c.hasMatch(), qPrintable(line));
            QString input = c.captured(2);
            input = c.captured(1) == u"printf" ? input.replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                                               : input + u'\n';
            const Run r = run(c.captured(3).split(u' '), input.toUtf8());
            QCOMPARE(r.err, QString());
            QCOMPARE(r.status, 0);
            m_outputs << r.out;
        }
    }
    QVERIFY(m_outputs.size() >= 3);
    QVERIFY(m_quotes.size() >= 5);
}

void TstUserGuide::quotesWhatTheProgramWrites()
{
    for (const QStringList &quote : m_quotes) {
        // One quote comes from one command, and its first line names the
        // window: a formula written out in full by the guide is no quote.
        const bool found = std::any_of(m_outputs.begin(), m_outputs.end(), [&](const QString &out) {
            const QStringList lines = out.split(u'\n');
            return std::all_of(quote.begin(), quote.end(), [&](const QString &l) { return lines.contains(l); });
        });
        QVERIFY2(found, qPrintable(quote.join(u'\n')));
    }
}

void TstUserGuide::everyNumberIsPrinted()
{
    QSet<QString> printed;
    for (const QString &out : m_outputs)
        printed += numbersIn(out);
    // The commands themselves are not numbers the program prints.
    static const QRegularExpression commands(QStringLiteral("```sh\\n.*?```"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString prose = m_guide;
    prose.remove(commands);
    QStringList missing;
    for (const QString &number : numbersIn(prose)) {
        if (!printed.contains(number))
            missing << number;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

void TstUserGuide::readmeLinksToIt()
{
    const QString readme = readText(QStringLiteral(README));
    const qsizetype link = readme.indexOf(QStringLiteral("(docs/mode-d-emploi.md)"));
    QVERIFY(link > 0);
    // Before the first section, where a French reader starts.
    QVERIFY(link < readme.indexOf(QStringLiteral("\n## ")));
}

QTEST_GUILESS_MAIN(TstUserGuide)
#include "tst_user_guide.moc"
