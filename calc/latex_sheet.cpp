// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/latex_sheet.h"

#include "calc/further_results.h"
#include "calc/latex_math.h"
#include "calc/output_buffer.h"
#include "calc/tikz_figure.h"
#include "exact/exact_decimal.h"
#include "exact/exact_format.h"
#include "exact/exact_geometry.h"
#include "exact/quadratic_surd.h"
#include "solution/solution.h"

#include <QCoreApplication>

#include <cstdio>

using namespace LatexMath;

namespace {

// A sheet writes coordinates in lower case, as a textbook does; the windows'
// X, Y, Z are their boxes' names.
const QString variables[3] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};

// "au millième", "à $10^{-4}$ près": how far a rounded value may be from the
// true one, in a textbook's words.
QString placesInWords(int places)
{
    static const char *const named[] = {"à l'unité", "au dixième", "au centième", "au millième"};
    if (places < int(std::size(named)))
        return QString::fromUtf8(named[places]);
    return QStringLiteral("à $10^{-%1}$ près").arg(places);
}

// The smallest whole multiple of v with the same sense, no common divisor.
std::array<mpz_class, 3> wholeDirection(const Exact3 &v)
{
    mpz_class denominators = 1, divisor = 0;
    for (const mpq_class &x : v)
        mpz_lcm(denominators.get_mpz_t(), denominators.get_mpz_t(), x.get_den_mpz_t());
    std::array<mpz_class, 3> whole;
    for (std::size_t i = 0; i < 3; ++i) {
        whole[i] = v[i].get_num() * (denominators / v[i].get_den());
        mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), whole[i].get_mpz_t());
    }
    if (divisor != 0)
        for (mpz_class &x : whole)
            x /= divisor;
    return whole;
}

// Text that may hold a long formula: shrunk to the line's width when wider,
// as a 30-digit surd can be.
const char *const fitMacro = "\\newsavebox{\\formulebox}\n"
                             "\\newcommand{\\formule}[1]{\\sbox{\\formulebox}{$\\displaystyle #1$}\\["
                             "\\ifdim\\wd\\formulebox>\\linewidth\\resizebox{\\linewidth}{!}{\\usebox{\\formulebox}}"
                             "\\else\\usebox{\\formulebox}\\fi\\]}\n";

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

class LatexWriter final : public CaseWriter
{
public:
    LatexWriter(const Options &options, OutputBuffer &out)
        : m_options(options)
        , m_out(out)
    {
        if (options.form == SheetForm::AnswerKey)
            m_spool = std::make_unique<Spool>();
    }

    void begin() override
    {
        m_out.append(QStringLiteral("% Feuille d'exercices écrite par cone-droite-calc %1.\n")
                         .arg(QCoreApplication::applicationVersion()));
        if (m_options.generation) {
            m_out.append(QStringLiteral("% Exercices de : cone-droite-calc %1 ; la même commande avec --sujet ou "
                                        "--corrige donne l'autre feuille.\n")
                             .arg(generationArguments(*m_options.generation)));
        }
        m_out.append(
            QStringLiteral("%% pdflatex la compose avec texlive-latex-base et texlive-latex-recommended%1.\n"
                           "\\documentclass[a4paper,11pt]{article}\n"
                           "\\usepackage[utf8]{inputenc}\n"
                           "\\usepackage[T1]{fontenc}\n"
                           "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}\n"
                           "\\IfFileExists{french.ldf}{\\usepackage[french]{babel}}{}\n"
                           "\\usepackage[margin=2cm]{geometry}\n"
                           "\\usepackage{amsmath,amssymb}\n"
                           "\\usepackage{graphicx}\n")
                .arg(m_options.figures ? QStringLiteral(", et texlive-pictures pour les figures") : QString()));
        if (m_options.figures)
            m_out.append(tikzPreamble());
        // Paragraphs holding long coordinates may stretch their spaces
        // rather than run into the margin.
        m_out.append(QStringLiteral("\\setlength{\\parindent}{0pt}\n\\setlength{\\emergencystretch}{3em}\n"));
        m_out.append(QString::fromLatin1(fitMacro));
        m_out.append(QStringLiteral("\\begin{document}\n"
                                    "\\begin{center}\\Large\\bfseries Cônes et droites\\end{center}\n"
                                    "L'espace est muni d'un repère orthonormé. Dans chaque exercice, on "
                                    "considère un cône de révolution, de sommet $S$, dont la base a pour centre "
                                    "$T$, et la droite $(AB)$.\n"));
    }

