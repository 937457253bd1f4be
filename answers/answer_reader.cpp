// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/answer_reader.h"

#include "answers/answer_error.h"
#include "answers/surd_arithmetic.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

// Products may pass through degree 4 ("(x+1)^3 − x^3" is read), nothing
// beyond: no term of a cone's equation needs more.
constexpr int highestDegree = 4;
// Enough for any coefficient a pupil types; it stops "9^9^9…" early.
constexpr std::size_t largestBits = 20000;
// One counter serves brackets, signs, roots: each opens a further level of recursive calls, so
// this limit bounds the stack that a text such as "((((…" or "−−−−…" can use.
constexpr int deepestNesting = 100;
// No coefficient of a cone needs more; it bounds the products a power makes.
constexpr int largestExponent = 64;

// x^a y^b z^c, a + b + c ≤ highestDegree.
struct Monomial
{
    // All exponents default to 0, so an empty {} is the monomial of the constant term, as
    // constant() uses it.
    int x = 0, y = 0, z = 0;
    int degree() const { return x + y + z; }
    bool operator==(const Monomial &) const = default;
};

// A polynomial as its non-zero terms: a handful in any answer.
class Polynomial
{
public:
    static Polynomial constant(const QuadraticSurd &c)
    {
        Polynomial p;
        p.add({}, c);
        return p;
    }
    static Polynomial variable(int which)
    {
        Monomial m;
        (which == 0 ? m.x : which == 1 ? m.y : m.z) = 1;
        Polynomial p;
        p.add(m, surdOf(1));
        return p;
    }

    // Cancelled terms are gone from m_terms, so "x − x + 2" has degree 0 and counts as a number.
    // The zero polynomial has degree 0 too, which is why a divisor is tested for zero after its
    // degree.
    int degree() const
    {
        int d = 0;
        for (const auto &term : m_terms)
            d = std::max(d, term.first.degree());
        return d;
    }
    // The constant term, for a polynomial of degree 0.
    QuadraticSurd constantTerm() const { return m_terms.empty() ? surdOf(0) : m_terms.front().second; }
    const std::vector<std::pair<Monomial, QuadraticSurd>> &terms() const { return m_terms; }

    // Keeps the rule the rest relies on: each monomial appears at most once and never with a zero
    // coefficient. Without it degree() would count cancelled terms, and constantTerm() could not
    // take the front term as the constant. The erase invalidates the iterator, so the loop is left
    // at once.
    void add(const Monomial &m, const QuadraticSurd &c)
    {
        if (isZero(c))
            return;
        for (auto it = m_terms.begin(); it != m_terms.end(); ++it) {
            if (it->first == m) {
                it->second = it->second + c;
                if (isZero(it->second))
                    m_terms.erase(it);
                return;
            }
        }
        m_terms.emplace_back(m, c);
    }
    Polynomial negated() const
    {
        Polynomial p = *this;
        for (auto &term : p.m_terms)
            term.second = -term.second;
        return p;
    }
    // The size of the largest coefficient, 0 for the zero polynomial; times() and raised() use it
    // to refuse a product before computing it.
    std::size_t bits() const
    {
        std::size_t b = 0;
        for (const auto &term : m_terms)
            b = std::max(b, bitSize(term.second));
        return b;
    }

private:
    std::vector<std::pair<Monomial, QuadraticSurd>> m_terms;
};

QString quoted(char32_t c)
{
    // Controls and unassigned code points are shown by their number, so that
    // the message stays readable and valid UTF-8 whatever was typed.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xfffd || (c >= 0xd800 && c < 0xe000) || c > 0x10ffff
        || !QChar::isPrint(c))
        return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("« %1 »").arg(QString::fromUcs4(&c, 1));
}

