// SPDX-License-Identifier: MIT
#include "contacts/XLSXReader.h"

#include "TestZip.h"

#include <QDir>
#include <QTest>

namespace {

using Parts = QList<std::pair<QByteArray, QByteArray>>;

// The entries go in exactly as given, names included, with nothing added around them. Rows can
// therefore leave out a workbook, write backslashes in a name or control the order of entries.
QByteArray package(const Parts &parts)
{
    TestZip archive;
    for (const auto &[name, content] : parts) {
        TestZipEntry entry;
        entry.name = name;
        entry.content = content;
        archive.entries.append(entry);
    }
    return archive.build();
}

// The sheetData bytes are pasted in unescaped, so a row can pass broken XML on purpose. Text that
// has to be well-formed must arrive already escaped.
QByteArray worksheet(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

// Cells refer to these items by their position from 0, so the order of the <si> elements in the
// argument decides which text an index gives.
QByteArray sharedStrings(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items
           + "</sst>";
}

// Declares the r prefix, so a <sheet> passed in can use r:id without declaring it.
QByteArray workbook(const QByteArray &sheets)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheets>" + sheets + "</sheets></workbook>";
}

QByteArray relationships(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           + items + "</Relationships>";
}

// Target is written as given, which lets rows try relative, absolute and unresolvable targets.
// Neither argument is escaped.
QByteArray relationship(const QByteArray &id, const QByteArray &target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/"
           "officeDocument/2006/relationships/worksheet\" Target=\"" + target + "\"/>";
}

// Cell texts telling which part was read.
QByteArray marked(const QByteArray &text)
{
    // One inline string in A1, so reading this part gives the 1 by 1 table that firstSheetPart()
    // compares with the marker.
    return worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text
                     + "</t></is></c></row>");
}

// Takes the bare file name. Rows that hand the reader a whole path still expect this message with
// its last segment alone.
QString invalid(const QString &name)
{
    return QStringLiteral("\u201C") + name
           + QStringLiteral("\u201D doesn\u2019t look like a valid Excel file.");
}

// QUILLO_TEST_DATA has to be a string literal, as it is joined to the next one at compile time. An
// empty name gives the folder itself, which samples_data() lists.
QString sample(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/samples/xlsx/") + name;
}

// The sheet's rows as forEachRow() hands them over: as long as their last text.
Table walkedRows(const XLSXReader::Sheet &sheet)
{
    Table rows;
    sheet.forEachRow([&rows](XLSXReader::Sheet::Row row) {
        QStringList texts;
        // A QStringView doesn't own its characters, so each text is copied into a QString before
        // the row is kept beyond the callback.
        for (const QStringView text : row)
            texts.append(text.toString());
        rows.append(texts);
        // True asks for the next row; sparseRows() checks that false ends the walk.
        return true;
    });
    return rows;
}

// The rows have no r attribute, so they are numbered 1 to count, and each holds one text. That
// makes count the number of data rows that bounds_data() sets against its limit.
QByteArray rowsOfOneCell(int count)
{
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += "<row><c><v>1</v></c></row>";
    return rows;
}

} // namespace

// Lets Limits be stored in a test data column and fetched again. It has to stand outside the
// unnamed namespace and before bounds_data(), which uses the type.
Q_DECLARE_METATYPE(XLSXReader::Limits)

class TestXLSXReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data fills the rows first, then
    // the slot of the same name runs once per row, so the two names must stay in step.
    void cells_data();
    void cells();
    void firstSheetPart_data();
    void firstSheetPart();
    void errors_data();
    void errors();
    void farCells_data();
    void farCells();
    void bounds_data();
    void bounds();
    void sparseRows_data();
    void sparseRows();
    void unreadableFile();
    void samples_data();
    void samples();
};

