// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 3D view and verification window: where its buttons stand in the
// equation and intersection windows, that it exists once, follows each new
// cone equation without touching the calculation, draws the points where its
// camera puts them, shows the verification and the worked solution in two
// tabs, copies the whole result sheet, and saves its page where the user
// says.

#include "screen_fixture.h"

#include "calculation/cone_equation.h"

#include "screens/Form5.h"
#include "screens/view/cone_view.h"
#include "screens/view/solution_view.h"
#include "solution/solution.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>

using namespace ScreenFixture;

// Drives the application's real windows: init() starts a renewed shell and types the right cone,
// then each test clicks its way by "window/button" paths from Form1 to Form2, and on to Form3
// where needed, before Form5 can be opened. Results are read back from the live widgets, found by
// object name, and compared with fixed texts, pixels, the calculation state or a direct call of
// the solver. The shell is the one state the tests share, so a test may retype entries or close
// windows without disturbing the next. Functions ending in _data fill the rows that the function
// of the same name fetches.
class TstForm5 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void init();
    // Qt Test runs this after each test function and data row, even when a QVERIFY has returned
    // early, so tests need not close their windows themselves.
    void cleanup() { m_shell.close(); }

    void buttonStandsBesideItsNeighbours_data();
    void buttonStandsBesideItsNeighbours();
    void opensOnceAndFollowsTheEquation();
    void neverChangesTheCalculation();
    void pointsAreDrawnWhereTheCameraPutsThem_data();
    void pointsAreDrawnWhereTheCameraPutsThem();
    void rendersOfOneStateAreIdentical();
    void copiesTheWholeSheet();
    void savesItsPageWhereTheUserSays();
    void tellsWhyAPageCannotBeSaved();
    void fermerClosesItAlone();
    void verificationAndSolutionInTwoTabs();
    void solutionOfEachConclusion_data();
    void solutionOfEachConclusion();
    void entryOfTooManyDigitsIsSaid();

private:
    // Looked up afresh at each call: after a close and a reopening, a pointer kept from before
    // must not be used.
    static Form5 *form5() { return qobject_cast<Form5 *>(window("Form5")); }
    // A missing box gives an empty text, so a check for a sentence fails with a message instead of
    // crashing on a null pointer.
    static QString verificationText()
    {
        auto *box = control<QPlainTextEdit>("Form5", "TxtVerification");
        return box ? box->toPlainText() : QString();
    }
    static QString solutionText()
    {
        auto *view = control<SolutionView>("Form5", "TxtSolution");
        return view ? view->plainText() : QString();
    }
    // Counts by object name over all top-level widgets, hidden ones included, so a second instance
    // that was created but not shown would be counted too.
    static int form5Count()
    {
        settle();
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->objectName() == u"Form5" ? 1 : 0;
        return count;
    }

    TestShell m_shell;
};

// Form1 must be active before anything is typed. If the wait fails, Qt Test skips the test
// function rather than running it on an empty form.
void TstForm5::init()
{
    m_shell.renew();
    m_shell.app().start();
    QVERIFY(QTest::qWaitForWindowActive(window("Form1")));
    // The thirteen entries are S, T, the angle, A and B in that order. Here they are S(0;0;0),
    // T(0;0;1), 90, A(1;0;0), B(1;0;1): the cone X² + Y² − Z² = 0 and the vertical line X = 1, Y =
    // 0.
    typeEntries(rightCone);
}

void TstForm5::buttonStandsBesideItsNeighbours_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QColor>("face");

    QTest::newRow("Form2") << QStringList{"Form1/cmdEquation"} << "Form2/CmdVue3D2" << QRect(272, 528, 176, 41)
                           << QColor(0x00FF00);
    // Form3 is reached through Form2, hence two clicks before its button exists to be looked at.
    QTest::newRow("Form3") << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection"} << "Form3/CmdVue3D3"
                           << QRect(144, 280, 144, 41) << QColor(0x00C000);
}

