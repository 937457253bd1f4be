// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/answer_check.h"

#include "answers/answer_error.h"
#include "answers/answer_reader.h"
#include "answers/surd_arithmetic.h"
#include "calculation/calc_error.h"
#include "calculation/failure_words.h"
#include "exact/exact.h"
#include "exact/exact_decimal.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

using SurdPoint = std::array<QuadraticSurd, 3>;

namespace {

const char *const termCodes[10] = {"x2", "y2", "z2", "xy", "xz", "yz", "x", "y", "z", "constante"};
const char *const termNames[10] = {"terme en x²", "terme en y²", "terme en z²", "terme en xy", "terme en xz",
                                   "terme en yz", "terme en x",  "terme en y",  "terme en z",  "terme constant"};

// cos of a whole number of degrees where it lies in Q, Q(√2) or Q(√3).
std::optional<QuadraticSurd> cosDegrees(const mpq_class &degrees)
{
    if (degrees.get_den() != 1)
        return std::nullopt;
    mpz_class m = degrees.get_num() % 360;
    if (m < 0)
        m += 360;
    const long d = m.get_si();
    const QuadraticSurd half = surdOf(mpq_class(1, 2));
    const QuadraticSurd r3 = surdRoot(3) * half, r2 = surdRoot(2) * half;
    switch (d) {
    case 0:
        return surdOf(1);
    case 30:
    case 330:
        return r3;
    case 45:
    case 315:
        return r2;
    case 60:
    case 300:
        return half;
    case 90:
    case 270:
        return surdOf(0);
    case 120:
    case 240:
        return -half;
    case 135:
    case 225:
        return -r2;
    case 150:
    case 210:
        return -r3;
    case 180:
        return surdOf(-1);
    default:
        return std::nullopt;
    }
}

// cos²x = (1 + cos 2x)/2.
std::optional<QuadraticSurd> cosSquared(const mpq_class &degrees)
{
    const std::optional<QuadraticSurd> c = cosDegrees(2 * degrees);
    if (!c)
        return std::nullopt;
    return (surdOf(1) + *c) * surdOf(mpq_class(1, 2));
}

SurdPoint surdPoint(const Exact3 &p)
{
    return {surdOf(p[0]), surdOf(p[1]), surdOf(p[2])};
}

// ((P − apex)·u)² − c·w·|P − apex|² expanded: vᵀMv with v = P − apex and
// M = uuᵀ − c·w·I, then PᵀMP − 2(M·apex)·P + apexᵀM·apex.
Quadric coneQuadric(const Exact3 &apex, const Exact3 &u, const QuadraticSurd &c, const QuadraticSurd &w)
{
    const QuadraticSurd cw = c * w;
    QuadraticSurd M[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M[i][j] = surdOf(u[std::size_t(i)] * u[std::size_t(j)]) - (i == j ? cw : surdOf(0));
    QuadraticSurd MS[3];
    for (int i = 0; i < 3; ++i)
        MS[i] = M[i][0] * surdOf(apex[0]) + M[i][1] * surdOf(apex[1]) + M[i][2] * surdOf(apex[2]);
    const QuadraticSurd two = surdOf(2);
    QuadraticSurd constant = surdOf(0);
    for (int i = 0; i < 3; ++i)
        constant = constant + MS[i] * surdOf(apex[std::size_t(i)]);
    return {M[0][0],       M[1][1],      M[2][2],      two * M[0][1], two * M[0][2],
            two * M[1][2], -two * MS[0], -two * MS[1], -two * MS[2],  constant};
}

QuadraticSurd valueAt(const Quadric &q, const SurdPoint &p)
{
    const QuadraticSurd &x = p[0], &y = p[1], &z = p[2];
    return q[0] * x * x + q[1] * y * y + q[2] * z * z + q[3] * x * y + q[4] * x * z + q[5] * y * z + q[6] * x + q[7] * y
        + q[8] * z + q[9];
}

bool isZero(const Quadric &q)
{
    for (const QuadraticSurd &c : q)
        if (!isZero(c))
            return false;
    return true;
}

// λ with typed = λ·reference, λ ≠ 0; nothing when there is none, or when
// the two have roots of different fields.
std::optional<QuadraticSurd> ratio(const Quadric &typed, const Quadric &reference)
{
    try {
        std::optional<QuadraticSurd> lambda;
        for (std::size_t i = 0; i < 10; ++i) {
            if (!isZero(reference[i])) {
                lambda = typed[i] / reference[i];
                break;
            }
        }
        if (!lambda || isZero(*lambda))
            return std::nullopt;
        for (std::size_t i = 0; i < 10; ++i)
            if (!(typed[i] == *lambda * reference[i]))
                return std::nullopt;
        return lambda;
    } catch (const AnswerError &) {
        return std::nullopt;
    }
}

// The one coefficient that keeps typed from being a multiple of reference.
std::optional<std::size_t> oneWrongCoefficient(const Quadric &typed, const Quadric &reference)
{
    try {
        for (std::size_t wrong = 0; wrong < 10; ++wrong) {
            std::optional<QuadraticSurd> lambda;
            for (std::size_t j = 0; j < 10; ++j) {
                if (j != wrong && !isZero(reference[j])) {
                    lambda = typed[j] / reference[j];
                    break;
                }
            }
            if (!lambda || isZero(*lambda))
                continue;
            bool others = true;
            for (std::size_t j = 0; j < 10 && others; ++j)
                others = j == wrong || typed[j] == *lambda * reference[j];
            if (others && !(typed[wrong] == *lambda * reference[wrong]))
                return wrong;
        }
    } catch (const AnswerError &) {
    }
    return std::nullopt;
}

// Where M(t) = A + t·AB meets q = 0.
struct Crossing
{
    bool wholeLine = false;
    bool tangent = false; // a double root
    bool parallel = false; // an equation of the first degree in t
    std::vector<QuadraticSurd> roots;
};

SurdPoint pointAt(const Exact3 &A, const Exact3 &d, const QuadraticSurd &t)
{
    return {surdOf(A[0]) + t * surdOf(d[0]), surdOf(A[1]) + t * surdOf(d[1]), surdOf(A[2]) + t * surdOf(d[2])};
}

// Nothing when the equation in t does not have rational coefficients.
std::optional<Crossing> meet(const Quadric &q, const Exact3 &A, const Exact3 &d)
{
    const QuadraticSurd f0 = valueAt(q, surdPoint(A)), f1 = valueAt(q, pointAt(A, d, surdOf(1))),
                        fm = valueAt(q, pointAt(A, d, surdOf(-1)));
    if (!f0.isRational() || !f1.isRational() || !fm.isRational())
        return std::nullopt;
    const mpq_class c = f0.r, a = (f1.r + fm.r) / 2 - c, b = (f1.r - fm.r) / 2;
    Crossing m;
    if (sgn(a) == 0) {
        if (sgn(b) == 0)
            m.wholeLine = sgn(c) == 0;
        else {
            m.parallel = true;
            m.roots.push_back(surdOf(-c / b));
        }
        return m;
    }
    const mpq_class delta = b * b - 4 * a * c;
    if (sgn(delta) < 0)
        return m;
    if (sgn(delta) == 0) {
        m.tangent = true;
        m.roots.push_back(surdOf(-b / (2 * a)));
        return m;
    }
    const QuadraticSurd root = surdRoot(delta), over = surdOf(1 / (2 * a));
    m.roots.push_back((surdOf(-b) - root) * over);
    m.roots.push_back((surdOf(-b) + root) * over);
    return m;
}

struct MistakenCone
{
    QString code;
    QString sentence;
    Quadric quadric;
};

struct CandidatePoint
{
    QString code;
    QString sentence;
    SurdPoint point;
};

struct CoordinateMatch
{
    bool matches = false;
    bool exact = false;
    int places = 0;
};

CoordinateMatch matchCoordinate(const TypedCoordinate &typed, const QuadraticSurd &value)
{
    if (typed.value == value)
        return {true, true, 0};
    if (typed.places <= 0)
        return {};
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, unsigned(typed.places));
    const mpq_class unit(1, ten);
    const QuadraticSurd diff = value - typed.value;
    const QuadraticSurd halfUnit = surdOf(unit / 2);
    const bool rounded = sign(diff - halfUnit) <= 0 && sign(diff + halfUnit) >= 0;
    const bool cut = sign(value) >= 0 ? sign(diff) >= 0 && sign(diff - surdOf(unit)) < 0
                                      : sign(diff) <= 0 && sign(diff + surdOf(unit)) > 0;
    if (rounded || cut)
        return {true, false, typed.places};
    return {};
}

CoordinateMatch matchPoint(const std::vector<TypedCoordinate> &typed, const SurdPoint &p)
{
    if (typed.size() != 3)
        return {};
    CoordinateMatch all{true, true, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const CoordinateMatch m = matchCoordinate(typed[i], p[i]);
        if (!m.matches)
            return {};
        if (!m.exact) {
            all.places = all.exact ? m.places : std::min(all.places, m.places);
            all.exact = false;
        }
    }
    return all;
}

bool allExact(const std::vector<TypedCoordinate> &typed)
{
    for (const TypedCoordinate &c : typed)
        if (c.places > 0)
            return false;
    return true;
}

QString pointText(const SurdPoint &p)
{
    return QStringLiteral("(%1 ; %2 ; %3)").arg(surdText(p[0]), surdText(p[1]), surdText(p[2]));
}

QString pointsInWords(int count)
{
    return count == 1 ? QStringLiteral("un point") : QStringLiteral("%1 points").arg(count);
}

// Short and made of printable characters only, so that quoting it keeps the
// message readable and valid UTF-8 whatever was typed.
bool quotable(const QString &typed)
{
    if (typed.size() > 20)
        return false;
    for (const QChar c : typed)
        if (c.isSurrogate() || !c.isPrint())
            return false;
    return true;
}

AnswerJudgement judged(Verdict verdict, const QString &mistake = {}, const QString &sentence = {})
{
    return {verdict, 0, mistake, sentence};
}

} // namespace

