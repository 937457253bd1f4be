// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/class_marks.h"

#include <set>

namespace {

// The questions typed answers cover, from 0: the equation and the points.
int equationQuestion(bool guided)
{
    // Guided, the equation is the third question of an exercise; otherwise it is the first. These
    // two functions alone say which questions are covered, and the rest of the code compares with
    // them.
    return guided ? 2 : 0;
}
int pointsQuestion(bool guided)
{
    return guided ? 5 : 2;
}

// A point field that had nothing to hold: the line has fewer points, and
// the checker gives no right answer for it.
bool nothingDue(const AnswerJudgement &j)
{
    // All three conditions matter: an empty field whose right answer is known is a point the pupil
    // missed, and it must count as empty.
    return j.verdict == Verdict::Empty && j.mistake == Mistake::None && j.answer.isEmpty();
}

// What one answer earns of `share` units.
long earned(const AnswerJudgement &j, long share, int placesAsked)
{
    switch (j.verdict) {
    case Verdict::Right:
    case Verdict::Multiple:
        return share;
    case Verdict::Rounded:
        // Halving leaves no remainder: the shares given by `answersOf` are multiples of 2q, 4q or
        // 10q, or zero.
        return j.places >= placesAsked ? share : share / 2;
    case Verdict::Wrong:
    case Verdict::Empty:
        break;
    }
    return 0;
}

// The answers of one covered question, each with its share of `quarters`
// in units.
std::vector<std::pair<const AnswerJudgement *, long>> answersOf(const Correction &c, bool equation, int quarters)
{
    // A quarter of a point is 10 units, so a question of q quarters is worth 10q. The pointers
    // returned lead into `c`, which must outlive them; callers also compare them with the
    // addresses of its fields to tell the points from the rest.
    const long q = quarters;
    if (equation)
        return {{&c.equation, 10 * q}};
    // The count is a fifth. The rest goes to the point fields in play (a
    // point of the line, or a point typed where the line has none), so that
    // a field with nothing to hold earns nothing of its own: a pupil who
    // finds the one point wrong is not paid for the second field left empty.
    // With no field in play, no point was due and none was given.
    std::vector<std::pair<const AnswerJudgement *, long>> shares{{&c.count, 2 * q}};
    const bool inPlay[2] = {!nothingDue(c.points[0]), !nothingDue(c.points[1])};
    const int fields = int(inPlay[0]) + int(inPlay[1]);
    // For a question of 2 points, q is 8 and the whole 80 units: 16 for the count and 64 for the
    // points. Two fields in play get 32 each; one alone gets 64 and the idle one 0; with none in
    // play each gets 32, which `exerciseUnits` grants for leaving them empty.
    for (int i = 0; i < 2; ++i)
        shares.emplace_back(&c.points[std::size_t(i)], fields == 0 ? 4 * q : inPlay[i] ? 8 * q / fields : 0);
    return shares;
}

} // namespace

QString unitsInPoints(long units, QChar decimalPoint)
{
    const bool negative = units < 0;
    // The negation is done on the unsigned value, because negating the smallest long would
    // overflow.
    const unsigned long magnitude
        = negative ? 0UL - static_cast<unsigned long>(units) : static_cast<unsigned long>(units);
    // A fortieth is 0,025: three places at most.
    const unsigned long thousandths = magnitude * 25;
    QString text = QString::number(thousandths / 1000);
    // Padded to three digits, or the zeros after the decimal point would be lost: 1 unit is 25
    // thousandths, "025", hence "0,025". For 45 units, 1125 gives "1" and "125"; for 60, "500" is
    // cut down to "5".
    QString places = QStringLiteral("%1").arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
    while (places.endsWith(u'0'))
        places.chop(1);
    // A whole number has lost all three zeros by now, and goes without a decimal point.
    if (!places.isEmpty())
        text += decimalPoint + places;
    return negative ? u'-' + text : text;
}

