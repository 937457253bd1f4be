// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/solution_words.h"

#include "verification/verification_text.h"

#include <initializer_list>

namespace Solution {

namespace {

// ---------------------------------------------------------------------------
// Signs and names

constexpr Symbol sym(const char16_t *text, const char *latex)
{
    return {QStringView(text), QLatin1String(latex)};
}

const Symbol equals = sym(u" = ", "=");
const Symbol approx = sym(u" ≈ ", "\\approx");
const Symbol times = sym(u" × ", "\\times");
const Symbol separator = sym(u" ; ", ",\\quad ");
const Symbol comma = sym(u", ", ",\\quad ");
const Symbol colon = sym(u" : ", "\\;:\\;");
const Symbol degree = sym(u"°", "^\\circ");
const Symbol open = sym(u"(", "(");
const Symbol close = sym(u")", ")");
const Symbol squared = sym(u")²", ")^2");
const Symbol greater = sym(u" > 0", ">0");
const Symbol less = sym(u" < 0", "<0");
const Symbol space = sym(u" ", "\\,");
const Symbol u_ = sym(u"u", "\\vec{u}");
const Symbol v_ = sym(u"v", "\\vec{v}");
const Symbol alpha = sym(u"α", "\\alpha");
const Symbol cos2alpha = sym(u"cos²α", "\\cos^2\\alpha");
const Symbol projection = sym(u"SM·u", "\\overrightarrow{SM}\\cdot\\vec{u}");
const Symbol smSquared = sym(u"SM²", "SM^2");
const Symbol uSquared = sym(u"u²", "\\vec{u}^{\\,2}");
const Symbol condition
    = sym(u"(SM·u)² = cos²α × SM² × u²",
          "(\\overrightarrow{SM}\\cdot\\vec{u})^2 = \\cos^2\\alpha\\times SM^2\\times\\vec{u}^{\\,2}");
const Symbol projectionT = sym(u"SM(t)·u", "\\overrightarrow{SM(t)}\\cdot\\vec{u}");
const Symbol smSquaredT = sym(u"SM(t)²", "SM(t)^2");
const Symbol deltaIs = sym(u"Δ = b² − 4ac", "\\Delta = b^2 - 4ac");
const Symbol delta = sym(u"Δ", "\\Delta");
const Symbol variables[3] = {sym(u"X", "X"), sym(u"Y", "Y"), sym(u"Z", "Z")};
const Symbol tSquared = sym(u"t²", "t^2");
const Symbol t_ = sym(u"t", "t");
const Symbol constant = sym(u"", "");
const Symbol mOfT = sym(u"M(t)", "M(t)");

Symbol tIndex(int index)
{
    return index == 1 ? sym(u"t₁", "t_1") : sym(u"t₂", "t_2");
}
Symbol pointIndex(int index)
{
    return index == 1 ? sym(u"I₁", "I_1") : sym(u"I₂", "I_2");
}

const Symbol vecST = sym(u"ST", "\\overrightarrow{ST}");
const Symbol vecAB = sym(u"AB", "\\overrightarrow{AB}");
const Symbol vecSA = sym(u"SA", "\\overrightarrow{SA}");
const Symbol vecSM = sym(u"SM", "\\overrightarrow{SM}");
const Symbol vecSMt = sym(u"SM(t)", "\\overrightarrow{SM(t)}");
const Symbol letterS = sym(u"S", "S");
const Symbol letterT = sym(u"T", "T");
const Symbol letterA = sym(u"A", "A");
const Symbol letterB = sym(u"B", "B");
const Symbol letterM = sym(u"M", "M");

Tuple tuple(const Triple &x)
{
    return {{x[0], x[1], x[2]}};
}

Number whole(long n)
{
    return Number::fraction(mpq_class(n));
}

// ---------------------------------------------------------------------------
// Formulas

// A literal of this file, shared rather than copied.
QString literal(const char16_t *text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

Words words(const char16_t *text)
{
    return {literal(text)};
}

// Lines and formulas built in place, each piece moved in rather than copied.
template <typename... Pieces> Line lineOf(bool display, Pieces &&...pieces)
{
    Line line{display, {}};
    line.pieces.reserve(sizeof...(Pieces));
    (line.pieces.emplace_back(std::forward<Pieces>(pieces)), ...);
    return line;
}
template <typename... Pieces> Line prose(Pieces &&...pieces)
{
    return lineOf(false, std::forward<Pieces>(pieces)...);
}
template <typename... Pieces> Line display(Pieces &&...pieces)
{
    return lineOf(true, std::forward<Pieces>(pieces)...);
}
template <typename... Atoms> Formula formula(Atoms &&...atoms)
{
    Formula f;
    f.reserve(sizeof...(Atoms));
    (f.emplace_back(std::forward<Atoms>(atoms)), ...);
    return f;
}

// "X − 1", or "X" for a zero shift.
Sum shifted(const Symbol &variable, const Number &value)
{
    return {{{whole(1), variable}, {value.negated(), constant}}};
}

// (X − 1)² + (Y + 2)² + Z²: SM² written from the apex.
Formula distanceSquared(const Triple &apex)
{
    static const Symbol squares[3] = {sym(u"X²", "X^2"), sym(u"Y²", "Y^2"), sym(u"Z²", "Z^2")};
    Formula f;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            f.push_back(sym(u" + ", "+"));
        if (apex[i].isZero()) {
            f.push_back(squares[i]);
        } else {
            f.push_back(open);
            f.push_back(shifted(variables[i], apex[i]));
            f.push_back(squared);
        }
    }
    return f;
}

// The number of terms of a sum that are written.
int written(const Sum &sum)
{
    int count = 0;
    for (const Term &term : sum.terms)
        count += term.coefficient.isZero() ? 0 : 1;
    return count;
}

void append(Formula &to, const Formula &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// (sum)², or Z² for a sum that is one letter.
Formula squareOf(const Sum &sum)
{
    if (written(sum) == 1) {
        for (const Term &term : sum.terms) {
            if (term.coefficient.isZero())
                continue;
            if (!term.monomial.text.isEmpty() && term.coefficient.isUnitMagnitude() && term.coefficient.sign() > 0) {
                static const Symbol squares[]
                    = {sym(u"X²", "X^2"), sym(u"Y²", "Y^2"), sym(u"Z²", "Z^2"), sym(u"t²", "t^2")};
                for (const Symbol &square : squares) {
                    if (square.text.size() == 2 && square.text.startsWith(term.monomial.text))
                        return {square};
                }
            }
        }
    }
    if (written(sum) <= 1) { // a constant: 1², (−3)², 0²
        for (const Term &term : sum.terms) {
            if (!term.coefficient.isZero() && term.monomial.text.isEmpty())
                return {Operand{term.coefficient}, sym(u"²", "^2")};
        }
        if (written(sum) == 0)
            return {sym(u"0²", "0^2")};
    }
    return {open, sum, squared};
}

// factor × (terms): a factor 1 left out, the brackets only around a sum.
void appendScaled(Formula &f, const std::optional<Number> &factor, const Formula &terms, bool oneTerm)
{
    if (factor && factor->isZero()) {
        f.insert(f.end(), {*factor, times});
    } else if (factor && !(factor->isUnitMagnitude() && factor->sign() > 0)) {
        f.insert(f.end(), {*factor, space});
    }
    if (oneTerm) {
        append(f, terms);
    } else {
        f.push_back(open);
        append(f, terms);
        f.push_back(close);
    }
}

Sum projectionSum(const ConeStep &cone)
{
    return {{{cone.u[0], variables[0]},
             {cone.u[1], variables[1]},
             {cone.u[2], variables[2]},
             {cone.apexProjection, constant}}};
}

Sum equationSum(const std::array<Number, 10> &c)
{
    static const Symbol monomials[10]
        = {sym(u"X²", "X^2"), sym(u"Y²", "Y^2"), sym(u"Z²", "Z^2"), sym(u"XY", "XY"), sym(u"XZ", "XZ"),
           sym(u"YZ", "YZ"),  variables[0],      variables[1],      variables[2],     constant};
    Sum sum;
    for (std::size_t i = 0; i < 10; ++i)
        sum.terms.push_back({c[i], monomials[i]});
    return sum;
}

Sum quadratic(const Number &a, const Number &b, const Number &c)
{
    return {{{a, tSquared}, {b, t_}, {c, constant}}};
}

Sum linearInT(const Number &p, const Number &q)
{
    return {{{p, t_}, {q, constant}}};
}

// "=" before an exact value, "≈" before a decimal.
Symbol relationTo(const Number &x)
{
    return x.isApproximate() ? approx : equals;
}

Formula valued(const Symbol &name, const Number &x)
{
    return {name, relationTo(x), x};
}

Formula point(const Symbol &name, const Triple &at)
{
    return {name, tuple(at)};
}

// ---------------------------------------------------------------------------
// The steps

class Writer
{
public:
    explicit Writer(const WorkedSolution &solution)
        : m_solution(solution)
    { }

    std::vector<Paragraph> paragraphs()
    {
        for (const Step &step : m_solution.steps)
            std::visit([this](const auto &s) { write(s); }, step);
        conclusion();
        return std::move(m_paragraphs);
    }

private:
    Paragraph &paragraph(const char16_t *title)
    {
        m_paragraphs.push_back({int(m_paragraphs.size()) + 1, literal(title), {}});
        return m_paragraphs.back();
    }

    void write(const AxisStep &s)
    {
        Paragraph &p = paragraph(u"Axe");
        const Formula direction{u_, equals, vecST, tuple(s.u)};
        if (!m_solution.noAxis) {
            p.lines.push_back(prose(words(u"Il passe par le sommet "), point(letterS, s.apex),
                                    words(u" et a pour vecteur directeur "), direction, words(u".")));
            return;
        }
        p.lines.push_back(prose(words(u"Le sommet "), point(letterS, s.apex), words(u" et le centre de la base "),
                                point(letterT, s.baseCentre), words(u" sont confondus : "), direction,
                                words(u" est nul, et le cône n'a pas d'axe.")));
        p.lines.push_back(prose(words(u"La condition "), formula(condition),
                                words(u" se réduit à 0 = 0 pour tout point "), formula(letterM),
                                words(u" : elle ne définit aucune surface, et "
                                      u"les étapes suivantes (demi-angle, équation du cône, intersection) ne "
                                      u"s'appliquent pas.")));
    }

    void write(const AngleStep &s)
    {
        Paragraph &p = paragraph(u"Demi-angle au sommet");
        if (s.typedAngle) {
            Line reduced = prose(words(u"L'angle tapé, "), formula(*s.typedAngle, degree),
                                 words(u", donne le même "
                                       u"double cône que "),
                                 formula(s.totalAngle, degree), words(u" : "));
            if (!(s.turnAngle == *s.typedAngle)) {
                reduced.pieces.push_back(words(u"les angles se comptent à un tour près, et il vaut "));
                reduced.pieces.push_back(formula(s.turnAngle, degree));
                reduced.pieces.push_back(words(s.turnAngle == s.totalAngle ? u"." : u" ; "));
            }
            if (!(s.turnAngle == s.totalAngle)) {
                reduced.pieces.push_back(words(u"un angle de plus de 180° donne le même double cône que 360° moins "
                                               u"lui : "));
                reduced.pieces.push_back(formula(sym(u"360°", "360^\\circ"), sym(u" − ", "-"), s.turnAngle, degree,
                                                 equals, s.totalAngle, degree));
                reduced.pieces.push_back(words(u"."));
            }
            p.lines.push_back(reduced);
        }
        Formula angle{alpha, equals, s.totalAngle, degree, sym(u" / 2", "/2"), equals, s.halfAngle, degree, comma};
        if (m_solution.exact) {
            append(angle, valued(cos2alpha, s.cosSquared));
        } else {
            append(angle,
                   {cos2alpha, equals, sym(u"cos²(", "\\cos^2("), s.halfAngle, sym(u"°)", "^\\circ)"),
                    relationTo(s.cosSquared), s.cosSquared});
        }
        p.lines.push_back(display(angle, words(u".")));
    }

    void write(const ConeStep &s)
    {
        Paragraph &p = paragraph(u"Cône");
        m_projection = projectionSum(s);
        p.lines.push_back(prose(formula(sym(u"M(X ; Y ; Z)", "M(X\\,;\\,Y\\,;\\,Z)")),
                                words(u" est sur le cône lorsque l'angle de "), formula(vecSM),
                                words(u" et de l'axe vaut α ou 180° − α (les deux nappes), c'est-à-dire lorsque "),
                                formula(condition), words(u" :")));
        Formula values{projection, equals, m_projection, separator, smSquared, equals};
        append(values, distanceSquared(s.apex));
        append(values, {separator, uSquared, equals, s.uSquared});
        p.lines.push_back(display(values, words(u".")));

        Formula condition = squareOf(m_projection);
        condition.push_back(equals);
        appendFactor(condition, s);
        appendScaled(condition, s.factor, distanceSquared(s.apex), false);
        p.lines.push_back(display(condition, words(u",")));
        if (m_solution.exact) {
            p.lines.push_back(
                display(words(u"soit "), formula(equationSum(s.expanded), sym(u" = 0", "=0")), words(u".")));
        } else {
            p.lines.push_back(display(words(u"soit, les coefficients arrondis à 15 chiffres (≈) : "),
                                      formula(equationSum(s.expanded), sym(u" = 0", "=0")), words(u".")));
        }
        p.lines.push_back(prose(words(u"C'est, terme à terme, l'équation que montre la fenêtre de l'équation ; "
                                      u"elle en écrit les coefficients à 15 chiffres, calculés en double précision "
                                      u"avec π pris à 15 chiffres, si bien que ses derniers chiffres peuvent "
                                      u"différer.")));
        if (s.wholeFactor) {
            if (s.wholeFactor->isUnitMagnitude() && s.wholeFactor->sign() > 0) {
                p.lines.push_back(prose(words(u"Ses coefficients sont déjà entiers.")));
            } else {
                p.lines.push_back(display(words(u"Multipliée par "), formula(*s.wholeFactor),
                                          words(u", elle a des coefficients entiers : "),
                                          formula(equationSum(s.whole), sym(u" = 0", "=0")), words(u".")));
            }
        } else {
            p.lines.push_back(prose(formula(cos2alpha),
                                    words(u" n'est pas rationnel : aucun facteur ne rend tous ces coefficients "
                                          u"entiers.")));
        }
        if (s.shape == ConeShape::Axis) {
            p.lines.push_back(
                prose(words(u"Avec α = 0, cos²α = 1, et d'après l'inégalité de Cauchy-Schwarz, "),
                      formula(sym(u"(SM·u)² = SM² × u²",
                                  "(\\overrightarrow{SM}\\cdot\\vec{u})^2 = SM^2\\times\\vec{u}^{\\,2}")),
                      words(u" n'a lieu que si "), formula(vecSM), words(u" et "), formula(u_),
                      words(u" sont colinéaires : le « cône » se réduit à son axe. Les "
                            u"étapes habituelles (une équation du second degré en t) ne s'appliquent pas : on "
                            u"cherche directement où la droite rencontre l'axe.")));
        } else if (s.shape == ConeShape::Plane) {
            p.lines.push_back(prose(words(u"Avec α = 90°, cos²α = 0 : la condition devient "),
                                    formula(sym(u"(SM·u)² = 0", "(\\overrightarrow{SM}\\cdot\\vec{u})^2=0")),
                                    words(u", soit "), formula(m_projection, sym(u" = 0", "=0")),
                                    words(u". Le « cône » s'est aplati en un plan, le plan qui passe par "),
                                    formula(letterS), words(u" et est orthogonal à "), formula(u_),
                                    words(u". Les étapes habituelles (une équation du second degré "
                                          u"en t) ne s'appliquent pas : on cherche directement où la droite "
                                          u"rencontre ce plan.")));
        }
    }

    void write(const LineStep &s)
    {
        Paragraph &p = paragraph(u"Droite");
        const Formula direction{v_, equals, vecAB, tuple(s.v)};
        if (m_solution.noLine) {
            p.lines.push_back(prose(words(u"Les points "), point(letterA, s.pointA), words(u" et "),
                                    point(letterB, s.pointB), words(u" sont confondus : "), direction,
                                    words(u" est nul et ne dirige aucune droite. Les étapes suivantes, qui "
                                          u"cherchent les points de la droite sur le cône, ne s'appliquent pas.")));
            return;
        }
        Formula line = direction;
        line.insert(line.end(), {separator, sym(u"M(t) = A + t v", "M(t) = A + t\\,\\vec{v}"), colon});
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0)
                line.push_back(comma);
            line.insert(line.end(), {variables[i], equals, Sum{{{s.pointA[i], constant}, {s.v[i], t_}}}});
        }
        p.lines.push_back(display(line, words(u".")));
    }

