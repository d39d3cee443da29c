// SPDX-License-Identifier: MIT
#include "contacts/VCardReader.h"

#include "core/TextCodec.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringConverter>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <utility>

// How the bytes become cards
// ==========================
//
// The syntax is the content-line grammar of RFC 2425 (vCard 3.0, RFC 2426) and RFC 6350
// (vCard 4.0), plus the older vCard 2.1 conventions that phones and mail programs still
// write. Two nested state machines run over the data in one pass:
//
//  * Physical lines. A line ends at CR LF, LF, CR or CR CR LF (the last written by an
//    iOS 6 exporter); each of these is one line break, so CR CR LF never makes an empty
//    line that would break a fold.
//  * Logical lines (state: no line / collecting a line). A collected line grows while the
//    next physical line continues it, in this order of precedence:
//      1. quoted-printable soft break: the line's parameters say QUOTED-PRINTABLE and it
//         ends in "="; the "=" goes and the next line is appended as it is (vCard 2.1
//         continuation lines need not start with white space);
//      2. folding: the next line starts with a space or tab, which is removed (one only);
//      3. escaped break: the line ends in an odd run of backslashes and the next line does
//         not look like a property; the pair becomes "\n" (some Android phones wrote
//         multi-line 2.1 streets this way).
//    The header (group, name, parameters) of a collected line is scanned as the line
//    grows, so that a BASE64 value is dropped line by line instead of being held.
//  * Cards (state: outside / in a card / inside an embedded AGENT card). BEGIN:VCARD opens
//    a card; END:VCARD closes it. Lines outside cards are ignored.
//
// Deliberate deviations from the RFCs, each for files seen in the wild:
//  - names and parameters of any version are read in every spelling: `TYPE=HOME,WORK`,
//    repeated `TYPE=`, bare 2.1 `ADR;HOME;WORK:`, quoted values (a quoted TYPE list such as
//    `TYPE="voice,home"` is split at its commas too);
//  - a BEGIN:VCARD inside an open card (other than right after an empty AGENT) ends the
//    open card as if cut off; a card without END keeps what it had, but a last line that
//    the end of the file cut short (no line break after it) is dropped, not half read;
//  - lines that are not content lines (no colon, odd names) are skipped, not fatal;
//  - text without a CHARSET is UTF-8 when the whole card is valid UTF-8 after unfolding and
//    decoding, otherwise Windows-1252, so no byte is lost; a named charset that ICU does
//    not know, or that the bytes do not fit, falls back the same way;
//  - files in UTF-16 (with or without a byte-order mark) are read too.
//
// One real hard line (Shift_JIS in quoted-printable, soft breaks onto lines that start
// with "=", CR LF endings):
//
//   ADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:;=93=8C=8B=9E=93=73=
//   =8F=61=92=4A=8B=E6=8D=F7=8B=75=92=AC26-1=83=5A=83=8B=83=8A=83=41=83=93=
//   =83=5E=83=8F=81=5B6=8A=4B;;;;150-8512;

