// SPDX-License-Identifier: MIT
#include "contacts/XLSXReader.h"

#include "TestZip.h"

#include <QDir>
#include <QTest>

namespace {

using Parts = QList<std::pair<QByteArray, QByteArray>>;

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

QByteArray worksheet(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

QByteArray sharedStrings(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items
           + "</sst>";
}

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

QByteArray relationship(const QByteArray &id, const QByteArray &target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/"
           "officeDocument/2006/relationships/worksheet\" Target=\"" + target + "\"/>";
}

// Cell texts telling which part was read.
QByteArray marked(const QByteArray &text)
{
    return worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text
                     + "</t></is></c></row>");
}

QString invalid(const QString &name)
{
    return QStringLiteral("\u201C") + name
           + QStringLiteral("\u201D doesn\u2019t look like a valid Excel file.");
}

QString sample(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/samples/xlsx/") + name;
}

} // namespace

class TestXLSXReader : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void firstSheetPart_data();
    void firstSheetPart();
    void errors_data();
    void errors();
    void farCells_data();
    void farCells();
    void unreadableFile();
    void samples_data();
    void samples();
};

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
    QTest::newRow("rows 1 and 3 give an empty row between")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                      "<row r=\"3\"><c r=\"B3\"><v>3</v></c></row>")
        << QByteArray() << Table{{"1", ""}, {"", ""}, {"", "3"}};
    QTest::newRow("no r attributes: document order")
        << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>")
        << QByteArray() << Table{{"1", "2"}, {"3", ""}};
    QTest::newRow("cell after E2 without r takes F")
        << QByteArray("<row r=\"2\"><c r=\"E2\"><v>5</v></c><c><v>6</v></c></row>")
        << QByteArray()
        << Table{{"", "", "", "", "", ""}, {"", "", "", "", "5", "6"}};
    QTest::newRow("row without r follows the numbered one")
        << QByteArray("<row r=\"2\"><c><v>2</v></c></row><row><c><v>3</v></c></row>")
        << QByteArray() << Table{{""}, {"2"}, {"3"}};
    QTest::newRow("row digits of a reference are ignored")
        << QByteArray("<row r=\"1\"><c r=\"B9\"><v>1</v></c></row>") << QByteArray()
        << Table{{"", "1"}};
    QTest::newRow("lower-case reference") << QByteArray("<row><c r=\"c1\"><v>1</v></c></row>")
                                          << QByteArray() << Table{{"", "", "1"}};
    QTest::newRow("two-letter reference") << QByteArray("<row><c r=\"AB1\"><v>1</v></c></row>")
                                          << QByteArray() << Table{QStringList(27) << "1"};
    QTest::newRow("reference without letters takes the next column")
        << QByteArray("<row><c r=\"B1\"><v>1</v></c><c r=\"12\"><v>2</v></c><c r=\"\"><v>3</v></c></row>")
        << QByteArray() << Table{{"", "1", "2", "3"}};
    QTest::newRow("reference too long for a number takes the next column")
        << QByteArray("<row><c r=\"A1\"><v>1</v></c><c r=\"ZZZZZZZZZZZZZZZZZZZZ1\"><v>2</v></c></row>")
        << QByteArray() << Table{{"1", "2"}};
    QTest::newRow("row number that is not a number is ignored")
        << QByteArray("<row r=\"2\"><c><v>1</v></c></row><row r=\"x3\"><c><v>2</v></c></row>"
                      "<row r=\" 9\"><c><v>3</v></c></row>")
        << QByteArray() << Table{{""}, {"1"}, {"2"}, {"3"}};
    QTest::newRow("row number with a plus sign") << QByteArray("<row r=\"+2\"><c><v>1</v></c></row>")
                                                 << QByteArray() << Table{{""}, {"1"}};
    QTest::newRow("smallest 64-bit row number is ignored")
        << QByteArray("<row r=\"-9223372036854775808\"><c><v>1</v></c></row>") << QByteArray()
        << Table{{"1"}};
    QTest::newRow("rows numbered 0 or less are dropped, their width stays")
        << QByteArray("<row r=\"0\"><c r=\"C1\"><v>9</v></c></row>"
                      "<row r=\"-4\"><c r=\"A1\"><v>8</v></c></row>"
                      "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")
        << QByteArray() << Table{{"1", "", ""}};
    QTest::newRow("only rows numbered 0 or less") << QByteArray("<row r=\"0\"><c><v>9</v></c></row>")
                                                  << QByteArray() << Table{};
    QTest::newRow("later cell at the same place wins, an empty one erases nothing")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c>"
                      "<c r=\"A1\" t=\"s\"><v>2</v></c></row>")
        << names << Table{{"2"}};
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
    for (const auto &[value, text] : numbers) {
        QTest::newRow(qPrintable(QStringLiteral("number %1").arg(value)))
            << "<row><c><v>" + QByteArray(value) + "</v></c></row>" << QByteArray()
            << Table{{text}};
    }
    QTest::newRow("number with t=\"n\"") << QByteArray("<row><c t=\"n\"><v>2.0</v></c></row>")
                                         << QByteArray() << Table{{"2"}};
    QTest::newRow("number as CDATA") << QByteArray("<row><c><v><![CDATA[42.0]]></v></c></row>")
                                     << QByteArray() << Table{{"42"}};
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
    QTest::newRow("shared string index out of range keeps its digits")
        << QByteArray("<row><c t=\"s\"><v>3</v></c><c t=\"s\"><v>-1</v></c>"
                      "<c t=\"s\"><v>x</v></c><c t=\"s\"><v>99999999999999999999</v></c></row>")
        << names << Table{{"3", "-1", "x", "99999999999999999999"}};
    QTest::newRow("no shared string part keeps the digits")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>") << QByteArray() << Table{{"0"}};
    QTest::newRow("empty shared string leaves no trace")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row><row><c r=\"C2\" t=\"s\"><v>2</v></c></row>")
        << names << Table{{"Name"}};
    QTest::newRow("rich text runs are joined")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><r><rPr><b/></rPr><t>Jo</t></r><r><t xml:space=\"preserve\">hn </t></r></si>")
        << Table{{"John "}};
    QTest::newRow("phonetic runs are left out")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh>"
                      "<phoneticPr fontId=\"1\"/></si>")
        << Table{{"東京"}};
    QTest::newRow("prefixed shared strings with entities")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<x:si xmlns:x=\"urn:x\"><x:t>A &amp; B &lt;&#x263A;&gt;</x:t></x:si>")
        << Table{{"A & B <\u263A>"}};
    QTest::newRow("line breaks in a shared string")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><t>1 Main St\r\nFlat 2</t></si>") << Table{{"1 Main St\nFlat 2"}};

    // Other cell types
    QTest::newRow("inline string, phonetic runs included")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>東京</t><rPh><t>トウ</t></rPh></is></c></row>")
        << QByteArray() << Table{{"東京トウ"}};
    QTest::newRow("formula text is never a value")
        << QByteArray("<row><c t=\"str\"><f>CONCAT(\"a\",\"b\")</f><v>ab</v></c>"
                      "<c r=\"C1\" t=\"str\"><f>A1</f></c></row>")
        << QByteArray() << Table{{"ab"}};
    QTest::newRow("error and date cells keep their text")
        << QByteArray("<row><c t=\"e\"><v>#DIV/0!</v></c><c t=\"d\"><v>2024-01-31</v></c></row>")
        << QByteArray() << Table{{"#DIV/0!", "2024-01-31"}};
    QTest::newRow("values outside cells are ignored")
        << QByteArray("<row><v>stray</v><c><v>1</v></c><t>stray</t></row>") << QByteArray()
        << Table{{"1"}};

    // Hostile XML
    QByteArray laughs = "<!DOCTYPE sst [<!ENTITY lol0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        laughs += QByteArray("<!ENTITY lol") + QByteArray::number(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            laughs += "&lol" + QByteArray::number(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><sst><si><t>&lol9;</t></si></sst>";
    QTest::newRow("entity expansion bomb in the shared strings is refused")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>") << laughs << Table{{"0"}};
    QTest::newRow("external entity is not loaded")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<!DOCTYPE sst [<!ENTITY x SYSTEM \"file://" QUILLO_TEST_DATA
                      "/samples/SOURCES.md\">]><sst><si><t>a&x;b</t></si></sst>")
        << Table{{"ab"}};
    QTest::newRow("internal entity is expanded")
        << QByteArray("<row><c t=\"s\"><v>0</v></c></row>")
        << QByteArray("<!DOCTYPE sst [<!ENTITY co \"Acme &amp; Co\">]><sst><si><t>&co;</t></si></sst>")
        << Table{{"Acme & Co"}};

    // Damaged XML
    QTest::newRow("malformed XML keeps what came before")
        << QByteArray("<row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c><v>2</v></c><c><v>3</")
        << QByteArray() << Table{{"1"}, {"2"}};
    QTest::newRow("malformed shared strings keep what came before")
        << QByteArray("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>")
        << QByteArray("<si><t>Ada</t></si><si><t>Bob</si>") << Table{{"Ada", "1"}};
}

