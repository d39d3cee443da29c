// SPDX-License-Identifier: MIT
#include "contacts/XLSXReader.h"

#include "contacts/ContactFile.h"
#include "contacts/ZipReader.h"
#include "core/Text.h"

#include <QHash>

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

// An .xlsx file is a ZIP package of XML parts (ECMA-376 / ISO 29500, SpreadsheetML). Only
// four parts matter here: the shared string table, the workbook (for the first sheet's
// relationship id), the workbook's relationships (id to part path) and that worksheet.
//
// Each part is read with expat, event by event, by a small delegate that keeps only what
// it needs. Namespace processing is off and element names are compared without their
// prefix, because real files use "x:" (generated .NET workbooks), "ns:" or none at all
// for the same elements. Attribute names are compared as written.
//
// Parsing is forgiving: malformed XML simply ends a part early, and whatever the delegate
// gathered up to there is used. CDATA sections need no handler of their own: expat hands
// their text to the character handler like any other text, which is what a cell value
// written as <v><![CDATA[42]]></v> means. Expat's defences against entity expansion
// ("billion laughs") stay on, and no external entity or DTD is ever loaded: expat has no
// way of fetching one unless it is given a handler, and it is given none.

namespace XLSXReader {

namespace {

using Attributes = const XML_Char **;

constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

// The last non-empty piece of a qualified name split at ":" ("x:row" gives "row"), or the
// name itself when every piece is empty.
QByteArrayView localName(const XML_Char *name)
{
    const QByteArrayView whole(name);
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

const XML_Char *attribute(Attributes attributes, const char *name)
{
    for (Attributes a = attributes; a[0]; a += 2) {
        if (qstrcmp(a[0], name) == 0)
            return a[1];
    }
    return nullptr;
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
std::optional<qint64> referenceColumn(const XML_Char *reference)
{
    qint64 number = 0;
    bool any = false;
    for (const XML_Char *c = reference; *c; ++c) {
        int letter = 0;
        if (*c >= 'A' && *c <= 'Z')
            letter = *c - 'A' + 1;
        else if (*c >= 'a' && *c <= 'z')
            letter = *c - 'a' + 1;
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

// Runs one expat parse of `xml` over a delegate, which has start(name, attributes) and
// may have end(name) and characters(text, length). A delegate ends the parse early
// through stop().
template <typename Delegate>
void parse(const QByteArray &xml, Delegate &delegate)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return;
    delegate.parser = parser;
    XML_SetUserData(parser, &delegate);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetStartElementHandler(parser, [](void *data, const XML_Char *name, Attributes attributes) {
        static_cast<Delegate *>(data)->start(name, attributes);
    });
    if constexpr (requires { delegate.end(""); }) {
        XML_SetEndElementHandler(parser, [](void *data, const XML_Char *name) {
            static_cast<Delegate *>(data)->end(name);
        });
    }
    if constexpr (requires { delegate.characters("", 0); }) {
        XML_SetCharacterDataHandler(parser, [](void *data, const XML_Char *text, int length) {
            static_cast<Delegate *>(data)->characters(text, length);
        });
    }
    // XML_Parse takes an int length; a stored part may be larger than that.
    constexpr qsizetype chunk = qsizetype(1) << 24;
    qsizetype at = 0;
    do {
        const int length = int(std::min(xml.size() - at, chunk));
        const bool last = at + length >= xml.size();
        if (XML_Parse(parser, xml.constData() + at, length, last) != XML_STATUS_OK)
            break;
        at += length;
    } while (at < xml.size());
    XML_ParserFree(parser);
}

struct Delegate
{
    XML_Parser parser = nullptr;
    bool stopped = false;

    // Expat may still deliver an event or two after being stopped; `stopped` lets a
    // delegate ignore them.
    void stop()
    {
        stopped = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

// xl/sharedStrings.xml: the texts of the <si> elements in order. The <t> runs of one <si>
// (plain or rich text) are joined without separator; <t> inside a phonetic run (<rPh>,
// the katakana reading over Japanese text) is left out.
struct SharedStringsParser : Delegate
{
    QStringList strings;
    QByteArray current;
    bool inText = false;
    qint64 phoneticDepth = 0;

    void start(const XML_Char *qualified, Attributes)
    {
        const QByteArrayView name = localName(qualified);
        if (name == "si")
            current.clear();
        else if (name == "rPh")
            ++phoneticDepth;
        else if (name == "t")
            inText = phoneticDepth == 0;
    }

    void end(const XML_Char *qualified)
    {
        const QByteArrayView name = localName(qualified);
        if (name == "rPh")
            --phoneticDepth;
        else if (name == "t")
            inText = false;
        else if (name == "si")
            strings.append(QString::fromUtf8(current));
    }

    void characters(const XML_Char *text, int length)
    {
        if (inText)
            current.append(text, length);
    }
};

// xl/workbook.xml: the relationship id of the first <sheet> in document order, from its
// attribute whose name ends with ":id" (normally "r:id", but the prefix is the writer's
// choice: "ns:id" has been seen).
struct FirstSheetParser : Delegate
{
    std::optional<QString> id;

    void start(const XML_Char *qualified, Attributes attributes)
    {
        if (stopped || localName(qualified) != "sheet")
            return;
        for (Attributes a = attributes; a[0]; a += 2) {
            if (QByteArrayView(a[0]).endsWith(":id")) {
                id = QString::fromUtf8(a[1]);
                break;
            }
        }
        stop();
    }
};

// xl/_rels/workbook.xml.rels: relationship id to target path, the later of two equal ids
// winning. The relationship type is not examined.
struct RelationshipsParser : Delegate
{
    QHash<QString, QString> targets;

    void start(const XML_Char *qualified, Attributes attributes)
    {
        if (localName(qualified) != "Relationship")
            return;
        const XML_Char *id = attribute(attributes, "Id");
        const XML_Char *target = attribute(attributes, "Target");
        if (id && target)
            targets.insert(QString::fromUtf8(id), QString::fromUtf8(target));
    }
};

struct Cell
{
    qint64 row = 0;
    qint64 column = 0;
    QString text;
};

// The worksheet: every non-empty cell text with its 0-based row and column. Rows and
// cells may lack their "r" attribute (generated workbooks leave them all out); they then
// follow the row or cell before them.
struct SheetParser : Delegate
{
    explicit SheetParser(const QStringList &table) : sharedStrings(table) {}

    const QStringList &sharedStrings;
    std::vector<Cell> cells; // in document order; a later cell at the same place wins
    qint64 rowIndex = 0;
    qint64 nextColumn = 0;
    qint64 column = 0;
    QByteArray cellType;
    QByteArray value;
    bool capture = false;
    bool inCell = false;

    void start(const XML_Char *qualified, Attributes attributes)
    {
        const QByteArrayView name = localName(qualified);
        if (name == "row") {
            if (const XML_Char *r = attribute(attributes, "r")) {
                const std::optional<qint64> number = parseInteger(r);
                if (number && *number != int64Min)
                    rowIndex = *number - 1;
            }
            nextColumn = 0;
        } else if (name == "c") {
            inCell = true;
            const XML_Char *type = attribute(attributes, "t");
            cellType = type ? QByteArray(type) : QByteArray();
            value.clear();
            const XML_Char *reference = attribute(attributes, "r");
            column = reference ? referenceColumn(reference).value_or(nextColumn) : nextColumn;
            nextColumn = column < int64Max ? column + 1 : column;
        } else if (name == "v" || name == "t") {
            if (inCell)
                capture = true;
        }
    }

    void end(const XML_Char *qualified)
    {
        const QByteArrayView name = localName(qualified);
        if (name == "row") {
            if (rowIndex < int64Max)
                ++rowIndex;
        } else if (name == "v" || name == "t") {
            capture = false;
        } else if (name == "c") {
            inCell = false;
            QString text = cellText();
            if (!text.isEmpty())
                cells.push_back({rowIndex, column, std::move(text)});
        }
    }

    void characters(const XML_Char *text, int length)
    {
        if (capture)
            value.append(text, length);
    }

    QString cellText() const
    {
        if (cellType == "s") {
            const std::optional<qint64> index = parseInteger(value);
            if (index && *index >= 0 && *index < sharedStrings.size())
                return sharedStrings.at(*index);
        } else if (cellType.isEmpty() || cellType == "n") {
            // Excel stores every number as a double; a whole one is shown as plain digits
            // ("4.2E1" is 42) as long as a double holds it exactly.
            const std::optional<double> number = parseDouble(value);
            if (number && *number == std::round(*number) && std::fabs(*number) < 1e15)
                return QString::number(qint64(*number));
        } else if (cellType == "b") {
            return value == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        }
        return QString::fromUtf8(value);
    }
};

// The rectangle from row 0 and column 0 to the furthest cell, or nothing when it would
// hold more than maxCells texts. Cells in rows below 0 ("r" of 0 or less) are dropped,
// though their columns still count towards the width.
std::optional<Table> buildTable(const std::vector<Cell> &cells)
{
    qint64 lastRow = -1;
    qint64 lastColumn = -1;
    for (const Cell &cell : cells) {
        lastRow = std::max(lastRow, cell.row);
        lastColumn = std::max(lastColumn, cell.column);
    }
    if (lastRow < 0)
        return Table();
    if (lastRow >= maxCells || lastColumn >= maxCells
        || lastRow + 1 > maxCells / (lastColumn + 1))
        return std::nullopt;

    // Rows without cells share one list of empty texts until written to.
    Table table(lastRow + 1, QStringList(lastColumn + 1));
    for (const Cell &cell : cells) {
        if (cell.row >= 0)
            table[cell.row][cell.column] = cell.text;
    }
    return table;
}

ConversionError invalidWorkbook(const QString &path)
{
    return ConversionError{Text::quotedFileName(path)
                           + QStringLiteral(" doesn\u2019t look like a valid Excel file.")};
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

} // namespace

Result<Table> firstSheet(const QString &path)
{
    const std::optional<QByteArray> bytes = ContactFile::read(path);
    if (!bytes)
        return invalidWorkbook(path);
    return firstSheet(*bytes, path);
}

Result<Table> firstSheet(const QByteArray &bytes, const QString &path)
{
    const std::optional<ZipReader> package = ZipReader::open(bytes);
    if (!package)
        return invalidWorkbook(path);

    const PartFinder parts(*package);

    SharedStringsParser sharedStrings;
    if (const std::optional<QByteArray> part = parts.file(QStringLiteral("xl/sharedStrings.xml")))
        parse(*part, sharedStrings);

    // The first sheet in workbook order, which need not be sheet1.xml: parts keep the
    // number they were created with when sheets are reordered.
    QString sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");
    const std::optional<QByteArray> workbook = parts.file(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> relationships =
        parts.file(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (workbook && relationships) {
        FirstSheetParser first;
        parse(*workbook, first);
        if (first.id) {
            RelationshipsParser targets;
            parse(*relationships, targets);
            const auto target = targets.targets.constFind(*first.id);
            if (target != targets.targets.constEnd()) {
                // Targets are relative to xl/, or absolute within the package.
                sheetPath = target->startsWith(QLatin1Char('/')) ? target->mid(1)
                                                                 : QStringLiteral("xl/") + *target;
            }
        }
    }

    const std::optional<QByteArray> sheet = parts.file(sheetPath);
    if (!sheet)
        return invalidWorkbook(path);
    SheetParser cells(sharedStrings.strings);
    parse(*sheet, cells);

    std::optional<Table> table = buildTable(cells.cells);
    if (!table)
        return invalidWorkbook(path);
    return std::move(*table);
}

} // namespace XLSXReader