    void write(const CaseResult &r) override
    {
        // Read as typed, in the user's notation; written in the sheet's.
        const ExactEntries e = readExactEntries(r.typed, m_options.locale);
        const bool withAnswers = m_options.form == SheetForm::WithAnswers;
        std::vector<FigurePoint> answerPoints;
        QString answers;
        if (m_options.form != SheetForm::Statements)
            answers = answersOf(r, e, answerPoints);

        m_out.append(QStringLiteral("\n%% %1\n\\bigskip\n\\begin{minipage}{\\linewidth}\n"
                                    "\\section*{Exercice %2}\n")
                         .arg(sourceInWords(r.input, r.line))
                         .arg(r.number));
        const QString statement = statementOf(e);
        if (m_options.figures) {
            // Beside the statement; with the answers below it, the figure
            // shows the points found.
            m_out.append(QStringLiteral("\\begin{minipage}[c]{0.55\\linewidth}\n") + statement
                         + QStringLiteral("\\end{minipage}\\hfill\n\\begin{minipage}[c]{0.42\\linewidth}\n")
                         + figureOf(r, withAnswers ? answerPoints : std::vector<FigurePoint>{})
                         + QStringLiteral("\\end{minipage}\n"));
        } else {
            m_out.append(statement);
        }
        if (withAnswers)
            m_out.append(QStringLiteral("\n\\medskip\n\\textbf{Réponses}\n") + answers);
        m_out.append(QStringLiteral("\\end{minipage}\n"));
        // The worked solution after the exercise, outside its box, so that
        // it may run over a page.
        if (withAnswers && r.further.solution) {
            m_out.append(
                QStringLiteral("\\subsection*{Corrigé}\n")
                + Solution::solutionLatex(*r.further.solution, m_options.sheetLocale, paperPresentation(m_options)));
        }

        if (m_options.form == SheetForm::AnswerKey) {
            QString key = QStringLiteral("\n%% %1\n\\bigskip\n\\begin{minipage}{\\linewidth}\n"
                                         "\\section*{Exercice %2}\n")
                              .arg(sourceInWords(r.input, r.line))
                              .arg(r.number);
            if (m_options.figures) {
                key += QStringLiteral("\\begin{minipage}[c]{0.55\\linewidth}\n") + answers
                    + QStringLiteral("\\end{minipage}\\hfill\n\\begin{minipage}[c]{0.42\\linewidth}\n")
                    + figureOf(r, answerPoints) + QStringLiteral("\\end{minipage}\n");
            } else {
                key += answers;
            }
            key += QStringLiteral("\\end{minipage}\n");
            if (r.further.solution) {
                key += QStringLiteral("\\subsection*{Solution détaillée}\n")
                    + Solution::solutionLatex(*r.further.solution, m_options.sheetLocale, paperPresentation(m_options));
            }
            m_spool->append(key);
        }
    }

    void end() override
    {
        if (m_spool && m_written) {
            m_out.append(QStringLiteral("\n\\newpage\n\\begin{center}\\Large\\bfseries Corrigé\\end{center}\n"));
            m_spool->giveTo(m_out);
        }
        m_out.append(QStringLiteral("\n\\end{document}\n"));
    }

private:
    QString figureOf(const CaseResult &r, const std::vector<FigurePoint> &intersections)
    {
        m_written = true;
        return tikzFigure(*r.further.verification, intersections);
    }

    QString statementOf(const ExactEntries &e)
    {
        m_written = true;
        const QLocale &locale = m_options.sheetLocale;
        const auto at = [&](const QString &name, const Exact3 &p) {
            return QStringLiteral("$%1$").arg(
                point(name, {decimal(p[0], locale), decimal(p[1], locale), decimal(p[2], locale)}));
        };
        // A textbook gives the half angle at the apex; the total angle, which
        // the program takes, beside it. An angle beyond [0°; 180°] makes the
        // cone of the angle it is brought back to, which α is the half of.
        const mpq_class total = reducedAngle(e.angle);
        QString angle = QStringLiteral("$\\alpha = %1^\\circ$ (angle total $%2^\\circ$")
                            .arg(decimal(mpq_class(total / 2), locale), decimal(e.angle, locale));
        if (total != e.angle)
            angle += QStringLiteral(", qui donne le même cône que $%1^\\circ$").arg(decimal(total, locale));
        angle += u')';
        return QStringLiteral("On considère le cône de sommet %1, dont la base a pour centre %2, de demi-angle au "
                              "sommet %3, et la droite $(AB)$ qui passe par %4 et %5.\n"
                              "\\begin{enumerate}\n"
                              "\\item Donner une équation cartésienne de la surface conique : une condition sur les "
                              "coordonnées d'un point $M(x\\,;\\,y\\,;\\,z)$ pour qu'il soit sur cette surface.\n"
                              "\\item Donner des équations de l'axe du cône.\n"
                              "\\item Déterminer les points d'intersection de la droite $(AB)$ et de la surface "
                              "conique, s'il y en a.\n"
                              "\\end{enumerate}\n")
            .arg(at(QStringLiteral("S"), e.S), at(QStringLiteral("T"), e.T), angle, at(QStringLiteral("A"), e.A),
                 at(QStringLiteral("B"), e.B));
    }

