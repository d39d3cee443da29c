// SPDX-License-Identifier: MIT
#include "labels/LabelDocx.h"

#include "labels/LabelLayout.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdint>
#include <limits>

using TestFiles::png;

using namespace Qt::StringLiterals;

namespace {

// The entries of an archive whose entries are all stored, in archive order, read by walking
// the local headers: the document is checked without the program's own ZIP reader.
QList<std::pair<QString, QByteArray>> entries(const QByteArray &archive)
{
    // Joins two bytes, low byte first, as ZIP headers store their numbers. The casts to
    // std::uint8_t keep a byte of 0x80 or more from turning negative and flooding the high bits:
    // 0xD0 0x02 gives 0x02D0, that is 720.
    auto u16 = [&](qsizetype at) {
        return qsizetype(std::uint8_t(archive.at(at)) | std::uint8_t(archive.at(at + 1)) << 8);
    };
    QList<std::pair<QString, QByteArray>> result;
    qsizetype at = 0;
    // The fixed part of a local header is 30 bytes, so this check keeps the field reads below
    // inside the array. The walk ends by itself at the central directory, whose signature differs
    // in its last two bytes.
    while (at + 30 <= archive.size() && archive.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        // The size is a 32-bit field read as two halves. It is the compressed size, which for a
        // stored entry is also the length of the data.
        const qsizetype size = u16(at + 18) | u16(at + 20) << 16;
        const qsizetype nameLength = u16(at + 26);
        // The data starts after the name and the extra field, whose length is the 16-bit number at
        // offset 28.
        const qsizetype data = at + 30 + nameLength + u16(at + 28);
        // A compression method other than 0, or data running past the end, stops the walk. The
        // entries read so far are still returned, so such an archive shows up in a test as missing
        // parts.
        if (u16(at + 8) != 0 || data + size > archive.size())
            break;
        result.append({QString::fromUtf8(archive.mid(at + 30, nameLength)), archive.mid(data, size)});
        at = data + size;
    }
    return result;
}

// Gives the text of the first entry with this name, decoded as UTF-8. A name that isn't in the
// archive gives a null string, which compares equal to the text of an empty part.
QString part(const QByteArray &archive, const QString &name)
{
    for (const auto &[entryName, data] : entries(archive)) {
        if (entryName == name)
            return QString::fromUtf8(data);
    }
    return {};
}

QStringList names(const QByteArray &archive)
{
    QStringList result;
    for (const auto &entry : entries(archive))
        result.append(entry.first);
    return result;
}

// The size sets the aspect ratio, which is what pictureExtent varies. The other callers take the
// 2:1 default and care only that there is a picture.
std::optional<LabelImage> picture(int width = 512, int height = 256)
{
    return LabelImage::fromPNG(png(width, height, Qt::darkBlue));
}

// Label numbers start at 1 while the list starts at 0, so labels[30] reads "Label 31". Each label
// has two lines, which fontSizeInHalfPoints relies on when it counts runs, and no two labels are
// alike, so a label in the wrong cell is noticed.
QList<QStringList> numberedLabels(qsizetype count)
{
    QList<QStringList> labels;
    for (qsizetype i = 1; i <= count; ++i)
        labels.append({u"Label %1"_s.arg(i), u"%1 Elm St"_s.arg(i)});
    return labels;
}

// Automatic sizing has to be switched off here, or the size would come from the layout, as
// automaticSizeFollowsLayout checks with a default style.
LabelStyle fixedSize(double size)
{
    LabelStyle style;
    style.autoSize = false;
    style.fontSize = size;
    return style;
}

// word/document.xml read back into what the tests look at.
struct Paragraph
{
    QString text;
    qint64 size = -1; // half-points of the run; -1 without a run
    bool bold = false;
    bool centred = false;
};

// The -1 defaults tell an element that was absent from one written as 0. A gutter cell has no
// margins of its own and keeps marginLeft at -1, while a picture cell has a right margin of 0
// written out.
struct Cell
{
    qint64 width = -1;
    qint64 marginLeft = -1;
    qint64 marginRight = -1;
    QString vAlign;
    QList<Paragraph> paragraphs;
    qint64 pictureId = 0; // wp:docPr id; 0 without a drawing
    QString pictureName;
    // Width and height of the drawing in EMU, 12700 to the point.
    qint64 cx = 0;
    qint64 cy = 0;

