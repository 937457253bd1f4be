// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/answer_check.h"

#include "answers/answer_error.h"
#include "answers/answer_reader.h"
#include "answers/certain_real.h"
#include "answers/cone_algebra.h"
#include "answers/point_pairing.h"
#include "answers/rounded_cone.h"
#include "answers/surd_arithmetic.h"
#include "answers/verdict_words.h"
#include "calculation/calc_error.h"
#include "calculation/failure_words.h"
#include "exact/cone_k.h"
#include "exact/decimal_rounding.h"
#include "exact/exact.h"
#include "exact/exact_decimal.h"
#include "exact/exact_geometry.h"
#include "solution/solution.h"
#include "solution/solution_number.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ConeAlgebra;
using namespace VerdictWords;

namespace {

// Judges typed answers about a cone and a line: the cone's equation, the number of common points
// and the points themselves. The ConeCase constructor computes the true values and a stock of
// wrong cones and wrong points, each with its sentence; its const methods then compare a typed
// equation or point with the truth first and with those mistakes next. Where cos²α is rational the
// equation is compared exactly; elsewhere makeRounded() prepares the case and typed decimals are
// fitted to the true values. Intersections are computed through t in A + t·AB, whichever way the
// line was written. AnswerChecker holds one ConeCase and forwards to it; unreadable texts, and
// entries with no cone or no line, end in an AnswerError.
struct MistakenCone
{
    Mistake kind = Mistake::None;
    QString sentence;
    Quadric quadric;
};

struct CandidatePoint
{
    Mistake kind = Mistake::None;
    QString sentence;
    RealPoint point;
};

// The answer and the term start empty here: the callers that know them fill them in afterwards.
AnswerJudgement judged(Verdict verdict, Mistake mistake = Mistake::None, const QString &sentence = {})
{
    return {verdict, 0, mistake, sentence, {}, {}};
}

AnswerJudgement rounded(int places, const QString &sentence)
{
    return {Verdict::Rounded, places, Mistake::None, sentence, {}, {}};
}

// The most places after a decimal mark among the numbers of a typed text.
int mostPlaces(QStringView text)
{
    int most = 0;
    // Starts at 1 because a mark counts only after a digit. "12,50x² + 3.125y" gives 3, while ",5"
    // and a mark with no digit after it add nothing.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if ((text[i] != u',' && text[i] != u'.') || !text[i - 1].isDigit())
            continue;
        int n = 0;
        while (i + 1 + n < text.size() && text[i + 1 + n].isDigit())
            ++n;
        most = std::max(most, n);
    }
    return most;
}

} // namespace

// Everything the answers are checked against, computed once per case.
class ConeCase
{
public:
    // The order matters: the worked solution is read first, since the fallbacks below look at what
    // it left at zero, and the lines that divide by u² or by AB come after the two tests for zero
    // vectors.
    ConeCase(const Entries &typed, const QLocale &locale)
        : m_locale(locale)
    {
        try {
            m_entries = readExactEntries(typed, locale);
            m_texts = exactValues(typed, locale);
            takeFromSolution(Solution::workedSolution(typed, locale));
        } catch (const CalcError &error) {
            const FailureMessage message = failureMessage(error, locale);
            throw AnswerError(message.text + u' ' + message.informativeText);
        }
        const ExactEntries &e = m_entries;
        m_u = e.T - e.S;
        m_d = e.B - e.A;
        // u² is a divisor later, in judgeEquation() for instance, so S = T has to stop here.
        if (isZero(m_u))
            throw AnswerError(QStringLiteral("le centre de la base est le sommet : il n'y a pas de cône."));
        if (isZero(m_d))
            throw AnswerError(QStringLiteral("les points A et B sont confondus : il n'y a pas de droite."));
        // Still zero when the worked solution has no axis step: ST then serves as its u.
        if (isZero(m_axis))
            m_axis = m_u;
        // Likewise for the line: with no line step, v is AB itself and the scale is 1.
        if (isZero(m_v)) {
            m_v = m_d;
            m_vScale = 1;
        }
        // The last two numbers of each entry are α and β, which turn the t of A + t·AB into the
        // parameter of that way of writing the line. From B it is t − 1, and along v, where AB =
        // s·v, it is multiplied by s. With AB = (2 ; 4 ; 6), v = (1 ; 2 ; 3) and s = 2, the root t
        // = 1/2 becomes 1 from A along v and −2 + 2 × 1/2 = −1 from B along v.
        m_parametrisations = {{false, true, 0, m_vScale}, {true, true, -m_vScale, m_vScale}};
        // With a scale of 1, v and AB are the same vector and these two entries would repeat the
        // first two.
        if (m_vScale != 1) {
            m_parametrisations.push_back({false, false, 0, 1});
            m_parametrisations.push_back({true, false, -1, 1});
        }
        m_theta = reducedAngle(e.angle);
        m_u2 = dot(m_u, m_u);
        m_kReal = cosSquaredOfHalf(m_theta);
        const QuadraticSurd u2 = surdOf(m_u2);
        // An angle of 60° gives cos²30° = 3/4 and goes on below; 45° gives cos²22.5° = (2 + √2)/4,
        // irrational, and goes to makeRounded(). On that path m_k, m_wholeFactor and the roots in
        // m_crossing are not filled in, so code shared by both paths must use m_kReal, m_roots and
        // m_points.
        if (!m_kReal.isExact() || !m_kReal.exact().isRational()) {
            makeRounded();
            return;
        }
        m_k = m_kReal.exact();
        m_truth = coneQuadric(e.S, m_u, m_k, u2);
        std::array<mpq_class, 10> rational;
        // The rational part is the whole coefficient here: the apex, the axis, cos²α and u² are
        // all rational.
        for (std::size_t i = 0; i < 10; ++i)
            rational[i] = m_truth[i].r;
        wholeMultiple(rational, m_wholeFactor);
        // The exact values write the first coefficient positive.
        for (const mpq_class &c : rational) {
            if (sgn(c) != 0) {
                if (sgn(c) < 0)
                    m_wholeFactor = -m_wholeFactor;
                break;
            }
        }
        m_crossing = *meet(m_truth, e.A, m_d);
        for (const QuadraticSurd &t : m_crossing.roots) {
            m_roots.push_back(Real(t));
            m_points.push_back(realPoint(pointAt(e.A, m_d, t)));
        }
        // Comes last: it compares each mistaken cone with m_truth and each candidate with
        // m_points, and takes its wrong roots from m_crossing.
        makeMistakes();
    }

    // Every verdict but Right gets the true equation, so an empty field, a multiple and a
    // shortened equation carry it too.
    AnswerJudgement equation(QStringView text) const
    {
        AnswerJudgement out = judgeEquation(text);
        if (out.verdict != Verdict::Right)
            out.answer = equationAnswer();
        return out;
    }

    // The answer is built from the worked solution's kind of meeting, whereas judgeCount() decides
    // from m_crossing and m_points.
    AnswerJudgement count(QStringView text) const
    {
        AnswerJudgement out = judgeCount(text);
        if (out.verdict != Verdict::Right)
            out.answer = countAnswer(m_meeting, m_theta);
        return out;
    }

