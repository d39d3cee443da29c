// SPDX-License-Identifier: MIT
// What the writers produce, read back by the program's own readers.
#include "contacts/XLSXReader.h"
#include "contacts/ZipReader.h"
#include "export/StoredZip.h"
#include "export/XLSXWriter.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Writes archives and workbooks in memory with the exporting classes and checks that the importing
// classes give the same content back. One test hands entries to StoredZip, opens the result of
// finish() with ZipReader and asks for the entries by name. The other turns each table of its data
// slot into workbook bytes with XLSXWriter and compares it with the first sheet XLSXReader finds.
class TestExportRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void zipEntriesReadBack();
    void workbookReadsBack_data();
    void workbookReadsBack();
};

void TestExportRoundTrip::zipEntriesReadBack()
{
    QByteArray allBytes;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    const QList<std::pair<QString, QByteArray>> entries = {
        {u"[Content_Types].xml"_s, "<?xml version=\"1.0\"?>\n<Types/>"},
        {u"empty"_s, QByteArray()},
        {u"word/media/picture.png"_s, allBytes.repeated(40)},
        {u"Adressen/Müller & Söhne/東京📇.txt"_s, u"Grüße"_s.toUtf8()},
    };

    StoredZip zip;
    for (const auto &[name, data] : entries)
        QVERIFY(zip.add(name, data));
    const std::optional<ZipReader> reader = ZipReader::open(zip.finish());
    QVERIFY(reader);
    for (const auto &[name, data] : entries) {
        const std::optional<QByteArray> read = reader->file(name);
        // A failed check leaves the test here, before the empty optional is dereferenced. The
        // entry without data must still be found: it reads back as an empty array, not as a
        // missing entry.
        QVERIFY2(read, qPrintable(name));
        QCOMPARE(*read, data);
    }
    QVERIFY(!reader->file(u"missing"_s));
}

void TestExportRoundTrip::workbookReadsBack_data()
{
    QTest::addColumn<Table>("table");

    // Read as numbers, 04001 would come back as 4001, 1.50 as 1.5 and 1e5 as 100000, so these
    // cells must stay text.
    QTest::newRow("postal codes keep leading zeros")
        << Table{{u"Name"_s, u"ZIP"_s, u"Number"_s},
                 {u"Ann"_s, u"04001"_s, u"007"_s},
                 {u"Bob"_s, u"00501"_s, u"1.50"_s},
                 {u"Cy"_s, u"02134-1234"_s, u"1e5"_s}};
    QTest::newRow("line breaks, tabs and markup")
        << Table{{u"Name"_s, u"Address"_s},
                 {u"Smith & Sons <Ltd>"_s, u"1 Main St\nApt 2\n\nBack door"_s},
                 {u"\"Quoted\" O'Brien"_s, u"col\tumn"_s},
                 {u"  padded  "_s, u"&amp; stays text"_s}};
    QTest::newRow("non-Latin scripts")
        << Table{{u"الاسم"_s, u"住所"_s, u"Имя"_s},
                 {u"مرحبا بالعالم"_s, u"東京都千代田区丸の内1-1"_s, u"Пётр Ильич"_s},
                 {u"👩‍👩‍👧 family 🇩🇪"_s, u"A\u030Astro\u0308m"_s, u"ελληνικά"_s},
                 {u"हिन्दी"_s, u"한국어"_s, u"𝔘𝔫𝔦𝔠𝔬𝔡𝔢"_s}};
    // U+FEFF is an ordinary (invisible) character inside a cell, not a byte order mark.
    QTest::newRow("a zero-width no-break space leads a cell")
        << Table{{u"\uFEFFName"_s, u"Street"_s},
                 {u"\uFEFF1"_s, u"\uFEFF"_s},
                 {u"Ann"_s, u"\uFEFF\uFEFF2 Elm St"_s}};
    // Whole tables are compared, so the empty cells, including the one that ends the last row,
    // must come back in their places.
    QTest::newRow("repeated texts and gaps")
        << Table{{u"A"_s, u"B"_s, u"C"_s},
                 {u"same"_s, u""_s, u"same"_s},
                 {u""_s, u""_s, u"A"_s},
                 {u"same"_s, u"B"_s, u""_s}};
}

void TestExportRoundTrip::workbookReadsBack()
{
    QFETCH(Table, table);

    // The first row goes in as the header and the rest as data, so a table needs at least one row.
    // The list of 20.0 has one value per header cell.
    const QByteArray bytes = XLSXWriter::make(table.first(), table.mid(1),
                                              QList<double>(table.first().size(), 20.0), {1});
    const Result<Table> read = XLSXReader::firstSheet(bytes, u"Contacts.xlsx"_s);
    // The conditional keeps error() from being asked of a result that holds a table.
    QVERIFY2(read, qPrintable(read ? QString() : read.error().message));
    QCOMPARE(*read, table);
}

QTEST_GUILESS_MAIN(TestExportRoundTrip)
#include "tst_exportroundtrip.moc"
