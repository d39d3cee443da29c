// SPDX-License-Identifier: MIT
#include "labels/CustomSheet.h"

#include "core/Text.h"
#include "core/WholeFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace CustomSheet {

namespace {

// The program's own files are a few hundred bytes.
constexpr qint64 maxFileSize = 1024 * 1024;

// Multiplying inches by 72 leaves noise in the last binary digits, which would otherwise show up
// in the written text. A width of 210 mm is 595.27559055… points and is stored as 595.275591.
double rounded(double points)
{
    return std::round(points * 1e6) / 1e6;
}

// The lengths of a sheet, points, in the file's key order.
struct Lengths
{
    // Plain ASCII, because it is turned into a JSON key through QLatin1String.
    const char *key;
    // The field is held in inches while the file holds points, so code going through this pointer
    // multiplies or divides by 72.
    double LabelTemplate::*inches;
};
// toJson, fromJson and sameSheet all loop over this table, so a length added here is written,
// required on reading and compared.
constexpr Lengths lengths[] = {
    {"pageWidth", &LabelTemplate::pageWidth}, {"pageHeight", &LabelTemplate::pageHeight},
    {"labelWidth", &LabelTemplate::width},    {"labelHeight", &LabelTemplate::height},
    {"left", &LabelTemplate::left},           {"top", &LabelTemplate::top},
    {"hPitch", &LabelTemplate::hPitch},       {"vPitch", &LabelTemplate::vPitch},
};

// JSON has only floating-point numbers, so a count is accepted when it has no fraction: 3.0 gives
// 3, 3.5 gives nothing. Zero passes here.
std::optional<qint64> count(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The upper bound is tested before the cast below, since converting a double too large for
    // qint64 is undefined.
    if (number != std::floor(number) || number < 0 || number > 1e6)
        return std::nullopt;
    return qint64(number);
}

} // namespace

// toJson writes this tag and parse demands it, so changing it makes sheet files already saved
// unreadable.
const QString &formatTag()
{
    static const QString tag = QStringLiteral("quillo-sheet");
    return tag;
}

// Ends with a full stop because fromJson may append a second sentence after a space.
QString notASheetMessage(const QString &path)
{
    return QCoreApplication::translate("CustomSheet", "%1 isn\u2019t a Quillo label sheet.")
        .arg(Text::quotedFileName(path));
}

// The result always has the keys fromJson requires. The corner radius is already in points in
// LabelTemplate, so unlike the lengths it is not multiplied by 72.
QJsonObject toJson(const LabelTemplate &sheet)
{
    QJsonObject object{
        {QStringLiteral("format"), formatTag()},
        {QStringLiteral("version"), 1},
        {QStringLiteral("id"), sheet.id},
        {QStringLiteral("name"), sheet.name.isEmpty() ? sheet.title() : sheet.name},
        {QStringLiteral("columns"), sheet.columns},
        {QStringLiteral("rows"), sheet.rows},
        {QStringLiteral("cornerRadius"), rounded(sheet.cornerRadius)},
    };
    for (const Lengths &length : lengths)
        object.insert(QLatin1String(length.key), rounded(sheet.*length.inches * 72));
    // Empty optional texts are left out, and fromJson reads an absent key as an empty string, so
    // both forms come back the same.
    if (!sheet.brand.isEmpty())
        object.insert(QStringLiteral("brand"), sheet.brand);
    if (!sheet.part.isEmpty())
        object.insert(QStringLiteral("part"), sheet.part);
    if (!sheet.alsoSoldAs.isEmpty())
        object.insert(QStringLiteral("alsoSoldAs"), QJsonArray::fromStringList(sheet.alsoSoldAs));
    if (!sheet.kind.isEmpty())
        object.insert(QStringLiteral("kind"), sheet.kind);
    return object;
}