    // True for a cell with exactly one paragraph that has no run and no drawing. The picture check
    // is needed because a drawing's paragraph has neither text nor font size and would otherwise
    // pass as empty.
    bool emptyText() const
    {
        return paragraphs.size() == 1 && paragraphs[0].text.isEmpty() && paragraphs[0].size < 0
               && pictureId == 0;
    }
    // Returns the text of the paragraphs that have a sized run. The bare paragraph of an unfilled
    // cell is skipped, so such a cell gives an empty list and not a list with one empty line.
    QStringList lines() const
    {
        QStringList result;
        for (const Paragraph &p : paragraphs) {
            if (p.size >= 0)
                result.append(p.text);
        }
        return result;
    }
};

struct Row
{
    qint64 height = -1;
    QString rule;
    bool cantSplit = false;
    QList<Cell> cells;
};

// Sizes are kept in twips, 1440 to the inch, as the file writes them. The margins are keyed by the
// full attribute name, so that a test can compare the whole set at once and notice an attribute
// too many or too few.
struct Document
{
    QString error;
    qint64 tableWidth = -1;
    QList<qint64> grid;
    QList<Row> rows;
    qint64 pageWidth = -1;
    qint64 pageHeight = -1;
    QMap<QString, qint64> pageMargins;
};

// A missing or non-numeric attribute reads as 0, not -1. A field therefore stays at -1 only when
// its element did not occur at all.
qint64 attribute(const QXmlStreamReader &xml, const QString &name)
{
    return xml.attributes().value(name).toLongLong();
}

// Reads the XML in one forward pass. The pointers row, cell and paragraph say where the reader
// stands, and each property goes to the element that is open at that moment; outside such an
// element the pointer is null and the property is ignored.
Document parseDocument(const QString &text)
{
    Document doc;
    QXmlStreamReader xml(text);
    // Names of the open elements, innermost last. The reader reports an end for a self-closing
    // element too, so pushes and pops stay balanced.
    QStringList open;
    // These point into lists that grow, and an append can move a list's elements. Each append is
    // therefore followed at once by taking a new pointer to the last element.
    Row *row = nullptr;
    Cell *cell = nullptr;
    Paragraph *paragraph = nullptr;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            const QString name = open.takeLast();
            // Clearing the pointer at the end tag keeps later elements out of the finished one.
            // The closing paragraph after the table carries a w:sz of its own, which must not land
            // in the last cell.
            if (name == u"w:tc")
                cell = nullptr;
            else if (name == u"w:tr")
                row = nullptr;
            else if (name == u"w:p")
                paragraph = nullptr;
            continue;
        }
        // Only characters directly inside w:t are label text. They are appended, not assigned,
        // because the reader may deliver one text in several pieces.
        if (token == QXmlStreamReader::Characters && paragraph && !open.isEmpty()
            && open.last() == u"w:t") {
            paragraph->text += xml.text();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.qualifiedName().toString();
        // The parent has to be taken before the element's own name is pushed.
        const QString parent = open.isEmpty() ? QString() : open.last();
        open.append(name);
        if (name == u"w:tblW") {
            doc.tableWidth = attribute(xml, u"w:w"_s);
        } else if (name == u"w:gridCol") {
            doc.grid.append(attribute(xml, u"w:w"_s));
        } else if (name == u"w:tr") {
            doc.rows.append(Row());
            row = &doc.rows.last();
        } else if (name == u"w:cantSplit" && row) {
            row->cantSplit = true;
        } else if (name == u"w:trHeight" && row) {
            row->height = attribute(xml, u"w:val"_s);
            row->rule = xml.attributes().value(u"w:hRule"_s).toString();
        } else if (name == u"w:tc" && row) {
            row->cells.append(Cell());
            cell = &row->cells.last();
        } else if (name == u"w:tcW" && cell) {
            cell->width = attribute(xml, u"w:w"_s);
        } else if (name == u"w:left" && parent == u"w:tcMar" && cell) {
            // w:left and w:right also occur in the table's default cell margins, under
            // w:tblCellMar. The parent tells the cell's own margins from those.
            cell->marginLeft = attribute(xml, u"w:w"_s);
        } else if (name == u"w:right" && parent == u"w:tcMar" && cell) {
            cell->marginRight = attribute(xml, u"w:w"_s);
        } else if (name == u"w:vAlign" && cell) {
            cell->vAlign = xml.attributes().value(u"w:val"_s).toString();
        } else if (name == u"w:p" && cell) {
            // A paragraph counts only inside a cell, so the closing paragraph between the table
            // and the section is not recorded.
            cell->paragraphs.append(Paragraph());
            paragraph = &cell->paragraphs.last();
        } else if (name == u"w:jc" && paragraph) {
            // Any value but "center", or no w:jc at all, leaves the paragraph uncentred.
            paragraph->centred = xml.attributes().value(u"w:val"_s) == u"center";
        } else if (name == u"w:b" && paragraph) {
            paragraph->bold = true;
        } else if (name == u"w:sz" && paragraph && parent == u"w:rPr") {
            // Besides giving the size, this marks the paragraph as having a run, which lines() and
            // emptyText() go by.
            paragraph->size = attribute(xml, u"w:val"_s);
        } else if (name == u"wp:extent" && cell) {
            // Only wp:extent is read here. The second copy of the size, in a:ext, is checked by
            // pictureExtent in the raw text.
            cell->cx = attribute(xml, u"cx"_s);
            cell->cy = attribute(xml, u"cy"_s);
        } else if (name == u"wp:docPr" && cell) {
            cell->pictureId = attribute(xml, u"id"_s);
            cell->pictureName = xml.attributes().value(u"name"_s).toString();
        } else if (name == u"w:pgSz") {
            doc.pageWidth = attribute(xml, u"w:w"_s);
            doc.pageHeight = attribute(xml, u"w:h"_s);
        } else if (name == u"w:pgMar") {
            for (const QXmlStreamAttribute &a : xml.attributes())
                doc.pageMargins.insert(a.qualifiedName().toString(), a.value().toLongLong());
        }
    }
    // The reader stops at the first error, so the document then holds just what came before it.
    // Tests that look at error do so before they trust the rest.
    if (xml.hasError())
        doc.error = xml.errorString();
    return doc;
}

Document document(const QByteArray &docx)
{
    return parseDocument(part(docx, u"word/document.xml"_s));
}

// Every XML part begins with exactly this text. Its line break is the only one
// everyPartIsOneLineOfXml lets through.
const QString declaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"_s;

} // namespace

// Lets Metrics be a column type, so that metrics_data can store it and QFETCH can read it back.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LabelDocx::Metrics)

class TestLabelDocx : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row that the slot of the same name plus _data has added,
    // and does not count the _data slot as a test. The two names must change together, or QFETCH
    // finds no data.
    void rounding_data();
    void rounding();
    void halfPoints_data();
    void halfPoints();
    void metrics_data();
    void metrics();
    void lastRowShortensAtThePageEdge();
    void tableFollowsMetrics_data();
    void tableFollowsMetrics();
    void packageParts_data();
    void packageParts();
    void fixedParts();
    void everyPartIsOneLineOfXml();
    void emptySheet_data();
    void emptySheet();
    void secondSheetContinuesSlots();
    void startOnAUsedSheet_data();
    void startOnAUsedSheet();
    void pictureNumbering();
    void pictureExtent();
    void fontSizeInHalfPoints_data();
    void fontSizeInHalfPoints();
    void automaticSizeFollowsLayout();
    void boldAndAlignment_data();
    void boldAndAlignment();
    void textIsEscaped();
    void fontFamilyIsEscaped();
};

// Pins rounding to the nearest whole number with halves going away from zero. Rounding halves to
// even would give 2 for 2.5, and adding 0.5 and rounding down would give 0 for -0.5.
void TestLabelDocx::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("half up") << 0.5 << qint64(1);
    QTest::newRow("negative half away from zero") << -0.5 << qint64(-1);
    QTest::newRow("even half up too") << 2.5 << qint64(3);
    QTest::newRow("just below half") << 388937.49 << qint64(388937);
    QTest::newRow("half of an EMU") << 388937.5 << qint64(388938);
    // The product is a hair below 432, and cutting off the fraction would lose a whole twip.
    // Lengths in inches often arrive with such noise, so nearest rounding matters here.
    QTest::newRow("float noise below a whole twip") << 0.29999999999999982 * 1440 << qint64(432);
}

void TestLabelDocx::rounding()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(LabelDocx::rounded(value), expected);
}