// No answer is held at first: `pupils` gives each version a row without marks until `add` brings
// some.
ClassMarks::ClassMarks(const ClassRecord &record)
    : m_versions(record.versions())
    , m_scheme(record.scheme())
    , m_exercises(qsizetype(record.exerciseCount()))
    , m_questions(record.questions())
    , m_decimals(record.decimals())
    , m_guided(record.guided())
{ }

// The version must be one of the record's. Its number is not checked here, and an unknown one
// would count in `figures` and `pupilsMarked` without having a row in `pupils`.
void ClassMarks::add(const SheetVersion &version, qsizetype exercise, const Correction &correction, int placesAsked)
{
    if (exercise < 1 || exercise > m_exercises)
        return;
    // The exercise is stored from 0. Indexing creates the version's entry, which alone makes the
    // pupil count as marked, so the range check has to come first.
    m_checked[version.index][exercise - 1] = Checked{correction, placesAsked};
}

bool ClassMarks::covered(int question) const
{
    return question == equationQuestion(m_guided) || question == pointsQuestion(m_guided);
}

QString ClassMarks::coveredInWords(int question) const
{
    // Meant for a covered question: whatever is not the equation is described as the points.
    if (question == equationQuestion(m_guided))
        return m_guided ? QStringLiteral("l'équation de 𝒞") : QStringLiteral("l'équation du cône");
    return QStringLiteral("les points d'intersection");
}

long ClassMarks::totalUnits() const
{
    return long(m_scheme.sheetQuarters(m_exercises)) * 10;
}

std::vector<std::optional<long>> ClassMarks::exerciseUnits(qsizetype exercise, const Checked &checked) const
{
    // Exercises count from 0 here. A question that is not covered keeps its empty optional, which
    // is distinct from a mark of zero.
    std::vector<std::optional<long>> units(static_cast<std::size_t>(m_questions));
    for (int q = 0; q < m_questions; ++q) {
        if (!covered(q))
            continue;
        long sum = 0;
        for (const auto &[judgement, share] :
             answersOf(checked.correction, q == equationQuestion(m_guided), m_scheme.quarters(exercise, q))) {
            const bool point = judgement != &checked.correction.equation && judgement != &checked.correction.count;
            // A point field with nothing due takes its share as it stands, since `earned` would
            // give zero for its empty verdict. That share is zero as soon as the other field is in
            // play, so the bonus exists only when no point was due and none was given.
            sum += point && nothingDue(*judgement) ? share : earned(*judgement, share, checked.placesAsked);
        }
        units[std::size_t(q)] = sum;
    }
    return units;
}

