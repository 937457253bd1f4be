// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answers/answer_check.h"
#include "calc/class_record.h"
#include "calc/marking_scheme.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The marks of a class from its checked answers, by the record's barème:
// the one computation that the mark sheet (--notes) and the class's chart
// (--bilan) both read.
//
// The rules. An answer earns its share of its question's points when it is
// `juste` or `facteur`, and when `arrondi` with at least as many places as
// the sheet asked (--decimales), half of it with fewer; `faux` and `vide`
// earn nothing. The cone's equation is the whole of its question; in the
// question of the points (the third of an exercise, the sixth guided), the
// number of points is a fifth, and the rest is shared among the point fields
// in play: the line's points, and any point typed where the line has none;
// where the line has no point, the rest is earned by giving none.
// A question no typed answer covers (the axis; guided, all but the third and
// the sixth) is left to the teacher: no mark, and out of the total. Of
// several lines for one pupil's exercise, the last one counts.
//
// Marks are counted in fortieths of a point, so that a quarter (10), its
// half and its fifths add up exactly.
inline constexpr int unitsPerPoint = 40;

// "1,5", "0,125", "12": a number of fortieths of a point in points, exactly,
// with `decimalPoint` and no trailing zero.
QString unitsInPoints(long units, QChar decimalPoint);

class ClassMarks final
{
public:
    struct ByMistakeCode
    {
        bool operator()(Mistake a, Mistake b) const { return mistakeCode(a) < mistakeCode(b); }
    };

    explicit ClassMarks(const ClassRecord &record);

    // One checked exercise (from 1) of a version; `placesAsked` is the
    // sheet's --decimales. Replaces what an earlier line gave for it.
    void add(const SheetVersion &version, qsizetype exercise, const Correction &correction, int placesAsked);

    qsizetype exercises() const { return m_exercises; }
    int questions() const { return m_questions; }
    const MarkingScheme &scheme() const { return m_scheme; }
    // Whether typed answers cover question `question` (from 0).
    bool covered(int question) const;
    // "l'équation du cône", "les points d'intersection", for a covered
    // question.
    QString coveredInWords(int question) const;
    // The barème's total, in fortieths.
    long totalUnits() const;

    struct PupilMarks
    {
        SheetVersion version;
        // Exercise by exercise, question by question: nothing where no line
        // was checked or the question is the teacher's.
        std::vector<std::optional<long>> units;
        // Nothing when no question was marked.
        std::optional<long> total;
    };
    // Every version of the record, in its order.
    std::vector<PupilMarks> pupils() const;

    // What the class did at one covered question: each pupil counted once
    // per line.
    struct QuestionFigures
    {
        qsizetype exercise = 0; // from 0
        int question = 0; // from 0
        int marked = 0; // pupils with a line for this exercise
        long units = 0; // their points, summed
        int right = 0; // earned every point of the question
        int fewPlaces = 0; // an `arrondi` with fewer places than asked
        int otherWrong = 0; // a `faux` with no mistake recognised
        int empty = 0; // an answer due left empty
        // Each mistake recognised (every coefficient:TERM as one), by the
        // number of pupils, in the order of their codes.
        std::map<Mistake, int, ByMistakeCode> mistakes;
    };
    std::vector<QuestionFigures> figures() const;
    // How many pupils have at least one line checked.
    int pupilsMarked() const;

    // The rules above, in French, line by line, for the mark sheet's head.
    QStringList rulesInWords() const;

private:
    struct Checked
    {
        Correction correction;
        int placesAsked = 0;
    };
    std::vector<std::optional<long>> exerciseUnits(qsizetype exercise, const Checked &checked) const;

    std::vector<SheetVersion> m_versions;
    MarkingScheme m_scheme;
    qsizetype m_exercises = 0;
    int m_questions = 0;
    int m_decimals = 0;
    bool m_guided = false;
    // By version number, then exercise (from 0).
    std::map<std::uint64_t, std::map<qsizetype, Checked>> m_checked;
};