    // For another angle than those of the exact values, the factor before
    // SM² keeps cos²α: "9 cos²α".
    static void appendFactor(Formula &f, const ConeStep &cone)
    {
        if (cone.factor)
            return;
        if (!cone.uSquared.isUnitMagnitude())
            f.insert(f.end(), {cone.uSquared, space});
        f.insert(f.end(), {cos2alpha, space});
    }

    // (q + p t)² = factor (V t² + W1 t + W0), and what it comes to.
    void substitution(Paragraph &p, const EquationStep &s)
    {
        const Sum projected = linearInT(s.p, s.q);
        const Sum distance = quadratic(s.V, s.W1, s.W0);
        p.lines.push_back(prose(words(u"En remplaçant "), formula(variables[0]), words(u", "), formula(variables[1]),
                                words(u" et "), formula(variables[2]), words(u" par ceux de "), formula(mOfT),
                                words(u" dans la condition de l'étape 3 :")));
        p.lines.push_back(
            display(formula(projectionT, equals, projected, separator, smSquaredT, equals, distance), words(u",")));
        Formula condition = squareOf(projected);
        condition.push_back(equals);
        const ConeStep &cone = coneStep();
        appendFactor(condition, cone);
        appendScaled(condition, cone.factor, {distance}, written(distance) == 1);
        p.lines.push_back(display(condition, words(u",")));
        if (m_solution.exact) {
            Line result = display(words(u"soit "), formula(quadratic(s.a, s.b, s.c), sym(u" = 0", "=0")));
            if (!(s.wholeFactor->isUnitMagnitude() && s.wholeFactor->sign() > 0)) {
                result.pieces.push_back(words(u", et multipliée par "));
                result.pieces.push_back(formula(*s.wholeFactor));
                result.pieces.push_back(words(u" : "));
                result.pieces.push_back(formula(quadratic(s.wa, s.wb, s.wc), sym(u" = 0", "=0")));
            }
            result.pieces.push_back(words(u"."));
            p.lines.push_back(result);
        } else {
            Formula coefficients = valued(sym(u"a", "a"), s.a);
            coefficients.push_back(comma);
            append(coefficients, valued(sym(u"b", "b"), s.b));
            coefficients.push_back(comma);
            append(coefficients, valued(sym(u"c", "c"), s.c));
            p.lines.push_back(display(words(u"soit "), formula(sym(u"at² + bt + c = 0", "at^2+bt+c=0")),
                                      words(u" avec "), coefficients, words(u".")));
        }
    }

