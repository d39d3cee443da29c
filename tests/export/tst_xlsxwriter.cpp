// SPDX-License-Identifier: MIT
// The Excel workbook writer: the exact parts of the package and the cases that shape them.
#include "export/XLSXWriter.h"

#include "StoredEntries.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The trailing newline is part of the expected text: the exact comparisons put the root element
// straight after it, and partsStayWellFormed looks for the same bytes at the start of each part.
const QString declaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"_s;
// Finishes an opening tag that the caller has begun, so it starts with a space and ends with the
// closing bracket. The shared strings root declares just the first of these namespaces, which is
// why sharedStrings() spells its own.
const QString roots = u" xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
                      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"_s;

// A fixed time keeps the packages comparable byte for byte. The odd second is deliberate input:
// zip headers count seconds in steps of two, so 59 is stored as 29 and reads back as 58.
QDateTime stamp()
{
    return QDateTime(QDate(2024, 3, 5), QTime(13, 45, 59));
}

// Goes through the overload that takes rows as lists, which stores the parts uncompressed
// (stampedWithTheGivenDate finds method 0 in seven headers). The numbers in `wrap` are zero-based
// columns; `widths` is by position and independent of the number of headings.
QByteArray workbook(const QStringList &headers, const QList<QStringList> &rows,
                    const QList<double> &widths = {}, const QSet<qint64> &wrap = {},
                    const QString &sheetName = u"Contacts"_s)
{
    return XLSXWriter::make(headers, rows, widths, wrap, sheetName, stamp());
}

// The text between the first `open` and the following `close`, both excluded.
QString between(const QString &text, const QString &open, const QString &close)
{
    const qsizetype start = text.indexOf(open);
    // A missing marker gives a null string. The callers all expect some text, so a lost marker
    // shows up as a failed comparison.
    if (start < 0)
        return {};
    // The search for `close` starts behind `open`, so an earlier `close` cannot match. That
    // matters for the column widths, where the closing marker is a plain double quote that also
    // occurs many times before.
    const qsizetype from = start + open.size();
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

// Builds the whole expected part. `texts` holds the distinct texts in order of first use, already
// escaped, because they go in as they are; `count` is the number of cells that refer to them, so
// it is larger than the list when a text repeats.
QString sharedStrings(const QStringList &texts, qsizetype count)
{
    QString xml = declaration
        + u"<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\""_s
        + QString::number(count) + u"\" uniqueCount=\""_s + QString::number(texts.size()) + u"\">"_s;
    // The preserve attribute is expected on each entry, not just on those with outer spaces, so
    // that a text such as "a " keeps its last space when read.
    for (const QString &text : texts)
        xml += u"<si><t xml:space=\"preserve\">"_s + text + u"</t></si>"_s;
    return xml + u"</sst>"_s;
}

} // namespace

// Qt Test calls each private slot as a test, and one with a matching _data slot once per row of
// that table. The tests share no state: each builds its own workbook.
class TestXLSXWriter : public QObject
{
    Q_OBJECT

private slots:
    void smallTableExactly();
    void fixedParts();
    void sheetShape_data();
    void sheetShape();
    void cellTextsAreEscaped();
    void partsStayWellFormed();
    void sheetName_data();
    void sheetName();
    void widths_data();
    void widths();
    void columnName_data();
    void columnName();
    void stampedWithTheGivenDate();
    // Runs the cell-by-cell test over the same table as sheetShape, so a case added there is tried
    // with both ways of handing over rows. The columns with expected results are simply not
    // fetched.
    void rowsAskedCellByCell_data() { sheetShape_data(); }
    void rowsAskedCellByCell();
};

