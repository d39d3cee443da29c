// SPDX-License-Identifier: MIT
#include "designs/SavedDesign.h"

#include "core/AtomicFile.h"
#include "core/Text.h"
#include "core/WholeFile.h"
#include "labels/CustomSheet.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariant>

namespace {

// Turns a label design into the JSON of a design file and back, and compares two designs. Reading
// narrows step by step: read() fetches a bounded number of bytes, fromJSON() parses them and
// checks the format tag, and fromJsonObject() checks the keys and builds the design. Writing goes
// from toJsonObject() through toJSON() to an atomic file write. Both directions share the key
// constants below, so a changed constant also changes which existing files can be read.
const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString nameKey = QStringLiteral("name");
const QString labelTypeKey = QStringLiteral("labelType");
const QString repeatKey = QStringLiteral("repeatOneContact");
const QString styleKey = QStringLiteral("style");
const QString sheetKey = QStringLiteral("sheet");

// The version as a 64-bit integer. The JSON parser keeps every integral number that fits
// (1, 1.0 and 1e3 alike) as an integer; anything else, 1.5 or 2^63, is not a version.
std::optional<qint64> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The variant's type shows how the number is held: 2 comes out as LongLong and passes, 1.5 as
    // Double and is refused. toInteger() would give a default for 1.5, which could not be told
    // from a real version.
    const QVariant number = value.toVariant();
    if (number.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return number.toLongLong();
}

} // namespace

const QString &SavedDesign::formatTag()
{
    static const QString tag = QStringLiteral("quillo-design");
    return tag;
}

QJsonObject SavedDesign::toJsonObject() const
{
    QJsonObject object;
    object.insert(formatKey, format);
    object.insert(versionKey, version);
    object.insert(nameKey, name);
    object.insert(labelTypeKey, labelType);
    object.insert(repeatKey, repeatOneContact);
    object.insert(styleKey, style.toJson());
    // Without a sheet the key is left out altogether, not written as null.
    if (sheet)
        object.insert(sheetKey, CustomSheet::toJson(*sheet));
    return object;
}

std::optional<SavedDesign> SavedDesign::fromJsonObject(const QJsonObject &object)
{
    // A missing key gives an undefined value, which fails the type tests below just as a value of
    // the wrong type does.
    const QJsonValue formatValue = object.value(formatKey);
    const QJsonValue nameValue = object.value(nameKey);
    const QJsonValue labelTypeValue = object.value(labelTypeKey);
    const QJsonValue repeatValue = object.value(repeatKey);
    const QJsonValue styleValue = object.value(styleKey);
    const std::optional<qint64> versionValue = integer(object.value(versionKey));
    if (!formatValue.isString() || !versionValue || !nameValue.isString()
        || !labelTypeValue.isString() || !repeatValue.isBool() || !styleValue.isObject())
        return std::nullopt;
    std::optional<LabelStyle> styleRead = LabelStyle::fromJson(styleValue.toObject());
    if (!styleRead)
        return std::nullopt;

    SavedDesign design;
    // This replaces the member's default, which is the valid tag. Without it the comparison in
    // fromJSON() would pass whatever tag the file has.
    design.format = formatValue.toString();
    design.version = *versionValue;
    design.name = nameValue.toString();
    design.labelType = labelTypeValue.toString();
    design.repeatOneContact = repeatValue.toBool();
    design.style = std::move(*styleRead);
    if (const QJsonValue sheetValue = object.value(sheetKey); sheetValue.isObject()) {
        Result<LabelTemplate> sheetRead = CustomSheet::fromJson(sheetValue.toObject(), QString());
        // Unlike an unreadable style, an unreadable sheet does not fail the design: `sheet` stays
        // empty and labelType keeps the id from the file.
        if (sheetRead)
            design.sheet = std::move(*sheetRead);
    }
    return design;
}

QByteArray SavedDesign::toJSON() const
{
    // QJsonObject keeps its keys sorted, so the file lists them in alphabetical order at
    // every level, as the format asks.
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Indented);
}

Result<SavedDesign> SavedDesign::fromJSON(const QByteArray &bytes, const QString &path)
{
    const ConversionError notADesign{notADesignMessage(path)};
    // The limit is tested here as well as in read(), since bytes can be handed in directly.
    // Exactly maxFileSize bytes are still accepted.
    if (bytes.size() > maxFileSize)
        return notADesign;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return notADesign;
    std::optional<SavedDesign> design = fromJsonObject(document.object());
    // The tag is compared exactly: "Quillo-Design" is somebody else's file.
    if (!design || design->format != formatTag())
        return notADesign;
    return std::move(*design);
}

Result<SavedDesign> SavedDesign::read(const QString &path)
{
    const ConversionError notADesign{notADesignMessage(path)};
    const std::optional<QByteArray> bytes = readWholeFile(path, maxFileSize);
    if (!bytes)
        return notADesign;
    // From here on the path only names the file in the message; the file is not opened again.
    return fromJSON(*bytes, path);
}

Result<std::monostate> SavedDesign::write(const QString &path) const
{
    QString reason;
    if (!AtomicFile::write(path, toJSON(), &reason))
        return ConversionError{reason};
    return std::monostate();
}

QString SavedDesign::notADesignMessage(const QString &path)
{
    // The file name arrives with its quotation marks, so the translated text has none around %1.
    return QCoreApplication::translate("SavedDesign", "%1 isn’t a Quillo design.")
        .arg(Text::quotedFileName(path));
}

bool operator==(const SavedDesign &a, const SavedDesign &b)
{
    // The has_value() comparison must stay ahead of the last line: once both sides agree, a set
    // a.sheet means b.sheet is set too and may be dereferenced.
    return Text::canonicallyEqual(a.format, b.format) && a.version == b.version
           && Text::canonicallyEqual(a.name, b.name)
           && Text::canonicallyEqual(a.labelType, b.labelType)
           && a.repeatOneContact == b.repeatOneContact && a.style == b.style
           && a.sheet.has_value() == b.sheet.has_value()
           && (!a.sheet || CustomSheet::sameSheet(*a.sheet, *b.sheet));
}
