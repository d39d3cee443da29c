// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/Table.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <functional>
#include <span>
#include <string>
#include <vector>

// The first worksheet of an Excel workbook (.xlsx). Formatting, formulas, further sheets and
// merged cells are ignored; whole numbers come out as plain digits ("17.0" gives "17").
//
// A sheet is read into its cells that hold a text, nothing stored for the empty ones between
// them, so a cell far from the others costs no more than one beside them. Every failure
// gives the one message "“name” doesn’t look like a valid Excel file.".
namespace XLSXReader {

// Excel's own sheet size. A cell beyond it is no real workbook's: a few bytes of XML can
// name row 25,000,000 or column 100,000.
constexpr qint64 maxRows = 1'048'576;
constexpr qint64 maxColumns = 16'384;

// What one sheet may hold. A real contact list has at most a few hundred thousand rows, and a
// workbook of a few hundred kilobytes can expand to tens of millions of rows or strings;
// these bounds keep any workbook within a few hundred megabytes of memory. Past one of
// them the workbook is refused with the reader's message. Tests lower them.
struct Limits
{
    qint64 dataRows = 500'000;         // rows with at least one text
    qint64 filledCells = 10'000'000;   // cells with a text
    qint64 sharedStrings = 10'000'000; // entries of the shared string table
    qint64 rowPositions = 50'000'000;  // the widths of the rows with a text, added up, each
                                       // as wide as its last text's column
    // The largest rectangular table (firstSheet()) made: its rows with a text times its
    // width. Rows without a text share one row of empty texts and cost next to nothing.
    qint64 tableCells = 10'000'000;
};

// The cells of a sheet that hold a text, in row order.
class Sheet
{
public:
    // The texts of one row, cell by cell from column A up to its last text; a row without
    // texts is empty. Views into the sheet, valid during the call that hands them over.
    using Row = std::span<const QStringView>;
    // Takes the rows in order; returning false ends the walk.
    using RowSink = std::function<bool(Row)>;

    // One more than the last row with a text (0 when there is none): the rows walked.
    qsizetype rowCount() const { return m_rowCount; }
    // One more than the furthest column with a text in any row, rows numbered 0 or less
    // included (0 when there is none): the width of the rectangular table.
    qsizetype columnCount() const { return m_columnCount; }
    // How many rows hold a text.
    qsizetype dataRowCount() const { return m_dataRowCount; }

    // Hands rows 0 to rowCount() - 1 to `sink` in order, as texts decoded one row at a time.
    void forEachRow(const RowSink &sink) const;

    // The rectangular table: rowCount() rows of columnCount() texts, "" where there is none.
    Table table() const;

    // A UTF-8 text among the sheet's texts.
    struct Span
    {
        quint32 offset = 0;
        quint32 length = 0;
    };

    // How a cell is stored: its place and its text, either a span of the sheet's texts or,
    // when `length` is `sharedText`, the shared string whose index is `offset`.
    struct Cell
    {
        qint32 row = 0;
        qint32 column = 0;
        quint32 offset = 0;
        quint32 length = 0;
    };
    static constexpr quint32 sharedText = 0xFFFF'FFFF; // no text is this long

    // The rows one at a time, for a caller that asks for them in turn (the workbook
    // writer), as forEachRow() hands them over.
    class RowReader
    {
    public:
        explicit RowReader(const Sheet &sheet);
        // Row `index` (0 ≤ index < rowCount()); its views last until the next call. Rows
        // asked for in increasing order cost no search.
        Row row(qsizetype index);

    private:
        const Sheet &m_sheet;
        std::vector<Cell>::const_iterator m_cell; // the first cell of the next row
        QString m_buffer;
        std::vector<QStringView> m_texts;
        QStringDecoder m_decoder;
    };

private:
    friend Result<Sheet> sheet(const QByteArray &bytes, const QString &path, const Limits &limits);

    Span text(const Cell &cell) const
    {
        return cell.length == sharedText ? m_shared[cell.offset] : Span{cell.offset, cell.length};
    }

    std::string m_texts;       // every text, UTF-8, one after another
    std::vector<Span> m_shared; // the shared strings, by index, among the texts
    std::vector<Cell> m_cells; // by row, then column; one per place
    qsizetype m_rowCount = 0;
    qsizetype m_columnCount = 0;
    qsizetype m_dataRowCount = 0;
};

// Reads the file's first sheet.
Result<Sheet> sheet(const QString &path, const Limits &limits = {});
// The same for bytes already in memory; `path` only names the file in the message.
Result<Sheet> sheet(const QByteArray &bytes, const QString &path, const Limits &limits = {});

// The first sheet as a rectangular table (Sheet::table()); refused with the same message
// when its rows with a text would hold more than `limits.tableCells` texts.
Result<Table> firstSheet(const QString &path, const Limits &limits = {});
// The first sheet's cells, refused as firstSheet() refuses it: for a caller that walks the
// rectangular table's rows (Sheet::RowReader) without making it.
Result<Sheet> tableSheet(const QString &path, const Limits &limits = {});
Result<Sheet> tableSheet(const QByteArray &bytes, const QString &path, const Limits &limits = {});
Result<Table> firstSheet(const QByteArray &bytes, const QString &path, const Limits &limits = {});

} // namespace XLSXReader