void TestXLSXWriter::smallTableExactly()
{
    // Column 1 is the second one, B, so the wrap style is expected on B2 and B3 but not on the
    // heading B1. "04001" is there to show that digits stay text with their leading zero.
    const QByteArray bytes = workbook({u"Name"_s, u"Notes"_s},
                                      {{u"Ann Lee"_s, u"04001"_s}, {u"Bob"_s, u"Ann Lee"_s}},
                                      {26, 12.5}, {1});

    QStringList names;
    for (const auto &entry : storedEntries(bytes))
        names.append(entry.first);
    // The order is compared too, not just the set of names: the content types come first and the
    // shared strings last.
    QCOMPARE(names, QStringList({u"[Content_Types].xml"_s, u"_rels/.rels"_s, u"xl/workbook.xml"_s,
                                 u"xl/_rels/workbook.xml.rels"_s, u"xl/worksheets/sheet1.xml"_s,
                                 u"xl/styles.xml"_s, u"xl/sharedStrings.xml"_s}));

    // The values are indexes into the shared strings, given out row by row at first use: Name 0,
    // Notes 1, Ann Lee 2, 04001 3, Bob 4. B3 repeats Ann Lee and so points back to 2. The pane
    // keeps row 1 in view while the rest scrolls.
    QCOMPARE(storedPart(bytes, u"xl/worksheets/sheet1.xml"_s),
             declaration + u"<worksheet"_s + roots
                 + u"<dimension ref=\"A1:B3\"/>"
                   "<sheetViews><sheetView workbookViewId=\"0\">"
                   "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                   "</sheetView></sheetViews>"
                   "<sheetFormatPr defaultRowHeight=\"16\"/>"
                   "<cols><col min=\"1\" max=\"1\" width=\"26.0\" customWidth=\"1\"/>"
                   "<col min=\"2\" max=\"2\" width=\"12.5\" customWidth=\"1\"/></cols>"
                   "<sheetData>"
                   "<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"1\"><v>1</v></c></row>"
                   "<row r=\"2\"><c r=\"A2\" t=\"s\" s=\"0\"><v>2</v></c><c r=\"B2\" t=\"s\" s=\"2\"><v>3</v></c></row>"
                   "<row r=\"3\"><c r=\"A3\" t=\"s\" s=\"0\"><v>4</v></c><c r=\"B3\" t=\"s\" s=\"2\"><v>2</v></c></row>"
                   "</sheetData><autoFilter ref=\"A1:B3\"/></worksheet>"_s);

    // Six cells hold text but Ann Lee is used twice, so the count is 6 and the list has five
    // entries.
    QCOMPARE(storedPart(bytes, u"xl/sharedStrings.xml"_s),
             sharedStrings({u"Name"_s, u"Notes"_s, u"Ann Lee"_s, u"04001"_s, u"Bob"_s}, 6));

    // The hidden name repeats the range of the sheet's autoFilter and has to change along with it.
    // Its localSheetId is a position counted from 0, whereas sheetId starts at 1, so both values
    // mean the same single sheet.
    QCOMPARE(storedPart(bytes, u"xl/workbook.xml"_s),
             declaration + u"<workbook"_s + roots
                 + u"<sheets><sheet name=\"Contacts\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                   "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">"
                   "'Contacts'!$A$1:$B$3</definedName></definedNames></workbook>"_s);
}

