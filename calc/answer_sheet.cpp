// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/answer_sheet.h"

#include "answers/answer_check.h"
#include "answers/answer_error.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/options.h"
#include "calc/output_buffer.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

void report(std::FILE *err, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), err);
}

const char *const answerNames[4] = {"équation", "nombre de points", "point 1", "point 2"};

} // namespace

QString judgementText(const AnswerJudgement &j)
{
    QString text = verdictCode(j.verdict);
    if (j.verdict == Verdict::Rounded)
        text += QStringLiteral(" à %1 décimale%2").arg(j.places).arg(j.places > 1 ? QStringLiteral("s") : QString());
    if (!j.mistake.isEmpty())
        text += QStringLiteral(" (%1)").arg(j.mistake);
    if (!j.sentence.isEmpty())
        text += QStringLiteral(" — ") + j.sentence;
    if (!j.answer.isEmpty())
        text += QStringLiteral(" — réponse : ") + j.answer;
    return text;
}

namespace {

QString correctionText(qsizetype line, const Correction &c)
{
    const AnswerJudgement *judged[4] = {&c.equation, &c.count, &c.points[0], &c.points[1]};
    QString text = QStringLiteral("Ligne %1\n").arg(line);
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("  %1 : %2\n").arg(QString::fromUtf8(answerNames[i]), judgementText(*judged[i]));
    return text;
}

QString correctionCsv(qsizetype line, const Correction &c)
{
    QStringList fields{QString::number(line)};
    for (const AnswerJudgement *j : {&c.equation, &c.count, &c.points[0], &c.points[1]})
        fields << verdictCode(j->verdict) << csvField(j->mistake) << csvField(j->sentence) << csvField(j->answer);
    return fields.join(u';') + u'\n';
}

} // namespace

QString correctionCsvHeader()
{
    return QStringLiteral("ligne;equation;equation_erreur;equation_phrase;equation_reponse;nombre;nombre_erreur;"
                          "nombre_phrase;nombre_reponse;point1;point1_erreur;point1_phrase;point1_reponse;point2;"
                          "point2_erreur;point2_phrase;point2_reponse\n");
}

ExitStatus runCorrection(const Options &options, std::FILE *out, std::FILE *err)
{
    QLocale::setDefault(options.locale);
    OutputBuffer buffer(out);
    if (options.format == SheetFormat::Csv)
        buffer.append(correctionCsvHeader());
    LineSource source(options.answersFile);
    ExitStatus status = AllComputed;
    bool first = true;
    while (const std::optional<QString> line = source.next()) {
        const QString where = sourceInWords(QString(), source.lineNumber()) + QStringLiteral(" : ");
        if (source.tooLong()) {
            report(err, where + lineTooLong());
            status = std::max(status, SomeCaseFailed);
            continue;
        }
        const QString trimmed = line->trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Counted before the line is split: it may hold a great many.
        const qsizetype fieldCount = line->count(u'|') + 1;
        if (fieldCount > 5) {
            report(err,
                   where
                       + QStringLiteral("%1 champs séparés par « | » : une ligne en a 5 au plus, les entrées, "
                                        "l'équation, le nombre de points et deux points.")
                             .arg(fieldCount));
            status = std::max(status, SomeCaseFailed);
            continue;
        }
        const QStringList fields = line->split(u'|');
        const CaseLine read = readCaseLine(fields[0]);
        if (read.kind != CaseLine::Kind::Case) {
            report(err,
                   where
                       + (read.kind == CaseLine::Kind::Skip
                              ? QStringLiteral("il manque les treize entrées du cas avant le premier « | ».")
                              : read.problem));
            status = std::max(status, SomeCaseFailed);
            continue;
        }
        TypedAnswers typed;
        // A place in an answer is counted from its first character, not
        // from the spaces around the "|".
        typed.equation = fields.value(1).trimmed();
        typed.count = fields.value(2).trimmed();
        typed.points = {fields.value(3).trimmed(), fields.value(4).trimmed()};
        try {
            const AnswerChecker checker(read.typed, options.locale);
            const Correction correction = checker.check(typed);
            if (options.format == SheetFormat::Csv) {
                buffer.append(correctionCsv(source.lineNumber(), correction));
            } else {
                if (!first)
                    buffer.append('\n');
                buffer.append(correctionText(source.lineNumber(), correction));
            }
            first = false;
            buffer.endOfCase();
        } catch (const AnswerError &error) {
            report(err, where + error.message());
            status = std::max(status, SomeCaseFailed);
        }
    }
    const QString program = QCoreApplication::applicationName();
    if (!source.error().isEmpty()) {
        report(err, QStringLiteral("%1 : %2").arg(program, source.error()));
        status = BadUsage;
    }
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    return status;
}
