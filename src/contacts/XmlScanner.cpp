// SPDX-License-Identifier: MIT
#include "contacts/XmlScanner.h"

#include <QByteArray>

#include <expat.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// The fast scanner accepts a subset of what expat accepts and reports the same events for
// it. Whenever it meets something outside that subset, or anything that may be an error, it
// gives up without deciding and the document goes to expat. The rules of XML 1.0 it checks
// on the way: one root element, matching end tags, attributes separated by white space and
// never repeated, no "<" in an attribute value, "&" only as a reference to one of the five
// predefined entities or to a character allowed in XML, no "]]>" in text, nothing but white
// space around the root element, and only characters allowed in XML, as valid UTF-8.

namespace XmlScanner {

namespace {

// What a byte means inside text between tags.
enum TextByte : quint8 {
    textPlain,
    textMarkup,    // <
    textReference, // &
    textReturn,    // CR: a line end, normalised to LF
    textBracket,   // ]: the start of "]]>", which text may not contain
    textHigh,      // the lead byte of a multi-byte UTF-8 sequence
    textForbidden, // a control character XML does not allow
};

// What a byte means inside a quoted attribute value.
enum ValueByte : quint8 {
    valuePlain,
    valueQuote,     // " or ': the end, if it is the opening quote
    valueReference, // &
    valueSpace,     // TAB or LF: normalised to a space
    valueReturn,    // CR: a line end (CR LF counts once), normalised to a space
    valueHigh,
    valueForbidden, // < and control characters
};

constexpr std::array<quint8, 256> textBytes = [] {
    std::array<quint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c >= 0x80)
            table[c] = textHigh;
        else if (c == '\r')
            table[c] = textReturn;
        else if (c < 0x20 && c != '\t' && c != '\n')
            table[c] = textForbidden;
        else if (c == '<')
            table[c] = textMarkup;
        else if (c == '&')
            table[c] = textReference;
        else if (c == ']')
            table[c] = textBracket;
        else
            table[c] = textPlain;
    }
    return table;
}();

constexpr std::array<quint8, 256> valueBytes = [] {
    std::array<quint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c >= 0x80)
            table[c] = valueHigh;
        else if (c == '\t' || c == '\n')
            table[c] = valueSpace;
        else if (c == '\r')
            table[c] = valueReturn;
        else if (c < 0x20 || c == '<')
            table[c] = valueForbidden;
        else if (c == '&')
            table[c] = valueReference;
        else if (c == '"' || c == '\'')
            table[c] = valueQuote;
        else
            table[c] = valuePlain;
    }
    return table;
}();

// ASCII name characters; anything beyond ASCII is left to expat.
enum NameByte : quint8 { nameStart = 1, nameOther = 2 };

constexpr std::array<quint8, 256> nameBytes = [] {
    std::array<quint8, 256> table{};
    for (int c = 0; c < 128; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':')
            table[c] = nameStart | nameOther;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            table[c] = nameOther;
    }
    return table;
}();

