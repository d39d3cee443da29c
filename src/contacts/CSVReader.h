// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/Table.h"
#include "core/Result.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <span>

// Comma-, tab- or semicolon-separated text into a table of texts. Knows nothing of
// headings or contacts; the heading importer makes contacts of the table.
namespace CSVReader {

// Reads the file and gives its table, or the error "Couldn’t read “name”." /
// "Couldn’t read the text in “name”.".
Result<Table> rows(const QString &path);

// The same for bytes already in memory; `path` only names the file in messages.
Result<Table> rows(const QByteArray &bytes, const QString &path);

// Reads and decodes the file (see decode()), with the messages of rows(). The file's
// bytes are let go once they are decoded.
Result<QString> text(const QString &path);
Result<QString> text(const QByteArray &bytes, const QString &path);

// Splits a text into rows and fields. Cannot fail: malformed quoting runs to the end.
Table parse(const QString &text, QChar delimiter);

// The cells of one row as views into the text being split.
using Row = std::span<const QStringView>;
// Called with each row in order; returning false stops the splitting.
using RowSink = std::function<bool(Row)>;

// Splits a text as parse() does without copying a field: every cell is a view into
// `text`, which is rewritten in place where a field's content differs from what was
// written (a doubled quote, a CR LF inside quotes). The views stay valid as long as
// `text` is not changed or destroyed. Time is linear in the length of the text.
void forEachRow(QString &text, QChar delimiter, const RowSink &sink);

// Splits a text handed over a piece at a time exactly as forEachRow() splits the whole text
// (the same rows, the same cells), holding no more of it than the row being read: for a long
// file decoded piece by piece. The views handed to the sink last until the sink returns.
class RowSplitter
{
public:
    explicit RowSplitter(QChar delimiter);
    ~RowSplitter();
    RowSplitter(const RowSplitter &) = delete;
    RowSplitter &operator=(const RowSplitter &) = delete;

    // The next piece of the text: every row it completes goes to `sink`; the last few units
    // wait for the next piece, since the rules may look past them. False once the sink has
    // stopped the splitting (further pieces are then ignored).
    bool add(QStringView piece, const RowSink &sink);
    // The end of the text: the rest, and the last row when no line break ends it.
    void finish(const RowSink &sink);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The rows of a UTF-8 (or ASCII) file's bytes, as forEachRow() gives them for the text
// decode() makes of the bytes with the delimiter guessDelimiter() finds in it, decoded and
// split `pieceSize` bytes at a time, so that the whole decoded text is never held. False,
// before any row is given, when the bytes are not UTF-8.
constexpr qsizetype defaultPieceSize = 1 << 20;
bool forEachRowOfUtf8(const QByteArray &bytes, const RowSink &sink,
                      qsizetype pieceSize = defaultPieceSize);

// Reads the file and gives its rows as above, with the delimiter guessed; a file that is not
// UTF-8 is decoded whole (decode()). Nothing, or the error of text().
std::optional<ConversionError> forEachRowOfFile(const QString &path, const RowSink &sink);

// The delimiter most frequent on the first line: comma, tab or semicolon, the earlier on a
// tie, comma when none occurs.
QChar guessDelimiter(QStringView text);

// Decodes a text file's bytes: UTF-8, else Windows-1252, else Mac OS Roman; a text that
// starts with a UTF-16 byte-order mark is read as UTF-16. The byte-order mark is dropped.
std::optional<QString> decode(const QByteArray &bytes);

} // namespace CSVReader
