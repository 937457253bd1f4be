// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/latex_sheet.h"

#include "calc/further_results.h"
#include "calc/guided_questions.h"
#include "calc/latex_math.h"
#include "calc/marking_scheme.h"
#include "calc/output_buffer.h"
#include "calc/qr_code.h"
#include "calc/sheet_content.h"
#include "calc/tikz_figure.h"
#include "exact/decimal_rounding.h"
#include "exact/exact_decimal.h"
#include "exact/exact_format.h"
#include "exact/exact_geometry.h"
#include "exact/quadratic_surd.h"
#include "exercises/exercise_generator.h"
#include "solution/solution.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

using namespace LatexMath;

namespace {

// Text that may hold a long formula: shrunk to the line's width when wider,
// as a 30-digit surd can be.
const char *const fitMacro = "\\newsavebox{\\formulebox}\n"
                             "\\newcommand{\\formule}[1]{\\sbox{\\formulebox}{$\\displaystyle #1$}\\["
                             "\\ifdim\\wd\\formulebox>\\linewidth\\resizebox{\\linewidth}{!}{\\usebox{\\formulebox}}"
                             "\\else\\usebox{\\formulebox}\\fi\\]}\n";

// A command in typewriter type, each word apart so that a long one may break
// between words.
QString commandLatex(const QString &command)
{
    QStringList words;
    for (const QString &word : command.split(u' ', Qt::SkipEmptyParts))
        words << QStringLiteral("\\texttt{%1}").arg(latexText(word));
    return words.join(u' ');
}

// Writes blocks aside, then gives them back in order: the answer key comes
// after every statement, and a sheet may be longer than memory. A temporary
// file when one can be made, memory otherwise.
class Spool final
{
public:
    Spool()
        : m_file(std::tmpfile())
    { }
    ~Spool()
    {
        if (m_file)
            std::fclose(m_file);
    }
    Q_DISABLE_COPY_MOVE(Spool)

    void append(const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        if (!m_file
            || std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_file) != std::size_t(bytes.size())) {
            if (m_file) {
                // The disk is full: what is written so far comes back into
                // memory, and the rest stays there.
                std::string written = readBack();
                std::fclose(m_file);
                m_file = nullptr;
                m_memory = std::move(written);
            }
            m_memory.append(bytes.constData(), std::size_t(bytes.size()));
        }
    }

    // Everything, in order, into `out`.
    void giveTo(OutputBuffer &out)
    {
        if (m_file) {
            std::rewind(m_file);
            char block[64 * 1024];
            while (const std::size_t n = std::fread(block, 1, sizeof block, m_file)) {
                out.append(std::string_view(block, n));
                out.endOfCase();
            }
        }
        out.append(m_memory);
    }

private:
    std::string readBack()
    {
        std::string bytes;
        std::rewind(m_file);
        char block[64 * 1024];
        while (const std::size_t n = std::fread(block, 1, sizeof block, m_file))
            bytes.append(block, n);
        return bytes;
    }

    std::FILE *m_file;
    std::string m_memory;
};

class LatexWriter final : public ClassSheet
{
    using Answers = SheetAnswers;
    using Written = SheetAnswers::Written;

public:
    LatexWriter(const Options &options, OutputBuffer &out)
        : m_options(options)
        , m_out(out)
    {
        if (options.form == SheetForm::AnswerKey) {
            m_spool = std::make_unique<Spool>();
            if (options.versions == 0)
                m_keySpool = std::make_unique<Spool>();
        }
        if (options.marks)
            m_scheme = MarkingScheme(*options.marks);
        else if (options.generation && options.form != SheetForm::WithAnswers)
            m_scheme = MarkingScheme::twentyPoints(qsizetype(options.generation->count), questionsPerExercise(options));
    }

