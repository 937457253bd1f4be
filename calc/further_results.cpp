// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/further_results.h"

#include "calc/case_writer.h"
#include "calc/options.h"
#include "verification/result_sheet.h"

namespace {

// Which nappe of the double cone a true point lies on, in one word or two.
QString nappeInWords(Nappe nappe)
{
    switch (nappe) {
    case Nappe::Base:
        return QStringLiteral("base");
    case Nappe::Opposite:
        return QStringLiteral("opposée");
    case Nappe::Apex:
        return QStringLiteral("sommet");
    case Nappe::Plane:
        return QStringLiteral("les deux");
    }
    return QString();
}

// The verification, or none where the exact values need none of it.
const Verification &verificationOf(const FurtherResults &results)
{
    static const Verification none{};
    return results.verification ? *results.verification : none;
}

} // namespace

FurtherResults furtherResults(const Options &options, const Entries &typed, const CalcState &state)
{
    FurtherResults results;
    if (options.exact)
        results.exact = exactValues(typed, options.locale);
    // The exact values take their points from the verification where the
    // angle leaves them beyond square roots; the verification costs five
    // times the exact values, so it is computed only then.
    const bool pointsFromVerification
        = options.exact && !results.exact->points && results.exact->meeting == LineMeeting::Points;
    if (options.verifier || pointsFromVerification)
        results.verification = verify(typed, state, options.locale);
    if (options.solution)
        results.solution = Solution::workedSolution(typed, options.locale);
    return results;
}

QString furtherText(const Options &options, const FurtherResults &results)
{
    // In the order of the verification window's sheet.
    QString text;
    if (options.verifier)
        text += ResultSheet::verification(*results.verification);
    if (options.exact)
        text += ResultSheet::exact(*results.exact, verificationOf(results), options.locale);
    if (options.solution)
        text += Solution::solutionSection(*results.solution, options.locale);
    return text;
}

QStringList furtherCsvHeader(const Options &options)
{
    QStringList header;
    if (options.exact)
        header << QStringLiteral("EquationExacte") << QStringLiteral("AxeExact") << QStringLiteral("PointsExacts");
    if (options.verifier) {
        header << QStringLiteral("Verification") << QStringLiteral("NappeI1") << QStringLiteral("ConeFiniI1")
               << QStringLiteral("NappeI2") << QStringLiteral("ConeFiniI2");
    }
    return header;
}

QStringList furtherCsvFields(const Options &options, const FurtherResults &results)
{
    QStringList fields;
    if (options.exact) {
        fields << results.exact->equation << results.exact->axis
               << ResultSheet::exactPoints(*results.exact, verificationOf(results), options.locale);
    }
    if (options.verifier) {
        const Verification &v = *results.verification;
        fields << v.meetingSentence;
        // The true points I1 and I2 along the line; empty columns for a
        // point that does not exist.
        for (std::size_t i = 0; i < 2; ++i) {
            if (i < v.points.size())
                fields << nappeInWords(v.points[i].nappe)
                       << (v.points[i].onFiniteCone ? QStringLiteral("oui") : QStringLiteral("non"));
            else
                fields << QString() << QString();
        }
    }
    return fields;
}

QString furtherLatexPreamble(const Options &options)
{
    if (!options.exact)
        return QString();
    // An exact value is one unbreakable formula, and some run long (a surd
    // of thirty digits): too wide for the line, it is shrunk to fit.
    return QStringLiteral("\\usepackage{graphicx}\n"
                          "\\newsavebox{\\exactbox}\n"
                          "\\newlength{\\exactwidth}\n"
                          "\\newcommand{\\exact}[1]{\\setlength{\\exactwidth}{\\dimexpr\\linewidth-2em\\relax}"
                          "\\sbox{\\exactbox}{#1}\\hspace*{2em}\\ifdim\\wd\\exactbox>\\exactwidth"
                          "\\resizebox{\\exactwidth}{!}{\\usebox{\\exactbox}}\\else\\usebox{\\exactbox}\\fi\\par}\n");
}

QString furtherLatex(const Options &options, const FurtherResults &results)
{
    QString latex;
    const auto line = [](const QString &text) { return QStringLiteral("\\exact{%1}\n").arg(latexText(text)); };
    if (options.exact) {
        const ExactValues &exact = *results.exact;
        latex += QStringLiteral("\n\\medskip\n\\textbf{Valeurs exactes}\n\nÉquation du cône :\n\n")
            + line(exact.equation) + QStringLiteral("Axe :\n\n") + line(exact.axis);
        // The window's words, with each exact point on a line of its own.
        if (exact.points && !exact.points->isEmpty() && exact.meeting == LineMeeting::Points) {
            latex += QStringLiteral("Points d'intersection :\n\n");
            for (const QString &point : *exact.points)
                latex += line(point);
        } else {
            latex += exact.points ? QStringLiteral("Points d'intersection :\n\n")
                                  : QStringLiteral("Points d'intersection (à 15 chiffres) :\n\n");
            latex += line(ResultSheet::exactPoints(exact, verificationOf(results), options.locale));
        }
    }
    if (options.verifier) {
        latex += QStringLiteral("\n\\medskip\n\\textbf{Vérification}\n\n");
        for (const QString &statement : results.verification->text.split(u'\n'))
            latex += latexText(statement) + QStringLiteral("\n\n");
    }
    return latex;
}

QString correctionLatex(const Options &options, const FurtherResults &results)
{
    if (!options.solution)
        return QString();
    return QStringLiteral("\\subsection*{Corrigé}\n") + Solution::solutionLatex(*results.solution, options.locale);
}
