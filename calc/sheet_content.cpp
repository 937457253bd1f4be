// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sheet_content.h"

#include "calc/latex_math.h"
#include "calc/sheet_formulas.h"
#include "exact/exact_format.h"
#include "exact/exact_geometry.h"
#include "exact/quadratic_surd.h"
#include "exercises/exercise_statement.h"

#include <QCoreApplication>

using namespace LatexMath;

namespace {

// A sheet writes coordinates in lower case, as a textbook does; the windows'
// X, Y, Z are their boxes' names.
const QString variables[3] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};

// The smallest whole multiple of v with the same sense, no common divisor.
std::array<mpz_class, 3> wholeDirection(const Exact3 &v)
{
    // The neutral starting values: the least common multiple grows from 1, and the gcd from 0
    // because gcd(0, n) is |n|, so the first component sets it.
    mpz_class denominators = 1, divisor = 0;
    for (const mpq_class &x : v)
        mpz_lcm(denominators.get_mpz_t(), denominators.get_mpz_t(), x.get_den_mpz_t());
    std::array<mpz_class, 3> whole;
    for (std::size_t i = 0; i < 3; ++i) {
        // The division is exact, since the common multiple is a multiple of each denominator. For
        // (2/3, −4/3, 0) it is 3, the components become 2, −4 and 0 with gcd 2, and the result is
        // (1, −2, 0).
        whole[i] = v[i].get_num() * (denominators / v[i].get_den());
        mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), whole[i].get_mpz_t());
    }
    // The divisor stays 0 only for the zero vector, which must not be divided. A gcd from GMP is
    // never negative, so dividing by it keeps each sign and with it the sense of v.
    if (divisor != 0)
        for (mpz_class &x : whole)
            x /= divisor;
    return whole;
}

// Holds no state but a reference to the options. answers() drives the work and leaves the naming
// and the writing of the points to pointsOf(), which also tells it how they were written.
class AnswerFinder final
{
    using Written = SheetAnswers::Written;

public:
    explicit AnswerFinder(const Options &options)
        : m_options(options)
    { }

    // The answers of an exercise, found once for its answers, its line of
    // the « Réponses » table and its figure.
    SheetAnswers answers(const CaseResult &r, const ExactEntries &e) const
    {
        // The verification is read without a test, so the caller must have filled it in the
        // result. The exact solution may be absent, and its presence decides the form of the
        // equation and of the points.
        const Verification &v = *r.further.verification;
        const std::optional<ExactSolution> &solution = r.further.exactAnswers;
        SheetAnswers a;
        const Exact3 d = e.T - e.S;
        // With S = T there is no direction to make whole: the equation and the axis stay empty,
        // and the sentence in undefinedWhy stands in their place.
        if (isZero(d)) {
            a.undefinedWhy = prose(v.degenerateSentence, m_options.locale, m_options.sheetLocale);
        } else {
            // The ten whole coefficients exist only with an exact solution. Otherwise the
            // geometric form is written, which takes the half-angle: a reduced angle of 60° is
            // passed as 30.
            a.equation = solution
                ? SheetFormulas::equation(solution->coefficients)
                : SheetFormulas::geometricEquation(e.S, wholeDirection(d), mpq_class(reducedAngle(e.angle) / 2));
            a.axis = SheetFormulas::axis(e.S, wholeDirection(d));
        }
        a.meeting = prose(v.meetingSentence, m_options.locale, m_options.sheetLocale);
        std::vector<std::array<Solution::Number, 3>> exact;
        // pointsOf() fills the points, their formulas and `exact` in step, so that one index means
        // the same point in all of them. It also changes a.written, so the test below has to come
        // after this call.
        a.points = pointsOf(v, solution, e, a.written, a.pointFormulas, exact);
        // Beside an exact point with a root or a fraction, its value rounded
        // to --decimales places, from the verification's nearest true point.
        if (a.written == Written::Exact && v.meeting != Meeting::Apex) {
            // One entry is pushed for each point, an empty formula where nothing needs rounding,
            // so that a.rounded keeps the indexes of a.points.
            for (std::size_t i = 0; i < a.points.size(); ++i) {
                const FigurePoint &p = a.points[i];
                Solution::Formula rounded;
                if (SheetFormulas::needsRounding(exact[i])) {
                    // The verification's point is matched by distance rather than by index, so the
                    // two lists need not come in the same order.
                    const TruePoint *nearest = nullptr;
                    double best = 0;
                    for (const TruePoint &t : v.points) {
                        double distance = 0;
                        for (int j = 0; j < 3; ++j)
                            distance += (t.at[j] - p.at[j]) * (t.at[j] - p.at[j]);
                        // Squared distances rank as distances do, so no root is taken. The null
                        // test lets the first candidate in whatever its distance, and on a tie the
                        // earlier one stays.
                        if (!nearest || distance < best)
                            nearest = &t, best = distance;
                    }
                    // Without any point in the verification there is nothing to round from, and
                    // the formula stays empty.
                    if (nearest) {
                        std::array<Solution::Number, 3> coordinates;
                        for (std::size_t j = 0; j < 3; ++j)
                            coordinates[j] = approximation(nearest->texts[j], m_options.locale, m_options.decimals,
                                                           nearest->sides[j], nearest->at[j])
                                                 .value;
                        // No name is given: the formula reads « ≈ (…) » and is meant to follow the
                        // exact point, which already carries its name.
                        rounded = SheetFormulas::point(nullptr, std::move(coordinates), true);
                    }
                }
                a.rounded.push_back(std::move(rounded));
            }
        }
        // Each line of the verification's text is turned into prose by itself and ends with a
        // blank line, which TeX reads as the end of a paragraph.
        if (m_options.verifier) {
            for (const QString &statement : v.text.split(u'\n'))
                a.verification += prose(statement, m_options.locale, m_options.sheetLocale) + QStringLiteral("\n\n");
        }
        return a;
    }

