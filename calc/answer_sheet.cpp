// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/answer_sheet.h"

#include "answers/answer_check.h"
#include "answers/answer_error.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/class_chart.h"
#include "calc/class_marks.h"
#include "calc/class_record.h"
#include "calc/generated_cases.h"
#include "calc/mark_sheet.h"
#include "calc/options.h"
#include "files/output_file.h"
#include "calc/output_buffer.h"

#include <QCoreApplication>
#include <QStringList>

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Marks a file of pupils' answers and writes the verdicts as text or CSV. runCorrection takes each
// line from LineSource, splits it at "|" and finds the case's entries: typed in the first field,
// or remade by VersionExercises when the first two fields name a version and an exercise of the
// class record. AnswerChecker judges the answers, correctionText or correctionCsv lays the
// verdicts out, and ClassMarks gathers those of named versions. A refused line is reported on
// `err` and raises the exit status, but reading goes on. The class's files come last, since their
// marks are complete only after the loop.
void report(std::FILE *err, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), err);
}

// In the order of `judged` in correctionText, which pairs the two arrays by index. The accents are
// UTF-8 bytes, hence fromUtf8 there.
const char *const answerNames[4] = {"équation", "nombre de points", "point 1", "point 2"};

} // namespace

// The parts come in a fixed order, and each one after the verdict's code is left out when it has
// nothing to say, so the shortest text is the code alone.
QString judgementText(const AnswerJudgement &j)
{
    QString text = verdictCode(j.verdict);
    // The plural starts at two in French: 1 gives "à 1 décimale", 2 gives "à 2 décimales".
    if (j.verdict == Verdict::Rounded)
        text += QStringLiteral(" à %1 décimale%2").arg(j.places).arg(j.places > 1 ? QStringLiteral("s") : QString());
    if (j.mistake != Mistake::None)
        text += QStringLiteral(" (%1)").arg(mistakeCode(j));
    if (!j.sentence.isEmpty())
        text += QStringLiteral(" — ") + j.sentence;
    if (!j.answer.isEmpty())
        text += QStringLiteral(" — réponse : ") + j.answer;
    return text;
}

namespace {

// Which version's exercise a line answers, when it names one.
struct Answered
{
    // Null when the line typed its entries itself. Borrowed from the class record, which must
    // outlive it.
    const SheetVersion *version = nullptr;
    // Counted from 1; 0 stands for none, or for a number that could not be read.
    qsizetype exercise = 0;
};

QString correctionText(qsizetype line, const Correction &c, const Answered &answered)
{
    // Same order as answerNames.
    const AnswerJudgement *judged[4] = {&c.equation, &c.count, &c.points[0], &c.points[1]};
    QString text = QStringLiteral("Ligne %1").arg(line);
    if (answered.version) {
        text += QStringLiteral(" — %1").arg(answered.version->code);
        if (!answered.version->pupil.isEmpty())
            text += QStringLiteral(" (%1)").arg(answered.version->pupil);
        text += QStringLiteral(", exercice %1").arg(answered.exercise);
    }
    text += u'\n';
    // Both texts go into one arg() call, so that a "%1" or "%2" inside a judgement is not taken
    // for a place to fill.
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("  %1 : %2\n").arg(QString::fromUtf8(answerNames[i]), judgementText(*judged[i]));
    return text;
}

// One row, whose fields must follow the header's columns: the line's number, three for the version
// when `withVersions`, then four for each of the four answers, 17 or 20 in all. `withVersions`
// says that a class record is in use, not that this line names a version.
QString correctionCsv(qsizetype line, const Correction &c, bool withVersions, const Answered &answered)
{
    QStringList fields{QString::number(line)};
    if (withVersions) {
        // A line with typed entries leaves these three empty rather than out, so that its verdicts
        // stay under their columns.
        fields << (answered.version ? answered.version->code : QString())
               << (answered.version ? csvTextField(answered.version->pupil) : QString())
               << (answered.version ? QString::number(answered.exercise) : QString());
    }
    for (const AnswerJudgement *j : {&c.equation, &c.count, &c.points[0], &c.points[1]})
        fields << verdictCode(j->verdict) << csvField(mistakeCode(*j)) << csvField(j->sentence) << csvField(j->answer);
    return fields.join(u';') + u'\n';
}

// A piece of a line in a message: on one line, and short.
QString shown(const QString &text)
{
    // Tabs and line ends become single spaces first; erasing the control characters before that
    // would glue together the words they separate.
    QString one = text.simplified();
    one.erase(std::remove_if(one.begin(), one.end(), [](QChar c) { return c.category() == QChar::Other_Control; }),
              one.end());
    return one.size() > 40 ? one.left(40) + QStringLiteral("…") : one;
}

// Tests the shape only, "KQF-12" but not "KQF-" or "KQFA-1"; whether the class has such a version
// is for the record to say. It serves to choose the message.
bool looksLikeCode(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("\\A[A-Za-z]{3}-[0-9]{1,6}\\z"));
    return code.match(text).hasMatch();
}