    // The three answers, and the points they name for the figure.
    QString answersOf(const CaseResult &r, const ExactEntries &e, std::vector<FigurePoint> &points) const
    {
        const Verification &v = *r.further.verification;
        const std::optional<ExactSolution> &solution = r.further.exactAnswers;
        QString latex = QStringLiteral("\\begin{enumerate}\n");
        const Exact3 d = e.T - e.S;
        if (isZero(d)) {
            const QString why = prose(v.degenerateSentence, m_options.locale, m_options.sheetLocale);
            latex += QStringLiteral("\\item %1 La surface conique n'est pas définie.\n"
                                    "\\item L'axe n'est pas défini.\n")
                         .arg(why);
        } else {
            latex += QStringLiteral("\\item Surface conique :\n\\formule{%1}\n")
                         .arg(solution ? equationOf(solution->coefficients) : geometricEquationOf(e));
            latex += QStringLiteral("\\item Axe du cône :\n\\formule{%1}\n").arg(axisOf(e.S, wholeDirection(d)));
        }
        latex += QStringLiteral("\\item ") + prose(v.meetingSentence, m_options.locale, m_options.sheetLocale) + u'\n';
        Written written = Written::Exact;
        points = pointsOf(v, solution, e, written);
        if (!points.empty()) {
            if (written == Written::Rounded)
                latex += QStringLiteral("Coordonnées arrondies %1 :\n").arg(placesInWords(m_options.decimals));
            else if (written == Written::Approximate)
                latex += QStringLiteral("Valeurs approchées des coordonnées :\n");
            QStringList shown;
            for (const FigurePoint &p : points)
                shown << p.formula;
            latex += QStringLiteral("\\formule{%1}\n").arg(shown.join(QStringLiteral(" \\qquad ")));
        }
        latex += QStringLiteral("\\end{enumerate}\n");
        if (m_options.verifier) {
            latex += QStringLiteral("\\textbf{Vérification.}\n");
            for (const QString &statement : v.text.split(u'\n'))
                latex += prose(statement, m_options.locale, m_options.sheetLocale) + QStringLiteral("\n\n");
        }
        return latex;
    }

    static QString equationOf(const std::array<mpz_class, 10> &c)
    {
        const QString factors[10] = {QStringLiteral("x^2"), QStringLiteral("y^2"),
                                     QStringLiteral("z^2"), QStringLiteral("xy"),
                                     QStringLiteral("xz"),  QStringLiteral("yz"),
                                     variables[0],          variables[1],
                                     variables[2],          QString()};
        std::vector<Term> terms;
        for (std::size_t i = 0; i < 10; ++i)
            terms.push_back({c[i], factors[i]});
        return signedSum(terms, u'-') + QStringLiteral(" = 0");
    }

