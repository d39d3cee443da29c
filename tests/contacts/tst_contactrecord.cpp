// SPDX-License-Identifier: MIT
#include "contacts/ContactRecord.h"

#include "contacts/ContactLoader.h"

#include <QTest>

// Checks how a contact record is put together from name parts, address and full address, and how a
// loaded file sums up its records. Qt Test runs the private slots as tests; a slot whose name ends
// in _data first fills a table, and the slot it is named after then runs once for each row. The
// tests build the records they need, so no state passes between them. Some columns are checked by
// plain number, so moving a column breaks tests here.
class TestContactRecord : public QObject
{
    Q_OBJECT

private slots:
    void headers();
    void builder_data();
    void builder();
    void rowColumns();
    void columnsOfAnySize_data();
    void columnsOfAnySize();
    void loadedFile_data();
    void loadedFile();
};

void TestContactRecord::headers()
{
    const QStringList &h = ContactRecord::headings();
    QCOMPARE(h.size(), ContactRecord::columnCount);
    QCOMPARE(h.first(), QStringLiteral("Name on Label"));
    QCOMPARE(h.at(ContactRecord::fullAddressColumn), QStringLiteral("Full Address"));
    QCOMPARE(h.last(), QStringLiteral("Address Type"));
    // Seven name columns (0 to 6), two street columns (7 and 8) and four more address columns (9
    // to 12) come before this one; rowColumns() spells out the same order.
    QCOMPARE(h.at(13), QStringLiteral("ZIP / Postal Code"));
}

void TestContactRecord::builder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("fullAddress");
    QTest::addColumn<QStringList>("labelLines");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("sortKey");
    QTest::addColumn<bool>("hasAddress");

    // With nothing to show, the display name falls back to "No Name" and the sort key follows it,
    // so neither is ever blank here.
    QTest::newRow("all empty") << "" << "" << "" << "" << "" << QStringList() << "No Name"
                               << "No Name" << false;
    // The sort key is last name, first name, then the name on the label: "Lee" + "Ann" + "Ann
    // Lee".
    QTest::newRow("name and two lines")
        << "Ann Lee" << "Ann" << "Lee" << "12 Oak St" << "12 Oak St\nSpringfield"
        << QStringList{"Ann Lee", "12 Oak St", "Springfield"} << "Ann Lee" << "Lee Ann Ann Lee"
        << true;
    // Without a name on the label the street stands in for it, in the sort key as well.
    QTest::newRow("street names a nameless record")
        << "" << "" << "" << "12 Oak St" << "12 Oak St\nSpringfield"
        << QStringList{"12 Oak St", "Springfield"} << "12 Oak St" << "12 Oak St" << true;
    // U+2028 is a line separator, so this text splits into lines that are all blank; none of them
    // reaches the label or counts as an address.
    QTest::newRow("only white space is no address")
        << "Ann" << "" << "" << "" << " \t\r\n \u2028 " << QStringList{"Ann"} << "Ann" << "Ann"
        << false;
    QTest::newRow("crlf pairs and padding")
        << "Ann" << "" << "" << "" << "  12 Oak St \r\n\r\n Springfield "
        << QStringList{"Ann", "12 Oak St", "Springfield"} << "Ann" << "Ann" << true;
    // The street column is empty here, so the name stays "No Name": the display name does not fall
    // back to the full address, even though the label has lines to print.
    QTest::newRow("every line-break character splits")
        << "" << "" << "" << "" << "a\u0085b\u2029c\vd\fe"
        << QStringList{"a", "b", "c", "d", "e"} << "No Name" << "No Name" << true;
    QTest::newRow("ideographic space is trimmed, inner spaces kept")
        << "" << "" << "" << "" << "\u3000Rue  du Bac\u00A0"
        << QStringList{"Rue  du Bac"} << "No Name" << "No Name" << true;
    QTest::newRow("organisation sorts by its name")
        << "Acme Inc." << "" << "" << "" << "1 Main St" << QStringList{"Acme Inc.", "1 Main St"}
        << "Acme Inc." << "Acme Inc." << true;
    // The label name follows the last name in the key even when both are the same, hence "Lee
    // Lee".
    QTest::newRow("last name only") << "Lee" << "" << "Lee" << "" << "" << QStringList{"Lee"}
                                    << "Lee" << "Lee Lee" << false;
}

void TestContactRecord::builder()
{
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, street);
    QFETCH(QString, fullAddress);

    PostalAddress address;
    // For rows without a street this is a list holding one empty line, not an empty list, so
    // build() must also cope with a blank street line.
    address.streetLines = {street};
    const ContactRecord record = ContactRecord::build(
        {.onLabel = name, .first = first, .last = last}, address, {}, fullAddress);

    QTEST(record.labelLines(), "labelLines");
    QTEST(record.displayName(), "displayName");
    QTEST(record.sortKey(), "sortKey");
    QTEST(record.hasAddress(), "hasAddress");
    QCOMPARE(record.id, 0);
    QCOMPARE(record.row().size(), ContactRecord::columnCount);
    // The full address is kept exactly as given, untrimmed.
    QCOMPARE(record.value(ContactRecord::fullAddressColumn), fullAddress);
}