void TestXLSXWriter::fixedParts()
{
    // An empty table is enough here, since none of the four parts compared below depends on
    // headings, rows or widths.
    const QByteArray bytes = workbook({}, {});

    // The two defaults go by file extension; the overrides name the four parts whose type is more
    // specific than plain XML. A part added to the package needs its own override here.
    QCOMPARE(storedPart(bytes, u"[Content_Types].xml"_s),
             declaration
                 + u"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                   "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                   "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                   "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                   "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                   "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                   "</Types>"_s);

    // Targets are relative to the folder that owns the relationships: this one starts at the
    // package root and so includes xl/, while those of the workbook below leave it out.
    QCOMPARE(storedPart(bytes, u"_rels/.rels"_s),
             declaration
                 + u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                   "</Relationships>"_s);

    QCOMPARE(storedPart(bytes, u"xl/_rels/workbook.xml.rels"_s),
             declaration
                 + u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                   "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                   "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                   "</Relationships>"_s);

    // The cells' s attribute is a position in cellXfs, so the order of the three entries matters:
    // 0 is plain, 1 takes the bold font, 2 wraps and aligns to the top. All three use number
    // format 49, the built-in text format, which keeps Excel from reading digits as numbers. The
    // count attributes have to follow the lists.
    QCOMPARE(storedPart(bytes, u"xl/styles.xml"_s),
             declaration
                 + u"<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                   "<fonts count=\"2\">"
                   "<font><sz val=\"12\"/><name val=\"Helvetica Neue\"/></font>"
                   "<font><b/><sz val=\"12\"/><name val=\"Helvetica Neue\"/></font>"
                   "</fonts>"
                   "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                   "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                   "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                   "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                   "<cellXfs count=\"3\">"
                   "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                   "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
                   "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyAlignment=\"1\">"
                   "<alignment wrapText=\"1\" vertical=\"top\"/></xf>"
                   "</cellXfs>"
                   "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                   "</styleSheet>"_s);
}

void TestXLSXWriter::sheetShape_data()
{
    // `ref` is the range for the dimension, the filter and the defined name; `sheetData` is what
    // stands between the tags of that element; `strings` and `count` go to sharedStrings(). The
    // types must be exactly those streamed into the rows and fetched by the tests.
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QSet<qint64>>("wrap");
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("sheetData");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<int>("count");

    // The heading row counts towards the range even when nothing follows it, so the range ends in
    // row 1.
    QTest::newRow("no data rows")
        << QStringList{u"Name"_s, u"City"_s} << QList<QStringList>{} << QSet<qint64>{}
        << u"A1:B1"_s
        << u"<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"1\"><v>1</v></c></row>"_s
        << QStringList{u"Name"_s, u"City"_s} << 2;
    // Row 1 stays reserved for headings when there are none: it is written empty, the data still
    // begins in row 2, and the range is at least one column wide.
    QTest::newRow("no headings")
        << QStringList{} << QList<QStringList>{{u"x"_s}} << QSet<qint64>{} << u"A1:A2"_s
        << u"<row r=\"1\"></row><row r=\"2\"><c r=\"A2\" t=\"s\" s=\"0\"><v>0</v></c></row>"_s
        << QStringList{u"x"_s} << 1;
    // The range follows the one heading and stops at column A, yet the cells in B and C are still
    // written. Wrap column 2 also applies although no heading reaches it, hence style 2 on C2.
    QTest::newRow("row longer than headings")
        << QStringList{u"H"_s} << QList<QStringList>{{u"a"_s, u"b"_s, u"c"_s}} << QSet<qint64>{2}
        << u"A1:A2"_s
        << u"<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"s\" s=\"0\"><v>1</v></c><c r=\"B2\" t=\"s\" s=\"0\"><v>2</v></c>"
           "<c r=\"C2\" t=\"s\" s=\"2\"><v>3</v></c></row>"_s
        << QStringList{u"H"_s, u"a"_s, u"b"_s, u"c"_s} << 4;
    // Headings and data draw on the same string table: row 2 swaps the two texts and gets indexes
    // 1 and 0. Five cells, two entries.
    QTest::newRow("equal texts share one entry")
        << QStringList{u"x"_s, u"y"_s} << QList<QStringList>{{u"y"_s, u"x"_s}, {u"x"_s}}
        << QSet<qint64>{} << u"A1:B3"_s
        << u"<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"1\"><v>1</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"s\" s=\"0\"><v>1</v></c><c r=\"B2\" t=\"s\" s=\"0\"><v>0</v></c></row>"
           "<row r=\"3\"><c r=\"A3\" t=\"s\" s=\"0\"><v>0</v></c></row>"_s
        << QStringList{u"x"_s, u"y"_s} << 5;
    // Texts are matched exactly, without folding case or trimming, so three cells give three
    // entries.
    QTest::newRow("texts differing in case or spaces stay apart")
        << QStringList{u"a"_s} << QList<QStringList>{{u"A"_s}, {u"a "_s}} << QSet<qint64>{}
        << u"A1:A3"_s
        << u"<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"s\" s=\"0\"><v>1</v></c></row>"
           "<row r=\"3\"><c r=\"A3\" t=\"s\" s=\"0\"><v>2</v></c></row>"_s
        << QStringList{u"a"_s, u"A"_s, u"a "_s} << 3;
    // An empty text is skipped but keeps its place: C stays in column C, as C1, while taking
    // string index 1 right after A. Rows without any text still get their empty row element.
    QTest::newRow("empty texts leave no cell and no entry")
        << QStringList{u"A"_s, u""_s, u"C"_s} << QList<QStringList>{{u""_s, u""_s, u""_s}, {}}
        << QSet<qint64>{} << u"A1:C3"_s
        << u"<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"C1\" t=\"s\" s=\"1\"><v>1</v></c></row>"
           "<row r=\"2\"></row><row r=\"3\"></row>"_s
        << QStringList{u"A"_s, u"C"_s} << 2;
    // Style 1 wins over the wrap style in the heading row: B1 is bold although column 1 wraps, and
    // only B2 below it gets style 2.
    QTest::newRow("headings bold in a wrap column")
        << QStringList{u"Name"_s, u"Address"_s} << QList<QStringList>{{u"Ann"_s, u"1 Main St"_s}}
        << QSet<qint64>{1} << u"A1:B2"_s
        << u"<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"1\"><v>1</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"s\" s=\"0\"><v>2</v></c><c r=\"B2\" t=\"s\" s=\"2\"><v>3</v></c></row>"_s
        << QStringList{u"Name"_s, u"Address"_s, u"Ann"_s, u"1 Main St"_s} << 4;

    QStringList eighteen;
    for (int i = 0; i < 18; ++i)
        eighteen.append(QString());
    // Index 17 is the eighteenth column, R. The seventeen empty headings before it write no cells
    // but still widen the range to R.
    eighteen[17] = u"Address Type"_s;
    // The hundred rows are default-made empty lists; with the heading row the range ends at row
    // 101.
    QTest::newRow("eighteen headings, a hundred rows")
        << eighteen << QList<QStringList>(100) << QSet<qint64>{} << u"A1:R101"_s
        << u"<row r=\"1\"><c r=\"R1\" t=\"s\" s=\"1\"><v>0</v></c></row>"_s
               + [] {
                     // Data row n stands in sheet row n + 1, so the empty rows are numbered from 2
                     // to 101.
                     QString rowsXml;
                     for (int r = 2; r <= 101; ++r)
                         rowsXml += u"<row r=\""_s + QString::number(r) + u"\"></row>"_s;
                     return rowsXml;
                 }()
        << QStringList{u"Address Type"_s} << 1;
}

void TestXLSXWriter::sheetShape()
{
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QSet<qint64>, wrap);
    QFETCH(QString, ref);
    QFETCH(QString, sheetData);
    QFETCH(QStringList, strings);
    QFETCH(int, count);

    const QByteArray bytes = workbook(headers, rows, {}, wrap);
    const QString sheet = storedPart(bytes, u"xl/worksheets/sheet1.xml"_s);
    QVERIFY(sheet.contains(u"<dimension ref=\""_s + ref + u"\"/>"_s));
    QVERIFY(sheet.endsWith(u"</sheetData><autoFilter ref=\""_s + ref + u"\"/></worksheet>"_s));
    // No widths are passed, so the columns element is expected empty instead of being left out or
    // filled from the headings.
    QVERIFY(sheet.contains(u"<cols></cols>"_s));
    QCOMPARE(between(sheet, u"<sheetData>"_s, u"</sheetData>"_s), sheetData);
    QCOMPARE(storedPart(bytes, u"xl/sharedStrings.xml"_s), sharedStrings(strings, count));

    // The filter's defined name is the same range in absolute form: A1:B3 → $A$1:$B$3.
    const QString absolute = QString(ref).replace(QRegularExpression(u"([A-Z]+)(\\d+)"_s), u"$\\1$\\2"_s);
    QCOMPARE(between(storedPart(bytes, u"xl/workbook.xml"_s), u"hidden=\"1\">"_s, u"</definedName>"_s),
             u"'Contacts'!"_s + absolute);
}