void TstForm5::buttonStandsBesideItsNeighbours()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, path);
    QFETCH(QRect, geometry);
    QFETCH(QColor, face);

    for (const QString &step : clicks)
        QVERIFY(click(step));
    // The same path serves twice: split here to find the button, and whole below to click it.
    const QStringList parts = path.split(u'/');
    auto *button = control<QPushButton>(parts[0], parts[1]);
    QVERIFY(button);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->text(), "VUE 3D ET VERIFICATION");
    QCOMPARE(button->toolTip(), "Montre le cône, la droite et les points en 3D, et vérifie les résultats");
    QCOMPARE(button->font().family(), "Arial");
    QVERIFY(button->font().bold());
    QCOMPARE(button->font().pointSizeF(), 11.25);

    // Drawn in its face colour: a pixel of the face, left of the caption.
    const QImage picture = button->grab().toImage();
    // Taken as a share of the picture, so the point stays in the same place when the screen is
    // scaled. At ratio 1 the 176 by 41 button gives x = int(7.04) = 7 and y = 20.
    const QPoint inFace(int(picture.width() * 0.04), picture.height() / 2);
    QCOMPARE(picture.pixelColor(inFace), face);

    QVERIFY(click(path));
    QVERIFY(form5());
    QVERIFY(QTest::qWaitForWindowExposed(form5()));
}

void TstForm5::opensOnceAndFollowsTheEquation()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    // Kept to prove later that the other clicks raise this very window and do not replace it.
    Form5 *view = form5();
    QVERIFY(view);
    // QApplication::focusWidget() answers for the active window only, so the focus check below has
    // to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QCOMPARE(view->size(), QSize(900, 560));
    QCOMPARE(view->minimumSize(), QSize(720, 480));
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>("Form5", "TxtVerification"));
    QVERIFY(verificationText().contains("Deux points d'intersection."));

    QVERIFY(click("Form2/CmdIntersection"));
    QVERIFY(click("Form3/CmdVue3D3"));
    QVERIFY(click("Form2/CmdVue3D2"));
    QCOMPARE(form5Count(), 1);
    QCOMPARE(form5(), view);

    // A new cone equation redraws the open window, behind the equation window.
    typeEntries({"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "2", "0", "1"});
    QVERIFY(click("Form1/cmdEquation"));
    QCOMPARE(form5Count(), 1);
    // The line is now (1 + t ; 0 ; t). In X² + Y² − Z² = 0 the squares of t cancel and leave 1 +
    // 2t = 0, so t = −0,5 and the one point is (0,5 ; 0 ; −0,5).
    QVERIFY(verificationText().contains("Un point d'intersection : la droite est parallèle à une génératrice."));
    // Each point the intersection window shows is judged in the window's text.
    QVERIFY(verificationText().contains("Point 1 de la fenêtre d'intersection : "));
    QVERIFY(verificationText().contains("point parasite : le vrai point le plus proche, (0,5 ; 0 ; −0,5)"));
    // The residue comes from the rounded coefficients the equation window shows: 0,25 ×
    // (−0,500000000000001) + 0,25 × 0,499999999999999 = −5E−16. It changes if those displayed
    // digits change.
    QVERIFY(
        verificationText().contains("(0,5 ; 0 ; −0,5), résidu dans l'équation affichée : −5E−16, juste aux chiffres "
                                    "affichés."));
    // Activation comes from the window system some time after the click, so this polls instead of
    // comparing once.
    QTRY_COMPARE(QApplication::activeWindow(), window("Form2"));

    // A failed one leaves it showing the last that succeeded.
    typeEntries({"0", "0", "0", "0", "0", "1", "abc", "1", "0", "0", "1", "0", "1"});
    QVERIFY(click("Form1/cmdEquation"));
    // The entries just typed also put B back to (1;0;1), a line that is not parallel to a
    // generator. This sentence can therefore only come from the earlier calculation.
    QVERIFY(verificationText().contains("parallèle à une génératrice"));
}

void TstForm5::neverChangesTheCalculation()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdIntersection"));
    // Copied by value before the 3D window opens; the comparison then covers whatever CalcState's
    // equality covers, after both opening and copying.
    const CalcState before = m_shell.state();
    QVERIFY(click("Form3/CmdVue3D3"));
    QVERIFY(click("Form5/CmdCopier"));
    QCOMPARE(m_shell.state(), before);

    // Opened before any intersection, it works on a copy too.
    m_shell.renew();
    m_shell.app().start();
    typeEntries(rightCone);
    QVERIFY(click("Form1/cmdEquation"));
    // No intersection has been asked for yet, so points written into the shared state by the 3D
    // window would show up as a difference here.
    const CalcState afterEquation = m_shell.state();
    QVERIFY(click("Form2/CmdVue3D2"));
    QCOMPARE(m_shell.state(), afterEquation);
}