// Everything the answers are checked against, computed once per case.
class ConeCase
{
public:
    ConeCase(const Entries &typed, const QLocale &locale)
    {
        try {
            m_entries = readExactEntries(typed, locale);
            m_texts = exactValues(typed, locale);
        } catch (const CalcError &error) {
            const FailureMessage message = failureMessage(error, locale);
            throw AnswerError(message.text + u' ' + message.informativeText);
        }
        const ExactEntries &e = m_entries;
        m_u = e.T - e.S;
        m_d = e.B - e.A;
        if (isZero(m_u))
            throw AnswerError(QStringLiteral("le centre de la base est le sommet : il n'y a pas de cône."));
        if (isZero(m_d))
            throw AnswerError(QStringLiteral("les points A et B sont confondus : il n'y a pas de droite."));
        m_theta = reducedAngle(e.angle);
        const std::optional<QuadraticSurd> k = cosSquared(m_theta / 2);
        if (!k || !k->isRational())
            throw AnswerError(QStringLiteral("l'angle total %1° n'a pas de cos² rationnel pour son demi-angle : "
                                             "les réponses sont vérifiées exactement pour les angles de 60°, 90° "
                                             "et 120° (et 0° ou 180°, modulo 360°).")
                                  .arg(surdText(surdOf(e.angle))));
        m_k = *k;
        m_u2 = dot(m_u, m_u);
        const QuadraticSurd u2 = surdOf(m_u2);
        m_truth = coneQuadric(e.S, m_u, m_k, u2);
        std::array<mpq_class, 10> rational;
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
        for (const QuadraticSurd &t : m_crossing.roots)
            m_points.push_back(pointAt(e.A, m_d, t));
        makeMistakes();
    }

