// SPDX-License-Identifier: MIT
#include "contacts/XLSXReader.h"

#include "contacts/ContactFile.h"
#include "contacts/XmlScanner.h"
#include "contacts/ZipReader.h"
#include "core/Text.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

// An .xlsx file is a ZIP package of XML parts (ECMA-376 / ISO 29500, SpreadsheetML). Only
// four parts matter here: the shared string table, the workbook (for the first sheet's
// relationship id), the workbook's relationships (id to part path) and that worksheet.
//
// Each part is read event by event (XmlScanner) by a small handler that keeps only what it
// needs. Namespace processing is off and element names are compared without their prefix,
// because real files use "x:" (generated .NET workbooks), "ns:" or none at all for the same
// elements. Attribute names are compared as written. CDATA sections need no handling of
// their own: their text comes like any other text, which is what a cell value written as
// <v><![CDATA[42]]></v> means.
//
// A part that is not well-formed XML fails the whole read: a sheet cut short, or a string
// table that stops half-way, would otherwise give some of the contacts, or names replaced by
// index digits, as if nothing were wrong. The same holds for a part the package lists but
// that cannot be unpacked. Only a part that is not there at all falls back to a default.
//
// Every text of the sheet goes into one store of UTF-8 bytes: the shared strings first, then
// what the sheet's cells hold themselves. A cell is its place and a span of that store (16
// bytes), or, when it shows a shared string, the string's index: the string is stored once,
// and decoded once for all the cells that show it.