// The expected tables are rectangular: firstSheet() pads rows with empty texts up to the sheet's
// widest row. Expected rows here therefore have equal lengths, even where the XML rows don't.
void TestXLSXReader::cells_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    // The <si> items, a whole part when it starts with a document type, or empty for no part.
    QTest::addColumn<QByteArray>("strings");
    QTest::addColumn<Table>("table");

    const QByteArray names = "<si><t>Name</t></si><si><t>Ada</t></si><si><t/></si>";

    // Placement
    QTest::newRow("empty sheet") << QByteArray() << QByteArray() << Table{};
    QTest::newRow("A1 and C1 leave B1 empty")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row>")
        << QByteArray() << Table{{"1", "", "3"}};
    // Row 2 has no element at all and still appears. B3 makes the sheet two columns wide, so row 1
    // becomes "1" and an empty text.
    QTest::newRow("rows 1 and 3 give an empty row between")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                      "<row r=\"3\"><c r=\"B3\"><v>3</v></c></row>")
        << QByteArray() << Table{{"1", ""}, {"", ""}, {"", "3"}};
    QTest::newRow("no r attributes: document order")
        << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>")
        << QByteArray() << Table{{"1", "2"}, {"3", ""}};
    // E is column 5, so the cell without a reference lands in column 6. Row 1, which the XML
    // skips, is padded to six empty texts.
    QTest::newRow("cell after E2 without r takes F")
        << QByteArray("<row r=\"2\"><c r=\"E2\"><v>5</v></c><c><v>6</v></c></row>")
        << QByteArray()
        << Table{{"", "", "", "", "", ""}, {"", "", "", "", "5", "6"}};
    // A row without a number takes the previous one plus one: 2 is followed by 3, and row 1 comes
    // out empty.
    QTest::newRow("row without r follows the numbered one")
        << QByteArray("<row r=\"2\"><c><v>2</v></c></row><row><c><v>3</v></c></row>")
        << QByteArray() << Table{{""}, {"2"}, {"3"}};
    // B9 inside row 1 gives column B of row 1. The enclosing row decides the row, and the 9 has no
    // effect.
    QTest::newRow("row digits of a reference are ignored")
        << QByteArray("<row r=\"1\"><c r=\"B9\"><v>1</v></c></row>") << QByteArray()
        << Table{{"", "1"}};
    QTest::newRow("lower-case reference") << QByteArray("<row><c r=\"c1\"><v>1</v></c></row>")
                                          << QByteArray() << Table{{"", "", "1"}};
    // AB is 1 * 26 + 2 = 28, hence 27 empty texts before the value.
    QTest::newRow("two-letter reference") << QByteArray("<row><c r=\"AB1\"><v>1</v></c></row>")
                                          << QByteArray() << Table{QStringList(27) << "1"};
    // B1 is column 2. "12" and the empty reference have no letters, so they count on to columns 3
    // and 4.
    QTest::newRow("reference without letters takes the next column")
        << QByteArray("<row><c r=\"B1\"><v>1</v></c><c r=\"12\"><v>2</v></c><c r=\"\"><v>3</v></c></row>")
        << QByteArray() << Table{{"", "1", "2", "3"}};
    // Twenty letters Z stand for a number above 26^19, far beyond 64 bits. The reference is
    // treated as if it weren't there, and the cell follows A in column B.
    QTest::newRow("reference too long for a number takes the next column")
        << QByteArray("<row><c r=\"A1\"><v>1</v></c><c r=\"ZZZZZZZZZZZZZZZZZZZZ1\"><v>2</v></c></row>")
        << QByteArray() << Table{{"1", "2"}};
    // "x3" and " 9" are both refused, the second for its leading space, so these rows count on
    // from 2 to 3 and 4. Had " 9" been accepted, the table would have nine rows.
    QTest::newRow("row number that is not a number is ignored")
        << QByteArray("<row r=\"2\"><c><v>1</v></c></row><row r=\"x3\"><c><v>2</v></c></row>"
                      "<row r=\" 9\"><c><v>3</v></c></row>")
        << QByteArray() << Table{{""}, {"1"}, {"2"}, {"3"}};
    QTest::newRow("row number with a plus sign") << QByteArray("<row r=\"+2\"><c><v>1</v></c></row>")
                                                 << QByteArray() << Table{{""}, {"1"}};
    // Unlike 0 or -4 in the next row, this number doesn't drop the row: it is treated as absent,
    // and the row becomes row 1.
    QTest::newRow("smallest 64-bit row number is ignored")
        << QByteArray("<row r=\"-9223372036854775808\"><c><v>1</v></c></row>") << QByteArray()
        << Table{{"1"}};
    // C1 in the dropped row 0 makes the sheet three columns wide although its 9 appears nowhere,
    // so row 1 is padded to three texts.
    QTest::newRow("rows numbered 0 or less are dropped, their width stays")
        << QByteArray("<row r=\"0\"><c r=\"C1\"><v>9</v></c></row>"
                      "<row r=\"-4\"><c r=\"A1\"><v>8</v></c></row>"
                      "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")
        << QByteArray() << Table{{"1", "", ""}};
    // A width without any row still gives a table of no rows.
    QTest::newRow("only rows numbered 0 or less") << QByteArray("<row r=\"0\"><c><v>9</v></c></row>")
                                                  << QByteArray() << Table{};
    // Index 2 in names is the empty string. The second A1 replaces 1 with 2, and the third brings
    // no text, so the 2 stays.
    QTest::newRow("later cell at the same place wins, an empty one erases nothing")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c>"
                      "<c r=\"A1\" t=\"s\"><v>2</v></c></row>")
        << names << Table{{"2"}};
    // worksheet() doesn't declare the x prefix, so this row also demands that elements are matched
    // by local name without resolving namespaces. A parser that insists on declared prefixes would
    // fail here.
    QTest::newRow("prefixed elements read the same")
        << QByteArray("<x:row r=\"1\"><x:c r=\"B1\"><x:v>7</x:v></x:c></x:row>") << QByteArray()
        << Table{{"", "7"}};

    // Numbers
    const QList<std::pair<const char *, const char *>> numbers = {
        {"17", "17"}, {"17.0", "17"}, {"0.5", "0.5"}, {"1E15", "1E15"},
        {"999999999999999", "999999999999999"}, {"-999999999999999", "-999999999999999"},
        {"-3", "-3"}, {"4.2E1", "42"}, {"+5", "5"}, {"-0", "0"}, {"-0.0", "0"},
        {"1e400", "1e400"}, {"NaN", "NaN"}, {"INF", "INF"}, {"12abc", "12abc"},
        {"1,5", "1,5"}, {"0x10", "0x10"}, {"+-1", "+-1"}, {"00042", "42"}};
    // A value that is wholly a finite number is rewritten in plain form: 17.0 gives 17, 4.2E1
    // gives 42, 00042 gives 42 and -0 gives 0. Anything else keeps its characters, such as 1e400,
    // which overflows a double, or 12abc and 1,5, which are numbers just in part. 1E15 keeps its
    // exponent, while fifteen nines stay written out.
    for (const auto &[value, text] : numbers) {
        // The temporary string behind qPrintable() lives until the end of this statement. That is
        // long enough, as newRow() keeps its own copy of the name.
        QTest::newRow(qPrintable(QStringLiteral("number %1").arg(value)))
            << "<row><c><v>" + QByteArray(value) + "</v></c></row>" << QByteArray()
            << Table{{text}};
    }
    QTest::newRow("number with t=\"n\"") << QByteArray("<row><c t=\"n\"><v>2.0</v></c></row>")
                                         << QByteArray() << Table{{"2"}};
    // Text from a CDATA section goes through the same number conversion, so 42.0 loses its
    // fraction here too.
    QTest::newRow("number as CDATA") << QByteArray("<row><c><v><![CDATA[42.0]]></v></c></row>")
                                     << QByteArray() << Table{{"42"}};
    // The expected text is the bare number: the style index in s doesn't turn it into a date.
    QTest::newRow("date-styled number stays a serial number")
        << QByteArray("<row><c s=\"1\"><v>42663</v></c></row>") << QByteArray() << Table{{"42663"}};

    // Booleans
    QTest::newRow("booleans") << QByteArray("<row><c t=\"b\"><v>1</v></c><c t=\"b\"><v>0</v></c>"
                                            "<c t=\"b\"/><c t=\"b\"><v>true</v></c></row>")
                              << QByteArray() << Table{{"TRUE", "FALSE", "FALSE", "FALSE"}};

    // Shared strings
    QTest::newRow("shared strings")
        << QByteArray("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>") << names
        << Table{{"Name", "Ada"}};
    // The last cell has no t attribute, so its 1 is a number and not the index of "Ada". Row 1 is
    // padded to the three columns of row 2.
    QTest::newRow("a shared string shown in several cells")
        << QByteArray("<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>1</v></c></row>"
                      "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c><v>1</v></c></row>")
        << names << Table{{"Ada", "Ada", ""}, {"Name", "Ada", "1"}};
    // EF BB BF is U+FEFF in UTF-8, which a decoder may strip as a byte order mark at the start of
    // its input. The three cells cover shared, inline and plain string values. When editing, mind
    // that a hex escape takes in each hex digit after it, so a letter from a to f can't follow
    // directly.
    QTest::newRow("texts that begin with U+FEFF keep it")
        << QByteArray("<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>\xEF\xBB\xBFx</t></is></c>"
                      "<c t=\"str\"><v>\xEF\xBB\xBF\xC3\xA9</v></c></row>")
        << QByteArray("<si><t>\xEF\xBB\xBF\x7F</t></si>")
        << Table{{QStringLiteral("\uFEFF\x7F"), QStringLiteral("\uFEFFx"),
                  QStringLiteral("\uFEFF\u00E9")}};
    // names holds indexes 0 to 2, so 3 is the first one out of range. The twenty nines don't fit
    // in 64 bits and must not wrap round to a valid index.
    QTest::newRow("shared string index out of range keeps its digits")
        << QByteArray("<row><c t=\"s\"><v>3</v></c><c t=\"s\"><v>-1</v></c>"
                      "<c t=\"s\"><v>x</v></c><c t=\"s\"><v>99999999999999999999</v></c></row>")
        << names << Table{{"3", "-1", "x", "99999999999999999999"}};
    QTest::newRow("no shared string part keeps the digits")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>") << QByteArray() << Table{{"0"}};
    // Index 2 is the empty string, so C2 adds neither a row nor a width, and the table stays 1 by
    // 1. A text in a dropped row, by contrast, does widen the sheet.
    QTest::newRow("empty shared string leaves no trace")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row><row><c r=\"C2\" t=\"s\"><v>2</v></c></row>")
        << names << Table{{"Name"}};
    // The space after "hn" belongs to the text and must survive the joining of the two runs.
    QTest::newRow("rich text runs are joined")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><r><rPr><b/></rPr><t>Jo</t></r><r><t xml:space=\"preserve\">hn </t></r></si>")
        << Table{{"John "}};
    // Of the two <t> elements, the one inside <rPh> is skipped for shared strings. Inline strings
    // differ: their row below expects the phonetic text to be appended.
    QTest::newRow("phonetic runs are left out")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh>"
                      "<phoneticPr fontId=\"1\"/></si>")
        << Table{{"東京"}};
    QTest::newRow("prefixed shared strings with entities")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<x:si xmlns:x=\"urn:x\"><x:t>A &amp; B &lt;&#x263A;&gt;</x:t></x:si>")
        << Table{{"A & B <\u263A>"}};
    // XML parsing turns the CR LF pair into a single LF, so the expected text has one character
    // where the part has two.
    QTest::newRow("line breaks in a shared string")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><t>1 Main St\r\nFlat 2</t></si>") << Table{{"1 Main St\nFlat 2"}};

    // Other cell types
    QTest::newRow("inline string, phonetic runs included")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>東京</t><rPh><t>トウ</t></rPh></is></c></row>")
        << QByteArray() << Table{{"東京トウ"}};
    // Neither <f> gives a text. C1 has a formula and no <v>, so it stays empty and doesn't widen
    // the table to three columns.
    QTest::newRow("formula text is never a value")
        << QByteArray("<row><c t=\"str\"><f>CONCAT(\"a\",\"b\")</f><v>ab</v></c>"
                      "<c r=\"C1\" t=\"str\"><f>A1</f></c></row>")
        << QByteArray() << Table{{"ab"}};
    QTest::newRow("error and date cells keep their text")
        << QByteArray("<row><c t=\"e\"><v>#DIV/0!</v></c><c t=\"d\"><v>2024-01-31</v></c></row>")
        << QByteArray() << Table{{"#DIV/0!", "2024-01-31"}};
    // The stray texts take no column either, so the one real cell is still in column A.
    QTest::newRow("values outside cells are ignored")
        << QByteArray("<row><v>stray</v><c><v>1</v></c><t>stray</t></row>") << QByteArray()
        << Table{{"1"}};

    // Entities
    QTest::newRow("external entity is not loaded")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<!DOCTYPE sst [<!ENTITY x SYSTEM \"file://" QUILLO_TEST_DATA
                      "/samples/SOURCES.md\">]><sst><si><t>a&x;b</t></si></sst>")
        << Table{{"ab"}};
    // The entity's own replacement text holds &amp;, which is expanded in turn. The content starts
    // with <!DOCTYPE, so cells() stores it as the whole part without wrapping it.
    QTest::newRow("internal entity is expanded")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<!DOCTYPE sst [<!ENTITY co \"Acme &amp; Co\">]><sst><si><t>&co;</t></si></sst>")
        << Table{{"Acme & Co"}};
    // Text before the CDATA section and inside it is joined into one value, and the <2> in it
    // isn't taken for an element.
    QTest::newRow("comments, CDATA and line ends in a sheet read the same")
        << QByteArray("<!-- written by hand --><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
                      "<t>1 Main St\r\nFlat <![CDATA[<2>]]></t></is></c></row>")
        << QByteArray() << Table{{"1 Main St\nFlat <2>"}};
}