void TestXLSXReader::cells()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, strings);
    QFETCH(Table, table);

    Parts parts = {{"xl/worksheets/sheet1.xml", worksheet(sheetData)}};
    if (strings.startsWith("<!DOCTYPE"))
        parts.append({"xl/sharedStrings.xml", strings});
    else if (!strings.isEmpty())
        parts.append({"xl/sharedStrings.xml", sharedStrings(strings)});
    const Result<Table> result = XLSXReader::firstSheet(package(parts), "cells.xlsx");
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    QCOMPARE(*result, table);
}

void TestXLSXReader::firstSheetPart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read"); // the marker of the part read, or empty for the error

    const QByteArray sheet1 = marked("sheet1");
    const QByteArray sheet2 = marked("sheet2");
    const QByteArray first = "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId2\"/>";
    const QByteArray toSheet2 = relationships(relationship("rId2", "worksheets/sheet2.xml"));

    auto both = [&](const QByteArray &book, const QByteArray &rels) {
        return package({{"xl/workbook.xml", book},
                        {"xl/_rels/workbook.xml.rels", rels},
                        {"xl/worksheets/sheet1.xml", sheet1},
                        {"xl/worksheets/sheet2.xml", sheet2}});
    };

    QTest::newRow("no workbook part: sheet1.xml")
        << package({{"xl/worksheets/sheet1.xml", sheet1}}) << "sheet1";
    QTest::newRow("relative target") << both(workbook(first), toSheet2) << "sheet2";
    QTest::newRow("absolute target")
        << both(workbook(first), relationships(relationship("rId2", "/xl/worksheets/sheet2.xml")))
        << "sheet2";
    QTest::newRow("target of a missing part is an error, not sheet1.xml")
        << both(workbook(first), relationships(relationship("rId2", "worksheets/sheet9.xml")))
        << "";
    QTest::newRow("parent segments are not resolved")
        << both(workbook(first), relationships(relationship("rId2", "../xl/worksheets/sheet2.xml")))
        << "";
    QTest::newRow("first sheet in document order")
        << both(workbook(first + "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId1\"/>"),
                relationships(relationship("rId1", "worksheets/sheet1.xml")
                              + relationship("rId2", "worksheets/sheet2.xml")))
        << "sheet2";
    QTest::newRow("any prefix on the id attribute")
        << both(workbook("<sheet name=\"A\" sheetId=\"1\" xmlns:ns=\"urn:r\" ns:id=\"rId2\"/>"),
                toSheet2)
        << "sheet2";
    QTest::newRow("prefixed workbook elements")
        << both("<x:workbook xmlns:x=\"urn:x\" xmlns:r=\"urn:r\"><x:sheets>"
                "<x:sheet name=\"A\" r:id=\"rId2\"/></x:sheets></x:workbook>",
                toSheet2)
        << "sheet2";
    QTest::newRow("first sheet without id: sheet1.xml, later sheets not considered")
        << both(workbook("<sheet name=\"A\" id=\"rId2\"/><sheet name=\"B\" r:id=\"rId2\"/>"),
                toSheet2)
        << "sheet1";
    QTest::newRow("id without relationship: sheet1.xml")
        << both(workbook(first), relationships(relationship("rId7", "worksheets/sheet2.xml")))
        << "sheet1";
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
    QTest::newRow("malformed workbook: sheet1.xml")
        << both("<workbook><sheets><sheet r:id=", toSheet2) << "sheet1";
    QTest::newRow("part stored under another letter case")
        << package({{"xl/worksheets/Sheet1.xml", sheet1}}) << "sheet1";
    QTest::newRow("part names written with backslashes")
        << package({{"xl\\workbook.xml", workbook(first)},
                    {"xl\\_rels\\workbook.xml.rels", toSheet2},
                    {"xl\\worksheets\\sheet2.xml", sheet2}})
        << "sheet2";
    QTest::newRow("the exact name wins over a loose match")
        << package({{"XL/WORKSHEETS/SHEET1.XML", sheet2}, {"xl/worksheets/sheet1.xml", sheet1}})
        << "sheet1";
}