namespace VCardReader {

QStringList Property::parameterValues(QStringView parameterName) const
{
    QStringList values;
    for (const Parameter &parameter : parameters) {
        if (parameter.name == parameterName)
            values += parameter.values;
    }
    return values;
}

bool Property::hasType(QStringView type) const
{
    for (const Parameter &parameter : parameters) {
        if (parameter.name != u"TYPE")
            continue;
        for (const QString &written : parameter.values) {
            if (written.compare(type, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

const Property *Card::first(QStringView propertyName) const
{
    for (const Property &property : properties) {
        if (property.name == propertyName)
            return &property;
    }
    return nullptr;
}

QVarLengthArray<QStringView, 8> splitViews(QStringView value, QChar separator)
{
    QVarLengthArray<QStringView, 8> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\') {
            ++i; // the escaped character never separates
        } else if (c == separator) {
            pieces.append(value.sliced(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(value.sliced(std::min(start, value.size())));
    return pieces;
}

QStringList split(QStringView value, QChar separator)
{
    const QVarLengthArray<QStringView, 8> views = splitViews(value, separator);
    QStringList pieces;
    pieces.reserve(views.size());
    for (const QStringView piece : views)
        pieces.append(piece.toString());
    return pieces;
}

QString unescape(QStringView value)
{
    QString text;
    text.reserve(value.size());
    qsizetype copied = 0; // the text before this was handled
    for (qsizetype i = value.indexOf(u'\\'); i >= 0 && i + 1 < value.size();
         i = value.indexOf(u'\\', i)) {
        const QChar next = value.at(i + 1);
        if (next == u'n' || next == u'N') {
            text.append(value.sliced(copied, i - copied));
            text.append(u'\n');
            copied = i + 2;
        } else if (next == u'\\' || next == u',' || next == u';' || next == u':') {
            text.append(value.sliced(copied, i - copied));
            text.append(next);
            copied = i + 2;
        }
        // any other backslash stays as written, and the character after it is looked at
        // afresh (it may itself be a backslash that escapes)
        i += (copied == i + 2) ? 2 : 1;
    }
    text.append(value.sliced(copied));
    return text;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || c == '-' || c == '_' || c == '.';
}

QByteArrayView trimmedBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// True when the bytes read as UTF-8 exactly as TextCodec::utf8 reads them, without making
// the text (a short value is decoded on the stack).
bool isUtf8(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QVarLengthArray<QChar, 512> buffer(decoder.requiredSpace(bytes.size()));
    decoder.appendToBuffer(buffer.data(), bytes);
    return !decoder.hasError();
}

// The names and parameter texts nearly every card repeats, shared rather than made again
// for every property (a text of Qt's own is shared until changed).
QString commonText(QByteArrayView bytes)
{
    static const std::array<QString, 33> common = {
        QStringLiteral("BEGIN"),    QStringLiteral("END"),      QStringLiteral("VERSION"),
        QStringLiteral("ADR"),      QStringLiteral("N"),        QStringLiteral("FN"),
        QStringLiteral("TEL"),      QStringLiteral("EMAIL"),    QStringLiteral("ORG"),
        QStringLiteral("TITLE"),    QStringLiteral("NOTE"),     QStringLiteral("URL"),
        QStringLiteral("BDAY"),     QStringLiteral("UID"),      QStringLiteral("REV"),
        QStringLiteral("PRODID"),   QStringLiteral("CATEGORIES"), QStringLiteral("X-ABLABEL"),
        QStringLiteral("X-ABADR"),  QStringLiteral("TYPE"),     QStringLiteral("CHARSET"),
        QStringLiteral("ENCODING"), QStringLiteral("PREF"),     QStringLiteral("HOME"),
        QStringLiteral("WORK"),     QStringLiteral("home"),     QStringLiteral("work"),
        QStringLiteral("INTERNET"), QStringLiteral("VOICE"),    QStringLiteral("CELL"),
        QStringLiteral("pref"),     QStringLiteral("cell"),     QStringLiteral("voice"),
    };
    for (const QString &text : common) {
        if (text.size() == bytes.size() && QLatin1StringView(bytes) == text)
            return text;
    }
    return QString::fromLatin1(bytes);
}

// A VERSION value: the three versions there are shared, anything else made.
QString versionText(QByteArrayView bytes)
{
    static const std::array<QString, 3> versions = {
        QStringLiteral("2.1"), QStringLiteral("3.0"), QStringLiteral("4.0")};
    for (const QString &version : versions) {
        if (QLatin1StringView(bytes) == version)
            return version;
    }
    return QString::fromLatin1(bytes);
}

// Parameter texts are almost always ASCII; a LABEL parameter may hold UTF-8 or, in old
// files, Windows-1252.
QString parameterText(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return commonText(bytes);
    if (std::optional<QString> text = TextCodec::utf8(bytes.toByteArray()))
        return *std::move(text);
    return QString::fromLatin1(bytes);
}

// A name in upper case: the common ones shared, the rest made.
QString upperName(QByteArrayView bytes)
{
    std::array<char, 16> upper{};
    if (bytes.size() <= qsizetype(upper.size())) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            if (static_cast<unsigned char>(c) >= 0x80)
                return QString::fromLatin1(bytes).toUpper();
            upper[size_t(i)] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        }
        return commonText(QByteArrayView(upper.data(), bytes.size()));
    }
    return QString::fromLatin1(bytes).toUpper();
}

// A line that starts like a content line: a name followed by ";" or ":".
bool looksLikeProperty(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && isNameChar(line.at(i)))
        ++i;
    return i > 0 && i < line.size() && (line.at(i) == ';' || line.at(i) == ':');
}

bool isEndLine(QByteArrayView line)
{
    return equalsIgnoringCase(trimmedBlanks(line), "END:VCARD");
}

// The encodings that vCard 2.1 allows as bare parameters (`PHOTO;BASE64:`).
bool isEncodingName(QByteArrayView value)
{
    for (const char *name : {"QUOTED-PRINTABLE", "BASE64", "B", "8BIT", "7BIT"}) {
        if (equalsIgnoringCase(value, name))
            return true;
    }
    return false;
}

// The part of a content line before its value: group, name and parameters.
struct Header
{
    QString group;
    QString name; // "" when the line is not a content line
    QList<Parameter> parameters;
    bool quotedPrintable = false;
    bool binary = false;
    QString charset;
    // False for a property the reader's filter leaves out: its group and parameters are not
    // made, only what decides how its value reads (encoding, charset).
    bool kept = true;
};

// Splits one parameter value list at commas outside quotes (inside quotes too when
// `splitQuoted`), removing the quotes.
QStringList parameterValues(QByteArrayView raw, bool splitQuoted)
{
    QStringList values;
    // Without quotes (nearly always) the values are slices of the line between commas.
    if (!raw.contains('"')) {
        qsizetype start = 0;
        for (qsizetype comma = raw.indexOf(','); comma >= 0; comma = raw.indexOf(',', start)) {
            values.append(parameterText(raw.sliced(start, comma - start)));
            start = comma + 1;
        }
        values.append(parameterText(raw.sliced(start)));
        return values;
    }
    QByteArray current;
    bool inQuotes = false;
    for (const char c : raw) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (c == ',' && (!inQuotes || splitQuoted))
            values.append(parameterText(std::exchange(current, {})));
        else
            current.append(c);
    }
    values.append(parameterText(current));
    return values;
}

Header parseHeader(QByteArrayView header, PropertyFilter keep)
{
    Header result;
    // Split at semicolons outside quotes; the first piece is [group "."] name.
    QVarLengthArray<QByteArrayView, 8> pieces;
    qsizetype start = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const char c = header.at(i);
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            pieces.append(header.sliced(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(header.sliced(start));

    const QByteArrayView fullName = trimmedBlanks(pieces.first());
    if (fullName.isEmpty())
        return result;
    for (const char c : fullName) {
        if (!isNameChar(c))
            return result;
    }
    const qsizetype dot = fullName.lastIndexOf('.');
    result.name = upperName(fullName.sliced(dot + 1));
    if (result.name.isEmpty())
        return result;
    result.kept = !keep || keep(result.name);
    if (dot > 0 && result.kept)
        result.group = QString::fromLatin1(fullName.first(dot));

    for (qsizetype p = 1; p < pieces.size(); ++p) {
        const QByteArrayView piece = trimmedBlanks(pieces.at(p));
        if (piece.isEmpty())
            continue;
        const qsizetype equals = piece.indexOf('=');
        if (!result.kept) {
            // Of a property left out only what decides how its value reads is looked at.
            // (A name is upper-cased in ASCII only; no other Latin-1 letter becomes one.)
            const QByteArrayView name = equals < 0 ? QByteArrayView() : trimmedBlanks(piece.first(equals));
            const bool matters = equals < 0 ? isEncodingName(piece)
                                            : equalsIgnoringCase(name, "ENCODING")
                                                  || equalsIgnoringCase(name, "CHARSET");
            if (!matters)
                continue;
        }
        Parameter parameter;
        parameter.name = equals < 0 ? (isEncodingName(piece) ? QStringLiteral("ENCODING")
                                                             : QStringLiteral("TYPE"))
                                    : upperName(trimmedBlanks(piece.first(equals)));
        if (equals < 0) {
            parameter.values = parameterValues(piece, false);
        } else {
            const bool isType = parameter.name == u"TYPE";
            parameter.values = parameterValues(trimmedBlanks(piece.sliced(equals + 1)), isType);
        }
        for (const QString &value : std::as_const(parameter.values)) {
            if (parameter.name == u"ENCODING") {
                if (value.compare(u"QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0)
                    result.quotedPrintable = true;
                else if (value.compare(u"B", Qt::CaseInsensitive) == 0
                         || value.compare(u"BASE64", Qt::CaseInsensitive) == 0)
                    result.binary = true;
            } else if (parameter.name == u"CHARSET" && result.charset.isEmpty()) {
                result.charset = value.trimmed();
            }
        }
        if (result.kept)
            result.parameters.append(std::move(parameter));
    }
    return result;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks are already gone; "=XX" is a byte, any other "=" stays as written
// except a last one, which is a soft break before the end of the value.
QByteArray decodeQuotedPrintable(QByteArrayView encoded)
{
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c != '=') {
            bytes.append(c);
            continue;
        }
        if (i + 1 == encoded.size())
            break;
        if (i + 2 < encoded.size()) {
            const int high = hexDigit(encoded.at(i + 1));
            const int low = hexDigit(encoded.at(i + 2));
            if (high >= 0 && low >= 0) {
                bytes.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        bytes.append(c);
    }
    return bytes;
}

// A value's bytes: a slice of the data being read, or bytes of its own when its line was
// unfolded or decoded. A slice lives as long as the data, that is until the card is made.
struct ValueBytes
{
    QByteArray own;
    QByteArrayView slice;
    bool isOwn = false;

    QByteArrayView view() const { return isOwn ? QByteArrayView(own) : slice; }
    // The bytes as a QByteArray for the decoders, without a copy.
    QByteArray raw() const
    {
        const QByteArrayView bytes = view();
        return QByteArray::fromRawData(bytes.data(), bytes.size());
    }
};

// A logical line being collected from physical lines. A line of one physical line (nearly
// all of them) stays a slice of the data; only a continued line gets bytes of its own.
class LogicalLine
{
public:
    explicit LogicalLine(PropertyFilter keep) : m_keep(keep) {}

    bool isActive() const { return m_active; }

    void start(QByteArrayView line)
    {
        m_own = QByteArray();
        m_slice = line;
        m_isOwn = false;
        m_scanned = 0;
        m_inQuotes = false;
        m_colon = -1;
        m_header.reset();
        m_active = true;
        scanHeader();
    }

    void append(QByteArrayView piece)
    {
        if (m_header && m_header->binary)
            return; // a skipped value: nothing more to hold
        own();
        m_own.append(piece);
        scanHeader();
    }

    // Rule 1: a quoted-printable value whose line ends in a soft break.
    bool endsInSoftBreak() const
    {
        return m_header && m_header->quotedPrintable && text().endsWith('=');
    }
    void dropSoftBreak()
    {
        if (m_isOwn)
            m_own.chop(1);
        else
            m_slice.chop(1);
    }

    // Rule 3: an odd run of backslashes at the end of the value.
    bool endsInEscapedBreak() const
    {
        if (m_colon < 0)
            return false;
        const QByteArrayView line = text();
        qsizetype run = 0;
        for (qsizetype i = line.size() - 1; i > m_colon && line.at(i) == '\\'; --i)
            ++run;
        return run % 2 == 1;
    }
    void replaceEscapedBreak()
    {
        own();
        m_own.chop(1);
        m_own.append("\\n");
    }

    // The finished line: its header (name "" when it is no content line) and its value
    // bytes with quoted-printable decoded.
    std::pair<Header, ValueBytes> take()
    {
        m_active = false;
        const QByteArrayView line = text();
        if (m_colon < 0) {
            // An unbalanced quote hid the colon; fall back to the first one.
            m_colon = line.indexOf(':');
            if (m_colon < 0)
                return {};
            m_header = parseHeader(line.first(m_colon), m_keep);
        }
        Header header = std::move(*m_header);
        ValueBytes value;
        if (header.binary) {
            // nothing: the value was never kept
        } else if (header.quotedPrintable) {
            value.own = decodeQuotedPrintable(line.sliced(m_colon + 1));
            value.isOwn = true;
        } else if (m_isOwn) {
            // The line's own bytes become the value: dropping the header from the front
            // moves no byte.
            value.own = std::move(m_own);
            value.own.remove(0, m_colon + 1);
            value.isOwn = true;
        } else {
            value.slice = line.sliced(m_colon + 1);
        }
        m_own = QByteArray();
        m_slice = {};
        return {std::move(header), std::move(value)};
    }

private:
    QByteArrayView text() const { return m_isOwn ? QByteArrayView(m_own) : m_slice; }

    // The line gets bytes of its own before it is changed.
    void own()
    {
        if (m_isOwn)
            return;
        m_own = m_slice.toByteArray();
        m_isOwn = true;
    }

    // Finds the colon that ends the header, looking only at bytes not seen before.
    void scanHeader()
    {
        if (m_colon >= 0)
            return;
        const QByteArrayView line = text();
        for (; m_scanned < line.size(); ++m_scanned) {
            const char c = line.at(m_scanned);
            if (c == '"') {
                m_inQuotes = !m_inQuotes;
            } else if (c == ':' && !m_inQuotes) {
                m_colon = m_scanned;
                m_header = parseHeader(line.first(m_colon), m_keep);
                if (m_header->binary) {
                    if (m_isOwn)
                        m_own.truncate(m_colon + 1);
                    else
                        m_slice = m_slice.first(m_colon + 1);
                }
                return;
            }
        }
    }

    PropertyFilter m_keep = nullptr;
    QByteArray m_own;
    QByteArrayView m_slice;
    bool m_isOwn = false;
    qsizetype m_scanned = 0;
    bool m_inQuotes = false;
    qsizetype m_colon = -1;
    std::optional<Header> m_header;
    bool m_active = false;
};

// A card whose values still wait for their charset decision, made when the card ends.
struct RawCard
{
    struct Value
    {
        ValueBytes bytes;
        QString charset;
    };
    Card card;
    QList<Value> values; // parallel to card.properties
    bool leftOutNotUtf8 = false; // a value left out by the filter would not read as UTF-8

    // A value the filter left out: it takes part in the UTF-8 decision as an unnamed value
    // does (one that its own charset cannot decode counts as unnamed, as in finish()).
    void leaveOut(const Header &header, const ValueBytes &value)
    {
        const QByteArrayView bytes = value.view();
        if (bytes.isEmpty() || leftOutNotUtf8 || header.binary)
            return;
        if (!header.charset.isEmpty() && TextCodec::decode(value.raw(), header.charset))
            return;
        if (!isUtf8(bytes))
            leftOutNotUtf8 = true;
    }

    void add(Header &&header, ValueBytes &&bytes)
    {
        if (values.isEmpty()) {
            card.properties.reserve(8);
            values.reserve(8);
        }
        Property property;
        property.group = std::move(header.group);
        property.name = std::move(header.name);
        property.parameters = std::move(header.parameters);
        property.binary = header.binary;
        card.properties.append(std::move(property));
        values.append({std::move(bytes), std::move(header.charset)});
    }

    Card finish(bool complete)
    {
        // Named charsets first; what they cannot decode joins the unnamed values.
        QVarLengthArray<qsizetype, 16> unnamed;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const Value &value = values.at(i);
            if (value.bytes.view().isEmpty())
                continue;
            std::optional<QString> text;
            if (!value.charset.isEmpty())
                text = TextCodec::decode(value.bytes.raw(), value.charset);
            if (text)
                card.properties[i].value = *std::move(text);
            else
                unnamed.append(i);
        }
        // UTF-8 when every unnamed value is valid UTF-8, else Windows-1252 for all.
        QVarLengthArray<QString, 16> texts;
        bool utf8 = !leftOutNotUtf8;
        for (const qsizetype i : std::as_const(unnamed)) {
            if (!utf8)
                break;
            const QByteArrayView bytes = values.at(i).bytes.view();
            // ASCII reads the same in UTF-8 and in Latin-1, which needs no decoder.
            std::optional<QString> text =
                isAscii(bytes) ? std::optional<QString>(QString::fromLatin1(bytes))
                               : TextCodec::utf8(values.at(i).bytes.raw());
            if (!text) {
                utf8 = false;
                break;
            }
            texts.append(*std::move(text));
        }
        for (qsizetype k = 0; k < unnamed.size(); ++k) {
            const qsizetype i = unnamed.at(k);
            if (utf8) {
                card.properties[i].value = std::move(texts[k]);
                continue;
            }
            const QByteArray bytes = values.at(i).bytes.raw();
            std::optional<QString> text = TextCodec::decode(bytes, "windows-1252");
            // ICU leaves five byte values of Windows-1252 unmapped; Latin-1 keeps them.
            card.properties[i].value = text ? *std::move(text) : QString::fromLatin1(bytes);
        }
        card.complete = complete;
        values.clear();
        return std::move(card);
    }
};

// UTF-16 files (some Windows address books write them) become UTF-8 before tokenising.
// Without a byte-order mark, "BE" or "EB" spelt with zero bytes in between gives them away.
std::optional<QByteArray> fromUtf16(const QByteArray &data)
{
    std::optional<QStringDecoder::Encoding> encoding;
    const auto zeroAt = [&](qsizetype i) { return data.size() > i && data.at(i) == 0; };
    const auto nonZeroAt = [&](qsizetype i) { return data.size() > i && data.at(i) != 0; };
    if (data.startsWith("\xFF\xFE") || (nonZeroAt(0) && zeroAt(1) && nonZeroAt(2) && zeroAt(3)))
        encoding = QStringDecoder::Utf16LE;
    else if (data.startsWith("\xFE\xFF") || (zeroAt(0) && nonZeroAt(1) && zeroAt(2) && nonZeroAt(3)))
        encoding = QStringDecoder::Utf16BE;
    if (!encoding)
        return std::nullopt;
    QStringDecoder decoder(*encoding);
    return QString(decoder.decode(data)).toUtf8();
}

bool isAllWhiteSpace(QByteArrayView data)
{
    for (const char c : data) {
        if (!isBlank(c) && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

} // namespace

std::optional<QList<Card>> parse(const QByteArray &input)
{
    return parse(input, nullptr);
}

std::optional<QList<Card>> parse(const QByteArray &input, PropertyFilter keep)
{
    QList<Card> cards;
    if (!forEachCard(input, keep, [&cards](Card &&card) { cards.append(std::move(card)); }))
        return std::nullopt;
    return cards;
}

bool forEachCard(const QByteArray &input, PropertyFilter keep,
                 const std::function<void(Card &&)> &take)
{
    const std::optional<QByteArray> utf16 = fromUtf16(input);
    QByteArrayView data = utf16 ? QByteArrayView(*utf16) : QByteArrayView(input);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    if (isAllWhiteSpace(data))
        return true;

    bool sawCard = false;
    std::optional<RawCard> open; // the card being read, if any
    int agentDepth = 0;          // nesting inside embedded AGENT cards
    bool lastWasEmptyAgent = false;

    const auto handle = [&](Header &&header, ValueBytes &&bytes) {
        if (header.name.isEmpty())
            return;
        const QByteArrayView value = bytes.view();
        const auto aboutCard = [value] { return equalsIgnoringCase(trimmedBlanks(value), "VCARD"); };
        if (header.name == u"BEGIN" && aboutCard()) {
            sawCard = true;
            if (open && lastWasEmptyAgent) {
                ++agentDepth;
            } else if (agentDepth == 0) {
                if (open)
                    take(open->finish(false));
                open.emplace();
            }
            lastWasEmptyAgent = false;
            return;
        }
        if (header.name == u"END" && aboutCard()) {
            if (agentDepth > 0) {
                --agentDepth;
            } else if (open) {
                take(open->finish(true));
                open.reset();
            }
            lastWasEmptyAgent = false;
            return;
        }
        if (!open || agentDepth > 0)
            return;
        lastWasEmptyAgent = header.name == u"AGENT" && trimmedBlanks(value).isEmpty();
        if (header.name == u"VERSION") {
            open->card.version = versionText(trimmedBlanks(value));
            return;
        }
        if (!header.kept)
            open->leaveOut(header, bytes);
        else
            open->add(std::move(header), std::move(bytes));
    };

    LogicalLine line(keep);
    qsizetype pos = 0;
    const qsizetype size = data.size();
    bool lastLineEnded = true; // the last physical line read had a line break after it
    while (pos < size) {
        // The next physical line and the break after it. Lines end in LF far more often
        // than in a lone CR: the LF is searched for first, then a CR before it.
        const char *const begin = data.data() + pos;
        const void *const lineFeed = std::memchr(begin, '\n', size_t(size - pos));
        qsizetype end = lineFeed ? static_cast<const char *>(lineFeed) - data.data() : size;
        if (const void *const carriageReturn = std::memchr(begin, '\r', size_t(end - pos)))
            end = static_cast<const char *>(carriageReturn) - data.data();
        const QByteArrayView physical = data.sliced(pos, end - pos);
        if (end < size && data.at(end) == '\r') {
            if (end + 2 < size && data.at(end + 1) == '\r' && data.at(end + 2) == '\n')
                pos = end + 3;
            else if (end + 1 < size && data.at(end + 1) == '\n')
                pos = end + 2;
            else
                pos = end + 1;
        } else {
            pos = end + 1;
        }
        lastLineEnded = end < size;

        if (line.isActive()) {
            if (line.endsInSoftBreak() && !isEndLine(physical)) {
                line.dropSoftBreak();
                line.append(physical);
                continue;
            }
            if (!physical.isEmpty() && isBlank(physical.front())) {
                line.append(physical.sliced(1));
                continue;
            }
            if (!physical.isEmpty() && line.endsInEscapedBreak() && !looksLikeProperty(physical)) {
                line.replaceEscapedBreak();
                line.append(physical);
                continue;
            }
            auto [header, value] = line.take();
            handle(std::move(header), std::move(value));
        }
        // Blanks before a line that continues nothing are dropped; trailing ones may be text.
        qsizetype indent = 0;
        while (indent < physical.size() && isBlank(physical.at(indent)))
            ++indent;
        if (indent < physical.size())
            line.start(physical.sliced(indent));
    }
    if (line.isActive()) {
        // A file cut off inside its last line (no line break after it, or a quoted-printable
        // value still waiting for its next line) would give a value that stops mid-word:
        // "1 Oak St;Springfield;IL;62" is not an address. Such a line is dropped; the card
        // keeps what came before it. An END:VCARD without a line break is complete.
        const bool cutOff = !lastLineEnded || line.endsInSoftBreak();
        auto [header, value] = line.take();
        const bool structural = (header.name == u"BEGIN" || header.name == u"END")
                                && equalsIgnoringCase(trimmedBlanks(value.view()), "VCARD");
        if (!cutOff || structural)
            handle(std::move(header), std::move(value));
    }
    if (open)
        take(open->finish(false));
    return sawCard;
}

} // namespace VCardReader