void TestXLSXReader::cells()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, strings);
    QFETCH(Table, table);

    // There is no workbook part, so the reader falls back to this part name, which must stay as it
    // is for the rows to be read.
    Parts parts = {{"xl/worksheets/sheet1.xml", worksheet(sheetData)}};
    if (strings.startsWith("<!DOCTYPE"))
        parts.append({"xl/sharedStrings.xml", strings});
    else if (!strings.isEmpty())
        parts.append({"xl/sharedStrings.xml", sharedStrings(strings)});
    const Result<Table> result = XLSXReader::firstSheet(package(parts), "cells.xlsx");
    // The message argument may be evaluated even when the check passes, so error() is asked for on
    // a failed result alone.
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    QCOMPARE(*result, table);
}

// The two sheets hold different markers, so the table that comes back tells which part was chosen.
// An empty marker stands for an expected error.
void TestXLSXReader::firstSheetPart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read"); // the marker of the part read, or empty for the error

    const QByteArray sheet1 = marked("sheet1");
    const QByteArray sheet2 = marked("sheet2");
    // The first sheet leads to sheet2.xml through rId2 on purpose: falling back to sheet1.xml, or
    // using sheetId as a part number, would give the wrong marker.
    const QByteArray first = "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId2\"/>";
    const QByteArray toSheet2 = relationships(relationship("rId2", "worksheets/sheet2.xml"));

    // Both sheets are present in these archives, so a wrong choice shows as a wrong marker and not
    // merely as a missing part.
    auto both = [&](const QByteArray &book, const QByteArray &rels) {
        return package({{"xl/workbook.xml", book},
                        {"xl/_rels/workbook.xml.rels", rels},
                        {"xl/worksheets/sheet1.xml", sheet1},
                        {"xl/worksheets/sheet2.xml", sheet2}});
    };

    QTest::newRow("no workbook part: sheet1.xml")
        << package({{"xl/worksheets/sheet1.xml", sheet1}}) << "sheet1";
    QTest::newRow("relative target") << both(workbook(first), toSheet2) << "sheet2";
    // A leading slash counts from the root of the package, while a target without one is taken
    // from the xl folder of the workbook. Both forms must name the same part here.
    QTest::newRow("absolute target")
        << both(workbook(first), relationships(relationship("rId2", "/xl/worksheets/sheet2.xml")))
        << "sheet2";
    // The fallback to sheet1.xml is for sheets whose target isn't known. Here it is known and the
    // part is missing, so falling back would show the user another sheet's data.
    QTest::newRow("target of a missing part is an error, not sheet1.xml")
        << both(workbook(first), relationships(relationship("rId2", "worksheets/sheet9.xml")))
        << "";
    // Resolved, the target would be the existing sheet2.xml. The reader looks for the name without
    // resolving "..", finds nothing and reports the error.
    QTest::newRow("parent segments are not resolved")
        << both(workbook(first), relationships(relationship("rId2", "../xl/worksheets/sheet2.xml")))
        << "";
    // The relationships list rId1 first, but the order of <sheet> elements decides, and rId2 comes
    // first there.
    QTest::newRow("first sheet in document order")
        << both(workbook(first + "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId1\"/>"),
                relationships(relationship("rId1", "worksheets/sheet1.xml")
                              + relationship("rId2", "worksheets/sheet2.xml")))
        << "sheet2";
    // ns is bound to a different namespace than usual, so neither prefix nor namespace may be
    // compared. That there is a prefix does matter, as a plain id is not accepted further below.
    QTest::newRow("any prefix on the id attribute")
        << both(workbook("<sheet name=\"A\" sheetId=\"1\" xmlns:ns=\"urn:r\" ns:id=\"rId2\"/>"),
                toSheet2)
        << "sheet2";
    QTest::newRow("prefixed workbook elements")
        << both("<x:workbook xmlns:x=\"urn:x\" xmlns:r=\"urn:r\"><x:sheets>"
                "<x:sheet name=\"A\" r:id=\"rId2\"/></x:sheets></x:workbook>",
                toSheet2)
        << "sheet2";
    // The plain id of sheet A isn't a relationship id. Sheet B has a valid one, yet the reader
    // stays with the first sheet and uses the fallback for it.
    QTest::newRow("first sheet without id: sheet1.xml, later sheets not considered")
        << both(workbook("<sheet name=\"A\" id=\"rId2\"/><sheet name=\"B\" r:id=\"rId2\"/>"),
                toSheet2)
        << "sheet1";
    QTest::newRow("id without relationship: sheet1.xml")
        << both(workbook(first), relationships(relationship("rId7", "worksheets/sheet2.xml")))
        << "sheet1";
    // The entry has the right Id but no Target, so it counts as no relationship at all and the
    // fallback applies.
    QTest::newRow("relationship without target is skipped")
        << both(workbook(first), relationships("<Relationship Id=\"rId2\"/>")) << "sheet1";
    QTest::newRow("later duplicate relationship wins")
        << both(workbook(first), relationships(relationship("rId2", "worksheets/sheet1.xml")
                                               + relationship("rId2", "worksheets/sheet2.xml")))
        << "sheet2";
    QTest::newRow("no relationship part: sheet1.xml")
        << package({{"xl/workbook.xml", workbook(first)},
                    {"xl/worksheets/sheet1.xml", sheet1},
                    {"xl/worksheets/sheet2.xml", sheet2}})
        << "sheet1";
    QTest::newRow("malformed workbook is an error, not sheet1.xml")
        << both("<workbook><sheets><sheet r:id=", toSheet2) << "";
    // The relationship needed is complete and the root's end tag is missing. This part is read to
    // its end, which the rule that the last duplicate wins needs as well.
    QTest::newRow("malformed relationships are an error, not sheet1.xml")
        << both(workbook(first), "<Relationships><Relationship Id=\"rId2\" Target=\"worksheets/"
                                 "sheet2.xml\"/>")
        << "";
    // Reading the workbook ends at the first sheet, so the broken tag after the root goes
    // unnoticed. A fault before that point is an error, as the row for the malformed workbook
    // shows.
    QTest::newRow("malformed workbook after the first sheet is not read")
        << both(workbook(first) + "<sheet", toSheet2) << "sheet2";
    QTest::newRow("part stored under another letter case")
        << package({{"xl/worksheets/Sheet1.xml", sheet1}}) << "sheet1";
    // Workbook, relationships and sheet are all stored with backslashes, while the target inside
    // the relationships uses a slash. Each lookup on the way has to accept the difference.
    QTest::newRow("part names written with backslashes")
        << package({{"xl\\workbook.xml", workbook(first)},
                    {"xl\\_rels\\workbook.xml.rels", toSheet2},
                    {"xl\\worksheets\\sheet2.xml", sheet2}})
        << "sheet2";
    // The loose match stands first in the archive and carries the other marker, so taking the
    // first name that matches in any letter case would fail here.
    QTest::newRow("the exact name wins over a loose match")
        << package({{"XL/WORKSHEETS/SHEET1.XML", sheet2}, {"xl/worksheets/sheet1.xml", sheet1}})
        << "sheet1";
}