    AnswerJudgement judgeEquation(QStringView text) const
    {
        if (text.trimmed().isEmpty())
            return judged(Verdict::Empty);
        const Quadric typed = readEquation(text);
        if (m_rounded)
            return roundedEquation(typed, mostPlaces(text));
        // λ is such that the typed equation is λ times m_truth. If the form with whole
        // coefficients is 3x² + 3y² − z² = 0, then 6x² + 6y² − 2z² = 0 is told that it is
        // multiplied by 2.
        if (const std::optional<QuadraticSurd> lambda = ratio(typed, m_truth)) {
            // As expanded with ST or with the worked solution's u, whole, or
            // divided by u².
            const mpq_class withU = dot(m_axis, m_axis) / m_u2;
            // Replacing ST by u = c·ST multiplies the expanded equation by c², which is what withU
            // holds. Both signs are accepted because the terms may be gathered on either side of
            // the equals sign.
            for (const mpq_class &right : {mpq_class(1), withU, mpq_class(m_wholeFactor), mpq_class(1 / m_u2)}) {
                if (*lambda == surdOf(right) || *lambda == surdOf(-right))
                    return judged(Verdict::Right);
            }
            // Said against the equation with whole coefficients, the one a
            // pupil is asked to simplify to.
            const QString factor = surdText(*lambda / surdOf(m_wholeFactor));
            return judged(Verdict::Multiple, {},
                          QStringLiteral("Votre équation est celle du cône, à coefficients entiers, multipliée "
                                         "par %1 : divisez-la par %1 pour la simplifier.")
                              .arg(factor));
        }
        // Tried before the single wrong coefficient, because a named mistake can also differ from
        // the truth in one term. With the apex at O, a vertical axis and cos²α = 3/4 the cone is
        // 3x² + 3y² − z² = 0; sin²α = 1/4 gives x² + y² − 3z² = 0, which is 3x² + 3y² − 9z² = 0,
        // and only z² differs. The sentence about sin²α or the angle helps more than one about z².
        for (const MistakenCone &mistake : m_mistakes) {
            if (ratio(typed, mistake.quadric))
                return judged(Verdict::Wrong, mistake.kind, mistake.sentence);
        }
        if (const std::optional<std::size_t> wrong = oneWrongCoefficient(typed, m_truth))
            return oneWrong(*wrong);
        return judged(Verdict::Wrong, {}, notTheCone(typed));
    }

    AnswerJudgement judgeCount(QStringView text) const
    {
        const QString typed = text.trimmed().toString().toLower();
        if (typed.isEmpty())
            return judged(Verdict::Empty);
        // Stays at −1 for an infinite answer, which no number of points can equal.
        int n = -1;
        bool infinite = false;
        if (typed == u"0" || typed == u"1" || typed == u"2")
            n = typed.toInt();
        else if (typed == u"infini" || typed == u"infinité" || typed == u"une infinité" || typed == u"∞")
            infinite = true;
        else
            throw AnswerError(
                (quotable(typed) ? QStringLiteral("« %1 » n'est pas").arg(typed) : QStringLiteral("ce texte n'est pas"))
                + QStringLiteral(" un nombre de points : 0, 1, 2 ou infini."));
        const int truth = int(m_points.size());
        // When the line lies on the cone only an infinite answer is right; otherwise the typed
        // number must equal the number of distinct points kept in m_points.
        if (m_crossing.wholeLine ? infinite : (!infinite && n == truth))
            return judged(Verdict::Right);
        // Said of what was typed, never of the truth: how the line meets the
        // cone would tell the number.
        const QString sentence = infinite
            ? QStringLiteral("Une infinité de points, c'est une équation en t qui se réduit à 0 = 0 : reprenez ses "
                             "coefficients.")
            : QStringLiteral("Le nombre de points est celui des solutions de l'équation en t : regardez son degré, "
                             "puis le signe de Δ.");
        return judged(Verdict::Wrong, Mistake::Count, sentence);
    }

    // Both fields are read before either is judged, so an unreadable second field raises its error
    // even if the first is right. The typed points are then paired with the true ones as a whole,
    // which lets them come in either order, and a last pass hands out the true points for the
    // teacher.
    std::array<AnswerJudgement, 2> points(QStringView first, QStringView second) const
    {
        std::array<std::optional<std::vector<TypedCoordinate>>, 2> typed;
        const QStringView texts[2] = {first, second};
        for (std::size_t i = 0; i < 2; ++i) {
            if (texts[i].trimmed().isEmpty())
                continue;
            try {
                typed[i] = readPoint(texts[i]);
            } catch (const AnswerError &error) {
                // The field's number is put in front here, as the caller cannot tell which of the
                // two texts failed.
                throw AnswerError(QStringLiteral("point %1 : %2").arg(i + 1).arg(error.message()));
            }
        }
        std::array<AnswerJudgement, 2> out;
        // There is no list of true points to pair with on a whole line, so each field is judged
        // alone against the line.
        if (m_crossing.wholeLine) {
            for (std::size_t i = 0; i < 2; ++i) {
                if (typed[i])
                    out[i] = onWholeLine(*typed[i]);
                if (out[i].verdict != Verdict::Right)
                    out[i].answer = QStringLiteral("tout point de la droite (AB), qui est sur le cône : M(t) = %1")
                                        .arg(parametrisationText(m_parametrisations.front(), m_vScale));
            }
            return out;
        }
        const std::size_t n = m_points.size();
        const PointPairing pairing = pairPoints(typed, m_points);
        const std::array<std::vector<CoordinateMatch>, 2> &matches = pairing.matches;
        // best[i] is the index in m_points of the true point that field i stands for, negative
        // when it stands for none; matches[i] holds the field's comparison with each true point,
        // by the same index.
        const std::array<int, 2> &best = pairing.best;
        const int given = int(bool(typed[0])) + int(bool(typed[1]));
        for (std::size_t i = 0; i < 2; ++i) {
            if (!typed[i]) {
                // Nothing said to the pupil: how many fields are due would
                // tell the number of points.
                if (given == 1 && n == 2)
                    out[i] = judged(Verdict::Empty, Mistake::MissingPoint);
                continue;
            }
            if (best[i] >= 0) {
                const RealPoint &p = m_points[std::size_t(best[i])];
                const CoordinateMatch &m = matches[i][std::size_t(best[i])];
                if (m.exact)
                    out[i] = judged(Verdict::Right);
                else
                    out[i] = rounded(m.places, roundedSentence(p[0].isExact() && p[1].isExact() && p[2].isExact()));
                continue;
            }
            // The true point the other field already stands for. wrongPoint() needs it to tell a
            // point given twice from a point that is simply wrong.
            const std::optional<RealPoint> other
                = best[1 - i] >= 0 ? std::optional<RealPoint>(m_points[std::size_t(best[1 - i])]) : std::nullopt;
            out[i] = wrongPoint(*typed[i], other, matches[i]);
        }
        // For the teacher: the true point each field stands for, those
        // typed right or shortened first, the others in order.
        std::vector<bool> taken(n, false);
        // Marks these before any point is handed out. If field 1 is wrong and field 2 holds the
        // first true point, field 1 must be shown the second one; a single pass would show it the
        // first, already given.
        for (std::size_t i = 0; i < 2; ++i)
            if (best[i] >= 0 && typed[i])
                taken[std::size_t(best[i])] = true;
        for (std::size_t i = 0; i < 2; ++i) {
            if (out[i].verdict == Verdict::Right)
                continue;
            if (best[i] >= 0 && typed[i]) {
                out[i].answer = pointText(m_points[std::size_t(best[i])]);
                continue;
            }
            // The point found is marked as taken at once, so two wrong fields are shown two
            // different points.
            const auto free = std::find(taken.begin(), taken.end(), false);
            if (free != taken.end()) {
                *free = true;
                out[i].answer = pointText(m_points[std::size_t(free - taken.begin())]);
            } else if (typed[i]) {
                // No true point is left for this field: the line meets the cone nowhere, or a
                // point was typed where the others use them all. An empty field gets no answer in
                // that case.
                out[i].answer = n == 0 ? QStringLiteral("aucun : la droite ne rencontre le cône en aucun point")
                                       : QStringLiteral("aucun autre point");
            }
        }
        return out;
    }