    void begin() override
    {
        m_out.append(latexComment(QStringLiteral(" Feuille d'exercices écrite par cone-droite-calc %1.")
                                      .arg(QCoreApplication::applicationVersion())));
        if (m_options.generation) {
            m_out.append(latexComment(QStringLiteral(" Exercices de : cone-droite-calc %1 ; la même commande avec "
                                                     "--sujet ou --corrige donne l'autre feuille.")
                                          .arg(generationArguments(*m_options.generation))));
            const Generation &g = *m_options.generation;
            m_out.append(latexComment(QStringLiteral(" %1 exercices : %2.")
                                          .arg(g.count)
                                          .arg(ExerciseGenerator::countsInWords(
                                              ExerciseGenerator::kindCounts({g.seed, g.kinds, g.level, g.count})))));
            if (m_options.form != SheetForm::WithAnswers) {
                m_out.append(latexComment(QStringLiteral("% Le sujet : ")
                                          + programCommand(sheetArguments(m_options, SheetForm::Statements))));
                m_out.append(latexComment(QStringLiteral("% Le corrigé : ")
                                          + programCommand(sheetArguments(m_options, SheetForm::AnswerKey))));
            }
        }
        m_out.append(
            QStringLiteral("%% pdflatex la compose avec texlive-latex-base et texlive-latex-recommended%1.\n"
                           "\\documentclass[a4paper,11pt]{article}\n"
                           "\\usepackage[utf8]{inputenc}\n"
                           "\\usepackage[T1]{fontenc}\n"
                           "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}\n"
                           "\\IfFileExists{french.ldf}{\\usepackage[french]{babel}}{\\hyphenpenalty=10000\\relax}\n"
                           "\\usepackage[margin=2cm]{geometry}\n"
                           "\\usepackage{amsmath,amssymb}\n"
                           "\\usepackage{graphicx}\n"
                           "\\usepackage{array}\n")
                .arg(m_options.figures ? QStringLiteral(", et texlive-pictures pour les figures") : QString()));
        if (m_options.figures)
            m_out.append(tikzPreamble());
        if (!m_options.pupils.isEmpty())
            m_out.append(QString::fromLatin1(glyphMacro));
        // Paragraphs holding long coordinates may stretch their spaces
        // rather than run into the margin, as where a colon keeps to the
        // formula before it.
        m_out.append(QStringLiteral("\\setlength{\\parindent}{0pt}\n\\setlength{\\emergencystretch}{6em}\n"));
        m_out.append(QString::fromLatin1(fitMacro));
        m_out.append(QStringLiteral("\\begin{document}\n"));
        if (m_options.versions == 0)
            m_out.append(opening(nullptr));
        else if (m_options.form == SheetForm::AnswerKey)
            m_out.append(QStringLiteral("\\begin{center}\\Large\\bfseries Cônes et droites~: réponses de chaque "
                                        "version\\end{center}\n")
                         + answerKeyHeader());
    }

    void beginVersion(const SheetVersion &version) override
    {
        m_version = version;
        if (m_options.form == SheetForm::AnswerKey) {
            // Several versions to a page: each exercise's block is kept
            // whole, and the page breaks between them.
            m_out.append(
                QStringLiteral("\n\\section*{Réponses, version %1%2}\n").arg(version.code, pupilInTitle(version)));
            // The first version's solutions under the « Corrigé » heading,
            // which never stands on a page of its own.
            m_spool->append(QStringLiteral("\n%1\\section*{Version %2%3}\n")
                                .arg(version.index > 1 ? QStringLiteral("\\clearpage\n") : QString(), version.code,
                                     pupilInTitle(version)));
            return;
        }
        // Each pupil's sujet starts on a page of its own; copied double-sided,
        // on an odd page, after a blank one when the sujet before has an odd
        // number of pages (its next page number is then even).
        if (version.index > 1) {
            m_out.append(QStringLiteral("\n\\clearpage\n"));
            if (m_options.rectoVerso)
                m_out.append(QStringLiteral("\\ifodd\\value{page}\\else\\null\\thispagestyle{empty}\\clearpage\\fi\n"));
            m_out.append(QStringLiteral("\\setcounter{page}{1}\n"));
        }
        m_out.append(opening(&version));
    }

    void endVersion() override { }