void TestXLSXReader::firstSheetPart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);

    // The path just supplies the name for messages, as the bytes are passed in. The error must
    // show Book.xlsx without its folders.
    const Result<Table> result = XLSXReader::firstSheet(bytes, "/home/ada/Book.xlsx");
    if (read.isEmpty()) {
        QVERIFY(!result.ok());
        QCOMPARE(result.error().message, invalid("Book.xlsx"));
    } else {
        QVERIFY(result.ok());
        QCOMPARE(*result, Table{{read}});
    }
}

void TestXLSXReader::errors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    QTest::newRow("no bytes") << QByteArray() << "empty.xlsx" << invalid("empty.xlsx");
    QTest::newRow("not a ZIP archive") << QByteArray("Name,Street\nAda,Main St\n")
                                       << "/tmp/Contacts 2024.xlsx"
                                       << invalid("Contacts 2024.xlsx");
    // This is a readable archive, so the error has to come from the missing worksheet and not from
    // opening the ZIP.
    QTest::newRow("archive without worksheet")
        << package({{"word/document.xml", "<w:document/>"}}) << "letter.xlsx"
        << invalid("letter.xlsx");
    {
        TestZip archive;
        TestZipEntry entry;
        entry.name = "xl/worksheets/sheet1.xml";
        entry.content = marked("x");
        // Taken as deflate data, a byte 0x7F opens a block of the reserved type 3, so
        // decompression fails at the start.
        entry.data = QByteArray(64, '\x7F');
        archive.entries = {entry};
        QTest::newRow("worksheet that doesn't decompress") << archive.build() << "bad.xlsx"
                                                           << invalid("bad.xlsx");
    }
    {
        TestZip archive;
        TestZipEntry sheet;
        sheet.name = "xl/worksheets/sheet1.xml";
        // The sheet itself is sound and needs string 0, so the failure has to come from the
        // strings part. A package without that part is different: cells_data() expects the digits
        // there.
        sheet.content = worksheet("<row><c t=\"s\"><v>0</v></c></row>");
        TestZipEntry strings;
        strings.name = "xl/sharedStrings.xml";
        strings.content = sharedStrings("<si><t>Ada</t></si>");
        strings.data = QByteArray(64, '\x7F');
        archive.entries = {sheet, strings};
        // Index digits in place of the names would be read as if nothing were wrong.
        QTest::newRow("shared strings that don't decompress") << archive.build() << "bad.xlsx"
                                                              << invalid("bad.xlsx");
    }

    // Malformed XML: any part that is not well-formed fails the read, rather than giving
    // what came before the fault.
    const auto sheetOnly = [](const QByteArray &sheetData) {
        return package({{"xl/worksheets/sheet1.xml", worksheet(sheetData)}});
    };
    QByteArray fiveRows;
    // Rows 1 to 3 are complete before the bare & in row 4, so a reader that kept what it had so
    // far would return a shortened contact list without a word.
    for (int row = 1; row <= 5; ++row) {
        const QByteArray n = QByteArray::number(row);
        fiveRows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>Name " + n
                    + "</t></is></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t>"
                    + (row == 4 ? "Smith & Sons" : "1 Main St") + "</t></is></c></row>";
    }
    QTest::newRow("unescaped & in row 4 of 5") << sheetOnly(fiveRows) << "Club.xlsx"
                                               << invalid("Club.xlsx");
    // worksheet() still appends its end tags, so the text runs on as "</</sheetData>", which is
    // not a valid end tag.
    QTest::newRow("sheet cut short")
        << sheetOnly("<row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c><v>2</v></c><c><v>3</")
        << "cut.xlsx" << invalid("cut.xlsx");
    QTest::newRow("mismatched end tag") << sheetOnly("<row><c><v>1</v></row></c>") << "tags.xlsx"
                                        << invalid("tags.xlsx");
    // XML itself defines just amp, lt, gt, quot and apos; nbsp comes from HTML and would need a
    // declaration.
    QTest::newRow("undefined entity") << sheetOnly("<row><c t=\"str\"><v>&nbsp;</v></c></row>")
                                      << "entity.xlsx" << invalid("entity.xlsx");
    // The row is complete by the time the fault comes, so the reader must parse to the end of the
    // document before it can report success.
    QTest::newRow("text after the root element")
        << package({{"xl/worksheets/sheet1.xml", worksheet("<row><c><v>1</v></c></row>") + "x"}})
        << "tail.xlsx" << invalid("tail.xlsx");
    // "Ada" is intact and the <t> of "Bob" isn't closed. The part fails as a whole, whichever
    // strings the cells use.
    QTest::newRow("shared strings cut short")
        << package({{"xl/worksheets/sheet1.xml",
                     worksheet("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>")},
                    {"xl/sharedStrings.xml", sharedStrings("<si><t>Ada</t></si><si><t>Bob</si>")}})
        << "names.xlsx" << invalid("names.xlsx");
    // Each level repeats the one below ten times: lol1 is 30 characters, lol2 is 300, and lol9
    // would be 3 * 10^9. The reader must give up instead of expanding it.
    QByteArray laughs = "<!DOCTYPE sst [<!ENTITY lol0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        laughs += QByteArray("<!ENTITY lol") + QByteArray::number(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            laughs += "&lol" + QByteArray::number(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><sst><si><t>&lol9;</t></si></sst>";
    QTest::newRow("entity expansion bomb in the shared strings")
        << package({{"xl/worksheets/sheet1.xml", worksheet("<row><c t=\"s\"><v>0</v></c></row>")},
                    {"xl/sharedStrings.xml", laughs}})
        << "laughs.xlsx" << invalid("laughs.xlsx");

    // Beyond Excel's sheet of 1,048,576 rows and 16,384 columns (XFD)
    QTest::newRow("headings in row 1, one cell in row 25,000,000")
        << sheetOnly("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c>"
                     "<c r=\"B1\" t=\"inlineStr\"><is><t>Street</t></is></c></row>"
                     "<row r=\"25000000\"><c r=\"A25000000\" t=\"inlineStr\"><is><t>Ann</t></is>"
                     "</c></row>")
        << "far.xlsx" << invalid("far.xlsx");
    QTest::newRow("one cell in row 1,048,577")
        << sheetOnly("<row r=\"1048577\"><c><v>1</v></c></row>") << "far.xlsx"
        << invalid("far.xlsx");
    // The second row gets number 1,048,577 by counting on, so the limit must be checked for
    // implied numbers too, not just for those written in r.
    QTest::newRow("a row without r after row 1,048,576")
        << sheetOnly("<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>")
        << "far.xlsx" << invalid("far.xlsx");
    // XFE is 24 * 676 + 6 * 26 + 5 = 16,385, one more than the last column allowed.
    QTest::newRow("one cell in column XFE") << sheetOnly("<row><c r=\"XFE1\"><v>1</v></c></row>")
                                            << "far.xlsx" << invalid("far.xlsx");
    QByteArray wideRow = "<row>";
    // The <= makes 16,385 cells. They have no references, so the last one passes the limit purely
    // by counting.
    for (int column = 0; column <= 16384; ++column)
        wideRow += "<c><v>1</v></c>";
    QTest::newRow("16,385 cells without references in a row") << sheetOnly(wideRow + "</row>")
                                                              << "wide.xlsx" << invalid("wide.xlsx");
    // The number is the largest a signed 64-bit integer holds. The row after it would need one
    // more, so the limit has to be applied before anything is added to it.
    QTest::newRow("one cell in the last 64-bit row")
        << sheetOnly("<row r=\"9223372036854775807\"><c><v>1</v></c></row>"
                     "<row><c><v>2</v></c></row>")
        << "far.xlsx" << invalid("far.xlsx");
    // The same at the column side: the cell without a reference would count on past the largest
    // 64-bit number.
    QTest::newRow("one cell in the last 64-bit column")
        << sheetOnly("<row r=\"1\"><c r=\"CRPXNLSKVLJFHG1\"><v>1</v></c><c><v>2</v></c></row>")
        << "far.xlsx" << invalid("far.xlsx");
}