    // The points of the answer, named as the worked solution names them and
    // as they are drawn: I₁ and I₂, I₁ alone, I₁ = S when the line passes
    // through the apex.
    std::vector<FigurePoint> pointsOf(const Verification &v, const std::optional<ExactSolution> &solution,
                                      const ExactEntries &e, Written &written, std::vector<Solution::Formula> &formulas,
                                      std::vector<std::array<Solution::Number, 3>> &exact) const
    {
        // The list stays empty when the line lies on the cone or when the data define no cone or
        // no line: there are no separate points to name.
        std::vector<FigurePoint> points;
        if (v.meeting == Meeting::LineOnCone || v.degenerate == Degenerate::ApexIsBaseCentre
            || v.degenerate == Degenerate::LinePointsEqual)
            return points;
        const bool apex = v.meeting == Meeting::Apex;
        // Indexes count from 0 and names from 1: point 0 is drawn as I_1. The coordinates are left
        // for the caller to fill.
        const auto named = [&](std::size_t i) {
            FigurePoint f;
            f.name = QStringLiteral("I_%1").arg(i + 1);
            f.atApex = apex;
            return f;
        };
        // Gives an address, as SheetFormulas::point() expects. It points to a constant of the
        // program, so the formulas may keep it.
        const auto name = [](std::size_t i) { return &SheetFormulas::intersection(int(i) + 1); };
        // The exact solution comes first when there is one. This branch leaves `written` as it
        // came, which is Exact for a fresh SheetAnswers.
        if (solution) {
            for (std::size_t i = 0; i < solution->points.size(); ++i) {
                const ExactPoint &p = solution->points[i];
                FigurePoint f = named(i);
                std::array<Solution::Number, 3> coordinates;
                for (std::size_t j = 0; j < 3; ++j) {
                    coordinates[j] = Solution::Number::surd(p[j]);
                    // The figure needs plain doubles, so r + s√k is evaluated here: r = 1, s = 2,
                    // k = 3 gives about 4.46. The formula keeps the exact surd.
                    f.at[j] = p[j].r.get_d() + p[j].s.get_d() * std::sqrt(p[j].k.get_d());
                }
                // Copied before the next line moves the coordinates away; in the other order
                // `exact` would receive moved-from numbers.
                exact.push_back(coordinates);
                formulas.push_back(SheetFormulas::point(name(i), std::move(coordinates), false, apex));
                points.push_back(f);
            }
            return points;
        }
        // Without an exact solution the points are the verification's, and their coordinates are
        // approximations unless the point is the apex.
        for (std::size_t i = 0; i < v.points.size(); ++i) {
            FigurePoint f = named(i);
            f.at = v.points[i].at;
            std::array<Solution::Number, 3> coordinates;
            // The apex is known exactly even here: its coordinates are the entries of S as typed.
            // It therefore skips the rounding below and leaves `written` unchanged.
            if (apex) {
                for (std::size_t j = 0; j < 3; ++j)
                    coordinates[j] = Solution::Number::decimal(e.S[j]);
                exact.push_back(coordinates);
                formulas.push_back(SheetFormulas::point(name(i), std::move(coordinates), false, true));
                points.push_back(f);
                continue;
            }
            // Only Exact is lowered to Rounded. An earlier point may already have set Approximate,
            // which must not be raised again by the next one.
            if (written == Written::Exact)
                written = Written::Rounded;
            for (std::size_t j = 0; j < 3; ++j) {
                Approximation a = approximation(v.points[i].texts[j], m_options.locale, m_options.decimals,
                                                v.points[i].sides[j], v.points[i].at[j]);
                coordinates[j] = std::move(a.value);
                // One coordinate that could not be rounded is enough to mark the whole answer
                // Approximate, since `written` speaks for all the points together.
                if (!a.rounded)
                    written = Written::Approximate;
            }
            exact.push_back(coordinates);
            formulas.push_back(SheetFormulas::point(name(i), std::move(coordinates), true));
            points.push_back(f);
        }
        return points;
    }

private:
    // A reference, not a copy: the options must outlive the finder.
    const Options &m_options;
};

} // namespace