// The entries of the versions' exercises, remade from the record as lines
// name them; a few versions kept, since a file usually holds one pupil's
// lines together.
class VersionExercises final
{
public:
    // Keeps a reference to the record, which must outlive this object; the locale is copied.
    VersionExercises(const ClassRecord &record, const QLocale &locale)
        : m_record(record)
        , m_locale(locale)
    { }

    // Throws AnswerError when the exercise cannot be made.
    const Entries &entries(const SheetVersion &version, qsizetype exercise)
    {
        // Up to 65 versions are held: asking for one more empties the map and starts again from
        // that one. This ends the life of references given earlier, so a caller copies the entries
        // it wants to keep.
        if (m_made.size() > 64 && !m_made.contains(version.index))
            m_made.clear();
        Made &made = m_made[version.index];
        if (!made.cases)
            made.cases = std::make_unique<GeneratedCases>(m_record.versionGeneration(version), m_locale);
        // The generator gives its cases in order only, so exercise 3 makes 1 and 2 on the way.
        // They are kept, and asking for 2 afterwards makes nothing new.
        while (qsizetype(made.entries.size()) < exercise) {
            const std::optional<QString> line = made.cases->next();
            if (!line)
                throw AnswerError(QStringLiteral("l'exercice %1 de la version %2 ne peut pas être refait : %3")
                                      .arg(exercise)
                                      .arg(version.code, made.cases->error()));
            // Only a line that holds a case counts as an exercise; others the generator gives are
            // passed over without shifting the numbers.
            const CaseLine read = readCaseLine(*line);
            if (read.kind == CaseLine::Kind::Case)
                made.entries.push_back(read.typed);
        }
        // `exercise` must be at least 1, which versionNamed has checked before runCorrection calls
        // this.
        return made.entries[std::size_t(exercise - 1)];
    }

private:
    struct Made
    {
        // Made at the first request for the version, then kept with its position, so that a later
        // exercise continues from there.
        std::unique_ptr<GeneratedCases> cases;
        // Exercise n is at index n - 1.
        std::vector<Entries> entries;
    };
    const ClassRecord &m_record;
    QLocale m_locale;
    // Keyed by the version's index.
    std::map<std::uint64_t, Made> m_made;
};

// The version and exercise a line names in its first two fields, or what is
// wrong with them, in French.
QString versionNamed(const ClassRecord &record, const QStringList &fields, const CaseLine &read, Answered &answered)
{
    const QString named = fields[0].trimmed();
    if (named.isEmpty())
        return QStringLiteral("il manque les treize entrées du cas, ou le code de la version, avant le premier « | ».");
    // From here on a null version only chooses the message, from the most precise cause to the
    // vaguest: a shared name, another class's code, a number the class lacks, then anything else.
    answered.version = record.find(named);
    if (!answered.version) {
        if (record.sharedName(named))
            return QStringLiteral("deux élèves de la classe s'appellent « %1 » : donnez le code de la version.")
                .arg(shown(named));
        // Compared in capitals, so that in a class KQF "kqf-999" is told the range of codes, while
        // "ABC-3" is told that the codes begin with KQF-.
        if (looksLikeCode(named) && !named.toUpper().startsWith(record.codeLetters() + u'-'))
            return QStringLiteral("le code « %1 » n'est pas de cette classe : ses codes commencent par %2-.")
                .arg(shown(named), record.codeLetters());
        if (looksLikeCode(named))
            return QStringLiteral("la classe n'a pas de version « %1 » : ses codes vont de %2 à %3.")
                .arg(shown(named), record.versions().front().code, record.versions().back().code);
        return QStringLiteral("« %1 » n'est ni un code de version ni un nom d'élève de la classe, ni les treize "
                              "entrées d'un cas (%2)")
            .arg(shown(named), read.problem);
    }
    // value() gives an empty text when the line has no second field, where fields[1] would be out
    // of range.
    const QString number = fields.value(1).trimmed();
    if (number.isEmpty())
        return QStringLiteral("il manque le numéro de l'exercice après « %1 ».").arg(shown(named));
    // At most four plain digits, so the conversion cannot overflow: "0012" is 12. Anything else,
    // "-1" or "2a", becomes 0 and fails the range test below.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,4}\\z"));
    const auto count = qsizetype(record.exerciseCount());
    answered.exercise = digits.match(number).hasMatch() ? number.toLongLong() : 0;
    if (answered.exercise < 1 || answered.exercise > count)
        return QStringLiteral("numéro d'exercice « %1 » incorrect : les sujets en ont %2, numérotés de 1 à %2.")
            .arg(shown(number))
            .arg(count);
    // Empty means success: `answered` then holds both a version and an exercise within range.
    return {};
}

} // namespace