void TestXLSXReader::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, message);

    const Result<Table> result = XLSXReader::firstSheet(bytes, path);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().message, message);
}

void TestXLSXReader::farCells_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<qsizetype>("rows");
    QTest::addColumn<qsizetype>("columns");

    // Row 1 has one text and is still padded to 16,384, because firstSheet() gives rows of equal
    // length.
    QTest::newRow("column XFD widens every row")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>"
                      "<row r=\"2\"><c r=\"XFD2\"><v>1</v></c></row>")
        << qsizetype(2) << qsizetype(16384);
    QTest::newRow("row 1048576 in column A")
        << QByteArray("<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>")
        << qsizetype(1048576) << qsizetype(1);
    // ALL is 1 * 676 + 12 * 26 + 12 = 1,000, so a single text spans a table of 50 million
    // positions.
    QTest::newRow("a wide rectangle with one text")
        << QByteArray("<row r=\"50000\"><c r=\"ALL1\"><v>1</v></c></row>") << qsizetype(50000)
        << qsizetype(1000);
    // That is 2^34, about 17 billion positions. Held as separate lists they would take more than
    // 100 GB, so this works only as long as the empty rows share their data, as copies of a
    // QStringList do.
    QTest::newRow("XFD1048576, the last cell of a sheet")
        << QByteArray("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")
        << qsizetype(1048576) << qsizetype(16384);
}