void TstForm5::pointsAreDrawnWhereTheCameraPutsThem_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("labels");

    // The labels stand in the order of the scene's points, since the lists are compared in order.
    QTest::newRow("two-points-on-both-nappes") << rightCone << QStringList{"S", "I1", "I2"};
    QTest::newRow("parallel-to-a-generator")
        << QStringList{"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "2", "0", "1"} << QStringList{"S", "I1"};
}

void TstForm5::pointsAreDrawnWhereTheCameraPutsThem()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, labels);

    typeEntries(entries);
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    auto *view = control<ConeView>("Form5", "PicVue3D");
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(form5()));
    const QImage picture = view->grab().toImage();
    // The camera projects to widget coordinates while the grabbed picture is in device pixels. At
    // ratio 2, a point projected to (100 ; 60) is looked for at (200 ; 120).
    const qreal ratio = picture.devicePixelRatio();

    QStringList drawn;
    for (const ScenePoint &point : view->scene().points) {
        if (!labels.contains(point.label))
            continue;
        const QPointF at = view->camera().project(point.at) * ratio;
        // An exact colour at the centre also proves that nothing drawn later, such as the line or
        // the cone, covers the point.
        QCOMPARE(picture.pixelColor(at.toPoint()), ConeView::pointColour(point.role));
        drawn << point.label;
    }
    // Without this, a scene lacking one of the points would pass, as the loop would simply not
    // meet it.
    QCOMPARE(drawn, labels);
}

void TstForm5::rendersOfOneStateAreIdentical()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    QVERIFY(QTest::qWaitForWindowExposed(form5()));
    const QImage first = control<ConeView>("Form5", "PicVue3D")->grab().toImage();
    // Compared pixel for pixel, so a drawing that depended on time, chance or an earlier paint
    // would fail.
    QCOMPARE(control<ConeView>("Form5", "PicVue3D")->grab().toImage(), first);

    // The second half repeats the comparison across a close and a reopening: the view must start
    // from the same camera each time.
    form5()->close();
    settle();
    QVERIFY(click("Form2/CmdVue3D2"));
    QVERIFY(QTest::qWaitForWindowExposed(form5()));
    QCOMPARE(control<ConeView>("Form5", "PicVue3D")->grab().toImage(), first);
}

void TstForm5::copiesTheWholeSheet()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    // Emptied first, so that text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    QVERIFY(click("Form5/CmdCopier"));
    const QString sheet = QGuiApplication::clipboard()->text();
    QCOMPARE(sheet, form5()->resultSheet());
    // The parts run from the entries and the rounded results of the other windows to the exact
    // ones. The rounded numbers carry a plain hyphen and the exact equation a true minus sign, so
    // the two must not be interchanged in these strings.
    for (const char *part : {"POSITION DU SOMMET DU CONE : X = 0 ; Y = 0 ; Z = 0",
                             "-0,500000000000001 X^2 + -0,500000000000001 Y^2 + 0,499999999999999 Z^2",
                             "(X - 0) / 0 = (Y - 0) / 0 = (Z - 0) / 1", "PREMIER POINT : X = 1 ; Y = 0 ; Z = 1",
                             "DEUXIEME POINT : X = 1 ; Y = 0 ; Z = -1", "Deux points d'intersection.",
                             "VALEURS EXACTES", "X² + Y² − Z² = 0"})
        QVERIFY2(sheet.contains(QString::fromUtf8(part)), part);
    QVERIFY(sheet.contains(verificationText()));
    // The solution last, under its heading, as its tab shows it.
    QVERIFY(QTest::qWaitForWindowActive(form5()));
    // The sheet was copied while the verification tab was showing, so finding the solution in it
    // proves that copying does not depend on the tab shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(control<QTabWidget>("Form5", "TabResultats")->currentIndex(), 1);
    QVERIFY(sheet.endsWith(QStringLiteral("SOLUTION DETAILLEE\n") + solutionText() + u'\n'));
    // On the line (1 ; 0 ; t) the equation becomes 1 − t² = 0, whose roots are 1 and −1.
    QVERIFY(solutionText().contains(QString::fromUtf8("t₁ = 1 et t₂ = −1.")));
}

namespace {

// The save dialog « ENREGISTRER » opens, once it is there.
QFileDialog *saveDialog()
{
    // A hundred tries with 10 ms between them allow the dialog about a second at least to appear.
    // Callers must check for null.
    for (int i = 0; i < 100; ++i) {
        settle();
        if (auto *dialog = qobject_cast<QFileDialog *>(control<QWidget>("Form5", "DlgEnregistrer")))
            return dialog;
        QTest::qWait(10);
    }
    return nullptr;
}

} // namespace