    AnswerJudgement equation(QStringView text) const
    {
        if (text.trimmed().isEmpty())
            return judged(Verdict::Empty);
        const Quadric typed = readEquation(text);
        if (const std::optional<QuadraticSurd> lambda = ratio(typed, m_truth)) {
            for (const mpq_class &right : {mpq_class(1), mpq_class(m_wholeFactor), mpq_class(1 / m_u2)}) {
                if (*lambda == surdOf(right) || *lambda == surdOf(-right))
                    return judged(Verdict::Right);
            }
            // Said against the equation with whole coefficients, the one a
            // pupil is asked to simplify to.
            const QString factor = surdText(*lambda / surdOf(m_wholeFactor));
            return judged(Verdict::Multiple, {},
                          QStringLiteral("Juste à un facteur près : votre équation est %1 multipliée par %2 ; "
                                         "divisez-la par %2.")
                              .arg(m_texts.equation, factor));
        }
        for (const MistakenCone &mistake : m_mistakes) {
            if (ratio(typed, mistake.quadric))
                return judged(Verdict::Wrong, mistake.code, mistake.sentence);
        }
        if (const std::optional<std::size_t> wrong = oneWrongCoefficient(typed, m_truth)) {
            return judged(Verdict::Wrong, QStringLiteral("coefficient:") + QLatin1String(termCodes[*wrong]),
                          QStringLiteral("Un seul coefficient est faux, celui du %1 : les autres sont justes, "
                                         "reprenez le calcul de celui-là.")
                              .arg(QString::fromUtf8(termNames[*wrong])));
        }
        return judged(Verdict::Wrong, {},
                      QStringLiteral("Ce n'est pas l'équation du cône : elle s'écrit %1.").arg(m_texts.equation));
    }

