// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes cone-droite-calc from its input to its output: any bytes as a sheet
// of cases (separators, decimal commas, comments, long lines, bytes that are
// not UTF-8, no end of line at the end), read line by line by the companion's
// reader, computed with the exact values, and written in one of its three
// formats, French or English, with or without the verification and the
// worked solution.
//
// The first byte chooses the options: bits 0-1 the format (text, csv, latex,
// and the OpenDocument sheet), bit 2 the English locale, bit 3 the verification, bit 4
// the worked solution (which the command line refuses with CSV). The rest is
// the sheet; its length chooses how many decimals the approximations keep on
// paper, and whether a LaTeX sheet asks guided questions and has a barème.
//
// Properties, for any input:
// - the run ends with status 0, 1 or 2, and 0 exactly when nothing was
//   reported on the error stream;
// - every error line names the input line it comes from ("ligne N : …", N
//   within the sheet's lines) and ends its sentence;
// - the output and the error lines are valid UTF-8, whatever the input;
// - a CSV sheet starts with its header, a LaTeX sheet is a whole document;
// - an OpenDocument sheet is a valid package (mimetype first and stored,
//   every XML part well formed, each formula a MathML <math>) written to
//   its file, and nothing on the output.

#include "calc/case_writer.h"
#include "calc/options.h"
#include "calc/sheet_run.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace fuzzing;

namespace {

// The sheet as a file the companion opens by its name, as it opens a user's.
class MemoryFile
{
public:
    MemoryFile(const std::uint8_t *data, std::size_t size)
        : m_fd(::memfd_create("sheet", 0))
    {
        require(m_fd >= 0, "memfd_create");
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(m_fd, data + done, size - done);
            require(n > 0, "write to the memory file");
            done += std::size_t(n);
        }
    }
    ~MemoryFile() { ::close(m_fd); }
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    int m_fd;
};

// What a stream written to memory holds once closed.
class MemoryStream
{
public:
    MemoryStream()
        : m_file(::open_memstream(&m_data, &m_size))
    {
        require(m_file != nullptr, "open_memstream");
    }
    ~MemoryStream()
    {
        if (m_file)
            std::fclose(m_file);
        std::free(m_data);
    }
    std::FILE *file() { return m_file; }
    QByteArray close()
    {
        std::fclose(m_file);
        m_file = nullptr;
        return QByteArray(m_data, qsizetype(m_size));
    }

private:
    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::FILE *m_file;
};

QString validUtf8(const QByteArray &bytes, const char *what)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    require(!decoder.hasError(), what, QString::fromLatin1(bytes.left(200).toHex()));
    return text;
}

// The document as a reader opens it: the zip's entries in order, mimetype
// first and stored, each XML part well formed, each formula MathML.
void requireValidPackage(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    require(archive != nullptr, "the document is a zip file");
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        require(zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0, "an entry can be read");
        const QString name = QString::fromUtf8(stat.name);
        if (i == 0)
            require(name == u"mimetype" && stat.comp_method == ZIP_CM_STORE, "mimetype first and stored", name);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        require(file && zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size), "an entry reads whole",
                name);
        zip_fclose(file);
        if (!name.endsWith(u".xml"))
            continue;
        QXmlStreamReader xml(bytes);
        QString root;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && root.isEmpty())
                root = xml.name().toString();
        }
        require(!xml.hasError(), "each XML part is well formed", name + u' ' + xml.errorString());
        if (name.startsWith(u"Object "))
            require(root == u"math", "each formula is MathML", name);
    }
    zip_discard(archive);
}

qsizetype linesIn(const std::uint8_t *data, std::size_t size)
{
    const qsizetype newlines = qsizetype(std::count(data, data + size, std::uint8_t('\n')));
    return size > 0 && data[size - 1] != '\n' ? newlines + 1 : newlines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static int argc = 1;
    static char name[] = "cone-droite-calc";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    const std::uint8_t choice = data[0];
    Options options;
    options.format = std::array{SheetFormat::Text, SheetFormat::Csv, SheetFormat::Latex, SheetFormat::Odt}[choice & 3];
    const bool sheet = options.format == SheetFormat::Latex || options.format == SheetFormat::Odt;
    options.locale = choice & 4 ? english() : french();
    options.exact = true;
    options.verifier = (choice & 8) != 0;
    options.solution = (choice & 16) != 0 && options.format != SheetFormat::Csv;
    // A LaTeX sheet in each of its forms, with or without figures.
    options.form = std::array{SheetForm::WithAnswers, SheetForm::Statements, SheetForm::AnswerKey,
                              SheetForm::WithAnswers}[(choice >> 5) & 3];
    options.figures = (choice & 128) != 0 && sheet;
    // The decimals on paper, 0 to 15, from the sheet's length, and from its
    // next bits guided questions and a barème of a point a question.
    options.decimals = int(size % 16);
    options.guided = sheet && (size / 16) % 2 == 1;
    if (sheet && (size / 32) % 2 == 1)
        options.marks = std::vector<int>(std::size_t(questionsPerExercise(options)), 4);
    const MemoryFile cases(data + 1, size - 1);
    options.files = {cases.path()};
    static QTemporaryDir documents;
    if (options.format == SheetFormat::Odt) {
        options.outputFile = documents.filePath(QStringLiteral("feuille.odt"));
        QFile::remove(options.outputFile);
    }

    MemoryStream out, err;
    const ExitStatus status = runSheets(options, out.file(), err.file());
    const QString output = validUtf8(out.close(), "the output is UTF-8");
    const QString errors = validUtf8(err.close(), "the error lines are UTF-8");

    require(status == AllComputed || status == SomeCaseFailed || status == BadUsage, "an exit status of 0, 1 or 2");
    require((status == AllComputed) == errors.isEmpty(), "status 0 exactly when nothing is reported", errors);

    static const QRegularExpression errorLine(QStringLiteral("^ligne (\\d+) : .+[.)»]$"));
    const qsizetype lines = linesIn(data + 1, size - 1);
    for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = errorLine.match(line);
        require(match.hasMatch(), "an error line names its line and ends its sentence", line);
        const qsizetype number = match.captured(1).toLongLong();
        require(number >= 1 && number <= lines, "an error line names a line of the sheet", line);
    }
    if (options.format == SheetFormat::Csv)
        require(output.startsWith(csvHeader().join(u';')), "a CSV sheet starts with its header", output.left(80));
    if (options.format == SheetFormat::Latex)
        require(output.contains(u"\n\\documentclass") && output.endsWith(u"\n\\end{document}\n"),
                "a LaTeX sheet is a whole document", output.right(80));
    if (options.format == SheetFormat::Odt) {
        require(output.isEmpty(), "an OpenDocument sheet goes to its file only", output.left(80));
        requireValidPackage(options.outputFile);
        // Nothing but the document beside it.
        require(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden).size() == 1,
                "no temporary file is left beside the document");
    }
    return 0;
}
