// SPDX-License-Identifier: MIT
#include "labels/LabelDocx.h"

#include "export/OfficeXml.h"
#include "export/StoredZip.h"
#include "labels/Fonts.h"
#include "labels/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace LabelDocx {

namespace {

using OfficeXml::declaration;
using OfficeXml::relationshipsNamespace;

// ECMA-376 (transitional) names.
constexpr auto wordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr auto wordDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr auto drawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr auto pictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// Points to EMU (English Metric Units), the unit of DrawingML extents.
constexpr double emuPerPoint = 12700;
// The body holds one sheet of rows and this much more (0.1 inch), less than one more row,
// so a page can never take a row of the next sheet.
constexpr qint64 bodySlack = 144;
// The height of the closing paragraph after the table (twips).
constexpr qint64 closingLine = 20;

constexpr auto emptyParagraph = "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:p>";
constexpr auto lineSpacing = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
constexpr auto zeroCellMargins
    = "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/>"
      "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>";

// Appends UTF-8 pieces without the temporaries of operator+ chains: a 10 000-label document
// is about 20 MB of XML, so it is built as bytes once rather than as UTF-16 and converted.
class Xml
{
public:
    explicit Xml(qsizetype reserve = 0) { m_bytes.reserve(reserve); }

    Xml &operator<<(const char *ascii)
    {
        m_bytes.append(ascii);
        return *this;
    }
    Xml &operator<<(const QByteArray &utf8)
    {
        m_bytes.append(utf8);
        return *this;
    }
    Xml &operator<<(const QString &text)
    {
        m_bytes.append(text.toUtf8());
        return *this;
    }
    Xml &operator<<(qint64 number)
    {
        m_bytes.append(QByteArray::number(number));
        return *this;
    }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray contentTypes(bool withPicture)
{
    const QString wordML = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    QList<OfficeXml::ContentType> defaults;
    if (withPicture)
        defaults.append({QStringLiteral("png"), QStringLiteral("image/png")});
    return OfficeXml::contentTypesPart(
        defaults, {{QStringLiteral("/word/document.xml"), wordML + QStringLiteral("document.main+xml")},
                   {QStringLiteral("/word/styles.xml"), wordML + QStringLiteral("styles+xml")}});
}

QByteArray packageRelationships()
{
    return OfficeXml::relationshipsPart({{QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                                          QStringLiteral("word/document.xml")}});
}

QByteArray documentRelationships(bool withPicture)
{
    QList<OfficeXml::Relationship> relationships{
        {QStringLiteral("rId1"), QStringLiteral("styles"), QStringLiteral("styles.xml")}};
    if (withPicture)
        relationships.append({QStringLiteral("rIdPicture"), QStringLiteral("image"),
                              QStringLiteral("media/picture.png")});
    return OfficeXml::relationshipsPart(relationships);
}

QByteArray styles(const LabelStyle &style)
{
    // The family the text is really set in, as the PDF and the print have it, so the word
    // processor sets the same widths: "Nimbus Sans" where the style asks for a missing
    // "Helvetica Neue".
    const QByteArray family = OfficeXml::escape(Fonts::resolvedFamily(style.fontFamily)).toUtf8();
    Xml xml;
    xml << declaration << "<w:styles xmlns:w=\"" << wordNamespace << "\">"
        << "<w:docDefaults><w:rPrDefault><w:rPr>"
        << "<w:rFonts w:ascii=\"" << family << "\" w:hAnsi=\"" << family << "\" w:eastAsia=\""
        << family << "\" w:cs=\"" << family << "\"/>"
        << "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\"/>"
        << "</w:rPr></w:rPrDefault>"
        << "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
        << "</w:pPr></w:pPrDefault></w:docDefaults>"
        << "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
        << "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
        << "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
        << "<w:name w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
        << zeroCellMargins << "</w:tblPr></w:style></w:styles>";
    return xml.bytes();
}

// What stays the same for every label of one document.
struct Sheet
{
    const LabelTemplate &labelTemplate;
    const LabelStyle &style;
    const std::optional<LabelImage> &image;
    Metrics m;
    LabelLayout::Geometry geometry; // of a label at (0, 0), in points
    qint64 pictureWidth = 0;        // EMU, the picture as drawn in its square
    qint64 pictureHeight = 0;
};

void addGutterCell(Xml &xml, const Sheet &sheet)
{
    xml << "<w:tc><w:tcPr><w:tcW w:w=\"" << sheet.m.gutter << "\" w:type=\"dxa\"/></w:tcPr>"
        << emptyParagraph << "</w:tc>";
}

void addPictureCell(Xml &xml, const Sheet &sheet, bool filled, qint64 &pictureNumber)
{
    xml << "<w:tc><w:tcPr><w:tcW w:w=\"" << sheet.m.pictureColumn << "\" w:type=\"dxa\"/>"
        << "<w:tcMar><w:left w:w=\"" << sheet.m.padding << "\" w:type=\"dxa\"/>"
        << "<w:right w:w=\"0\" w:type=\"dxa\"/></w:tcMar><w:vAlign w:val=\"center\"/></w:tcPr>";
    if (!filled) {
        xml << emptyParagraph << "</w:tc>";
        return;
    }
    // Drawing ids are unique over the whole document, counted from 1.
    const qint64 n = ++pictureNumber;
    xml << "<w:p><w:pPr>" << lineSpacing << "</w:pPr><w:r><w:drawing>"
        << "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
        << "<wp:extent cx=\"" << sheet.pictureWidth << "\" cy=\"" << sheet.pictureHeight << "\"/>"
        << "<wp:docPr id=\"" << n << "\" name=\"Picture " << n << "\"/>"
        << "<a:graphic xmlns:a=\"" << drawingNamespace << "\"><a:graphicData uri=\""
        << pictureNamespace << "\"><pic:pic xmlns:pic=\"" << pictureNamespace << "\">"
        << "<pic:nvPicPr><pic:cNvPr id=\"" << n << "\" name=\"picture.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
        << "<pic:blipFill><a:blip r:embed=\"rIdPicture\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
        << "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" << sheet.pictureWidth
        << "\" cy=\"" << sheet.pictureHeight << "\"/></a:xfrm>"
        << "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
        << "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p></w:tc>";
}

void addTextCell(Xml &xml, const Sheet &sheet, const QStringList &lines,
                 LabelLayout::Measurer &measurer)
{
    const bool withPicture = sheet.image.has_value();
    xml << "<w:tc><w:tcPr><w:tcW w:w=\""
        << (withPicture ? sheet.m.textColumn : sheet.m.labelWidth) << "\" w:type=\"dxa\"/>"
        << "<w:tcMar><w:left w:w=\"" << (withPicture ? sheet.m.textIndent : sheet.m.padding)
        << "\" w:type=\"dxa\"/><w:right w:w=\"" << sheet.m.padding << "\" w:type=\"dxa\"/>"
        << "</w:tcMar><w:vAlign w:val=\"center\"/></w:tcPr>";
    if (lines.isEmpty()) {
        xml << emptyParagraph << "</w:tc>";
        return;
    }
    const double size = LabelLayout::fontSize(lines, sheet.style, sheet.labelTemplate,
                                              sheet.geometry.text.size(), measurer);
    const QByteArray halfPointText = QByteArray::number(halfPoints(size));
    const bool centred = sheet.style.alignment == LabelStyle::Alignment::Center;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        xml << "<w:p><w:pPr>" << lineSpacing;
        if (centred)
            xml << "<w:jc w:val=\"center\"/>";
        xml << "</w:pPr><w:r><w:rPr>";
        if (k == 0 && sheet.style.boldFirstLine)
            xml << "<w:b/><w:bCs/>";
        xml << "<w:sz w:val=\"" << halfPointText << "\"/><w:szCs w:val=\"" << halfPointText
            << "\"/></w:rPr><w:t xml:space=\"preserve\">" << OfficeXml::escape(lines[k])
            << "</w:t></w:r></w:p>";
    }
    xml << "</w:tc>";
}

QByteArray document(const QList<QStringList> &labels, const Sheet &sheet, qint64 firstSlot)
{
    const Metrics &m = sheet.m;
    const LabelTemplate &t = sheet.labelTemplate;
    const bool withPicture = sheet.image.has_value();
    const qint64 count = labels.size();
    const qint64 perSheet = std::max<qint64>(1, t.perSheet());
    firstSlot = std::clamp<qint64>(firstSlot, 0, perSheet - 1);
    const qint64 pages = std::max<qint64>(1, (firstSlot + count + perSheet - 1) / perSheet);

    // Roughly what one filled slot takes, so the text grows a few times instead of often.
    const qint64 estimate = pages * perSheet * (withPicture ? 2000 : 900);
    Xml xml(qsizetype(std::min<qint64>(estimate, qint64(64) * 1024 * 1024)));
    xml << declaration << "<w:document xmlns:w=\"" << wordNamespace << "\" xmlns:r=\""
        << relationshipsNamespace << "\" xmlns:wp=\"" << wordDrawingNamespace << "\">"
        << "<w:body><w:tbl><w:tblPr><w:tblW w:w=\"" << m.tableWidth << "\" w:type=\"dxa\"/>"
        << "<w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>" << zeroCellMargins
        << "<w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    for (qint64 c = 0; c < t.columns; ++c) {
        if (withPicture)
            xml << "<w:gridCol w:w=\"" << m.pictureColumn << "\"/><w:gridCol w:w=\""
                << m.textColumn << "\"/>";
        else
            xml << "<w:gridCol w:w=\"" << m.labelWidth << "\"/>";
        if (c + 1 < t.columns && m.gutter > 0)
            xml << "<w:gridCol w:w=\"" << m.gutter << "\"/>";
    }
    xml << "</w:tblGrid>";

