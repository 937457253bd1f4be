// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/amc_export.h"

#include "answers/answer_error.h"
#include "calc/amc_source.h"
#include "calc/answer_sheet.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/class_chart.h"
#include "calc/class_marks.h"
#include "calc/class_record.h"
#include "calc/class_versions.h"
#include "calc/mark_sheet.h"
#include "calc/generated_cases.h"
#include "calc/marking_scheme.h"
#include "calc/options.h"
#include "calc/output_buffer.h"
#include "files/output_file.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

// The line and its newline go out as UTF-8 through one fwrite rather than as a format string, so a
// percent sign quoted from the export is printed as it stands.
void report(std::FILE *err, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), err);
}

// A piece of the export quoted in a message: short and printable, so that
// any bytes of the file leave the message readable.
QString quoted(const QString &text)
{
    // Works on UTF-16 units: each half of a surrogate pair becomes its own question mark, so a
    // pair cut at the twentieth unit cannot leave a lone half in the message. The ellipsis appears
    // only when something was cut off.
    QString out;
    for (const QChar c : text.left(20))
        out += c.isPrint() && !c.isSurrogate() ? c : QChar(u'?');
    return out + (text.size() > 20 ? QStringLiteral("…") : QString());
}

// The version of a copy: AMC's copy number, "3", or "3:1" for a
// photocopied sheet's scans.
std::optional<std::uint64_t> copyNumber(const QString &field, std::uint64_t versions)
{
    // Keeps what stands before the first colon, so "3:1" and "3" both name copy 3, and two scans
    // of one copy are both accepted.
    const QString number = field.section(u':', 0, 0).trimmed();
    // At most six characters, which also keeps the conversion below far from overflowing.
    if (number.isEmpty() || number.size() > 6)
        return std::nullopt;
    // ASCII digits only: a sign, an inner space or a digit of another script is refused here
    // instead of being left to the conversion.
    for (const QChar c : number)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const std::uint64_t n = number.toULongLong();
    // Copies count from 1. Refusing 0 and anything above the number of versions is what lets
    // copyOf subtract 1 and index the versions directly.
    if (n == 0 || n > versions)
        return std::nullopt;
    return n;
}

// Only the verdict and the sentence are filled in; the rest stays zero or empty. The initialiser
// goes by position, so it depends on the order of AnswerJudgement's members.
AnswerJudgement judgedAs(Verdict verdict, const QString &sentence = {})
{
    return {verdict, 0, {}, sentence, {}, {}};
}

// What one exercise of a copy earned, held back until the whole line has been read without a
// problem.
struct Marked
{
    Correction correction;
    // In the order equation, count, points, the same as the columns; an entry stays 0 unless the
    // right box alone was ticked.
    std::array<long, 3> units{};
};

// A class's copy: its version and its questions, made when first needed.
struct Copy
{
    // Not owned: copyOf points it at the record's entry, so the record has to outlive the cached
    // copies.
    const SheetVersion *version = nullptr;
    // First index the exercise from 0, second the question: 0 equation, 1 count, 2 points.
    std::vector<std::vector<AmcQuestion>> exercises;
    QString problem; // why its questions cannot be made
};

} // namespace

// Splits one line in a single pass. With a comma as separator, a,"b,c",d gives the three fields a
// / b,c / d. A quoted field cannot run on to the next line: a quote still open at the end gives
// nullopt. The result has at least one field, since an empty line gives one empty field.
std::optional<QStringList> csvRecord(QStringView line, QChar separator)
{
    QStringList fields;
    QString field;
    // The first says that the scan is inside quotes, the second that this field has already had
    // its quoted part; after that, a further quote in the same field is kept as an ordinary
    // character.
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes stands for one quote; the extra step of i skips
                // its second half, which would otherwise close the field.
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && !wasQuoted && field.trimmed().isEmpty()) {
            // Only blanks came before the opening quote, and they are dropped. A quote after other
            // text, as in ab"c, does not open anything and is kept.
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    // The last field has no separator after it, so it is added here; a line ending in a separator
    // thus gets its final empty field.
    fields << field;
    return fields;
}

