// SPDX-License-Identifier: MIT
#include "labels/LabelDocx.h"

#include "export/StoredZip.h"
#include "export/XLSXWriter.h"
#include "labels/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace LabelDocx {

namespace {

// ECMA-376 (transitional) names.
constexpr auto contentTypesNamespace = u"http://schemas.openxmlformats.org/package/2006/content-types";
constexpr auto packageRelationshipsNamespace = u"http://schemas.openxmlformats.org/package/2006/relationships";
constexpr auto relationshipsNamespace = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr auto wordNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr auto wordDrawingNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr auto drawingNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr auto pictureNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr auto officeDocumentType = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr auto stylesType = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr auto imageType = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

constexpr auto declaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Points to EMU (English Metric Units), the unit of DrawingML extents.
constexpr double emuPerPoint = 12700;
// The body holds one sheet of rows and this much more (0.1 inch), less than one more row,
// so a page can never take a row of the next sheet.
constexpr qint64 bodySlack = 144;

constexpr auto emptyParagraph = u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:p>";
constexpr auto lineSpacing = u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
constexpr auto zeroCellMargins
    = u"<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/>"
      u"<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>";

// Appends `<tag attribute="value" …/>` pieces without the temporaries of operator+ chains:
// a 10 000-label document is a few megabytes of text.
class Xml
{
public:
    explicit Xml(qsizetype reserve = 0) { m_text.reserve(reserve); }

