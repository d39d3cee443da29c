// SPDX-License-Identifier: MIT
#include "contacts/CSVReader.h"

#include "contacts/ContactFile.h"
#include "core/Text.h"
#include "core/TextCodec.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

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
void forEachRow(QString &text, QChar delimiter, const RowSink &sink)
{
    const qsizetype size = text.size();
    if (size == 0)
        return;
    char16_t *data = reinterpret_cast<char16_t *>(text.data());
    const char16_t separator = delimiter.unicode();
    const bool separatorIsControl = isControl(separator);

    // Which units need a second look outside quotes: the delimiter, the quote and the
    // line breaks (for a delimiter outside ASCII, every unit from 0x80 on is looked at).
    std::array<bool, 128> special{};
    special[u'"'] = special[u'\r'] = special[u'\n'] = true;
    if (separator < 0x80)
        special[separator] = true;

    std::vector<QStringView> cells;
    std::vector<qsizetype> leftOut; // units of the current field that are not its content
    qsizetype contentStart = 0;    // where the current field's content begins
    bool inQuotes = false;

    const auto contentLength = [&](qsizetype end) {
        return end - contentStart - qsizetype(leftOut.size());
    };
    const auto endField = [&](qsizetype end) {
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
        cells.emplace_back(data + contentStart, write - contentStart);
    };

    qsizetype i = 0;
    while (i < size) {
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
            endField(i);
            const bool keepGoing = sink(Row(cells));
            cells.clear();
            if (!keepGoing)
                return;
            i += (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') ? 2 : 1;
            contentStart = i;
            continue;
        }
        if (c == separator && (separatorIsControl || standsAlone(data, size, i))) {
            endField(i);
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
    if (contentLength(size) > 0 || !cells.empty()) {
        endField(size);
        sink(Row(cells));
    }
}

} // namespace CSVReader