namespace XLSXReader {

namespace {

using XmlScanner::Attributes;
using XmlScanner::Outcome;

constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

// The store's offsets are 32-bit. Its texts come out of at most two parts, and no text is
// longer than the XML that spells it out (a number's digits included: "1E14" stands in a
// cell of at least 18 bytes and gives 15).
static_assert(2 * ZipReader::maxInflatedSize < qint64(std::numeric_limits<quint32>::max()));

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

// The last non-empty piece of a qualified name split at ":" ("x:row" gives "row"), or the
// name itself when every piece is empty.
QByteArrayView localName(QByteArrayView whole)
{
    qsizetype end = whole.size();
    while (end > 0 && whole[end - 1] == ':')
        --end;
    if (end == 0)
        return whole;
    qsizetype start = end;
    while (start > 0 && whole[start - 1] != ':')
        --start;
    return whole.sliced(start, end - start);
}

std::optional<QByteArrayView> attribute(Attributes attributes, QByteArrayView name)
{
    for (const XmlScanner::Attribute &a : attributes) {
        if (same(a.name, name))
            return a.value;
    }
    return std::nullopt;
}

// A base-10 integer: an optional "+" or "-", then one or more ASCII digits and nothing
// else, within the signed 64-bit range.
std::optional<qint64> parseInteger(QByteArrayView text)
{
    if (text.startsWith('+'))
        text = text.sliced(1);
    if (text.isEmpty() || text.startsWith('+'))
        return std::nullopt;
    qint64 value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// A decimal floating-point number that the text spells out in full ("17", "-4.2E1",
// ".5"), independent of the user's locale. Out-of-range texts are not numbers here.
std::optional<double> parseDouble(QByteArrayView text)
{
    if (text.startsWith('+') && text.size() > 1 && text[1] != '-')
        text = text.sliced(1);
    if (text.isEmpty())
        return std::nullopt;
    double value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The 0-based column of a cell reference such as "B7" or "xfd12": its leading letters
// read as base 26 with A = 1. Nothing when it starts with no letter or its letters would
// overflow; the row digits are not read (the row comes from the enclosing row element).
std::optional<qint64> referenceColumn(QByteArrayView reference)
{
    qint64 number = 0;
    bool any = false;
    for (const char c : reference) {
        int letter = 0;
        if (c >= 'A' && c <= 'Z')
            letter = c - 'A' + 1;
        else if (c >= 'a' && c <= 'z')
            letter = c - 'a' + 1;
        else
            break;
        if (number > (int64Max - letter) / 26)
            return std::nullopt;
        number = number * 26 + letter;
        any = true;
    }
    if (!any)
        return std::nullopt;
    return number - 1;
}

// A text in the store of one sheet.
using TextSpan = Sheet::Span;

TextSpan append(std::string &store, QByteArrayView text)
{
    const TextSpan span{quint32(store.size()), quint32(text.size())};
    store.append(text.data(), size_t(text.size()));
    return span;
}

QByteArrayView view(const std::string &text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// xl/sharedStrings.xml: the texts of the <si> elements in order, into the store. The <t>
// runs of one <si> (plain or rich text) are joined without separator; <t> inside a phonetic
// run (<rPh>, the katakana reading over Japanese text) is left out. Stops, refusing the
// workbook, past the limit on entries.
class SharedStringsParser final : public XmlScanner::Handler
{
public:
    SharedStringsParser(std::string &store, qint64 limit)
        : m_store(&store), m_base(store.size()), m_current(store.size()), m_limit(limit)
    {
    }

    std::vector<TextSpan> strings;
    bool tooMany = false;

    void start(QByteArrayView qualified, Attributes) override
    {
        const QByteArrayView name = localName(qualified);
        if (same(name, "si"))
            m_current = m_store->size();
        else if (same(name, "rPh"))
            ++m_phoneticDepth;
        else if (same(name, "t"))
            m_inText = m_phoneticDepth == 0;
    }

    void end(QByteArrayView qualified) override
    {
        const QByteArrayView name = localName(qualified);
        if (same(name, "rPh")) {
            --m_phoneticDepth;
        } else if (same(name, "t")) {
            m_inText = false;
        } else if (same(name, "si")) {
            if (qint64(strings.size()) == m_limit) {
                tooMany = true;
                stop();
                return;
            }
            strings.push_back({quint32(m_current), quint32(m_store->size() - m_current)});
        }
    }

    void characters(QByteArrayView text) override
    {
        if (m_inText)
            m_store->append(text.data(), size_t(text.size()));
    }

protected:
    void reset() override
    {
        m_store->resize(m_base);
        *this = SharedStringsParser(*m_store, m_limit);
    }

private:
    std::string *m_store;
    size_t m_base;    // the store's size before this part
    size_t m_current; // where the text of the current <si> starts
    qint64 m_limit;
    qint64 m_phoneticDepth = 0;
    bool m_inText = false;
};

// xl/workbook.xml: the relationship id of the first <sheet> in document order, from its
// attribute whose name ends with ":id" (normally "r:id", but the prefix is the writer's
// choice: "ns:id" has been seen).
class FirstSheetParser final : public XmlScanner::Handler
{
public:
    std::optional<QString> id;

    void start(QByteArrayView qualified, Attributes attributes) override
    {
        if (!same(localName(qualified), "sheet"))
            return;
        for (const XmlScanner::Attribute &a : attributes) {
            if (a.name.endsWith(":id")) {
                id = QString::fromUtf8(a.value);
                break;
            }
        }
        stop();
    }

protected:
    void reset() override { id.reset(); }
};

// xl/_rels/workbook.xml.rels: relationship id to target path, the later of two equal ids
// winning. The relationship type is not examined.
class RelationshipsParser final : public XmlScanner::Handler
{
public:
    QHash<QString, QString> targets;

    void start(QByteArrayView qualified, Attributes attributes) override
    {
        if (!same(localName(qualified), "Relationship"))
            return;
        const std::optional<QByteArrayView> id = attribute(attributes, "Id");
        const std::optional<QByteArrayView> target = attribute(attributes, "Target");
        if (id && target)
            targets.insert(QString::fromUtf8(*id), QString::fromUtf8(*target));
    }

protected:
    void reset() override { targets.clear(); }
};

// How a cell's "t" attribute says its value is to be read.
enum class CellType {
    number,  // none, "" or "n"
    shared,  // "s": an index into the shared strings
    boolean, // "b"
    other,   // the value as it stands (formula strings, inline strings, errors, dates…)
};

// The worksheet: every non-empty cell text with its 0-based row and column. Rows and
// cells may lack their "r" attribute (generated workbooks leave them all out); they then
// follow the row or cell before them. Stops, refusing the workbook, at the first text
// beyond Excel's sheet size or past the limits on rows with a text and on cells.
class SheetParser final : public XmlScanner::Handler
{
public:
    SheetParser(const std::vector<TextSpan> &sharedStrings, std::string &store, const Limits &limits)
        : m_shared(&sharedStrings), m_store(&store), m_base(store.size()), m_limits(&limits)
    {
    }

    std::vector<Sheet::Cell> cells; // in document order, but for a later cell at the same place
    bool inOrder = true;            // every cell after the one before, by row then column
    bool refused = false;
    qint64 widestColumn = -1; // the furthest column with a text, in any row

    void start(QByteArrayView qualified, Attributes attributes) override
    {
        const QByteArrayView name = localName(qualified);
        if (same(name, "c")) {
            m_inCell = true;
            const std::optional<QByteArrayView> type = attribute(attributes, "t");
            m_type = !type || type->isEmpty() || same(*type, "n") ? CellType::number
                     : same(*type, "s")                          ? CellType::shared
                     : same(*type, "b")                          ? CellType::boolean
                                                                 : CellType::other;
            m_value.clear();
            const std::optional<QByteArrayView> reference = attribute(attributes, "r");
            m_column = reference ? referenceColumn(*reference).value_or(m_nextColumn) : m_nextColumn;
            m_nextColumn = m_column < int64Max ? m_column + 1 : m_column;
        } else if (same(name, "v") || same(name, "t")) {
            if (m_inCell)
                m_capture = true;
        } else if (same(name, "row")) {
            if (const std::optional<QByteArrayView> r = attribute(attributes, "r")) {
                const std::optional<qint64> number = parseInteger(*r);
                if (number && *number != int64Min)
                    m_rowIndex = *number - 1;
            }
            m_nextColumn = 0;
        }
    }

    void end(QByteArrayView qualified) override
    {
        const QByteArrayView name = localName(qualified);
        if (same(name, "c")) {
            m_inCell = false;
            store(cellText());
        } else if (same(name, "v") || same(name, "t")) {
            m_capture = false;
        } else if (same(name, "row")) {
            if (m_rowIndex < int64Max)
                ++m_rowIndex;
        }
    }

    void characters(QByteArrayView text) override
    {
        if (m_capture)
            m_value.append(text.data(), size_t(text.size()));
    }

protected:
    void reset() override
    {
        m_store->resize(m_base);
        *this = SheetParser(*m_shared, *m_store, *m_limits);
    }

private:
    TextSpan cellText()
    {
        switch (m_type) {
        case CellType::shared: {
            // The cell names the string by its index, so that everything showing one string
            // can share one copy of it when the texts are decoded.
            const std::optional<qint64> index = parseInteger(view(m_value));
            if (index && *index >= 0 && *index < qint64(m_shared->size())) {
                if ((*m_shared)[size_t(*index)].length == 0)
                    return {};
                return {quint32(*index), Sheet::sharedText};
            }
            break;
        }
        case CellType::number: {
            // Excel stores every number as a double; a whole one is shown as plain digits
            // ("4.2E1" is 42) as long as a double holds it exactly.
            const std::optional<double> number = parseDouble(view(m_value));
            if (number && *number == std::round(*number) && std::fabs(*number) < 1e15) {
                char digits[24];
                const auto result = std::to_chars(std::begin(digits), std::end(digits),
                                                  qint64(*number));
                return append(*m_store, QByteArrayView(digits, result.ptr - digits));
            }
            break;
        }
        case CellType::boolean:
            return same(view(m_value), "1") ? constant(m_true, "TRUE") : constant(m_false, "FALSE");
        case CellType::other:
            break;
        }
        return append(*m_store, view(m_value));
    }

    TextSpan constant(std::optional<TextSpan> &stored, QByteArrayView text)
    {
        if (!stored)
            stored = append(*m_store, text);
        return *stored;
    }

    void refuse()
    {
        refused = true;
        stop();
    }

    // Keeps a cell's text (a span, or a shared string by index) at the current place; an
    // empty text leaves no trace.
    void store(TextSpan text)
    {
        if (text.length == 0)
            return;
        if (m_rowIndex >= maxRows || m_column >= maxColumns)
            return refuse();
        widestColumn = std::max(widestColumn, m_column);
        if (m_rowIndex < 0)
            return; // rows numbered 0 or less are dropped, though their width counts
        const Sheet::Cell cell{qint32(m_rowIndex), qint32(m_column), text.offset, text.length};
        if (!cells.empty()) {
            Sheet::Cell &last = cells.back();
            if (cell.row == last.row && cell.column == last.column) {
                last = cell;
                return;
            }
            if (cell.row < last.row || (cell.row == last.row && cell.column < last.column))
                inOrder = false;
        }
        // Rows are counted here as they come in order, to stop early; a sheet out of order is
        // counted again once sorted.
        if (cell.row > m_lastDataRow) {
            m_lastDataRow = cell.row;
            if (++m_dataRows > m_limits->dataRows)
                return refuse();
        }
        if (qint64(cells.size()) >= m_limits->filledCells)
            return refuse();
        cells.push_back(cell);
    }

    const std::vector<TextSpan> *m_shared;
    std::string *m_store;
    size_t m_base; // the store's size before this part
    const Limits *m_limits;
    qint64 m_rowIndex = 0;
    qint64 m_nextColumn = 0;
    qint64 m_column = 0;
    CellType m_type = CellType::number;
    std::string m_value;
    bool m_capture = false;
    bool m_inCell = false;
    std::optional<TextSpan> m_true;
    std::optional<TextSpan> m_false;
    qint64 m_lastDataRow = -1;
    qint64 m_dataRows = 0;
};

ConversionError invalidWorkbook(const QString &path)
{
    return ConversionError{
        QCoreApplication::translate("XLSXReader", "%1 doesn’t look like a valid Excel file.")
            .arg(Text::quotedFileName(path))};
}

// Finds the parts of a package by name. The exact name always wins. Failing that, a name
// that differs only in letter case or writes backslashes for slashes is accepted: some
// generators store "xl\workbook.xml" or "xl/SharedStrings.xml" while their relationships
// say "xl/workbook.xml" and "sharedStrings.xml", and Excel opens such files. Without this
// a whole column of names would read as shared-string index digits.
class PartFinder
{
public:
    explicit PartFinder(const ZipReader &package) : m_package(package)
    {
        const QStringList names = package.names();
        for (const QString &name : names) {
            const QString key = loose(name);
            // Of several loose matches, the alphabetically first is taken, so the choice
            // does not depend on the order of the hash.
            const auto existing = m_loose.constFind(key);
            if (existing == m_loose.constEnd() || name < *existing)
                m_loose.insert(key, name);
        }
    }

    // Whether the package has the part, readable or not.
    bool has(const QString &name) const
    {
        return m_package.contains(name) || m_loose.contains(loose(name));
    }

    std::optional<QByteArray> file(const QString &name) const
    {
        if (std::optional<QByteArray> exact = m_package.file(name))
            return exact;
        const auto found = m_loose.constFind(loose(name));
        if (found == m_loose.constEnd() || *found == name)
            return std::nullopt;
        return m_package.file(*found);
    }

private:
    static QString loose(const QString &name)
    {
        QString key = name.toCaseFolded();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return key;
    }

    const ZipReader &m_package;
    QHash<QString, QString> m_loose;
};

// A part of the package: not there (nothing to read, and no error), or its content, or
// unreadable (the read fails).
struct Part
{
    bool present = false;
    std::optional<QByteArray> content;
    bool readable() const { return !present || content.has_value(); }
};

Part part(const PartFinder &parts, const QString &name)
{
    if (!parts.has(name))
        return {};
    return {true, parts.file(name)};
}

// The path of the first sheet's part: the first sheet in workbook order, which need not be
// sheet1.xml (parts keep the number they were created with when sheets are reordered).
// Nothing when the workbook or its relationships cannot be read.
std::optional<QString> firstSheetPath(const PartFinder &parts)
{
    QString path = QStringLiteral("xl/worksheets/sheet1.xml");
    const Part workbook = part(parts, QStringLiteral("xl/workbook.xml"));
    const Part relationships = part(parts, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook.readable() || !relationships.readable())
        return std::nullopt;
    if (!workbook.content || !relationships.content)
        return path;

    FirstSheetParser first;
    if (XmlScanner::parse(*workbook.content, first) == Outcome::malformed)
        return std::nullopt;
    if (!first.id)
        return path;
    RelationshipsParser targets;
    if (XmlScanner::parse(*relationships.content, targets) == Outcome::malformed)
        return std::nullopt;
    const auto target = targets.targets.constFind(*first.id);
    if (target != targets.targets.constEnd()) {
        // Targets are relative to xl/, or absolute within the package.
        path = target->startsWith(QLatin1Char('/')) ? target->mid(1)
                                                    : QStringLiteral("xl/") + *target;
    }
    return path;
}

bool samePlace(const Sheet::Cell &a, const Sheet::Cell &b)
{
    return a.row == b.row && a.column == b.column;
}

// Puts the cells in row order, a later cell at a place replacing an earlier one. Real
// sheets are in order already and skip this.
void sortCells(std::vector<Sheet::Cell> &cells)
{
    std::stable_sort(cells.begin(), cells.end(), [](const Sheet::Cell &a, const Sheet::Cell &b) {
        return a.row < b.row || (a.row == b.row && a.column < b.column);
    });
    auto kept = cells.begin();
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        if (kept != cells.begin() && samePlace(*(kept - 1), *cell))
            *(kept - 1) = *cell;
        else
            *kept++ = *cell;
    }
    cells.erase(kept, cells.end());
}

// Decodes each cell's UTF-8 on its own: a U+FEFF that starts a cell is a character of the
// cell, not a byte order mark to drop (QString::fromUtf8 and a fresh decoder drop it).
QStringDecoder cellDecoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

// Appends the UTF-8 text to `out`, which has room for it (a UTF-8 text never takes more
// UTF-16 units than bytes); gives the end of what was written.
QChar *decode(QByteArrayView text, QChar *out, QStringDecoder &decoder)
{
    qsizetype i = 0;
    for (; i < text.size() && uchar(text[i]) < 0x80; ++i)
        *out++ = QChar(uchar(text[i]));
    if (i < text.size())
        out = decoder.appendToBuffer(out, text.sliced(i));
    return out;
}

} // namespace

void Sheet::forEachRow(const RowSink &sink) const
{
    RowReader reader(*this);
    for (qsizetype row = 0; row < m_rowCount; ++row) {
        if (!sink(reader.row(row)))
            return;
    }
}

Sheet::RowReader::RowReader(const Sheet &sheet)
    : m_sheet(sheet)
    , m_cell(sheet.m_cells.cbegin())
    , m_decoder(cellDecoder())
{
}

Sheet::Row Sheet::RowReader::row(qsizetype index)
{
    const std::vector<Cell> &cells = m_sheet.m_cells;
    if (m_cell != cells.cbegin() && (m_cell - 1)->row >= index) {
        // Not the next row in turn: found by its place.
        m_cell = std::lower_bound(cells.cbegin(), cells.cend(), index,
                                  [](const Cell &cell, qsizetype row) { return cell.row < row; });
    }
    while (m_cell != cells.cend() && m_cell->row < index)
        ++m_cell; // rows passed over
    if (m_cell == cells.cend() || m_cell->row != index)
        return Row();

    auto rowEnd = m_cell;
    qsizetype bytes = 0;
    for (; rowEnd != cells.cend() && rowEnd->row == index; ++rowEnd)
        bytes += m_sheet.text(*rowEnd).length;
    if (m_buffer.size() < bytes)
        m_buffer.resize(bytes);
    m_texts.assign(size_t((rowEnd - 1)->column) + 1, QStringView());
    QChar *out = m_buffer.data();
    for (; m_cell != rowEnd; ++m_cell) {
        QChar *start = out;
        const Span span = m_sheet.text(*m_cell);
        out = decode(QByteArrayView(m_sheet.m_texts.data() + span.offset, span.length), out,
                     m_decoder);
        m_texts[size_t(m_cell->column)] = QStringView(start, out - start);
    }
    return m_texts;
}

Table Sheet::table() const
{
    if (m_rowCount == 0)
        return {};
    QStringDecoder decoder = cellDecoder();
    const auto decoded = [this, &decoder](Span span) {
        return QString(decoder(QByteArrayView(m_texts.data() + span.offset, span.length)));
    };
    // Cells showing one shared string share one QString (as a rule a shared string is shown
    // several times: names, cities, states). Only when there are fewer cells than strings
    // is each decoded where it is shown.
    std::vector<QString> shared(m_shared.size() <= m_cells.size() ? m_shared.size() : 0);
    // Rows without a text share one list of empty texts.
    Table table(m_rowCount, QStringList(m_columnCount));
    QStringList *row = nullptr;
    qint32 rowIndex = -1;
    for (const Cell &cell : m_cells) {
        if (cell.row != rowIndex) {
            rowIndex = cell.row;
            row = &table[rowIndex];
        }
        QString &target = (*row)[cell.column];
        if (cell.length != sharedText) {
            target = decoded({cell.offset, cell.length});
        } else if (shared.empty()) {
            target = decoded(m_shared[cell.offset]);
        } else {
            QString &copy = shared[cell.offset];
            if (copy.isNull())
                copy = decoded(m_shared[cell.offset]);
            target = copy;
        }
    }
    return table;
}

namespace {

// What `read` gives for the bytes of the file at `path`; a file that cannot be read is no
// workbook.
template <typename T>
Result<T> fromFile(const QString &path, const Limits &limits,
                   Result<T> (*read)(const QByteArray &, const QString &, const Limits &))
{
    const std::optional<QByteArray> bytes = ContactFile::read(path);
    if (!bytes)
        return invalidWorkbook(path);
    return read(*bytes, path, limits);
}

} // namespace

Result<Sheet> sheet(const QString &path, const Limits &limits)
{
    return fromFile<Sheet>(path, limits, sheet);
}

Result<Sheet> sheet(const QByteArray &bytes, const QString &path, const Limits &limits)
{
    const std::optional<ZipReader> package = ZipReader::open(bytes);
    if (!package)
        return invalidWorkbook(path);
    const PartFinder parts(*package);

    Sheet result;
    std::vector<TextSpan> sharedStrings;
    {
        const Part strings = part(parts, QStringLiteral("xl/sharedStrings.xml"));
        if (!strings.readable())
            return invalidWorkbook(path);
        if (strings.content) {
            // The texts are shorter than their markup: room made once rather than doubled
            // (and copied) step by step; what is not used is never touched.
            result.m_texts.reserve(size_t(strings.content->size()));
            SharedStringsParser parser(result.m_texts, limits.sharedStrings);
            if (XmlScanner::parse(*strings.content, parser) != Outcome::complete)
                return invalidWorkbook(path);
            sharedStrings = std::move(parser.strings);
        }
    }

    const std::optional<QString> sheetPath = firstSheetPath(parts);
    if (!sheetPath)
        return invalidWorkbook(path);
    std::vector<Sheet::Cell> cells;
    qint64 widestColumn = -1;
    {
        const std::optional<QByteArray> xml = parts.file(*sheetPath);
        if (!xml)
            return invalidWorkbook(path);
        SheetParser parser(sharedStrings, result.m_texts, limits);
        if (XmlScanner::parse(*xml, parser) != Outcome::complete || parser.refused)
            return invalidWorkbook(path);
        if (!parser.inOrder)
            sortCells(parser.cells);
        cells = std::move(parser.cells);
        widestColumn = parser.widestColumn;
    }

    qint64 dataRows = 0;
    qint64 positions = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i + 1 == cells.size() || cells[i + 1].row != cells[i].row) {
            ++dataRows;
            positions += cells[i].column + 1;
        }
    }
    if (dataRows > limits.dataRows || positions > limits.rowPositions)
        return invalidWorkbook(path);

    result.m_rowCount = cells.empty() ? 0 : cells.back().row + 1;
    result.m_columnCount = cells.empty() ? 0 : widestColumn + 1;
    result.m_dataRowCount = dataRows;
    result.m_cells = std::move(cells);
    result.m_shared = std::move(sharedStrings);
    return result;
}

Result<Table> firstSheet(const QString &path, const Limits &limits)
{
    return fromFile<Table>(path, limits, firstSheet);
}

Result<Table> firstSheet(const QByteArray &bytes, const QString &path, const Limits &limits)
{
    const Result<Sheet> cells = tableSheet(bytes, path, limits);
    if (!cells)
        return cells.error();
    return cells->table();
}

Result<Sheet> tableSheet(const QString &path, const Limits &limits)
{
    return fromFile<Sheet>(path, limits, tableSheet);
}

Result<Sheet> tableSheet(const QByteArray &bytes, const QString &path, const Limits &limits)
{
    Result<Sheet> cells = sheet(bytes, path, limits);
    if (cells && qint64(cells->dataRowCount()) * cells->columnCount() > limits.tableCells)
        return invalidWorkbook(path);
    return cells;
}

} // namespace XLSXReader