    AnswerJudgement count(QStringView text) const
    {
        const QString typed = text.trimmed().toString().toLower();
        if (typed.isEmpty())
            return judged(Verdict::Empty);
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
        const int truth = int(m_crossing.roots.size());
        if (m_crossing.wholeLine ? infinite : (!infinite && n == truth))
            return judged(Verdict::Right);
        QString sentence;
        if (m_crossing.wholeLine)
            sentence = QStringLiteral("La droite est sur le cône : l'équation en t se réduit à 0 = 0, tous ses points "
                                      "sont sur le cône ; il y en a une infinité.");
        else if (infinite)
            sentence = QStringLiteral("L'équation en t ne se réduit pas à 0 = 0 : la droite n'est pas sur le cône, "
                                      "elle le rencontre en %1.")
                           .arg(truth == 0 ? QStringLiteral("aucun point") : pointsInWords(truth));
        else if (m_crossing.tangent && n == 2)
            sentence = QStringLiteral("La droite est tangente au cône : l'équation en t a une racine double (Δ = 0), "
                                      "il n'y a qu'un point.");
        else if (m_crossing.parallel && n == 2)
            sentence = QStringLiteral("La droite est parallèle à une génératrice : l'équation en t est du premier "
                                      "degré, il n'y a qu'un point.");
        else
            sentence = QStringLiteral("La droite rencontre le cône en %1, pas %2 : comptez les solutions de "
                                      "l'équation en t.")
                           .arg(truth == 0 ? QStringLiteral("aucun point") : pointsInWords(truth))
                           .arg(n);
        return judged(Verdict::Wrong, QStringLiteral("compte"), sentence);
    }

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
                throw AnswerError(QStringLiteral("point %1 : %2").arg(i + 1).arg(error.message()));
            }
        }
        std::array<AnswerJudgement, 2> out;
        if (m_crossing.wholeLine) {
            for (std::size_t i = 0; i < 2; ++i)
                if (typed[i])
                    out[i] = onWholeLine(*typed[i]);
            return out;
        }
        // The pairing of typed and true points that matches best.
        const std::size_t n = m_points.size();
        std::array<int, 2> best = {-1, -1};
        int bestScore = -1;
        // No point last, so that of two equal pairings the one that uses a
        // true point for the first field wins.
        const auto pick = [n](std::size_t i) { return i == n ? -1 : int(i); };
        for (std::size_t ai = 0; ai <= n; ++ai) {
            for (std::size_t bi = 0; bi <= n; ++bi) {
                const int a = pick(ai), b = pick(bi);
                if (a >= 0 && a == b)
                    continue;
                const int pair[2] = {a, b};
                int score = 0;
                for (std::size_t i = 0; i < 2; ++i) {
                    if (pair[i] < 0 || !typed[i])
                        continue;
                    const CoordinateMatch m = matchPoint(*typed[i], m_points[std::size_t(pair[i])]);
                    score += m.matches ? (m.exact ? 3 : 2) : -10;
                }
                if (score > bestScore) {
                    bestScore = score;
                    best = {a, b};
                }
            }
        }
        const int given = int(bool(typed[0])) + int(bool(typed[1]));
        for (std::size_t i = 0; i < 2; ++i) {
            if (!typed[i]) {
                if (given == 1 && n == 2)
                    out[i] = judged(Verdict::Empty, QStringLiteral("point-manquant"),
                                    QStringLiteral("Il manque un point : la droite coupe le cône en deux points, "
                                                   "les deux racines de l'équation en t."));
                continue;
            }
            if (best[i] >= 0) {
                const CoordinateMatch m = matchPoint(*typed[i], m_points[std::size_t(best[i])]);
                if (m.exact) {
                    out[i] = judged(Verdict::Right);
                } else {
                    out[i] = {Verdict::Rounded,
                              m.places,
                              {},
                              QStringLiteral("Valeur approchée juste à %1 décimale%2 ; la valeur exacte est %3.")
                                  .arg(m.places)
                                  .arg(m.places > 1 ? QStringLiteral("s") : QString())
                                  .arg(pointText(m_points[std::size_t(best[i])]))};
                }
                continue;
            }
            const std::optional<SurdPoint> other
                = best[1 - i] >= 0 ? std::optional<SurdPoint>(m_points[std::size_t(best[1 - i])]) : std::nullopt;
            out[i] = wrongPoint(*typed[i], other);
        }
        return out;
    }