    // Δ = b² − 4ac = … : its value, and its sign.
    Formula discriminant(const EquationStep &s)
    {
        Formula f{deltaIs};
        if (m_solution.exact) {
            f.insert(f.end(),
                     {equals, Operand{s.wb}, sym(u"²", "^2"), sym(u" − 4 × ", "-4\\times "), Operand{s.wa}, times,
                      Operand{s.wc}});
        }
        f.insert(f.end(), {relationTo(s.discriminant), s.discriminant});
        if (s.discriminant.sign() > 0)
            f.push_back(greater);
        else if (s.discriminant.sign() < 0)
            f.push_back(less);
        return f;
    }

    Formula root(int index, const Number &t) { return valued(tIndex(index), t); }

    void write(const EquationStep &s)
    {
        Paragraph &p = paragraph(u"Équation en t");
        substitution(p, s);
        const auto &points = m_solution.points;
        switch (s.solving) {
        case Solving::TwoRoots: {
            p.lines.push_back(display(discriminant(s), words(u" : deux solutions.")));
            Line roots = display();
            if (m_solution.exact) {
                roots.pieces.push_back(formula(sym(u"t = (−b ± √Δ)/(2a)", "t = \\frac{-b\\pm\\sqrt{\\Delta}}{2a}")));
                if (s.rootOfDiscriminant) {
                    roots.pieces.push_back(words(u" avec "));
                    roots.pieces.push_back(formula(sym(u"√Δ", "\\sqrt{\\Delta}"), equals, sym(u"√", "\\sqrt{"),
                                                   s.discriminant, sym(u"", "}"), equals, *s.rootOfDiscriminant));
                }
                roots.pieces.push_back(words(u" : "));
            }
            roots.pieces.push_back(root(1, points[0].t));
            roots.pieces.push_back(words(u" et "));
            roots.pieces.push_back(root(2, points[1].t));
            roots.pieces.push_back(words(u"."));
            p.lines.push_back(roots);
            break;
        }
        case Solving::DoubleRoot: {
            Formula value{tIndex(1), equals, sym(u"−b/(2a)", "-\\frac{b}{2a}"), relationTo(points[0].t), points[0].t};
            if (s.throughApex) {
                p.lines.push_back(display(discriminant(s), words(u" : une solution double, "), value,
                                          words(u", car la droite passe par le sommet : "),
                                          formula(sym(u"M(t₁) = S", "M(t_1)=S")), words(u".")));
            } else {
                p.lines.push_back(display(discriminant(s), words(u" : une solution double, "), value, words(u".")));
            }
            break;
        }
        case Solving::NoRealRoot:
            p.lines.push_back(display(discriminant(s), words(u" : pas de solution réelle.")));
            break;
        case Solving::FirstDegree:
            p.lines.push_back(prose(words(u"Le coefficient de t² est nul : la droite est parallèle à une "
                                          u"génératrice du cône, et l'équation est du premier degré.")));
            p.lines.push_back(
                display(formula(tIndex(1), equals, sym(u"−c/b", "-\\frac{c}{b}"), relationTo(points[0].t), points[0].t),
                        words(u".")));
            break;
        case Solving::NoSolution:
            p.lines.push_back(prose(words(u"Les coefficients de t² et de t sont nuls : la droite est parallèle à "
                                          u"une génératrice, et l'équation se réduit à "),
                                    formula(s.wc, sym(u" = 0", "=0")), words(u", qui est fausse : aucune solution.")));
            break;
        case Solving::EveryT:
            p.lines.push_back(prose(words(u"Les trois coefficients sont nuls : l'équation se réduit à 0 = 0, "
                                          u"vraie pour tout t.")));
            break;
        }
    }

