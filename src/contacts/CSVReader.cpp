// SPDX-License-Identifier: MIT
#include "contacts/CSVReader.h"

#include "contacts/ContactFile.h"
#include "core/Text.h"
#include "core/TextCodec.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace CSVReader {

namespace {

std::optional<QString> decodeUtf16(const QByteArray &bytes)
{
    const bool little = bytes.startsWith("\xFF\xFE");
    const bool big = bytes.startsWith("\xFE\xFF");
    if (!little && !big)
        return std::nullopt;
    QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes.sliced(2));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

ConversionError unreadable(const QString &path)
{
    return ConversionError{QCoreApplication::translate("CSVReader", "Couldn’t read %1.")
                               .arg(Text::quotedFileName(path))};
}

ConversionError undecodable(const QString &path)
{
    return ConversionError{QCoreApplication::translate("CSVReader", "Couldn’t read the text in %1.")
                               .arg(Text::quotedFileName(path))};
}

Table tableOf(QString &text, QChar delimiter)
{
    Table table;
    forEachRow(text, delimiter, [&table](Row cells) {
        QStringList row;
        row.reserve(qsizetype(cells.size()));
        for (const QStringView cell : cells)
            row.append(cell.toString());
        table.append(std::move(row));
        return true;
    });
    return table;
}

// ---- User-perceived characters around the special characters ----------------------
//
// The splitter works on UTF-16 units, but the rules speak of user-perceived characters
// (extended grapheme clusters): a delimiter or quote with a combining mark on it is no
// delimiter or quote but an ordinary character. Line breaks and tabs are controls, which
// never join a cluster. Whether a comma, semicolon or quote stands alone depends only on
// its two neighbours: the character after it must not extend a cluster (Extend, ZWJ,
// SpacingMark) and the one before it must not be a prefix to the next (Prepend). All of
// those lie outside ASCII, so the common case costs one comparison each way.

UChar32 codePointAt(const char16_t *text, qsizetype size, qsizetype i)
{
    UChar32 c;
    U16_NEXT(text, i, size, c);
    return c;
}

UChar32 codePointBefore(const char16_t *text, qsizetype i)
{
    UChar32 c;
    U16_PREV(text, 0, i, c);
    return c;
}

bool extendsCluster(UChar32 c)
{
    const auto kind = UGraphemeClusterBreak(u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK));
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

bool prefixesCluster(UChar32 c)
{
    return u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_PREPEND;
}

// True when the non-control character at `i` is a user-perceived character on its own.
bool standsAlone(const char16_t *text, qsizetype size, qsizetype i)
{
    if (i + 1 < size && text[i + 1] >= 0x300 && extendsCluster(codePointAt(text, size, i + 1)))
        return false;
    if (i > 0 && text[i - 1] >= 0x80 && prefixesCluster(codePointBefore(text, i)))
        return false;
    return true;
}

// Characters of the C0 range and DEL are controls: a cluster of their own whatever follows.
bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::optional<QString> decode(const QByteArray &bytes)
{
    std::optional<QString> text = TextCodec::utf8(bytes);
    // Spreadsheet programs on Windows save "Unicode text" as UTF-16 with a byte-order
    // mark. Read byte by byte as Windows-1252 such a file would turn into noise with a
    // NUL after every letter, so a UTF-16 mark is taken at its word.
    if (!text)
        text = decodeUtf16(bytes);
    if (!text)
        text = TextCodec::decode(bytes, "windows-1252");
    if (!text)
        text = TextCodec::decode(bytes, "macintosh");
    if (text && text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return text;
}

Result<QString> text(const QString &path)
{
    std::optional<QByteArray> bytes = ContactFile::read(path);
    if (!bytes)
        return unreadable(path);
    std::optional<QString> decoded = decode(*bytes);
    bytes.reset();
    if (!decoded)
        return undecodable(path);
    return *std::move(decoded);
}

Result<QString> text(const QByteArray &bytes, const QString &path)
{
    std::optional<QString> decoded = decode(bytes);
    if (!decoded)
        return undecodable(path);
    return *std::move(decoded);
}

namespace {

bool isAscii(QByteArrayView bytes)
{
    const auto *const data = reinterpret_cast<const unsigned char *>(bytes.data());
    unsigned char any = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        any |= data[i];
    return (any & 0x80) == 0;
}

// guessDelimiter() counted in UTF-8 bytes: the candidates and the line breaks are ASCII,
// which no other character's bytes can be.
QChar guessDelimiter(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            end = i;
            break;
        }
    }
    const QByteArrayView firstLine = bytes.first(end);
    const std::array<char, 3> candidates = {',', '\t', ';'};
    char best = candidates[0];
    qsizetype bestCount = 0;
    for (const char candidate : candidates) {
        const qsizetype count = std::count(firstLine.begin(), firstLine.end(), candidate);
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return QLatin1Char(best);
}

} // namespace

bool forEachRowOfUtf8(const QByteArray &bytes, const RowSink &sink, qsizetype pieceSize)
{
    const QByteArrayView all(bytes);
    // ASCII is checked a block at a time: a long file that is not ASCII shows it early.
    bool ascii = true;
    for (qsizetype i = 0; ascii && i < all.size(); i += 4096)
        ascii = isAscii(all.sliced(i, std::min<qsizetype>(4096, all.size() - i)));
    if (!ascii && !all.isValidUtf8())
        return false;

    pieceSize = std::max<qsizetype>(pieceSize, 4);
    RowSplitter splitter(guessDelimiter(all));
    // The first piece is decoded as decode() decodes a whole file; the later ones keep a
    // byte-order mark at their start as the character it is inside a text.
    QStringDecoder first(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder later(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                   | QStringDecoder::Flag::ConvertInitialBom);
    const auto *const data = reinterpret_cast<const unsigned char *>(all.data());
    bool textStarted = false; // decode() drops a byte-order mark at the start of the text
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype end = std::min(all.size(), at + pieceSize);
        // A piece ends before a character's first byte, never inside a character.
        while (end < all.size() && end > at && (data[end] & 0xC0) == 0x80)
            --end;
        const QByteArrayView piece = all.sliced(at, end - at);
        QString text = ascii || isAscii(piece) ? QString::fromLatin1(piece)
                       : at == 0               ? QString(first.decode(piece))
                                               : QString(later.decode(piece));
        if (!textStarted && !text.isEmpty()) {
            textStarted = true;
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        }
        if (!splitter.add(text, sink))
            return true;
        at = end;
    }
    splitter.finish(sink);
    return true;
}

std::optional<ConversionError> forEachRowOfFile(const QString &path, const RowSink &sink)
{
    std::optional<QByteArray> bytes = ContactFile::read(path);
    if (!bytes)
        return unreadable(path);
    if (forEachRowOfUtf8(*bytes, sink))
        return std::nullopt;
    std::optional<QString> decoded = decode(*bytes);
    bytes.reset();
    if (!decoded)
        return undecodable(path);
    forEachRow(*decoded, guessDelimiter(*decoded), sink);
    return std::nullopt;
}

Result<Table> rows(const QString &path)
{
    Result<QString> decoded = text(path);
    if (!decoded)
        return decoded.error();
    return tableOf(*decoded, guessDelimiter(*decoded));
}

Result<Table> rows(const QByteArray &bytes, const QString &path)
{
    Result<QString> decoded = text(bytes, path);
    if (!decoded)
        return decoded.error();
    return tableOf(*decoded, guessDelimiter(*decoded));
}

QChar guessDelimiter(QStringView text)
{
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' || text.at(i) == u'\r') {
            end = i;
            break;
        }
    }
    const QStringView firstLine = text.first(end);
    const std::array<QChar, 3> candidates = {u',', u'\t', u';'};
    QChar best = candidates[0];
    qsizetype bestCount = 0;
    for (const QChar candidate : candidates) {
        const qsizetype count = firstLine.count(candidate);
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

Table parse(const QString &text, QChar delimiter)
{
    QString copy = text;
    return tableOf(copy, delimiter);
}

namespace {

// One pass over the text (RFC 4180, loosely), with the rules stated for user-perceived
// characters:
//  - a quote opens a quoted field only at the start of a field; elsewhere it is text;
//  - inside quotes, a doubled quote is one quote; a lone quote closes, and the
//    character after it is handled as outside quotes at once;
//  - LF, CR and CR LF end a row outside quotes; inside quotes they are kept, a CR LF as
//    a single LF (a lone CR stays);
//  - an unclosed quote runs to the end of the text, keeping everything.
// A field is a range of the text less the units that the rules leave out (the quotes
// around it, the first of a doubled quote, the CR of a CR LF); those are remembered while
// the field is read and squeezed out in place when it ends, so a field that needs none
// of this (nearly all) is never copied. Spreadsheet exports from Outlook and Thunderbird
// need the quote rules:
//   "Big Tower'"", 1"" Floor
//   123 Main Street",Springfield
//
// The scan can stop part way through a text and go on once more of it is there
// (RowSplitter): everything it keeps between two calls is a position, never a pointer.
struct Scan
{
    explicit Scan(QChar delimiter)
        : separator(delimiter.unicode()), separatorIsControl(isControl(separator))
    {
        // Which units need a second look outside quotes: the delimiter, the quote and the
        // line breaks (for a delimiter outside ASCII, every unit from 0x80 on is looked at).
        special[u'"'] = special[u'\r'] = special[u'\n'] = true;
        if (separator < 0x80)
            special[separator] = true;
    }

    const char16_t separator;
    const bool separatorIsControl;
    std::array<bool, 128> special{};

    // Where the scan stands in the text: the next unit to look at, the start of the row
    // being read and of its current field's content.
    qsizetype next = 0;
    qsizetype rowStart = 0;
    qsizetype contentStart = 0;
    bool inQuotes = false;
    std::vector<std::pair<qsizetype, qsizetype>> cells; // the row's fields so far: start, length
    std::vector<qsizetype> leftOut; // units of the current field that are not its content
    std::vector<QStringView> views; // the row's fields as handed to the sink

    qsizetype contentLength(qsizetype end) const
    {
        return end - contentStart - qsizetype(leftOut.size());
    }

    void endField(char16_t *data, qsizetype end)
    {
        qsizetype write = contentStart;
        if (!leftOut.empty()) {
            write = leftOut.front();
            for (size_t k = 0; k < leftOut.size(); ++k) {
                const qsizetype from = leftOut[k] + 1;
                const qsizetype to = k + 1 < leftOut.size() ? leftOut[k + 1] : end;
                if (to > from) {
                    std::memmove(data + write, data + from, size_t(to - from) * sizeof(char16_t));
                    write += to - from;
                }
            }
            leftOut.clear();
        } else {
            write = end;
        }
        cells.emplace_back(contentStart, write - contentStart);
    }

    bool giveRow(const char16_t *data, const RowSink &sink)
    {
        views.clear();
        for (const auto &[start, length] : cells)
            views.emplace_back(data + start, length);
        cells.clear();
        return sink(Row(views));
    }

    // Reads on from `next` while it is before `stop`, where `size` ends the text known so
    // far: every look ahead (a CR's LF, a doubled quote, a mark on a quote or delimiter)
    // stays within it. False when the sink stopped.
    bool run(char16_t *data, qsizetype size, qsizetype stop, const RowSink &sink)
    {
        qsizetype i = next;
        while (i < stop) {
            const char16_t c = data[i];
            if (inQuotes) {
                if (c == u'"' && standsAlone(data, size, i)) {
                    leftOut.push_back(i);
                    if (i + 1 < size && data[i + 1] == u'"' && standsAlone(data, size, i + 1)) {
                        i += 2; // a doubled quote: the second one is content
                        continue;
                    }
                    inQuotes = false;
                    ++i;
                    continue;
                }
                if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
                    leftOut.push_back(i);
                    i += 2;
                    continue;
                }
                ++i;
                continue;
            }

            if (c < 0x80 ? !special[c] : c != separator) {
                ++i;
                continue;
            }
            if (c == u'\n' || c == u'\r') {
                endField(data, i);
                const bool keepGoing = giveRow(data, sink);
                i += (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') ? 2 : 1;
                contentStart = rowStart = next = i;
                if (!keepGoing)
                    return false;
                continue;
            }
            if (c == separator && (separatorIsControl || standsAlone(data, size, i))) {
                endField(data, i);
                contentStart = ++i;
                continue;
            }
            if (c == u'"' && contentLength(i) == 0 && standsAlone(data, size, i)) {
                if (i == contentStart)
                    contentStart = i + 1;
                else
                    leftOut.push_back(i);
                inQuotes = true;
            }
            ++i;
        }
        next = i;
        return true;
    }

    // The text ends at `size`: the last row, when it was not ended by a line break.
    void finish(char16_t *data, qsizetype size, const RowSink &sink)
    {
        if (contentLength(size) > 0 || !cells.empty()) {
            endField(data, size);
            giveRow(data, sink);
        }
    }

    // The units before `count` are done with and dropped from the text: every position
    // moves back by `count`.
    void dropFront(qsizetype count)
    {
        next -= count;
        rowStart -= count;
        contentStart -= count;
        for (auto &cell : cells)
            cell.first -= count;
        for (qsizetype &unit : leftOut)
            unit -= count;
    }
};

// The most units any rule looks ahead of the unit it decides on: the unit after a quote
// and, for a mark, the second half of a surrogate pair after that.
constexpr qsizetype lookAhead = 3;

} // namespace

void forEachRow(QString &text, QChar delimiter, const RowSink &sink)
{
    const qsizetype size = text.size();
    if (size == 0)
        return;
    char16_t *data = reinterpret_cast<char16_t *>(text.data());
    Scan scan(delimiter);
    if (scan.run(data, size, size, sink))
        scan.finish(data, size, sink);
}

struct RowSplitter::State
{
    explicit State(QChar delimiter) : scan(delimiter) {}
    Scan scan;
    QString text; // from the start of the row being read to the end of what was added
    bool stopped = false;
};

RowSplitter::RowSplitter(QChar delimiter) : m_state(std::make_unique<State>(delimiter)) {}

RowSplitter::~RowSplitter() = default;

bool RowSplitter::add(QStringView piece, const RowSink &sink)
{
    State &state = *m_state;
    if (state.stopped)
        return false;
    // What is before the row being read is done with.
    if (const qsizetype done = state.scan.rowStart; done > 0) {
        state.text.remove(0, done);
        state.scan.dropFront(done);
    }
    state.text.append(piece);
    const qsizetype size = state.text.size();
    char16_t *data = reinterpret_cast<char16_t *>(state.text.data());
    // The last few units wait for the next piece: the rules may look past them.
    if (!state.scan.run(data, size, size - lookAhead, sink))
        state.stopped = true;
    return !state.stopped;
}

void RowSplitter::finish(const RowSink &sink)
{
    State &state = *m_state;
    if (state.stopped)
        return;
    state.stopped = true;
    const qsizetype size = state.text.size();
    char16_t *data = reinterpret_cast<char16_t *>(state.text.data());
    if (state.scan.run(data, size, size, sink))
        state.scan.finish(data, size, sink);
    state.text = QString();
}

} // namespace CSVReader
