// SPDX-License-Identifier: MIT
#include "export/XLSXWriter.h"

#include "core/Text.h"
#include "export/OfficeXml.h"
#include "export/StoredZip.h"

#include <QHash>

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

// The strings of all text cells, each distinct text once, in order of first use.
class SharedStrings
{
public:
    qsizetype indexOf(const QString &text)
    {
        ++m_count;
        const auto found = m_index.constFind(text);
        if (found != m_index.constEnd())
            return *found;
        const qsizetype index = m_texts.size();
        m_texts.append(text);
        m_index.insert(text, index);
        return index;
    }

    QString part() const
    {
        QString xml = declaration + QStringLiteral("<sst xmlns=\"") + mainNamespace
            + QStringLiteral("\" count=\"") + QString::number(m_count)
            + QStringLiteral("\" uniqueCount=\"") + QString::number(m_texts.size())
            + QStringLiteral("\">");
        for (const QString &text : m_texts)
            xml += QStringLiteral("<si><t xml:space=\"preserve\">") + escape(text)
                + QStringLiteral("</t></si>");
        xml += QStringLiteral("</sst>");
        return xml;
    }

private:
    QStringList m_texts;
    QHash<QString, qsizetype> m_index;
    qsizetype m_count = 0;
};

void appendRow(QString &xml, const QStringList &cells, qsizetype r, bool heading,
               const QSet<qint64> &wrapColumns, SharedStrings &strings)
{
    const QString number = QString::number(r);
    xml += QStringLiteral("<row r=\"") + number + QStringLiteral("\">");
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const QString &text = cells.at(c);
        if (text.isEmpty())
            continue;
        const int format = heading ? headingFormat
                                   : (wrapColumns.contains(c) ? wrapFormat : dataFormat);
        xml += QStringLiteral("<c r=\"") + columnName(c) + number + QStringLiteral("\" t=\"s\" s=\"")
            + QString::number(format) + QStringLiteral("\"><v>")
            + QString::number(strings.indexOf(text)) + QStringLiteral("</v></c>");
    }
    xml += QStringLiteral("</row>");
}

} // namespace

QByteArray make(const QStringList &headers, const QList<QStringList> &rows,
                const QList<double> &columnWidths, const QSet<qint64> &wrapColumns,
                const QString &sheetName, const QDateTime &date)
{
    const QString lastColumn = columnName(std::max<qsizetype>(headers.size() - 1, 0));
    const QString lastRow = QString::number(rows.size() + 1);
    const QString ref = QStringLiteral("A1:") + lastColumn + lastRow;

    SharedStrings strings;
    QString sheet = declaration + QStringLiteral("<worksheet") + rootAttributes()
        + QStringLiteral("<dimension ref=\"") + ref + QStringLiteral("\"/>")
        + QStringLiteral("<sheetViews><sheetView workbookViewId=\"0\">"
                         "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                         "</sheetView></sheetViews>"
                         "<sheetFormatPr defaultRowHeight=\"16\"/>"
                         "<cols>");
    for (qsizetype i = 0; i < columnWidths.size(); ++i) {
        const QString n = QString::number(i + 1);
        sheet += QStringLiteral("<col min=\"") + n + QStringLiteral("\" max=\"") + n
            + QStringLiteral("\" width=\"") + decimal(columnWidths.at(i))
            + QStringLiteral("\" customWidth=\"1\"/>");
    }
    sheet += QStringLiteral("</cols><sheetData>");
    appendRow(sheet, headers, 1, true, wrapColumns, strings);
    for (qsizetype i = 0; i < rows.size(); ++i)
        appendRow(sheet, rows.at(i), i + 2, false, wrapColumns, strings);
    sheet += QStringLiteral("</sheetData><autoFilter ref=\"") + ref
        + QStringLiteral("\"/></worksheet>");

    // In a formula a quoted sheet name doubles its apostrophes ('O''Brien'!$A$1).
    const QString name = escape(Text::leftGraphemes(sheetName, sheetNameLength));
    QString quotedName = name;
    quotedName.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString workbook = declaration + QStringLiteral("<workbook") + rootAttributes()
        + QStringLiteral("<sheets><sheet name=\"") + name
        + QStringLiteral("\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                         "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">'")
        + quotedName + QStringLiteral("'!$A$1:$") + lastColumn + QLatin1Char('$') + lastRow
        + QStringLiteral("</definedName></definedNames></workbook>");

    StoredZip zip(date);
    zip.add(QStringLiteral("[Content_Types].xml"), contentTypes());
    zip.add(QStringLiteral("_rels/.rels"), packageRelationships());
    zip.add(QStringLiteral("xl/workbook.xml"), workbook);
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships());
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    zip.add(QStringLiteral("xl/styles.xml"), styles());
    zip.add(QStringLiteral("xl/sharedStrings.xml"), strings.part());
    return zip.finish();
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