    std::optional<ExactAnswers> exactAnswers() const
    {
        // The equation and roots handed over must be exact, which this path does not guarantee.
        if (m_rounded)
            return std::nullopt;
        ExactAnswers out;
        out.equation = m_truth;
        for (const MistakenCone &mistake : m_mistakes) {
            ExactMistake m{mistake.kind, mistake.sentence, mistake.quadric, std::nullopt};
            // The mistake's points stay absent when no intersection can be computed or the whole
            // line lies on the mistaken cone. An empty list means something else: that cone and
            // the line have no common point.
            if (const std::optional<Crossing> wrong = meet(mistake.quadric, m_entries.A, m_d);
                wrong && !wrong->wholeLine) {
                m.points.emplace();
                for (const QuadraticSurd &t : wrong->roots)
                    m.points->push_back(pointAt(m_entries.A, m_d, t));
            }
            out.mistakes.push_back(std::move(m));
        }
        out.wholeLine = m_crossing.wholeLine;
        const Parametrisation &line = m_parametrisations.front();
        for (const QuadraticSurd &t : m_crossing.roots) {
            out.points.push_back(pointAt(m_entries.A, m_d, t));
            out.oppositeRoots.push_back(pointAt(m_entries.A, m_d, -t));
            // Expressed in the first way of writing the line, from A along v: with AB = 2·v, the
            // root 1/2 is given as 1.
            out.parameters.push_back(surdOf(line.alpha) + surdOf(line.beta) * t);
        }
        return out;
    }

private:
    QString pointText(const RealPoint &p) const
    {
        return QStringLiteral("(%1 ; %2 ; %3)")
            .arg(realText(p[0], m_locale), realText(p[1], m_locale), realText(p[2], m_locale));
    }

    // α + β·t as a Real. β must not be zero, because the equality test below divides by it.
    static Real affineOf(const mpq_class &alpha, const mpq_class &beta, const Real &t)
    {
        if (t.isExact())
            return Real(surdOf(alpha) + surdOf(beta) * t.exact());
        // Captures copies, not references: the function is evaluated later, at whatever precision
        // a comparison asks for, when the arguments are gone.
        Real out([alpha, beta, t](mpfr_prec_t bits) { return Ball::affine(alpha, beta, t.ball(bits)); });
        // α + β·t equals v exactly when t equals (v − α)/β, so the question is passed on to t's
        // own test. For 2 − t and v = 5/2 it asks whether t is −1/2. A value the surd arithmetic
        // refuses counts as not equal.
        if (t.equals)
            out.equals = [alpha, beta, isT = t.equals](const QuadraticSurd &v) {
                try {
                    return isT((v - surdOf(alpha)) / surdOf(beta));
                } catch (const AnswerError &) {
                    return false;
                }
            };
        return out;
    }

    static Real parameterOf(const Parametrisation &line, const Real &t) { return affineOf(line.alpha, line.beta, t); }

    QString equationAnswer() const
    {
        const QString equation = lowerUnknowns(m_texts.equation);
        // A rational cos²α needs no explanation; otherwise its value is written after the
        // equation.
        if (m_kReal.isExact() && m_kReal.exact().isRational())
            return equation;
        return QStringLiteral("%1, avec cos²α %2").arg(equation, equalsText(m_kReal, m_locale));
    }

    // Coefficients that do not go with the others, which are λ times the
    // cone's: λ fixed by two of its non-zero coefficients at least, and six
    // coefficients out of ten agreeing. In rationals where both are, as
    // most typed equations are: the exact fields' arithmetic costs more.
    static std::vector<std::size_t> wrongTerms(const Quadric &typed, const Quadric &truth)
    {
        try {
            if (isRationalQuadric(typed) && isRationalQuadric(truth)) {
                std::array<mpq_class, 10> t, r;
                for (std::size_t i = 0; i < 10; ++i) {
                    t[i] = typed[i].r;
                    r[i] = truth[i].r;
                }
                return wrongTermsOf(t, r);
            }
            return wrongTermsOf(typed, truth);
        } catch (const AnswerError &) {
            // An empty list reads as nothing to say: whatIsWrong() then leaves out its remark on
            // the coefficients.
            return {};
        }
    }

    // Tries as λ the ratio given by each non-zero coefficient of the truth, and keeps the one that
    // most coefficients agree with; on a tie the first found stays. With the truth 3, 3, −1 and
    // seven zeros, and 6, 5, −2 and seven zeros typed, λ = 2 agrees with nine coefficients, two of
    // them non-zero, and leaves the second as wrong.
    template <typename Coefficients>
    static std::vector<std::size_t> wrongTermsOf(const Coefficients &typed, const Coefficients &truth)
    {
        using Number = std::decay_t<decltype(typed[0])>;
        const auto zero = [](const Number &x) {
            if constexpr (std::is_same_v<Number, mpq_class>)
                return sgn(x) == 0;
            else
                return isZero(x);
        };
        std::vector<std::size_t> best;
        // Starting at five makes six the least number that passes the test on agreeing below.
        int bestAgreeing = 5;
        // A coefficient that agrees with one λ gives that λ again.
        std::array<bool, 10> tried{};
        for (std::size_t i = 0; i < 10; ++i) {
            if (tried[i] || zero(truth[i]))
                continue;
            const Number lambda = typed[i] / truth[i];
            // λ = 0 would agree with every term left out of the typed equation, and says nothing
            // about a multiple of the cone.
            if (zero(lambda))
                continue;
            int agreeing = 0, fixing = 0;
            std::vector<std::size_t> wrong;
            // Stops as soon as there are too many wrong terms for this λ to beat the best one so
            // far.
            for (std::size_t j = 0; j < 10 && wrong.size() <= 10 - std::size_t(bestAgreeing); ++j) {
                // GMP's operators return an unevaluated expression; the conversion to Number makes
                // the comparison one between two values of the same type.
                if (typed[j] == Number(lambda * truth[j])) {
                    ++agreeing;
                    if (!zero(truth[j])) {
                        ++fixing;
                        tried[j] = true;
                    }
                } else {
                    wrong.push_back(j);
                }
            }
            // A zero in both equations agrees with any λ, and the coefficient λ comes from agrees
            // by construction. A second non-zero one is therefore needed before λ means anything.
            if (fixing >= 2 && agreeing > bestAgreeing) {
                bestAgreeing = agreeing;
                best = std::move(wrong);
            }
        }
        return best;
    }

    // The ten coefficients are stored in the order x², y², z², xy, xz, yz, x, y, z, constant.
    // Other code that indexes a quadric, or turns an index into an EquationTerm, relies on that
    // order.
    static bool satisfiedAt(const Quadric &q, const Exact3 &p)
    {
        if (!isRationalQuadric(q))
            return isZero(valueAt(q, surdPoint(p)));
        const mpq_class &x = p[0], &y = p[1], &z = p[2];
        return sgn(q[0].r * x * x + q[1].r * y * y + q[2].r * z * z + q[3].r * x * y + q[4].r * x * z + q[5].r * y * z
                   + q[6].r * x + q[7].r * y + q[8].r * z + q[9].r)
            == 0;
    }

    // What an exactly typed equation that is not the cone's gets wrong,
    // where it can be said without the equation.
    QStringList whatIsWrong(const Quadric &typed) const
    {
        // Each remark stands by itself: when the surd arithmetic fails on the apex test, that
        // remark is left out and the next is still tried.
        QStringList said;
        try {
            if (!satisfiedAt(typed, m_entries.S))
                said << QStringLiteral("elle n'est pas vérifiée par le sommet S, qui est sur le cône (remplacez x, y "
                                       "et z par ses coordonnées)");
        } catch (const AnswerError &) {
        }
        // m_truth is filled only where cos²α is exact, so this guard must stay in front of any
        // comparison with it.
        if (m_kReal.isExact()) {
            const std::vector<std::size_t> wrong = wrongTerms(typed, m_truth);
            // A single wrong term is left to oneWrong(), which has its own sentence. Here the last
            // name is taken off the list so that it can follow "et".
            if (wrong.size() >= 2) {
                QStringList names;
                for (const std::size_t i : wrong)
                    names << QStringLiteral("du ") + termName(EquationTerm(i));
                const QString last = names.takeLast();
                said << QStringLiteral("les coefficients %1 et %2 ne vont pas avec les autres, qui sont ceux du cône "
                                       "à un facteur près")
                            .arg(names.join(QStringLiteral(", ")), last);
            }
        }
        return said;
    }