    Xml &operator<<(QStringView text)
    {
        m_text.append(text);
        return *this;
    }
    Xml &operator<<(const QString &text)
    {
        m_text.append(text);
        return *this;
    }
    Xml &operator<<(const char16_t *text)
    {
        m_text.append(QStringView(text));
        return *this;
    }
    Xml &operator<<(qint64 number)
    {
        m_text.append(QString::number(number));
        return *this;
    }

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

QString contentTypes(bool withPicture)
{
    Xml xml;
    xml << declaration << u"<Types xmlns=\"" << contentTypesNamespace << u"\">"
        << u"<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        << u"<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    if (withPicture)
        xml << u"<Default Extension=\"png\" ContentType=\"image/png\"/>";
    xml << u"<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        << u"<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        << u"</Types>";
    return xml.text();
}

QString packageRelationships()
{
    Xml xml;
    xml << declaration << u"<Relationships xmlns=\"" << packageRelationshipsNamespace << u"\">"
        << u"<Relationship Id=\"rId1\" Type=\"" << officeDocumentType
        << u"\" Target=\"word/document.xml\"/></Relationships>";
    return xml.text();
}

QString documentRelationships(bool withPicture)
{
    Xml xml;
    xml << declaration << u"<Relationships xmlns=\"" << packageRelationshipsNamespace << u"\">"
        << u"<Relationship Id=\"rId1\" Type=\"" << stylesType << u"\" Target=\"styles.xml\"/>";
    if (withPicture)
        xml << u"<Relationship Id=\"rIdPicture\" Type=\"" << imageType
            << u"\" Target=\"media/picture.png\"/>";
    xml << u"</Relationships>";
    return xml.text();
}

QString styles(const LabelStyle &style)
{
    const QString family = XLSXWriter::escape(style.fontFamily);
    Xml xml;
    xml << declaration << u"<w:styles xmlns:w=\"" << wordNamespace << u"\">"
        << u"<w:docDefaults><w:rPrDefault><w:rPr>"
        << u"<w:rFonts w:ascii=\"" << family << u"\" w:hAnsi=\"" << family << u"\" w:eastAsia=\""
        << family << u"\" w:cs=\"" << family << u"\"/>"
        << u"<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\"/>"
        << u"</w:rPr></w:rPrDefault>"
        << u"<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
        << u"</w:pPr></w:pPrDefault></w:docDefaults>"
        << u"<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
        << u"<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
        << u"<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
        << u"<w:name w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
        << zeroCellMargins << u"</w:tblPr></w:style></w:styles>";
    return xml.text();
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
    xml << u"<w:tc><w:tcPr><w:tcW w:w=\"" << sheet.m.gutter << u"\" w:type=\"dxa\"/></w:tcPr>"
        << emptyParagraph << u"</w:tc>";
}

void addPictureCell(Xml &xml, const Sheet &sheet, bool filled, qint64 &pictureNumber)
{
    xml << u"<w:tc><w:tcPr><w:tcW w:w=\"" << sheet.m.pictureColumn << u"\" w:type=\"dxa\"/>"
        << u"<w:tcMar><w:left w:w=\"" << sheet.m.padding << u"\" w:type=\"dxa\"/>"
        << u"<w:right w:w=\"0\" w:type=\"dxa\"/></w:tcMar><w:vAlign w:val=\"center\"/></w:tcPr>";
    if (!filled) {
        xml << emptyParagraph << u"</w:tc>";
        return;
    }
    // Drawing ids are unique over the whole document, counted from 1.
    const qint64 n = ++pictureNumber;
    xml << u"<w:p><w:pPr>" << lineSpacing << u"</w:pPr><w:r><w:drawing>"
        << u"<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
        << u"<wp:extent cx=\"" << sheet.pictureWidth << u"\" cy=\"" << sheet.pictureHeight << u"\"/>"
        << u"<wp:docPr id=\"" << n << u"\" name=\"Picture " << n << u"\"/>"
        << u"<a:graphic xmlns:a=\"" << drawingNamespace << u"\"><a:graphicData uri=\""
        << pictureNamespace << u"\"><pic:pic xmlns:pic=\"" << pictureNamespace << u"\">"
        << u"<pic:nvPicPr><pic:cNvPr id=\"" << n << u"\" name=\"picture.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
        << u"<pic:blipFill><a:blip r:embed=\"rIdPicture\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
        << u"<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" << sheet.pictureWidth
        << u"\" cy=\"" << sheet.pictureHeight << u"\"/></a:xfrm>"
        << u"<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
        << u"</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p></w:tc>";
}

void addTextCell(Xml &xml, const Sheet &sheet, const QStringList &lines,
                 LabelLayout::Measurer &measurer)
{
    const bool withPicture = sheet.image.has_value();
    xml << u"<w:tc><w:tcPr><w:tcW w:w=\""
        << (withPicture ? sheet.m.textColumn : sheet.m.labelWidth) << u"\" w:type=\"dxa\"/>"
        << u"<w:tcMar><w:left w:w=\"" << (withPicture ? sheet.m.textIndent : sheet.m.padding)
        << u"\" w:type=\"dxa\"/><w:right w:w=\"" << sheet.m.padding << u"\" w:type=\"dxa\"/>"
        << u"</w:tcMar><w:vAlign w:val=\"center\"/></w:tcPr>";
    if (lines.isEmpty()) {
        xml << emptyParagraph << u"</w:tc>";
        return;
    }
    const double size = LabelLayout::fontSize(lines, sheet.style, sheet.labelTemplate,
                                              sheet.geometry.text.size(), measurer);
    const QString halfPointText = QString::number(halfPoints(size));
    const bool centred = sheet.style.alignment == LabelStyle::Alignment::Center;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        xml << u"<w:p><w:pPr>" << lineSpacing;
        if (centred)
            xml << u"<w:jc w:val=\"center\"/>";
        xml << u"</w:pPr><w:r><w:rPr>";
        if (k == 0 && sheet.style.boldFirstLine)
            xml << u"<w:b/><w:bCs/>";
        xml << u"<w:sz w:val=\"" << halfPointText << u"\"/><w:szCs w:val=\"" << halfPointText
            << u"\"/></w:rPr><w:t xml:space=\"preserve\">" << XLSXWriter::escape(lines[k])
            << u"</w:t></w:r></w:p>";
    }
    xml << u"</w:tc>";
}

QString document(const QList<QStringList> &labels, const Sheet &sheet)
{
    const Metrics &m = sheet.m;
    const LabelTemplate &t = sheet.labelTemplate;
    const bool withPicture = sheet.image.has_value();
    const qint64 count = labels.size();
    const qint64 perSheet = std::max<qint64>(1, t.perSheet());
    const qint64 pages = std::max<qint64>(1, (count + perSheet - 1) / perSheet);

    // Roughly what one filled slot takes, so the text grows a few times instead of often.
    const qint64 estimate = pages * perSheet * (withPicture ? 1900 : 900);
    Xml xml(qsizetype(std::min<qint64>(estimate, qint64(64) * 1024 * 1024)));
    xml << declaration << u"<w:document xmlns:w=\"" << wordNamespace << u"\" xmlns:r=\""
        << relationshipsNamespace << u"\" xmlns:wp=\"" << wordDrawingNamespace << u"\">"
        << u"<w:body><w:tbl><w:tblPr><w:tblW w:w=\"" << m.tableWidth << u"\" w:type=\"dxa\"/>"
        << u"<w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>" << zeroCellMargins
        << u"<w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    for (qint64 c = 0; c < t.columns; ++c) {
        if (withPicture)
            xml << u"<w:gridCol w:w=\"" << m.pictureColumn << u"\"/><w:gridCol w:w=\""
                << m.textColumn << u"\"/>";
        else
            xml << u"<w:gridCol w:w=\"" << m.labelWidth << u"\"/>";
        if (c + 1 < t.columns && m.gutter > 0)
            xml << u"<w:gridCol w:w=\"" << m.gutter << u"\"/>";
    }
    xml << u"</w:tblGrid>";