// "au millième", "à $10^{-4}$ près": how far a rounded value may be from the
// true one, in a textbook's words.
QString placesInWords(int places)
{
    // Indexed by the number of places, from 0 for the unit to 3 for the thousandth, so the order
    // of the entries matters and `places` must not be negative.
    static const char *const named[] = {"à l'unité", "au dixième", "au centième", "au millième"};
    if (places < int(std::size(named)))
        return QString::fromUtf8(named[places]);
    // From 4 places on, the power of ten is spelled out: 4 gives "à $10^{-4}$ près".
    return QStringLiteral("à $10^{-%1}$ près").arg(places);
}

// The three questions of the usual exercise.
std::vector<SheetText::Sentence> plainQuestions()
{
    using namespace SheetText;
    return {{{words(QStringLiteral("Donner une équation cartésienne de la surface conique\u00A0: une condition sur les "
                                   "coordonnées d'un point ")),
              math(Names::pointM), words(QStringLiteral(" pour qu'il soit sur cette surface."))}},
            {{words(QStringLiteral("Donner une représentation paramétrique de l'axe du cône."))}},
            {{words(QStringLiteral("Déterminer les points d'intersection de la droite ")), math(Names::line),
              words(QStringLiteral(" et de la surface conique, s'il y en a."))}}};
}

QString programCommand(const QString &arguments)
{
    return QCoreApplication::applicationName() + u' ' + arguments;
}

SheetAnswers sheetAnswers(const Options &options, const CaseResult &result, const ExactEntries &entries)
{
    // The finder lasts for this one call, so its reference to the options stays valid, and the
    // answers come back by value.
    return AnswerFinder(options).answers(result, entries);
}

namespace {

// The statement in LaTeX, its mathematics in mathematics mode, in the
// sheet's notation.
class LatexStatementSetter final : public StatementSetter
{
public:
    explicit LatexStatementSetter(const QLocale &locale)
        : m_locale(locale)
    { }
    // The words go in as they are, without escaping, so they must already be valid LaTeX text. The
    // methods below add their own dollar signs around the mathematics.
    void words(const QString &text) override { m_out += text; }
    void point(QChar name, const Exact3 &p) override
    {
        m_out += QStringLiteral("$%1$").arg(LatexMath::point(
            QString(name), {decimal(p[0], m_locale), decimal(p[1], m_locale), decimal(p[2], m_locale)}));
    }
    void degrees(const mpq_class &angle) override
    {
        m_out += QStringLiteral("$%1^\\circ$").arg(decimal(angle, m_locale));
    }
    void halfAngle(const mpq_class &angle) override
    {
        m_out += QStringLiteral("$\\alpha = %1^\\circ$").arg(decimal(angle, m_locale));
    }
    void line() override { m_out += QStringLiteral("$(AB)$"); }