    QString notTheCone(const Quadric &typed) const
    {
        const QStringList said = whatIsWrong(typed);
        if (said.isEmpty())
            return QStringLiteral("Ce n'est pas l'équation du cône : partez de (SM⃗·u⃗)² = cos²α × SM² × u² et "
                                  "développez-la terme à terme.");
        return QStringLiteral("Ce n'est pas l'équation du cône : ") + said.join(QStringLiteral(" ; ")) + u'.';
    }

    // The index is converted straight to an EquationTerm, so the enumeration must keep the order
    // of the coefficients.
    AnswerJudgement oneWrong(std::size_t wrong) const
    {
        AnswerJudgement out = judged(Verdict::Wrong, Mistake::Coefficient,
                                     QStringLiteral("Un seul coefficient est faux, celui du %1 : les autres sont "
                                                    "justes, reprenez le calcul de celui-là.")
                                         .arg(termName(EquationTerm(wrong))));
        out.term = EquationTerm(wrong);
        return out;
    }

    // Goes from the strictest test to the loosest: exactly on the line, then exact but off it,
    // then decimals that some point of the line shortens to. The coordinates are indexed only once
    // there are known to be three.
    AnswerJudgement onWholeLine(const std::vector<TypedCoordinate> &typed) const
    {
        if (typed.size() == 3) {
            // Decimals that are exactly a point of the line are that point.
            const SurdPoint p = {typed[0].value, typed[1].value, typed[2].value};
            if (onLine(p))
                return judged(Verdict::Right);
            if (allExact(typed))
                return judged(Verdict::Wrong, Mistake::OffLine, offLineSentence());
            if (const std::optional<int> places = roundedOnLine(typed))
                return rounded(*places, roundedSentence(true));
            return judged(Verdict::Wrong, {},
                          QStringLiteral("Ce point n'est pas sur la droite (AB), et ses coordonnées ne sont pas celles "
                                         "d'un de ses points arrondies, ou tronquées, aux décimales tapées."));
        }
        return judged(Verdict::Wrong, {}, threeCoordinatesSentence());
    }

    // Whether some point M(t) of the line, its coordinates shortened the
    // same way to the places typed, gives the typed decimals: the values of
    // t each coordinate allows, intersected. The fewest places typed.
    std::optional<int> roundedOnLine(const std::vector<TypedCoordinate> &typed) const
    {
        // The values of t still allowed. A bound with no value means that no coordinate has
        // limited that side yet; an open bound is itself excluded.
        struct Span
        {
            std::optional<mpq_class> low, high;
            bool lowOpen = false, highOpen = false;
        };
        // An exact coordinate that moves along the line fixes t: the others
        // are then that point's, shortened.
        for (std::size_t i = 0; i < 3; ++i) {
            if (typed[i].places > 0 || sgn(m_d[i]) == 0)
                continue;
            try {
                const QuadraticSurd t = (typed[i].value - surdOf(m_entries.A[i])) / surdOf(m_d[i]);
                const CoordinateMatch m = matchPoint(typed, realPoint(pointAt(m_entries.A, m_d, t)));
                // An exact match is not expected here, since onWholeLine() has already tested the
                // typed values as they stand. A t fixed by one exact coordinate leaves no other
                // point to try, hence the return after the first such coordinate whether it
                // matched or not.
                if (m.matches && !m.exact)
                    return m.places;
            } catch (const AnswerError &) {
            }
            return std::nullopt;
        }
        int fewest = 0;
        for (const TypedCoordinate &c : typed) {
            // Zero stands for none found yet. After the loop above, a coordinate with no decimals
            // is one that does not move along the line.
            if (c.places > 0)
                fewest = fewest == 0 ? c.places : std::min(fewest, c.places);
            else if (!c.value.isRational())
                return std::nullopt; // a root where the line does not move: not its coordinate
        }
        // Each way of shortening is tried over all three coordinates, so a point rounded in x and
        // cut in y is not accepted. With A = O, AB = (1 ; 2 ; 0) and (0,3 ; 0,7 ; 0) typed,
        // rounding allows t in [0,25 ; 0,35) from x and [0,325 ; 0,375) from y; they share [0,325
        // ; 0,35), which contains 1/3, so the answer is one place.
        for (const Shortening how : {Shortening::Rounded, Shortening::Cut}) {
            Span t;
            bool possible = true;
            for (std::size_t i = 0; i < 3 && possible; ++i) {
                const mpq_class v = typed[i].value.r, A = m_entries.A[i], d = m_d[i];
                // The values x of the coordinate that the typed one allows.
                mpq_class low = v, high = v;
                bool lowOpen = false, highOpen = false;
                if (typed[i].places > 0) {
                    const mpq_class unit = powerOfTen(-typed[i].places);
                    // The interval is closed on the side that still gives the typed digits.
                    // Rounded to one place, 0,3 stands for [0,25 ; 0,35) and −0,3 for (−0,35 ;
                    // −0,25]; around 0 both ends are open, as ±0,05 rounds to ±0,1.
                    if (how == Shortening::Rounded) {
                        // A tie away from zero.
                        low = v - unit / 2;
                        high = v + unit / 2;
                        lowOpen = sgn(v) <= 0;
                        highOpen = sgn(v) >= 0;
                    } else if (sgn(v) > 0) {
                        // Cutting moves towards zero, so a positive value comes from [v ; v +
                        // unit) and a negative one from (v − unit ; v].
                        high = v + unit;
                        highOpen = true;
                    } else if (sgn(v) < 0) {
                        low = v - unit;
                        lowOpen = true;
                    } else {
                        // Zero is reached from both sides when digits are cut: with one place,
                        // everything strictly between −0,1 and 0,1.
                        low = -unit;
                        high = unit;
                        lowOpen = highOpen = true;
                    }
                }
                // This coordinate is the same for every t: it puts no bound on t, but the constant
                // A must itself lie in the interval.
                if (sgn(d) == 0) {
                    possible = (low < A || (low == A && !lowOpen)) && (A < high || (A == high && !highOpen));
                    continue;
                }
                mpq_class tLow = (low - A) / d, tHigh = (high - A) / d;
                // Dividing by a negative number reverses the interval, and each open mark has to
                // move with its own bound.
                if (sgn(d) < 0) {
                    std::swap(tLow, tHigh);
                    std::swap(lowOpen, highOpen);
                }
                // Keeps the tighter of two lower bounds; when they are equal the open one wins, as
                // it excludes a value the other allows. The upper bound below works the same way.
                if (!t.low || tLow > *t.low || (tLow == *t.low && lowOpen)) {
                    t.low = tLow;
                    t.lowOpen = lowOpen;
                }
                if (!t.high || tHigh < *t.high || (tHigh == *t.high && highOpen)) {
                    t.high = tHigh;
                    t.highOpen = highOpen;
                }
                // A single value of t is enough, provided that neither bound excludes it.
                possible = *t.low < *t.high || (*t.low == *t.high && !t.lowOpen && !t.highOpen);
            }
            if (possible)
                return fewest;
        }
        return std::nullopt;
    }

