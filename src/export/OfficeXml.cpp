// SPDX-License-Identifier: MIT
#include "export/OfficeXml.h"

#include <cstring>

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

void appendEscaped(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + 6 * text.size());
    out.truncate(putEscaped(out.data() + start, text) - out.constData());
}

char *putEscaped(char *p, QStringView text)
{
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    const auto put = [&p](const char *entity, qsizetype length) {
        std::memcpy(p, entity, size_t(length));
        p += length;
    };
    while (c < end) {
        const char16_t u = *c++;
        if (u < 0x80) {
            if (u >= 0x20) {
                switch (u) {
                case u'&': put("&amp;", 5); break;
                case u'<': put("&lt;", 4); break;
                case u'>': put("&gt;", 4); break;
                case u'"': put("&quot;", 6); break;
                default: *p++ = char(u);
                }
            } else if (u == u'\t' || u == u'\n') {
                *p++ = char(u);
            } // other control characters: left out, as escape() does
        } else if (u < 0x800) {
            *p++ = char(0xC0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u)) {
            if (c < end && QChar::isLowSurrogate(*c)) {
                const char32_t cp = QChar::surrogateToUcs4(u, *c++);
                *p++ = char(0xF0 | (cp >> 18));
                *p++ = char(0x80 | ((cp >> 12) & 0x3F));
                *p++ = char(0x80 | ((cp >> 6) & 0x3F));
                *p++ = char(0x80 | (cp & 0x3F));
            } // a lone high surrogate: left out
        } else if (!QChar::isLowSurrogate(u) && u != 0xFFFE && u != 0xFFFF) {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    return p;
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