    void write(const CaseResult &r) override
    {
        // Read as typed, in the user's notation; written in the sheet's.
        const ExactEntries e = readExactEntries(r.typed, m_options.locale);
        const bool withAnswers = m_options.form == SheetForm::WithAnswers;
        std::vector<FigurePoint> answerPoints;
        QString answers;
        const qsizetype exercise = r.number - 1;
        m_written = true;
        if (m_options.form != SheetForm::Statements) {
            const Answers found = sheetAnswers(m_options, r, e);
            answers = answersLatex(found, exercise);
            answerPoints = found.points;
            if (m_options.form == SheetForm::AnswerKey)
                (m_keySpool ? static_cast<void>(m_keySpool->append(keyBlock(r, found, e, exercise)))
                            : static_cast<void>(m_out.append(keyBlock(r, found, e, exercise))));
        }
        const QStringList questions = SheetText::sentencesLatex(
            m_options.guided && r.further.solution ? Guided::questions(*r.further.solution) : plainQuestions(),
            m_options.sheetLocale);
        const QString heading = exerciseHeading(r, exercise);

        // A class's answer key gives its versions' answers and solutions, not
        // their statements.
        if (!(m_options.form == SheetForm::AnswerKey && m_options.versions > 0)) {
            m_out.append(u'\n' + latexComment(QStringLiteral("% ") + sourceInWords(r.input, r.line))
                         + QStringLiteral("\\bigskip\n\\begin{minipage}{\\linewidth}\n") + heading);
            if (m_options.figures) {
                // Beside the statement and the first questions, as tall as
                // they are; the guided questions after the third below, the
                // page's width, so that two exercises fit on a page. With the
                // answers below it, the figure shows the points found.
                const int beside = int(std::min<qsizetype>(questions.size(), 3));
                m_out.append(QStringLiteral("\\begin{minipage}[c]{0.55\\linewidth}\\raggedright\n")
                             + statementOf(e, questions, exercise, 0, beside)
                             + QStringLiteral("\\end{minipage}\\hfill\n\\begin{minipage}[c]{0.42\\linewidth}\n")
                             + figureOf(r, withAnswers ? answerPoints : std::vector<FigurePoint>{}, withAnswers)
                             + QStringLiteral("\\end{minipage}\n"));
                if (beside < questions.size())
                    m_out.append(QStringLiteral("\\par\n")
                                 + statementOf(e, questions, exercise, beside, int(questions.size())));
            } else {
                m_out.append(statementOf(e, questions, exercise, 0, int(questions.size())));
            }
            if (withAnswers)
                m_out.append(QStringLiteral("\n\\medskip\n\\textbf{Réponses}\n") + answers);
            m_out.append(QStringLiteral("\\end{minipage}\n"));
            // The worked solution after the exercise, outside its box, so that
            // it may run over a page.
            if (withAnswers && r.further.solution)
                m_out.append(QStringLiteral("\\subsection*{Corrigé}\n") + solutionOf(r, exercise));
        }

        if (m_options.form == SheetForm::AnswerKey) {
            QString key = u'\n' + latexComment(QStringLiteral("% ") + sourceInWords(r.input, r.line))
                + QStringLiteral("\\bigskip\n\\begin{minipage}{\\linewidth}\n") + heading;
            // The figure above the answers, which keep the page's width: set
            // beside it they would shrink to fit. Out of the exercise's box,
            // they may go on over the page, the first of them always with
            // the figure (LaTeX's own no-break-after-a-heading flag).
            if (m_options.figures) {
                key += QStringLiteral("\\begin{center}\n") + figureOf(r, answerPoints, true)
                    + QStringLiteral("\\end{center}\n\\end{minipage}\n"
                                     "\\par\\nopagebreak\\csname @nobreaktrue\\endcsname\n")
                    + answers;
            } else {
                key += answers + QStringLiteral("\\end{minipage}\n");
            }
            if (r.further.solution)
                key += QStringLiteral("\\subsection*{Solution détaillée}\n") + solutionOf(r, exercise);
            m_spool->append(key);
        }
    }

