#include "further_results.h"

#include "case_writer.h"
#include "options.h"

namespace {

// The exact points in words: the list, or why there is none.
QString exactPoints(const ExactValues &exact)
{
    switch (exact.meeting) {
    case LineMeeting::LineOnSurface: return QStringLiteral("la droite est tout entière sur la surface");
    case LineMeeting::NoLine: return QStringLiteral("les deux points de la droite sont confondus");
    case LineMeeting::Points: break;
    }
    if (!exact.points)
        return QString(); // the angle leaves only the decimal points
    if (exact.points->isEmpty())
        return QStringLiteral("aucun point");
    return exact.points->join(QStringLiteral(" et "));
}

// Which nappe of the double cone a true point lies on, in one word or two.
QString nappeInWords(Nappe nappe)
{
    switch (nappe) {
    case Nappe::Base: return QStringLiteral("base");
    case Nappe::Opposite: return QStringLiteral("opposée");
    case Nappe::Apex: return QStringLiteral("les deux");
    }
    return QString();
}

} // namespace

FurtherResults furtherResults(const Options &options, const Entries &typed, const CalcState &state)
{
    FurtherResults results;
    if (options.exact)
        results.exact = exactValues(typed, options.locale);
    if (options.verifier)
        results.verification = verify(typed, state, options.locale);
    return results;
}

QString furtherText(const Options &options, const FurtherResults &results)
{
    QString text;
    if (options.exact && results.exact) {
        const ExactValues &exact = *results.exact;
        text += QStringLiteral("VALEURS EXACTES\nEQUATION DE LA SURFACE CONIQUE : %1\nEQUATION DE L'AXE DU CONE : %2\n")
                    .arg(exact.equation, exact.axis);
        if (const QString points = exactPoints(exact); !points.isEmpty())
            text += QStringLiteral("POINTS D'INTERSECTIONS : %1\n").arg(points);
    }
    if (options.verifier && results.verification)
        text += QStringLiteral("VERIFICATION\n") + results.verification->text + u'\n';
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
    if (options.exact && results.exact)
        fields << results.exact->equation << results.exact->axis << exactPoints(*results.exact);
    if (options.verifier && results.verification) {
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
    if (options.exact && results.exact) {
        const ExactValues &exact = *results.exact;
        const auto line = [](const QString &text) { return QStringLiteral("\\exact{%1}\n").arg(latexText(text)); };
        latex += QStringLiteral("\n\\medskip\n\\textbf{Valeurs exactes}\n\n"
                                "Équation de la surface conique :\n\n")
            + line(exact.equation) + QStringLiteral("Équation de l'axe du cône :\n\n") + line(exact.axis);
        if (const QString points = exactPoints(exact); !points.isEmpty()) {
            latex += QStringLiteral("Points d'intersection :\n\n");
            if (exact.meeting == LineMeeting::Points && exact.points && !exact.points->isEmpty()) {
                for (const QString &point : *exact.points)
                    latex += line(point);
            } else {
                latex += line(points);
            }
        }
    }
    if (options.verifier && results.verification) {
        latex += QStringLiteral("\n\\medskip\n\\textbf{Vérification}\n\n");
        for (const QString &statement : results.verification->text.split(u'\n'))
            latex += latexText(statement) + QStringLiteral("\n\n");
    }
    return latex;
}
