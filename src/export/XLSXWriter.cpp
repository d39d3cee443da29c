// SPDX-License-Identifier: MIT
#include "export/XLSXWriter.h"

#include "core/Text.h"
#include "export/OfficeXml.h"
#include "export/StoredZip.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace XLSXWriter {

namespace {

using OfficeXml::declaration;
using OfficeXml::escape;

// The ECMA-376 (transitional) namespace of SpreadsheetML.
const QString mainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// Cell formats of the style sheet below.
constexpr int dataFormat = 0;
constexpr int headingFormat = 1;
constexpr int wrapFormat = 2;

// Excel refuses longer sheet names; counted in user-perceived characters.
constexpr qsizetype sheetNameLength = 31;

QByteArray contentTypes()
{
    const auto part = [](const char *name, const char *type) {
        return OfficeXml::ContentType{QString::fromLatin1(name),
                                      QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.")
                                          + QString::fromLatin1(type) + QStringLiteral("+xml")};
    };
    return OfficeXml::contentTypesPart({}, {part("/xl/workbook.xml", "sheet.main"),
                                            part("/xl/worksheets/sheet1.xml", "worksheet"),
                                            part("/xl/styles.xml", "styles"),
                                            part("/xl/sharedStrings.xml", "sharedStrings")});
}

QByteArray packageRelationships()
{
    return OfficeXml::relationshipsPart(
        {{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}});
}

QByteArray workbookRelationships()
{
    return OfficeXml::relationshipsPart(
        {{QStringLiteral("rId1"), QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
         {QStringLiteral("rId2"), QStringLiteral("styles"), QStringLiteral("styles.xml")},
         {QStringLiteral("rId3"), QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml")}});
}

// Every cell uses number format 49, the built-in text format, so Excel shows each cell
// exactly as written (postal codes keep their leading zeros).
QString styles()
{
    return declaration + QStringLiteral("<styleSheet xmlns=\"") + mainNamespace
        + QStringLiteral("\">"
                         "<fonts count=\"2\">"
                         "<font><sz val=\"12\"/><name val=\"Helvetica Neue\"/></font>"
                         "<font><b/><sz val=\"12\"/><name val=\"Helvetica Neue\"/></font>"
                         "</fonts>"
                         "<fills count=\"2\">"
                         "<fill><patternFill patternType=\"none\"/></fill>"
                         "<fill><patternFill patternType=\"gray125\"/></fill>"
                         "</fills>"
                         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                         "<cellXfs count=\"3\">"
                         "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                         "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
                         "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyAlignment=\"1\">"
                         "<alignment wrapText=\"1\" vertical=\"top\"/></xf>"
                         "</cellXfs>"
                         "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                         "</styleSheet>");
}

QString rootAttributes()
{
    return QStringLiteral(" xmlns=\"") + mainNamespace + QStringLiteral("\" xmlns:r=\"")
        + QLatin1StringView(OfficeXml::relationshipsNamespace) + QStringLiteral("\">");
}

// The shortest decimal that reads back as the same double, never in exponent form, with
// ".0" on whole numbers (26 → "26.0", 12.5 → "12.5").
QString decimal(double value)
{
    char buffer[400]; // fixed notation of the largest double needs 309 digits
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::fixed);
    QString text = error == std::errc() ? QString::fromLatin1(buffer, end - buffer)
                                        : QString::number(value);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

// A part written straight into the archive's room for it, a chunk at a time: no copy of
// the part is made on the way.
class PartStream
{
public:
    explicit PartStream(StoredZip &zip)
        : m_zip(zip)
    {
        next(0);
    }

    // Room for `n` more bytes at the returned position; advance() by what was used.
    char *room(qsizetype n)
    {
        if (m_end - m_at < n)
            next(n);
        return m_at;
    }
    void advance(char *to) { m_at = to; }

    void append(QByteArrayView bytes)
    {
        char *at = room(bytes.size());
        if (!bytes.isEmpty())
            std::memcpy(at, bytes.data(), size_t(bytes.size()));
        m_at = at + bytes.size();
    }

    // Hands over what was written last; nothing more is written through this stream.
    void close() { m_zip.wrote(m_at); }

private:
    static constexpr qsizetype chunk = qsizetype(1) << 20;

    void next(qsizetype n)
    {
        if (m_at)
            m_zip.wrote(m_at);
        const qsizetype size = std::max(n, chunk);
        m_at = m_zip.room(size);
        m_end = m_at + size;
    }

    StoredZip &m_zip;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

char *put(char *at, const char *text, qsizetype length)
{
    std::memcpy(at, text, size_t(length));
    return at + length;
}

template <std::size_t N>
char *put(char *at, const char (&literal)[N])
{
    return put(at, literal, qsizetype(N - 1));
}

char *putNumber(char *at, qint64 value)
{
    return std::to_chars(at, at + 20, value).ptr;
}

// Copies of texts that must outlive the rows they came from, in blocks that never move.
class TextCopies
{
public:
    const char16_t *copy(QStringView text)
    {
        const size_t n = size_t(text.size());
        if (n > m_left) {
            const size_t size = std::max(n, blockSize);
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
            m_at = m_blocks.back().get();
            m_left = size;
        }
        char16_t *const copied = m_at;
        std::copy(text.utf16(), text.utf16() + n, copied);
        m_at += n;
        m_left -= n;
        return copied;
    }

private:
    static constexpr size_t blockSize = size_t(1) << 16;

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t *m_at = nullptr;
    size_t m_left = 0;
};

// The strings of all text cells, each distinct text once, in order of first use. A text is
// kept as the view the rows gave when their views last, else as a copy of its own. An
// open-address table of (hash, index) pairs keeps a look-up to one or two cache lines.
class SharedStrings
{
public:
    // The table starts small and doubles: most cells repeat a text (a city, a state), so
    // the distinct texts are far fewer than the cells, and a small table stays in the cache.
    explicit SharedStrings(bool viewsLast)
        : m_slots(size_t(1) << 16)
        , m_viewsLast(viewsLast)
    {
    }

    // A multiply-and-fold hash over the text's bytes, eight at a time.
    static std::uint64_t hashOf(QStringView text)
    {
        constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
        const auto *bytes = reinterpret_cast<const unsigned char *>(text.utf16());
        size_t n = size_t(text.size()) * 2;
        std::uint64_t h = n * k;
        for (; n >= 8; n -= 8, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            h = (h ^ word) * k;
            h ^= h >> 29;
        }
        if (n > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, n);
            h = (h ^ word) * k;
            h ^= h >> 29;
        }
        h *= k;
        return h ^ (h >> 32);
    }

    // Asks the processor for the slot of `hash` ahead of the look-up: a row's cells are
    // hashed first and looked up after, so their cache misses overlap.
    void prefetch(std::uint64_t hash) const
    {
        __builtin_prefetch(&m_slots[size_t(hash) & (m_slots.size() - 1)]);
    }

    // The index of `text`, whose hashOf() is `hash`; a new text is added.
    qsizetype indexOf(QStringView text, std::uint64_t hash)
    {
        ++m_count;
        const std::uint32_t tag = std::uint32_t(hash >> 32) | 1u; // 0 marks a free slot
        const size_t mask = m_slots.size() - 1;
        size_t at = size_t(hash) & mask;
        for (;; at = (at + 1) & mask) {
            const Slot slot = m_slots[at];
            if (slot.tag == 0)
                break;
            if (slot.tag == tag && m_texts[slot.index].view() == text)
                return qsizetype(slot.index);
        }

        const std::uint32_t index = std::uint32_t(m_texts.size());
        const char16_t *chars = m_viewsLast ? text.utf16() : m_copies.copy(text);
        m_texts.push_back({chars, text.size(), hash});
        m_slots[at] = Slot{tag, index};
        if (m_texts.size() * 2 > m_slots.size())
            grow();
        return qsizetype(index);
    }

    // Adds the part to `zip`, written straight into the archive.
    void addTo(StoredZip &zip, StoredZip::Method method)
    {
        if (!zip.begin(QStringLiteral("xl/sharedStrings.xml"), method))
            return;
        PartStream out(zip);
        out.append(QByteArray(declaration) + "<sst xmlns=\"" + mainNamespace.toUtf8() + "\" count=\""
                   + QByteArray::number(m_count) + "\" uniqueCount=\""
                   + QByteArray::number(qsizetype(m_texts.size())) + "\">");
        static constexpr char open[] = "<si><t xml:space=\"preserve\">";
        static constexpr char close[] = "</t></si>";
        for (const Text &text : m_texts) {
            char *p = out.room(qsizetype(sizeof open + sizeof close) + 6 * text.length);
            p = put(p, open);
            p = OfficeXml::putEscaped(p, text.view());
            p = put(p, close);
            out.advance(p);
        }
        out.append("</sst>");
        out.close();
        zip.end();
    }

private:
    struct Slot
    {
        std::uint32_t tag = 0;
        std::uint32_t index = 0;
    };
    struct Text
    {
        const char16_t *chars = nullptr;
        qsizetype length = 0;
        std::uint64_t hash = 0; // hashOf(), kept for growing the table

        QStringView view() const { return QStringView(chars, length); }
    };

    // Twice the slots, every text placed again from its kept hash.
    void grow()
    {
        m_slots.assign(m_slots.size() * 2, Slot{});
        const size_t mask = m_slots.size() - 1;
        for (size_t i = 0; i < m_texts.size(); ++i) {
            size_t at = size_t(m_texts[i].hash) & mask;
            while (m_slots[at].tag != 0)
                at = (at + 1) & mask;
            m_slots[at] = Slot{std::uint32_t(m_texts[i].hash >> 32) | 1u, std::uint32_t(i)};
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Text> m_texts;
    TextCopies m_copies;
    const bool m_viewsLast;
    qsizetype m_count = 0;
};

// What a column's cells need in the sheet: its letters and the cell format of its data.
struct Column
{
    QByteArray name;
    char dataFormat = '0';
};

template <typename CellAt>
void writeRow(PartStream &out, qsizetype r, qsizetype cellCount, const CellAt &cellAt, bool heading,
              std::vector<Column> &columns, const QSet<qint64> &wrapColumns,
              SharedStrings &strings)
{
    char number[24];
    const qsizetype digits = putNumber(number, r) - number;
    char *p = out.room(64);
    p = put(p, "<row r=\"");
    p = put(p, number, digits);
    p = put(p, "\">");
    out.advance(p);
    // A batch of cells is hashed first and looked up after (see SharedStrings::prefetch).
    constexpr qsizetype batch = 32;
    QStringView texts[batch];
    std::uint64_t hashes[batch] = {};
    for (qsizetype first = 0; first < cellCount; first += batch) {
        const qsizetype n = std::min(batch, cellCount - first);
        for (qsizetype k = 0; k < n; ++k) {
            texts[k] = cellAt(first + k);
            if (!texts[k].isEmpty()) {
                hashes[k] = SharedStrings::hashOf(texts[k]);
                strings.prefetch(hashes[k]);
            }
        }
        for (qsizetype k = 0; k < n; ++k) {
            if (texts[k].isEmpty())
                continue;
            const qsizetype c = first + k;
            while (qsizetype(columns.size()) <= c) {
                const qsizetype index = qsizetype(columns.size());
                columns.push_back({columnName(index).toLatin1(),
                                   wrapColumns.contains(index) ? char('0' + wrapFormat)
                                                               : char('0' + dataFormat)});
            }
            const Column &column = columns[size_t(c)];
            const qsizetype index = strings.indexOf(texts[k], hashes[k]);
            p = out.room(128);
            p = put(p, "<c r=\"");
            p = put(p, column.name.constData(), column.name.size());
            p = put(p, number, digits);
            p = put(p, "\" t=\"s\" s=\"");
            *p++ = heading ? char('0' + headingFormat) : column.dataFormat;
            p = put(p, "\"><v>");
            p = putNumber(p, index);
            p = put(p, "</v></c>");
            out.advance(p);
        }
    }
    out.append("</row>");
}

} // namespace

QByteArray make(const QStringList &headers, const Rows &rows, const Sheet &sheet)
{
    const qsizetype rowCount = rows.count();
    const QByteArray lastColumn = columnName(std::max<qsizetype>(headers.size() - 1, 0)).toLatin1();
    const QByteArray lastRow = QByteArray::number(rowCount + 1);
    const QByteArray ref = "A1:" + lastColumn + lastRow;

    StoredZip zip(sheet.date);
    zip.add(QStringLiteral("[Content_Types].xml"), contentTypes());
    zip.add(QStringLiteral("_rels/.rels"), packageRelationships());

    // In a formula a quoted sheet name doubles its apostrophes ('O''Brien'!$A$1).
    const QString name = escape(Text::leftGraphemes(sheet.name, sheetNameLength));
    QString quotedName = name;
    quotedName.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString workbook = declaration + QStringLiteral("<workbook") + rootAttributes()
        + QStringLiteral("<sheets><sheet name=\"") + name
        + QStringLiteral("\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                         "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">'")
        + quotedName + QStringLiteral("'!$A$1:$") + QString::fromLatin1(lastColumn) + QLatin1Char('$')
        + QString::fromLatin1(lastRow) + QStringLiteral("</definedName></definedNames></workbook>");
    zip.add(QStringLiteral("xl/workbook.xml"), workbook);
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships());

    SharedStrings strings(rows.viewsLast());
    std::vector<Column> columns;
    if (zip.begin(QStringLiteral("xl/worksheets/sheet1.xml"), sheet.method)) {
        PartStream out(zip);
        QByteArray head = declaration;
        head += "<worksheet" + rootAttributes().toUtf8() + "<dimension ref=\"" + ref + "\"/>"
            "<sheetViews><sheetView workbookViewId=\"0\">"
            "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
            "</sheetView></sheetViews>"
            "<sheetFormatPr defaultRowHeight=\"16\"/>"
            "<cols>";
        for (qsizetype i = 0; i < sheet.columnWidths.size(); ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            head += "<col min=\"" + n + "\" max=\"" + n + "\" width=\""
                + decimal(sheet.columnWidths.at(i)).toLatin1() + "\" customWidth=\"1\"/>";
        }
        head += "</cols><sheetData>";
        out.append(head);
        writeRow(out, 1, headers.size(), [&](qsizetype c) { return QStringView(headers.at(c)); },
                 true, columns, sheet.wrapColumns, strings);
        constexpr qsizetype ahead = 4;
        for (qsizetype i = 0; i < std::min(ahead, rowCount); ++i)
            rows.prefetch(i);
        for (qsizetype i = 0; i < rowCount; ++i) {
            if (i + ahead < rowCount)
                rows.prefetch(i + ahead);
            writeRow(out, i + 2, rows.cellCount(i), [&](qsizetype c) { return rows.cell(i, c); },
                     false, columns, sheet.wrapColumns, strings);
        }
        out.append("</sheetData><autoFilter ref=\"" + ref + "\"/></worksheet>");
        out.close();
        zip.end();
    }

    zip.add(QStringLiteral("xl/styles.xml"), styles());
    strings.addTo(zip, sheet.method);
    return zip.take();
}

QByteArray make(const QStringList &headers, const QList<QStringList> &rows,
                const QList<double> &columnWidths, const QSet<qint64> &wrapColumns,
                const QString &sheetName, const QDateTime &date)
{
    class Lists : public Rows
    {
    public:
        explicit Lists(const QList<QStringList> &rows)
            : m_rows(rows)
        {
        }
        bool viewsLast() const override { return true; }
        qsizetype count() const override { return m_rows.size(); }
        qsizetype cellCount(qsizetype row) const override { return m_rows.at(row).size(); }
        QStringView cell(qsizetype row, qsizetype column) const override
        {
            return m_rows.at(row).at(column);
        }

    private:
        const QList<QStringList> &m_rows;
    };
    return make(headers, Lists(rows),
                Sheet{columnWidths, wrapColumns, sheetName, date, StoredZip::Method::stored});
}

QString columnName(qint64 index)
{
    QString name;
    for (qint64 n = index + 1; n > 0; n /= 26) {
        --n;
        name.prepend(QChar(u'A' + char16_t(n % 26)));
    }
    return name;
}

} // namespace XLSXWriter
