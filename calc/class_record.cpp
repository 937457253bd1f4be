// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/class_record.h"

#include "files/output_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

// Builds, writes, reads back and queries the teacher's record of a class: the settings of its
// sheets, and one numbered version with a code for each copy. A record comes either from the
// command's options or from a JSON file, which is checked member by member and against its own
// seed, so that a finished record has its versions numbered from 1 without gaps. Lookup by code
// relies on that numbering. The settings can then be turned back into options, one version's
// generation or a marking scheme. Failures on the way in or out are thrown as RecordError with a
// French message.
const char *const programName = "cone-droite-calc";
// `write` puts this number in the file and `read` accepts no other, so a change to the layout has
// to touch both methods and this number.
constexpr int formatNumber = 1;
// A class of `largestClass` pupils with the longest names takes about 5 MB.
constexpr qint64 largestRecord = qint64(16) << 20;

// `read` refuses a member that is not listed here, so a name newly written by `write` must be
// added too, or the program would reject its own records. "avertissement" is accepted but its
// value is not looked at.
const QStringList &topMembers()
{
    static const QStringList members{
        QStringLiteral("programme"), QStringLiteral("format"),        QStringLiteral("avertissement"),
        QStringLiteral("graine"),    QStringLiteral("exercices"),     QStringLiteral("types"),
        QStringLiteral("niveau"),    QStringLiteral("graine_places"), QStringLiteral("guide"),
        QStringLiteral("decimales"), QStringLiteral("bareme_quarts"), QStringLiteral("langue"),
        QStringLiteral("versions"),
    };
    return members;
}