    bool onLine(const SurdPoint &p) const
    {
        try {
            // (P − A) × AB = 0.
            const SurdPoint v
                = {p[0] - surdOf(m_entries.A[0]), p[1] - surdOf(m_entries.A[1]), p[2] - surdOf(m_entries.A[2])};
            const SurdPoint d = surdPoint(m_d);
            return isZero(v[1] * d[2] - v[2] * d[1]) && isZero(v[2] * d[0] - v[0] * d[2])
                && isZero(v[0] * d[1] - v[1] * d[0]);
        } catch (const AnswerError &) {
            // When the surd arithmetic cannot combine the coordinates, the point is reported as
            // not exactly on the line.
            return false;
        }
    }

    // Finds the reason to give for a point paired with no true one. The tests go from the most
    // precise reason to the vaguest, and the first that applies is returned, so their order
    // decides which sentence is shown.
    AnswerJudgement wrongPoint(const std::vector<TypedCoordinate> &typed, const std::optional<RealPoint> &other,
                               const std::vector<CoordinateMatch> &againstTruth) const
    {
        if (typed.size() == 1) {
            // A lone number is compared with every root under every way of writing the line, so
            // the sentence can quote the representation the typed value belongs to.
            for (const Parametrisation &line : m_parametrisations) {
                for (const Real &t : m_roots) {
                    if (matchCoordinate(typed[0], parameterOf(line, t)).matches)
                        return judged(Verdict::Wrong, Mistake::TValues,
                                      QStringLiteral("Vous avez donné la valeur de t d'un point d'intersection, avec "
                                                     "M(t) = %1, au lieu de ses coordonnées : remplacez t dans M(t).")
                                          .arg(parametrisationText(line, m_vScale)));
                }
            }
            return judged(Verdict::Wrong, {}, threeCoordinatesSentence());
        }
        // Comes before the named mistakes: a point that may yet be right to its last digit must
        // not be called a mistake.
        for (const CoordinateMatch &m : againstTruth) {
            if (m.unknown)
                return judged(Verdict::Wrong, Mistake::Undecided,
                              QStringLiteral("Ce point ne peut pas être jugé à ses derniers chiffres : la vraie "
                                             "valeur est trop près d'une limite d'arrondi pour décider s'ils sont "
                                             "justes ; tapez une décimale de plus ou de moins."));
        }
        if (other && matchPoint(typed, *other).matches)
            return judged(Verdict::Wrong, Mistake::Count,
                          QStringLiteral("Vous avez donné deux fois le même point : chaque point d'intersection "
                                         "se donne une fois."));
        // The first match wins, so the order in which the candidates were added settles which
        // sentence is used when two mistakes give points that look alike at the typed places.
        for (const CandidatePoint &candidate : m_candidates) {
            if (matchPoint(typed, candidate.point).matches)
                return judged(Verdict::Wrong, candidate.kind, candidate.sentence);
        }
        // Decimals that stand for a shortened value prove nothing about the line, so only exact
        // coordinates are tested. A point found on the line here has matched no true point, hence
        // it is off the cone.
        if (allExact(typed)) {
            const SurdPoint p = {typed[0].value, typed[1].value, typed[2].value};
            if (!onLine(p))
                return judged(Verdict::Wrong, Mistake::OffLine, offLineSentence());
            return judged(Verdict::Wrong, Mistake::OffCone,
                          QStringLiteral("Ce point est sur la droite (AB) mais pas sur le cône : ses coordonnées ne "
                                         "vérifient pas l'équation du cône ; reprenez l'équation en t et ses "
                                         "solutions."));
        }
        return judged(Verdict::Wrong, {},
                      QStringLiteral("Ce n'est pas un point d'intersection : ses coordonnées ne sont celles d'aucun, "
                                     "ni arrondies ni tronquées aux décimales tapées ; remplacez-les dans la "
                                     "représentation paramétrique de la droite, puis dans l'équation du cône."));
    }

    // Here c stands where cos²α should be and w where u² should be. A mistake whose equation the
    // surd arithmetic cannot write is dropped without an error.
    void addMistake(Mistake code, const QString &sentence, const Exact3 &apex, const Exact3 &axis,
                    const QuadraticSurd &c, const QuadraticSurd &w)
    {
        try {
            const Quadric q = coneQuadric(apex, axis, c, w);
            // A mistake that gives the right cone, or no equation at all, is
            // no mistake to name.
            if (isZero(q) || (!m_rounded && ratio(q, m_truth)))
                return;
            // Two mistakes can give the same cone, and the first one added keeps its sentence: the
            // order of recipes() is therefore an order of priority.
            for (const MistakenCone &known : m_mistakes)
                if (ratio(q, known.quadric))
                    return;
            m_mistakes.push_back({code, sentence, q});
        } catch (const AnswerError &) {
        }
    }

    // The mistakes of the equation: each as the factor c that replaces
    // cos²α, the factor w that replaces u², and the apex.
    struct MistakeRecipe
    {
        Mistake kind = Mistake::None;
        QString sentence;
        Exact3 apex;
        Real c;
        std::optional<QuadraticSurd> w; // u², 1 or ‖u‖ (a root unless u² is a square)
        Exact3 axis; // u or ST: where w is not u², the two give two cones
    };