// Word stores font sizes in half-points. The expected values come from doubling the size, rounding
// down and keeping the result within 2 to 3276: 6.75 gives 13.5 and so 13, while 1638.5 gives
// 3277, which is over the limit.
void TestLabelDocx::halfPoints_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("11 pt") << 11.0 << qint64(22);
    QTest::newRow("6.5 pt") << 6.5 << qint64(13);
    QTest::newRow("6.25 pt rounds down") << 6.25 << qint64(12);
    QTest::newRow("6.75 pt rounds down") << 6.75 << qint64(13);
    QTest::newRow("1.5 pt") << 1.5 << qint64(3);
    QTest::newRow("1.4 pt is raised to 2") << 1.4 << qint64(2);
    QTest::newRow("0 pt is raised to 2") << 0.0 << qint64(2);
    QTest::newRow("40 pt") << 40.0 << qint64(80);
    QTest::newRow("1638 pt, Word's largest") << 1638.0 << qint64(3276);
    QTest::newRow("1638.5 pt is lowered to 3276") << 1638.5 << qint64(3276);
    // 1e21 doesn't fit in a qint64, and converting a double that is out of range is undefined in
    // C++. The limits have to be applied while the value is still a double; the same goes for
    // -1e21 and infinity.
    QTest::newRow("1e21 pt from a design file is lowered to 3276") << 1e21 << qint64(3276);
    QTest::newRow("-1e21 pt is raised to 2") << -1e21 << qint64(2);
    QTest::newRow("infinity is lowered to 3276")
        << std::numeric_limits<double>::infinity() << qint64(3276);
    // NaN compares false with everything, so a plain comparison against the limits need not catch
    // it. This row fixes its result at the lower limit.
    QTest::newRow("NaN is 2") << std::numeric_limits<double>::quiet_NaN() << qint64(2);
}

void TestLabelDocx::halfPoints()
{
    QFETCH(double, size);
    QFETCH(qint64, expected);
    QCOMPARE(LabelDocx::halfPoints(size), expected);
}

void TestLabelDocx::metrics_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<LabelDocx::Metrics>("expected");
    // W, G, R, P, T, L, B, PW, PH, TW, PC, XC, HG, right margin, last row
    const LabelDocx::Metrics address{3780, 180, 1440, 140, 720, 270, 576, 12240, 15840, 11700,
                                     1421, 2359, 56, 270, 1440};
    // These four share one set of measures, which can be checked by adding up: three labels of
    // 3780 and two gutters of 180 make the table's 11700, and 270 on each side makes the page's
    // 12240. The picture column of 1421 is 140 of padding, a square of 1225 and 56 of indent.
    for (const QString &id : {u"5160"_s, u"8160"_s, u"18660"_s, u"8660"_s})
        QTest::newRow(qPrintable(id)) << id << address;
    // Bottom margin worked out: 1200 at the top and seven rows of 1920 end at 14640, which leaves
    // 1200 of the page's 15840. Keeping 144 of that in the body gives 1056.
    QTest::newRow("8662") << u"8662"_s
                          << LabelDocx::Metrics{5760, 270, 1920, 200, 1200, 225, 1056, 12240,
                                                15840, 11790, 2040, 3720, 80, 225, 1920};
    // Four labels of 2520 and three gutters of 432 make 11376. The two columns of a label with a
    // picture, 780 and 1740, add up to the label width again.
    QTest::newRow("5167") << u"5167"_s
                          << LabelDocx::Metrics{2520, 432, 720, 100, 720, 432, 576, 12240, 15840,
                                                11376, 780, 1740, 40, 432, 720};
    // A4 is 11906 × 16838 twips. 7160's table is not centred: the right margin is the rest.
    QTest::newRow("7160 on A4") << u"7160"_s
                                << LabelDocx::Metrics{3628, 116, 2160, 200, 878, 424, 696, 11906,
                                                      16838, 11116, 1410, 2218, 80, 366, 2160};
    // Labels from edge to edge: no margins, and three rounded label widths one twip wider
    // than the page; the body is the whole page.
    QTest::newRow("zweckform-3474 on A4, edge to edge")
        << u"zweckform-3474"_s
        << LabelDocx::Metrics{3969, 0, 2098, 200, 0, 0, 0, 11906, 16838, 11907, 1529, 2440, 80,
                              0, 2098};
}

void TestLabelDocx::metrics()
{
    QFETCH(QString, id);
    QFETCH(LabelDocx::Metrics, expected);
    const LabelTemplate t = LabelTemplate::named(id);
    // The expected numbers mean something only if the lookup returned the template that was asked
    // for.
    QCOMPARE(t.id, id);
    const LabelDocx::Metrics m = LabelDocx::metrics(t);
    // The fields are compared one by one, so that a failure names the measure that is off.
    QCOMPARE(m.labelWidth, expected.labelWidth);
    QCOMPARE(m.gutter, expected.gutter);
    QCOMPARE(m.rowHeight, expected.rowHeight);
    QCOMPARE(m.padding, expected.padding);
    QCOMPARE(m.topMargin, expected.topMargin);
    QCOMPARE(m.sideMargin, expected.sideMargin);
    QCOMPARE(m.bottomMargin, expected.bottomMargin);
    QCOMPARE(m.pageWidth, expected.pageWidth);
    QCOMPARE(m.pageHeight, expected.pageHeight);
    QCOMPARE(m.tableWidth, expected.tableWidth);
    QCOMPARE(m.pictureColumn, expected.pictureColumn);
    QCOMPARE(m.textColumn, expected.textColumn);
    QCOMPARE(m.textIndent, expected.textIndent);
    QCOMPARE(m.rightMargin, expected.rightMargin);
    QCOMPARE(m.lastRowHeight, expected.lastRowHeight);
    // The table spans the page between its margins, and the body holds one sheet of rows
    // plus 0.1 inch (or the whole page, where that is less): never a row of the next sheet.
    QCOMPARE(m.sideMargin + m.tableWidth + m.rightMargin,
             std::max(m.pageWidth, m.sideMargin + m.tableWidth));
    // For 5160 the sheet is 9 × 1440 + 1440 = 14400 twips, and the body is 15840 - 720 - 576 =
    // 14544, which is 144 more. For zweckform-3474 the sheet is 16784, and with 144 added it would
    // pass the page's 16838, so the smaller value applies.
    const qint64 sheet = (t.rows - 1) * m.rowHeight + m.lastRowHeight;
    QCOMPARE(m.pageHeight - m.topMargin - m.bottomMargin,
             std::min(sheet + 144, m.pageHeight - m.topMargin));
}