void TestXLSXReader::farCells()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(qsizetype, rows);
    QFETCH(qsizetype, columns);

    const Result<Table> result =
        XLSXReader::firstSheet(package({{"xl/worksheets/sheet1.xml", worksheet(sheetData)}}),
                               "far.xlsx");
    QVERIFY(result.ok());
    QCOMPARE(result->size(), rows);
    for (const QStringList &row : *result)
        QCOMPARE(row.size(), columns);
    // last() needs a list that isn't empty. The size checks above return from the test on a
    // mismatch, and the rows expect at least one row and one column.
    QCOMPARE(result->last().last(), "1");
}

void TestXLSXReader::bounds_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("strings"); // <si> items, or empty for no part
    QTest::addColumn<XLSXReader::Limits>("limits");
    QTest::addColumn<bool>("read");  // sheet() reads it
    QTest::addColumn<bool>("table"); // firstSheet() makes its table

    // Changes one member of the default limits, chosen by a pointer to member. A row that fails
    // can then have failed at that limit alone, as long as its data stays within the others.
    const auto limited = [](auto member, qint64 value) {
        XLSXReader::Limits limits;
        limits.*member = value;
        return limits;
    };
    const auto rows = limited(&XLSXReader::Limits::dataRows, 3);
    QTest::newRow("data rows at the limit") << rowsOfOneCell(3) << QByteArray() << rows << true << true;
    QTest::newRow("data rows past the limit") << rowsOfOneCell(4) << QByteArray() << rows << false
                                              << false;
    // Rows 1, 50 and 99 have a text and make up the three allowed. Row 9 shows an empty shared
    // string, and the gaps between rows have no cells.
    QTest::newRow("empty rows and empty cells don't count")
        << QByteArray("<row r=\"1\"><c><v>1</v></c></row><row r=\"9\"><c t=\"s\"><v>0</v></c></row>"
                      "<row r=\"50\"><c><v>1</v></c></row><row r=\"99\"><c><v>1</v></c></row>")
        << QByteArray("<si><t/></si>") << rows << true << true;
    // Four row elements but three distinct numbers, as row 3 comes in two pieces with others
    // between. Counting elements as they arrive would wrongly refuse this sheet.
    QTest::newRow("data rows out of order, counted once sorted")
        << QByteArray("<row r=\"3\"><c><v>1</v></c></row><row r=\"1\"><c><v>1</v></c></row>"
                      "<row r=\"2\"><c><v>1</v></c></row><row r=\"3\"><c r=\"B3\"><v>1</v></c></row>")
        << QByteArray() << rows << true << true;
    QTest::newRow("data rows out of order, past the limit")
        << QByteArray("<row r=\"4\"><c><v>1</v></c></row><row r=\"1\"><c><v>1</v></c></row>"
                      "<row r=\"2\"><c><v>1</v></c></row><row r=\"3\"><c><v>1</v></c></row>")
        << QByteArray() << rows << false << false;

    const auto cells = limited(&XLSXReader::Limits::filledCells, 4);
    const QByteArray fourCells = "<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c><c><v>4</v></c></row>";
    QTest::newRow("cells at the limit") << fourCells << QByteArray() << cells << true << true;
    QTest::newRow("cells past the limit") << fourCells + "<row><c><v>5</v></c></row>" << QByteArray()
                                          << cells << false << false;
    // The sheet has five cells with a value, but B2 is written twice, so four places are filled.
    QTest::newRow("a cell written again counts once")
        << fourCells + "<row r=\"2\"><c r=\"B2\"><v>5</v></c></row>" << QByteArray() << cells
        << true << true;

    const auto strings = limited(&XLSXReader::Limits::sharedStrings, 2);
    const QByteArray oneShared = "<row><c t=\"s\"><v>0</v></c></row>";
    // The cell uses just one string; the limit applies to the items in the part, used or not,
    // empty or not.
    QTest::newRow("shared strings at the limit")
        << oneShared << QByteArray("<si><t>a</t></si><si><t/></si>") << strings << true << true;
    QTest::newRow("shared strings past the limit, empty ones too")
        << oneShared << QByteArray("<si><t>a</t></si><si><t/></si><si><t/></si>") << strings
        << false << false;

    // This limit adds up the widths of the rows, not their cells: T is 20 and J is 10, which makes
    // 30 with two cells. K is 11 and brings the sum to 31.
    const auto positions = limited(&XLSXReader::Limits::rowPositions, 30);
    QTest::newRow("row widths at the limit")
        << QByteArray("<row><c r=\"T1\"><v>1</v></c></row><row><c r=\"J2\"><v>1</v></c></row>")
        << QByteArray() << positions << true << true;
    QTest::newRow("row widths past the limit")
        << QByteArray("<row><c r=\"T1\"><v>1</v></c></row><row><c r=\"K2\"><v>1</v></c></row>")
        << QByteArray() << positions << false << false;

    // Rows with a text are counted at the full width of the table: 2 rows of 20 columns make 40.
    // The empty rows 2 to 899 don't count, otherwise this would be 18,000.
    const auto table = limited(&XLSXReader::Limits::tableCells, 40);
    QTest::newRow("table at the limit")
        << QByteArray("<row><c r=\"T1\"><v>1</v></c></row><row r=\"900\"><c><v>1</v></c></row>")
        << QByteArray() << table << true << true;
    // U is column 21, so the table would need 2 * 21 = 42. The row widths are not what is limited
    // here, so sheet() still succeeds and firstSheet() alone fails.
    QTest::newRow("table past the limit, the sheet read")
        << QByteArray("<row><c r=\"U1\"><v>1</v></c></row><row r=\"900\"><c><v>1</v></c></row>")
        << QByteArray() << table << true << false;

    // Cells in columns A and XFD on 3,000 rows: 6,000 cells, read at the cost of 6,000; as a
    // rectangular table they would be 49 million texts.
    QByteArray farApart;
    for (int row = 1; row <= 3000; ++row) {
        const QByteArray n = QByteArray::number(row);
        farApart += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1</v></c><c r=\"XFD" + n
                    + "\"><v>2</v></c></row>";
    }
    // The default limits let the sheet through but refuse 3,000 * 16,384 = 49,152,000 table
    // positions. The single text in XFD1048576 in farCells_data() passes, as just one row there
    // has a text.
    QTest::newRow("columns A and XFD on 3,000 rows") << farApart << QByteArray()
                                                     << XLSXReader::Limits() << true << false;
}