// The dialog offers a name made of the calculation in the documents folder;
// the page written where the user chose holds the window's texts.
void TstForm5::savesItsPageWhereTheUserSays()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    auto *button = control<QPushButton>("Form5", "CmdEnregistrer");
    QVERIFY(button);
    QCOMPARE(button->text(), "ENREGISTRER");
    QVERIFY(click("Form5/CmdEnregistrer"));
    QFileDialog *dialog = saveDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Only the file name is compared, because the documents folder differs from one machine to
    // another.
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
             QStringLiteral("cone S(0;0;0) T(0;0;1) 90 A(1;0;0) B(1;0;1).pdf"));

    // The folder and the page in it are removed when the test returns. The space in the file name
    // checks that the path is taken whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ma page.pdf"));
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
    settle();
    QVERIFY(QFile::exists(path));
    QProcess pdftotext;
    // The final "-" sends the text to standard output, and the encoding is fixed so that accents
    // and superscripts survive the reading below. When the tool is missing the process never
    // starts and the wait returns false.
    pdftotext.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {"-enc", "UTF-8", path, "-"});
    QVERIFY2(pdftotext.waitForFinished(), "pdftotext is missing: bash tools/deps.sh test installs it");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The solution typeset on the page as in its tab: its titles among its
    // formulas.
    for (const char *part : {"VERIFICATION", "Deux points d'intersection.", "SOLUTION DETAILLEE", "1. Axe.",
                             "VALEURS EXACTES", "X² + Y² − Z² = 0"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
    QVERIFY(!control<QWidget>("Form5", "saveFailure"));
}

// A folder that is a file: a French message over the window, and no page.
void TstForm5::tellsWhyAPageCannotBeSaved()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("fichier"));
    // A path below an ordinary file cannot be created by any user, whereas a write-protected
    // folder would still accept a page from an administrator.
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(click("Form5/CmdEnregistrer"));
    QFileDialog *dialog = saveDialog();
    QVERIFY(dialog);
    // As the dialog hands the path on once the user has chosen it.
    emit dialog->fileSelected(notAFolder + QStringLiteral("/page.pdf"));
    // Closes the dialog without choosing anything, so the signal sent above is the only save asked
    // for.
    dialog->reject();
    settle();
    auto *box = qobject_cast<QMessageBox *>(control<QWidget>("Form5", "saveFailure"));
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), "Enregistrement impossible");
    // The rest of the sentence holds the temporary folder's path, which changes at each run.
    QVERIFY2(box->text().startsWith(QStringLiteral("La page ne peut pas être enregistrée dans le dossier « ")),
             qPrintable(box->text()));
    box->close();
    QVERIFY(!QFile::exists(notAFolder + QStringLiteral("/page.pdf")));
}

void TstForm5::fermerClosesItAlone()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    QVERIFY(click("Form5/CmdFermer"));
    QVERIFY(!form5());
    // The whole list is compared, so a window closed along with Form5, or one left over, fails
    // too.
    QCOMPARE(openWindows(), (QStringList{"Form1", "Form2"}));
}