void TestXLSXReader::firstSheetPart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);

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
    QTest::newRow("archive without worksheet")
        << package({{"word/document.xml", "<w:document/>"}}) << "letter.xlsx"
        << invalid("letter.xlsx");
    {
        TestZip archive;
        TestZipEntry entry;
        entry.name = "xl/worksheets/sheet1.xml";
        entry.content = marked("x");
        entry.data = QByteArray(64, '\x7F');
        archive.entries = {entry};
        QTest::newRow("worksheet that doesn't decompress") << archive.build() << "bad.xlsx"
                                                           << invalid("bad.xlsx");
    }
    QTest::newRow("one cell at XFD1048576")
        << package({{"xl/worksheets/sheet1.xml",
                     worksheet("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")}})
        << "far.xlsx" << invalid("far.xlsx");
    QTest::newRow("one cell in the last 64-bit row")
        << package({{"xl/worksheets/sheet1.xml",
                     worksheet("<row r=\"9223372036854775807\"><c><v>1</v></c></row>"
                               "<row><c><v>2</v></c></row>")}})
        << "far.xlsx" << invalid("far.xlsx");
    QTest::newRow("one cell in the last 64-bit column")
        << package({{"xl/worksheets/sheet1.xml",
                     worksheet("<row r=\"1\"><c r=\"CRPXNLSKVLJFHG1\"><v>1</v></c><c><v>2</v></c></row>")}})
        << "far.xlsx" << invalid("far.xlsx");
    QTest::newRow("just over the cell limit")
        << package({{"xl/worksheets/sheet1.xml",
                     worksheet("<row r=\"50001\"><c r=\"ALM1\"><v>1</v></c></row>")}})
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

    QTest::newRow("column XFD widens every row")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>"
                      "<row r=\"2\"><c r=\"XFD2\"><v>1</v></c></row>")
        << qsizetype(2) << qsizetype(16384);
    QTest::newRow("row 1048576 in column A")
        << QByteArray("<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>")
        << qsizetype(1048576) << qsizetype(1);
    QTest::newRow("exactly at the cell limit")
        << QByteArray("<row r=\"50000\"><c r=\"ALL1\"><v>1</v></c></row>") << qsizetype(50000)
        << qsizetype(1000);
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
    QCOMPARE(result->last().last(), "1");
}