    void end() override
    {
        if (m_spool && m_written) {
            m_out.append(QStringLiteral("\n\\newpage\n\\begin{center}\\Large\\bfseries Corrigé\\end{center}\n"
                                        "\\par\\nopagebreak\\csname @nobreaktrue\\endcsname\n"));
            if (m_keySpool) {
                // The answers for marking first, then how they are found.
                m_out.append(QStringLiteral("\\section*{Réponses}\n"));
                m_keySpool->giveTo(m_out);
                m_out.append(QStringLiteral("\\clearpage\n"));
            }
            m_spool->giveTo(m_out);
        }
        m_out.append(QStringLiteral("\n\\end{document}\n"));
    }

private:
    // A statement's figure leaves the line to the pupil with
    // --figures=sans-droite; one with the answers always draws it.
    QString figureOf(const CaseResult &r, const std::vector<FigurePoint> &intersections, bool withAnswers)
    {
        m_written = true;
        return tikzFigure(*r.further.verification, intersections,
                          m_options.figuresWithoutLine && !withAnswers ? FigureLine::Left : FigureLine::Drawn);
    }

    // The sentence that sets the exercise, then the questions from `first`
    // to before `last`; from a later one on, their list alone, numbered on.
    QString statementOf(const ExactEntries &e, const QStringList &questions, qsizetype exercise, int first, int last)
    {
        m_written = true;
        QString items;
        for (int i = first; i < last; ++i)
            items += QStringLiteral("\\item ") + questions[i] + marksOf(exercise, i) + u'\n';
        if (first > 0)
            return QStringLiteral("\\begin{enumerate}\\setcounter{enumi}{%1}\n").arg(first) + items
                + QStringLiteral("\\end{enumerate}\n");
        return statementSentence(e, m_options.sheetLocale) + QStringLiteral("\n\\begin{enumerate}\n") + items
            + QStringLiteral("\\end{enumerate}\n");
    }

    // The three answers, each with its points.
    // A formula tree of the sheet, set by the worked solution's LaTeX setter.
    QString math(const Solution::Formula &f) const
    {
        return Solution::formulaLatex(f, m_options.sheetLocale).trimmed();
    }

    QString answersLatex(const Answers &a, qsizetype exercise) const
    {
        // Guided questions are not these three: their points go with the
        // answers of the worked solution.
        const auto marksOf
            = [&](qsizetype e, int question) { return m_options.guided ? QString() : this->marksOf(e, question); };
        // Unnumbered beside guided questions, whose numbers they are not.
        const QString list = m_options.guided ? QStringLiteral("itemize") : QStringLiteral("enumerate");
        QString latex = QStringLiteral("\\begin{%1}\n").arg(list);
        if (!a.undefinedWhy.isEmpty()) {
            latex += QStringLiteral("\\item %1 La surface conique n'est pas définie.%2\n"
                                    "\\item L'axe n'est pas défini.%3\n")
                         .arg(a.undefinedWhy, marksOf(exercise, 0), marksOf(exercise, 1));
        } else {
            latex += QStringLiteral("\\item Surface conique~:%1\n\\formule{%2}\n")
                         .arg(marksOf(exercise, 0), math(a.equation));
            latex += QStringLiteral("\\item Une représentation paramétrique de l'axe~:%1\n\\formule{%2}\n")
                         .arg(marksOf(exercise, 1), math(a.axis));
        }
        latex += QStringLiteral("\\item ") + a.meeting + marksOf(exercise, 2) + u'\n';
        if (!a.points.empty()) {
            if (a.written == Written::Rounded)
                latex += QStringLiteral("Coordonnées arrondies %1~:\n").arg(placesInWords(m_options.decimals));
            else if (a.written == Written::Approximate)
                latex += QStringLiteral("Valeurs approchées des coordonnées~:\n");
            QStringList shown;
            for (const Solution::Formula &p : a.pointFormulas)
                shown << math(p);
            latex += QStringLiteral("\\formule{%1}\n").arg(shown.join(QStringLiteral(" \\qquad ")));
        }
        latex += QStringLiteral("\\end{%1}\n").arg(list);
        if (!a.verification.isEmpty())
            latex += QStringLiteral("\\textbf{Vérification.}\n") + a.verification;
        return latex;
    }