// Labels that end at the bottom edge of the page: the gap below the last row would run off
// it, so the last row of each sheet is cut short, leaving just room for the closing paragraph.
void TestLabelDocx::lastRowShortensAtThePageEdge()
{
    // Starts from an A4 template and changes this copy into one column of two labels, each 400
    // points square with 20 points between them. The template's lengths are in inches, hence the
    // divisions by 72.
    LabelTemplate t = LabelTemplate::named(u"7160"_s);
    t.columns = 1;
    t.rows = 2;
    t.width = 400.0 / 72;
    t.height = 400.0 / 72;
    t.hPitch = t.width;
    t.vPitch = 420.0 / 72;
    // 820 points are one pitch of 420 and one label of 400. A4 is about 841.9 points high, so the
    // top margin comes to about 21.9 points, or 438 twips.
    t.top = (t.pageHeight * 72 - 820) / 72; // the last label ends at the page's bottom edge
    const LabelDocx::Metrics m = LabelDocx::metrics(t);
    QCOMPARE(m.rowHeight, qint64(8400));
    QCOMPARE(m.topMargin, qint64(438));
    // Two full rows would end at 438 + 16800 = 17238, beyond the page's 16838. The last row gets
    // what is left after the top margin, the first row and 20 twips for the closing paragraph,
    // which is 7980.
    QCOMPARE(m.lastRowHeight, qint64(16838 - 438 - 8400 - 20));
    QCOMPARE(m.bottomMargin, qint64(0));

    // Three labels need a second sheet, which is written out with its empty slot. That shows the
    // short row at the end of both sheets and not just at the end of the table.
    const Document doc = document(LabelDocx::make(numberedLabels(3), t, LabelStyle(), std::nullopt));
    QCOMPARE(doc.rows.size(), 4);
    QCOMPARE(doc.rows[0].height, m.rowHeight);
    QCOMPARE(doc.rows[1].height, m.lastRowHeight);
    QCOMPARE(doc.rows[2].height, m.rowHeight);
    QCOMPARE(doc.rows[3].height, m.lastRowHeight);
}

// Runs over whatever templates the program lists, so a new template is covered without a change
// here. Each is tried with and without a picture, because the picture splits every label into two
// columns.
void TestLabelDocx::tableFollowsMetrics_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("withPicture");
    for (const LabelTemplate &t : LabelTemplate::all()) {
        QTest::newRow(qPrintable(t.id + u" text only"_s)) << t.id << false;
        QTest::newRow(qPrintable(t.id + u" with picture"_s)) << t.id << true;
    }
}

// Every measure of the document, cell by cell, for a full sheet and one label more.
void TestLabelDocx::tableFollowsMetrics()
{
    QFETCH(QString, id);
    QFETCH(bool, withPicture);
    const LabelTemplate t = LabelTemplate::named(id);
    const LabelDocx::Metrics m = LabelDocx::metrics(t);
    const std::optional<LabelImage> image = withPicture ? picture() : std::nullopt;
    // Makes sure the picture was really decoded before the two-column layout is expected.
    QCOMPARE(image.has_value(), withPicture);
    const QList<QStringList> labels = numberedLabels(t.perSheet() + 1);
    const Document doc = document(LabelDocx::make(labels, t, LabelStyle(), image));
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));

    QCOMPARE(doc.tableWidth, m.tableWidth);
    // Rebuilds the expected columns from the metrics: one or two for each label, with gutters
    // between labels but none after the last. With a picture 5160 has 3 × 2 + 2 = 8 columns,
    // without one 5.
    QList<qint64> grid;
    for (qint64 c = 0; c < t.columns; ++c) {
        if (withPicture)
            grid << m.pictureColumn << m.textColumn;
        else
            grid << m.labelWidth;
        // A gutter of zero width gets no column at all, so zweckform-3474 has just its label
        // columns.
        if (c + 1 < t.columns && m.gutter > 0)
            grid << m.gutter;
    }
    QCOMPARE(doc.grid, grid);
    // In a fixed layout the column widths have to add up to the table width, so the picture and
    // text columns must together be exactly as wide as a label.
    qint64 gridSum = 0;
    for (qint64 w : grid)
        gridSum += w;
    QCOMPARE(gridSum, m.tableWidth);

    QCOMPARE(doc.pageWidth, t.page() == LabelTemplate::Page::A4 ? qint64(11906) : qint64(12240));
    QCOMPARE(doc.pageHeight, t.page() == LabelTemplate::Page::A4 ? qint64(16838) : qint64(15840));
    const QMap<QString, qint64> margins{{u"w:top"_s, m.topMargin},     {u"w:right"_s, m.rightMargin},
                                        {u"w:bottom"_s, m.bottomMargin}, {u"w:left"_s, m.sideMargin},
                                        {u"w:header"_s, 0},             {u"w:footer"_s, 0},
                                        {u"w:gutter"_s, 0}};
    QCOMPARE(doc.pageMargins, margins);

    // One label too many for a sheet still brings a whole second sheet of rows, so the count
    // doubles.
    QCOMPARE(doc.rows.size(), 2 * t.rows);
    const qsizetype cellsPerLabel = withPicture ? 2 : 1;
    for (qsizetype r = 0; r < doc.rows.size(); ++r) {
        const Row &row = doc.rows[r];
        // The remainder picks the last row of each sheet. With the ten rows of 5160 these are rows
        // 9 and 19.
        QCOMPARE(row.height, r % t.rows == t.rows - 1 ? m.lastRowHeight : m.rowHeight);
        QCOMPARE(row.rule, u"exact"_s);
        QVERIFY(row.cantSplit);
        const qsizetype gutters = m.gutter > 0 ? t.columns - 1 : 0;
        QCOMPARE(row.cells.size(), t.columns * cellsPerLabel + gutters);
        // Walks through the row's cells in document order. The steps below must keep the order
        // picture, text, gutter, because each takes the next cell.
        qsizetype at = 0;
        for (qint64 c = 0; c < t.columns; ++c) {
            // Slots run from left to right and then down, and the rows of a later sheet simply
            // carry on. In 5160, row 10 starts with slot 30, so no offset for the sheet is needed.
            const qint64 slot = r * t.columns + c;
            const bool filled = slot < labels.size();
            if (withPicture) {
                const Cell &pictureCell = row.cells[at++];
                QCOMPARE(pictureCell.width, m.pictureColumn);
                QCOMPARE(pictureCell.marginLeft, m.padding);
                // The gap to the text isn't a margin of the picture cell. It comes from the width
                // of the picture column and from the indent of the text cell.
                QCOMPARE(pictureCell.marginRight, qint64(0));
                QCOMPARE(pictureCell.vAlign, u"center"_s);
                QCOMPARE(pictureCell.pictureId != 0, filled);
            }
            const Cell &text = row.cells[at++];
            QCOMPARE(text.width, withPicture ? m.textColumn : m.labelWidth);
            QCOMPARE(text.marginLeft, withPicture ? m.textIndent : m.padding);
            QCOMPARE(text.marginRight, m.padding);
            QCOMPARE(text.vAlign, u"center"_s);
            QCOMPARE(text.lines(), filled ? labels[slot] : QStringList());
            // lines() would also be empty for a cell with several bare paragraphs, so the stricter
            // check is added for unfilled slots.
            if (!filled)
                QVERIFY(text.emptyText());
            if (c + 1 < t.columns && m.gutter > 0) {
                const Cell &gutter = row.cells[at++];
                QCOMPARE(gutter.width, m.gutter);
                // Still at its default, so the gutter cell has no margins written.
                QCOMPARE(gutter.marginLeft, qint64(-1));
                QVERIFY(gutter.emptyText());
            }
        }
    }
}