void TestXLSXWriter::cellTextsAreEscaped()
{
    // Besides the markup characters, this covers line ends and controls: CR LF becomes a single
    // LF, the tab stays, and the form feed is dropped because XML 1.0 does not allow it. The
    // double quote is escaped, the apostrophe is not.
    const QByteArray bytes = workbook({u"Firm & Sons <Ltd>"_s},
                                      {{u"Line 1\r\nLine 2"_s}, {u"a\tb\fc"_s}, {u"\"O'Brien\""_s}});
    QCOMPARE(storedPart(bytes, u"xl/sharedStrings.xml"_s),
             sharedStrings({u"Firm &amp; Sons &lt;Ltd&gt;"_s, u"Line 1\nLine 2"_s, u"a\tbc"_s,
                            u"&quot;O'Brien&quot;"_s},
                           4));
}

// Whatever the cells hold, every part is well-formed XML that a reader accepts.
void TestXLSXWriter::partsStayWellFormed()
{
    // Mixes markup, a ready-made entity, control characters, the noncharacters U+FFFE and U+FFFF,
    // and sequences that end or open special XML sections. The ready-made entity has to be escaped
    // again like other text.
    QString nasty = u"<b>&amp; \"q\" 'a' \r\n\t\f\x01 \uFFFE\uFFFF ]]> ?> <!-- "_s;
    nasty += QChar(0xD800);
    nasty += QChar(0xDFFF);
    // The text goes in as heading, as cells and as sheet name, so it reaches element content and
    // attribute values alike. The row is also one cell longer than the headings.
    const QByteArray bytes = workbook({nasty}, {{nasty, nasty}}, {1, 2}, {1}, nasty);
    const auto entries = storedEntries(bytes);
    QCOMPARE(entries.size(), 7);
    for (const auto &[name, data] : entries) {
        QVERIFY2(data.startsWith(declaration.toUtf8()), qPrintable(name));
        QXmlStreamReader xml(data);
        // atEnd() also turns true after an error, so malformed XML ends the loop too and has to be
        // told apart by hasError() afterwards.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(name + u": "_s + xml.errorString()));
    }
}