    // One exercise's block of the « Réponses » key, kept on one page: its
    // data, then a line for each question with its points, as the barème
    // counts them. Fractions at the size of displays, so that they read at
    // a glance.
    QString keyBlock(const CaseResult &r, const Answers &a, const ExactEntries &e, qsizetype exercise) const
    {
        const auto at = [&](const char *name, const Exact3 &p) {
            const QLocale &sheet = m_options.sheetLocale;
            return u'$' + point(QLatin1String(name), {decimal(p[0], sheet), decimal(p[1], sheet), decimal(p[2], sheet)})
                + u'$';
        };
        const QString data = QStringList{at("S", e.S), at("T", e.T),
                                         QStringLiteral("$\\alpha = %1^\\circ$")
                                             .arg(decimal(mpq_class(reducedAngle(e.angle) / 2), m_options.sheetLocale)),
                                         at("A", e.A), at("B", e.B)}
                                 .join(QStringLiteral(", "));
        QStringList lines;
        const Solution::WorkedSolution *solution = r.further.solution ? &*r.further.solution : nullptr;
        if (m_options.guided && solution)
            lines = guidedKeyLines(*solution, a);
        else if (a.undefinedWhy.isEmpty())
            lines = {u'$' + math(a.equation) + u'$', inlineAxis(a.axis), keyPoints(a, solution)};
        else
            lines = {QStringLiteral("non définie"), QStringLiteral("non défini"), keyPoints(a, solution)};
        QString latex
            = QStringLiteral("\n\\par\\medskip\\noindent\\begin{minipage}{\\linewidth}\n"
                             "\\raggedright\\textbf{Exercice %1}%2~: %3.\\par\\smallskip\n"
                             "{\\renewcommand{\\arraystretch}{1.3}\n"
                             "\\begin{tabular}{@{}r@{\\enspace}>{\\raggedright\\arraybackslash}"
                             "p{\\dimexpr\\linewidth-2em\\relax}@{}}\n")
                  .arg(r.number)
                  .arg(m_scheme ? QStringLiteral(" {\\itshape (%1)}")
                                      .arg(pointsInWords(m_scheme->exerciseQuarters(exercise), m_options.sheetLocale))
                                : QString(),
                       data);
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            line.replace(QStringLiteral("\\frac{"), QStringLiteral("\\dfrac{"));
            latex += QStringLiteral("%1. & %2%3 \\\\\n").arg(i + 1).arg(line, marksOf(exercise, i));
        }
        return latex + QStringLiteral("\\end{tabular}}\n\\end{minipage}\n");
    }

    // « x = 7 - k, y = -4, z = 2, k ∈ ℝ »: a parametric representation on
    // one line.
    QString inlineAxis(const Solution::Formula &axis) const
    {
        QStringList rows;
        for (const Solution::Formula &row : SheetFormulas::systemRows(axis))
            rows << u'$' + math(row) + u'$';
        return rows.join(QStringLiteral(", ")) + QStringLiteral(", $k \\in \\mathbb{R}$");
    }

    static QString tupleLatex(const Solution::Triple &x, const QLocale &sheet)
    {
        return QStringLiteral("\\left(%1\\,;\\,%2\\,;\\,%3\\right)")
            .arg(Solution::numberLatex(x[0], sheet), Solution::numberLatex(x[1], sheet),
                 Solution::numberLatex(x[2], sheet));
    }

    // The line through `origin` along `direction`, of parameter t, on one line.
    static QString inlineLine(const Solution::Triple &origin, const Solution::Triple &direction, const QLocale &sheet)
    {
        QStringList rows;
        for (std::size_t i = 0; i < 3; ++i) {
            QString row = QString(QChar(u'x' + int(i))) + QStringLiteral(" = ");
            const bool fromOrigin = !origin[i].isZero() || direction[i].isZero();
            if (fromOrigin)
                row += Solution::numberLatex(origin[i], sheet);
            if (!direction[i].isZero()) {
                if (fromOrigin)
                    row += direction[i].sign() < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
                else if (direction[i].sign() < 0)
                    row += u'-';
                if (!direction[i].isUnitMagnitude())
                    row += Solution::numberLatex(direction[i].magnitude(), sheet);
                row += u't';
            }
            rows << u'$' + row + u'$';
        }
        return rows.join(QStringLiteral(", ")) + QStringLiteral(", $t \\in \\mathbb{R}$");
    }

    // "= 2" for an exact value, "\\approx 8{,}472" for an approximation,
    // rounded to --decimales places by the rule of every value on paper.
    QString valueLatex(const Solution::Number &x) const
    {
        if (!x.isApproximate())
            return QStringLiteral("= ") + Solution::numberLatex(x, m_options.sheetLocale);
        Solution::Number shown = x;
        if (!x.digits().isEmpty()) {
            const PaperDecimal paper = roundedForPaper(Solution::approximateDecimal(x), m_options.decimals);
            if (paper.rounded)
                shown = Solution::approximateNumber(paper.value);
        }
        return QStringLiteral("\\approx ") + Solution::numberLatex(shown, m_options.sheetLocale);
    }

    template <typename T> static const T *stepOf(const Solution::WorkedSolution &solution)
    {
        for (const Solution::Step &step : solution.steps)
            if (const T *found = std::get_if<T>(&step))
                return found;
        return nullptr;
    }

    // The six answers of a guided exercise, one a question.
    QStringList guidedKeyLines(const Solution::WorkedSolution &s, const Answers &a) const
    {
        const QLocale &sheet = m_options.sheetLocale;
        QStringList lines(Guided::questionCount, QStringLiteral("—"));
        if (const auto *axis = stepOf<Solution::AxisStep>(s); axis && !s.noAxis)
            lines[0] = QStringLiteral("$\\vec{u}%1$~; ").arg(tupleLatex(axis->u, sheet)) + inlineAxis(a.axis);
        if (const auto *angle = stepOf<Solution::AngleStep>(s))
            lines[1] = QStringLiteral("$\\cos^2\\alpha %1$").arg(valueLatex(angle->cosSquared));
        if (a.undefinedWhy.isEmpty())
            lines[2] = u'$' + math(a.equation) + u'$';
        if (const auto *line = stepOf<Solution::LineStep>(s); line && !s.noLine)
            lines[3] = QStringLiteral("$\\vec{v}%1$~; ").arg(tupleLatex(line->v, sheet))
                + inlineLine(line->pointA, line->v, sheet);
        if (const auto *equation = stepOf<Solution::EquationStep>(s)) {
            const QString inT = Guided::equationInT(s, sheet);
            QString roots;
            const auto root = [&](int i) {
                return QStringLiteral("$t_%1 %2$").arg(i + 1).arg(valueLatex(s.points[std::size_t(i)].t));
            };
            switch (equation->solving) {
            case Solution::Solving::TwoRoots:
                roots = root(0) + QStringLiteral(", ") + root(1);
                break;
            case Solution::Solving::DoubleRoot:
                roots = QStringLiteral("$\\Delta = 0$, ") + root(0);
                break;
            case Solution::Solving::FirstDegree:
                roots = root(0);
                break;
            case Solution::Solving::NoRealRoot:
                roots = QStringLiteral("$\\Delta < 0$~: aucune solution");
                break;
            case Solution::Solving::NoSolution:
                roots = QStringLiteral("aucune solution");
                break;
            case Solution::Solving::EveryT:
                roots = QStringLiteral("$0 = 0$~: tout réel $t$");
                break;
            }
            lines[4] = inT.isEmpty() ? roots : u'$' + inT + QStringLiteral("$~; ") + roots;
        }
        lines[5] = keyPoints(a, &s);
        if (s.meeting == Meeting::LineOnCone) {
            const auto *equation = stepOf<Solution::EquationStep>(s);
            if (equation && !equation->p.isZero() && !equation->p.isApproximate() && !equation->q.isApproximate()) {
                const mpq_class t0 = -equation->q.exactValue().r / equation->p.exactValue().r;
                const QString at = Solution::numberLatex(Solution::Number::fraction(t0), sheet);
                const bool rising = equation->p.sign() > 0;
                lines[5] += QStringLiteral(" $M(t_0) = S$ pour $t_0 = %1$~; nappe de la base pour $t %2 %1$, nappe "
                                           "opposée pour $t %3 %1$.")
                                .arg(at, rising ? QStringLiteral(">") : QStringLiteral("<"),
                                     rising ? QStringLiteral("<") : QStringLiteral(">"));
            }
        }
        return lines;
    }

    // The verification's sentence, then each point, exact and rounded, with
    // its nappe; a double root away from S said not to be S, and why.
    QString keyPoints(const Answers &a, const Solution::WorkedSolution *s) const
    {
        QString latex = a.meeting;
        for (std::size_t i = 0; i < a.points.size(); ++i) {
            latex += QStringLiteral("\\newline $%1$").arg(math(a.pointFormulas[i]));
            if (i < a.rounded.size() && !a.rounded[i].empty())
                latex += QStringLiteral(" $%1$").arg(math(a.rounded[i]));
            if (!s || i >= s->points.size())
                continue;
            const Solution::FinalPoint &found = s->points[i];
            if (s->meeting == Meeting::Tangent)
                latex += QStringLiteral("~: $\\overrightarrow{SI_%1}\\cdot\\vec{u} %2 \\neq 0$, donc $I_%1 \\neq S$")
                             .arg(i + 1)
                             .arg(valueLatex(found.height));
            if (s->meeting != Meeting::Apex && found.truePoint.nappe == Nappe::Base)
                latex += QStringLiteral(", nappe de la~base");
            else if (s->meeting != Meeting::Apex && found.truePoint.nappe == Nappe::Opposite)
                latex += QStringLiteral(", nappe~opposée");
        }
        return latex;
    }

    // « (2 points) » after a question, pushed to the right margin and at
    // least a quad from its last word, with which it stays; nothing without
    // a barème.
    QString marksOf(qsizetype exercise, int question) const
    {
        if (!m_scheme)
            return QString();
        return QStringLiteral("\\nobreak\\hspace{1em plus 1fill}\\mbox{\\itshape (%1)}")
            .arg(pointsInWords(m_scheme->quarters(exercise, question), m_options.sheetLocale));
    }

    QString exerciseHeading(const CaseResult &r, qsizetype exercise) const
    {
        if (!m_scheme)
            return QStringLiteral("\\section*{Exercice %1}\n").arg(r.number);
        return QStringLiteral("\\section*{Exercice %1 {\\normalsize\\normalfont\\itshape (%2)}}\n")
            .arg(r.number)
            .arg(pointsInWords(m_scheme->exerciseQuarters(exercise), m_options.sheetLocale));
    }

    // The worked solution of an exercise; with --guide, cut into the answers
    // of its questions, each under its number and its points.
    QString solutionOf(const CaseResult &r, qsizetype exercise) const
    {
        if (!m_options.guided)
            return conclusionKept(
                Solution::solutionLatex(*r.further.solution, m_options.sheetLocale, paperPresentation(m_options)));
        const QStringList answers
            = Guided::answers(*r.further.solution, m_options.sheetLocale, paperPresentation(m_options));
        QString latex;
        for (int i = 0; i < answers.size(); ++i) {
            latex += QStringLiteral("\\subsubsection*{Question %1%2}\n%3\n")
                         .arg(i + 1)
                         .arg(marksOf(exercise, i),
                              answers[i].isEmpty() ? QStringLiteral("Sans objet~: voir plus haut.\n") : answers[i]);
        }
        return conclusionKept(latex);
    }

    // The last paragraph, the conclusion, in one box with the paragraph
    // above it: a page never opens on the conclusion alone, away from the
    // rows it concludes. Paragraphs are apart by a blank line, which no
    // display holds.
    static QString conclusionKept(const QString &latex)
    {
        qsizetype end = latex.size();
        while (end > 0 && latex[end - 1] == u'\n')
            --end;
        const qsizetype conclusion = end > 0 ? latex.lastIndexOf(QStringLiteral("\n\n"), end - 1) : -1;
        if (conclusion <= 0)
            return latex;
        const qsizetype rows = latex.lastIndexOf(QStringLiteral("\n\n"), conclusion - 1);
        const qsizetype start = rows < 0 ? 0 : rows + 2;
        return latex.left(start) + QStringLiteral("\\par\\noindent\\begin{minipage}{\\linewidth}\n")
            + latex.mid(start, end - start) + QStringLiteral("\n\\end{minipage}\n") + latex.mid(end);
    }

    static QString pupilInTitle(const SheetVersion &version)
    {
        return version.pupil.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pupilNameLatex(version.pupil));
    }

    // The seed and the command that remakes the answer key, at its head.
    QString answerKeyHeader() const
    {
        if (!m_options.generation)
            return QString();
        return QStringLiteral(
                   "{\\small\\raggedright Graine~: %1. Ce document se refait par la commande~:\\\\\n%2\\par}\n")
            .arg(m_options.generation->seed)
            .arg(commandLatex(programCommand(sheetArguments(m_options, SheetForm::AnswerKey))));
    }

    // The head of the sheet, or of a pupil's sujet: the title; the pupil's
    // name, the version's code and its QR code; the barème; what the
    // exercises are about.
    QString opening(const SheetVersion *version) const
    {
        QString latex;
        if (version && m_options.form == SheetForm::Statements) {
            const QString name
                = version->pupil.isEmpty() ? QStringLiteral("\\rule{7cm}{0.4pt}") : pupilNameLatex(version->pupil);
            // The code alone: a command that remakes the corrigé would give it
            // to any pupil with the program.
            QString qr;
            if (m_options.qr)
                qr = qrCodeLatex(version->code, QStringLiteral("0.6mm"));
            latex += QStringLiteral("\\noindent\\begin{minipage}[c]{0.7\\linewidth}\n"
                                    "Nom~: %1\\par\\medskip\nVersion~: \\texttt{%2}\n\\end{minipage}\\hfill\n"
                                    "\\begin{minipage}[c]{0.28\\linewidth}\\raggedleft %3\\end{minipage}\\par\n")
                         .arg(name, version->code, qr);
        }
        latex += QStringLiteral("\\begin{center}\\Large\\bfseries Cônes et droites\\end{center}\n");
        if (m_options.form == SheetForm::AnswerKey)
            latex += answerKeyHeader();
        if (m_scheme && m_options.generation) {
            latex += QStringLiteral("\\begin{center}\\itshape Barème~: %1.\\end{center}\n")
                         .arg(pointsInWords(m_scheme->sheetQuarters(qsizetype(m_options.generation->count)),
                                            m_options.sheetLocale));
        }
        latex += SheetText::sentenceLatex(sheetIntroduction(), m_options.sheetLocale) + u'\n';
        if (m_options.guided)
            latex += u'\n' + SheetText::sentenceLatex(Guided::definitions(), m_options.sheetLocale) + u'\n';
        return latex;
    }

    const Options &m_options;
    OutputBuffer &m_out;
    std::unique_ptr<Spool> m_spool;
    // A single sheet's « Réponses » rows, which come after its statements.
    std::unique_ptr<Spool> m_keySpool;
    std::optional<MarkingScheme> m_scheme;
    std::optional<SheetVersion> m_version;
    bool m_written = false;
};

} // namespace

std::unique_ptr<CaseWriter> makeLatexWriter(const Options &options, OutputBuffer &out)
{
    return std::make_unique<LatexWriter>(options, out);
}

std::unique_ptr<ClassSheet> makeLatexClassSheet(const Options &options, OutputBuffer &out)
{
    return std::make_unique<LatexWriter>(options, out);
}