void TestLabelDocx::packageParts_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("text only") << false;
    QTest::newRow("with picture") << true;
}

void TestLabelDocx::packageParts()
{
    QFETCH(bool, withPicture);
    // The PNG bytes are kept so that they can be compared with the stored part further down.
    const QByteArray picturePNG = png(40, 20, Qt::darkBlue);
    const std::optional<LabelImage> image
        = withPicture ? LabelImage::fromPNG(picturePNG) : std::nullopt;
    const QByteArray docx = LabelDocx::make(numberedLabels(3), LabelTemplate::named(u"5160"_s),
                                            LabelStyle(), image);
    QStringList expected{u"[Content_Types].xml"_s, u"_rels/.rels"_s, u"word/document.xml"_s,
                         u"word/_rels/document.xml.rels"_s, u"word/styles.xml"_s};
    if (withPicture)
        expected.append(u"word/media/picture.png"_s);
    // entries() keeps the archive's order, so this checks the order of the parts as well as their
    // names. It also guarantees that the last entry is the picture before that entry is read.
    QCOMPARE(names(docx), expected);
    // The picture goes into the package byte for byte as it was loaded, not encoded anew.
    if (withPicture)
        QCOMPARE(entries(docx).last().second, picturePNG);

    // The PNG content type, the relationship and the drawing belong together: with a picture all
    // three are present, and without one none is.
    const QString types = part(docx, u"[Content_Types].xml"_s);
    QCOMPARE(types.contains(u"<Default Extension=\"png\" ContentType=\"image/png\"/>"_s), withPicture);
    const QString rels = part(docx, u"word/_rels/document.xml.rels"_s);
    QCOMPARE(rels.contains(u"rIdPicture"_s), withPicture);
    QCOMPARE(part(docx, u"word/document.xml"_s).contains(u"<w:drawing>"_s), withPicture);
}

// The small parts, character for character: they carry the namespaces and relationship
// types a word processor looks for.
void TestLabelDocx::fixedParts()
{
    // The family is set explicitly because the expected styles part spells it out. No labels but a
    // picture gives the picture's entries in the package and, at the same time, cells that are
    // empty and have a fixed text.
    LabelStyle style;
    style.fontFamily = u"DejaVu Sans"_s;
    const QByteArray docx = LabelDocx::make({}, LabelTemplate::named(u"5160"_s), style, picture());

    QCOMPARE(part(docx, u"[Content_Types].xml"_s),
             declaration
                 + u"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                   "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                   "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                   "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                   "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                   "</Types>"_s);
    QCOMPARE(part(docx, u"_rels/.rels"_s),
             declaration
                 + u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
                   "</Relationships>"_s);
    QCOMPARE(part(docx, u"word/_rels/document.xml.rels"_s),
             declaration
                 + u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                   "<Relationship Id=\"rIdPicture\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/picture.png\"/>"
                   "</Relationships>"_s);
    // The 22 is in half-points, so the default is 11 points. A line of 240 with the rule auto is
    // single spacing, and the zero cell margins leave each label's padding to the cells
    // themselves.
    QCOMPARE(part(docx, u"word/styles.xml"_s),
             declaration
                 + u"<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                   "<w:docDefaults><w:rPrDefault><w:rPr>"
                   "<w:rFonts w:ascii=\"DejaVu Sans\" w:hAnsi=\"DejaVu Sans\" w:eastAsia=\"DejaVu Sans\" w:cs=\"DejaVu Sans\"/>"
                   "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\"/>"
                   "</w:rPr></w:rPrDefault>"
                   "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
                   "</w:docDefaults>"
                   "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
                   "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
                   "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar>"
                   "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/>"
                   "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/>"
                   "</w:tblCellMar></w:tblPr></w:style></w:styles>"_s);

    // The document's frame: namespaces, table properties, closing paragraph and section.
    const QString doc = part(docx, u"word/document.xml"_s);
    // The first three grid columns are the picture, the text and the gutter of the first label,
    // with the widths metrics() gives for this template.
    QVERIFY(doc.startsWith(
        declaration
        + u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
          "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
          "<w:body><w:tbl><w:tblPr><w:tblW w:w=\"11700\" w:type=\"dxa\"/>"
          "<w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
          "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/>"
          "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>"
          "<w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>"
          "<w:gridCol w:w=\"1421\"/><w:gridCol w:w=\"2359\"/><w:gridCol w:w=\"180\"/>"_s));
    // One label's picture, text and gutter cells. The children of w:tcPr have a fixed order in the
    // schema, so the order checked here matters, and each cell needs at least one paragraph even
    // when it is empty.
    QVERIFY(doc.contains(
        u"<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"1440\" w:hRule=\"exact\"/></w:trPr>"
        "<w:tc><w:tcPr><w:tcW w:w=\"1421\" w:type=\"dxa\"/><w:tcMar><w:left w:w=\"140\" w:type=\"dxa\"/>"
        "<w:right w:w=\"0\" w:type=\"dxa\"/></w:tcMar><w:vAlign w:val=\"center\"/></w:tcPr>"
        "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:p></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w=\"2359\" w:type=\"dxa\"/><w:tcMar><w:left w:w=\"56\" w:type=\"dxa\"/>"
        "<w:right w:w=\"140\" w:type=\"dxa\"/></w:tcMar><w:vAlign w:val=\"center\"/></w:tcPr>"
        "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:p></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w=\"180\" w:type=\"dxa\"/></w:tcPr>"
        "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:p></w:tc>"_s));
    // A paragraph has to follow the table. Its line is set to exactly 20 twips, one point, so that
    // it fits below the last row and doesn't push out an extra page. The section properties must
    // come last in the body.
    QVERIFY(doc.endsWith(
        u"</w:tr></w:tbl><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>"
        "<w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p>"
        "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"720\" w:right=\"270\" "
        "w:bottom=\"576\" w:left=\"270\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>"
        "</w:body></w:document>"_s));
}

void TestLabelDocx::everyPartIsOneLineOfXml()
{
    // Bold and centring are switched on so that their optional elements are among the XML that is
    // checked.
    LabelStyle style;
    style.boldFirstLine = true;
    style.alignment = LabelStyle::Alignment::Center;
    const QByteArray docx = LabelDocx::make(numberedLabels(4), LabelTemplate::named(u"8662"_s),
                                            style, picture());
    for (const auto &[name, data] : entries(docx)) {
        // The picture is binary and is left out; the other parts are XML.
        if (!name.endsWith(u".xml"_s) && !name.endsWith(u".rels"_s))
            continue;
        const QString text = QString::fromUtf8(data);
        QVERIFY2(text.startsWith(declaration), qPrintable(name));
        QVERIFY2(!text.mid(declaration.size()).contains(u'\n'), qPrintable(name));
        QVERIFY2(!text.contains(u"> <"_s) && !text.contains(u">\t<"_s), qPrintable(name));
        QXmlStreamReader xml(text);
        // The reader finds errors only in what it has read, so it has to go through to the end
        // before hasError() says anything about the whole part.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(name + u": "_s + xml.errorString()));
    }
}

void TestLabelDocx::emptySheet_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("text only") << false;
    QTest::newRow("with picture") << true;
}