void TestXLSXWriter::sheetName_data()
{
    // The same name is expected in two forms: as an attribute value, and inside the quoted sheet
    // reference of the defined name.
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("inSheet");
    QTest::addColumn<QString>("inDefinedName");

    const QString forty = u"Kunden und Lieferanten der Firma Example"_s;
    // Guards the test data: the cases below need a name of exactly 40 characters, and a changed
    // literal would otherwise shift what they check.
    QCOMPARE(forty.size(), 40);
    const QString first31 = forty.left(31);
    QString accents; // 40 letters with a combining mark each: 80 UTF-16 units
    for (int i = 0; i < 40; ++i)
        accents += u"e\u0301"_s;

    QTest::newRow("default") << u"Contacts"_s << u"Contacts"_s << u"'Contacts'"_s;
    QTest::newRow("forty characters cut to 31") << forty << first31 << u"'"_s + first31 + u"'"_s;
    QTest::newRow("exactly 31 kept") << first31 << first31 << u"'"_s + first31 + u"'"_s;
    // The limit of 31 counts what a reader sees as one character. Each accented letter here takes
    // two units, so 62 units are kept; cutting at 31 units would leave half as many letters, the
    // last without its accent.
    QTest::newRow("user-perceived characters, not code units")
        << accents << accents.left(62) << u"'"_s + accents.left(62) + u"'"_s;
    // A flag is two code points of two UTF-16 units each, so the 31 flags kept are 124 units long.
    QTest::newRow("flags are one character each")
        << QString(u"🇩🇪"_s).repeated(35) << QString(u"🇩🇪"_s).repeated(31)
        << u"'"_s + QString(u"🇩🇪"_s).repeated(31) + u"'"_s;
    QTest::newRow("markup escaped") << u"R&D <2024>"_s << u"R&amp;D &lt;2024&gt;"_s
                                    << u"'R&amp;D &lt;2024&gt;'"_s;
    // Only the formula needs doubling, since apostrophes delimit the sheet name there; the
    // attribute is delimited by double quotes and keeps them single.
    QTest::newRow("apostrophe doubled in the formula")
        << u"O'Brien's"_s << u"O'Brien's"_s << u"'O''Brien''s'"_s;
}