// A JSON string as QJsonDocument escapes it.
QString jsonString(const QString &text)
{
    // The text is wrapped in a one-element array, giving ["abc"] in compact form, and the first
    // and last bytes are cut off; the quotes stay.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

// The code compared as a teacher types it: spaces around it and the case
// of its letters do not count.
QString codeKey(QStringView code)
{
    // Both the search for duplicates in `read` and the lookup in `find` go through this form, so "
    // pnv-07 " and "PNV-07" are one code to both.
    return code.trimmed().toString().toUpper();
}

// Checks single JSON values and words the errors. It keeps the path for the messages only; opening
// the file is left to `ClassRecord::read`. An absent member arrives as an undefined value and
// fails the type checks like a wrong one.
class Reader final
{
public:
    explicit Reader(const QString &path)
        : m_path(path)
    { }

    [[noreturn]] void fail(const QString &what) const
    {
        // Both texts are given to a single `arg` call, so a "%2" in the path is not replaced by
        // the message.
        throw RecordError{QStringLiteral("le relevé de classe « %1 » %2").arg(m_path, what)};
    }
    [[noreturn]] void wrongMember(const QString &name, const QString &expected) const
    {
        fail(QStringLiteral("n'est pas celui qu'écrit %1 : « %2 » devrait être %3.")
                 .arg(QLatin1String(programName), name, expected));
    }

    // A whole number from `low` to `high`, written as JSON writes one.
    qint64 whole(const QJsonValue &value, const QString &name, qint64 low, qint64 high) const
    {
        // Anything but a number becomes NaN. The tests below come before the conversion because
        // casting a double outside the integer's range is undefined; 2.5 fails the comparison with
        // its floor.
        const double d = value.toDouble(std::nan(""));
        if (!value.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < double(low) || d > double(high))
            wrongMember(name, QStringLiteral("un entier de %1 à %2").arg(low).arg(high));
        return qint64(d);
    }

    // A seed is written as a string of digits: JSON's numbers hold 53 bits.
    std::uint64_t seed(const QJsonValue &value, const QString &name) const
    {
        // The pattern keeps out signs and spaces, which the conversion alone could let through,
        // and `\z` also refuses a final line feed. Twenty digits can still exceed 64 bits, which
        // `ok` reports.
        static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,20}\\z"));
        bool ok = false;
        const std::uint64_t seed = value.toString().toULongLong(&ok);
        if (!value.isString() || !digits.match(value.toString()).hasMatch() || !ok)
            wrongMember(name, QStringLiteral("une graine, un entier de 0 à 18446744073709551615 entre guillemets"));
        return seed;
    }

    QString text(const QJsonValue &value, const QString &name) const
    {
        if (!value.isString())
            wrongMember(name, QStringLiteral("un texte entre guillemets"));
        return value.toString();
    }

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

ClassRecord ClassRecord::fromOptions(const Options &options)
{
    // Versions are what the record lists, so a generation without them has nothing to record.
    if (!options.generation || options.versions == 0)
        throw RecordError{QStringLiteral("le relevé de classe va avec --generer et --versions ou --eleves.")};
    ClassRecord record;
    record.m_generation = *options.generation;
    // Every version's places are dealt from the class's seed.
    record.m_generation.placesSeed.reset();
    record.m_generation.writeCases = false;
    record.m_guided = options.guided;
    record.m_decimals = options.decimals;
    record.m_marks = options.marks;
    record.m_localeName = options.localeName;
    // Without a file of names this stays empty, and `classVersion` gets a null pointer.
    std::optional<PupilNames> pupils;
    if (!options.pupils.isEmpty())
        pupils.emplace(options.pupils);
    const std::uint64_t classSeed = options.generation->seed;
    record.m_versions.reserve(std::size_t(options.versions));
    // Version numbers start at 1, as `read` requires and `find` assumes.
    for (std::uint64_t i = 1; i <= options.versions; ++i) {
        record.m_versions.push_back(classVersion(classSeed, i, options.versions, pupils ? &*pupils : nullptr));
    }
    // Looked at after the loop, so that an error met at any version is caught; the throw then
    // drops the record built so far.
    if (pupils && !pupils->error().isEmpty())
        throw RecordError{pupils->error()};
    return record;
}

ClassRecord ClassRecord::read(const QString &path)
{
    const Reader reader(path);
    QFile file(path);
    // The checks that follow go from the file as a whole to its details, and the first failure
    // throws, so a caller never gets a half-filled record.
    if (!file.open(QIODevice::ReadOnly))
        reader.fail(QStringLiteral("ne peut pas être lu : %1.").arg(file.errorString()));
    // A device or an endless file is read no further than a record can be.
    const QByteArray bytes = file.read(largestRecord + 1);
    // One byte more than the limit was asked for, to tell a file of exactly 16777216 bytes, which
    // is accepted, from a longer one. The shift turns the limit back into 16 for the message.
    if (bytes.size() > largestRecord)
        reader.fail(QStringLiteral("dépasse %1 Mio : ce n'est pas un relevé de classe.").arg(largestRecord >> 20));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        reader.fail(QStringLiteral("n'est pas un relevé de classe : ce n'est pas un objet JSON lisible (octet %1).")
                        .arg(parseError.offset));
    const QJsonObject top = document.object();
    if (top.value(u"programme") != QJsonValue(QLatin1String(programName)))
        reader.fail(QStringLiteral("n'est pas un relevé de classe de %1.").arg(QLatin1String(programName)));
    // Program and format are checked before the member names, so that a record of another format
    // is reported as such and not as holding an unknown member.
    if (top.value(u"format") != QJsonValue(formatNumber))
        reader.fail(QStringLiteral("est d'un format que cette version de %1 ne lit pas (elle lit le format %2).")
                        .arg(QLatin1String(programName))
                        .arg(formatNumber));
    // A misspelt optional member, such as "niveau", would otherwise pass for an absent one and
    // change the exercises without a word.
    for (auto it = top.begin(); it != top.end(); ++it) {
        // The name comes from the file: it is put on one line and cut to 40 characters to keep the
        // message readable.
        if (!topMembers().contains(it.key()))
            reader.fail(QStringLiteral("a un membre inconnu « %1 ».").arg(it.key().simplified().left(40)));
    }

    ClassRecord record;
    Generation &generation = record.m_generation;
    generation.writeCases = false;
    // Read first, because the places' seed and each version's code are checked against it.
    generation.seed = reader.seed(top.value(u"graine"), QStringLiteral("graine"));
    generation.count = std::uint64_t(
        reader.whole(top.value(u"exercices"), QStringLiteral("exercices"), 1, qint64(largestExerciseCount)));
    // The program deals every version's places from the class's seed.
    if (reader.seed(top.value(u"graine_places"), QStringLiteral("graine_places")) != generation.seed)
        reader.fail(QStringLiteral("ne correspond pas à sa graine : « graine_places » devrait être « %1 ».")
                        .arg(generation.seed));
    if (top.contains(u"types")) {
        const QJsonValue kinds = top.value(u"types");
        // As duplicates are refused below, a longer list than the known kinds could not be right.
        // An empty list is accepted and means the same as no list.
        if (!kinds.isArray() || kinds.toArray().size() > qsizetype(exerciseKinds.size()))
            reader.wrongMember(QStringLiteral("types"), QStringLiteral("une liste de types d'exercices"));
        for (const QJsonValue &kind : kinds.toArray()) {
            const std::optional<ExerciseKind> named = kindNamed(kind.toString());
            // The name must also be the one `kindOptionName` gives back, so only the spelling that
            // `write` uses is accepted.
            if (!kind.isString() || !named || kindOptionName(*named) != kind.toString())
                reader.wrongMember(QStringLiteral("types"), QStringLiteral("une liste de types d'exercices"));
            if (std::find(generation.kinds.begin(), generation.kinds.end(), *named) != generation.kinds.end())
                reader.wrongMember(QStringLiteral("types"), QStringLiteral("une liste de types différents"));
            generation.kinds.push_back(*named);
        }
    }
    // The range is checked before the cast, so the level can only be 1 or 2. Without the member,
    // the level stays unset.
    if (top.contains(u"niveau"))
        generation.level = ExerciseLevel(reader.whole(top.value(u"niveau"), QStringLiteral("niveau"), 1, 2));
    const QJsonValue guided = top.value(u"guide");
    if (!guided.isBool())
        reader.wrongMember(QStringLiteral("guide"), QStringLiteral("true ou false"));
    // Keep this before "bareme_quarts": a guided exercise has more questions, and that list must
    // hold one mark for each.
    record.m_guided = guided.toBool();
    record.m_decimals = int(reader.whole(top.value(u"decimales"), QStringLiteral("decimales"), 0, 15));
    // An absent scale leaves `m_marks` unset, and `scheme` then falls back on twenty points. The
    // upper limit of 400 quarters is 100 points for one question.
    if (top.contains(u"bareme_quarts")) {
        const QJsonValue marks = top.value(u"bareme_quarts");
        const QString expected
            = QStringLiteral("une liste de %1 nombres de quarts de point, de 1 à 400").arg(record.questions());
        if (!marks.isArray() || marks.toArray().size() != record.questions())
            reader.wrongMember(QStringLiteral("bareme_quarts"), expected);
        std::vector<int> quarters;
        for (const QJsonValue &value : marks.toArray())
            quarters.push_back(int(reader.whole(value, QStringLiteral("bareme_quarts"), 1, 400)));
        record.m_marks = quarters;
    }
    record.m_localeName = reader.text(top.value(u"langue"), QStringLiteral("langue"));
    // Accepts an empty name, "fr", "fr_FR" or "zh_Hans_CN": up to three parts of at most eight
    // characters. `sheetOptions` later builds a QLocale from it.
    static const QRegularExpression localeForm(QStringLiteral("\\A(?:[A-Za-z]{1,8}(?:_[A-Za-z0-9]{1,8}){0,2})?\\z"));
    if (!localeForm.match(record.m_localeName).hasMatch())
        reader.wrongMember(QStringLiteral("langue"), QStringLiteral("un nom de langue comme fr_FR, ou vide"));

    const QJsonValue versions = top.value(u"versions");
    if (!versions.isArray() || versions.toArray().isEmpty() || versions.toArray().size() > qsizetype(largestClass))
        reader.wrongMember(QStringLiteral("versions"),
                           QStringLiteral("une liste de 1 à %1 versions").arg(largestClass));
    const QJsonArray list = versions.toArray();
    const auto count = std::uint64_t(list.size());
    QSet<QString> codes;
    record.m_versions.reserve(std::size_t(count));
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Names the place in error messages, as in "versions[3].code"; this position counts from
        // 0, while "numero" counts from 1.
        const QString name = QStringLiteral("versions[%1]").arg(i);
        if (!list[i].isObject())
            reader.wrongMember(name, QStringLiteral("un objet { numero, code, eleve }"));
        const QJsonObject object = list[i].toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != u"numero" && it.key() != u"code" && it.key() != u"eleve")
                reader.fail(
                    QStringLiteral("a un membre inconnu « %1 » dans %2.").arg(it.key().simplified().left(40), name));
        }
        SheetVersion version;
        // Both bounds are i + 1, so the versions must come in order with no gap or repeat. `find`
        // depends on this when it takes version n from position n - 1.
        version.index
            = std::uint64_t(reader.whole(object.value(u"numero"), name + QStringLiteral(".numero"), i + 1, i + 1));
        // The version's seed is not in the file; it is worked out again from the class's seed and
        // the number.
        version.seed = versionSeed(generation.seed, version.index);
        version.code = reader.text(object.value(u"code"), name + QStringLiteral(".code"));
        // Tested before the comparison with the seed, so that a repeated code gets a message of
        // its own.
        if (codes.contains(codeKey(version.code)))
            reader.fail(QStringLiteral("donne deux fois le code « %1 ».").arg(version.code.simplified().left(40)));
        codes.insert(codeKey(version.code));
        // The codes come from the seed: a code that is not the one the seed
        // gives means the record is not the sujets'.
        if (version.code != versionCode(generation.seed, version.index, count))
            reader.fail(
                QStringLiteral("ne correspond pas à sa graine : la version %1 devrait avoir le code %2, "
                               "pas « %3 ».")
                    .arg(version.index)
                    .arg(versionCode(generation.seed, version.index, count), version.code.simplified().left(40)));
        if (object.contains(u"eleve")) {
            version.pupil = reader.text(object.value(u"eleve"), name + QStringLiteral(".eleve"));
            // A name with doubled, leading or trailing spaces could never be found, since `find`
            // simplifies what it looks for. The length is counted in code points after
            // composition, so an "e" followed by a combining accent counts as one character.
            if (version.pupil != version.pupil.simplified()
                || version.pupil.normalized(QString::NormalizationForm_C).toUcs4().size() > longestPupilName)
                reader.wrongMember(name + QStringLiteral(".eleve"),
                                   QStringLiteral("un nom d'une ligne, de %1 caractères au plus, sans espace au "
                                                  "début ni à la fin")
                                       .arg(longestPupilName));
        }
        record.m_versions.push_back(std::move(version));
    }
    return record;
}