// No labels still give one sheet of empty cells; the picture part comes with a picture,
// but no cell draws it.
void TestLabelDocx::emptySheet()
{
    QFETCH(bool, withPicture);
    const LabelTemplate t = LabelTemplate::named(u"5167"_s);
    const QByteArray docx
        = LabelDocx::make({}, t, LabelStyle(), withPicture ? picture() : std::nullopt);
    // The picture adds one part to the five fixed ones, even though no label uses it.
    QCOMPARE(names(docx).size(), withPicture ? 6 : 5);
    const Document doc = document(docx);
    QCOMPARE(doc.rows.size(), t.rows);
    for (const Row &row : doc.rows) {
        for (const Cell &cell : row.cells)
            QVERIFY(cell.emptyText());
    }
    // Looks for the drawing element itself in the raw text, because the parsed cells know a
    // drawing only by the id of its wp:docPr.
    QVERIFY(!part(docx, u"word/document.xml"_s).contains(u"<w:drawing>"_s));
}

// 31 labels on a 30-label sheet: two sheets of rows; the second starts with label 31.
void TestLabelDocx::secondSheetContinuesSlots()
{
    const LabelTemplate t = LabelTemplate::named(u"5160"_s);
    const QList<QStringList> labels = numberedLabels(31);
    const Document doc = document(LabelDocx::make(labels, t, LabelStyle(), std::nullopt));
    QCOMPARE(doc.rows.size(), 20);
    const Row &first = doc.rows[10];
    // Three text cells with two gutters between them, so the labels sit at the even positions 0, 2
    // and 4.
    QCOMPARE(first.cells.size(), 5);
    QCOMPARE(first.cells[0].lines(), labels[30]);
    QVERIFY(first.cells[2].emptyText());
    QVERIFY(first.cells[4].emptyText());
    // The last slot of the first sheet, row 9 and third label, holds label 30. Nothing is skipped
    // or repeated where the sheets meet.
    QCOMPARE(doc.rows[9].cells[4].lines(), labels[29]);
    for (qsizetype r = 11; r < 20; ++r) {
        for (const Cell &cell : doc.rows[r].cells)
            QVERIFY(cell.emptyText());
    }
}

// firstSlot counts from 0, so starting from label 5 is slot 4. The sheets follow from the sum of
// both numbers: 4 + 3 = 7 fits one 5160 sheet of 30, 4 + 27 = 31 needs two, and 19 + 15 = 34 needs
// two 7160 sheets of 21, which make 14 rows.
void TestLabelDocx::startOnAUsedSheet_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<int>("rows"); // table rows: sheets × rows of a sheet
    QTest::newRow("5160 from label 5") << u"5160"_s << 3 << 4 << 10;
    QTest::newRow("5160, the rest of the sheet and one more") << u"5160"_s << 27 << 4 << 20;
    QTest::newRow("5160 from the last label") << u"5160"_s << 2 << 29 << 20;
    QTest::newRow("A4 from label 20") << u"7160"_s << 15 << 19 << 14;
}

// Slots before the first one stay empty cells, with no picture; the labels follow in order
// from the first slot, across sheets.
void TestLabelDocx::startOnAUsedSheet()
{
    QFETCH(QString, id);
    QFETCH(int, count);
    QFETCH(int, firstSlot);
    QFETCH(int, rows);
    const LabelTemplate t = LabelTemplate::named(id);
    const QList<QStringList> labels = numberedLabels(count);
    const Document doc =
        document(LabelDocx::make(labels, t, LabelStyle(), picture(), firstSlot));
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.rows.size(), rows);
    // slot counts every label position in the table, empty or not, while pictureId counts only the
    // filled ones.
    qint64 slot = 0;
    qint64 pictureId = 0;
    for (const Row &row : doc.rows) {
        // With a picture each label is a picture cell and a text cell, then a gutter.
        for (qsizetype cell = 0; cell + 1 < row.cells.size(); cell += 3) {
            // Negative for the slots before the first label, and at least count for those after
            // the last. Both must be empty.
            const qint64 index = slot - firstSlot;
            const Cell &picture = row.cells[cell];
            const Cell &text = row.cells[cell + 1];
            if (index < 0 || index >= count) {
                QVERIFY(text.emptyText());
                QCOMPARE(picture.pictureId, qint64(0));
            } else {
                QCOMPARE(text.lines(), labels[index]);
                // The ids start at 1 with the first label, however many slots were skipped before
                // it.
                QCOMPARE(picture.pictureId, ++pictureId);
            }
            ++slot;
        }
    }
    // Confirms that the loops above really visited each label position, for instance 10 × 3 = 30
    // on one sheet of 5160.
    QCOMPARE(slot, rows * t.columns);
    QCOMPARE(pictureId, qint64(count));
}