void TestXLSXReader::bounds()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, strings);
    QFETCH(XLSXReader::Limits, limits);
    QFETCH(bool, read);
    QFETCH(bool, table);

    Parts parts = {{"xl/worksheets/sheet1.xml", worksheet(sheetData)}};
    if (!strings.isEmpty())
        parts.append({"xl/sharedStrings.xml", sharedStrings(strings)});
    const QByteArray bytes = package(parts);

    const Result<XLSXReader::Sheet> sheet = XLSXReader::sheet(bytes, "big.xlsx", limits);
    // A mismatch returns here, so error() below is asked for on a failed result alone.
    QCOMPARE(sheet.ok(), read);
    if (!read)
        QCOMPARE(sheet.error().message, invalid("big.xlsx"));
    // Same bytes and limits as for sheet(), so a different outcome can come only from making the
    // table.
    const Result<Table> rectangle = XLSXReader::firstSheet(bytes, "big.xlsx", limits);
    QCOMPARE(rectangle.ok(), table);
    if (!table)
        QCOMPARE(rectangle.error().message, invalid("big.xlsx"));
}

void TestXLSXReader::sparseRows_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<Table>("rows");
    QTest::addColumn<qsizetype>("columns");

    QTest::newRow("empty sheet") << QByteArray() << Table{} << qsizetype(0);
    // B1 lies between two texts and is handed over as an empty one. The empty E2 neither lengthens
    // row 2 nor widens the sheet, which stays at the three columns of C1.
    QTest::newRow("a row ends at its last text")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row>"
                      "<row r=\"2\"><c r=\"A2\"><v>4</v></c><c r=\"B2\" t=\"s\"><v>9</v></c>"
                      "<c r=\"E2\" t=\"str\"/></row>")
        << Table{{"1", "", "3"}, {"4", "9"}} << qsizetype(3);
    QTest::newRow("rows without a text are empty")
        << QByteArray("<row r=\"2\"><c r=\"B2\"><v>2</v></c></row><row r=\"5\"><c><v>5</v></c></row>")
        << Table{{}, {"", "2"}, {}, {}, {"5"}} << qsizetype(2);
    // Row 2 comes in two pieces around row 1. The walk must put A2 before B2 though it was read
    // later, and the 4 replaces the 2.
    QTest::newRow("rows out of order come in order, the later text at a place winning")
        << QByteArray("<row r=\"2\"><c r=\"B2\"><v>2</v></c></row><row r=\"1\"><c><v>1</v></c></row>"
                      "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>")
        << Table{{"1"}, {"3", "4"}} << qsizetype(2);
    // The second text is 11 bytes in UTF-8 but 5 units in UTF-16, as the last character takes 4
    // bytes and 2 units. The 7 after it would come out wrong if the two lengths were mixed up.
    QTest::newRow("non-ASCII texts")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>Zo\xC3\xAB</t></is></c>"
                      "<c t=\"inlineStr\"><is><t>\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x93\xAE</t></is></c>"
                      "<c><v>7</v></c></row>")
        << Table{{"Zoë", "東京 📮", "7"}} << qsizetype(3);
    QTest::newRow("texts that begin with U+FEFF keep it")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>\xEF\xBB\xBF\xC3\xA9</t></is></c>"
                      "<c t=\"inlineStr\"><is><t>\xEF\xBB\xBFx</t></is></c></row>")
        << Table{{QStringLiteral("\uFEFF\u00E9"), QStringLiteral("\uFEFFx")}} << qsizetype(2);
    // Row 0 isn't walked, yet its C1 sets the column count to 3. Row 1 still ends at its own last
    // text.
    QTest::newRow("the width counts rows numbered 0 or less")
        << QByteArray("<row r=\"0\"><c r=\"C1\"><v>9</v></c></row><row r=\"1\"><c><v>1</v></c></row>")
        << Table{{"1"}} << qsizetype(3);
}