void TestXLSXReader::unreadableFile()
{
    const Result<Table> missing = XLSXReader::firstSheet(QDir::tempPath() + "/no such file.xlsx");
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().message, invalid("no such file.xlsx"));
}

void TestXLSXReader::samples_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Table>("expected"); // empty: only that it reads or fails cleanly

    const QStringList files = QDir(sample(QString())).entryList({"*.xlsx"}, QDir::Files);
    QVERIFY(files.size() >= 10);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file << Table{};
}

void TestXLSXReader::samples()
{
    QFETCH(QString, name);

    const Result<Table> result = XLSXReader::firstSheet(sample(name));
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    for (const QStringList &row : *result)
        QCOMPARE(row.size(), result->first().size());

    if (name == "51626_contact.xlsx") {
        QCOMPARE(result->size(), 5);
        QCOMPARE(result->at(0).size(), 14);
        QCOMPARE(result->at(0).at(7), "Postal Code");
        QCOMPARE(result->at(2),
                 QStringList({"Frank2", "McKee", "Company Co.", "St Peters", "", "Acton", "ME",
                              "04001", "", "801-555-7712x4563;801-555-9999", "", "999-999-5555",
                              "george@nope.com", ""}));
        QCOMPARE(result->at(1), QStringList(14));
    } else if (name == "59746_NoRowNums.xlsx") {
        // x:-prefixed, no "r" anywhere, an absolute target to xl/worksheets/sheet.xml.
        QCOMPARE(result->at(0).first(), "Checked");
        QCOMPARE(result->at(0).size(), 11);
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
        QCOMPARE(*result, (Table{{"a", "b"}, {"1", "3"}, {"2", "4"}}));
    } else if (name == "richtext-namespaced.xlsx") {
        QCOMPARE(result->at(0).first(), "inline string\nLine 2\nLine 3");
        QCOMPARE(result->at(0).last(), "shared string\nLine 2\nLine 3");
    } else if (name == "issues.xlsx") {
        QCOMPARE(*result, (Table{{"1"}, {"1.5"}, {"ab"}, {"FALSE"}, {"test"}, {"42663"}}));
    }
}

QTEST_GUILESS_MAIN(TestXLSXReader)
#include "tst_xlsxreader.moc"