// « VERIFICATION » shows first with the focus on its text; Ctrl+Tab and
// Ctrl+Shift+Tab go from one tab's text to the other's.
void TstForm5::verificationAndSolutionInTwoTabs()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    QVERIFY(QTest::qWaitForWindowActive(form5()));
    auto *tabs = control<QTabWidget>("Form5", "TabResultats");
    auto *verification = control<QPlainTextEdit>("Form5", "TxtVerification");
    auto *solution = control<SolutionView>("Form5", "TxtSolution");
    QVERIFY(tabs && verification && solution);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), "VERIFICATION");
    QCOMPARE(tabs->tabText(1), "SOLUTION DETAILLEE");
    QCOMPARE(tabs->tabBar()->font().family(), "Arial");
    QVERIFY(tabs->tabBar()->font().bold());
    QCOMPARE(verification->accessibleName(), QString::fromUtf8("Vérification des résultats"));
    QCOMPARE(solution->accessibleName(), QString::fromUtf8("Solution détaillée"));
    QVERIFY(verification->isReadOnly());
    // Asked of the accessibility interface, the answer a screen reader would get.
    QVERIFY(QAccessible::queryAccessibleInterface(solution)->state().readOnly);

    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), verification);
    // A tab widget hides the pages that are not current, so visibility tells which text the user
    // sees.
    QVERIFY(verification->isVisible() && !solution->isVisible());

    QTest::keyClick(verification, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(solution->isVisible() && !verification->isVisible());
    QCOMPARE(QApplication::focusWidget(), solution);
    // What is drawn there is the solution, from its first title at the top
    // left: ink in the first line's height, in the page's left margin none.
    QVERIFY(solution->plainText().startsWith(QString::fromUtf8("1. Axe. ")));
    const QImage page = solution->viewport()->grab().toImage();
    const qreal ratio = page.devicePixelRatio();
    const int line = qRound(solution->fontMetrics().lineSpacing() * ratio);
    // True at the first pixel darker than mid-grey. QRect's bottom and right are the last row and
    // column inside it, hence the inclusive bounds.
    const auto inkIn = [&page](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // Lengths are scaled to device pixels. With a line spacing of 16 at ratio 1, the area is rows
    // 0 to 23 of the left quarter.
    QVERIFY(inkIn(QRect(0, 0, page.width() / 4, 8 * ratio + line)));
    QVERIFY(!inkIn(QRect(0, 0, qRound(6 * ratio), page.height())));

    // Qt reports Shift+Tab as Key_Backtab, so the test sends that key and not Key_Tab with Shift.
    QTest::keyClick(solution, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), verification);

    // Tab goes from the text shown to « COPIER », past the tabs' captions.
    auto *copier = control<QPushButton>("Form5", "CmdCopier");
    QTest::keyClick(verification, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), copier);

    // From the buttons too: the keys belong to the whole window.
    copier->setFocus();
    QTest::keyClick(copier, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), solution);
    QTest::keyClick(solution, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 0);

    // The window keeps its size and reopens on the verification.
    QTest::keyClick(verification, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(form5()->size(), QSize(900, 560));
    // Closed while the solution tab is current; otherwise the checks after reopening could not
    // tell a fresh start from a remembered tab.
    form5()->close();
    settle();
    QVERIFY(click("Form2/CmdVue3D2"));
    QVERIFY(QTest::qWaitForWindowActive(form5()));
    QCOMPARE(control<QTabWidget>("Form5", "TabResultats")->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>("Form5", "TxtVerification"));
}

void TstForm5::solutionOfEachConclusion_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("conclusion");

    // Puts S(0;0;0), T(0;0;1) and 90 before the six coordinates of A and B, so these rows all meet
    // the cone X² + Y² − Z² = 0.
    const auto cone90 = [](const QStringList &line) { return QStringList{"0", "0", "0", "0", "0", "1", "90"} + line; };
    QTest::newRow("two-points") << rightCone << "Deux points d'intersection.";
    // The line (1 ; 2t − 1 ; 1) gives (2t − 1)² = 0, a double root at t = 1/2 and the point (1 ; 0
    // ; 1).
    QTest::newRow("tangent") << cone90({"1", "-1", "1", "1", "1", "1"})
                             << "Un point d'intersection : la droite est tangente au cône.";
    // Also a double root: −3(2t − 1)² = 0 at t = 1/2. The point is the apex itself, which has to
    // be told apart from a tangent.
    QTest::newRow("apex") << cone90({"-1", "0", "-2", "1", "0", "2"}) << "Un point d'intersection : le sommet.";
    QTest::newRow("parallel") << cone90({"1", "0", "0", "2", "0", "1"})
                              << "Un point d'intersection : la droite est parallèle à une génératrice.";
    // The direction (0 ; 1 ; 1) is that of a generator, but the terms in t all cancel and leave 1
    // = 0.
    QTest::newRow("parallel-no-point") << cone90({"1", "0", "0", "1", "1", "1"}) << "Aucun point d'intersection.";
    QTest::newRow("on-the-cone") << cone90({"0", "0", "0", "1", "0", "1"}) << "La droite est contenue dans le cône.";
    // Here no point comes from a quadratic without real roots: 9 + 4t² − t² = 9 + 3t² is never
    // zero.
    QTest::newRow("no-point") << cone90({"3", "0", "0", "3", "2", "1"}) << "Aucun point d'intersection.";
    // The apex is off the origin and the axis (1 ; 2 ; 2) is slanted, unlike the other rows that
    // have a cone.
    QTest::newRow("decimals") << QStringList{"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", "1"}
                              << "Deux points d'intersection.";
    QTest::newRow("no-axis") << QStringList{"1", "1", "1", "1", "1", "1", "90", "1", "0", "0", "1", "0", "1"}
                             << "Le sommet et le centre de la base sont confondus : le cône n'a pas d'axe.";
    QTest::newRow("no-line") << cone90({"1", "0", "2", "1", "0", "2"})
                             << "Les deux points de la droite sont confondus : la droite n'est pas définie.";
    // The cone shrinks to its axis. The line (2t − 1 ; 0 ; t) meets it at t = 1/2, in (0 ; 0 ;
    // 0,5).
    QTest::newRow("zero-angle") << QStringList{"0", "0", "0", "0", "0", "1", "0", "-1", "0", "0", "1", "0", "1"}
                                << "Un point d'intersection : la droite coupe l'axe.";
    // The cone opens into the plane Z = 0, which the line (1 ; 0 ; 2t − 1) cuts at t = 1/2, in (1
    // ; 0 ; 0).
    QTest::newRow("flat-angle") << QStringList{"0", "0", "0", "0", "0", "1", "180", "1", "0", "-1", "1", "0", "1"}
                                << "Un point d'intersection : la droite coupe le plan.";
}

