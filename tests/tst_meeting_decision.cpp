// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the line meets the cone is decided once (exact/line_meeting); the
// worked solution, the verification, the answer checker, the exercise
// generator and the sheets' answers all say that decision, over each of the
// six kinds of meeting at rational and irrational cos², and over generated
// exercises of every kind.

#include "answers/answer_check.h"
#include "calc/latex_math.h"
#include "calc_test_support.h"
#include "calculation/cone_equation.h"
#include "exact/exact_decimal.h"
#include "exact/exact_geometry.h"
#include "exact/line_meeting.h"
#include "exercises/exercise_generator.h"
#include "solution/solution.h"
#include "verification/certified.h"
#include "verification/verification.h"

#include <QRegularExpression>
#include <QTest>

using namespace testing;

Q_DECLARE_METATYPE(Meeting)

namespace {

const QLocale c = QLocale::c();

Entries entriesOf(const QString &line)
{
    const QStringList f = line.split(u' ');
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12]};
}

Meeting meetingOf(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::TwoPoints:
        return Meeting::TwoPoints;
    case ExerciseKind::Tangent:
        return Meeting::Tangent;
    case ExerciseKind::ParallelToGenerator:
        return Meeting::ParallelToGenerator;
    case ExerciseKind::NoPoint:
        return Meeting::NoPoint;
    case ExerciseKind::ThroughApex:
        return Meeting::Apex;
    case ExerciseKind::LineOnCone:
        break;
    }
    return Meeting::LineOnCone;
}

// The one decision, from the entries read exactly.
MeetingDecision decision(const Entries &typed)
{
    const ExactEntries e = readExactEntries(typed, c);
    const CertifiedK k(reducedAngle(e.angle));
    return decideMeeting(meetingEquation(e.S, e.T, e.A, e.B), k.signs());
}

// The explicit cases and some generated exercises of each kind and level.
struct Case
{
    QByteArray name;
    QString entries;
    Meeting meeting;
};

std::vector<Case> cases()
{
    std::vector<Case> all = {
        // cos² 45° = 1/2.
        {"two points", "0 0 0 0 0 1 90 1 0 0 1 0 1", Meeting::TwoPoints},
        {"tangent", "0 0 0 0 0 1 90 1 -1 1 1 1 1", Meeting::Tangent},
        {"through the apex", "0 0 0 0 0 1 90 -1 0 -2 1 0 2", Meeting::Apex},
        {"through the apex, at 60", "1 2 3 1 2 7 60 0 0 0 2 4 6", Meeting::Apex},
        {"parallel to a generator", "0 0 0 0 0 1 90 1 0 0 2 0 1", Meeting::ParallelToGenerator},
        {"none", "0 0 0 0 0 1 90 3 0 0 3 2 1", Meeting::NoPoint},
        {"none, parallel", "0 0 0 0 0 1 90 1 0 0 1 1 1", Meeting::NoPoint},
        {"on the cone", "0 0 0 0 0 1 90 0 0 0 1 0 1", Meeting::LineOnCone},
        // An irrational cos², in a quadratic field (45°) or not (50°).
        {"two points at 50", "1 2 3 2 4 5 50 1 0 0 1 0 1", Meeting::TwoPoints},
        {"through the apex at 50", "1 2 3 2 4 5 50 0 0 0 2 4 6", Meeting::Apex},
        {"none at 50", "0 0 0 0 0 1 50 5 0 0 5 1 0", Meeting::NoPoint},
        {"two points at 45", "0 0 0 0 0 1 45 1 0 0 1 0 1", Meeting::TwoPoints},
        // A zero angle (the axis) and a flat one (a plane).
        {"across the axis", "0 0 0 0 0 1 0 1 0 1 -1 0 1", Meeting::Tangent},
        {"through the apex, zero angle", "0 0 0 0 0 1 0 1 0 0 -1 0 0", Meeting::Apex},
        {"along the axis", "0 0 0 0 0 1 0 0 0 2 0 0 5", Meeting::LineOnCone},
        {"beside the axis", "0 0 0 0 0 1 0 1 0 0 1 0 1", Meeting::NoPoint},
        {"across the plane", "0 0 0 0 0 1 180 0 0 1 1 1 -1", Meeting::Tangent},
        {"in the plane", "0 0 0 0 0 1 180 1 0 0 0 1 0", Meeting::LineOnCone},
    };
    for (const ExerciseKind kind : exerciseKinds) {
        for (const ExerciseLevel level : {ExerciseLevel::AlongCoordinateAxis, ExerciseLevel::AnyDirection}) {
            ExerciseGenerator generator({7, {kind}, level, 25});
            for (int i = 0; i < 25; ++i) {
                const std::optional<Exercise> exercise = generator.next();
                if (!exercise)
                    break;
                all.push_back(
                    {QStringLiteral("%1, level %2, %3").arg(kindOptionName(kind)).arg(int(level)).arg(i + 1).toUtf8(),
                     entryTexts(exerciseEntries(*exercise, c)).join(u' '), meetingOf(kind)});
            }
        }
    }
    return all;
}

} // namespace