// Drawing ids count filled slots over the whole document, from 1, across sheets.
void TestLabelDocx::pictureNumbering()
{
    const LabelTemplate t = LabelTemplate::named(u"8662"_s); // 2 × 7
    const Document doc = document(
        LabelDocx::make(numberedLabels(17), t, LabelStyle(), picture()));
    // 17 labels don't fit the 14 slots of a sheet, so there are two sheets of seven rows, and the
    // numbering has to run on from the first into the second.
    QCOMPARE(doc.rows.size(), 14);
    QList<qint64> ids;
    QStringList pictureNames;
    for (const Row &row : doc.rows) {
        for (const Cell &cell : row.cells) {
            if (cell.pictureId) {
                ids.append(cell.pictureId);
                pictureNames.append(cell.pictureName);
            }
        }
    }
    QCOMPARE(ids.size(), 17);
    // The cells were collected in document order, so position i must hold id i + 1.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        QCOMPARE(ids[i], i + 1);
        QCOMPARE(pictureNames[i], u"Picture %1"_s.arg(i + 1));
    }
    const QString text = part(LabelDocx::make(numberedLabels(1), t, LabelStyle(), picture()),
                              u"word/document.xml"_s);
    QVERIFY(text.contains(u"<wp:docPr id=\"1\" name=\"Picture 1\"/>"_s));
    QVERIFY(text.contains(u"<pic:cNvPr id=\"1\" name=\"picture.png\"/>"_s));
}

// A 2:1 picture in the square of an address label, 0.35 × 175 points wide, is drawn about
// 61.25 × 30.625 points. In floating point 0.35 × 175 is a hair below 61.25, so the height is
// 388 937.4999… EMU and rounds down. The extent is written twice, in wp:extent and in a:ext.
void TestLabelDocx::pictureExtent()
{
    // The box of 175 points is the label's 189 less 7 points of padding on each side, and 61.25
    // points × 12700 are the 777875 EMU expected below.
    const QByteArray docx = LabelDocx::make(numberedLabels(1), LabelTemplate::named(u"5160"_s),
                                            LabelStyle(), picture(512, 256));
    const QString text = part(docx, u"word/document.xml"_s);
    // The raw text is compared because the parser skips most of the drawing. The paragraph's
    // automatic line height matters: the line grows with the picture, where an exact height would
    // cut it off.
    QVERIFY(text.contains(
        u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
        "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
        "<wp:extent cx=\"777875\" cy=\"388937\"/><wp:docPr id=\"1\" name=\"Picture 1\"/>"
        "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
        "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
        "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
        "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"picture.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
        "<pic:blipFill><a:blip r:embed=\"rIdPicture\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
        "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"777875\" cy=\"388937\"/></a:xfrm>"
        "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
        "</a:graphic></wp:inline></w:drawing></w:r></w:p>"_s));

    // A tall picture on a return-address label fills the 32-point square's height; a wide one
    // on a clear 8662 label the 88-point square's width.
    const Document tall = document(LabelDocx::make(numberedLabels(1), LabelTemplate::named(u"5167"_s),
                                                   LabelStyle(), picture(100, 400)));
    // 100 × 400 pixels scaled to a height of 32 points are 8 points wide, so the picture keeps its
    // proportions.
    QCOMPARE(tall.rows[0].cells[0].cx, qint64(8 * 12700));
    QCOMPARE(tall.rows[0].cells[0].cy, qint64(32 * 12700));
    const Document wide = document(LabelDocx::make(numberedLabels(1), LabelTemplate::named(u"8662"_s),
                                                   LabelStyle(), picture(512, 256)));
    // 512 × 256 pixels scaled to a width of 88 points are 44 points high.
    QCOMPARE(wide.rows[0].cells[0].cx, qint64(88 * 12700));
    QCOMPARE(wide.rows[0].cells[0].cy, qint64(44 * 12700));
}

// The limits and the rounding down of halfPoints() must also hold for a size that comes in through
// the style: 6.25 is written as 12, and 1e21 as 3276.
void TestLabelDocx::fontSizeInHalfPoints_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<qint64>("halfPoints");
    QTest::newRow("6.5 pt") << 6.5 << qint64(13);
    QTest::newRow("6.25 pt") << 6.25 << qint64(12);
    QTest::newRow("1 pt") << 1.0 << qint64(2);
    QTest::newRow("40 pt, no limit on a fixed size") << 40.0 << qint64(80);
    QTest::newRow("1e21 pt from a design file, Word's largest") << 1e21 << qint64(3276);
}

// A fixed size goes into every run of every label, as w:sz and w:szCs.
void TestLabelDocx::fontSizeInHalfPoints()
{
    QFETCH(double, size);
    QFETCH(qint64, halfPoints);
    const QByteArray docx = LabelDocx::make(numberedLabels(2), LabelTemplate::named(u"5160"_s),
                                            fixedSize(size), std::nullopt);
    const QString text = part(docx, u"word/document.xml"_s);
    const QString run = u"<w:rPr><w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/></w:rPr>"_s.arg(halfPoints);
    // Two labels of two lines each make four runs.
    QCOMPARE(text.count(run), 4);
    // The space after w:sz keeps w:szCs out of the count.
    QCOMPARE(text.count(u"<w:sz "_s), 5); // the four runs and the closing paragraph
}

// With automatic sizing each label gets the size the PDF sheet would give it, in its own text
// box (narrower beside a picture).
void TestLabelDocx::automaticSizeFollowsLayout()
{
    const LabelTemplate t = LabelTemplate::named(u"5160"_s);
    const LabelStyle style;
    // One short label, one with many lines and one with a long line, so that height and width each
    // get a chance to limit the size. Together they fill the first row of the sheet.
    const QList<QStringList> labels{
        {u"Ann Lee"_s},
        {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s},
        {u"A very long line of label text that cannot fit at the largest size"_s},
    };
    for (const bool withPicture : {false, true}) {
        const std::optional<LabelImage> image = withPicture ? picture() : std::nullopt;
        // 189 × 72 points is a 5160 label, the same as 3780 × 1440 twips. The picture takes its
        // share of the width, so the text box is worked out anew for each case.
        const QSizeF box = LabelLayout::geometry(QRectF(0, 0, 189, 72), t, withPicture).text.size();
        const Document doc = document(LabelDocx::make(labels, t, style, image));
        // Without a picture the text cells are 0, 2 and 4; with one they are 1, 4 and 7, since
        // each label then takes a picture, a text and a gutter cell.
        const qsizetype textCell = withPicture ? 1 : 0;
        const qsizetype step = withPicture ? 3 : 2;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const Cell &cell = doc.rows[0].cells[textCell + i * step];
            // The expected size comes from the same layout function, so this loop checks that the
            // document agrees with the layout and not that the layout is right.
            const qint64 expected
                = LabelDocx::halfPoints(LabelLayout::fontSize(labels[i], style, t, box));
            for (const Paragraph &p : cell.paragraphs)
                QCOMPARE(p.size, expected);
        }
        // Fixed numbers for two of the labels, 11 and 9 points, so that the comparison above can't
        // pass with both sides wrong in the same way.
        QCOMPARE(doc.rows[0].cells[textCell].paragraphs[0].size, qint64(22));
        QCOMPARE(doc.rows[0].cells[textCell + step].paragraphs[0].size, qint64(18)); // 9 pt
    }
}

