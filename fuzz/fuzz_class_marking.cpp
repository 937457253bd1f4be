// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the marking of a class: any bytes as the teacher's record
// (--classe), or as a file of answers by version code, pupil's name or
// entries, checked against a fixed class of three pupils and two exercises,
// with the mark sheet and the chart written.
//
// The first byte chooses: bit 0 the record instead of the answers, bit 1 the
// CSV verdicts, bit 2 the chart's table in text rather than the SVG file.
//
// Properties, for any input:
// - a record is read, or refused by a RecordError whose message names the
//   file and holds no end of line; one that is read is written and read
//   again to the same versions;
// - answers: the run ends with status 0 or 1 (2 only if a file cannot be
//   written), 0 exactly when nothing was reported; every error line names
//   its input line ("ligne N : …", N within the file's lines);
// - the output, the errors and the mark sheet are valid UTF-8; the mark
//   sheet starts with its byte order mark and has a row per pupil; the chart
//   is well-formed XML.

#include "calc/class_record.h"
#include "calc/options.h"
#include "calc/sheet_run.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

using namespace fuzzing;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a stream written to memory holds once closed.
QByteArray closed(std::FILE *file, char *&data, std::size_t &size)
{
    std::fclose(file);
    QByteArray bytes(data, qsizetype(size));
    std::free(data);
    data = nullptr;
    return bytes;
}

struct Class
{
    QTemporaryDir dir;
    QString record;
};

const Class &fixedClass()
{
    static Class made = [] {
        Class c;
        require(c.dir.isValid(), "a temporary folder");
        const QString names = c.dir.filePath(QStringLiteral("noms.txt"));
        require(writeAll(names, "Jeanne Dupont\n=SOMME(A1)\nÉlodie ; \"Lou\"\n"), "the names are written");
        Options options;
        Generation generation;
        generation.count = 2;
        generation.seed = 7;
        generation.writeCases = false;
        options.generation = generation;
        options.versions = 3;
        options.pupils = names;
        c.record = c.dir.filePath(QStringLiteral("classe.json"));
        ClassRecord::fromOptions(options).write(c.record);
        return c;
    }();
    return made;
}

void checkRecord(const QByteArray &bytes)
{
    const QString path = fixedClass().dir.filePath(QStringLiteral("fuzzed.json"));
    require(writeAll(path, bytes), "the record is written");
    try {
        const ClassRecord record = ClassRecord::read(path);
        const QString again = fixedClass().dir.filePath(QStringLiteral("again.json"));
        record.write(again);
        const ClassRecord reread = ClassRecord::read(again);
        require(reread.versions().size() == record.versions().size(), "a record read back has its versions");
        for (std::size_t i = 0; i < record.versions().size(); ++i)
            require(reread.versions()[i].code == record.versions()[i].code
                        && reread.versions()[i].pupil == record.versions()[i].pupil,
                    "a record read back has the same codes and names", record.versions()[i].code);
    } catch (const RecordError &error) {
        require(error.message.startsWith(QStringLiteral("le relevé de classe « %1 » ").arg(path)),
                "a refused record is named", error.message);
        require(!error.message.contains(u'\n') && !error.message.contains(u'\r'), "a refusal is one line",
                error.message);
    }
}

void checkAnswers(const std::uint8_t choice, const QByteArray &bytes)
{
    const Class &c = fixedClass();
    const QString answers = c.dir.filePath(QStringLiteral("reponses.txt"));
    require(writeAll(answers, bytes), "the answers are written");
    Options options;
    options.locale = french();
    options.format = (choice & 2) ? SheetFormat::Csv : SheetFormat::Text;
    options.answersFile = answers;
    options.classRecord = c.record;
    options.marksFile = c.dir.filePath(QStringLiteral("notes.csv"));
    options.summaryFile
        = (choice & 4) && !(choice & 2) ? QStringLiteral("-") : c.dir.filePath(QStringLiteral("bilan.svg"));
    QFile::remove(options.marksFile);
    char *outData = nullptr, *errData = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE *out = ::open_memstream(&outData, &outSize);
    std::FILE *err = ::open_memstream(&errData, &errSize);
    require(out && err, "open_memstream");
    const ExitStatus status = runSheets(options, out, err);
    validUtf8(closed(out, outData, outSize), "the verdicts are UTF-8");
    const QString errors = validUtf8(closed(err, errData, errSize), "the errors are UTF-8");
    require(status == AllComputed || status == SomeCaseFailed, "the answers are marked", QString::number(status));
    require((status == AllComputed) == errors.isEmpty(), "status 0 exactly when nothing is reported", errors);
    const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
    static const QRegularExpression where(QStringLiteral("\\Aligne ([0-9]+) : \\S"));
    for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = where.match(line);
        require(match.hasMatch() && match.captured(1).toLongLong() >= 1 && match.captured(1).toLongLong() <= lines,
                "each error names its line", line);
    }
    const QByteArray sheet = readAll(options.marksFile);
    require(sheet.startsWith("\xEF\xBB\xBF"), "the mark sheet starts with its byte order mark");
    const QString text = validUtf8(sheet, "the mark sheet is UTF-8");
    for (const char *code : {"PNV-01;", "PNV-02;", "PNV-03;"})
        require(text.contains(QLatin1String(code)), "a row per pupil", QLatin1String(code));
    if (options.summaryFile != u"-") {
        QXmlStreamReader xml(readAll(options.summaryFile));
        while (!xml.atEnd())
            xml.readNext();
        require(!xml.hasError(), "the chart is well-formed XML", xml.errorString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_class_marking";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    if (data[0] & 1)
        checkRecord(bytes);
    else
        checkAnswers(data[0], bytes);
    return 0;
}