    LabelLayout::Measurer measurer;
    qint64 pictureNumber = 0;
    const auto rowStart = [](qint64 height) {
        return "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" + QByteArray::number(height)
               + "\" w:hRule=\"exact\"/></w:trPr>";
    };
    const QByteArray pitchRow = rowStart(m.rowHeight);
    const QByteArray lastRow = rowStart(m.lastRowHeight);
    const qint64 tableRows = t.rows * pages;
    for (qint64 r = 0; r < tableRows; ++r) {
        xml << (r % t.rows == t.rows - 1 ? lastRow : pitchRow);
        for (qint64 c = 0; c < t.columns; ++c) {
            const qint64 slot = r * t.columns + c - firstSlot;
            const bool filled = slot >= 0 && slot < count;
            if (withPicture)
                addPictureCell(xml, sheet, filled, pictureNumber);
            addTextCell(xml, sheet, filled ? labels[slot] : QStringList(), measurer);
            if (c + 1 < t.columns && m.gutter > 0)
                addGutterCell(xml, sheet);
        }
        xml << "</w:tr>";
    }

    xml << "</w:tbl><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
           "w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p>"
        << "<w:sectPr><w:pgSz w:w=\"" << m.pageWidth << "\" w:h=\"" << m.pageHeight << "\"/>"
        << "<w:pgMar w:top=\"" << m.topMargin << "\" w:right=\"" << m.rightMargin
        << "\" w:bottom=\"" << m.bottomMargin << "\" w:left=\"" << m.sideMargin
        << "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return xml.bytes();
}