// The hyphen, the minus sign and the en dash all count as minus, since typed or pasted text may
// hold any of them.
bool isMinus(char32_t c)
{
    return c == U'-' || c == U'\u2212' || c == U'\u2013';
}
// The letter x is not a multiplication sign here: it is always read as the unknown.
bool isTimes(char32_t c)
{
    return c == U'*' || c == U'\u00d7' || c == U'\u00b7' || c == U'\u22c5';
}
bool isDivide(char32_t c)
{
    return c == U'/' || c == U'\u00f7';
}
// Returns −1 for any other character, because 0 is itself a valid exponent: callers must test for
// >= 0, not for non-zero.
int superscript(char32_t c)
{
    switch (c) {
    case U'\u00b2':
        return 2;
    case U'\u00b3':
        return 3;
    case U'\u2074':
        return 4;
    case U'\u00b9':
        return 1;
    case U'\u2070':
        return 0;
    default:
        return -1;
    }
}
int variableIndex(char32_t c)
{
    switch (c) {
    case U'x':
    case U'X':
        return 0;
    case U'y':
    case U'Y':
        return 1;
    case U'z':
    case U'Z':
        return 2;
    default:
        return -1;
    }
}
bool isLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// A recursive descent reader: sum() calls product(), then signedPower(), power() and primary(),
// which comes back to sum() for a bracket. Each computes its exact polynomial while reading and
// leaves m_at after what it consumed. Any error throws AnswerError, so no partial result is
// returned. A Reader serves for one text, read once.
class Reader
{
public:
    // The text is copied as whole code points, so a position in a message counts characters and
    // not UTF-16 units, and the view need not outlive the constructor.
    explicit Reader(QStringView text)
        : m_text(text.toString().toUcs4())
    {
        if (m_text.size() > longestAnswer)
            throw AnswerError(QStringLiteral("réponse trop longue (%1 caractères) : %2 au plus.")
                                  .arg(m_text.size())
                                  .arg(longestAnswer));
    }

    // Brings everything to the left side: "x² = 4" becomes x² − 4. Without "=", the expression
    // itself is taken as the side equal to zero. A second "=" stops the right-hand sum and is
    // reported by expectEnd().
    Polynomial equation()
    {
        skipSpaces();
        if (atEnd())
            throw AnswerError(QStringLiteral("la réponse est vide."));
        Polynomial p = sum();
        if (peek() == U'=') {
            ++m_at;
            const Polynomial right = sum();
            p = plus(p, right.negated());
        }
        expectEnd();
        return p;
    }

