// SPDX-License-Identifier: MIT
// Delimited text of any bytes: decoding (UTF-8, UTF-16, legacy charsets) and splitting. The
// reading a piece at a time must give exactly the rows of the whole text (aborts otherwise).
#include "contacts/CSVReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

CSVReader::RowSink collector(Table &table)
{
    return [&table](CSVReader::Row row) {
        QStringList cells;
        for (const QStringView cell : row)
            cells.append(cell.toString());
        table.append(cells);
        return true;
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<Table> whole = CSVReader::rows(bytes, QStringLiteral("fuzz.csv"));
    if (!whole)
        return 0;

    // A piece size taken from the input, so that every size gets tried.
    const qsizetype pieceSize = size > 0 ? 1 + data[size / 2] % 64 : 1;
    Table pieces;
    if (CSVReader::forEachRowOfUtf8(bytes, collector(pieces), pieceSize) && pieces != *whole)
        std::abort();

    const std::optional<QString> text = CSVReader::decode(bytes);
    if (!text)
        std::abort(); // rows() read it, so it decodes
    const QChar delimiter = CSVReader::guessDelimiter(*text);
    Table split;
    CSVReader::RowSplitter splitter(delimiter);
    for (qsizetype at = 0; at < text->size(); at += pieceSize)
        splitter.add(QStringView(*text).sliced(at, std::min(pieceSize, text->size() - at)),
                     collector(split));
    splitter.finish(collector(split));
    if (split != *whole)
        std::abort();
    return 0;
}
