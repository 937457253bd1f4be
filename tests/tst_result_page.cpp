// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 3D window's printable page, read back with poppler's tools: A4
// page whose text holds the title and every section, a view drawn in lines
// (no picture in the file), its labels where the view's camera puts the
// points as the view is turned; a folder that cannot be written gets a French
// reason and no file.

#include "calculation/cone_equation.h"
#include "scene/verification_scene.h"
#include "screens/result_page.h"
#include "screens/view/cone_view.h"
#include "solution/solution.h"
#include "solution/solution_words.h"
#include "verification/verification.h"
#include "calc_test_support.h"
#include "offscreen_platform.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TstResultPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onePageOfLinesAndText_data();
    void onePageOfLinesAndText();
    void theSolutionIsTypesetOnThePages_data();
    void theSolutionIsTypesetOnThePages();
    void anUnwritableFolderLeavesNothing();
    void fileNameOfTheCalculation();

private:
    QString tool(const char *name);
    QTemporaryDir m_dir;
};

namespace {

// Page coordinates are in points, 72 to the inch; the page puts its view
// 15 mm from the left and 27 mm from the top, 180 mm by 105 mm.
constexpr double pointsPerMm = 72 / 25.4;
const QRectF viewBox(15 * pointsPerMm, 27 * pointsPerMm, 180 * pointsPerMm, 105 * pointsPerMm);

struct Word
{
    QString text;
    QRectF box;
};

QList<Word> words(const QString &bboxHtml)
{
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> found;
    for (const QRegularExpressionMatch &m : word.globalMatch(bboxHtml)) {
        found.push_back({m.captured(5),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return found;
}

} // namespace

QString TstResultPage::tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

void TstResultPage::initTestCase()
{
    for (const char *name : {"pdfinfo", "pdftotext", "pdfimages"})
        QVERIFY2(!tool(name).isEmpty(), "poppler-utils is missing: bash tools/deps.sh test installs it");
    QVERIFY(m_dir.isValid());
}

void TstResultPage::onePageOfLinesAndText_data()
{
    QTest::addColumn<double>("yaw");
    QTest::addColumn<double>("zoom");
    QTest::newRow("as it opens") << 0.0 << 1.0;
    QTest::newRow("turned and zoomed") << 75.0 << 1.25;
}

void TstResultPage::onePageOfLinesAndText()
{
    QFETCH(double, yaw);
    QFETCH(double, zoom);
    const Entries typed = Entries::fromList({"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "2", "0", "1"});
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state, QLocale::c());
    ConeView view;
    view.resize(560, 560);
    view.setScene(sceneOf(v));
    view.rotate(yaw, 0);
    view.zoomBy(zoom);

    const QString path = m_dir.filePath(QStringLiteral("page-%1.pdf").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    const QList<PageSection> sections
        = {{QStringLiteral("VERIFICATION"), v.text},
           {QStringLiteral("VALEURS EXACTES"), QStringLiteral("Équation : X² + Y² − Z² = 0")}};
    QCOMPARE(ResultPage::write(path, view, QStringLiteral("Cône et droite"), sections), QString());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("page-")).size() > 0, true);

    const Run info = run({path}, {}, QProcessEnvironment::systemEnvironment(), tool("pdfinfo"));
    QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info.out));
    QVERIFY2(info.out.contains(QStringLiteral("(A4)")), qPrintable(info.out));
    // Lines and text only: no picture.
    const Run images = run({"-list", path}, {}, QProcessEnvironment::systemEnvironment(), tool("pdfimages"));
    QCOMPARE(images.status, 0);
    QCOMPARE(images.out.trimmed().split(u'\n').size(), 2); // the list's two heading lines

    const Run text = run({"-enc", "UTF-8", path, "-"}, {}, QProcessEnvironment::systemEnvironment(), tool("pdftotext"));
    // Without blanks, which pdftotext places as the lines fall, nor hyphens,
    // which it drops where a line breaks after one.
    static const QRegularExpression blankOrHyphen(QStringLiteral("[\\s-]"));
    QString squeezedText = text.out;
    squeezedText.remove(blankOrHyphen);
    for (const QString &expected : QStringList{QStringLiteral("Cône et droite"), QStringLiteral("VALEURS EXACTES"),
                                               QStringLiteral("Équation : X² + Y² − Z² = 0")}
             + v.text.split(u'\n')) {
        QString squeezedExpected = expected;
        squeezedExpected.remove(blankOrHyphen);
        QVERIFY2(squeezedText.contains(squeezedExpected), qPrintable(expected + QStringLiteral("\n") + text.out));
    }

    // Each point's label stands just above and to the right of where the
    // view's camera, turned as on the screen, puts the point in the page's
    // view.
    const Run box
        = run({"-bbox", "-enc", "UTF-8", path, "-"}, {}, QProcessEnvironment::systemEnvironment(), tool("pdftotext"));
    const QList<Word> found = words(box.out);
    const ConeCamera &camera = view.camera();
    ConeView probe; // a camera turned alike, over the page's view
    probe.resize(qRound(viewBox.width()), qRound(viewBox.height()));
    probe.setScene(sceneOf(v));
    probe.rotate(yaw, 0);
    probe.zoomBy(zoom);
    QCOMPARE(probe.camera().yaw(), camera.yaw());
    for (const ScenePoint &point : sceneOf(v).points) {
        const QPointF at = probe.camera().project(point.at) + viewBox.topLeft();
        const auto label = std::find_if(found.begin(), found.end(), [&](const Word &w) {
            return w.text == point.label && viewBox.contains(w.box.center());
        });
        QVERIFY2(label != found.end(), qPrintable(point.label));
        // The label's box starts 7.5 screen pixels (¾ point each) to the
        // right of the point and ends 2 pixels above it, or further down
        // when another label is there.
        QVERIFY2(std::fabs(label->box.left() - (at.x() + 7.5 * 0.75)) < 2.5,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(point.label).arg(label->box.left()).arg(at.x())));
        QVERIFY2(label->box.bottom() < at.y() + 12 * 2 && label->box.bottom() > at.y() - 12,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(point.label).arg(label->box.bottom()).arg(at.y())));
    }
}

