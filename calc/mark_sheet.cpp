// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/mark_sheet.h"

#include "calc/case_writer.h"
#include "calc/class_marks.h"
#include "files/output_file.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

namespace {

// Turns a class's marks into semicolon-separated text and writes text to a file as UTF-8. The
// table has three blocks split by blank lines: the marking rules, one row per pupil, then the mean
// for each question. Marks travel as whole units, a quarter point being ten of them, and become
// decimal text only when a cell is made. The decimal mark is a comma, so the cells are joined with
// semicolons.
constexpr QChar comma = u',';

// A mark that is not set gives an empty cell, which keeps it distinct from a mark of 0.
QString points(std::optional<long> units)
{
    return units ? unitsInPoints(*units, comma) : QString();
}

// A mean to the hundredth of a point, halves away from zero: sum fortieths
// over `count` copies.
QString mean(long units, int count)
{
    // `count` must be above zero, since it ends up in the divisor; `markSheetCsv` leaves the cell
    // empty when no copy is marked.
    const long denominator = long(count) * unitsPerPoint;
    // Adding half the divisor before the whole division rounds to nearest: 50 units over 3 copies
    // give (10000 + 120) / 240 = 42, written 0,42.
    const long hundredths = (units * 200 + denominator) / (2 * denominator);
    QString text = QString::number(hundredths / 100);
    const long part = hundredths % 100;
    if (part != 0) {
        QString places = QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
        // The padding keeps 5 hundredths as 05, and one cut is enough because 00 never gets here:
        // 50 becomes 5.
        if (places.endsWith(u'0'))
            places.chop(1);
        text += comma + places;
    }
    return text;
}

QString questionName(qsizetype exercise, int question)
{
    return QStringLiteral("Ex. %1 Q%2").arg(exercise + 1).arg(question + 1);
}

} // namespace

QString csvTextField(const QString &text)
{
    static const QString formulaSigns = QStringLiteral("=+-@\t\r\u2212");
    // A spreadsheet may evaluate a cell that starts with one of these signs, so a leading
    // apostrophe makes it text: =A1 becomes '=A1.
    if (!text.isEmpty() && formulaSigns.contains(text.front()))
        return csvField(u'\'' + text);
    return csvField(text);
}

QString markSheetCsv(const ClassMarks &marks)
{
    QString csv;
    for (const QString &rule : marks.rulesInWords())
        csv += csvField(rule) + u'\n';
    csv += u'\n';
    QStringList head{QStringLiteral("Nom"), QStringLiteral("Code")};
    // The exercise-then-question order here must match the order of `pupil.units`, which fills the
    // rows below without naming its columns.
    for (qsizetype e = 0; e < marks.exercises(); ++e) {
        for (int q = 0; q < marks.questions(); ++q)
            head << QStringLiteral("%1 (sur %2)")
                        .arg(questionName(e, q), unitsInPoints(10L * marks.scheme().quarters(e, q), comma));
    }
    head << QStringLiteral("Total") << QStringLiteral("Sur");
    csv += head.join(u';') + u'\n';
    const QString outOf = unitsInPoints(marks.totalUnits(), comma);
    for (const ClassMarks::PupilMarks &pupil : marks.pupils()) {
        QStringList row{csvTextField(pupil.version.pupil), pupil.version.code};
        for (const std::optional<long> &units : pupil.units)
            row << points(units);
        row << points(pupil.total) << outOf;
        csv += row.join(u';') + u'\n';
    }
    csv += u'\n';
    csv += QStringLiteral("Question;Moyenne;Sur;Copies notées\n");
    for (const ClassMarks::QuestionFigures &f : marks.figures()) {
        csv += QStringList{QStringLiteral("%1 : %2").arg(questionName(f.exercise, f.question),
                                                         marks.coveredInWords(f.question)),
                           f.marked > 0 ? mean(f.units, f.marked) : QString(),
                           unitsInPoints(10L * marks.scheme().quarters(f.exercise, f.question), comma),
                           QString::number(f.marked)}
                   .join(u';')
            + u'\n';
    }
    // LibreOffice's filter reads the text in the encoding its options or
    // the system name, with or without the mark, and shows no mark in the
    // first cell; a spreadsheet that guesses, such as Excel, takes UTF-8
    // only from the mark.
    return QChar(0xFEFF) + csv;
}

void writeTextFile(const QString &path, const QString &text)
{
    OutputFile output(path);
    QFile file(output.writingPath());
    const QByteArray bytes = text.toUtf8();
    // The flush pushes buffered bytes out, so a full disk shows up here and the throw comes before
    // `commit()`.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw FileError{fileErrorInFrench(file.error() == QFileDevice::ResourceError ? ENOSPC : EIO)};
    file.close();
    output.commit();
}