    // ((P − S)·d)² = |d|² cos²(θ/2) |P − S|², d made whole: the exact
    // equation where cos² has no rational value.
    QString geometricEquationOf(const ExactEntries &e) const
    {
        const std::array<mpz_class, 3> d = wholeDirection(e.T - e.S);
        const auto entry = [this](const mpq_class &x) { return decimal(x, m_options.sheetLocale); };
        std::vector<Term> projection;
        QStringList squares;
        int nonZero = 0;
        QString single;
        for (std::size_t i = 0; i < 3; ++i) {
            const QString shiftedVariable = sgn(e.S[i]) == 0
                ? variables[i]
                : variables[i] + (sgn(e.S[i]) > 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + entry(abs(e.S[i]));
            const QString factor = sgn(e.S[i]) == 0 ? shiftedVariable : u'(' + shiftedVariable + u')';
            projection.push_back({d[i], factor});
            squares << factor + QStringLiteral("^2");
            if (d[i] != 0)
                ++nonZero, single = factor;
        }
        const QString left = nonZero == 1 ? single + QStringLiteral("^2")
                                          : QStringLiteral("\\left(%1\\right)^2").arg(signedSum(projection, u'-'));
        const mpz_class norm = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        return QStringLiteral("%1 = %2\\cos^2\\left(%3^\\circ\\right)\\left(%4\\right)")
            .arg(left, norm == 1 ? QString() : QString::fromStdString(norm.get_str()),
                 entry(mpq_class(reducedAngle(e.angle) / 2)), squares.join(QStringLiteral(" + ")));
    }

    // As the exact values write it, the apex in fractions.
    static QString axisOf(const Exact3 &S, const std::array<mpz_class, 3> &d)
    {
        QStringList fractions, fixed;
        for (std::size_t i = 0; i < 3; ++i) {
            if (d[i] == 0) {
                fixed << variables[i] + QStringLiteral(" = ") + rationalLatex(S[i]);
                continue;
            }
            QString numerator = variables[i];
            if (sgn(S[i]) != 0)
                numerator += (sgn(S[i]) > 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + rationalLatex(abs(S[i]));
            fractions << (d[i] == 1 ? numerator
                                    : QStringLiteral("\\frac{%1}{%2}").arg(numerator, rationalLatex(mpq_class(d[i]))));
        }
        // With one fraction alone, that coordinate is free: the axis is the
        // two equations of the others.
        QStringList equations;
        if (fractions.size() >= 2)
            equations << fractions.join(QStringLiteral(" = "));
        equations << fixed;
        if (equations.size() == 1)
            return equations.front();
        return QStringLiteral("\\begin{cases} %1 \\end{cases}").arg(equations.join(QStringLiteral(" \\\\ ")));
    }

    // How the answer's points are written: exactly, rounded to --decimales
    // places, or some of them with the 15 digits that could not be rounded
    // so.
    enum class Written { Exact, Rounded, Approximate };

    // The points of the answer, named as the worked solution names them and
    // as they are drawn: I₁ and I₂, I₁ alone, I₁ = S when the line passes
    // through the apex.
    std::vector<FigurePoint> pointsOf(const Verification &v, const std::optional<ExactSolution> &solution,
                                      const ExactEntries &e, Written &written) const
    {
        std::vector<FigurePoint> points;
        if (v.meeting == Meeting::LineOnCone || v.degenerate == Degenerate::ApexIsBaseCentre
            || v.degenerate == Degenerate::LinePointsEqual)
            return points;
        const bool apex = v.meeting == Meeting::Apex;
        const auto named = [&](std::size_t i) {
            FigurePoint f;
            f.name = QStringLiteral("I_%1").arg(i + 1);
            f.atApex = apex;
            return f;
        };
        const QString isTheApex = apex ? QStringLiteral(" = S") : QString();
        if (solution) {
            for (std::size_t i = 0; i < solution->points.size(); ++i) {
                const ExactPoint &p = solution->points[i];
                FigurePoint f = named(i);
                std::array<QString, 3> coordinates;
                for (int j = 0; j < 3; ++j) {
                    coordinates[j] = surdLatex(p[j]);
                    f.at[j] = p[j].r.get_d() + p[j].s.get_d() * std::sqrt(p[j].k.get_d());
                }
                f.formula = point(f.name + isTheApex, coordinates);
                points.push_back(f);
            }
            return points;
        }
        for (std::size_t i = 0; i < v.points.size(); ++i) {
            FigurePoint f = named(i);
            f.at = v.points[i].at;
            std::array<QString, 3> coordinates;
            if (apex) {
                for (int j = 0; j < 3; ++j)
                    coordinates[j] = decimal(e.S[j], m_options.sheetLocale);
                f.formula = point(f.name + isTheApex, coordinates);
                points.push_back(f);
                continue;
            }
            if (written == Written::Exact)
                written = Written::Rounded;
            for (int j = 0; j < 3; ++j) {
                const Approximation a
                    = approximation(v.points[i].texts[j], m_options.locale, m_options.sheetLocale, m_options.decimals);
                coordinates[j] = a.latex;
                if (!a.rounded)
                    written = Written::Approximate;
            }
            f.formula = point(f.name + QStringLiteral(" \\approx "), coordinates);
            points.push_back(f);
        }
        return points;
    }

    const Options &m_options;
    OutputBuffer &m_out;
    std::unique_ptr<Spool> m_spool;
    bool m_written = false;
};

} // namespace

std::unique_ptr<CaseWriter> makeLatexWriter(const Options &options, OutputBuffer &out)
{
    return std::make_unique<LatexWriter>(options, out);
}