// 17 columns: the line, then four for each answer (verdict, mistake, sentence, right answer), as
// correctionCsv fills them. runCorrection inserts the class's columns by replacing the leading
// "ligne;", so that name must stay first and appear once.
QString correctionCsvHeader()
{
    return QStringLiteral("ligne;equation;equation_erreur;equation_phrase;equation_reponse;nombre;nombre_erreur;"
                          "nombre_phrase;nombre_reponse;point1;point1_erreur;point1_phrase;point1_reponse;point2;"
                          "point2_erreur;point2_phrase;point2_reponse\n");
}

ExitStatus runCorrection(const Options &options, std::FILE *out, std::FILE *err)
{
    QLocale::setDefault(options.locale);
    const QString program = QCoreApplication::applicationName();
    std::optional<ClassRecord> record;
    if (!options.classRecord.isEmpty()) {
        // An unreadable record ends the run before anything goes to `out`.
        try {
            record = ClassRecord::read(options.classRecord);
        } catch (const RecordError &error) {
            report(err, QStringLiteral("%1 : %2").arg(program, error.message));
            return BadUsage;
        }
    }
    // Both are set exactly when `record` is, so testing `marks` later is testing for a class. They
    // are declared after `record` so as to be destroyed before it, as `exercises` refers to it.
    std::optional<ClassMarks> marks;
    std::optional<VersionExercises> exercises;
    if (record) {
        marks.emplace(*record);
        exercises.emplace(*record, options.locale);
    }
    OutputBuffer buffer(out);
    if (options.format == SheetFormat::Csv)
        buffer.append(record ? correctionCsvHeader().replace(QStringLiteral("ligne;"),
                                                             QStringLiteral("ligne;code;eleve;exercice;"))
                             : correctionCsvHeader());
    LineSource source(options.answersFile);
    // Raised with std::max as lines fail, which relies on ExitStatus listing its values from best
    // to worst.
    ExitStatus status = AllComputed;
    bool first = true;
    while (const std::optional<QString> line = source.next()) {
        const QString where = sourceInWords(QString(), source.lineNumber()) + QStringLiteral(" : ");
        const auto refuse = [&](const QString &why) {
            report(err, where + why);
            status = std::max(status, SomeCaseFailed);
        };
        // Must come before the test for a blank line: next() gives a line that is too long as an
        // empty text, which would otherwise be skipped without a word.
        if (source.tooLong()) {
            refuse(lineTooLong());
            continue;
        }
        const QString trimmed = line->trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Counted before the line is split: it may hold a great many.
        const qsizetype fieldCount = line->count(u'|') + 1;
        const QString tooMany = QStringLiteral("%1 champs séparés par « | » : une ligne en a 5 au plus, les entrées, "
                                               "l'équation, le nombre de points et deux points")
                                    .arg(fieldCount);
        // With a class, six fields are let through for now, as in "KQF-12 | 3 | equation | count |
        // point | point". Whether the sixth is allowed depends on the first field, not yet read.
        if (fieldCount > 6 || (fieldCount > 5 && !record)) {
            refuse(tooMany
                   + (record ? QStringLiteral(", ou 6 avec un code et un numéro d'exercice à la place des entrées.")
                             : QStringLiteral(".")));
            continue;
        }
        const QStringList fields = line->split(u'|');
        const CaseLine read = readCaseLine(fields[0]);
        Answered answered;
        Entries entries;
        // The index of the equation's field: 1 after typed entries, 2 after a code and an exercise
        // number.
        qsizetype firstAnswer = 1;
        if (read.kind == CaseLine::Kind::Case) {
            // Typed entries take one field, so a sixth has no place even with a class.
            if (fieldCount > 5) {
                refuse(tooMany + u'.');
                continue;
            }
            entries = read.typed;
        } else if (record || looksLikeCode(fields[0].trimmed())) {
            if (!record) {
                refuse(QStringLiteral("« %1 » nomme une version : donnez le relevé de la classe avec --classe "
                                      "FICHIER.")
                           .arg(shown(fields[0].trimmed())));
                continue;
            }
            const QString problem = versionNamed(*record, fields, read, answered);
            if (!problem.isEmpty()) {
                refuse(problem);
                continue;
            }
            try {
                entries = exercises->entries(*answered.version, answered.exercise);
            } catch (const AnswerError &error) {
                refuse(error.message());
                continue;
            }
            firstAnswer = 2;
        } else {
            // A Skip line carries no `problem`, so the blank first field needs a sentence of its
            // own.
            refuse(read.kind == CaseLine::Kind::Skip
                       ? QStringLiteral("il manque les treize entrées du cas avant le premier « | ».")
                       : read.problem);
            continue;
        }
        TypedAnswers typed;
        // A place in an answer is counted from its first character, not
        // from the spaces around the "|".
        typed.equation = fields.value(firstAnswer).trimmed();
        // Fields left out at the end read as empty, the same as unanswered.
        typed.count = fields.value(firstAnswer + 1).trimmed();
        typed.points = {fields.value(firstAnswer + 2).trimmed(), fields.value(firstAnswer + 3).trimmed()};
        try {
            // The checker may refuse the entries or the answers by throwing. Nothing has been
            // appended for the line by then, so a refusal leaves no half-written block.
            const AnswerChecker checker(entries, options.locale);
            const Correction correction = checker.check(typed);
            if (options.format == SheetFormat::Csv) {
                buffer.append(correctionCsv(source.lineNumber(), correction, bool(record), answered));
            } else {
                // The blank line goes between blocks. `first` falls only once a block is written,
                // so lines refused at the start leave no blank line at the head.
                if (!first)
                    buffer.append('\n');
                buffer.append(correctionText(source.lineNumber(), correction, answered));
            }
            first = false;
            buffer.endOfCase();
            // A line with typed entries is judged and written but belongs to no pupil, so it adds
            // nothing to the marks.
            if (answered.version)
                marks->add(*answered.version, answered.exercise, correction, record->decimals());
        } catch (const AnswerError &error) {
            refuse(error.message());
        }
    }
    // next() ends the loop in the same way at the end of the file and on a failure; only error()
    // tells them apart. Verdicts obtained before the failure are still written.
    if (!source.error().isEmpty()) {
        report(err, QStringLiteral("%1 : %2").arg(program, source.error()));
        status = BadUsage;
    }
    // The summary on standard output goes through the same buffer, after the verdicts and before
    // the flush.
    if (marks && options.summaryFile == u"-")
        buffer.append((first ? QString() : QStringLiteral("\n")) + classSummaryText(*marks));
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    // Done even when lines were refused or reading failed: the files then hold the marks gathered
    // so far, and the status keeps the worst outcome.
    if (marks)
        status = std::max(status, writeClassFiles(options, *marks, err));
    return status;
}

ExitStatus writeClassFiles(const Options &options, const ClassMarks &marks, std::FILE *err)
{
    const QString program = QCoreApplication::applicationName();
    ExitStatus status = AllComputed;
    // Catches the failure itself, so that a mark sheet that cannot be written does not prevent the
    // summary from being tried.
    const auto writeFile = [&](const QString &path, const QString &what, const QString &text) {
        try {
            writeTextFile(path, text);
        } catch (const FileError &error) {
            report(
                err,
                QStringLiteral("%1 : %2 « %3 » ne peut pas être écrit : %4.").arg(program, what, path, error.message));
            status = BadUsage;
        }
    };
    if (!options.marksFile.isEmpty())
        writeFile(options.marksFile, QStringLiteral("la feuille de notes"), markSheetCsv(marks));
    // "-" was dealt with by runCorrection, as text; a named file receives the chart in SVG
    // instead.
    if (!options.summaryFile.isEmpty() && options.summaryFile != u"-")
        writeFile(options.summaryFile, QStringLiteral("le bilan"), classChartSvg(marks));
    return status;
}