void TestXLSXWriter::sheetName()
{
    QFETCH(QString, sheetName);
    QFETCH(QString, inSheet);
    QFETCH(QString, inDefinedName);

    const QString xml = storedPart(workbook({u"a"_s, u"b"_s}, {{u"1"_s}}, {}, {}, sheetName),
                                   u"xl/workbook.xml"_s);
    QCOMPARE(between(xml, u"<sheet name=\""_s, u"\""_s), inSheet);
    // Two headings and one data row give the range A1 to B2, the same for each name in the table.
    QCOMPARE(between(xml, u"hidden=\"1\">"_s, u"</definedName>"_s), inDefinedName + u"!$A$1:$B$2"_s);
}

void TestXLSXWriter::widths_data()
{
    // The expected texts have the fewest digits that read back as the same double, at least one
    // decimal place, and no exponent however large or small the value.
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole number") << 26.0 << u"26.0"_s;
    QTest::newRow("half") << 12.5 << u"12.5"_s;
    QTest::newRow("zero") << 0.0 << u"0.0"_s;
    QTest::newRow("shortest round trip") << 8.43 << u"8.43"_s;
    QTest::newRow("one tenth") << 0.1 << u"0.1"_s;
    QTest::newRow("third") << 1.0 / 3.0 << u"0.3333333333333333"_s;
    QTest::newRow("large, no exponent") << 1e16 << u"10000000000000000.0"_s;
    QTest::newRow("small, no exponent") << 1.5e-7 << u"0.00000015"_s;
}

void TestXLSXWriter::widths()
{
    QFETCH(double, width);
    QFETCH(QString, text);

    // The tested width is the second of two, so it is looked up in column 2. There are no
    // headings: the column elements come from the widths alone.
    const QString sheet = storedPart(workbook({}, {}, {1, width}), u"xl/worksheets/sheet1.xml"_s);
    QCOMPARE(between(sheet, u"<col min=\"2\" max=\"2\" width=\""_s, u"\""_s), text);
    // Checks the table rather than the writer: the expected text must stand for the width.
    // QCOMPARE is fuzzy for doubles, so the exact digits are pinned by the text comparison above.
    QCOMPARE(text.toDouble(), width);
}

void TestXLSXWriter::columnName_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("name");

    // Letters count without a zero: after Z (25) comes AA (26), and 26 + 676 = 702 names of one or
    // two letters make 702 the first with three. XFD is 24 × 676 + 6 × 26 + 4 = 16384, less one
    // for the zero-based index. The casts match the qint64 column, which Qt Test requires.
    QTest::newRow("first") << qint64(0) << u"A"_s;
    QTest::newRow("Z") << qint64(25) << u"Z"_s;
    QTest::newRow("AA") << qint64(26) << u"AA"_s;
    QTest::newRow("AB") << qint64(27) << u"AB"_s;
    QTest::newRow("AZ") << qint64(51) << u"AZ"_s;
    QTest::newRow("BA") << qint64(52) << u"BA"_s;
    QTest::newRow("ZZ") << qint64(701) << u"ZZ"_s;
    QTest::newRow("AAA") << qint64(702) << u"AAA"_s;
    QTest::newRow("last Excel column") << qint64(16383) << u"XFD"_s;
    QTest::newRow("negative") << qint64(-1) << QString();
}

