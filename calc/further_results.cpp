// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/further_results.h"

#include "calc/options.h"
#include "exact/exact_decimal.h"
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

Solution::Presentation paperPresentation(const Options &options)
{
    return Solution::Presentation{true, options.decimals, isSheet(options.format)};
}

FurtherResults furtherResults(const Options &options, const Entries &typed, const CalcState &state)
{
    FurtherResults results;
    // The sheets' writers read the entries exactly: an entry they cannot
    // read fails here, where its line is reported, and not in the writer.
    if (isSheet(options.format))
        readExactEntries(typed, options.locale);
    if (options.exact)
        results.exact = exactValues(typed, options.locale);
    // The exact values take their points from the verification where the
    // angle leaves them beyond square roots; the verification costs five
    // times the exact values, so it is computed only then.
    const bool pointsFromVerification
        = options.exact && !results.exact->points && results.exact->meeting == LineMeeting::Points;
    // Both sheets, LaTeX and OpenDocument, give the same answers.
    const bool sheetAnswers = isSheet(options.format) && options.form != SheetForm::Statements;
    if (sheetAnswers)
        results.exactAnswers = exactSolution(typed, options.locale);
    if (options.verifier || pointsFromVerification || sheetAnswers || options.figures)
        results.verification = verify(typed, state, options.locale);
    // The answer key is the worked solution of each exercise.
    // Guided questions quote it: the line's direction, the equation in t.
    if (options.solution || (isSheet(options.format) && (options.form == SheetForm::AnswerKey || options.guided)))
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
        text += Solution::solutionSection(*results.solution, options.locale, paperPresentation(options));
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
