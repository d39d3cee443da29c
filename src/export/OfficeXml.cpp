// SPDX-License-Identifier: MIT
#include "export/OfficeXml.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace OfficeXml {

namespace {

// Provides the XML pieces shared by Office packages: escaped text, the relationships part and the
// content-types part. The escaping rule exists twice, in escape() for UTF-16 results and in
// putEscaped() for UTF-8 bytes, and a change to one has to be made in the other. appendEscaped()
// only manages the buffer around putEscaped(). Both part builders start from the common
// declaration and return the finished bytes.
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
        // Complete pairs are taken first, because the default case below drops every surrogate it
        // meets.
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
        // Tab and line feed are kept; a carriage return falls to the default case and is dropped.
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
    // Six bytes per unit is the worst case, reached by a quotation mark as "&quot;". For the two
    // units of a" the array grows by 12 bytes, 7 are written, and the truncation below cuts off
    // the other 5.
    out.resize(start + 6 * text.size());
    out.truncate(putEscaped(out.data() + start, text) - out.constData());
}

// Writes no terminating NUL and does not check the room; the returned end is the only record of
// how much was written. Runs of plain ASCII go through the eight-unit loop, everything else
// through the code for single units.
char *putEscaped(char *p, QStringView text)
{
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    const auto put = [&p](const char *entity, qsizetype length) {
        std::memcpy(p, entity, size_t(length));
        p += length;
    };
    while (c < end) {
#ifdef __SSE2__
        // Most text is printable ASCII without markup characters: eight such units at a
        // time become their eight bytes as they are.
        while (end - c >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
            // 0x20…0x7F: less than 0x60 once 0x20 is taken off (smaller units wrap around).
            const __m128i offset = _mm_sub_epi16(units, _mm_set1_epi16(0x20));
            // The saturating subtraction leaves zero only for offsets up to 0x5F. "A" (0x41) has
            // offset 0x21 and gives 0, so it passes; a tab wraps to 0xFFE9 and "é" (0xE9) leaves
            // 0x6A, so both fail.
            const __m128i printable =
                _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(0x5F)), _mm_setzero_si128());
            const __m128i markup = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'&')),
                             _mm_cmpeq_epi16(units, _mm_set1_epi16(u'<'))),
                _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'>')),
                             _mm_cmpeq_epi16(units, _mm_set1_epi16(u'"'))));
            // All eight units must be printable and free of markup, which sets all 16 mask bits.
            // Otherwise one unit is handled below and the eight-unit loop is tried again from the
            // next.
            if (_mm_movemask_epi8(_mm_andnot_si128(markup, printable)) != 0xFFFF)
                break;
            // Packing narrows each unit to one byte without loss, since all are below 0x80. Only
            // the low eight bytes are stored, so nothing is written past the eight that p
            // advances.
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(units, units));
            p += 8;
            c += 8;
        }
        // The eight-unit loop may have used up the text, and the read below would then go past its
        // end.
        if (c == end)
            break;
#endif
        const char16_t u = *c++;
        // The branches follow the UTF-8 lengths of one, two, four and three bytes. "é" (0xE9)
        // takes two: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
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
            // The second unit is consumed only when it completes the pair; any other unit stays
            // for the next turn and is not lost with the lone surrogate.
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
    // These two defaults are always written, so `defaults` must not repeat "rels" or "xml": a
    // package may give an extension only one default.
    xml += "\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const ContentType &extension : defaults) {
        xml += "<Default Extension=\"" + extension.key.toUtf8() + "\" ContentType=\""
            + extension.type.toUtf8() + "\"/>";
    }
    // An override takes precedence over the default of the part's extension, so an .xml part
    // listed here is not treated as plain application/xml.
    for (const ContentType &part : overrides) {
        xml += "<Override PartName=\"" + part.key.toUtf8() + "\" ContentType=\""
            + part.type.toUtf8() + "\"/>";
    }
    xml += "</Types>";
    return xml;
}

} // namespace OfficeXml