void TestXLSXReader::sparseRows()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(Table, rows);
    QFETCH(qsizetype, columns);

    // The strings part has nine empty items, so index 9 is the tenth one, whose text is "9". Rows
    // can then use t="s" with 9 for a text and a lower index for an empty string.
    const Result<XLSXReader::Sheet> sheet = XLSXReader::sheet(
        package({{"xl/worksheets/sheet1.xml", worksheet(sheetData)},
                 {"xl/sharedStrings.xml", sharedStrings(QByteArray(9, 'x').replace("x", "<si/>") + "<si><t>9</t></si>")}}),
        "rows.xlsx");
    QVERIFY(sheet.ok());
    QCOMPARE(walkedRows(*sheet), rows);
    QCOMPARE(sheet->rowCount(), rows.size());
    QCOMPARE(sheet->columnCount(), columns);

    // The rectangular table holds the same texts.
    const Table table = sheet->table();
    QCOMPARE(table.size(), rows.size());
    // The walked rows may be shorter than the table. value() gives an empty QString past the end,
    // which is what the table must hold there, while at() would be out of range.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QCOMPARE(table.at(r).size(), columns);
        for (qsizetype c = 0; c < columns; ++c)
            QCOMPARE(table.at(r).at(c), rows.at(r).value(c));
    }

    // The walk stops when asked to.
    int calls = 0;
    // The first call returns true and the second false, so a sheet of five rows is left after two
    // calls. With one row or none the walk ends by itself, hence the minimum below.
    sheet->forEachRow([&calls](XLSXReader::Sheet::Row) { return ++calls < 2; });
    QCOMPARE(calls, std::min<int>(2, int(rows.size())));

    // Rows asked for one at a time come the same: in turn, every other one, backwards.
    const auto texts = [](XLSXReader::Sheet::Row row) {
        QStringList list;
        for (const QStringView text : row)
            list.append(text.toString());
        return list;
    };
    // One reader serves all three loops on purpose. Whatever position it keeps must survive going
    // back to row 0, skipping rows and walking down; with five rows, row 4 is also asked for twice
    // in a row.
    XLSXReader::Sheet::RowReader reader(*sheet);
    for (qsizetype r = 0; r < rows.size(); ++r)
        QCOMPARE(texts(reader.row(r)), rows.at(r));
    for (qsizetype r = 0; r < rows.size(); r += 2)
        QCOMPARE(texts(reader.row(r)), rows.at(r));
    // The index has to be signed: for an empty sheet it starts at -1 and the loop doesn't run.
    for (qsizetype r = rows.size() - 1; r >= 0; --r)
        QCOMPARE(texts(reader.row(r)), rows.at(r));
}

void TestXLSXReader::unreadableFile()
{
    // This overload takes a path and reads the file itself. A file that can't be opened gives the
    // same message as bad content.
    const Result<Table> missing = XLSXReader::firstSheet(QDir::tempPath() + "/no such file.xlsx");
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().message, invalid("no such file.xlsx"));
}

void TestXLSXReader::samples_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Table>("expected"); // empty: only that it reads or fails cleanly

    const QStringList files = QDir(sample(QString())).entryList({"*.xlsx"}, QDir::Files);
    // A missing folder gives an empty list, which would otherwise leave the test without rows. A
    // failed check returns before any are added.
    QVERIFY(files.size() >= 10);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file << Table{};
}

void TestXLSXReader::samples()
{
    QFETCH(QString, name);

    const Result<Table> result = XLSXReader::firstSheet(sample(name));
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    // The rows must be of equal length. An empty table skips the loop, so first() isn't called on
    // an empty list.
    for (const QStringList &row : *result)
        QCOMPARE(row.size(), result->first().size());

    // The branches below add what is known of particular files; a sample not named there just has
    // to read and be rectangular.
    if (name == "51626_contact.xlsx") {
        QCOMPARE(result->size(), 5);
        QCOMPARE(result->at(0).size(), 14);
        QCOMPARE(result->at(0).at(7), "Postal Code");
        QCOMPARE(result->at(2),
                 QStringList({"Frank2", "McKee", "Company Co.", "St Peters", "", "Acton", "ME",
                              "04001", "", "801-555-7712x4563;801-555-9999", "", "999-999-5555",
                              "george@nope.com", ""}));
        // A row in the middle without any text keeps its place and full width. QStringList(14)
        // holds 14 null strings, which compare equal to empty ones.
        QCOMPARE(result->at(1), QStringList(14));
    } else if (name == "59746_NoRowNums.xlsx") {
        // x:-prefixed, no "r" anywhere, an absolute target to xl/worksheets/sheet.xml.
        QCOMPARE(result->at(0).first(), "Checked");
        QCOMPARE(result->at(0).size(), 11);
        // The four texts mix a boolean, a string and numbers, so they go through the different
        // conversions in one row.
        QCOMPARE(result->at(1).mid(0, 4), QStringList({"TRUE", "[M+Na]+1", "1", "644.24222"}));
        QCOMPARE(result->at(1).last(), "F1");
    } else if (name == "rph.xlsx") {
        QCOMPARE(*result, Table{{"課きく　毛こ"}});
    } else if (name == "reordered_sheets.xlsx") {
        // The first sheet in workbook order ("Sheet4", part sheet1.xml) is empty.
        QCOMPARE(*result, Table{});
    } else if (name == "issue_419.xlsx") {
        // Its string table is stored as xl/SharedStrings.xml while the relationships say
        // sharedStrings.xml: found all the same.
        QCOMPARE(*result, Table{{"Hello"}});
    } else if (name == "issue_530.xlsx") {
        // Every part name is written with backslashes (xl\workbook.xml); the sheet is
        // worksheets/sheet26.xml through the relationships.
        QVERIFY(!result->isEmpty());
    } else if (name == "nonstandard-xml-ns-prefix.xlsx") {
        // The extra parentheses keep the commas between the braces from being taken as further
        // arguments of the QCOMPARE macro.
        QCOMPARE(*result, (Table{{"a", "b"}, {"1", "3"}, {"2", "4"}}));
    } else if (name == "richtext-namespaced.xlsx") {
        QCOMPARE(result->at(0).first(), "inline string\nLine 2\nLine 3");
        QCOMPARE(result->at(0).last(), "shared string\nLine 2\nLine 3");
    } else if (name == "issues.xlsx") {
        // One column with several kinds of value, among them a boolean written as FALSE and 42663,
        // which is kept as a plain number.
        QCOMPARE(*result, (Table{{"1"}, {"1.5"}, {"ab"}, {"FALSE"}, {"test"}, {"42663"}}));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXLSXReader)
#include "tst_xlsxreader.moc"
