// SPDX-License-Identifier: MIT
#include "contacts/CSVReader.h"

#include "core/Text.h"
#include "core/TextCodec.h"
#include "core/WholeFile.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <array>

namespace CSVReader {

namespace {

const QString crlf = QStringLiteral("\r\n");

bool isBreak(QStringView character)
{
    return character == u"\n" || character == u"\r" || character == crlf;
}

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

Result<Table> rows(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return ConversionError{QStringLiteral("Couldn\u2019t read ") + Text::quotedFileName(path)
                               + QLatin1Char('.')};
    return rows(*bytes, path);
}

Result<Table> rows(const QByteArray &bytes, const QString &path)
{
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return ConversionError{QStringLiteral("Couldn\u2019t read the text in ")
                               + Text::quotedFileName(path) + QLatin1Char('.')};
    return parse(*text, guessDelimiter(*text));
}

QChar guessDelimiter(const QString &text)
{
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' || text.at(i) == u'\r') {
            end = i;
            break;
        }
    }
    const QStringView firstLine = QStringView(text).first(end);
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

// One pass over the user-perceived characters (RFC 4180, loosely):
//  - a quote opens a quoted field only at the start of a field; elsewhere it is text;
//  - inside quotes, a doubled quote is one quote; a lone quote closes, and the
//    character after it is handled as outside quotes at once;
//  - LF, CR and CR LF end a row outside quotes; inside quotes they are kept, and every
//    CR LF is made a single LF at the end (a lone CR stays);
//  - an unclosed quote runs to the end of the text, keeping everything.
// Walking grapheme clusters rather than code units means a combining mark after a
// delimiter belongs to that character, which is then no delimiter, and CR LF is a single
// line break. Spreadsheet exports from Outlook and Thunderbird need the quote rules:
//   "Big Tower'"", 1"" Floor
//   123 Main Street",Springfield
Table parse(const QString &text, QChar delimiter)
{
    Table table;
    QStringList row;
    QString field;
    bool inQuotes = false;

    const QString delimiterText(delimiter);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Gives the next user-perceived character, or false at the end of the text.
    auto next = [&](QStringView &out) {
        if (start >= text.size())
            return false;
        qsizetype end = finder.toNextBoundary();
        if (end < 0)
            end = text.size();
        out = QStringView(text).sliced(start, end - start);
        start = end;
        return true;
    };

    QStringView c;
    bool haveCharacter = next(c);
    while (haveCharacter) {
        if (inQuotes) {
            if (c == u"\"") {
                QStringView after;
                if (!next(after)) {
                    inQuotes = false;
                    break;
                }
                if (after == u"\"") {
                    field.append(u'"');
                    haveCharacter = next(c);
                    continue;
                }
                inQuotes = false;
                c = after; // handled right away, outside quotes
                continue;
            }
            field.append(c);
        } else if (c == u"\"" && field.isEmpty()) {
            inQuotes = true;
        } else if (c == delimiterText) {
            row.append(field);
            field.clear();
        } else if (isBreak(c)) {
            row.append(field);
            table.append(row);
            field.clear();
            row.clear();
        } else {
            field.append(c);
        }
        haveCharacter = next(c);
    }

    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        table.append(row);
    }

    for (QStringList &r : table) {
        for (QString &f : r) {
            if (f.contains(crlf))
                f.replace(crlf, QStringLiteral("\n"));
        }
    }
    return table;
}

} // namespace CSVReader