    // Lists the mistakes as numbers to put into the cone's equation. For an angle of 60°, cos²α =
    // 3/4, and c becomes 1/4 for the total angle, √3/2 for the cosine not squared, 1/4 for sin²α
    // and 1/3 for tan²α. The total angle and sin²α give the same cone there, and addMistake()
    // keeps the total angle, which is listed first.
    std::vector<MistakeRecipe> recipes() const
    {
        const ExactEntries &e = m_entries;
        const QuadraticSurd u2 = surdOf(m_u2);
        // The angle as typed when it is a turn or less, as a pupil reads it
        // on the sheet; cos² takes the same value at the reduced one.
        const mpq_class named = sgn(e.angle) >= 0 && e.angle <= 360 ? e.angle : m_theta;
        const QString half = surdText(surdOf(named / 2)), total = surdText(surdOf(named));
        const QString kText = equalsText(m_kReal, m_locale);
        const Real &k = m_kReal;
        std::vector<MistakeRecipe> out;
        const mpq_class theta = m_theta;
        // cos²θ = cos² of half of 2θ.
        out.push_back(
            {Mistake::TotalAngle,
             QStringLiteral("Vous avez pris l'angle total pour le demi-angle : α = %1°, pas %2°.").arg(half, total),
             e.S, cosSquaredOfHalf(reducedAngle(2 * theta)), u2, m_u});
        // cos α with α = θ/2 in [0; 90]: √k.
        out.push_back({Mistake::CosNotSquared,
                       QStringLiteral("Vous avez écrit cos α au lieu de cos²α : l'équation est "
                                      "(SM⃗·u⃗)² = cos²α × SM² × u², avec cos²α %1.")
                           .arg(kText),
                       e.S, realFrom(cosDegrees(theta / 2), [k](mpfr_prec_t bits) { return sqrt(k.ball(bits)); }), u2,
                       m_u});
        // Empty when cos²α has no exact form. The values derived from it below then exist only as
        // enclosures computed at a requested precision.
        const std::optional<QuadraticSurd> kExact
            = k.isExact() ? std::optional<QuadraticSurd>(k.exact()) : std::nullopt;
        out.push_back({Mistake::SinSquared,
                       QStringLiteral("Vous avez pris sin²α au lieu de cos²α : α est l'angle entre l'axe et une "
                                      "génératrice, et c'est son cosinus qui entre dans (SM⃗·u⃗)² = cos²α × SM² × u², "
                                      "avec cos²α %1.")
                           .arg(kText),
                       e.S,
                       realFrom(kExact ? std::optional<QuadraticSurd>(surdOf(1) - *kExact) : std::nullopt,
                                [k](mpfr_prec_t bits) { return Ball(mpq_class(1), bits) - k.ball(bits); }),
                       u2, m_u});
        // At 180° cos²α is zero and tan²α has no value, so this mistake is not listed.
        if (!(kExact && isZero(*kExact))) {
            std::optional<QuadraticSurd> tan2;
            if (kExact)
                tan2 = (surdOf(1) - *kExact) / *kExact;
            out.push_back({Mistake::TanSquared,
                           QStringLiteral("Vous avez pris tan²α au lieu de cos²α : l'équation est "
                                          "(SM⃗·u⃗)² = cos²α × SM² × u², avec cos²α %1.")
                               .arg(kText),
                           e.S,
                           realFrom(tan2,
                                    [k](mpfr_prec_t bits) {
                                        const Ball kb = k.ball(bits);
                                        return (Ball(mpq_class(1), bits) - kb) / kb;
                                    }),
                           u2, m_u});
        }
        // Adding the coordinates of S amounts to placing the apex at −S. With S at the origin
        // nothing changes, and the users of this list discard the entry.
        out.push_back({Mistake::ApexSign,
                       QStringLiteral("Erreur de signe avec le sommet : vous avez ajouté ses coordonnées au lieu de "
                                      "les retrancher ; SM⃗ = M − S, ses coordonnées sont x, y et z moins celles de "
                                      "S."),
                       Exact3{-e.S[0], -e.S[1], -e.S[2]}, k, u2, m_u});
        // The worked solution's u first, then ST, which a pupil may take.
        std::vector<Exact3> axes{m_axis};
        if (m_axis != m_u)
            axes.push_back(m_u);
        for (const Exact3 &axis : axes) {
            const mpq_class axis2 = dot(axis, axis);
            out.push_back({Mistake::USquaredForgotten,
                           QStringLiteral("Vous avez oublié u² : l'équation est (SM⃗·u⃗)² = cos²α × SM² × u², avec "
                                          "%1 et u² = %2.")
                               .arg(axisText(axis, m_u), surdText(surdOf(axis2))),
                           e.S, k, surdOf(1), axis});
            out.push_back({Mistake::NormOfU,
                           QStringLiteral("Vous avez écrit ‖u⃗‖ au lieu de u² : l'équation est (SM⃗·u⃗)² = cos²α × SM² "
                                          "× u², avec %1 et u² = ‖u⃗‖² = %2.")
                               .arg(axisText(axis, m_u), surdText(surdOf(axis2))),
                           e.S, k, surdRoot(axis2), axis});
        }
        out.push_back({Mistake::BaseForApex,
                       QStringLiteral("Vous avez pris le centre de la base T pour le sommet : le vecteur de "
                                      "l'équation est SM⃗, qui part du sommet S."),
                       e.T, k, u2, m_u});
        return out;
    }

    // Fills m_mistakes before the candidates drawn from them. Mistakes with no exact c or w have
    // no exact quadric and are skipped.
    void makeMistakes()
    {
        const ExactEntries &e = m_entries;
        for (const MistakeRecipe &r : recipes()) {
            if (r.c.isExact() && r.w)
                addMistake(r.kind, r.sentence, r.apex, r.axis, r.c.exact(), *r.w);
        }

        // The points a wrong root or a mistaken cone gives.
        for (const bool fromB : {false, true})
            for (const QuadraticSurd &t : m_crossing.roots)
                addCandidate(Mistake::RootSign, oppositeRootSentence(fromB),
                             realPoint(pointAt(e.A, m_d, fromB ? surdOf(2) - t : -t)));
        for (const RealPoint &rp : m_points) {
            SurdPoint p = {rp[0].exact(), rp[1].exact(), rp[2].exact()};
            // One or two coordinates with the root's sign changed, the
            // others kept: all three changed is the other point.
            for (int mask = 1; mask < 7; ++mask) {
                // Each of the three bits of the mask stands for a coordinate whose root changes
                // sign.
                SurdPoint mixed = p;
                for (std::size_t i = 0; i < 3; ++i)
                    if (mask & (1 << i))
                        mixed[i] = conjugate(mixed[i]);
                // Conjugating a rational coordinate changes nothing, so some masks give the point
                // back. Others may give the other true point when one coordinate is rational;
                // addCandidate() turns that one away.
                if (!(mixed == p))
                    addCandidate(Mistake::RootSign, mixedSignSentence(), realPoint(mixed));
            }
        }
        for (const MistakenCone &mistake : m_mistakes)
            addExactCandidates(mistake);
    }

    // The point M(−t) from A is the same whatever the line's direction; from
    // B, M(2 − t) of A + t·AB.
    QString oppositeRootSentence(bool fromB) const
    {
        // The constructor lists the writings along the worked solution's v first, so the sentence
        // quotes v rather than AB.
        for (const Parametrisation &line : m_parametrisations)
            if (line.fromB == fromB)
                return QStringLiteral("Erreur de signe dans t = (−b ± √Δ)/(2a) : votre point est celui de l'opposé "
                                      "d'une racine, avec M(t) = %1.")
                    .arg(parametrisationText(line, m_vScale));
        return {};
    }

    void addExactCandidates(const MistakenCone &mistake)
    {
        const std::optional<Crossing> wrong = meet(mistake.quadric, m_entries.A, m_d);
        // A whole line on the mistaken cone gives no isolated point to recognise.
        if (!wrong || wrong->wholeLine)
            return;
        for (const QuadraticSurd &t : wrong->roots)
            addCandidate(mistake.kind, mistakenConeSentence(mistake.sentence), realPoint(pointAt(m_entries.A, m_d, t)));
    }

    void addCandidate(Mistake code, const QString &sentence, const RealPoint &p)
    {
        // A true point is never a mistake's.
        for (const RealPoint &right : m_points)
            if (sameExactly(right, p))
                return;
        m_candidates.push_back({code, sentence, p});
    }

    // --- Angles whose cos² is irrational ---

    LineOnCone lineOn(const Quadric &U, const Quadric &V) const
    {
        const Exact3 &A = m_entries.A;
        LineOnCone out;
        const auto coefficients = [&](const Quadric &q, mpq_class &a, mpq_class &b, mpq_class &c) {
            // Three values determine the polynomial: f(0) = c, f(1) = a + b + c and f(−1) = a − b
            // + c. For 2t² − 3t + 1 these are 1, 0 and 6, which give a = (0 + 6)/2 − 1 = 2 and b =
            // (0 − 6)/2 = −3.
            const mpq_class f0 = valueAt(q, surdPoint(A)).r, f1 = valueAt(q, pointAt(A, m_d, surdOf(1))).r,
                            fm = valueAt(q, pointAt(A, m_d, surdOf(-1))).r;
            c = f0;
            a = (f1 + fm) / 2 - f0;
            b = (f1 - fm) / 2;
        };
        coefficients(U, out.a0, out.b0, out.c0);
        coefficients(V, out.a1, out.b1, out.c1);
        return out;
    }

    Real coordinateAt(std::size_t i, const Real &t) const
    {
        const mpq_class A = m_entries.A[i], d = m_d[i];
        // A coordinate that does not move along the line stays exact even when t is known only
        // approximately. This return also keeps the equality test below from dividing by zero.
        if (sgn(d) == 0)
            return Real(surdOf(A));
        if (t.isExact())
            return Real(surdOf(A) + surdOf(d) * t.exact());
        Real out([A, d, t](mpfr_prec_t bits) { return Ball::affine(A, d, t.ball(bits)); });
        if (t.equals)
            out.equals = [A, d, isT = t.equals](const QuadraticSurd &v) {
                try {
                    return isT((v - surdOf(A)) / surdOf(d));
                } catch (const AnswerError &) {
                    return false;
                }
            };
        return out;
    }

    RealPoint pointOf(const Real &t) const { return {coordinateAt(0, t), coordinateAt(1, t), coordinateAt(2, t)}; }