void TstResultPage::theSolutionIsTypesetOnThePages_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::newRow("the README's example") << 1 << 1;
    QTest::newRow("four times as long, over further pages") << 4 << 3;
}

// The solution's section typeset as in the window: its titles and words in
// the page's text, in order, each paragraph whole across the pages, and
// still no picture in the file.
void TstResultPage::theSolutionIsTypesetOnThePages()
{
    QFETCH(int, copies);
    QFETCH(int, pages);
    const Entries typed = Entries::fromList({"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"});
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state, QLocale::c());
    ConeView view;
    view.resize(560, 560);
    view.setScene(sceneOf(v));
    const Solution::WorkedSolution solution = Solution::workedSolution(typed, QLocale::c());
    auto words = std::make_shared<std::vector<Solution::Paragraph>>();
    for (int i = 0; i < copies; ++i) {
        for (Solution::Paragraph p : Solution::solutionWords(solution)) {
            p.number = int(words->size()) + 1;
            words->push_back(std::move(p));
        }
    }
    PageSection typeset{QStringLiteral("SOLUTION DETAILLEE"), Solution::solutionText(solution, QLocale::c())};
    typeset.typeset = words;
    const QList<PageSection> sections
        = {{QStringLiteral("VERIFICATION"), v.text},
           typeset,
           {QStringLiteral("VALEURS EXACTES"), QStringLiteral("Équation : X² + Y² − Z² = 0")}};
    const QString path = m_dir.filePath(QStringLiteral("solution-%1.pdf").arg(copies));
    QCOMPARE(ResultPage::write(path, view, QStringLiteral("Cône et droite"), sections), QString());

    const Run info = run({path}, {}, QProcessEnvironment::systemEnvironment(), tool("pdfinfo"));
    static const QRegularExpression pageCount(QStringLiteral("Pages:\\s+(\\d+)\\n"));
    const int written = pageCount.match(info.out).captured(1).toInt();
    QVERIFY2(written >= pages, qPrintable(info.out));
    const Run images = run({"-list", path}, {}, QProcessEnvironment::systemEnvironment(), tool("pdfimages"));
    QCOMPARE(images.out.trimmed().split(u'\n').size(), 2);

    const Run text = run({"-enc", "UTF-8", path, "-"}, {}, QProcessEnvironment::systemEnvironment(), tool("pdftotext"));
    qsizetype at = text.out.indexOf(QStringLiteral("SOLUTION DETAILLEE"));
    QVERIFY(at >= 0);
    for (const Solution::Paragraph &p : *words) {
        // Each title after the previous one.
        at = text.out.indexOf(QStringLiteral("%1. %2.").arg(p.number).arg(p.title), at);
        QVERIFY2(at >= 0, qPrintable(p.title + QStringLiteral("\n") + text.out));
    }
    QVERIFY(text.out.indexOf(QStringLiteral("VALEURS EXACTES"), at) > at);
    // Words of the sentences, as the window sets them.
    QVERIFY2(text.out.contains(QStringLiteral("Deux points d'intersection.")), qPrintable(text.out));
}

// A file in place of the folder: nothing can be written there, whoever runs
// the program.
void TstResultPage::anUnwritableFolderLeavesNothing()
{
    const QString notAFolder = m_dir.filePath(QStringLiteral("a-file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ConeView view;
    view.resize(400, 400);
    const QString reason
        = ResultPage::write(notAFolder + QStringLiteral("/page.pdf"), view, QStringLiteral("Titre"), {});
    QVERIFY2(reason.startsWith(QStringLiteral("La page ne peut pas être enregistrée dans le dossier « ")),
             qPrintable(reason));
    QVERIFY(!QFile::exists(notAFolder + QStringLiteral("/page.pdf")));
}

void TstResultPage::fileNameOfTheCalculation()
{
    QCOMPARE(ResultPage::fileName({"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"}),
             QStringLiteral("cone S(0;0;0) T(0;0;1) 90 A(1;0;0) B(1;0;1).pdf"));
    // Whatever was typed, no folder separator, no control character.
    QCOMPARE(ResultPage::fileName({"1,5", "-2", "\u22123", "0/1", "a\\b", "\t", "45", "", "", "", "1E3", "", ""}),
             QStringLiteral("cone S(1,5;-2;-3) T(01;ab;) 45 A(;;) B(1E3;;).pdf"));
}

QTEST_MAIN(TstResultPage)
#include "tst_result_page.moc"