void TestContactRecord::rowColumns()
{
    // These values are filled in by position, so their order must follow the members of
    // PostalAddress. The country code is given in lower case on purpose: the row below expects
    // "CC".
    const PostalAddress address{{"street", "street2"}, "hood", "city", "county", "state",
                                "postal", "country", "cc"};
    const ContactRecord record = ContactRecord::build(
        {"name", "prefix", "first", "middle", "last", "suffix", "org"}, address, "home", "full");
    QCOMPARE(record.row(),
             (QStringList{"name", "prefix", "first", "middle", "last", "suffix", "org", "street",
                          "street2", "hood", "city", "county", "state", "postal", "country", "CC",
                          "full", "home"}));
    // Name parts and the organisation never reach the label lines on their own.
    QCOMPARE(record.labelLines(), (QStringList{"name", "full"}));

    // Further street lines share the second street column.
    const PostalAddress lines{{"1 Oak St", "Apt 3", "PO Box 7"}};
    const ContactRecord threeLines = ContactRecord::build({}, lines, {}, {});
    QCOMPARE(threeLines.value(7), QStringLiteral("1 Oak St"));
    QCOMPARE(threeLines.value(8), QStringLiteral("Apt 3, PO Box 7"));
}

void TestContactRecord::columnsOfAnySize_data()
{
    // The column type is qsizetype, so the rows must pass exactly that type; a plain int would not
    // match the column and Qt Test would stop.
    QTest::addColumn<qsizetype>("length"); // of the street and of the full address
    QTest::newRow("short") << qsizetype(3);
    // Two texts of 32,000 units plus 88 units in the other columns make 64,088, still below
    // 65,535.
    QTest::newRow("together just within 65,535 units") << qsizetype(32'000);
    // Each text alone fits into 65,535 units, but two of 40,000 do not, so only positions counted
    // across the whole record pass the limit.
    QTest::newRow("together past 65,535 units") << qsizetype(40'000);
    QTest::newRow("each past 65,535 units") << qsizetype(70'000);
}

// Every column reads back as given, however long the texts, and copies of a record agree.
void TestContactRecord::columnsOfAnySize()
{
    QFETCH(qsizetype, length);
    QString street(length, u's');
    // The first unit of the street and the last unit of the full address differ from the rest, so
    // a column cut one unit too early or too late shows up in the comparison.
    street[0] = u'S';
    QString full(length, u'f');
    full[length - 1] = u'F';
    const PostalAddress address{{street, "street2", "street3"}, "hood", "city", "county", "state",
                                "postal", "country", "cc"};
    const ContactRecord record = ContactRecord::build(
        {"name", "prefix", "first", "middle", "last", "suffix", "org"}, address, "home", full);
    const QStringList expected = {"name", "prefix", "first", "middle", "last", "suffix", "org",
                                  street, "street2, street3", "hood", "city", "county", "state",
                                  "postal", "country", "CC", full, "home"};
    QCOMPARE(record.row(), expected);
    for (qsizetype i = 0; i < ContactRecord::columnCount; ++i)
        QCOMPARE(record.column(i), QStringView(expected.at(i)));
    // A column number just outside either end gives an empty view instead of reading out of range.
    QCOMPARE(record.column(-1), QStringView());
    QCOMPARE(record.column(ContactRecord::columnCount), QStringView());
    const ContactRecord copy = record;
    QCOMPARE(copy.row(), expected);
    QVERIFY(record.hasAddress());
}

void TestContactRecord::loadedFile_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QList<bool>>("addressed");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary");

    QTest::newRow("one contact without address")
        << QStringList{"/tmp/Friends.vcf"} << QList<bool>{false} << "Friends" << "Friends.vcf"
        << QString::fromUtf8("1 contact · 0 with an address");
    // Only the last suffix is cut off, so "Club.v2.xlsx" keeps its inner dot. With several files
    // the base name comes from the first one, while the title gives their number.
    QTest::newRow("two files, none addressed")
        << QStringList{"/a/Club.v2.xlsx", "/b/Other.csv"} << QList<bool>{false, false}
        << "Club.v2" << "2 files" << QString::fromUtf8("2 contacts · 0 with an address");
    QTest::newRow("three files, mixed")
        << QStringList{"x.csv", "y.csv", "z.csv"} << QList<bool>{true, false, true} << "x"
        << "3 files" << QString::fromUtf8("3 contacts · 2 with an address");
    // Zero takes the plural "contacts"; the singular is for exactly one.
    QTest::newRow("empty file") << QStringList{"/tmp/Empty.csv"} << QList<bool>{} << "Empty"
                                << "Empty.csv"
                                << QString::fromUtf8("0 contacts · 0 with an address");
}

void TestContactRecord::loadedFile()
{
    QFETCH(QStringList, sources);
    QFETCH(QList<bool>, addressed);

    LoadedFile file;
    file.sources = sources;
    // Only the full address differs between the records, so it alone decides which ones the
    // summary counts as addressed.
    for (bool hasAddress : addressed) {
        file.records.append(
            ContactRecord::build({.onLabel = "N"}, {}, {}, hasAddress ? "1 Main St" : ""));
    }
    QTEST(file.baseName(), "baseName");
    QTEST(file.title(), "title");
    QTEST(file.summary(), "summary");
}

QTEST_GUILESS_MAIN(TestContactRecord)
#include "tst_contactrecord.moc"
