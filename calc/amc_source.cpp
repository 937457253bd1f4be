// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/amc_source.h"

#include "answers/answer_error.h"
#include "answers/surd_arithmetic.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/class_marks.h"
#include "calc/class_record.h"
#include "calc/class_versions.h"
#include "calc/generated_cases.h"
#include "calc/latex_math.h"
#include "calc/marking_scheme.h"
#include "calc/options.h"
#include "calc/output_buffer.h"
#include "exact/exact_format.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Writes the message and its newline as UTF-8 in a single fwrite; the byte count is passed because
// accented letters take more bytes than characters.
void report(std::FILE *err, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), err);
}

using Point = std::array<QuadraticSurd, 3>;

// The five mistakes of the equation a QCM offers, in the checker's order.
const Mistake offeredMistakes[5] = {Mistake::TotalAngle, Mistake::CosNotSquared, Mistake::ApexSign,
                                    Mistake::USquaredForgotten, Mistake::BaseForApex};

// SplitMix64: the same choices' order for the same seed on every machine,
// which std::shuffle does not promise.
std::uint64_t nextRandom(std::uint64_t &state)
{
    // The state moves by a fixed step and wraps modulo 2^64, which unsigned arithmetic defines;
    // the mixing below works on the copy z, so it does not feed back into the state.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Fisher-Yates from the last place down. The order decides which letter each box bears, so the
// same choices in the same starting order with the same seed must come out alike when ticked
// letters are read back. Adding, dropping or reordering choices before the call changes the
// sheets.
void shuffle(std::vector<AmcChoice> &choices, std::uint64_t seed)
{
    std::uint64_t state = seed;
    // Four choices take three draws, modulo 4, 3 and 2. Stopping at i = 1 leaves a list of one or
    // none alone and keeps the modulus above zero.
    for (std::size_t i = choices.size(); i > 1; --i)
        std::swap(choices[i - 1], choices[std::size_t(nextRandom(state) % i)]);
}

// Greatest common divisor, not negative whatever the signs; gcd(0, b) is |b|, so a running gcd may
// start from 0 and stays 0 while all its terms are 0.
mpz_class gcdOf(const mpz_class &a, const mpz_class &b)
{
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return g;
}

// Least common multiple, not negative; a running lcm starts from 1, since a 0 would keep it at 0.
mpz_class lcmOf(const mpz_class &a, const mpz_class &b)
{
    mpz_class l;
    mpz_lcm(l.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return l;
}

QString pointLatex(const Point &p)
{
    return QStringLiteral("\\left(%1\\,;\\,%2\\,;\\,%3\\right)").arg(surdLatex(p[0]), surdLatex(p[1]), surdLatex(p[2]));
}

// The point in plain text, the form handed to the checker as a typed answer, where pointLatex
// makes the printed one.
QString pointText(const Point &p)
{
    return QStringLiteral("(%1 ; %2 ; %3)").arg(surdText(p[0]), surdText(p[1]), surdText(p[2]));
}

// Exact equality of the three coordinates, without tolerance: the values are surds, not rounded
// numbers.
bool samePoint(const Point &a, const Point &b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The same two points in either order, or the same one point.
bool samePoints(const std::vector<Point> &a, const std::vector<Point> &b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 1)
        return samePoint(a[0], b[0]);
    if (a.size() == 2)
        return (samePoint(a[0], b[0]) && samePoint(a[1], b[1])) || (samePoint(a[0], b[1]) && samePoint(a[1], b[0]));
    // Sizes are equal here: two empty lists match, and lists of three or more points count as
    // different.
    return a.empty();
}

// The printed form of a list of points. amcQuestions compares the first choice with the text «
// Aucun point » to know that there is no common point, so the two wordings must change together.
QString pointsLatex(const std::vector<Point> &points)
{
    if (points.empty())
        return QStringLiteral("Aucun point");
    QStringList out;
    for (const Point &p : points)
        out << u'$' + pointLatex(p) + u'$';
    return out.join(QStringLiteral(" et "));
}

QString entriesPoint(const QString &name, const QString &x, const QString &y, const QString &z, const QLocale &locale)
{
    return LatexMath::point(
        name, {LatexMath::numberText(x, locale), LatexMath::numberText(y, locale), LatexMath::numberText(z, locale)});
}

// The exercise's data as printed above its questions. The entries give the total angle at the
// apex, while the sentence states the half-angle first: a typed 60 prints as 30 degrees, with 60
// in the brackets.
QString statementLatex(const Entries &e, const QLocale &locale)
{
    bool ok = false;
    const double angle = locale.toDouble(e.Anglecone, &ok);
    const QString total = LatexMath::numberText(e.Anglecone, locale);
    // Fifteen significant digits keep a half such as 22.5 free of binary rounding noise; an angle
    // that does not read as a number leaves the half empty.
    const QString half = ok ? LatexMath::numberText(locale.toString(angle / 2, 'g', 15), locale) : QString();
    return QStringLiteral("On considère le cône de sommet $%1$, dont la base a pour centre $%2$, de demi-angle au "
                          "sommet $\\alpha = %3^\\circ$ (angle total $%4^\\circ$), et la droite $(AB)$ qui passe "
                          "par $%5$ et $%6$.")
        .arg(entriesPoint(QStringLiteral("S"), e.XS, e.YS, e.ZS, locale),
             entriesPoint(QStringLiteral("T"), e.XT, e.YT, e.ZT, locale), half, total,
             entriesPoint(QStringLiteral("A"), e.Xpta, e.Ypta, e.Zpta, locale),
             entriesPoint(QStringLiteral("B"), e.Xptb, e.Yptb, e.Zptb, locale));
}

// Makes a box from the judgements of the fields it stands for: one for the equation or the number,
// two for the points. The box is right when every field is, so the list must not be empty: all_of
// would call an empty one right.
AmcChoice choiceOf(QString latex, std::vector<AnswerJudgement> judgements)
{
    AmcChoice c;
    c.latex = std::move(latex);
    c.right = std::all_of(judgements.begin(), judgements.end(),
                          [](const AnswerJudgement &j) { return j.verdict == Verdict::Right; });
    // Keeps the first mistake found, in the order of the fields; later ones stay in their own
    // judgements.
    for (const AnswerJudgement &j : judgements)
        if (c.mistake == Mistake::None)
            c.mistake = j.mistake;
    // Moved last, since the verdicts and mistakes above are read from the same list.
    c.judgements = std::move(judgements);
    return c;
}

// Makes a box of the points question from the texts a pupil would type in the two fields, an empty
// text for a field without a point. The caller says whether the box is right; the checker's
// verdicts on separate fields cannot, as a box holding one of two points has a true field.
AmcChoice pointsChoice(const AnswerChecker &checker, QString latex, const QString &first, const QString &second,
                       bool right = false)
{
    const std::array<AnswerJudgement, 2> judged = checker.points(first, second);
    // The right box is right in both fields, « Aucun point » and a lone
    // point included, where the checker leaves an empty field empty.
    if (right)
        return choiceOf(
            std::move(latex),
            {AnswerJudgement{Verdict::Right, 0, {}, {}, {}, {}}, AnswerJudgement{Verdict::Right, 0, {}, {}, {}, {}}});
    AmcChoice choice = choiceOf(std::move(latex), {judged[0], judged[1]});
    // Overrides choiceOf, which would find the box right if the checker accepted both fields.
    choice.right = false;
    // A true point among the box's, or a field left empty, is still the
    // box's mistake: the sentence the checker gave the other field, or the
    // mistake's in general words.
    QString sentence;
    for (const AnswerJudgement &j : choice.judgements)
        if (sentence.isEmpty() && j.mistake == choice.mistake)
            sentence = j.sentence;
    if (sentence.isEmpty())
        sentence = mistakeSentence(choice.mistake);
    // After this loop both fields are Wrong. A field that already has its own mistake keeps it
    // with its sentence; a Right one takes the box's mistake and sentence, so no half of a wrong
    // box earns marks.
    for (AnswerJudgement &j : choice.judgements) {
        if (j.verdict == Verdict::Wrong && j.mistake != Mistake::None)
            continue;
        j.verdict = Verdict::Wrong;
        j.mistake = choice.mistake;
        j.sentence = sentence;
    }
    return choice;
}

} // namespace

// Writes the ten coefficients, in the order of the monomials table below, as an equation with
// coprime whole numbers. Coefficients 3/2 and -9/4 for x² and y² have common denominator 4, become
// 6 and -9, lose the factor 3 and print as 2x^2 - 3y^2 = 0. Proportional equations with rational
// ratios thus print alike.
QString amcEquationLatex(const std::array<QuadraticSurd, 10> &equation)
{
    // Whole numbers: every rational part over one denominator, less their
    // common factor; the first coefficient positive.
    mpz_class denominator = 1, common = 0;
    for (const QuadraticSurd &c : equation) {
        denominator = lcmOf(denominator, c.r.get_den());
        denominator = lcmOf(denominator, c.s.get_den());
    }
    // The products are whole, the denominator being a multiple of each coefficient's, so the
    // numerator is the entire value. Rational and radical parts both enter the gcd.
    for (const QuadraticSurd &c : equation) {
        common = gcdOf(common, mpz_class(mpq_class(c.r * denominator).get_num()));
        common = gcdOf(common, mpz_class(mpq_class(c.s * denominator).get_num()));
    }
    // Every coefficient is zero; returning here also keeps a zero out of the denominator of the
    // factor.
    if (common == 0)
        return QStringLiteral("0 = 0");
    // Building an mpq_class from two integers does not reduce it, and GMP expects lowest terms.
    // They hold here: a prime dividing the common denominator leaves at least one scaled numerator
    // it does not divide, so it cannot divide the gcd.
    mpq_class factor(denominator, common);
    // The first coefficient that is not zero settles the sign of the whole equation, then the
    // search stops.
    for (const QuadraticSurd &c : equation) {
        if (!isZero(c)) {
            if (sign(c) < 0)
                factor = -factor;
            break;
        }
    }
    static const char *const monomials[10] = {"x^2", "y^2", "z^2", "xy", "xz", "yz", "x", "y", "z", ""};
    QString out;
    for (std::size_t i = 0; i < 10; ++i) {
        QuadraticSurd c = equation[i] * surdOf(factor);
        if (isZero(c))
            continue;
        const QString monomial = QLatin1String(monomials[i]);
        // Both a rational and a radical part: such a coefficient is joined by a plus sign, even
        // when its value is negative, since the signs are inside the brackets.
        const bool mixed = sgn(c.r) != 0 && sgn(c.s) != 0;
        // A mixed coefficient keeps its signs inside its brackets.
        const int termSign = mixed ? 1 : sign(c);
        // The sign is printed between the terms, so the magnitude is written from the opposite
        // value.
        if (termSign < 0)
            c = -c;
        QString magnitude;
        // A coefficient of 1 is left out before a monomial, so -1 on xy gives " - xy"; the
        // constant has no monomial and keeps its 1.
        if (mixed)
            magnitude = QStringLiteral("\\left(%1\\right)").arg(surdLatex(c));
        else if (!(c.isRational() && c.r == 1 && !monomial.isEmpty()))
            magnitude = surdLatex(c);
        if (out.isEmpty())
            out = (termSign < 0 ? QStringLiteral("-") : QString()) + magnitude + monomial;
        else
            out += (termSign < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + magnitude + monomial;
    }
    return out + QStringLiteral(" = 0");
}

// Builds the three questions of one exercise, in the order of questionWords: equation, number of
// points, points. Everything comes from the entries, the seed and the scheme, so the same
// arguments give the same boxes in the same order. Exercises count from 1. Throws AnswerError when
// the checker has no exact answers.
std::vector<AmcQuestion> amcQuestions(const Entries &typed, const QLocale &locale, const QString &classLetters,
                                      int exercise, std::uint64_t versionSeed, const MarkingScheme &scheme)
{
    const AnswerChecker checker(typed, locale);
    const std::optional<ExactAnswers> exact = checker.exactAnswers();
    if (!exact)
        throw AnswerError(QStringLiteral("le QCM n'est écrit que pour les angles totaux de 0, 60, 90, 120 ou 180 "
                                         "degrés, dont le cos² du demi-angle est rationnel : ses réponses sont alors "
                                         "toutes exactes."));
    const qsizetype index = exercise - 1;
    // With class letters KQF and exercise 2 the equation is named KQF-e2-equation; the name leads
    // to the column of the export, so a change here must be made where the columns are read.
    const QString prefix = QStringLiteral("%1-e%2-").arg(classLetters).arg(exercise);
    // Sized once: the references into it taken below would dangle if the vector grew.
    std::vector<AmcQuestion> out(3);

    // The equation: the right one, then each offered mistake that gives
    // another (the checker keeps only distinct ones, none the cone's).
    AmcQuestion &equation = out[0];
    equation.answer = AmcAnswer::Equation;
    equation.name = prefix + QStringLiteral("equation");
    // Ten units for each quarter of the scheme, so that the mark shared by the next two questions
    // divides in whole units.
    equation.units = 10L * scheme.quarters(index, 0);
    // The judgement for a question with no box ticked is the checker's on an empty field; the same
    // call also supplies the expected answer shown with the wrong boxes.
    equation.blank = {checker.equation(QString())};
    const QString rightAnswer = checker.equation(QString()).answer;
    equation.choices.push_back(choiceOf(u'$' + amcEquationLatex(exact->equation) + u'$',
                                        {AnswerJudgement{Verdict::Right, 0, {}, {}, {}, {}}}));
    // Looping over the offered list outside and the found mistakes inside fixes the order of the
    // boxes before the shuffle. A mistake absent from the exact answers adds no box, so there are
    // one to six.
    for (const Mistake offered : offeredMistakes) {
        for (const ExactMistake &m : exact->mistakes) {
            if (m.mistake != offered)
                continue;
            equation.choices.push_back(
                choiceOf(u'$' + amcEquationLatex(m.equation) + u'$',
                         {AnswerJudgement{Verdict::Wrong, 0, m.mistake, m.sentence, rightAnswer, {}}}));
            break;
        }
    }

    AmcQuestion &count = out[1];
    count.answer = AmcAnswer::Count;
    count.name = prefix + QStringLiteral("nombre");
    // The number and the points share one part of the scheme, two tenths and eight tenths: 8
    // quarters give 16 and 64 units, together the 80 that ten per quarter would give.
    count.units = 2L * scheme.quarters(index, 2);
    count.blank = {checker.count(QString())};
    // Each pair holds what is printed and what the checker is given as typed. No entry is marked
    // right here: the checker's verdict decides.
    const std::pair<const char *, const char *> counts[4]
        = {{"$0$", "0"}, {"$1$", "1"}, {"$2$", "2"}, {"une infinité", "infini"}};
    for (const auto &[latex, typedCount] : counts)
        count.choices.push_back(choiceOf(QString::fromUtf8(latex), {checker.count(QString::fromUtf8(typedCount))}));

    AmcQuestion &points = out[2];
    points.answer = AmcAnswer::Points;
    points.name = prefix + QStringLiteral("points");
    points.units = 8L * scheme.quarters(index, 2);
    const std::array<AnswerJudgement, 2> blankPoints = checker.points(QString(), QString());
    points.blank = {blankPoints[0], blankPoints[1]};
    std::vector<AmcChoice> &c = points.choices;
    // The line lies on the cone: the right box names the whole line, and the boxes made from
    // separate points are left out.
    if (exact->wholeLine) {
        AmcChoice all = choiceOf(
            QStringLiteral("Tous les points de la droite $(AB)$"),
            {AnswerJudgement{Verdict::Right, 0, {}, {}, {}, {}}, AnswerJudgement{Verdict::Right, 0, {}, {}, {}, {}}});
        c.push_back(all);
    } else {
        const std::vector<Point> &p = exact->points;
        // The right box goes in first, and the test on c.front() further down relies on it. With
        // fewer than two points the missing texts are empty.
        c.push_back(pointsChoice(checker, pointsLatex(p), p.empty() ? QString() : pointText(p[0]),
                                 p.size() < 2 ? QString() : pointText(p[1]), true));
        // The points got from roots of opposite sign, left out when they are the right ones in
        // either order, which would make a second right box marked wrong.
        if (!p.empty() && !samePoints(exact->oppositeRoots, p)) {
            const std::vector<Point> &o = exact->oppositeRoots;
            c.push_back(
                pointsChoice(checker, pointsLatex(o), pointText(o[0]), o.size() < 2 ? QString() : pointText(o[1])));
        }
        // The parameter values on the line offered in place of the coordinates of the points.
        if (!p.empty()) {
            QStringList latex;
            for (const QuadraticSurd &t : exact->parameters)
                latex << u'$' + surdLatex(t) + u'$';
            c.push_back(pointsChoice(checker, latex.join(QStringLiteral(" et ")), surdText(exact->parameters[0]),
                                     p.size() < 2 ? QString() : surdText(exact->parameters[1])));
        }
        // One true point alone where there are two: an incomplete answer, which pointsChoice turns
        // wrong in both fields.
        if (p.size() == 2)
            c.push_back(pointsChoice(checker, pointsLatex({p[0]}), pointText(p[0]), QString()));
    }
    // « Aucun point » and « Tous les points » where they are wrong say the
    // number of points wrong, as the checker says it of a wrong number.
    const std::array<AnswerJudgement, 2> empty = checker.points(QString(), QString());
    // Takes the mistake and its sentence from the checker's judgement of a wrong number, but the
    // expected answers from the two point fields, since the box belongs to the points question.
    const auto wrongNumber = [&](const QString &latex, const QString &typedCount) {
        const AnswerJudgement wrongCount = checker.count(typedCount);
        AnswerJudgement first{Verdict::Wrong, 0, wrongCount.mistake, wrongCount.sentence, empty[0].answer, {}};
        AnswerJudgement second{Verdict::Wrong, 0, wrongCount.mistake, wrongCount.sentence, empty[1].answer, {}};
        c.push_back(choiceOf(latex, {first, second}));
    };
    // On a whole line this box is already there as the right one.
    if (!exact->wholeLine)
        wrongNumber(QStringLiteral("Tous les points de la droite $(AB)$"), QStringLiteral("infini"));
    if (c.front().latex != u"Aucun point") {
        wrongNumber(QStringLiteral("Aucun point"), QStringLiteral("0"));
    } else {
        // No point: the points of a mistaken equation's cone, as the checker
        // names them.
        for (const ExactMistake &m : exact->mistakes) {
            // The right box and « Tous les points » are already in, so at most three mistaken
            // cones add theirs.
            if (c.size() >= 5)
                break;
            // A mistaken cone that also misses the line would print « Aucun point », the right
            // answer.
            if (!m.points || m.points->empty())
                continue;
            const std::vector<Point> &q = *m.points;
            AmcChoice wrong
                = pointsChoice(checker, pointsLatex(q), pointText(q[0]), q.size() < 2 ? QString() : pointText(q[1]));
            // Two mistakes may lead to the same points; comparing the printed text keeps the same
            // box from appearing twice.
            if (std::none_of(c.begin(), c.end(), [&](const AmcChoice &k) { return k.latex == wrong.latex; }))
                c.push_back(std::move(wrong));
        }
    }
    // Shuffled last, once nothing depends on the right box being first. The exercise sits above
    // the low byte and the question in it, so exercise 2, question 1 mixes in 513, and each
    // question of a version gets a seed of its own.
    for (std::size_t q = 0; q < out.size(); ++q)
        shuffle(out[q].choices, versionSeed ^ (std::uint64_t(exercise) << 8 | q));
    return out;
}

namespace {

// The right box earns the units; AMC's other cases, a wrong box (m), no box (v) and an
// inconsistent answer such as several boxes (e), are worth 0.
QString scoring(long units)
{
    // Points with a decimal point, as AMC reads them.
    return QStringLiteral("\\scoring{e=0,v=0,m=0,b=%1}").arg(unitsInPoints(units, u'.'));
}

// Indexed by the place of the question in amcQuestions' result; the two orders must stay the same.
const char *const questionWords[3]
    = {"Une équation cartésienne du cône est :", "Combien de points la droite $(AB)$ a-t-elle en commun avec le cône ?",
       "Les points communs à la droite $(AB)$ et au cône sont :"};

QString questionLatex(const AmcQuestion &q, int number)
{
    // The option [o] tells AMC to keep the boxes in the order written, so the shuffle already made
    // is the one printed.
    QString out = QStringLiteral("\\begin{question}{%1}%2\n%3\n\\begin{reponses}[o]\n")
                      .arg(q.name, scoring(q.units), QString::fromUtf8(questionWords[number]));
    for (const AmcChoice &c : q.choices) {
        // The mistake's code stays in the teacher's source: a comment,
        // never printed.
        out += (c.right ? QStringLiteral("\\bonne{") : QStringLiteral("\\mauvaise{")) + c.latex + QStringLiteral("}");
        // The newline ends the TeX comment; without it the next box would be swallowed.
        out += c.right ? QStringLiteral("%juste\n") : latexComment(mistakeCode(c.mistake));
    }
    return out + QStringLiteral("\\end{reponses}\n\\end{question}\n");
}

} // namespace

// Writes the whole LaTeX source, one copy per version. An exercise that fails is reported and the
// rest still written, the returned status telling of it. The options must hold a generation, which
// is dereferenced unchecked.
ExitStatus writeAmcSource(const Options &options, std::FILE *out, std::FILE *err)
{
    const QString program = QCoreApplication::applicationName();
    OutputBuffer buffer(out);
    const Generation &classGeneration = *options.generation;
    const MarkingScheme scheme = options.marks ? MarkingScheme(*options.marks)
                                               : MarkingScheme::twentyPoints(qsizetype(classGeneration.count), 3);
    // QString::arg leaves a double percent sign as it is, so both reach the file, where TeX takes
    // the rest of the line as a comment.
    buffer.append(QStringLiteral("%% QCM écrit par cone-droite-calc %1 pour auto-multiple-choice : une copie par "
                                 "sujet, dans l'ordre des versions.\n")
                      .arg(QCoreApplication::applicationVersion()));
    buffer.append(latexComment(QStringLiteral(" Refait par : cone-droite-calc %1 --format amc, avec --versions %2 ou "
                                              "les mêmes --eleves ; lu en retour par --corriger --amc EXPORT.csv avec "
                                              "les mêmes options.")
                                   .arg(generationArguments(classGeneration))
                                   .arg(options.versions)));
    buffer.append(QStringLiteral("\\documentclass[a4paper,11pt]{article}\n"
                                 "\\usepackage[utf8]{inputenc}\n"
                                 "\\usepackage[T1]{fontenc}\n"
                                 "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}\n"
                                 "\\usepackage[margin=2cm]{geometry}\n"
                                 "\\usepackage{amsmath,amssymb}\n"
                                 "\\usepackage{needspace}\n"
                                 "\\usepackage[francais,bloc]{automultiplechoice}\n"));
    buffer.append(QString::fromUtf8(glyphMacro));
    buffer.append(QStringLiteral("\\begin{document}\n"));
    std::optional<PupilNames> pupils;
    if (!options.pupils.isEmpty())
        pupils.emplace(options.pupils);
    ExitStatus status = AllComputed;
    const std::uint64_t classSeed = classGeneration.seed;
    // Versions go from 1 upwards without a gap, each with one copy, so AMC's copy numbers match
    // the version numbers used in reading back.
    for (std::uint64_t i = 1; i <= options.versions; ++i) {
        const SheetVersion version = classVersion(classSeed, i, options.versions, pupils ? &*pupils : nullptr);
        const std::uint64_t seed = version.seed;
        const QString &code = version.code;
        const QString &pupil = version.pupil;
        // The brace opened after {1} holds the whole copy and is closed once its exercises are
        // written, failed ones included.
        buffer.append(QStringLiteral("\\exemplaire{1}{%% version %1\n").arg(i));
        buffer.append(QStringLiteral("\\noindent\\textbf{Nom :} %1\\hfill\\textbf{Sujet %2}\\par\\medskip\n")
                          .arg(pupil.isEmpty() ? QStringLiteral("\\makebox[8cm]{\\dotfill}") : pupilNameLatex(pupil),
                               latexText(code)));
        buffer.append(QStringLiteral("\\noindent Pour chaque question, noircissez la case de la seule bonne "
                                     "réponse.\\par\\medskip\n"));
        GeneratedCases cases(versionGeneration(classGeneration, i), options.locale);
        int exercise = 0;
        while (const std::optional<QString> line = cases.next()) {
            const CaseLine read = readCaseLine(*line);
            // Lines that are not cases are passed over before the count, so exercise numbers
            // follow the cases alone.
            if (read.kind != CaseLine::Kind::Case)
                continue;
            ++exercise;
            // An exercise's data stay on the page of its first question.
            buffer.append(QStringLiteral("\\Needspace{16\\baselineskip}\\subsection*{Exercice %1}\n%2\n\n")
                              .arg(exercise)
                              .arg(statementLatex(read.typed, options.sheetLocale)));
            // The statement is already in the buffer, so a failed exercise keeps its heading and
            // data but has no question. All three questions are built before the first is written:
            // none appears without the others.
            try {
                // The first three characters of the version's code are the class letters. Question
                // names carry no version, so the copies share their columns in the export, while
                // the version's seed gives each its own order of boxes.
                const std::vector<AmcQuestion> questions
                    = amcQuestions(read.typed, options.locale, code.left(3), exercise, seed, scheme);
                for (std::size_t q = 0; q < questions.size(); ++q)
                    buffer.append(questionLatex(questions[q], int(q)));
            } catch (const AnswerError &error) {
                report(err,
                       QStringLiteral("%1 : version %2, exercice %3 : %4")
                           .arg(program, code)
                           .arg(exercise)
                           .arg(error.message()));
                status = SomeCaseFailed;
            }
        }
        // The loop also ends when the generator stops on an error, so this is asked after it, for
        // each version.
        if (!cases.error().isEmpty()) {
            report(err, QStringLiteral("%1 : %2").arg(program, cases.error()));
            status = BadUsage;
        }
        buffer.append(QStringLiteral("}\n"));
        buffer.endOfCase();
    }
    buffer.append(QStringLiteral("\\end{document}\n"));
    // Flushed before the record is considered, so that a failed write changes the status in time
    // to hold the record back.
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    // The record, as beside the sujets: only beside a QCM made whole.
    if (!options.classRecord.isEmpty() && status == AllComputed) {
        // A record that cannot be written turns the status to BadUsage, although the QCM itself is
        // already out.
        try {
            ClassRecord::fromOptions(options).write(options.classRecord);
        } catch (const RecordError &error) {
            report(err, QStringLiteral("%1 : %2").arg(program, error.message));
            status = BadUsage;
        }
    }
    return status;
}