void ClassRecord::write(const QString &path) const
{
    // The JSON is laid out by hand, in a fixed order of members and with one version to a line.
    // What is written must stay within what `read` accepts, and free text must pass through
    // `jsonString` to be escaped.
    QString json = QStringLiteral("{\n  \"programme\": \"%1\",\n  \"format\": %2,\n")
                       .arg(QLatin1String(programName))
                       .arg(formatNumber);
    json += QStringLiteral("  \"avertissement\": %1,\n")
                .arg(jsonString(QStringLiteral("Relevé du professeur, à ne pas distribuer : sa graine refait les "
                                               "corrigés de chaque version.")));
    json += QStringLiteral("  \"graine\": \"%1\",\n  \"exercices\": %2,\n")
                .arg(m_generation.seed)
                .arg(m_generation.count);
    // An empty list is left out, and `read` takes the missing member as no choice of kinds. The
    // level and the scale below are left out in the same way when unset.
    if (!m_generation.kinds.empty()) {
        QStringList kinds;
        for (const ExerciseKind kind : m_generation.kinds)
            kinds << jsonString(kindOptionName(kind));
        json += QStringLiteral("  \"types\": [%1],\n").arg(kinds.join(QStringLiteral(", ")));
    }
    if (m_generation.level)
        json += QStringLiteral("  \"niveau\": %1,\n").arg(int(*m_generation.level));
    // The class's seed again: `read` refuses a record where the two differ.
    json += QStringLiteral("  \"graine_places\": \"%1\",\n").arg(m_generation.seed);
    json += QStringLiteral("  \"guide\": %1,\n  \"decimales\": %2,\n")
                .arg(m_guided ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(m_decimals);
    if (m_marks) {
        QStringList quarters;
        for (const int q : *m_marks)
            quarters << QString::number(q);
        json += QStringLiteral("  \"bareme_quarts\": [%1],\n").arg(quarters.join(QStringLiteral(", ")));
    }
    json += QStringLiteral("  \"langue\": %1,\n  \"versions\": [\n").arg(jsonString(m_localeName));
    for (std::size_t i = 0; i < m_versions.size(); ++i) {
        const SheetVersion &v = m_versions[i];
        json += QStringLiteral("    {\"numero\": %1, \"code\": %2").arg(v.index).arg(jsonString(v.code));
        // The name is joined with `+` rather than `arg`, so a "%" in it is left as typed.
        if (!v.pupil.isEmpty())
            json += QStringLiteral(", \"eleve\": ") + jsonString(v.pupil);
        // JSON allows no comma after the last element.
        json += i + 1 < m_versions.size() ? QStringLiteral("},\n") : QStringLiteral("}\n");
    }
    json += QStringLiteral("  ]\n}\n");
    try {
        // The bytes go to the path that OutputFile gives, and `commit` is reached only once they
        // are all written, flushed and the file closed.
        OutputFile output(path);
        QFile file(output.writingPath());
        const QByteArray bytes = json.toUtf8();
        // QFile buffers what it is given, so a full disk may show only at the flush; testing the
        // write alone would miss it.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            throw FileError{fileErrorInFrench(EIO)};
        file.close();
        output.commit();
    } catch (const FileError &error) {
        // Catches the errors of OutputFile as well as the one thrown just above, so callers have a
        // single type to handle.
        throw RecordError{
            QStringLiteral("le relevé de classe « %1 » ne peut pas être écrit : %2.").arg(path, error.message)};
    }
}

const SheetVersion *ClassRecord::find(QStringView codeOrName) const
{
    // A code's number is read as a number: "PNV-7" is PNV-07.
    static const QRegularExpression code(QStringLiteral("\\A([A-Z]{3})-([0-9]{1,6})\\z"));
    // The code is tried first. "pnv-7" becomes "PNV-7" and matches with the letters "PNV" and the
    // number 7.
    const QRegularExpressionMatch match = code.match(codeKey(codeOrName));
    // A code with another class's letters, or a number outside the record, is not refused here:
    // the text goes on to be tried as a name.
    if (match.hasMatch() && match.captured(1) == codeLetters()) {
        const qsizetype index = match.captured(2).toLongLong();
        // Six digits at most cannot overflow the conversion, and "PNV-0" is stopped by the lower
        // bound. The pointer returned leads into `m_versions`, so it is valid only while the
        // record is alive and unchanged.
        if (index >= 1 && index <= qsizetype(m_versions.size()))
            return &m_versions[std::size_t(index - 1)];
    }
    const QString name = codeOrName.toString().simplified();
    // An empty name would match the first version without a pupil. For a name borne by several
    // pupils, null is returned rather than one of them at random; `sharedName` lets the caller
    // tell this from an unknown name.
    if (name.isEmpty() || sharedName(name))
        return nullptr;
    // Names are compared with their case and accents, unlike codes.
    for (const SheetVersion &version : m_versions) {
        if (version.pupil == name)
            return &version;
    }
    return nullptr;
}

bool ClassRecord::sharedName(QStringView name) const
{
    const QString simplified = name.toString().simplified();
    int found = 0;
    // Each match adds 1. The test for an empty name keeps versions without a pupil from being
    // counted as sharing one.
    for (const SheetVersion &version : m_versions)
        found += version.pupil == simplified && !simplified.isEmpty();
    return found > 1;
}

Generation ClassRecord::versionGeneration(const SheetVersion &version) const
{
    // The `::` is needed: inside the class, the method's own name hides the free function.
    Generation generation = ::versionGeneration(m_generation, version.index);
    generation.writeCases = false;
    return generation;
}

Options ClassRecord::sheetOptions() const
{
    // The way back from `fromOptions`: these options describe the statements of the same class in
    // LaTeX. The pupils' names are not put back, only the number of versions.
    Options options;
    options.format = SheetFormat::Latex;
    options.form = SheetForm::Statements;
    options.generation = m_generation;
    options.guided = m_guided;
    options.decimals = m_decimals;
    options.marks = m_marks;
    options.versions = m_versions.size();
    options.localeName = m_localeName;
    // With no name recorded, both locales keep the values that Options starts with.
    if (!m_localeName.isEmpty()) {
        options.locale = QLocale(m_localeName);
        options.sheetLocale = options.locale;
    }
    return options;
}

MarkingScheme ClassRecord::scheme() const
{
    // Marks given by the teacher win over the default scale, which is worked out from the numbers
    // of exercises and questions.
    if (m_marks)
        return MarkingScheme(*m_marks);
    return MarkingScheme::twentyPoints(qsizetype(m_generation.count), questions());
}

QString ClassRecord::codeLetters() const
{
    // Version 1 of a class of 1 stands for any other: this relies on `versionCode` giving the same
    // three letters to every version of one seed.
    return versionCode(m_generation.seed, 1, 1).left(3);
}