// Through the real window: typed, « EQUATION DU CONE », « VUE 3D ET
// VERIFICATION », and the second tab read as the user reads it.
void TstForm5::solutionOfEachConclusion()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, conclusion);

    typeEntries(entries);
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    QVERIFY(QTest::qWaitForWindowActive(form5()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    auto *solution = control<SolutionView>("Form5", "TxtSolution");
    QVERIFY(solution->isVisible());
    const QString shown = solution->plainText();
    // Drawn, over more than a line, and read as that text.
    QVERIFY(solution->pageHeight() > 3 * solution->fontMetrics().lineSpacing());
    QCOMPARE(QAccessible::queryAccessibleInterface(solution)->text(QAccessible::Value), shown);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(solution, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(solution, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    // Comparing with the solver's own text proves the window shows it unchanged, but would accept
    // a wrong solution. The fixed conclusion checked next guards the mathematics.
    QCOMPARE(shown, Solution::solutionText(Solution::workedSolution(Entries::fromList(entries))));
    QVERIFY2(shown.contains(conclusion), qPrintable(shown));
    // Holds for the degenerate rows as well: even without an axis or a line, the solution opens on
    // its first step.
    QVERIFY(shown.startsWith(QStringLiteral("1. Axe. ")));
}

// Boxes as full as they go: the equation window shows the cone's equation,
// and this window says at once, everywhere the exact work would be, which
// entry it cannot read exactly.
void TstForm5::entryOfTooManyDigitsIsSaid()
{
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY(click("Form2/CmdVue3D2"));
    // The comma and 32765 digits make 32766 characters; added to the single "1" of each entry
    // changed below, they fill the box with 32767.
    const QString digits = "," + QString(32765, u'7');
    QStringList entries = rightCone;
    // Positions 5, 7 and 10 are the Z of T, the X of A and the X of B. The expected message names
    // only the first of them.
    for (const int i : {5, 7, 10})
        entries[i] += digits;
    typeEntries(entries);
    QElapsedTimer timer;
    // Started after the typing, with both windows already open, so the limit covers the click that
    // updates them and not the filling of the boxes.
    timer.start();
    QVERIFY(click("Form1/cmdEquation"));
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    CalcState state;
    // The expected equation comes from calling the calculation directly: entries too long for the
    // exact work must still give the ordinary result.
    ComputeConeEquation(Entries::fromList(entries), state);
    QCOMPARE(texts("Form2", equationBoxes), equationTexts(state));
    const QString said = "Le Z du centre de la base a trop de chiffres pour le calcul exact (1000 au plus)\u00a0: vous "
                         "avez tapé «\u00a01,777777777777777777…7777777777777777777\u00a0».\nTapez un nombre d'au "
                         "plus 1000 chiffres.";
    // A plain text box gives its no-break spaces back as spaces.
    QCOMPARE(verificationText(), QString(said).replace(u'\u00a0', u' '));
    // The scene carries the message itself, so its no-break spaces are intact and the text is
    // compared without the replacement.
    QCOMPARE(control<ConeView>("Form5", "PicVue3D")->scene().message, said);
    control<QTabWidget>("Form5", "TabResultats")->setCurrentIndex(1);
    QCOMPARE(solutionText(), said);
    QVERIFY(form5()->resultSheet().endsWith(said + u'\n'));
}

// Makes a main() that creates the application and runs the private slots. The include below it is
// needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstForm5)
#include "tst_form5.moc"
