// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sheet_run.h"

#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/options.h"
#include "calc/output_buffer.h"
#include "calculation/cone_equation.h"
#include "calculation/failure_words.h"

#include <QCoreApplication>

#include <unistd.h>

namespace {

void report(std::FILE *err, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), err);
}

} // namespace

ExitStatus runSheets(const Options &options, std::FILE *out, std::FILE *err)
{
    QLocale::setDefault(options.locale);
    const QString program = QCoreApplication::applicationName();
    const QStringList inputs = options.files.isEmpty() ? QStringList{QStringLiteral("-")} : options.files;
    // With one input the line number is enough; with several, the file is
    // named too.
    const bool nameInputs = inputs.size() > 1;

    OutputBuffer buffer(out);
    buffer.setInteractive(::isatty(::fileno(stdin)) && inputs.contains(QStringLiteral("-")));
    const std::unique_ptr<CaseWriter> writer = makeCaseWriter(options, buffer);
    writer->begin();
    ExitStatus status = AllComputed;
    qsizetype written = 0;
    for (const QString &input : inputs) {
        LineSource source(input);
        const QString inputName = input == u"-" ? QStringLiteral("entrée standard") : input;
        while (const std::optional<QString> line = source.next()) {
            CaseLine read = readCaseLine(*line);
            if (read.kind == CaseLine::Kind::Skip)
                continue;
            const auto where = [&] { return sourceInWords(nameInputs ? inputName : QString(), source.lineNumber()); };
            if (read.kind == CaseLine::Kind::Unreadable) {
                report(err, where() + QStringLiteral(" : ") + read.problem);
                status = std::max(status, SomeCaseFailed);
                continue;
            }
            CaseResult result;
            try {
                // Each case stands alone: nothing of an earlier one is kept.
                CalcState state;
                ComputeConeEquation(read.typed, state);
                result.equation = equationTexts(state);
                // From the state as the cone equation left it.
                result.further = furtherResults(options, read.typed, state);
                result.intersection = ComputeIntersection(state);
            } catch (const CalcError &error) {
                // The window's "Calcul impossible" message, on one line.
                const FailureMessage message = failureMessage(error, options.locale);
                report(err, where() + QStringLiteral(" : ") + message.text + u' ' + message.informativeText);
                status = std::max(status, SomeCaseFailed);
                continue;
            }
            result.number = ++written;
            result.line = source.lineNumber();
            if (nameInputs)
                result.input = inputName;
            result.typed = std::move(read.typed);
            writer->write(result);
            buffer.endOfCase();
        }
        if (!source.error().isEmpty()) {
            report(err, QStringLiteral("%1 : %2").arg(program, source.error()));
            status = BadUsage;
        }
    }
    writer->end();
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    return status;
}