std::vector<ClassMarks::PupilMarks> ClassMarks::pupils() const
{
    std::vector<PupilMarks> rows;
    rows.reserve(m_versions.size());
    for (const SheetVersion &version : m_versions) {
        PupilMarks row;
        row.version = version;
        // One flat row: with 3 questions, question 2 of exercise 1, both from 0, is at 1 * 3 + 2 =
        // 5.
        row.units.resize(std::size_t(m_exercises) * std::size_t(m_questions));
        const auto found = m_checked.find(version.index);
        if (found != m_checked.end()) {
            // The total is set only for a version with checked lines, so a pupil who earned
            // nothing has 0 and a pupil without answers has no total.
            long total = 0;
            for (const auto &[exercise, checked] : found->second) {
                const std::vector<std::optional<long>> units = exerciseUnits(exercise, checked);
                for (int q = 0; q < m_questions; ++q) {
                    row.units[std::size_t(exercise) * std::size_t(m_questions) + std::size_t(q)]
                        = units[std::size_t(q)];
                    total += units[std::size_t(q)].value_or(0);
                }
            }
            row.total = total;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ClassMarks::QuestionFigures> ClassMarks::figures() const
{
    std::vector<QuestionFigures> all;
    for (qsizetype e = 0; e < m_exercises; ++e) {
        for (int q = 0; q < m_questions; ++q) {
            if (!covered(q))
                continue;
            QuestionFigures figures;
            figures.exercise = e;
            figures.question = q;
            const int quarters = m_scheme.quarters(e, q);
            for (const auto &[index, exercises] : m_checked) {
                const auto checked = exercises.find(e);
                // A pupil with no line for this exercise is left out of every figure, including
                // the number marked.
                if (checked == exercises.end())
                    continue;
                ++figures.marked;
                const long units = exerciseUnits(e, checked->second)[std::size_t(q)].value_or(0);
                figures.units += units;
                // Exact equality works because the shares add up without rounding: 10q for the
                // equation, 2q + 8q for the points.
                if (units == 10L * quarters)
                    ++figures.right;
                // Gathered over the pupil's answers and added once at the end: the same mistake
                // made in both points counts as one pupil.
                bool few = false, other = false, empty = false;
                std::set<Mistake> mistakes;
                const Correction &c = checked->second.correction;
                for (const auto &[j, share] : answersOf(c, q == equationQuestion(m_guided), quarters)) {
                    const bool point = j != &c.equation && j != &c.count;
                    // Without this, a field left empty because the line has fewer points would
                    // count as an answer missing.
                    if (point && nothingDue(*j))
                        continue;
                    // A recognised mistake takes precedence over the plain wrong or empty count.
                    // Rounding is tested apart, since it can come with any of these outcomes.
                    if (j->mistake != Mistake::None)
                        mistakes.insert(j->mistake);
                    else if (j->verdict == Verdict::Wrong)
                        other = true;
                    else if (j->verdict == Verdict::Empty)
                        empty = true;
                    if (j->verdict == Verdict::Rounded && j->places < checked->second.placesAsked)
                        few = true;
                }
                figures.fewPlaces += few;
                figures.otherWrong += other;
                figures.empty += empty;
                // The set holds each mistake once, and indexing the map starts a new count at
                // zero.
                for (const Mistake m : mistakes)
                    ++figures.mistakes[m];
            }
            all.push_back(std::move(figures));
        }
    }
    return all;
}

int ClassMarks::pupilsMarked() const
{
    // `add` never leaves an entry without an exercise, so the entries are exactly the pupils with
    // a line checked.
    return int(m_checked.size());
}

QStringList ClassMarks::rulesInWords() const
{
    const QString equation = QStringLiteral("question %1").arg(equationQuestion(m_guided) + 1);
    const QString points = QStringLiteral("question %1").arg(pointsQuestion(m_guided) + 1);
    QStringList rules;
    rules << QStringLiteral("Feuille de notes de cone-droite-calc : les points de chaque question, selon le "
                            "barème des sujets.");
    // The number of places comes from the record, while the marks use the `placesAsked` given to
    // `add`: the sentence holds only if callers pass the same figure.
    rules << QStringLiteral("Juste et juste à un facteur près : tous les points de la réponse ; arrondi : tous avec "
                            "au moins %1 décimale%2 (--decimales des sujets), la moitié avec moins ; vide et faux : "
                            "rien.")
                 .arg(m_decimals)
                 .arg(m_decimals > 1 ? QStringLiteral("s") : QString());
    rules << QStringLiteral("L'équation (%1) vaut toute sa question. Les points d'intersection (%2) : le nombre de "
                            "points en vaut un cinquième ; le reste se partage entre les points de la droite (et "
                            "tout point donné en trop) ; quand la droite n'a aucun point, il revient à la copie qui "
                            "n'en donne aucun.")
                 .arg(equation, points);
    // The numbers of the questions not covered are written out here, so they must change together
    // with `equationQuestion` and `pointsQuestion`. The parentheses are needed, as `?:` binds less
    // tightly than `<<` and `+`.
    rules << (m_guided ? QStringLiteral("Les questions 1, 2, 4 et 5 n'ont pas de réponse tapée : leurs cases")
                       : QStringLiteral("La question 2 (l'axe) n'a pas de réponse tapée : ses cases"))
            + QStringLiteral(" restent vides, à remplir, et hors du total, qui ne compte que les questions "
                             "notées ici ; « Sur » est le total du barème.");
    rules << QStringLiteral("Un élève sans réponse a ses cases vides. Pour un même exercice d'un élève, la dernière "
                            "ligne compte. Moyennes : sur les copies notées, arrondies au centième.");
    return rules;
}