    Real negated(const Real &t) const
    {
        if (t.isExact())
            return Real(-t.exact());
        Real out([t](mpfr_prec_t bits) { return -t.ball(bits); });
        if (t.equals)
            out.equals = [isT = t.equals](const QuadraticSurd &v) { return isT(-v); };
        return out;
    }

    // Gathers what is needed to compare a typed equation with one cone, true or mistaken. The
    // factors c and w are merged into the single number m, as the equation depends only on their
    // product.
    RoundedCone roundedCone(Mistake code, const QString &sentence, const Exact3 &apex, const Real &c,
                            const std::optional<QuadraticSurd> &w, const Exact3 &axis) const
    {
        const auto [U, V] = quadricParts(apex, axis);
        const mpq_class axis2 = dot(axis, axis);
        std::optional<QuadraticSurd> exactM;
        if (c.isExact() && w) {
            try {
                exactM = c.exact() * *w;
            } catch (const AnswerError &) {
            }
        }
        // Without an exact product, m is enclosed at the precision asked for. An absent w means
        // that ‖u‖ could not be written as a surd, and its root is then taken from axis².
        Real m = exactM ? Real(*exactM) : Real([c, w, axis2](mpfr_prec_t bits) {
            return c.ball(bits) * (w ? Real(*w).ball(bits) : sqrt(Ball(axis2, bits)));
        });
        RoundedCone cone{code, sentence, apex, U, V, m, c, w, axis, {axis2}, {}, {}};
        // A cone built on ST may have been typed with the worked solution's u, whose square is
        // another number: both are kept as possible values of u².
        if (axis == m_u && m_axis != m_u)
            cone.u2s.push_back(dot(m_axis, m_axis));
        // Turning the cosine into a tangent uses SM² × u² = (SM⃗·u⃗)² + ‖SM⃗ ∧ u⃗‖², which applies
        // only where w really is the square of this axis.
        if (w && *w == surdOf(axis2))
            cone.tan2 = tanSquared(c);
        // Set last, because forms() is given the cone with all the fields above filled in.
        cone.forms = forms(cone);
        return cone;
    }

    void makeRounded()
    {
        // Must be set before addMistake() is called below: it keeps that method from comparing
        // with m_truth, which may be empty here.
        m_rounded = true;
        const ExactEntries &e = m_entries;
        const QuadraticSurd u2 = surdOf(m_u2);
        m_truthCone = roundedCone({}, {}, e.S, m_kReal, u2, m_u);
        // An irrational cos²α can still be exact, (2 + √2)/4 for instance. The true quadric then
        // exists and equations typed with roots can be compared with it.
        if (m_kReal.isExact())
            m_truth = coneQuadric(e.S, m_u, m_kReal.exact(), u2);
        const LineOnCone f = lineOn(m_truthCone.U, m_truthCone.V);
        const std::optional<RoundedRoots> roots = roundedRoots(f, m_truthCone.m);
        // Without a certain number of roots neither the count nor the points could be judged, so
        // the whole case is refused.
        if (!roots)
            throw AnswerError(QStringLiteral("le nombre de points d'intersection ne peut pas être décidé à la "
                                             "précision atteinte."));
        m_crossing.tangent = roots->tangent;
        m_roots = provable(roots->roots, f, m_truthCone.m);
        for (const Real &t : m_roots)
            m_points.push_back(pointOf(t));

        for (const MistakeRecipe &r : recipes()) {
            RoundedCone cone = roundedCone(r.kind, r.sentence, r.apex, r.c, r.w, r.axis);
            // The same cone as the truth is no mistake: at these angles only
            // u² = 1 or an apex at O make one.
            if ((r.kind == Mistake::USquaredForgotten || r.kind == Mistake::NormOfU) && dot(r.axis, r.axis) == 1)
                continue;
            if (r.kind == Mistake::ApexSign && r.apex == e.S)
                continue;
            // A mistake can be rational where the truth is not: at 45° the total angle gives
            // cos²45° = 1/2. The product is passed as c, with 1 for w, and the cone is compared
            // exactly instead of joining m_roundedMistakes.
            if (cone.m.isExact() && cone.m.exact().isRational()) {
                // An exact mistaken cone: exact comparisons and points.
                addMistake(r.kind, r.sentence, r.apex, r.axis, surdOf(cone.m.exact().r), surdOf(1));
                continue;
            }
            // An exact but irrational cone is kept twice: as a quadric for equations typed with
            // roots, and as a rounded cone for those typed with decimals.
            if (cone.m.isExact()) {
                try {
                    const Quadric q = coneQuadric(r.apex, r.axis, cone.m.exact(), surdOf(1));
                    m_mistakes.push_back({r.kind, r.sentence, q});
                } catch (const AnswerError &) {
                }
            }
            const LineOnCone g = lineOn(cone.U, cone.V);
            // When the number of wrong roots cannot be decided, the cone still serves to recognise
            // a typed equation; it only gives no points.
            if (const std::optional<RoundedRoots> wrong = roundedRoots(g, cone.m))
                for (const Real &t : provable(wrong->roots, g, cone.m))
                    addCandidate(r.kind, mistakenConeSentence(r.sentence), pointOf(t));
            m_roundedMistakes.push_back(std::move(cone));
        }
        // The irrational quadrics added above already have their points from the loop; only the
        // rational ones, which left it early, still need them.
        for (const MistakenCone &mistake : m_mistakes)
            if (isRationalQuadric(mistake.quadric))
                addExactCandidates(mistake);

        for (const bool fromB : {false, true})
            for (const Real &t : m_roots)
                addCandidate(Mistake::RootSign, oppositeRootSentence(fromB),
                             pointOf(fromB ? affineOf(2, -1, t) : negated(t)));
        if (m_points.size() == 2) {
            // Coordinates taken from the other root: those that move along
            // the line, some of them but not all.
            std::vector<std::size_t> moving;
            for (std::size_t i = 0; i < 3; ++i)
                if (sgn(m_d[i]) != 0)
                    moving.push_back(i);
            const int full = (1 << moving.size()) - 1;
            for (std::size_t j = 0; j < 2; ++j) {
                // The mask runs over the non-empty, strict subsets of the moving coordinates: all
                // of them together would be the other true point. With one moving coordinate the
                // loop does not run; with three it goes from 1 to 6.
                for (int mask = 1; mask < full; ++mask) {
                    RealPoint mixed = m_points[j];
                    for (std::size_t b = 0; b < moving.size(); ++b)
                        if (mask & (1 << b))
                            mixed[moving[b]] = m_points[1 - j][moving[b]];
                    addCandidate(Mistake::RootSign, mixedSignSentence(), mixed);
                }
            }
        }
    }

