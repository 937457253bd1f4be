// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the reader of auto-multiple-choice's CSV export (--corriger --amc):
// any bytes as the export of a class of three copies of two exercises
// (--generer 2 --graine 5 --versions 3), read line by line, each ticked box
// judged as the checker judges its answer.
//
// The first byte chooses the output (bit 0: CSV rather than text) and the
// separator the header is given with (bit 1: a valid header of « ; » put
// before the rest, bit 2: one of « , », both with the class's code letters
// HHX); the rest is the export.
//
// Properties, for any input:
// - the run ends with status 0, 1 or 2, and 0 exactly when nothing was
//   reported on the error stream;
// - every error line names the export's line it comes from ("ligne N : …",
//   N within its lines) or the program, and ends its sentence;
// - the output and the error lines are valid UTF-8;
// - each copy marked gives both exercises, with points within the barème.

#include "calc/options.h"
#include "calc/sheet_run.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

using namespace fuzzing;

namespace {

QByteArray header(char separator)
{
    QByteArray line = "\"Exam\",\"A:\",\"Name\",\"Mark\"";
    for (const char *e : {"e1", "e2"})
        for (const char *q : {"equation", "nombre", "points"})
            line += QByteArray(",\"HHX-") + e + '-' + q + "\",\"TICKED:HHX-" + e + '-' + q + '"';
    return line.replace(',', separator) + '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "cone-droite-calc";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (size < 1)
        return 0;
    QByteArray bytes;
    if (data[0] & 2)
        bytes += header(';');
    if (data[0] & 4)
        bytes += header(',');
    bytes += QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);

    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the export is written");
        file.write(bytes);
    }
    Options options;
    options.format = data[0] & 1 ? SheetFormat::Csv : SheetFormat::Text;
    options.locale = french();
    Generation generation;
    generation.count = 2;
    generation.seed = 5;
    generation.writeCases = false;
    options.generation = generation;
    options.versions = 3;
    options.answersFile = path;
    options.amcExport = true;

    char *outData = nullptr, *errData = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE *out = ::open_memstream(&outData, &outSize);
    std::FILE *err = ::open_memstream(&errData, &errSize);
    const ExitStatus status = runSheets(options, out, err);
    std::fclose(out);
    std::fclose(err);
    const QString output = validUtf8(QByteArray(outData, qsizetype(outSize)), "the output is UTF-8");
    const QString errors = validUtf8(QByteArray(errData, qsizetype(errSize)), "the errors are UTF-8");
    std::free(outData);
    std::free(errData);

    require(status == AllComputed || status == SomeCaseFailed || status == BadUsage, "a known status");
    require((status == AllComputed) == errors.isEmpty(), "status 0 exactly when nothing is reported", errors);
    const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
    static const QRegularExpression place(QStringLiteral("\\Aligne (\\d+) : .*[.…]\\z"));
    for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("cone-droite-calc : ")))
            continue;
        const QRegularExpressionMatch m = place.match(line);
        require(m.hasMatch(), "an error names its line and ends its sentence", line);
        const qsizetype n = m.captured(1).toLongLong();
        require(n >= 1 && n <= lines, "the line named is one of the export's", line);
    }
    if (options.format == SheetFormat::Text) {
        require(output.count(QStringLiteral(", exercice 1\n")) == output.count(QStringLiteral(", exercice 2\n")),
                "each copy marked gives both exercises", output.left(400));
        static const QRegularExpression points(QStringLiteral("points : ([0-9,]+) \\+ ([0-9,]+) \\+ ([0-9,]+) sur "
                                                              "([0-9,]+)\n"));
        for (auto i = points.globalMatch(output); i.hasNext();) {
            const QRegularExpressionMatch m = i.next();
            const auto value = [&](int n) { return french().toDouble(m.captured(n)); };
            require(value(1) + value(2) + value(3) <= value(4), "points within the barème", m.captured(0));
        }
    }
    return 0;
}