    QString latex() const { return m_out; }

private:
    // Kept by reference: the locale must outlive the setter.
    const QLocale &m_locale;
    QString m_out;
};

// The statement as a sentence of words and formula trees, its numbers the
// entries as the answers write them.
class SentenceStatementSetter final : public StatementSetter
{
public:
    // Each call adds one piece, so the order of the calls is the order of the sentence.
    void words(const QString &text) override { m_sentence.pieces.push_back(SheetText::words(text)); }
    void point(QChar name, const Exact3 &p) override
    {
        // The formula takes the address of the name, hence a reference to a shared constant from
        // nameOf() and not a node built here.
        m_sentence.pieces.push_back(SheetText::math(SheetFormulas::point(
            &nameOf(name),
            {Solution::Number::decimal(p[0]), Solution::Number::decimal(p[1]), Solution::Number::decimal(p[2])})));
    }
    void degrees(const mpq_class &angle) override
    {
        m_sentence.pieces.push_back(SheetText::math({Solution::Number::decimal(angle), &degree}));
    }
    void halfAngle(const mpq_class &angle) override
    {
        m_sentence.pieces.push_back(SheetText::math(
            {&SheetText::Names::alpha, &SheetText::Names::equals, Solution::Number::decimal(angle), &degree}));
    }
    void line() override { m_sentence.pieces.push_back(SheetText::math(SheetText::Names::line)); }

    // Callable only on an expiring setter: it moves the pieces out instead of copying them, and
    // the setter is spent afterwards.
    SheetText::Sentence sentence() && { return std::move(m_sentence); }

private:
    // Static because the formulas hold its address and leave with the sentence; an ordinary member
    // would vanish with the setter and leave them dangling.
    static constexpr Solution::Node degree = Solution::Nodes::sign(u"°", Solution::SignClass::Ordinary);

    static const Solution::Node &nameOf(QChar name)
    {
        namespace N = SheetText::Names;
        switch (name.unicode()) {
        case u'S':
            return N::letterS;
        case u'T':
            return N::letterT;
        case u'A':
            return N::letterA;
        // Any letter but S, T and A is written as B, so a new point name needs its own case above.
        default:
            return N::letterB;
        }
    }

    SheetText::Sentence m_sentence;
};

} // namespace

QString statementSentence(const ExactEntries &e, const QLocale &locale)
{
    // The call below takes a setter and so picks the overload that walks through the statement,
    // not this function again. The same walk serves statement(), which keeps the two forms in the
    // same words.
    LatexStatementSetter setter(locale);
    statementSentence(e, setter);
    return setter.latex();
}

SheetText::Sentence statement(const ExactEntries &e)
{
    SentenceStatementSetter setter;
    statementSentence(e, setter);
    return std::move(setter).sentence();
}

SheetText::Sentence sheetIntroduction()
{
    using namespace SheetText;
    namespace N = SheetText::Names;
    // The answers count points on the opposite nappe: the sheet says first
    // that the surface goes on beyond S and beyond its base.
    return {
        {words(QStringLiteral("L'espace est muni d'un repère orthonormé. Dans chaque exercice, on considère un cône "
                              "de révolution, de sommet ")),
         math(N::letterS), words(QStringLiteral(", dont la base a pour centre ")), math(N::letterT),
         words(QStringLiteral(", et la droite ")), math(N::line),
         words(QStringLiteral(". La surface conique est double et illimitée\u00A0: ses deux nappes se rejoignent en ")),
         math(N::letterS), words(QStringLiteral(", la nappe de la base, qui contient ")), math(N::letterT),
         words(QStringLiteral(", et la nappe opposée."))}};
}
