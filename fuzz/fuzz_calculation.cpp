// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the whole calculation: thirteen arbitrary entry texts, then the cone
// equation and, when it succeeds, the intersection and the verification, in a
// French and in an English locale, from an empty calculation state and from one
// left by an earlier calculation.
//
// Properties, for any input:
// - each computation either throws CalcError, leaving the calculation state
//   exactly as it was (numbers bit for bit) and worded for the user in a
//   sentence that quotes at most `quotedLength` characters of an entry, or
//   succeeds;
// - after success, the sixteen texts of the equation window and the six of
//   the intersection window are never empty, "inf" or "nan"; each is a number
//   text that reads back, one of the twelve status texts, or an entry text
//   copied exactly as typed;
// - the intersection run twice on the same state gives the same texts and
//   the same state;
// - the verification reads the entries the cone equation read, throws
//   nothing (but the worded CalcError of an entry of more than
//   `mostExactDigits` digits), finds 0, 1 or 2 points as its kind says (none on a line that lies
//   on the cone), judges at most the two shown points, and its text has neither
//   "inf" nor "nan";
// - where the angle gives exact values, they and the verification agree: the
//   same degenerate input, the same kind, the same points in the same order
//   (the exact ones evaluated at 128 bits, the verification's read from their
//   15 correctly rounded digits);
// - the worked solution reads the same entries, throws nothing, ends on the
//   verification's kind, degenerate input and sentence with its points in the
//   same order and the same 15 digits (a minus sign U+2212 for the windows'
//   hyphen), and its text and LaTeX have neither "inf" nor "nan", the LaTeX no
//   "+ -"; entries of a thousand digits and huge exponents included, which
//   is where its rising precision is tried.
//
// The input is UTF-8 text, one entry a line, in the order of `entryFields`
// (the input window's, top to bottom); missing lines are empty entries.

#include "calculation/cone_equation.h"
#include "calculation/failure_words.h"
#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "exact/exact.h"
#include "solution/solution.h"
#include "verification/verification.h"
#include "verification/verification_text.h"
#include "fuzz_support.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <cmath>

#include <mpfr.h>

using namespace fuzzing;