    void write(const AxisMeetingStep &s)
    {
        Paragraph &p = paragraph(u"Droite et axe");
        const Symbol wedge = sym(u" ∧ ", "\\wedge");
        p.lines.push_back(prose(formula(mOfT), words(u" est sur l'axe lorsque "), formula(vecSMt), words(u" et "),
                                formula(u_),
                                words(u" sont colinéaires, c'est-à-dire lorsque leur produit vectoriel est nul :")));
        p.lines.push_back(
            display(formula(vecSMt, wedge, u_, equals, vecSA, wedge, u_, sym(u" + t ", "+t"), open, v_, wedge, u_,
                            close, equals, tuple(s.saCrossU), sym(u" + t ", "+t\\,"), tuple(s.vCrossU)),
                    words(u".")));
        switch (s.solving) {
        case Solving::DoubleRoot:
            p.lines.push_back(display(words(u"Un seul t l'annule : "), root(1, m_solution.points[0].t), words(u".")));
            break;
        case Solving::EveryT:
            p.lines.push_back(prose(words(u"Les deux vecteurs sont nuls : la droite est l'axe lui-même, et tout t "
                                          u"convient.")));
            break;
        default:
            if (s.vCrossU[0].isZero() && s.vCrossU[1].isZero() && s.vCrossU[2].isZero())
                p.lines.push_back(prose(formula(v_, wedge, u_), words(u" est nul, mais pas "),
                                        formula(vecSA, wedge, u_),
                                        words(u" : la droite est parallèle à l'axe, sans le rencontrer. Aucune "
                                              u"solution.")));
            else
                p.lines.push_back(prose(words(u"Aucun t n'annule ce vecteur : la droite ne rencontre pas l'axe.")));
            break;
        }
    }