LabelLayout::Geometry labelGeometry(const LabelTemplate &t, bool hasImage)
{
    return LabelLayout::geometry(QRectF(0, 0, t.width * 72, t.height * 72), t, hasImage);
}

} // namespace

qint64 rounded(double value)
{
    // std::round rounds halves away from zero.
    return qint64(std::round(value));
}

qint64 halfPoints(double size)
{
    // A fixed size has no limit in the style, and a design file may hold any number; one far
    // out of Word's range would not even fit the integer.
    constexpr double smallest = 2;    // 1 pt
    constexpr double largest = 3276;  // 1638 pt
    const double half = std::floor(2 * size);
    if (!(half > smallest)) // NaN too
        return qint64(smallest);
    return qint64(std::min(half, largest));
}

Metrics metrics(const LabelTemplate &t)
{
    Metrics m;
    m.labelWidth = rounded(t.width * 1440);
    m.gutter = rounded((t.hPitch - t.width) * 1440);
    m.rowHeight = rounded(t.vPitch * 1440);
    m.padding = rounded(t.paddingX * 20);
    m.topMargin = rounded(t.top * 1440);
    m.sideMargin = rounded(t.left * 1440);
    m.pageWidth = rounded(t.pageWidth * 1440);
    m.pageHeight = rounded(t.pageHeight * 1440);
    m.tableWidth = t.columns * m.labelWidth + (t.columns - 1) * m.gutter;
    m.rightMargin = std::max<qint64>(0, m.pageWidth - m.sideMargin - m.tableWidth);

    // A sheet is rows − 1 rows at the pitch and a last row. The last row is cut short where
    // a whole pitch would run off the page, and again, down to the label's own height less
    // 2 points, so that the closing paragraph after the table still finds room on the page:
    // either overflowing would give every sheet a page of its own.
    const qint64 labelHeight = rounded(t.height * 1440);
    const qint64 room = m.pageHeight - m.topMargin - (t.rows - 1) * m.rowHeight;
    m.lastRowHeight = m.rowHeight;
    if (m.lastRowHeight + closingLine > room)
        m.lastRowHeight = std::max({room - closingLine, labelHeight - 40, qint64(1)});
    m.lastRowHeight = std::min(m.lastRowHeight, m.rowHeight);
    const qint64 sheetHeight = (t.rows - 1) * m.rowHeight + m.lastRowHeight;
    // Less than the first row of the next sheet, so a page never takes a row of it.
    const qint64 firstRow = t.rows > 1 ? m.rowHeight : m.lastRowHeight;
    const qint64 slack = std::min(bodySlack, firstRow - 1);
    m.bottomMargin = std::max<qint64>(0, m.pageHeight - m.topMargin - sheetHeight - slack);

    const double gap = LabelLayout::imageGap(t);
    const LabelLayout::Geometry geometry = labelGeometry(t, true);
    const QRectF pictureBox = geometry.image.value_or(QRectF());
    m.pictureColumn = rounded((pictureBox.right() + gap / 2) * 20);
    m.textColumn = m.labelWidth - m.pictureColumn;
    m.textIndent = rounded(gap / 2 * 20);
    return m;
}

QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image,
                qint64 firstSlot, const QDateTime &date)
{
    Sheet sheet{labelTemplate, style, image, metrics(labelTemplate),
                labelGeometry(labelTemplate, image.has_value()), 0, 0};
    if (image && sheet.geometry.image) {
        const QRectF drawn = image->fitted(*sheet.geometry.image);
        sheet.pictureWidth = rounded(drawn.width() * emuPerPoint);
        sheet.pictureHeight = rounded(drawn.height() * emuPerPoint);
    }

    const bool withPicture = image.has_value();
    StoredZip zip(date);
    zip.add(QStringLiteral("[Content_Types].xml"), contentTypes(withPicture));
    zip.add(QStringLiteral("_rels/.rels"), packageRelationships());
    zip.add(QStringLiteral("word/document.xml"), document(labels, sheet, firstSlot));
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), documentRelationships(withPicture));
    zip.add(QStringLiteral("word/styles.xml"), styles(style));
    if (withPicture)
        zip.add(QStringLiteral("word/media/picture.png"), image->png);
    return zip.take();
}

} // namespace LabelDocx
