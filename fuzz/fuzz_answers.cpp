// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the answer checker: reading an equation, a count and points, and
// judging them against a case.
//
// Properties, for any input:
// - reading and checking never crash nor hang: an answer is judged, or
//   refused with AnswerError, and nothing else is thrown;
// - a refusal has a message, every message and sentence is valid UTF-8 (no
//   lone surrogate, whatever the input held), and a refusal that names a
//   place names one inside the answer;
// - a right verdict comes with no mistake and no sentence, a wrong one with
//   a sentence, a rounded one with at least one place.
//
// The first byte picks one of a few cases; the rest is the answers, "|"
// between them, read as UTF-8 and then as raw UTF-16 (which reaches lone
// surrogates).

#include "answers/answer_check.h"
#include "answers/answer_error.h"
#include "answers/answer_reader.h"
#include "fuzz_support.h"

#include <QRegularExpression>

using namespace fuzzing;

namespace {

const char *const cases[] = {
    "-3 -8 0  -3 -8 1  90  1 0 0  1 0 1",
    "0 0 0  0 0 2  60  1 0 0  1 0 1",
    "0 0 0  0 0 1  120  1 0 0  1 0 1",
    "-3 -8 0  -3 -8 1  90  1 0 0  1 1 2",
    "-3 -8 0  -3 -8 1  90  2 0 5  2 1 5",
    "-3 -8 0  -3 -8 1  90  -3 -8 0  -2 -8 1",
    "1 2 -1  2 4 -3  90  0 1 1  3 -1 2",
    "0,5 2 -1  2 1,5 -3  120  0 1 1  3 -1 2,25",
    // Angles whose cos² is irrational: of degree three or more (50, 35,5,
    // 137,5), in Q(√2) (45), Q(√3) (30, with a short u) and Q(√5) (72), and
    // a line through the apex.
    "0 0 0  0 0 1  50  1 0 0  1 0 1",
    "1 2 3  1 2 5  50  2 2 0  2 3 1",
    "0 0 0  0 0 1  35,5  1 0 0  1 0 1",
    "0 0 0  0 0 1  45  1 0 0  1 0 1",
    "0 0 0  0 0 1  50  0 0 0  1 1 1",
    "1 2 -1  2 4 -3  137,5  0 1 1  3 -1 2",
    "0 0 0  0 0 1  45  1 0 1  2 0 1",
    "0 0 0  0 0 0,5  30  1 0 0  1 0 1",
    "0 0 0  0 0 1  72  1 0 0  1 0 1",
    // A generator whose points are not all decimals of few places.
    "0 0 0  0 0 1  90  0 0 0  3 4 5",
};

const AnswerChecker &checker(std::size_t which)
{
    static const std::vector<AnswerChecker> all = [] {
        std::vector<AnswerChecker> made;
        for (const char *line : cases)
            made.emplace_back(Entries::fromList(QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts)), french());
        return made;
    }();
    return all[which % all.size()];
}

bool validUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 == text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

void checkRefusal(const AnswerError &error, const QString &answer)
{
    require(!error.message().isEmpty(), "refusal without a message", answer);
    require(validUtf16(error.message()), "refusal not valid UTF-8", error.message());
    static const QRegularExpression place(QStringLiteral("caractère (\\d+)"));
    const QRegularExpressionMatch m = place.match(error.message());
    if (m.hasMatch()) {
        const qsizetype at = m.captured(1).toLongLong();
        require(at >= 1 && at <= answer.size() + 1, "place outside the answer", error.message());
    }
}

void checkJudgement(const AnswerJudgement &j)
{
    require(validUtf16(j.sentence), "sentence not valid UTF-8", j.sentence);
    if (j.verdict == Verdict::Right)
        require(j.mistake == Mistake::None && j.sentence.isEmpty(), "right answer with a mistake", mistakeCode(j));
    require(validUtf16(j.answer), "answer not valid UTF-8", j.answer);
    if (j.verdict == Verdict::Right)
        require(j.answer.isEmpty(), "right answer with the answer", j.answer);
    if (j.verdict == Verdict::Wrong)
        require(!j.sentence.isEmpty() && !j.answer.isEmpty(), "wrong answer without a sentence or the answer");
    if (j.verdict == Verdict::Rounded)
        require(j.places >= 1 && !j.answer.isEmpty(), "rounded answer without its places or the answer");
}

void checkAll(const AnswerChecker &c, const QString &text)
{
    const QStringList fields = text.split(u'|');
    try {
        checkJudgement(c.equation(fields.value(0)));
    } catch (const AnswerError &error) {
        checkRefusal(error, fields.value(0));
    }
    try {
        checkJudgement(c.count(fields.value(1)));
    } catch (const AnswerError &error) {
        checkRefusal(error, fields.value(1));
    }
    try {
        for (const AnswerJudgement &j : c.points(fields.value(2), fields.value(3)))
            checkJudgement(j);
    } catch (const AnswerError &error) {
        require(!error.message().isEmpty() && validUtf16(error.message()), "point refusal", error.message());
    }
    // The whole text as one answer of each kind.
    try {
        readEquation(text);
    } catch (const AnswerError &error) {
        checkRefusal(error, text);
    }
    try {
        readPoint(text);
    } catch (const AnswerError &error) {
        checkRefusal(error, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const AnswerChecker &c = checker(data[0]);
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    checkAll(c, QString::fromUtf8(bytes, length));
    checkAll(c, QString(reinterpret_cast<const QChar *>(bytes), length / 2));
    return 0;
}
