// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// What every Office Open XML package the program writes (the .xlsx workbook, the .docx
// label sheet) builds the same way: the XML declaration, text escaping, the content-types
// part and the relationship parts. ECMA-376, transitional names.
namespace OfficeXml {

// The first line of every part.
inline constexpr char declaration[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The namespace of r:id attributes; with "/" and a name appended, a relationship type.
inline constexpr char relationshipsNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The text made safe for XML character data and attribute values: markup characters as
// entities; characters XML 1.0 does not allow at all (other control characters, lone
// surrogates, U+FFFE, U+FFFF) left out.
QString escape(const QString &text);

// Appends escape(text) in UTF-8 to `out`, without the intermediate text. At most six bytes
// for each UTF-16 unit of `text`.
void appendEscaped(QByteArray &out, QStringView text);
// The same written at `out`, which has room for 6 × text.size() bytes; gives the end.
char *putEscaped(char *out, QStringView text);

// One relationship of a part to another.
struct Relationship
{
    QString id;     // "rId1", …
    QString type;   // the last step of the type under relationshipsNamespace: "styles", …
    QString target; // relative to the part's folder
};

// A relationships part ("_rels/.rels", "word/_rels/document.xml.rels", …), UTF-8.
QByteArray relationshipsPart(const QList<Relationship> &relationships);

// A file extension or a part name with its content type.
struct ContentType
{
    QString key;  // "png" for a default, "/word/document.xml" for an override
    QString type; // "image/png", …
};

// The "[Content_Types].xml" part, UTF-8: the defaults for .rels and .xml, then
// `defaults`, then one override per part in `overrides`.
QByteArray contentTypesPart(const QList<ContentType> &defaults,
                            const QList<ContentType> &overrides);

} // namespace OfficeXml