// Turns letters into box numbers from 0: "A C" gives 0 and 2. An empty list means that nothing was
// ticked, which is a valid answer, while nullopt means that the text is not a list of this
// question's boxes.
std::optional<std::vector<int>> tickedBoxes(QStringView letters, int boxes)
{
    std::vector<int> out;
    for (const QChar c : letters) {
        if (c == u' ')
            continue;
        // The subtraction is done in int, so characters before A come out negative and are
        // refused; a lowercase a gives 32 and is refused by the limit of 26.
        const int box = c.unicode() - u'A';
        if (box < 0 || box >= boxes || box >= 26)
            return std::nullopt;
        // A repeated letter counts once, so "AA" is one ticked box and is not marked as several.
        if (std::find(out.begin(), out.end(), box) == out.end())
            out.push_back(box);
    }
    return out;
}

// The record gives the versions and the scheme; the first line that is not blank gives the
// separator and the columns; each later line is one copy, whose questions are generated again from
// its version to know what each box meant. A bad line is reported and skipped, while a bad header
// ends the reading.
ExitStatus runAmcCorrection(const Options &options, std::FILE *out, std::FILE *err)
{
    QLocale::setDefault(options.locale);
    const QString program = QCoreApplication::applicationName();
    // The class: its record, or the options that made the QCM, which make
    // the same record.
    std::optional<ClassRecord> record;
    try {
        record = options.classRecord.isEmpty() ? ClassRecord::fromOptions(options)
                                               : ClassRecord::read(options.classRecord);
    } catch (const RecordError &error) {
        report(err, QStringLiteral("%1 : %2").arg(program, error.message));
        return BadUsage;
    }
    if (record->guided()) {
        report(err,
               QStringLiteral("%1 : ce relevé est celui de sujets guidés, dont il n'y a pas de QCM.").arg(program));
        return BadUsage;
    }
    const MarkingScheme scheme = record->scheme();
    const qsizetype exercises = qsizetype(record->exerciseCount());
    const std::uint64_t versions = record->versions().size();
    ClassMarks marks(*record);
    // Filled by copyOf. A map keeps its elements in place when others are added, so the references
    // copyOf hands out stay valid.
    std::map<std::uint64_t, Copy> copies;
    // Takes a number already checked by copyNumber, from 1 to the number of versions. The explicit
    // return type matters: without it the lambda would return a copy of the whole Copy.
    const auto copyOf = [&](std::uint64_t index) -> const Copy & {
        auto found = copies.find(index);
        if (found != copies.end())
            return found->second;
        Copy copy;
        copy.version = &record->versions()[std::size_t(index - 1)];
        GeneratedCases cases(record->versionGeneration(*copy.version), options.locale);
        int exercise = 0;
        try {
            while (const std::optional<QString> line = cases.next()) {
                const CaseLine read = readCaseLine(*line);
                if (read.kind != CaseLine::Kind::Case)
                    continue;
                // The exercise number goes up only for lines that hold a case, so other lines do
                // not shift the numbering.
                copy.exercises.push_back(amcQuestions(read.typed, options.locale, record->codeLetters(), ++exercise,
                                                      copy.version->seed, scheme));
            }
            if (!cases.error().isEmpty())
                copy.problem = cases.error();
        } catch (const AnswerError &error) {
            copy.problem = QStringLiteral("exercice %1 : %2").arg(exercise).arg(error.message());
        }
        // A copy with a problem is cached too: a second line for it gets the same message without
        // generating the cases again.
        return copies.emplace(index, std::move(copy)).first->second;
    };

    OutputBuffer buffer(out);
    LineSource source(options.answersFile);
    ExitStatus status = AllComputed;
    // Reports the current line and raises the status without ever lowering it; stopping or going
    // on is left to the caller.
    const auto fail = [&](const QString &message) {
        report(err, sourceInWords(QString(), source.lineNumber()) + QStringLiteral(" : ") + message);
        status = std::max(status, SomeCaseFailed);
    };
    QChar separator = u',';
    // The TICKED column of each question, by exercise: nothing until the
    // header is read.
    std::optional<std::vector<std::array<qsizetype, 3>>> columns;
    qsizetype fieldCount = 0;
    static const char *const questionNames[3] = {"equation", "nombre", "points"};
    bool first = true;
    while (const std::optional<QString> line = source.next()) {
        if (source.tooLong()) {
            fail(lineTooLong());
            // Without its header no line can be read.
            if (!columns) {
                status = BadUsage;
                break;
            }
            continue;
        }
        if (line->trimmed().isEmpty())
            continue;
        // Runs once, on the first line that is not blank. Equal counts of commas and semicolons go
        // to the comma.
        if (!columns) {
            // AMC's own separator is the comma; a teacher may have chosen
            // « ; » (--option-out separateur=;).
            separator = line->count(u',') >= line->count(u';') ? QChar(u',') : QChar(u';');
            const std::optional<QStringList> header = csvRecord(*line, separator);
            if (!header) {
                fail(QStringLiteral("l'en-tête de l'export a un guillemet qui ne se ferme pas."));
                status = BadUsage;
                break;
            }
            std::vector<std::array<qsizetype, 3>> found(std::size_t(exercises), std::array<qsizetype, 3>{});
            QStringList missing;
            for (qsizetype e = 0; e < exercises; ++e) {
                for (int q = 0; q < 3; ++q) {
                    // Exercises are numbered from 1 in the names but from 0 in the table: the
                    // count question of index 1 has a name ending in -e2-nombre.
                    const QString name = QStringLiteral("TICKED:%1-e%2-%3")
                                             .arg(record->codeLetters())
                                             .arg(e + 1)
                                             .arg(QLatin1String(questionNames[q]));
                    // The search is exact and gives -1 for an absent column. Such a value never
                    // reaches the copies' lines, because a single missing name stops the reading
                    // below.
                    found[std::size_t(e)][std::size_t(q)] = header->indexOf(name);
                    if (found[std::size_t(e)][std::size_t(q)] < 0)
                        missing << QStringLiteral("« %1 »").arg(name);
                }
            }
            if (!missing.isEmpty()) {
                fail(QStringLiteral("l'export n'a pas %1 %2 : exportez le QCM de ces options avec "
                                    "auto-multiple-choice export --module CSV --option-out ticked=AB.")
                         .arg(missing.size() > 1 ? QStringLiteral("les colonnes") : QStringLiteral("la colonne"),
                              missing.size() > 3 ? missing.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral("…")
                                                 : missing.join(QStringLiteral(", "))));
                status = BadUsage;
                break;
            }
            fieldCount = header->size();
            // From here on the header counts as read: the next lines are copies, and the summary
            // and class files will be written.
            columns = std::move(found);
            // The heading reuses the checker's own, less its first six characters, with the copy's
            // columns in front and the three marks behind; it has to stay in step with the rows
            // built below.
            if (options.format == SheetFormat::Csv)
                buffer.append(QStringLiteral("copie;code;eleve;exercice;") + correctionCsvHeader().mid(6).trimmed()
                              + QStringLiteral(";note_equation;note_nombre;note_points\n"));
            continue;
        }
        const std::optional<QStringList> fields = csvRecord(*line, separator);
        if (!fields) {
            fail(QStringLiteral("un guillemet ne se ferme pas sur la ligne."));
            continue;
        }
        // The same number of fields as the header guarantees that every column position found
        // there exists on this line.
        if (fields->size() != fieldCount) {
            fail(QStringLiteral("%1 champs, l'en-tête en a %2.").arg(fields->size()).arg(fieldCount));
            continue;
        }
        const std::optional<std::uint64_t> index = copyNumber(fields->front(), versions);
        if (!index) {
            fail(QStringLiteral("copie « %1 » inconnue : le QCM de ces options a les copies 1 à %2.")
                     .arg(quoted(fields->front()))
                     .arg(versions));
            continue;
        }
        const Copy &copy = copyOf(*index);
        if (!copy.problem.isEmpty()) {
            fail(QStringLiteral("copie %1 : %2").arg(*index).arg(copy.problem));
            continue;
        }
        // Every question read before anything is written: a line is written
        // whole or not at all.
        std::vector<Marked> marked;
        QString problem;
        for (qsizetype e = 0; e < exercises && problem.isEmpty(); ++e) {
            Marked m;
            for (int q = 0; q < 3 && problem.isEmpty(); ++q) {
                const AmcQuestion &question = copy.exercises[std::size_t(e)][std::size_t(q)];
                const QString &letters = (*fields)[(*columns)[std::size_t(e)][std::size_t(q)]];
                const std::optional<std::vector<int>> boxes = tickedBoxes(letters, int(question.choices.size()));
                if (!boxes) {
                    problem = QStringLiteral("exercice %1, cases cochées « %2 » : des lettres de A à %3 sont "
                                             "attendues.")
                                  .arg(e + 1)
                                  .arg(quoted(letters), QChar(char16_t(u'A' + question.choices.size() - 1)));
                    break;
                }
                std::vector<AnswerJudgement> judged;
                // The points question fills two judgements, the others one; the list must have
                // that length because the switch below reads judged[1] for points.
                const int fieldsOfAnswer = question.answer == AmcAnswer::Points ? 2 : 1;
                if (boxes->empty()) {
                    // As the checker judges no answer; a field that had
                    // nothing to hold is said blank too, so that it earns
                    // nothing, as in AMC.
                    judged = question.blank;
                    for (AnswerJudgement &j : judged)
                        if (j.answer.isEmpty())
                            j.answer = QStringLiteral("aucune case cochée");
                } else if (boxes->size() > 1) {
                    // Several boxes are wrong even if the right one is among them, and the units
                    // stay at 0.
                    judged.assign(std::size_t(fieldsOfAnswer),
                                  judgedAs(Verdict::Wrong,
                                           QStringLiteral("Plusieurs cases cochées : une seule "
                                                          "réponse est juste, cochez-en une seule.")));
                } else {
                    // The index is in range because tickedBoxes was given the number of choices as
                    // its limit.
                    const AmcChoice &choice = question.choices[std::size_t(boxes->front())];
                    judged = choice.judgements;
                    if (choice.right)
                        m.units[std::size_t(q)] = question.units;
                }
                switch (question.answer) {
                case AmcAnswer::Equation:
                    m.correction.equation = judged[0];
                    break;
                case AmcAnswer::Count:
                    m.correction.count = judged[0];
                    break;
                case AmcAnswer::Points:
                    m.correction.points = {judged[0], judged[1]};
                    break;
                }
            }
            marked.push_back(std::move(m));
        }
        if (!problem.isEmpty()) {
            fail(problem);
            continue;
        }
        const SheetVersion &version = *copy.version;
        for (qsizetype e = 0; e < exercises; ++e) {
            const Marked &m = marked[std::size_t(e)];
            // Reached only when the whole line was readable, so a refused line adds nothing to the
            // class's marks either.
            marks.add(version, e + 1, m.correction, record->decimals());
            const Correction &c = m.correction;
            const AnswerJudgement *judged[4] = {&c.equation, &c.count, &c.points[0], &c.points[1]};
            if (options.format == SheetFormat::Csv) {
                // Four leading fields, four for each of the four judgements and three marks: 23 in
                // all.
                QStringList row{QString::number(*index), csvField(version.code), csvField(version.pupil),
                                QString::number(e + 1)};
                for (const AnswerJudgement *j : judged)
                    row << verdictCode(j->verdict) << csvField(mistakeCode(*j)) << csvField(j->sentence)
                        << csvField(j->answer);
                for (const long units : m.units)
                    row << csvField(unitsInPoints(units, options.locale.decimalPoint().front()));
                buffer.append(row.join(u';') + u'\n');
            } else {
                static const char *const names[4] = {"équation", "nombre de points", "point 1", "point 2"};
                QString text = first ? QString() : QStringLiteral("\n");
                first = false;
                text += QStringLiteral("Copie %1 (%2%3), exercice %4\n")
                            .arg(*index)
                            .arg(version.code,
                                 version.pupil.isEmpty() ? QString() : QStringLiteral(", ") + version.pupil)
                            .arg(e + 1);
                for (int i = 0; i < 4; ++i)
                    text += QStringLiteral("  %1 : %2\n").arg(QString::fromUtf8(names[i]), judgementText(*judged[i]));
                const std::vector<AmcQuestion> &questions = copy.exercises[std::size_t(e)];
                const auto points
                    = [&](long units) { return unitsInPoints(units, options.locale.decimalPoint().front()); };
                text += QStringLiteral("  points : %1 + %2 + %3 sur %4\n")
                            .arg(points(m.units[0]), points(m.units[1]), points(m.units[2]),
                                 points(questions[0].units + questions[1].units + questions[2].units));
                buffer.append(text);
            }
        }
        buffer.endOfCase();
    }
    if (!source.error().isEmpty()) {
        report(err, QStringLiteral("%1 : %2").arg(program, source.error()));
        status = BadUsage;
    } else if (!columns && status == AllComputed) {
        // Only for an export without any line to read: when the header was refused, the status has
        // already changed and its message has been given.
        report(err, QStringLiteral("%1 : l'export est vide : il n'a pas d'en-tête.").arg(program));
        status = BadUsage;
    }
    // In CSV format no exercise clears the flag, so the blank line before the summary comes only
    // after exercises written as text.
    if (columns && options.summaryFile == u"-")
        buffer.append((first ? QString() : QStringLiteral("\n")) + classSummaryText(marks));
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    // Done even when some copies were refused; taking the larger status keeps an earlier failure
    // from being hidden by a success here.
    if (columns)
        status = std::max(status, writeClassFiles(options, marks, err));
    return status;
}