void TestXLSXWriter::columnName()
{
    QFETCH(qint64, index);
    QFETCH(QString, name);
    QCOMPARE(XLSXWriter::columnName(index), name);
}

void TestXLSXWriter::stampedWithTheGivenDate()
{
    const QByteArray bytes = workbook({u"a"_s}, {});
    // Two calls with equal input must give equal bytes, so nothing may depend on the clock or on
    // hash order.
    QCOMPARE(bytes, workbook({u"a"_s}, {}));
    // Every local header carries 2024-03-05 13:45:58: time 0x6DBD, date 0x5865.
    QCOMPARE(bytes.count(QByteArray::fromHex("504b0304140000080000bd6d6558")), 7);
}

// Rows handed over a cell at a time, with the large parts deflated, make the same parts as
// the same rows handed over as lists.
void TestXLSXWriter::rowsAskedCellByCell()
{
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QSet<qint64>, wrap);

    class Cells : public XLSXWriter::Rows
    {
    public:
        // Keeps a reference, not a copy, so the list has to outlive the object. Here `rows` lives
        // until the test function returns.
        explicit Cells(const QList<QStringList> &rows) : m_rows(rows) {}
        qsizetype count() const override { return m_rows.size(); }
        qsizetype cellCount(qsizetype row) const override { return m_rows.at(row).size(); }
        QStringView cell(qsizetype row, qsizetype column) const override
        {
            // at() gives const references, so the view points into the string held by the list and
            // stays valid after the call. A view of a temporary copy would dangle.
            return m_rows.at(row).at(column);
        }

    private:
        const QList<QStringList> &m_rows;
    };

    const QByteArray lists = workbook(headers, rows, {20, 8.5}, wrap);
    const QByteArray cells = XLSXWriter::make(
        headers, Cells(rows),
        XLSXWriter::Sheet{{20, 8.5}, wrap, u"Contacts"_s, stamp(), StoredZip::Method::deflated});
    // One package is partly deflated and the other is not, so this compares the unpacked names and
    // contents, not the package bytes.
    QCOMPARE(storedEntries(cells), storedEntries(lists));
    QCOMPARE(storedEntries(cells).size(), 7);

    // The sheet and the shared strings are the deflated parts: method 8 in their local
    // headers, 0 in the others.
    QStringList deflated;
    // Reads two bytes, low byte first. The casts are needed because char may be signed: a byte
    // such as 0xBD would otherwise turn negative and fill the upper bits.
    const auto u16 = [&](qsizetype at) {
        return qsizetype(std::uint8_t(cells.at(at)) | std::uint8_t(cells.at(at + 1)) << 8);
    };
    // Walks from one local header to the next and stops at the first other signature, which is
    // where the central directory begins.
    for (qsizetype at = 0; cells.mid(at, 4) == "PK\x03\x04";) {
        const qsizetype nameLength = u16(at + 26);
        if (u16(at + 8) == 8)
            deflated.append(QString::fromUtf8(cells.mid(at + 30, nameLength)));
        // Skips the 30 fixed bytes, the name, the extra field (length at 28) and the packed data
        // (four-byte size at 18). It relies on the size being in the local header and not in a
        // descriptor after the data.
        at += 30 + nameLength + u16(at + 28) + (u16(at + 18) | u16(at + 20) << 16);
    }
    QCOMPARE(deflated, QStringList({u"xl/worksheets/sheet1.xml"_s, u"xl/sharedStrings.xml"_s}));
}

// The test needs no window system, so a plain QCoreApplication will do. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestXLSXWriter)
#include "tst_xlsxwriter.moc"
