// SPDX-License-Identifier: MIT
#include "export/OfficeXml.h"

namespace OfficeXml {

namespace {

constexpr char contentTypesNamespace[] =
    "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr char packageRelationshipsNamespace[] =
    "http://schemas.openxmlformats.org/package/2006/relationships";

} // namespace

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\t':
        case u'\n': out += c; break;
        case 0xFFFE:
        case 0xFFFF: break;
        default:
            // Other control characters and a surrogate without its partner have no place
            // in an XML 1.0 document at all, not even as character references.
            if (c.unicode() >= 0x20 && !c.isSurrogate())
                out += c;
        }
    }
    return out;
}

QByteArray relationshipsPart(const QList<Relationship> &relationships)
{
    QByteArray xml = declaration;
    xml += "<Relationships xmlns=\"";
    xml += packageRelationshipsNamespace;
    xml += "\">";
    for (const Relationship &relationship : relationships) {
        xml += "<Relationship Id=\"" + relationship.id.toUtf8() + "\" Type=\""
            + relationshipsNamespace + '/' + relationship.type.toUtf8() + "\" Target=\""
            + relationship.target.toUtf8() + "\"/>";
    }
    xml += "</Relationships>";
    return xml;
}

QByteArray contentTypesPart(const QList<ContentType> &defaults,
                            const QList<ContentType> &overrides)
{
    QByteArray xml = declaration;
    xml += "<Types xmlns=\"";
    xml += contentTypesNamespace;
    xml += "\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const ContentType &extension : defaults) {
        xml += "<Default Extension=\"" + extension.key.toUtf8() + "\" ContentType=\""
            + extension.type.toUtf8() + "\"/>";
    }
    for (const ContentType &part : overrides) {
        xml += "<Override PartName=\"" + part.key.toUtf8() + "\" ContentType=\""
            + part.type.toUtf8() + "\"/>";
    }
    xml += "</Types>";
    return xml;
}

} // namespace OfficeXml