private:
    AnswerJudgement onWholeLine(const std::vector<TypedCoordinate> &typed) const
    {
        if (typed.size() == 3 && allExact(typed)) {
            const SurdPoint p = {typed[0].value, typed[1].value, typed[2].value};
            if (onLine(p))
                return judged(Verdict::Right);
            return judged(Verdict::Wrong, QStringLiteral("hors-droite"), offLineSentence());
        }
        return judged(Verdict::Wrong, {},
                      QStringLiteral("La droite est sur le cône : donnez un point de la droite (AB) avec ses "
                                     "coordonnées exactes."));
    }

    QString offLineSentence() const
    {
        return QStringLiteral("Ce point n'est pas sur la droite (AB) : un point de la droite s'écrit M(t) = A + t·AB ; "
                              "vérifiez-le avec la valeur de t trouvée.");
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
            return false;
        }
    }

    QString rightPoints() const
    {
        if (m_points.empty())
            return QStringLiteral("la droite ne rencontre pas le cône.");
        QStringList texts;
        for (const SurdPoint &p : m_points)
            texts << pointText(p);
        return (m_points.size() == 1 ? QStringLiteral("le point est ") : QStringLiteral("les points sont "))
            + texts.join(QStringLiteral(" et ")) + u'.';
    }

    AnswerJudgement wrongPoint(const std::vector<TypedCoordinate> &typed, const std::optional<SurdPoint> &other) const
    {
        if (typed.size() == 1) {
            for (const QuadraticSurd &t : m_crossing.roots) {
                if (matchCoordinate(typed[0], t).matches)
                    return judged(Verdict::Wrong, QStringLiteral("valeurs-de-t"),
                                  QStringLiteral("Vous avez donné la valeur de t (t = %1) au lieu du point : "
                                                 "remplacez t dans M(t) = A + t·AB.")
                                      .arg(surdText(t)));
            }
            return judged(Verdict::Wrong, {},
                          QStringLiteral("Un point s'écrit avec ses trois coordonnées (x ; y ; z) ; ") + rightPoints());
        }
        if (other && matchPoint(typed, *other).matches)
            return judged(Verdict::Wrong, QStringLiteral("compte"),
                          QStringLiteral("Vous avez donné deux fois le même point : %1")
                              .arg(m_points.size() == 1 ? QStringLiteral("la droite ne rencontre le cône qu'en un "
                                                                         "point.")
                                                        : rightPoints()));
        for (const CandidatePoint &candidate : m_candidates) {
            if (matchPoint(typed, candidate.point).matches)
                return judged(Verdict::Wrong, candidate.code, candidate.sentence);
        }
        if (allExact(typed)) {
            const SurdPoint p = {typed[0].value, typed[1].value, typed[2].value};
            if (!onLine(p))
                return judged(Verdict::Wrong, QStringLiteral("hors-droite"), offLineSentence());
            return judged(Verdict::Wrong, QStringLiteral("hors-cone"),
                          QStringLiteral("Ce point est sur la droite (AB) mais pas sur le cône : reprenez l'équation "
                                         "en t et ses solutions ; ")
                              + rightPoints());
        }
        return judged(Verdict::Wrong, {},
                      QStringLiteral("Ce point n'est pas un point d'intersection ; ") + rightPoints());
    }

    void addMistake(const QString &code, const QString &sentence, const Exact3 &apex, const QuadraticSurd &c,
                    const QuadraticSurd &w)
    {
        try {
            const Quadric q = coneQuadric(apex, m_u, c, w);
            // A mistake that gives the right cone, or no equation at all, is
            // no mistake to name.
            if (isZero(q) || ratio(q, m_truth))
                return;
            for (const MistakenCone &known : m_mistakes)
                if (ratio(q, known.quadric))
                    return;
            m_mistakes.push_back({code, sentence, q});
        } catch (const AnswerError &) {
        }
    }

    void makeMistakes()
    {
        const ExactEntries &e = m_entries;
        const QuadraticSurd u2 = surdOf(m_u2);
        // The angle as typed when it is a turn or less, as a pupil reads it
        // on the sheet; cos² takes the same value at the reduced one.
        const mpq_class named = sgn(e.angle) >= 0 && e.angle <= 360 ? e.angle : m_theta;
        const QString half = surdText(surdOf(named / 2)), total = surdText(surdOf(named));
        if (const std::optional<QuadraticSurd> c = cosSquared(m_theta))
            addMistake(
                QStringLiteral("angle-total"),
                QStringLiteral("Vous avez pris l'angle total pour le demi-angle : α = %1°, pas %2°.").arg(half, total),
                e.S, *c, u2);
        if (const std::optional<QuadraticSurd> c = cosDegrees(m_theta / 2))
            addMistake(QStringLiteral("cos-non-carre"),
                       QStringLiteral("Vous avez écrit cos α au lieu de cos²α : l'équation est "
                                      "(SM·u)² = cos²α × SM² × u², avec cos²α = %1.")
                           .arg(surdText(m_k)),
                       e.S, *c, u2);
        addMistake(QStringLiteral("sin-carre"),
                   QStringLiteral("Vous avez pris sin²α au lieu de cos²α : α est l'angle entre l'axe et une "
                                  "génératrice, et c'est son cosinus qui entre dans (SM·u)² = cos²α × SM² × u², "
                                  "avec cos²α = %1.")
                       .arg(surdText(m_k)),
                   e.S, surdOf(1) - m_k, u2);
        if (!isZero(m_k))
            addMistake(QStringLiteral("tan-carre"),
                       QStringLiteral("Vous avez pris tan²α au lieu de cos²α : l'équation est "
                                      "(SM·u)² = cos²α × SM² × u², avec cos²α = %1.")
                           .arg(surdText(m_k)),
                       e.S, (surdOf(1) - m_k) / m_k, u2);
        addMistake(QStringLiteral("signe-sommet"),
                   QStringLiteral("Vous avez écrit x + xS au lieu de x − xS : le vecteur SM a pour coordonnées "
                                  "(x − xS ; y − yS ; z − zS), ici S = %1.")
                       .arg(pointText(surdPoint(e.S))),
                   Exact3{-e.S[0], -e.S[1], -e.S[2]}, m_k, u2);
        addMistake(QStringLiteral("u2-oublie"),
                   QStringLiteral("Vous avez oublié u² : l'équation est (SM·u)² = cos²α × SM² × u², avec u² = %1.")
                       .arg(surdText(u2)),
                   e.S, m_k, surdOf(1));
        addMistake(QStringLiteral("norme-u"),
                   QStringLiteral("Vous avez écrit ‖u‖ au lieu de u² : l'équation est (SM·u)² = cos²α × SM² × u², "
                                  "avec u² = ‖u‖² = %1.")
                       .arg(surdText(u2)),
                   e.S, m_k, surdRoot(m_u2));
        addMistake(QStringLiteral("base-pour-sommet"),
                   QStringLiteral("Vous avez pris le centre de la base T pour le sommet : le vecteur de l'équation "
                                  "est SM, avec le sommet S = %1.")
                       .arg(pointText(surdPoint(e.S))),
                   e.T, m_k, u2);

        // The points a wrong root or a mistaken cone gives.
        for (const QuadraticSurd &t : m_crossing.roots) {
            const SurdPoint p = pointAt(e.A, m_d, -t);
            addCandidate(QStringLiteral("signe-racine"),
                         QStringLiteral("Erreur de signe dans t = (−b ± √Δ)/(2a) : vous avez pris t = %1 au lieu de "
                                        "%2.")
                             .arg(surdText(-t), surdText(t)),
                         p);
        }
        for (const SurdPoint &p : m_points) {
            // One or two coordinates with the root's sign changed, the
            // others kept: all three changed is the other point.
            for (int mask = 1; mask < 7; ++mask) {
                SurdPoint mixed = p;
                for (std::size_t i = 0; i < 3; ++i)
                    if (mask & (1 << i))
                        mixed[i] = conjugate(mixed[i]);
                if (!(mixed == p))
                    addCandidate(QStringLiteral("signe-racine"),
                                 QStringLiteral("Le signe devant la racine n'est pas le même dans les trois "
                                                "coordonnées : un point vient d'une seule valeur de t ; ")
                                     + rightPoints(),
                                 mixed);
            }
        }
        for (const MistakenCone &mistake : m_mistakes) {
            const std::optional<Crossing> wrong = meet(mistake.quadric, e.A, m_d);
            if (!wrong || wrong->wholeLine)
                continue;
            for (const QuadraticSurd &t : wrong->roots)
                addCandidate(mistake.code,
                             QStringLiteral("Ce point est sur la droite et sur le cône d'une équation fausse. ")
                                 + mistake.sentence,
                             pointAt(e.A, m_d, t));
        }
    }

    void addCandidate(const QString &code, const QString &sentence, const SurdPoint &p)
    {
        // A true point is never a mistake's.
        for (const SurdPoint &right : m_points)
            if (right == p)
                return;
        m_candidates.push_back({code, sentence, p});
    }

    ExactEntries m_entries;
    ExactValues m_texts;
    Exact3 m_u, m_d;
    mpq_class m_theta, m_u2, m_wholeFactor;
    QuadraticSurd m_k;
    Quadric m_truth;
    Crossing m_crossing;
    std::vector<SurdPoint> m_points;
    std::vector<MistakenCone> m_mistakes;
    std::vector<CandidatePoint> m_candidates;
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
    case Verdict::Empty:
        break;
    }
    return QStringLiteral("vide");
}

AnswerChecker::AnswerChecker(const Entries &typed, const QLocale &locale)
    : m_case(std::make_unique<const ConeCase>(typed, locale))
{ }

AnswerChecker::~AnswerChecker() = default;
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
    out.points = points(typed.points[0], typed.points[1]);
    return out;
}