    // Returns one number or three coordinates, never two; the three may stand in brackets or not.
    // An opening bracket is ambiguous, so one coordinate is tried after it: a ";" next shows that
    // the bracket holds a point. For "(1+√2)/3" the trial stops at ")", and reading starts again
    // from the bracket to take the division in as well.
    std::vector<TypedCoordinate> point()
    {
        skipSpaces();
        if (atEnd())
            throw AnswerError(QStringLiteral("la réponse est vide."));
        std::vector<TypedCoordinate> coordinates;
        const qsizetype start = m_at;
        bool closed = false;
        if (peek() == U'(') {
            ++m_at;
            coordinates.push_back(coordinate());
            if (peek() == U';') {
                closed = true;
            } else {
                // "(2)" or "(1+√2)/3": one number, read whole.
                m_at = start;
                // Drops the number read on trial; left in place, it would pass for the first
                // coordinate and the whole number would never be read.
                coordinates.clear();
            }
        }
        if (coordinates.empty())
            coordinates.push_back(coordinate());
        while (peek() == U';') {
            // Tested before the ";" is passed, so the message points at the separator that opens a
            // fourth coordinate.
            if (coordinates.size() == 3)
                fail(m_at, QStringLiteral("un point a trois coordonnées, pas plus."));
            ++m_at;
            coordinates.push_back(coordinate());
        }
        if (coordinates.size() == 2)
            fail(m_at, QStringLiteral("il manque la troisième coordonnée : un point s'écrit (x ; y ; z)."));
        if (closed) {
            if (peek() != U')')
                fail(m_at, QStringLiteral("la « ( » du caractère %1 n'est pas refermée.").arg(start + 1));
            ++m_at;
        }
        expectEnd();
        return coordinates;
    }

private:
    [[noreturn]] void fail(qsizetype at, const QString &what) const
    {
        throw AnswerError(QStringLiteral("caractère %1 : %2").arg(at + 1).arg(what));
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // Skips spaces before looking, so m_at may move, and a caller that needs the position of the
    // character returned must read m_at afterwards. At the end it gives U'\0', which matches no
    // operator and so ends the loops of sum(), product() and power().
    char32_t peek()
    {
        skipSpaces();
        return atEnd() ? U'\0' : m_text[m_at];
    }
    void skipSpaces()
    {
        while (m_at < m_text.size() && (QChar::isSpace(m_text[m_at]) || m_text[m_at] == U'\u2009'))
            ++m_at;
    }

    void expectEnd()
    {
        const char32_t c = peek();
        // The end is told by the position and not by the character, since a NUL typed in the text
        // would also come back as U'\0'.
        if (atEnd())
            return;
        if (c == U')')
            fail(m_at, QStringLiteral("« ) » sans « ( »."));
        if (c == U'=')
            fail(m_at, QStringLiteral("un deuxième « = »."));
        if (c == U',')
            fail(m_at, QStringLiteral("« , » est la virgule décimale : séparez les coordonnées par « ; »."));
        fail(m_at, quoted(c) + QStringLiteral(" n'est pas lu ici."));
    }

    TypedCoordinate coordinate()
    {
        skipSpaces();
        const qsizetype start = m_at;
        const Polynomial p = sum();
        if (p.degree() > 0)
            fail(start, QStringLiteral("une coordonnée est un nombre, sans x, y ni z."));
        return {p.constantTerm(), decimalPlaces(start, m_at)};
    }

    // The places of a coordinate typed as a plain decimal, "−8,472".
    int decimalPlaces(qsizetype from, qsizetype to) const
    {
        // The last peek() in sum() has already passed the spaces after the number, so they are
        // taken off before the digits are counted.
        while (to > from && QChar::isSpace(m_text[to - 1]))
            --to;
        qsizetype i = from;
        if (i < to && (isMinus(m_text[i]) || m_text[i] == U'+'))
            ++i;
        while (i < to && QChar::isSpace(m_text[i]))
            ++i;
        const qsizetype digits = i;
        while (i < to && m_text[i] >= U'0' && m_text[i] <= U'9')
            ++i;
        // A whole number has no places. So does anything computed: "1,5+2" stops at "+" before the
        // end and gives 0 below.
        if (i == digits || i == to || (m_text[i] != U',' && m_text[i] != U'.'))
            return 0;
        const qsizetype mark = i++;
        while (i < to && m_text[i] >= U'0' && m_text[i] <= U'9')
            ++i;
        // For "8,472" the mark is at 1 and the end at 5, hence 5 − 1 − 1 = 3 places.
        return i == to ? int(to - mark - 1) : 0;
    }

    Polynomial plus(const Polynomial &a, const Polynomial &b) const
    {
        Polynomial p = a;
        for (const auto &[m, c] : b.terms())
            p.add(m, c);
        return p;
    }

    // Degree and size are both checked before any coefficient is multiplied, so an oversized
    // product costs nothing. Like terms meet in add(): (x+1)(x−1) gives x², −x, x and −1, and the
    // two middle ones cancel.
    Polynomial times(const Polynomial &a, const Polynomial &b, qsizetype at) const
    {
        if (a.degree() + b.degree() > highestDegree)
            fail(at,
                 QStringLiteral("le produit est de degré %1 : une équation de cône est de degré 2.")
                     .arg(a.degree() + b.degree()));
        if (a.bits() + b.bits() > largestBits)
            fail(at, QStringLiteral("nombres trop grands."));
        Polynomial p;
        for (const auto &[m, c] : a.terms())
            for (const auto &[n, d] : b.terms())
                p.add({m.x + n.x, m.y + n.y, m.z + n.z}, c * d);
        return p;
    }

    Polynomial sum()
    {
        Polynomial p = product();
        for (;;) {
            const char32_t c = peek();
            if (c == U'+') {
                ++m_at;
                p = plus(p, product());
            } else if (isMinus(c)) {
                ++m_at;
                p = plus(p, product().negated());
            } else {
                return p;
            }
        }
    }

    // Factors are taken from left to right, with or without a sign between them: "6/2*3" is 9, and
    // "1/2x" is half of x, because the divisor is only the 2.
    Polynomial product()
    {
        Polynomial p = signedPower();
        for (;;) {
            const char32_t c = peek();
            const qsizetype at = m_at;
            if (isTimes(c)) {
                ++m_at;
                p = times(p, signedPower(), at);
            } else if (isDivide(c)) {
                ++m_at;
                const Polynomial d = signedPower();
                // The degree comes first: constantTerm() means something only for a polynomial of
                // degree 0.
                if (d.degree() > 0)
                    fail(at, QStringLiteral("division par une expression en x, y ou z."));
                if (isZero(d.constantTerm()))
                    fail(at, QStringLiteral("division par zéro."));
                p = times(p, Polynomial::constant(surdOf(1) / d.constantTerm()), at);
            } else if (c == U'(' || c == U'\u221a' || isLetter(c)) {
                // "2x", "4√29", "(x+3)(y−1)": a product without a sign.
                p = times(p, power(), at);
            } else if ((c >= U'0' && c <= U'9') || c == U',' || c == U'.') {
                // Refused rather than guessed: "x2" could mean x·2 or x², and "1 000" reaches this
                // point too, since number() stops at the space.
                fail(at,
                     QStringLiteral("un nombre juste après un autre facteur : écrivez « * » entre eux, ou "
                                    "l'exposant avec « ^ » ou « ² »."));
            } else {
                return p;
            }
        }
    }

    // The sign applies after the power: "−x²" is −(x²), because the inner call reads the exponent
    // before the result is negated. Repeated signs recurse, so "−−2" is 2.
    Polynomial signedPower()
    {
        const char32_t c = peek();
        if (c == U'+' || isMinus(c)) {
            ++m_at;
            nest();
            Polynomial p = signedPower();
            --m_depth;
            return isMinus(c) ? p.negated() : p;
        }
        return power();
    }

    // Each call is paired with a --m_depth once the inner part is read. An exception skips that
    // decrement, which does no harm as the Reader is then abandoned.
    void nest()
    {
        if (++m_depth > deepestNesting)
            fail(m_at, QStringLiteral("trop de parenthèses ou de signes imbriqués."));
    }

    Polynomial power()
    {
        Polynomial p = primary();
        // "**" has to be recognised here, before product() sees it: there the first star would be
        // a multiplication and the second an error.
        for (;;) {
            const char32_t c = peek();
            const qsizetype at = m_at;
            int exponent = superscript(c);
            if (exponent >= 0) {
                ++m_at;
            } else if (c == U'^') {
                ++m_at;
                exponent = exponentAfterHat();
            } else if (c == U'*' && m_at + 1 < m_text.size() && m_text[m_at + 1] == U'*') {
                // "x**2", as a calculator or a program writes a power.
                m_at += 2;
                exponent = exponentAfterHat();
            } else {
                return p;
            }
            p = raised(p, exponent, at);
        }
    }

    int exponentAfterHat()
    {
        bool parenthesised = false;
        if (peek() == U'(') {
            parenthesised = true;
            ++m_at;
        }
        skipSpaces();
        const qsizetype start = m_at;
        int exponent = 0;
        while (!atEnd() && m_text[m_at] >= U'0' && m_text[m_at] <= U'9') {
            // Held at 65, one above the limit, so a long run of digits cannot overflow the int and
            // is still refused below.
            exponent = std::min(exponent * 10 + int(m_text[m_at] - U'0'), largestExponent + 1);
            ++m_at;
        }
        if (m_at == start)
            fail(start, QStringLiteral("l'exposant après « ^ » est un entier positif ou nul."));
        if (exponent > largestExponent)
            fail(start, QStringLiteral("exposant trop grand : %1 au plus.").arg(largestExponent));
        if (parenthesised) {
            if (peek() != U')')
                fail(m_at, QStringLiteral("l'exposant après « ^ » est un entier positif ou nul."));
            ++m_at;
        }
        return exponent;
    }

    // A number has degree 0, so only its size limits the power, while x^5 is refused at once. The
    // exponent 0 gives 1 for any base.
    Polynomial raised(const Polynomial &base, int exponent, qsizetype at) const
    {
        if (base.degree() * exponent > highestDegree)
            fail(at,
                 QStringLiteral("la puissance est de degré %1 : une équation de cône est de degré 2.")
                     .arg(base.degree() * exponent));
        if (base.bits() * std::size_t(exponent) > largestBits)
            fail(at, QStringLiteral("nombres trop grands."));
        Polynomial p = Polynomial::constant(surdOf(1));
        for (int i = 0; i < exponent; ++i)
            p = times(p, base, at);
        return p;
    }

    Polynomial primary()
    {
        const char32_t c = peek();
        const qsizetype at = m_at;
        if (atEnd())
            fail(at, QStringLiteral("la réponse s'arrête trop tôt : il manque un nombre ou x, y, z à la fin."));
        if ((c >= U'0' && c <= U'9') || c == U',' || c == U'.')
            return Polynomial::constant(surdOf(number()));
        if (c == U'(') {
            ++m_at;
            nest();
            Polynomial p = sum();
            --m_depth;
            // At the end of the text the message points at the opening bracket, as there is no
            // faulty character to show; otherwise it points at the character found instead.
            if (peek() != U')')
                fail(atEnd() ? at : m_at,
                     atEnd() ? QStringLiteral("« ( » n'est pas refermée.")
                             : quoted(peek())
                             + QStringLiteral(" au lieu de la « ) » "
                                              "qui referme celle du caractère %1.")
                                   .arg(at + 1));
            ++m_at;
            return p;
        }
        if (c == U'\u221a') {
            ++m_at;
            return root(at);
        }
        if (isLetter(c)) {
            // Tried before the single letters, otherwise the "s" of "sqrt" would be refused as an
            // unknown.
            for (const QStringView word : {u"sqrt", u"racine"}) {
                if (startsWith(word)) {
                    m_at += word.size();
                    return root(at);
                }
            }
            const int which = variableIndex(c);
            if (which < 0)
                fail(at, quoted(c) + QStringLiteral(" n'est pas une inconnue : x, y ou z."));
            ++m_at;
            return Polynomial::variable(which);
        }
        if (c == U')')
            fail(at, QStringLiteral("« ) » sans « ( »."));
        if (c == U'=')
            fail(at, QStringLiteral("il manque un membre avant ou après « = »."));
        if (c == U';')
            fail(at, QStringLiteral("il manque une coordonnée avant ou après « ; »."));
        fail(at, quoted(c) + QStringLiteral(" n'est pas lu ici."));
    }

    bool startsWith(QStringView word) const
    {
        if (m_at + word.size() > m_text.size())
            return false;
        for (qsizetype i = 0; i < word.size(); ++i)
            if (m_text[m_at + i] != char32_t(word[i].unicode()))
                return false;
        return true;
    }

    // √ of what follows: a number, a bracket or another root, and a
    // rational one at that.
    Polynomial root(qsizetype at)
    {
        nest();
        // The root takes one signed power and no more: "√2x" is (√2)·x and "√4/9" is 2/9, while
        // "√(4/9)" is 2/3.
        const Polynomial p = signedPower();
        --m_depth;
        if (p.degree() > 0)
            fail(at, QStringLiteral("la racine d'une expression en x, y ou z n'est pas lue."));
        const QuadraticSurd value = p.constantTerm();
        if (!value.isRational())
            fail(at, QStringLiteral("la racine d'une racine n'est pas lue : simplifiez-la."));
        if (sgn(value.r) < 0)
            fail(at, QStringLiteral("racine d'un nombre négatif."));
        return Polynomial::constant(surdRoot(value.r));
    }

    // Gathers the digits without their mark, then divides by a power of ten, so that no binary
    // rounding enters: "8,47" is 847/100.
    mpq_class number()
    {
        const qsizetype start = m_at;
        std::string digits;
        // −1 means that no decimal mark has been met. A mark sets it to 0 and each later digit
        // adds one; a second mark ends the number.
        int places = -1;
        while (!atEnd()) {
            const char32_t c = m_text[m_at];
            if (c >= U'0' && c <= U'9') {
                digits += char(c);
                if (places >= 0)
                    ++places;
            } else if ((c == U',' || c == U'.') && places < 0) {
                places = 0;
            } else {
                break;
            }
            ++m_at;
        }
        if (digits.empty())
            fail(start, QStringLiteral("« %1 » sans chiffres autour.").arg(QChar(m_text[start])));
        // Typically "(1, 2, 3)", where commas separate the coordinates: the first number ends on
        // its comma, and the message explains the ";".
        if (places == 0) {
            if (m_text[m_at - 1] == U',')
                fail(m_at - 1,
                     QStringLiteral("« , » est la virgule décimale, suivie de chiffres : séparez les "
                                    "coordonnées par « ; »."));
            fail(m_at - 1, QStringLiteral("pas de chiffre après le point décimal."));
        }
        // Base 10 is stated because GMP's default guesses the base from a prefix: "0,8" gives the
        // digits "08", which would be taken for octal.
        mpq_class value(mpz_class(digits, 10));
        if (places > 0) {
            mpz_class ten;
            mpz_ui_pow_ui(ten.get_mpz_t(), 10, unsigned(places));
            value /= ten;
        }
        value.canonicalize();
        return value;
    }

    QList<uint> m_text;
    qsizetype m_at = 0;
    int m_depth = 0;
};

// The order is the one in which callers read a Quadric, x², y², z², xy, xz, yz, x, y, z, constant,
// so xz is at 4. A monomial of degree above 2 gives −1, which must not be used as an index.
int monomialIndex(const Monomial &m)
{
    static const Monomial order[] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {1, 0, 1},
                                     {0, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    for (int i = 0; i < 10; ++i)
        if (order[i] == m)
            return i;
    return -1;
}

} // namespace

// The degree is checked on the simplified result: "(x+1)^3 − x^3" leaves 3x² + 3x + 1 and is
// accepted, with 3 at 0, 3 at 6 and 1 at 9. This check also keeps monomialIndex() from returning
// −1 below.
Quadric readEquation(QStringView text)
{
    Reader reader(text);
    const Polynomial p = reader.equation();
    if (p.degree() > 2)
        throw AnswerError(
            QStringLiteral("l'équation est de degré %1 : celle d'un cône est de degré 2.").arg(p.degree()));
    Quadric q;
    // Only non-zero terms are stored in the polynomial, so the absent ones must be set to zero
    // here.
    q.fill(surdOf(0));
    for (const auto &[m, c] : p.terms())
        q[std::size_t(monomialIndex(m))] = c;
    return q;
}

// The caller must look at the size: one element is a single number, three are the coordinates of a
// point.
std::vector<TypedCoordinate> readPoint(QStringView text)
{
    Reader reader(text);
    return reader.point();
}