    void write(const PlaneMeetingStep &s)
    {
        Paragraph &p = paragraph(u"Droite et plan");
        p.lines.push_back(prose(formula(mOfT), words(u" est dans le plan lorsque "),
                                formula(projectionT, sym(u" = 0", "=0")), words(u" :")));
        p.lines.push_back(display(formula(projectionT, equals, linearInT(s.p, s.q), sym(u" = 0", "=0")), words(u".")));
        switch (s.solving) {
        case Solving::FirstDegree:
            p.lines.push_back(display(words(u"Soit "), root(1, m_solution.points[0].t), words(u".")));
            break;
        case Solving::EveryT:
            p.lines.push_back(prose(words(u"L'équation se réduit à 0 = 0 : la droite est dans le plan, et tout t "
                                          u"convient.")));
            break;
        default:
            p.lines.push_back(prose(words(u"Elle se réduit à "), formula(s.q, sym(u" = 0", "=0")),
                                    words(u", qui est fausse : la droite est parallèle au plan, sans le "
                                          u"rencontrer.")));
            break;
        }
    }

    void conclusion()
    {
        const auto &points = m_solution.points;
        Paragraph &p = paragraph(points.empty() ? u"Conclusion" : u"Points");
        for (std::size_t i = 0; i < points.size(); ++i) {
            const FinalPoint &at = points[i];
            const int index = int(i) + 1;
            Formula f{pointIndex(index), equals, sym(u"M(", "M(")};
            if (at.t.isApproximate())
                f.push_back(tIndex(index));
            else
                f.push_back(at.t);
            f.push_back(close);
            f.insert(f.end(), {m_solution.exact ? equals : approx, tuple(at.at)});
            if (at.decimals)
                f.insert(f.end(), {approx, tuple(*at.decimals)});
            p.lines.push_back(display(f, words(i + 1 < points.size() ? u"," : u".")));
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            p.lines.push_back(prose(
                formula(pointIndex(int(i) + 1)),
                Words{QStringLiteral(" : ") + Wording::nappeWords(points[i].truePoint, m_solution.meeting) + u'.'}));
        }
        QStringList sentences;
        if (m_solution.noAxis) {
            sentences << Wording::degenerate(Degenerate::ApexIsBaseCentre);
            if (m_solution.noLine)
                sentences << Wording::degenerate(Degenerate::LinePointsEqual);
        } else if (m_solution.noLine) {
            sentences << Wording::degenerate(Degenerate::LinePointsEqual);
        } else {
            sentences << Wording::meeting(m_solution.meeting, m_solution.degenerate);
        }
        p.lines.push_back(prose(Words{sentences.join(u' ')}));
        if (m_solution.meeting == Meeting::ParallelToGenerator) {
            p.lines.push_back(prose(words(u"La fenêtre d'intersection, qui calcule en décimaux, trouve souvent un "
                                          u"coefficient de t² arrondi qui n'est pas exactement nul : elle montre "
                                          u"alors en plus un point très lointain, qui n'existe pas.")));
        }
    }

    const ConeStep &coneStep() const
    {
        for (const Step &step : m_solution.steps) {
            if (const auto *cone = std::get_if<ConeStep>(&step))
                return *cone;
        }
        static const ConeStep none;
        return none;
    }

    const WorkedSolution &m_solution;
    std::vector<Paragraph> m_paragraphs;
    Sum m_projection;
};

} // namespace

std::vector<Paragraph> solutionWords(const WorkedSolution &solution)
{
    return Writer(solution).paragraphs();
}

} // namespace Solution
