// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sheet_run.h"

#include "calc/amc_export.h"
#include "calc/amc_source.h"
#include "calc/answer_sheet.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/class_record.h"
#include "calc/class_versions.h"
#include "calc/generated_cases.h"
#include "calc/latex_sheet.h"
#include "calc/odt_sheet.h"
#include "calc/options.h"
#include "calc/output_buffer.h"
#include "calculation/cone_equation.h"
#include "calculation/failure_words.h"
#include "odt/odt_package.h"
#include "files/output_file.h"

#include <QCoreApplication>

#include <unistd.h>

namespace {

// Messages go straight to err, outside the OutputBuffer, so they do not wait for a block of
// results to fill.
void report(std::FILE *err, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), err);
}

} // namespace

namespace {

// Writes the case file of --generer as it is made.
ExitStatus writeGeneratedCases(const Options &options, std::FILE *out, std::FILE *err)
{
    // options.generation must be set: the caller tests it before coming here.
    OutputBuffer buffer(out);
    GeneratedCases cases(*options.generation, options.locale);
    while (const std::optional<QString> line = cases.next()) {
        buffer.append(*line);
        buffer.append('\n');
        buffer.endOfCase();
    }
    ExitStatus status = AllComputed;
    const QString program = QCoreApplication::applicationName();
    // next() gives nothing both at the end and on an error, so the error is looked at once the
    // loop is over. Lines already made are still written out.
    if (!cases.error().isEmpty()) {
        report(err, QStringLiteral("%1 : %2").arg(program, cases.error()));
        status = BadUsage;
    }
    // This last flush also reports a write that failed earlier in endOfCase, because the buffer
    // remembers its failure.
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    return status;
}

} // namespace

ExitStatus runSheets(const Options &options, std::FILE *out, std::FILE *err)
{
    QLocale::setDefault(options.locale);
    if (options.amcExport)
        return runAmcCorrection(options, out, err);
    if (!options.answersFile.isEmpty())
        return runCorrection(options, out, err);
    if (options.format == SheetFormat::Amc)
        return writeAmcSource(options, out, err);
    if (options.generation && options.generation->writeCases)
        return writeGeneratedCases(options, out, err);
    const QString program = QCoreApplication::applicationName();
    const QStringList inputs = options.files.isEmpty() ? QStringList{QStringLiteral("-")} : options.files;
    // With one input the line number is enough; with several, the file is
    // named too.
    const bool nameInputs = inputs.size() > 1;

    OutputBuffer buffer(out);
    buffer.setInteractive(!options.generation && ::isatty(::fileno(stdin)) && inputs.contains(QStringLiteral("-")));
    // A class sheet hears where each pupil's version starts and ends.
    ClassSheet *classSheet = nullptr;
    // An OpenDocument sheet is kept whole until it is saved to --sortie.
    OdtSheet *document = nullptr;
    std::unique_ptr<CaseWriter> writer;
    if (options.format == SheetFormat::Odt) {
        std::unique_ptr<OdtSheet> sheet = makeOdtSheet(options);
        // A target that may not be replaced is said at once, not after a
        // class's sheets have been computed.
        try {
            sheet->reserve(options.outputFile);
        } catch (const OdtError &error) {
            report(err, QStringLiteral("%1 : %2").arg(program, error.message));
            return BadUsage;
        }
        document = sheet.get();
        if (options.generation && options.versions > 0)
            classSheet = sheet.get();
        writer = std::move(sheet);
    } else if (options.generation && options.versions > 0) {
        std::unique_ptr<ClassSheet> sheet = makeLatexClassSheet(options, buffer);
        classSheet = sheet.get();
        writer = std::move(sheet);
    } else {
        writer = makeCaseWriter(options, buffer);
    }
    // The record's target is checked before the sheets are computed, as the
    // OpenDocument's is.
    if (!options.classRecord.isEmpty()) {
        try {
            const OutputFile probe(options.classRecord);
        } catch (const FileError &error) {
            report(err,
                   QStringLiteral("%1 : le relevé de classe « %2 » ne peut pas être écrit : %3.")
                       .arg(program, options.classRecord, error.message));
            return BadUsage;
        }
    }
    writer->begin();
    ExitStatus status = AllComputed;
    qsizetype written = 0;
    // Every line of one input, a file or the exercises made, in turn.
    const auto readAll = [&](auto &source, const QString &inputName) {
        while (const std::optional<QString> line = source.next()) {
            const auto where = [&] { return sourceInWords(nameInputs ? inputName : QString(), source.lineNumber()); };
            // A file's line may be cut short; the exercises made never are.
            if constexpr (requires { source.tooLong(); }) {
                if (source.tooLong()) {
                    report(err, where() + QStringLiteral(" : ") + lineTooLong());
                    status = std::max(status, SomeCaseFailed);
                    continue;
                }
            }
            CaseLine read = readCaseLine(*line);
            if (read.kind == CaseLine::Kind::Skip)
                continue;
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
    };
    if (classSheet) {
        std::optional<PupilNames> pupils;
        if (!options.pupils.isEmpty())
            pupils.emplace(options.pupils);
        const std::uint64_t classSeed = options.generation->seed;
        for (std::uint64_t i = 1; i <= options.versions; ++i) {
            const SheetVersion version = classVersion(classSeed, i, options.versions, pupils ? &*pupils : nullptr);
            const Generation generation = versionGeneration(*options.generation, i);
            classSheet->beginVersion(version);
            // Each version's exercises are numbered from 1.
            written = 0;
            GeneratedCases cases(generation, options.locale);
            readAll(cases, QString());
            classSheet->endVersion();
            buffer.endOfCase();
        }
    } else if (options.generation) {
        GeneratedCases cases(*options.generation, options.locale);
        readAll(cases, QString());
    } else {
        for (const QString &input : inputs) {
            LineSource source(input);
            readAll(source, input == u"-" ? QStringLiteral("entrée standard") : input);
        }
    }
    writer->end();
    if (document) {
        try {
            document->save();
        } catch (const OdtError &error) {
            report(err, QStringLiteral("%1 : %2").arg(program, error.message));
            status = BadUsage;
        }
    }
    if (!buffer.flush()) {
        report(err, QStringLiteral("%1 : la sortie ne peut pas être écrite.").arg(program));
        status = BadUsage;
    }
    // Only beside sheets that were made whole.
    if (classSheet && !options.classRecord.isEmpty() && status == AllComputed) {
        try {
            ClassRecord::fromOptions(options).write(options.classRecord);
        } catch (const RecordError &error) {
            report(err, QStringLiteral("%1 : %2").arg(program, error.message));
            status = BadUsage;
        }
    }
    return status;
}