    // Tries the truth, exact then shortened, before the mistakes, and a single wrong coefficient
    // last. The number of places is the largest found in the typed text, not one for each
    // coefficient.
    AnswerJudgement roundedEquation(const Quadric &typed, int places) const
    {
        // An equation that comes down to 0 = 0 is refused before any proportionality or fit is
        // looked for.
        if (isZero(typed))
            return judged(Verdict::Wrong, {}, notTheCone(typed, places));
        if (m_kReal.isExact() && ratio(typed, m_truth))
            return judged(Verdict::Right);
        // An answer with no decimal is right only when exactly right, above.
        std::optional<std::array<mpq_class, 10>> T;
        // T stays empty when a root was typed; the search for one wrong coefficient among decimals
        // needs rational values and is skipped then.
        if (isRationalQuadric(typed)) {
            T.emplace();
            for (std::size_t i = 0; i < 10; ++i)
                (*T)[i] = typed[i].r;
        }
        const FitFound found = roundedFit(typed, T, places, m_truthCone);
        switch (found.fit) {
        case Fit::Factor:
            return rounded(places,
                           QStringLiteral("Seul cos²α est approché, dans une équation exacte ; cos²α %1.")
                               .arg(equalsText(m_kReal, m_locale)));
        case Fit::FactorTimesU2:
            // The fit reports which u² was used, ST's or that of the worked solution's u, so the
            // sentence quotes the pupil's own.
            return rounded(
                places,
                QStringLiteral("Seul cos²α × u² est approché, dans une équation exacte ; u² = %1 et cos²α %2.")
                    .arg(surdText(surdOf(found.u2)), equalsText(m_kReal, m_locale)));
        case Fit::TanFactor:
            // tan2 was filled in by roundedCone(), because the true cone is built with u² itself
            // as w.
            return rounded(places,
                           QStringLiteral("Seul tan²α est approché, dans une équation exacte ; tan²α %1.")
                               .arg(equalsText(*m_truthCone.tan2, m_locale)));
        case Fit::Digits:
            return rounded(places,
                           QStringLiteral("Chaque coefficient est approché de la même façon ; cos²α %1.")
                               .arg(equalsText(m_kReal, m_locale)));
        case Fit::None:
            break;
        }
        // The exact mistaken cones come first: proportionality is a stricter test than a fit to
        // the typed decimals.
        for (const MistakenCone &mistake : m_mistakes)
            if (ratio(typed, mistake.quadric))
                return judged(Verdict::Wrong, mistake.kind, mistake.sentence);
        for (const RoundedCone &cone : m_roundedMistakes)
            if (roundedFit(typed, T, places, cone).fit != Fit::None)
                return judged(Verdict::Wrong, cone.kind, cone.sentence);
        // One coefficient wrong: in a form shortened as above, or, with no
        // decimal, in an exact multiple where the equation is exact.
        if (places > 0) {
            if (T)
                if (const std::optional<std::size_t> wrong = formFit(*T, places, m_truthCone, 1))
                    return oneWrong(*wrong);
        } else if (m_kReal.isExact()) {
            if (const std::optional<std::size_t> wrong = oneWrongCoefficient(typed, m_truth))
                return oneWrong(*wrong);
        }
        return judged(Verdict::Wrong, {}, notTheCone(typed, places));
    }

    // Where cos²α is irrational.
    QString notTheCone(const Quadric &typed, int places) const
    {
        if (places > 0)
            return QStringLiteral("Ce n'est pas l'équation du cône aux chiffres tapés : ni cos²α, ou tan²α, arrondi "
                                  "ou tronqué à %1 dans une équation par ailleurs exacte, ni chaque coefficient "
                                  "d'une forme écrite de l'équation arrondi de même ou tronqué de même ; cos²α %2.")
                .arg(placesInWords(places), equalsText(m_kReal, m_locale));
        // The remarks on the apex and the coefficients are exact tests, so they are made only for
        // an equation typed without decimals.
        QStringList said = whatIsWrong(typed);
        said << QStringLiteral("une équation sans décimale doit être exactement juste, avec cos²α %1")
                    .arg(equalsText(m_kReal, m_locale));
        return QStringLiteral("Ce n'est pas l'équation du cône : ") + said.join(QStringLiteral(" ; ")) + u'.';
    }

    // Copies the axis, the direction and its scale from the worked solution, so that sentences
    // speak of the same vectors. A step that does not occur leaves its vector at zero, which the
    // constructor takes as the sign to use ST or AB.
    void takeFromSolution(const Solution::WorkedSolution &solution)
    {
        m_meeting = solution.meeting;
        for (const Solution::Step &step : solution.steps) {
            if (const auto *axis = std::get_if<Solution::AxisStep>(&step)) {
                for (std::size_t i = 0; i < 3; ++i)
                    m_axis[i] = axis->u[i].exactValue().r;
            } else if (const auto *line = std::get_if<Solution::LineStep>(&step)) {
                for (std::size_t i = 0; i < 3; ++i)
                    m_v[i] = line->v[i].exactValue().r;
                m_vScale = line->scale.exactValue().r;
            }
        }
    }

    QLocale m_locale;
    ExactEntries m_entries;
    ExactValues m_texts;
    Exact3 m_u, m_d;
    // The worked solution's: u along ST, v with AB = m_vScale·v, the kind
    // of meeting; and the ways a pupil may write the line, its own first.
    Exact3 m_axis, m_v;
    mpq_class m_vScale = 1;
    Meeting m_meeting = Meeting::NoPoint;
    std::vector<Parametrisation> m_parametrisations;
    // m_theta is the reduced total angle in degrees, not the half-angle; m_wholeFactor is computed
    // only where cos²α is rational.
    mpq_class m_theta, m_u2, m_wholeFactor;
    QuadraticSurd m_k;
    Real m_kReal;
    // Filled whenever cos²α is exact, rational or not. Where it is not exact, m_truthCone is the
    // only description of the true cone.
    Quadric m_truth;
    // Its list of roots is filled only where cos²α is rational; m_roots below serves in both
    // cases.
    Crossing m_crossing;
    // Values of t in A + t·AB, whatever the worked solution's own direction. m_points holds the
    // corresponding points in the same order.
    std::vector<Real> m_roots;
    std::vector<RealPoint> m_points;
    std::vector<MistakenCone> m_mistakes;
    std::vector<CandidatePoint> m_candidates;
    // At an angle whose cos² is irrational.
    bool m_rounded = false;
    RoundedCone m_truthCone;
    std::vector<RoundedCone> m_roundedMistakes;
};

QString verdictCode(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return QStringLiteral("juste");
    case Verdict::Multiple:
        return QStringLiteral("facteur");
    case Verdict::Rounded:
        return QStringLiteral("arrondi");
    case Verdict::Wrong:
        return QStringLiteral("faux");
    // Leaves the switch for the return below. With no default label, compilers can warn when a
    // verdict is added without its code.
    case Verdict::Empty:
        break;
    }
    return QStringLiteral("vide");
}

// All the computation happens here, once, and may throw an AnswerError; the methods below only
// read the finished case.
AnswerChecker::AnswerChecker(const Entries &typed, const QLocale &locale)
    : m_case(std::make_unique<const ConeCase>(typed, locale))
{ }

// Defaulted here rather than in the class, because destroying the held case needs the full
// definition of ConeCase.
AnswerChecker::~AnswerChecker() = default;
// The checker moved from no longer holds a case, so none of its judging methods may be called
// until another checker is assigned to it.
AnswerChecker::AnswerChecker(AnswerChecker &&) noexcept = default;
AnswerChecker &AnswerChecker::operator=(AnswerChecker &&) noexcept = default;

AnswerJudgement AnswerChecker::equation(QStringView typed) const
{
    return m_case->equation(typed);
}

AnswerJudgement AnswerChecker::count(QStringView typed) const
{
    return m_case->count(typed);
}

std::array<AnswerJudgement, 2> AnswerChecker::points(QStringView first, QStringView second) const
{
    return m_case->points(first, second);
}

// The first text that cannot be read ends the whole correction; its error names the field in front
// of the message.
Correction AnswerChecker::check(const TypedAnswers &typed) const
{
    Correction out;
    try {
        out.equation = equation(typed.equation);
    } catch (const AnswerError &error) {
        throw AnswerError(QStringLiteral("équation : ") + error.message());
    }
    try {
        out.count = count(typed.count);
    } catch (const AnswerError &error) {
        throw AnswerError(QStringLiteral("nombre de points : ") + error.message());
    }
    // Not wrapped like the two above: points() already puts the number of the point in front of
    // its errors.
    out.points = points(typed.points[0], typed.points[1]);
    return out;
}

std::optional<ExactAnswers> AnswerChecker::exactAnswers() const
{
    return m_case->exactAnswers();
}
