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
//
// A sheet that starts with "@" tries the texts that reach a sheet's header
// from outside instead: up to its first NUL byte, a locale's name for
// --locale, a tab, and the name of a case file (its "/" taken out), whose
// cases follow the NUL. Properties:
// - the locale is refused in a message of one line, or taken, and then the
//   name the sheet writes is made of letters, digits and "_" only;
// - the sheet made from two files, the second under that name, is the sheet
//   made under a plain name once its comment lines are set aside: a name
//   changes nothing but the comments, and each comment stays one line.

#include "calc/case_writer.h"
#include "calc/options.h"
#include "calc/sheet_run.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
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

// The LaTeX sheet of two inputs, `plain` and `named`, the same cases.
QString sheetOfTwoFiles(const QString &plain, const QString &named)
{
    Options options;
    options.format = SheetFormat::Latex;
    options.form = SheetForm::AnswerKey;
    options.locale = french();
    options.files = {plain, named};
    MemoryStream out, err;
    runSheets(options, out.file(), err.file());
    err.close();
    return validUtf8(out.close(), "the sheet is UTF-8");
}

// The sheet without its comment lines, each line numbered.
QStringList withoutComments(const QString &sheet)
{
    QStringList lines;
    for (const QString &line : sheet.split(u'\n'))
        if (!line.startsWith(u'%'))
            lines << line;
    return lines;
}

void checkOutsideTexts(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t *end = static_cast<const std::uint8_t *>(std::memchr(data, '\0', size));
    const std::size_t headLength = end ? std::size_t(end - data) : size;
    const QByteArray head(reinterpret_cast<const char *>(data) + 1, qsizetype(headLength) - 1);
    const qsizetype tab = head.indexOf('\t');
    const QString localeText = QString::fromUtf8(tab < 0 ? head : head.left(tab));

    const ParsedCommandLine parsed
        = parseCommandLine({QStringLiteral("cone-droite-calc"), QStringLiteral("--generer"), QStringLiteral("1"),
                            QStringLiteral("--sujet"), QStringLiteral("--locale"), localeText});
    if (const auto *bad = std::get_if<BadCommandLine>(&parsed)) {
        require(bad->message.count(u'\n') == 1 && !bad->message.contains(u'\r'),
                "a refused locale is quoted on one line", bad->message);
    } else if (const auto *options = std::get_if<Options>(&parsed)) {
        static const QRegularExpression plainName(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
        require(plainName.match(options->localeName).hasMatch(), "a locale is written by its plain name",
                options->localeName);
    }

    if (tab < 0)
        return;
    // As a file's name: one component, short enough in UTF-8 for any file
    // system.
    QString name = QString::fromUtf8(head.mid(tab + 1)).remove(u'/').left(60);
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("x");
    static QTemporaryDir folder;
    const QString named = folder.filePath(name);
    const QString plain = folder.filePath(QStringLiteral("cas-simple"));
    const QByteArray cases = headLength < size
        ? QByteArray(reinterpret_cast<const char *>(data) + headLength + 1, qsizetype(size - headLength - 1))
        : QByteArray();
    for (const QString &path : {named, plain}) {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the case file is written", path);
        file.write(cases);
    }
    const QString underItsName = sheetOfTwoFiles(plain, named);
    const QString underAPlainName = sheetOfTwoFiles(plain, folder.filePath(QStringLiteral("cas-simple")));
    QFile::remove(named);
    require(underItsName.count(u'\n') == underAPlainName.count(u'\n'), "a file's name ends no line",
            QString::fromUtf8(name.toUtf8().toHex()));
    require(withoutComments(underItsName) == withoutComments(underAPlainName),
            "a file's name changes nothing but the comments", QString::fromUtf8(name.toUtf8().toHex()));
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

    if (size > 1 && data[1] == '@') {
        checkOutsideTexts(data + 1, size - 1);
        return 0;
    }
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