// Does not look at "format" or "version"; parse checks the format before it calls this. The
// required keys come first, then the optional ones, then the geometry as a whole, and only a sheet
// that passes gets its font limit and padding.
Result<LabelTemplate> fromJson(const QJsonObject &object, const QString &path)
{
    const ConversionError notASheet{notASheetMessage(path)};
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const std::optional<qint64> columns = count(object.value(QStringLiteral("columns")));
    const std::optional<qint64> rows = count(object.value(QStringLiteral("rows")));
    // The id must hold more than white space. The name need only be a string, so an empty one is
    // accepted.
    if (!id.isString() || id.toString().trimmed().isEmpty() || !name.isString() || !columns
        || !rows)
        return notASheet;

    LabelTemplate sheet;
    sheet.source = LabelTemplate::Source::Custom;
    sheet.id = id.toString().trimmed();
    sheet.name = name.toString();
    sheet.columns = *columns;
    sheet.rows = *rows;
    for (const Lengths &length : lengths) {
        const QJsonValue value = object.value(QLatin1String(length.key));
        // A missing key gives an undefined value, which is not a double either, so this one test
        // covers both absent and mistyped lengths.
        if (!value.isDouble())
            return notASheet;
        sheet.*length.inches = value.toDouble() / 72;
    }
    // The optional keys: of the wrong type they are as good as absent.
    sheet.brand = object.value(QStringLiteral("brand")).toString();
    sheet.part = object.value(QStringLiteral("part")).toString();
    sheet.kind = object.value(QStringLiteral("kind")).toString();
    // toArray() gives an empty array for anything that is not one, so the loop then simply does
    // not run. Entries that are not strings, or are empty, are dropped without failing the sheet.
    for (const QJsonValue &number : object.value(QStringLiteral("alsoSoldAs")).toArray()) {
        if (number.isString() && !number.toString().isEmpty())
            sheet.alsoSoldAs.append(number.toString());
    }
    // An absent radius becomes 0, and a negative one is raised to 0.
    sheet.cornerRadius = std::max(0.0, object.value(QStringLiteral("cornerRadius")).toDouble(0));
    if (const std::optional<QString> problem = sheet.geometryProblem())
        return ConversionError{notASheet.message + u' ' + *problem};
    // automaticSizing takes points, hence the factor back from inches.
    const LabelTemplate::Sizing sizing = LabelTemplate::automaticSizing(sheet.width * 72,
                                                                        sheet.height * 72);
    sheet.maxFontSize = sizing.maxFontSize;
    sheet.paddingX = sizing.paddingX;
    sheet.paddingY = sizing.paddingY;
    return sheet;
}

QByteArray toBytes(const LabelTemplate &sheet)
{
    return QJsonDocument(toJson(sheet)).toJson(QJsonDocument::Indented);
}

// Checks from cheapest to dearest: size, JSON syntax, format tag, then the contents.
Result<LabelTemplate> parse(const QByteArray &bytes, const QString &path)
{
    const ConversionError notASheet{notASheetMessage(path)};
    // read already limits the size, but bytes may also be passed in directly.
    if (bytes.size() > maxFileSize)
        return notASheet;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A well-formed document whose top level is an array is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return notASheet;
    const QJsonObject object = document.object();
    // A missing or non-string format reads as an empty string, which does not equal the tag.
    if (object.value(QStringLiteral("format")).toString() != formatTag())
        return notASheet;
    return fromJson(object, path);
}

Result<LabelTemplate> read(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, maxFileSize);
    if (!bytes)
        return ConversionError{notASheetMessage(path)};
    return parse(*bytes, path);
}

// Only the first byte that is not JSON white space decides, so a true result does not promise that
// parse will succeed. Empty or blank input gives false.
bool looksLikeSheetFile(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{';
    }
    return false;
}

// The tolerance is 1e-5 points, twenty times the 5e-7 by which rounded() can shift a value.
// Differences in alsoSoldAs, font limit and padding do not count.
bool sameSheet(const LabelTemplate &a, const LabelTemplate &b)
{
    if (a.id != b.id || a.name != b.name || a.brand != b.brand || a.part != b.part
        || a.kind != b.kind || a.columns != b.columns || a.rows != b.rows
        || std::abs(a.cornerRadius - b.cornerRadius) > 1e-5)
        return false;
    for (const Lengths &length : lengths) {
        // The difference is in inches and is scaled to points, so that lengths and the corner
        // radius share one tolerance.
        if (std::abs(a.*length.inches - b.*length.inches) * 72 > 1e-5)
            return false;
    }
    return true;
}

} // namespace CustomSheet