void TestLabelDocx::boldAndAlignment_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("centred");
    QTest::newRow("plain, left") << false << false;
    QTest::newRow("bold first line, left") << true << false;
    QTest::newRow("plain, centred") << false << true;
    QTest::newRow("bold first line, centred") << true << true;
}

void TestLabelDocx::boldAndAlignment()
{
    QFETCH(bool, bold);
    QFETCH(bool, centred);
    LabelStyle style;
    style.boldFirstLine = bold;
    style.alignment = centred ? LabelStyle::Alignment::Center : LabelStyle::Alignment::Left;
    // The labels have three lines and two, which gives five paragraphs and two first lines for the
    // counts at the end.
    const QList<QStringList> labels{{u"One"_s, u"Two"_s, u"Three"_s}, {u"Four"_s, u"Five"_s}};
    const QByteArray docx = LabelDocx::make(labels, LabelTemplate::named(u"5160"_s), style,
                                            std::nullopt);
    const Document doc = document(docx);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Without a picture, labels and gutters alternate, so label i is in cell 2 × i.
        const Cell &cell = doc.rows[0].cells[i * 2];
        QCOMPARE(cell.lines(), labels[i]);
        for (qsizetype k = 0; k < cell.paragraphs.size(); ++k) {
            // Bold belongs to the first line of each label and must not spread to the lines below
            // it.
            QCOMPARE(cell.paragraphs[k].bold, bold && k == 0);
            QCOMPARE(cell.paragraphs[k].centred, centred);
        }
    }
    const QString text = part(docx, u"word/document.xml"_s);
    QCOMPARE(text.count(u"<w:jc w:val=\"center\"/>"_s), centred ? 5 : 0);
    // Bold has to come before the size, because the run properties have a fixed order in the
    // schema.
    QCOMPARE(text.count(u"<w:b/><w:bCs/><w:sz "_s), bold ? 2 : 0);
    // Left alignment is the default and is written as no w:jc at all.
    QCOMPARE(text.contains(u"<w:jc"_s), centred);
}

void TestLabelDocx::textIsEscaped()
{
    // The last line holds a tab, which XML allows, and a carriage return, U+0001 and U+FFFF, which
    // must be gone from the result. The other two lines with special characters cover the ones XML
    // escapes.
    const QList<QStringList> labels{
        {u"Smith & Sons"_s, u"<Ltd>"_s, u"\"Quoted\" O'Neil"_s, u"Tab\there\r\u0001\uFFFF end"_s}};
    const QString text = part(LabelDocx::make(labels, LabelTemplate::named(u"5160"_s),
                                              fixedSize(10), std::nullopt),
                              u"word/document.xml"_s);
    // Without xml:space="preserve" a word processor may drop spaces at the ends of the text.
    QVERIFY(text.contains(u"<w:t xml:space=\"preserve\">Smith &amp; Sons</w:t>"_s));
    QVERIFY(text.contains(u"<w:t xml:space=\"preserve\">&lt;Ltd&gt;</w:t>"_s));
    QVERIFY(text.contains(u"<w:t xml:space=\"preserve\">&quot;Quoted&quot; O'Neil</w:t>"_s));
    QVERIFY(text.contains(u"<w:t xml:space=\"preserve\">Tab\there end</w:t>"_s));
    // Reading the document back undoes the escaping, so the labels must come out as they went in,
    // apart from the dropped characters.
    QCOMPARE(document(LabelDocx::make(labels, LabelTemplate::named(u"5160"_s), fixedSize(10),
                                      std::nullopt))
                 .rows[0]
                 .cells[0]
                 .lines(),
             QStringList({u"Smith & Sons"_s, u"<Ltd>"_s, u"\"Quoted\" O'Neil"_s,
                          u"Tab\there end"_s}));
}

void TestLabelDocx::fontFamilyIsEscaped()
{
    // The Word file names the family the text is set in, so the family must be installed: a
    // copy of DejaVu Sans whose name, same length, is made of XML's special characters.
    QByteArray font = TestFiles::readFile(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_s);
    // The test needs this font file on the machine and stops here if it can't be read.
    QVERIFY(!font.isEmpty());
    const QString odd = u"Q&\"Font\" <>"_s;
    const QString plain = u"DejaVu Sans"_s;
    // The font's name table stores offsets and lengths, so a name of another length would shift
    // everything behind it. Both names have 11 characters.
    QCOMPARE(odd.size(), plain.size());
    font.replace(plain.toLatin1(), odd.toLatin1());
    // The name is stored in the font both as single bytes and as UTF-16 with the high byte first,
    // so both forms are replaced. For these characters the high byte is zero.
    QByteArray plainUtf16, oddUtf16;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        plainUtf16.append('\0').append(plain.at(i).toLatin1());
        oddUtf16.append('\0').append(odd.at(i).toLatin1());
    }
    font.replace(plainUtf16, oddUtf16);
    const int id = QFontDatabase::addApplicationFontFromData(font);
    QVERIFY(id >= 0);
    // Checks that the font was registered under the odd name, since the rest of the test depends
    // on that family being found.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{odd});

    LabelStyle style;
    style.fontFamily = odd;
    const QString styles = part(LabelDocx::make({}, LabelTemplate::named(u"5160"_s), style,
                                                std::nullopt),
                                u"word/styles.xml"_s);
    // The font is removed before the final check, because a failing QVERIFY leaves the function at
    // once and the font would stay registered for later tests.
    QFontDatabase::removeApplicationFont(id);
    // The quotes have to be escaped as well, because the family is written into attributes that
    // are delimited by double quotes.
    const QString family = u"Q&amp;&quot;Font&quot; &lt;&gt;"_s;
    QVERIFY(styles.contains(u"<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:eastAsia=\"%1\" w:cs=\"%1\"/>"_s
                                .arg(family)));
}

// Creates the application object before the tests run, which the font database needs. The moc file
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestLabelDocx)
#include "tst_labeldocx.moc"