namespace {

Entries entriesFrom(const std::uint8_t *data, std::size_t size)
{
    return Entries::fromList(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n'));
}

bool isStatusText(const QString &text)
{
    for (LineCase lineCase : {LineCase::Z, LineCase::Y, LineCase::X}) {
        const StatusTexts &status = statusTexts(lineCase);
        if (text == status.noEquation || text == status.linear || text == status.doubleRoot || text == status.noPoint)
            return true;
    }
    return false;
}

void requireShowable(const QString &text, const char *what)
{
    require(!text.isEmpty(), what, QStringLiteral("empty"));
    for (const char *word : {"inf", "nan", "\u221e"})
        require(!text.contains(QString::fromUtf8(word), Qt::CaseInsensitive), what, text);
}

// A number text that reads back as the number it was written from.
void requireNumberText(const NumberFormat &format, const QString &text, const char *what)
{
    requireShowable(text, what);
    const std::optional<double> back = format.read(text);
    require(back.has_value() && std::isfinite(*back), what, text);
    require(format.write(*back) == text, what, text);
}

void checkEquationTexts(const NumberFormat &format, const CalcState &state, const Entries &typed)
{
    const QStringList texts = equationTexts(state);
    require(texts.size() == 16, "the equation window shows sixteen texts");
    const Value *numbers[] = {&state.CoefX2, &state.CoefY2, &state.CoefZ2, &state.CoefXY, &state.CoefXZ,
                              &state.CoefYZ, &state.CoefX,  &state.CoefY,  &state.CoefZ,  &state.Cst};
    for (int i = 0; i < 10; ++i) {
        require(numbers[i]->isNumber(), "a coefficient is a number");
        requireNumberText(format, texts[i], "a coefficient shows as a number text that reads back");
    }
    const QString apex[] = {typed.XS, typed.YS, typed.ZS};
    for (int i = 0; i < 3; ++i) {
        requireShowable(texts[10 + i], "the apex shows as typed");
        require(texts[10 + i] == apex[i], "the apex shows exactly as typed", texts[10 + i]);
    }
    for (int i = 13; i < 16; ++i)
        requireNumberText(format, texts[i], "the axis vector shows as number texts that read back");
}

void checkIntersectionTexts(const NumberFormat &format, const IntersectionTexts &texts, const Entries &typed)
{
    for (const QString &text : texts) {
        requireShowable(text, "an intersection text is showable");
        if (isStatusText(text) || text == typed.Ypta || text == typed.Zpta)
            continue;
        requireNumberText(format, text, "an intersection text is a number text, a status text or an entry");
    }
    // A status text fills the second point's three boxes, or all six.
    if (isStatusText(texts[3]))
        require(texts[4] == texts[3] && texts[5] == texts[3], "a status text fills three boxes", texts[3]);
    if (isStatusText(texts[0]))
        require(texts[1] == texts[0] && texts[2] == texts[0] && texts[3] == texts[0],
                "a status text in the first point's boxes fills all six", texts[0]);
}

// The message names what went wrong and quotes no more of an entry than fits.
void requireWords(const CalcError &error, const QLocale &locale)
{
    const FailureMessage message = failureMessage(error, locale);
    require(!message.text.isEmpty() && !message.informativeText.isEmpty(), "a failure is worded", message.text);
    if (error.entry() && !error.text().isEmpty()) {
        const QString quote = quotedEntry(error.text());
        require(message.text.contains(quote), "the message quotes the entry", message.text);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, quote);
        qsizetype count = 0;
        while (characters.toNextBoundary() != -1)
            ++count;
        require(count <= quotedLength + 4, "a quote is at most forty characters between its guillemets", quote);
    }
}

std::size_t pointsOf(Meeting meeting)
{
    switch (meeting) {
    case Meeting::TwoPoints:
        return 2;
    case Meeting::Tangent:
    case Meeting::ParallelToGenerator:
    case Meeting::Apex:
        return 1;
    case Meeting::NoPoint:
    case Meeting::LineOnCone:
        break;
    }
    return 0;
}

// r + s√k to the nearest double, through 128 bits, and how far that may be
// off: r and s√k may cancel.
struct Approximation
{
    double value, error;
};
Approximation approximately(const QuadraticSurd &x)
{
    mpfr_t value, root;
    mpfr_inits2(128, value, root, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_z(root, x.k.get_mpz_t(), MPFR_RNDN);
    mpfr_sqrt(root, root, MPFR_RNDN);
    mpfr_mul_q(root, root, x.s.get_mpq_t(), MPFR_RNDN);
    mpfr_set_q(value, x.r.get_mpq_t(), MPFR_RNDN);
    const double terms = std::fabs(mpfr_get_d(value, MPFR_RNDN)) + std::fabs(mpfr_get_d(root, MPFR_RNDN));
    mpfr_add(value, value, root, MPFR_RNDN);
    const Approximation a{mpfr_get_d(value, MPFR_RNDN), std::ldexp(terms, -120)};
    mpfr_clears(value, root, static_cast<mpfr_ptr>(nullptr));
    return a;
}

void checkAgreement(const Entries &typed, const Verification &v)
{
    const std::optional<ExactSolution> exact = exactSolution(typed);
    if (!exact)
        return;
    require((exact->meeting == LineMeeting::NoAxis) == (v.degenerate == Degenerate::ApexIsBaseCentre),
            "the exact values and the verification agree on the axis", v.text);
    if (exact->meeting == LineMeeting::NoAxis)
        return;
    require((exact->meeting == LineMeeting::NoLine) == (v.degenerate == Degenerate::LinePointsEqual),
            "the exact values and the verification agree on the line", v.text);
    require((exact->meeting == LineMeeting::LineOnSurface) == (v.meeting == Meeting::LineOnCone),
            "the exact values and the verification agree on a line on the cone", v.text);
    require(exact->points.size() == v.points.size(), "the exact values and the verification find as many points",
            v.text);
    for (std::size_t i = 0; i < v.points.size(); ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            const Approximation x = approximately(exact->points[i][j]);
            const double shown = v.points[i].at[j];
            if (!std::isfinite(x.value) || !std::isfinite(x.error) || std::fabs(x.value) > 1e300
                || (x.value != 0 && std::fabs(x.value) < 1e-300))
                continue; // beyond what a double tells apart
            if (exact->points[i][j].r == 0 && exact->points[i][j].s == 0)
                require(shown == 0, "an exact 0 is 0 in the verification", v.text);
            require(std::fabs(shown - x.value) <= 1e-14 * std::fabs(x.value) + x.error,
                    "the exact values and the verification give the same points", v.text);
        }
}

void checkSolution(const Entries &typed, const Verification &v)
{
    Solution::WorkedSolution s;
    try {
        s = Solution::workedSolution(typed);
    } catch (const CalcError &error) {
        fail("the solution reads the entries the cone equation read", error.text());
    }
    const QString text = Solution::solutionText(s), latex = Solution::solutionLatex(s);
    // On paper, with as many decimals as the entries' length chooses.
    const Solution::Presentation paper{true, int(typed.toList().join(QString()).size() % 16)};
    const QString onPaper = Solution::solutionText(s, QLocale(), paper);
    requireShowable(onPaper, "the solution's text on paper is showable");
    require(!onPaper.contains(QStringLiteral("fenêtre")), "no word of the program on paper", onPaper);
    requireShowable(Solution::solutionLatex(s, QLocale(), paper), "the solution's LaTeX on paper is showable");
    requireShowable(text, "the solution's text is showable");
    requireShowable(latex, "the solution's LaTeX is showable");
    require(!latex.contains(QStringLiteral("+ -")), "no + - in the solution's LaTeX", latex);
    require(s.degenerate == v.degenerate, "the solution and the verification agree on the input", text);
    require(s.meeting == v.meeting, "the solution and the verification agree on the kind", text);
    require(text.contains(v.meetingSentence), "the solution ends on the verification's sentence", text);
    require(s.points.size() == v.points.size(), "the solution and the verification find as many points", text);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        require(Wording::nappeWords(s.points[i].truePoint, s.meeting) == Wording::nappeWords(v.points[i], v.meeting),
                "the solution and the verification agree on the nappe", text);
        for (std::size_t j = 0; j < 3; ++j) {
            const Solution::Number &x = s.points[i].decimals ? (*s.points[i].decimals)[j] : s.points[i].at[j];
            if (!x.isApproximate())
                continue; // an exact value, which the exact values' agreement covers
            require(Solution::numberText(x, QLocale()).replace(QChar(0x2212), u'-')
                        == QString(v.points[i].texts[j]).replace(QChar(0x2212), u'-'),
                    "the solution and the verification write the same digits", text);
        }
    }
}

void checkVerification(const Entries &typed, const CalcState &state)
{
    Verification v;
    try {
        v = verify(typed, state);
    } catch (const CalcError &error) {
        // Read exactly, an entry may have more digits than the exact values take.
        if (error.fault() == CalcError::Fault::TooManyDigits) {
            requireWords(error, QLocale());
            return;
        }
        fail("the verification reads the entries the cone equation read", error.text());
    }
    requireShowable(v.text, "the verification's text is showable");
    require(!v.meetingSentence.isEmpty() && v.text.split(u'\n').contains(v.meetingSentence),
            "the verification's text holds its sentence", v.text);
    require(v.points.size() <= 2 && v.shown.size() <= 2, "at most two points", v.text);
    const bool defined = v.degenerate != Degenerate::ApexIsBaseCentre && v.degenerate != Degenerate::LinePointsEqual;
    if (defined)
        require(v.points.size() == pointsOf(v.meeting), "as many points as the kind says", v.text);
    else
        require(v.points.empty(), "no point without a cone or a line", v.text);
    for (const TruePoint &p : v.points)
        for (double x : p.at)
            require(std::isfinite(x), "a true point is finite", v.text);
    checkAgreement(typed, v);
    checkSolution(typed, v);
}

void run(const QLocale &locale, const CalcState &start, const Entries &typed)
{
    QLocale::setDefault(locale);
    const NumberFormat format;
    CalcState state = start;
    try {
        ComputeConeEquation(typed, state);
    } catch (const CalcError &error) {
        require(state == start, "a failed cone equation leaves the state as it was");
        requireWords(error, locale);
        return;
    }
    checkEquationTexts(format, state, typed);
    checkVerification(typed, state);

    const CalcState afterEquation = state;
    IntersectionTexts texts;
    try {
        texts = ComputeIntersection(state);
    } catch (const CalcError &error) {
        require(state == afterEquation, "a failed intersection leaves the state as it was");
        requireWords(error, locale);
        return;
    }
    checkIntersectionTexts(format, texts, typed);

    CalcState again = state;
    const IntersectionTexts textsAgain = ComputeIntersection(again);
    require(textsAgain == texts && again == state, "the intersection run twice gives the same texts and state");
}

// The state an earlier calculation leaves: entries as texts, results as numbers.
CalcState earlierCalculation(const QLocale &locale)
{
    QLocale::setDefault(locale);
    const QString half = QStringLiteral("1") + locale.decimalPoint() + QStringLiteral("50");
    CalcState state;
    ComputeConeEquation(Entries{"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", half}, state);
    ComputeIntersection(state);
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const CalcState frenchEarlier = earlierCalculation(french());
    static const CalcState englishEarlier = earlierCalculation(english());

    const Entries typed = entriesFrom(data, size);
    for (const QLocale *locale : {&french(), &english()}) {
        run(*locale, CalcState(), typed);
        run(*locale, locale == &french() ? frenchEarlier : englishEarlier, typed);
    }
    return 0;
}