class TstMeetingDecision : public QObject
{
    Q_OBJECT

private slots:
    void everyOutputSaysTheDecision_data();
    void everyOutputSaysTheDecision();
    void sheetsSayTheDecision();
};

void TstMeetingDecision::everyOutputSaysTheDecision_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<Meeting>("meeting");
    for (const Case &x : cases())
        QTest::newRow(x.name.constData()) << x.entries << x.meeting;
}

void TstMeetingDecision::everyOutputSaysTheDecision()
{
    QFETCH(QString, entries);
    QFETCH(Meeting, meeting);
    const Entries typed = entriesOf(entries);
    const MeetingDecision decided = decision(typed);
    QCOMPARE(decided.meeting, meeting);

    const Solution::WorkedSolution s = Solution::workedSolution(typed, c);
    QCOMPARE(s.meeting, meeting);
    QCOMPARE(s.points.size(), decided.roots.size());

    QLocale::setDefault(c);
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state, c);
    QCOMPARE(v.meeting, meeting);
    QCOMPARE(v.points.size(), decided.roots.size());
    // The solution concludes with the verification's sentence.
    QVERIFY2(Solution::solutionText(s, c).contains(v.meetingSentence), qPrintable(v.meetingSentence));

    // The checker takes the decision's count of points as right, and gives
    // it, with the kind, as the answer to any other.
    const AnswerChecker checker(typed, c);
    const QString count
        = meeting == Meeting::LineOnCone ? QStringLiteral("infini") : QString::number(decided.roots.size());
    QCOMPARE(checker.count(count).verdict, Verdict::Right);
    const AnswerJudgement wrong
        = checker.count(meeting == Meeting::TwoPoints ? QStringLiteral("1") : QStringLiteral("2"));
    QCOMPARE(wrong.verdict, Verdict::Wrong);
    QVERIFY2(wrong.answer.startsWith(count), qPrintable(wrong.answer));
    const char *kindWords = meeting == Meeting::Apex         ? "sommet"
        : meeting == Meeting::ParallelToGenerator            ? "génératrice"
        : meeting == Meeting::Tangent && v.totalAngle == 0   ? "axe"
        : meeting == Meeting::Tangent && v.totalAngle == 180 ? "plan"
        : meeting == Meeting::Tangent                        ? "tangente"
                                                             : "";
    QVERIFY2(wrong.answer.contains(QString::fromUtf8(kindWords)), qPrintable(wrong.answer));
}

// Each exercise of a sheet answers with the verification's sentence of the
// same decision.
void TstMeetingDecision::sheetsSayTheDecision()
{
    const std::vector<Case> all = cases();
    QByteArray input;
    for (const Case &x : all)
        input += x.entries.toUtf8() + '\n';
    const Run r = run({"--locale", "C", "--format", "latex"}, input);
    QCOMPARE(r.status, 0);
    QStringList exercises = r.out.split(QRegularExpression(QStringLiteral("\\\\section\\*\\{Exercice \\d+\\}")));
    exercises.removeFirst(); // the preamble
    QCOMPARE(exercises.size(), qsizetype(all.size()));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entries typed = entriesOf(all[i].entries);
        QLocale::setDefault(c);
        CalcState state;
        ComputeConeEquation(typed, state);
        const Verification v = verify(typed, state, c);
        QCOMPARE(v.meeting, all[i].meeting);
        const QString sentence = LatexMath::prose(v.meetingSentence, c);
        QVERIFY2(exercises[qsizetype(i)].contains(sentence), qPrintable(all[i].name + ": " + sentence));
    }
}

QTEST_GUILESS_MAIN(TstMeetingDecision)
#include "tst_meeting_decision.moc"