// Byte equality of two short texts such as element names, without a call per comparison.
inline bool same(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A character XML 1.0 allows in a document.
constexpr bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at `p` (whose lead byte is 0x80 or above) when
// it encodes a character XML allows; 0 otherwise.
int utf8Length(const char *p, const char *end)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    const qsizetype available = end - p;
    const auto continuation = [&](int i) { return i < available && (b[i] & 0xC0) == 0x80; };
    if (b[0] >= 0xC2 && b[0] <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (b[0] >= 0xE0 && b[0] <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        const char32_t c = char32_t(b[0] & 0x0F) << 12 | char32_t(b[1] & 0x3F) << 6 | (b[2] & 0x3F);
        return c >= 0x800 && isXmlCharacter(c) ? 3 : 0;
    }
    if (b[0] >= 0xF0 && b[0] <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        const char32_t c = char32_t(b[0] & 0x07) << 18 | char32_t(b[1] & 0x3F) << 12
                           | char32_t(b[2] & 0x3F) << 6 | (b[3] & 0x3F);
        return c >= 0x10000 && c <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

int appendUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

class PlainScanner
{
public:
    PlainScanner(QByteArrayView xml, Handler &handler)
        : m_p(xml.data()), m_end(xml.data() + xml.size()), m_handler(handler)
    {
    }

    std::optional<Outcome> run();

private:
    enum class Step {
        next,   // go on
        stop,   // the handler stopped the reading
        unknown // not plain XML, or not well-formed: expat decides
    };

    struct PendingAttribute
    {
        QByteArrayView name;
        const char *raw = nullptr; // the value as written, when it needs no decoding
        qsizetype at = 0;          // else its place in m_decoded
        qsizetype length = 0;
    };

    bool startsWith(QByteArrayView prefix) const
    {
        return m_end - m_p >= prefix.size() && std::equal(prefix.begin(), prefix.end(), m_p);
    }

    // Skips white space; true when there was some.
    bool skipSpace()
    {
        const char *start = m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        return m_p > start;
    }

    // An ASCII name at the current position, or an empty view.
    QByteArrayView name()
    {
        const char *start = m_p;
        if (m_p == m_end || !(nameBytes[uchar(*m_p)] & nameStart))
            return {};
        ++m_p;
        while (m_p < m_end && (nameBytes[uchar(*m_p)] & nameOther))
            ++m_p;
        return QByteArrayView(start, m_p - start);
    }

    bool declaration();
    bool reference(char *out, int &length);
    Step startTag();
    Step endTag();
    Step content();
    bool attributeValue(PendingAttribute &attribute);
    bool literal(QByteArrayView expected);
    std::optional<QByteArrayView> quoted();

    Step afterEvent() const { return m_handler.stopped() ? Step::stop : Step::next; }
    Step characters(QByteArrayView text)
    {
        m_handler.characters(text);
        return afterEvent();
    }

    const char *m_p;
    const char *m_end;
    Handler &m_handler;
    std::vector<QByteArrayView> m_open; // names of the open elements, innermost last
    std::vector<PendingAttribute> m_pending;
    std::vector<Attribute> m_attributes;
    std::string m_decoded; // attribute values that needed decoding, one after another
};

bool PlainScanner::literal(QByteArrayView expected)
{
    if (!startsWith(expected))
        return false;
    m_p += expected.size();
    return true;
}

// A quoted value in the XML declaration, without references.
std::optional<QByteArrayView> PlainScanner::quoted()
{
    skipSpace();
    if (!literal("="))
        return std::nullopt;
    skipSpace();
    if (m_p == m_end || (*m_p != '"' && *m_p != '\''))
        return std::nullopt;
    const char quote = *m_p++;
    const char *start = m_p;
    while (m_p < m_end && *m_p != quote)
        ++m_p;
    if (m_p == m_end)
        return std::nullopt;
    return QByteArrayView(start, m_p++ - start);
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the encoding and standalone
// declarations optional. Other versions and encodings are expat's.
bool PlainScanner::declaration()
{
    m_p += 5; // "<?xml"
    skipSpace();
    if (!literal("version") || quoted() != QByteArrayView("1.0"))
        return false;
    bool spaced = skipSpace();
    if (spaced && literal("encoding")) {
        const std::optional<QByteArrayView> encoding = quoted();
        if (!encoding || encoding->compare("UTF-8", Qt::CaseInsensitive) != 0)
            return false;
        spaced = skipSpace();
    }
    if (spaced && literal("standalone")) {
        const std::optional<QByteArrayView> standalone = quoted();
        if (standalone != QByteArrayView("yes") && standalone != QByteArrayView("no"))
            return false;
        skipSpace();
    }
    return literal("?>");
}

// The reference at the current "&": one of the five predefined entities or a character
// reference to a character XML allows, written into `out` as UTF-8.
bool PlainScanner::reference(char *out, int &length)
{
    ++m_p; // "&"
    static constexpr std::array<std::pair<QByteArrayView, char>, 5> entities = {{
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'},
    }};
    for (const auto &[entity, character] : entities) {
        if (literal(entity)) {
            out[0] = character;
            length = 1;
            return true;
        }
    }
    if (!literal("#"))
        return false;
    const bool hex = literal("x");
    char32_t value = 0;
    const char *digits = m_p;
    for (; m_p < m_end && *m_p != ';'; ++m_p) {
        const char c = *m_p;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * (hex ? 16 : 10) + char32_t(digit);
        if (value > 0x10FFFF)
            return false;
    }
    if (m_p == m_end || m_p == digits || !isXmlCharacter(value))
        return false;
    ++m_p; // ";"
    length = appendUtf8(value, out);
    return true;
}

// A quoted attribute value at the current quote. A value with nothing to decode stays a view
// of the document; one with references or white space to normalise is decoded into
// m_decoded.
bool PlainScanner::attributeValue(PendingAttribute &attribute)
{
    const char quote = *m_p++;
    const char *start = m_p;
    bool decoding = false;
    for (;;) {
        if (m_p == m_end)
            return false;
        const char c = *m_p;
        switch (valueBytes[uchar(c)]) {
        case valuePlain:
            ++m_p;
            continue;
        case valueQuote:
            if (c == quote) {
                if (decoding) {
                    m_decoded.append(start, size_t(m_p - start));
                    attribute.length = qsizetype(m_decoded.size()) - attribute.at;
                } else {
                    attribute.raw = start;
                    attribute.length = m_p - start;
                }
                ++m_p;
                return true;
            }
            ++m_p;
            continue;
        case valueHigh: {
            const int length = utf8Length(m_p, m_end);
            if (length == 0)
                return false;
            m_p += length;
            continue;
        }
        case valueForbidden:
            return false;
        default:
            break;
        }
        // From here on the value is built in m_decoded.
        if (!decoding) {
            decoding = true;
            attribute.at = qsizetype(m_decoded.size());
        }
        m_decoded.append(start, size_t(m_p - start));
        if (c == '&') {
            char character[4];
            int length = 0;
            if (!reference(character, length))
                return false;
            m_decoded.append(character, size_t(length));
        } else {
            m_decoded.push_back(' ');
            ++m_p;
            if (c == '\r' && m_p < m_end && *m_p == '\n')
                ++m_p;
        }
        start = m_p;
    }
}

// A start tag, after its "<".
PlainScanner::Step PlainScanner::startTag()
{
    const QByteArrayView element = name();
    if (element.isEmpty())
        return Step::unknown;
    m_pending.clear();
    m_decoded.clear();
    bool empty = false;
    for (;;) {
        const bool spaced = skipSpace();
        if (m_p == m_end)
            return Step::unknown;
        if (*m_p == '>') {
            ++m_p;
            break;
        }
        if (*m_p == '/') {
            if (!literal("/>"))
                return Step::unknown;
            empty = true;
            break;
        }
        if (!spaced)
            return Step::unknown;
        PendingAttribute attribute;
        attribute.name = name();
        if (attribute.name.isEmpty())
            return Step::unknown;
        skipSpace();
        if (!literal("="))
            return Step::unknown;
        skipSpace();
        if (m_p == m_end || (*m_p != '"' && *m_p != '\''))
            return Step::unknown;
        if (!attributeValue(attribute))
            return Step::unknown;
        m_pending.push_back(attribute);
    }

    // Repeated attributes make a document malformed. Expat finds them with a hash; a tag with
    // many attributes is left to it rather than compared pair by pair here.
    constexpr size_t manyAttributes = 16;
    if (m_pending.size() > manyAttributes)
        return Step::unknown;
    m_attributes.clear();
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const PendingAttribute &attribute = m_pending[i];
        for (size_t j = 0; j < i; ++j) {
            if (same(m_pending[j].name, attribute.name))
                return Step::unknown;
        }
        const char *value = attribute.raw ? attribute.raw : m_decoded.data() + attribute.at;
        m_attributes.push_back({attribute.name, QByteArrayView(value, attribute.length)});
    }

    m_handler.start(element, m_attributes);
    if (m_handler.stopped())
        return Step::stop;
    if (empty) {
        m_handler.end(element);
        return afterEvent();
    }
    m_open.push_back(element);
    return Step::next;
}

// An end tag, after its "</".
PlainScanner::Step PlainScanner::endTag()
{
    const QByteArrayView element = name();
    skipSpace();
    if (element.isEmpty() || !literal(">") || m_open.empty() || !same(m_open.back(), element))
        return Step::unknown;
    m_open.pop_back();
    m_handler.end(element);
    return afterEvent();
}

// Everything inside the root element, up to and including its end tag.
PlainScanner::Step PlainScanner::content()
{
    const char *run = m_p;
    for (;;) {
        if (m_p == m_end)
            return Step::unknown; // an element is still open
        const char c = *m_p;
        switch (textBytes[uchar(c)]) {
        case textPlain:
            ++m_p;
            continue;
        case textHigh: {
            const int length = utf8Length(m_p, m_end);
            if (length == 0)
                return Step::unknown;
            m_p += length;
            continue;
        }
        case textBracket:
            if (startsWith("]]>"))
                return Step::unknown;
            ++m_p;
            continue;
        case textForbidden:
            return Step::unknown;
        default:
            break;
        }

        // A line end, a reference or markup ends the run of plain text before it.
        Step step = Step::next;
        if (m_p > run)
            step = characters(QByteArrayView(run, m_p - run));
        if (step != Step::next)
            return step;
        if (c == '\r') {
            ++m_p;
            if (m_p < m_end && *m_p == '\n')
                ++m_p;
            step = characters("\n");
        } else if (c == '&') {
            char character[4];
            int length = 0;
            if (!reference(character, length))
                return Step::unknown;
            step = characters(QByteArrayView(character, length));
        } else {
            ++m_p; // "<"
            if (m_p == m_end)
                return Step::unknown;
            if (*m_p == '/') {
                ++m_p;
                step = endTag();
                if (step == Step::next && m_open.empty())
                    return Step::next; // the root element has ended
            } else if (*m_p == '!' || *m_p == '?') {
                return Step::unknown; // comment, CDATA section, processing instruction
            } else {
                step = startTag();
            }
        }
        if (step != Step::next)
            return step;
        run = m_p;
    }
}

std::optional<Outcome> PlainScanner::run()
{
    literal("\xEF\xBB\xBF"); // a UTF-8 byte-order mark
    if (startsWith("<?xml") && m_end - m_p > 5 && isSpace(m_p[5]) && !declaration())
        return std::nullopt;
    skipSpace();
    // Only the root element may follow: a document type, comment or processing instruction
    // goes to expat.
    if (!literal("<"))
        return std::nullopt;
    Step step = startTag();
    if (step == Step::next && !m_open.empty())
        step = content();
    if (step == Step::stop)
        return Outcome::stopped;
    if (step == Step::unknown)
        return std::nullopt;
    skipSpace();
    if (m_p != m_end)
        return std::nullopt;
    return Outcome::complete;
}

// Expat's events passed on to a handler, until it stops.
struct ExpatReader
{
    Handler &handler;
    XML_Parser parser = nullptr;
    std::vector<Attribute> attributes;

    void afterEvent()
    {
        if (handler.stopped())
            XML_StopParser(parser, XML_FALSE);
    }

    static void start(void *data, const XML_Char *name, const XML_Char **list)
    {
        auto *reader = static_cast<ExpatReader *>(data);
        if (reader->handler.stopped())
            return; // expat may deliver an event or two after being stopped
        reader->attributes.clear();
        for (const XML_Char **a = list; a[0]; a += 2)
            reader->attributes.push_back({QByteArrayView(a[0]), QByteArrayView(a[1])});
        reader->handler.start(QByteArrayView(name), reader->attributes);
        reader->afterEvent();
    }

    static void end(void *data, const XML_Char *name)
    {
        auto *reader = static_cast<ExpatReader *>(data);
        if (reader->handler.stopped())
            return;
        reader->handler.end(QByteArrayView(name));
        reader->afterEvent();
    }

    static void characters(void *data, const XML_Char *text, int length)
    {
        auto *reader = static_cast<ExpatReader *>(data);
        if (reader->handler.stopped())
            return;
        reader->handler.characters(QByteArrayView(text, length));
        reader->afterEvent();
    }
};

} // namespace

std::optional<Outcome> scanPlain(QByteArrayView xml, Handler &handler)
{
    return PlainScanner(xml, handler).run();
}

Outcome parseWithExpat(QByteArrayView xml, Handler &handler)
{
    ExpatReader reader{handler, nullptr, {}};
    reader.parser = XML_ParserCreate(nullptr);
    if (!reader.parser)
        return Outcome::malformed;
    XML_SetUserData(reader.parser, &reader);
    XML_SetParamEntityParsing(reader.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(reader.parser, &ExpatReader::start, &ExpatReader::end);
    XML_SetCharacterDataHandler(reader.parser, &ExpatReader::characters);

    // XML_Parse takes an int length; a part may be larger than that.
    constexpr qsizetype chunk = qsizetype(1) << 24;
    Outcome outcome = Outcome::complete;
    qsizetype at = 0;
    do {
        const int length = int(std::min(xml.size() - at, chunk));
        const bool last = at + length >= xml.size();
        if (XML_Parse(reader.parser, xml.data() + at, length, last) != XML_STATUS_OK) {
            outcome = handler.stopped() ? Outcome::stopped : Outcome::malformed;
            break;
        }
        at += length;
    } while (at < xml.size());
    if (handler.stopped())
        outcome = Outcome::stopped;
    XML_ParserFree(reader.parser);
    return outcome;
}

Outcome parse(QByteArrayView xml, Handler &handler)
{
    if (const std::optional<Outcome> outcome = scanPlain(xml, handler))
        return *outcome;
    handler.rewind();
    return parseWithExpat(xml, handler);
}

} // namespace XmlScanner