    LabelLayout::Measurer measurer;
    qint64 pictureNumber = 0;
    const QString rowStart = QStringLiteral(
        "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"%1\" w:hRule=\"exact\"/></w:trPr>")
        .arg(m.rowHeight);
    const qint64 tableRows = t.rows * pages;
    for (qint64 r = 0; r < tableRows; ++r) {
        xml << rowStart;
        for (qint64 c = 0; c < t.columns; ++c) {
            const qint64 slot = r * t.columns + c;
            const bool filled = slot < count;
            if (withPicture)
                addPictureCell(xml, sheet, filled, pictureNumber);
            addTextCell(xml, sheet, filled ? labels[slot] : QStringList(), measurer);
            if (c + 1 < t.columns && m.gutter > 0)
                addGutterCell(xml, sheet);
        }
        xml << u"</w:tr>";
    }

    xml << u"</w:tbl><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
           u"w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p>"
        << u"<w:sectPr><w:pgSz w:w=\"" << m.pageWidth << u"\" w:h=\"" << m.pageHeight << u"\"/>"
        << u"<w:pgMar w:top=\"" << m.topMargin << u"\" w:right=\"" << m.sideMargin
        << u"\" w:bottom=\"" << m.bottomMargin << u"\" w:left=\"" << m.sideMargin
        << u"\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return xml.text();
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
    return std::max<qint64>(2, qint64(std::floor(2 * size)));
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
    m.pageWidth = rounded(LabelTemplate::pageWidth * 1440);
    m.pageHeight = rounded(LabelTemplate::pageHeight * 1440);
    m.bottomMargin = std::max<qint64>(
        0, m.pageHeight - m.topMargin - t.rows * m.rowHeight - bodySlack);
    m.tableWidth = t.columns * m.labelWidth + (t.columns - 1) * m.gutter;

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
                const QDateTime &date)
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
    zip.add(QStringLiteral("word/document.xml"), document(labels, sheet));
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), documentRelationships(withPicture));
    zip.add(QStringLiteral("word/styles.xml"), styles(style));
    if (withPicture)
        zip.add(QStringLiteral("word/media/picture.png"), image->png);
    return zip.finish();
}

} // namespace LabelDocx
