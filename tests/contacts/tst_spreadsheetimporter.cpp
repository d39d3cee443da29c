// SPDX-License-Identifier: MIT
#include "contacts/SpreadsheetImporter.h"

#include "contacts/AddressFormat.h"
#include "contacts/ContactRecord.h"

#include "TestZip.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using SpreadsheetImporter::Field;

namespace {

// The path includes the subfolder: "csv/Yahoo.csv" is looked up under samples/csv. The test data
// macro must be a string literal, as it is joined with the folder name at compile time.
QString sample(const QString &relative)
{
    return QStringLiteral(QUILLO_TEST_DATA "/samples/") + relative;
}

// Files from the importer folder, kept apart from the sample collection that sample() reads.
QString fixture(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/importer/") + name;
}

// A workbook of one sheet, its rows given as SpreadsheetML.
QByteArray workbook(const QByteArray &sheetData)
{
    // The archive gets a single entry, the sheet itself, with no workbook part, relationships or
    // shared strings. Tests built on it therefore also require the reader to find sheet1.xml
    // without those parts. sheetData is put in as it is and must already be well-formed XML.
    TestZip archive;
    TestZipEntry sheet;
    sheet.name = "xl/worksheets/sheet1.xml";
    sheet.content = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                    "<sheetData>" + sheetData + "</sheetData></worksheet>";
    archive.entries = {sheet};
    return archive.build();
}

// A row of texts, each in the column its reference names.
QByteArray sheetRow(qint64 row, const QList<std::pair<QByteArray, QByteArray>> &cells)
{
    // The same number goes into the row and into each cell reference: row 3 with a cell in column
    // "B" gives the reference B3. Texts are inline strings, so no shared string table is needed;
    // they are not escaped, so an ampersand or angle bracket would have to be escaped by the
    // caller.
    const QByteArray number = QByteArray::number(row);
    QByteArray xml = "<row r=\"" + number + "\">";
    for (const auto &[column, text] : cells)
        xml += "<c r=\"" + column + number + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    return xml + "</row>";
}

// Holds for the file name club.csv only, which is the name read() passes on; a test using another
// name has to spell out its own message.
const QString noHeadings = QStringLiteral(
    "Couldn\u2019t find address columns in \u201Cclub.csv\u201D. Make sure the first row has "
    "headings like First Name, Last Name, Street Address, City, State and ZIP.");

// A stand-in for the country-name look-up that knows a handful of names and counts what
// it is asked, so tests neither depend on the platform's region names nor miss a call.
struct CountingLookup
{
    // Every call is recorded in order, repeats included, so the list shows both which texts were
    // looked up and how often.
    QStringList asked;

    // The returned function captures this object by pointer, so the object must outlive the
    // function's use. Functions taken from the same object add to the same list, which
    // countryMemo() relies on to count over two reads.
    SpreadsheetImporter::RegionLookup function()
    {
        return [this](const QString &country) {
            asked.append(country);
            // The match is exact, including case: "France" and "france" are separate entries, so
            // that countryMemo() can give two texts with the same answer. A name not listed yields
            // an empty string, which stands for a country that can't be resolved.
            static const QHash<QString, QString> known = {
                {"USA", "US"}, {"United Kingdom", "GB"}, {"France", "FR"},
                {"france", "FR"}, {"Canada", "CA"}, {"Deutschland", "DE"},
            };
            return known.value(country);
        };
    }
};

// Maps a table with the stand-in look-up; the tests below pin the home region in each call.
Result<QList<ContactRecord>> read(const Table &table, const QString &homeRegion)
{
    // A fresh look-up for each call, living until records() has returned. Tests that need to see
    // what was asked make their own CountingLookup and call records() directly.
    CountingLookup lookup;
    return SpreadsheetImporter::records(table, QStringLiteral("club.csv"), homeRegion,
                                        lookup.function());
}

// The record's row keyed by the address column headings, for readable comparisons.
QString column(const ContactRecord &record, const QString &heading)
{
    // The heading must be spelled exactly as in ContactRecord::headings(); otherwise indexOf()
    // gives -1 and no column is read.
    return record.value(ContactRecord::headings().indexOf(heading));
}

// Which cell each field was read from, as "first:0 last:1 …", for a data row whose cells
// are "v0", "v1", …. Columns that hold derived text (the composed name, the full address)
// do not look like "vN" and are left out.
QString describeMapping(const QStringList &headings)
{
    // One cell for each heading, its number being the heading's position, so a value found in a
    // record leads straight back to the column it was read from.
    QStringList data;
    for (qsizetype i = 0; i < headings.size(); ++i)
        data.append(QStringLiteral("v%1").arg(i));
    const Result<QList<ContactRecord>> result = read({headings, data}, QStringLiteral("US"));
    // A failure or a wrong record count is returned as text, so it shows up as a readable
    // difference from the expected mapping, and first() below is called only when there is exactly
    // one record.
    if (!result.ok())
        return result.error().message;
    if (result->size() != 1)
        return QStringLiteral("%1 records").arg(result->size());

    // Position i names column i of a record, so this list has to follow the order of
    // ContactRecord::headings(). A column added or moved there must be added or moved here.
    static const QStringList names = {"nameOnLabel", "prefix",       "first",    "middle",
                                      "last",        "suffix",       "org",      "street",
                                      "street2",     "neighborhood", "city",     "county",
                                      "state",       "postal",       "country",  "countryCode",
                                      "fullAddress", "type"};
    // The capital V is needed for the country code, which is stored in upper case: the cell "v2"
    // comes back as "V2". The anchors keep out a composed name such as "v0 v1". A single name part
    // would compose to a plain "v0" and be reported as nameOnLabel too, so the headings under test
    // have either no name part or at least two.
    static const QRegularExpression cellValue(QStringLiteral("^[vV](\\d+)$"));
    QStringList mapping;
    const ContactRecord &record = result->first();
    for (qsizetype i = 0; i < record.row().size(); ++i) {
        // With a street as the only address part, the full address could read just "v6" and pass
        // for a cell of its own, so this column is skipped by its position rather than by its
        // text.
        if (i == ContactRecord::fullAddressColumn)
            continue;
        const QRegularExpressionMatch match = cellValue.match(record.value(i));
        if (match.hasMatch())
            mapping.append(names.at(i) + QLatin1Char(':') + match.captured(1));
    }
    // Entries come out in the order of the record's columns, not of the headings. That is why an
    // expected mapping can have "state:4" ahead of "postal:3".
    return mapping.join(QLatin1Char(' '));
}

} // namespace

class TestSpreadsheetImporter : public QObject
{
    Q_OBJECT

private slots:
    void normalize_data();
    void normalize();
    void aliasesCoverOwnHeadings();
    void headingMapping_data();
    void headingMapping();
    void headingRow_data();
    void headingRow();
    void rowsRead_data();
    void rowsRead();
    void names_data();
    void names();
    void countryMemo();
    void realRegionCodes_data();
    void realRegionCodes();
    void zipPadding_data();
    void zipPadding();
    void foreignPostalCodes_data();
    void foreignPostalCodes();
    void fullAddress_data();
    void fullAddress();
    void fullAddressColumnLines();
    void countryLineFollowsHomeRegion_data();
    void countryLineFollowsHomeRegion();
    void readsBackOwnSpreadsheet();
    void fileErrors_data();
    void fileErrors();
    void workbookRows_data();
    void workbookRows();
    void addressGroups_data();
    void addressGroups();
    void streetLines_data();
    void streetLines();
    void outlookExports();
    void yahooExport();
    void thunderbirdExports();
    void semicolonListWithoutAddresses();
    void workbookWithTextPostalCode();
    void prefixedWorkbook();
    void manyRows();
    void manyColumns();
};

void TestSpreadsheetImporter::normalize_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("slash and spaces") << "ZIP / Postal Code" << "zippostalcode";
    QTest::newRow("hyphen") << "E-mail" << "email";
    QTest::newRow("digits kept") << "Address Line 1" << "addressline1";
    QTest::newRow("punctuation and underscores") << " _First_Name:" << "firstname";
    QTest::newRow("outlook country") << "Home Country/Region" << "homecountryregion";
    // The space goes, but the ordinal sign stays, since it counts as a letter in Unicode. The ß
    // stays as it is rather than becoming ss.
    QTest::newRow("accented letters kept") << "Straße Nº" << "straßenº";
    // The accent is a combining mark of its own here. It must be neither dropped as a non-letter
    // nor merged with the e into a single character.
    QTest::newRow("decomposed mark kept") << "Cite\u0301" << "cite\u0301";
    QTest::newRow("greek lower-cased") << "ΠΌΛΗ" << "πόλη";
    QTest::newRow("symbols and emoji dropped") << "City 🏙 ★ $" << "city";
    // This letter takes two UTF-16 units. Lower-casing or filtering unit by unit would miss it, so
    // the heading has to be handled by whole code points.
    QTest::newRow("letter outside the basic plane") << "𐐀bc" << "𐐨bc";
    QTest::newRow("other digits kept") << "Zip ٣" << "zip٣";
    // Such a heading normalizes to nothing, just like an empty cell.
    QTest::newRow("only punctuation") << "--- / ---" << "";
}

void TestSpreadsheetImporter::normalize()
{
    QFETCH(QString, heading);
    QTEST(SpreadsheetImporter::normalize(heading), "normalized");
}

void TestSpreadsheetImporter::aliasesCoverOwnHeadings()
{
    // Every heading of the contact spreadsheet names the field of the same position, so
    // a spreadsheet this program wrote reads back column for column.
    const QStringList &headers = ContactRecord::headings();
    const auto &fields = SpreadsheetImporter::allFields();
    // The sizes must agree before the loop, which uses one index for both lists: heading i is
    // expected among the aliases of field i.
    QCOMPARE(qsizetype(fields.size()), headers.size());
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const QString heading = SpreadsheetImporter::normalize(headers.at(i));
        QVERIFY2(SpreadsheetImporter::aliases(fields.at(size_t(i))).contains(heading),
                 qPrintable(heading));
    }
}

void TestSpreadsheetImporter::headingMapping_data()
{
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("mapping");

    QTest::newRow("plain headings")
        << QStringList{"First Name", "Last Name", "Address", "City", "State", "Zip"}
        << "first:0 last:1 street:2 city:3 state:4 postal:5";
    // "E-Mail" is not a field of a contact and leaves no entry. The others are found after
    // normalizing: "FIRST_NAME" becomes firstname, and "st" is an alias of the state.
    QTest::newRow("case and punctuation ignored")
        << QStringList{"FIRST_NAME", "last-name", "E-Mail", "zip/postal code", "st"}
        << "first:0 last:1 state:4 postal:3";
    // "Address" stands further left, yet "Street" wins, so the rank of the alias decides before
    // the position of the column. The losing column is not used for another field.
    QTest::newRow("street alias comes before address")
        << QStringList{"Address", "Street", "City"} << "street:1 city:2";
    QTest::newRow("first of two equal headings")
        << QStringList{"City", "City", "Zip"} << "city:0 postal:2";
    QTest::newRow("home prefix") << QStringList{"Name", "Home Address", "Home City"}
                                 << "nameOnLabel:0 street:1 city:2";
    QTest::newRow("mailing and address 1 prefixes")
        << QStringList{"Mailing Street", "Address 1 - City", "Mailing ZIP", "Primary State"}
        << "street:0 city:1 state:3 postal:2";
    // A heading without a prefix is preferred even when the prefixed one comes first in the row.
    QTest::newRow("bare heading beats a prefixed one")
        << QStringList{"Home City", "City", "Zip"} << "city:1 postal:2";
    // "Town" is a different alias from "City", and it still beats "Home City". The bare aliases
    // are all tried before the prefixes get their turn.
    QTest::newRow("all bare aliases before any prefixed one")
        << QStringList{"Home City", "Town", "Zip"} << "city:1 postal:2";
    // The home column wins although it is the last of the three cities. There is no home ZIP, so
    // the postal code falls to the next prefix in line: "Business Zip" at 4, not "Work Zip" at 3.
    QTest::newRow("prefix order: home before business before work")
        << QStringList{"Work City", "Business City", "Home City", "Work Zip", "Business Zip"}
        << "city:2 postal:4";
    // "Title" is not taken as a name prefix. The two business streets stay out because the home
    // columns have cells of their own; addressGroups() covers the row whose home cells are empty.
    QTest::newRow("outlook home and business columns")
        << QStringList{"Title", "First Name", "Business Street", "Business Street 2",
                       "Home Street", "Home Street 2", "Home Postal Code",
                       "Home Country/Region", "Company", "Last Name"}
        << "first:1 last:9 org:8 street:4 street2:5 postal:6 country:7";
    // The street is found only under "Business", so the city is taken from "Business City"
    // although a bare "City" would otherwise win. No business ZIP exists, so the bare "Zip"
    // serves. This keeps the parts of one address from being mixed while its own group has them.
    QTest::newRow("the street's group gives the other parts")
        << QStringList{"Business Street", "City", "Business City", "Zip"} << "street:0 city:2 postal:3";
    // "Home" alone is a prefix without a field name behind it and must not be taken for an
    // address. "Home Address" then goes ahead of "Work Address", which comes earlier in the row.
    QTest::newRow("yahoo layout: a phone column headed Home")
        << QStringList{"First", "Last", "Home", "Work Address", "Home Address", "Home Town",
                       "Home County", "Home Post Code"}
        << "first:0 last:1 street:4 city:5 county:6 postal:7";
    QTest::newRow("name parts and organisation")
        << QStringList{"Name Prefix", "Given Name", "Middle Initial", "Surname", "Name Suffix",
                       "Organisation", "Street"}
        << "prefix:0 first:1 middle:2 last:3 suffix:4 org:5 street:6";
    QTest::newRow("second street line words")
        << QStringList{"Street", "Apt/Suite", "Neighbourhood", "County", "Province"}
        << "street:0 street2:1 neighborhood:2 county:3 state:4";
    QTest::newRow("country and code")
        << QStringList{"City", "Country/Region", "ISO Country Code", "Address Type"}
        << "city:0 country:1 countryCode:2 type:3";
    // Beside a last name but without a first-name column, a plain "Name" is taken to mean the
    // first name. The rows after this one mark the limits: "Full Name", "Name on Label", a
    // prefixed name, or a separate first-name column keep it the whole name.
    QTest::newRow("lone name beside last name reads as first name")
        << QStringList{"Name", "Last Name", "City"} << "first:0 last:1 city:2";
    QTest::newRow("lone name with punctuation")
        << QStringList{"NAME:", "Surname", "City"} << "first:0 last:1 city:2";
    QTest::newRow("full name stays the whole name")
        << QStringList{"Full Name", "Last Name", "City"} << "nameOnLabel:0 last:1 city:2";
    QTest::newRow("name on label stays the whole name")
        << QStringList{"Name on Label", "Last Name", "City"} << "nameOnLabel:0 last:1 city:2";
    QTest::newRow("prefixed name stays the whole name")
        << QStringList{"Home Name", "Last Name", "City"} << "nameOnLabel:0 last:1 city:2";
    QTest::newRow("name beside a first-name column stays")
        << QStringList{"Name", "First Name", "Last Name", "City"}
        << "nameOnLabel:0 first:1 last:2 city:3";
    // An empty heading must not match any alias, or the cells below it would land in a field.
    QTest::newRow("empty headings take nothing")
        << QStringList{"", "City", "", "Zip", ""} << "city:1 postal:3";
}

void TestSpreadsheetImporter::headingMapping()
{
    QFETCH(QStringList, headings);
    QTEST(describeMapping(headings), "mapping");
}

void TestSpreadsheetImporter::headingRow_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QStringList>("names"); // of the records read; empty with the error
    // Success is kept apart from the names, because a heading row without data below it is a valid
    // table that gives no records.
    QTest::addColumn<bool>("found");

    const QStringList headings = {"Name", "City"};
    const QStringList ann = {"Ann", "Oslo"};

    QTest::newRow("first row") << Table{headings, ann} << QStringList{"Ann"} << true;
    QTest::newRow("third row, below a title and a blank row")
        << Table{{"Club members 2024"}, {""}, headings, ann} << QStringList{"Ann"} << true;
    QTest::newRow("fifth row") << Table{{"a"}, {"b"}, {"c"}, {"d"}, headings, ann}
                               << QStringList{"Ann"} << true;
    // The search covers the first five rows. The headings here are good but stand in the sixth
    // row, so the whole table is refused.
    QTest::newRow("sixth row is not looked at")
        << Table{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, headings, ann} << QStringList{} << false;
    // "Name, Phone" doesn't qualify as a heading row, so the search goes on to the next row. What
    // lies above the row found is dropped, not read as a contact.
    QTest::newRow("rows above the headings are not records")
        << Table{{"Name", "Phone"}, headings, ann} << QStringList{"Ann"} << true;
    // This row and the next ones mark out a heading row: at least two known fields, one of them
    // part of an address. "Name, Phone" has one known field, "City" alone has one, and "Name,
    // Country" has two but no address field. "Street, Zip" passes without any name.
    QTest::newRow("name and phone only") << Table{{"Name", "Phone"}, {"Ann", "555"}}
                                         << QStringList{} << false;
    QTest::newRow("city alone") << Table{{"City"}, {"Oslo"}} << QStringList{} << false;
    QTest::newRow("city and an unknown heading")
        << Table{{"City", "Phone"}, {"Oslo", "555"}} << QStringList{} << false;
    QTest::newRow("country is not an address field")
        << Table{{"Name", "Country"}, {"Ann", "Norway"}} << QStringList{} << false;
    // Without a name or organization, the record is shown by its street.
    QTest::newRow("street and zip without a name")
        << Table{{"Street", "Zip"}, {"1 Main St", "12345"}} << QStringList{"1 Main St"} << true;
    QTest::newRow("full address and name")
        << Table{{"Name", "Full Address"}, {"Ann", "1 Main St"}} << QStringList{"Ann"} << true;
    QTest::newRow("empty table") << Table{} << QStringList{} << false;
    QTest::newRow("only empty rows") << Table{{}, {""}, {" "}} << QStringList{} << false;
    // An empty list, not an error. ContactLoader turns this case into its own message when no
    // other file has contacts either.
    QTest::newRow("heading row is the last row") << Table{headings} << QStringList{} << true;
}

void TestSpreadsheetImporter::headingRow()
{
    QFETCH(Table, table);
    QFETCH(QStringList, names);
    QFETCH(bool, found);

    const Result<QList<ContactRecord>> result = read(table, QStringLiteral("US"));
    QCOMPARE(result.ok(), found);
    // A failed result has no records to walk through, so the test ends after checking the message.
    if (!found) {
        QCOMPARE(result.error().message, noHeadings);
        return;
    }
    QStringList read;
    for (const ContactRecord &record : *result)
        read.append(record.displayName());
    QCOMPARE(read, names);
}

void TestSpreadsheetImporter::rowsRead_data()
{
    QTest::addColumn<Table>("data"); // below the headings Name, Street, City
    QTest::addColumn<QStringList>("names");

    QTest::newRow("row order kept") << Table{{"B"}, {"A"}, {"C"}} << QStringList{"B", "A", "C"};
    QTest::newRow("row without cells skipped") << Table{{"A"}, {}, {"B"}} << QStringList{"A", "B"};
    // The no-break space and the ideographic space count as blank as well, not only the ASCII
    // ones.
    QTest::newRow("row of spaces and tabs skipped")
        << Table{{" ", "\t", "\u00A0\u3000"}, {"A"}} << QStringList{"A"};
    // Unlike spaces, a line break makes the row count as filled, so a record is created. Trimming
    // then empties its values, and the record is shown as "No Name".
    QTest::newRow("a line break is not blank")
        << Table{{"", "\n", ""}} << QStringList{"No Name"};
    // Neither row has a cell for each heading. The cells not given read as empty, and the second
    // record is shown by its street because its name is empty.
    QTest::newRow("short rows read as empty cells")
        << Table{{"A"}, {"", "1 Main St"}} << QStringList{"A", "1 Main St"};
    QTest::newRow("cells beyond the headings ignored")
        << Table{{"A", "", "", "extra", "more"}} << QStringList{"A"};
    QTest::newRow("values trimmed of white space")
        << Table{{"\n Ann \t", "  "}} << QStringList{"Ann"};
}

void TestSpreadsheetImporter::rowsRead()
{
    QFETCH(Table, data);
    QFETCH(QStringList, names);

    Table table = data;
    // The rows under test hold only data; the headings are put on top here, so every row shares
    // the same three columns.
    table.prepend({"Name", "Street", "City"});
    const Result<QList<ContactRecord>> result = read(table, QStringLiteral("US"));
    QVERIFY(result.ok());
    QStringList read;
    for (const ContactRecord &record : *result)
        read.append(record.displayName());
    QCOMPARE(read, names);
}

void TestSpreadsheetImporter::names_data()
{
    QTest::addColumn<QStringList>("cells"); // Name, Prefix, First, Middle, Last, Suffix, Company
    QTest::addColumn<QString>("name");

    // A name given as a whole is used as it stands, with neither the prefix nor the parts added to
    // it.
    QTest::newRow("name on label wins") << QStringList{"The Lees", "Dr", "Ann", "", "Lee", "", "Acme"}
                                        << "The Lees";
    QTest::newRow("parts joined with single spaces")
        << QStringList{"", "Dr", "Ann", "B.", "Lee", "Jr.", "Acme"} << "Dr Ann B. Lee Jr.";
    QTest::newRow("empty parts skipped") << QStringList{"", "", "Ann", "", "Lee", "", ""}
                                         << "Ann Lee";
    // The company stands in for the name only when there is no person's name at all.
    QTest::newRow("organisation when no person") << QStringList{"", "", "", "", "", "", "Acme"}
                                                 << "Acme";
    // The name is trimmed before it is tested for emptiness, so the parts are used instead.
    QTest::newRow("name of spaces counts as empty")
        << QStringList{"   ", "", "", "", "Lee", "", ""} << "Lee";
    // The eighth cell is the street. It keeps the row from being skipped as blank, so the empty
    // name can be looked at; the other rows give seven cells and leave the street empty.
    QTest::newRow("nothing at all") << QStringList{"", "", "", "", "", "", "", "1 Main St"} << "";
}

void TestSpreadsheetImporter::names()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, name);

    const QStringList headings = {"Name", "Prefix", "First Name", "Middle Name", "Last Name",
                                  "Suffix", "Company", "Street"};
    const Result<QList<ContactRecord>> result = read({headings, cells}, QStringLiteral("US"));
    QVERIFY(result.ok());
    QCOMPARE(result->size(), 1);
    const ContactRecord &record = result->first();
    QCOMPARE(column(record, "Name on Label"), name);
    // With no name the label doesn't start with an empty line; the street moves up to be the
    // first.
    QCOMPARE(record.labelLines().value(0), name.isEmpty() ? QStringLiteral("1 Main St") : name);
    // The parts keep their own columns whatever the name became.
    QCOMPARE(column(record, "First Name"), cells.at(2).trimmed());
    QCOMPARE(column(record, "Organization"), cells.at(6).trimmed());
}

void TestSpreadsheetImporter::countryMemo()
{
    const Table table = {
        {"Name", "City", "Country", "Country Code"},
        {"A", "Paris", "France", ""},
        {"B", "Lyon", "France", ""},
        {"C", "Nice", " France ", ""}, // trimmed before the look-up: the same text
        {"D", "Metz", "france", ""},   // another text, looked up once more
        {"E", "Oslo", "Norway", "no"}, // a code of its own: no look-up
        {"F", "Bergen", "Atlantis", ""},
        {"G", "Tromsø", "Atlantis", ""}, // a failed look-up is remembered too
    };
    CountingLookup lookup;
    const Result<QList<ContactRecord>> result = SpreadsheetImporter::records(
        table, QStringLiteral("club.csv"), QStringLiteral("US"), lookup.function());
    QVERIFY(result.ok());
    // Seven rows lead to three calls. A, B and C share the trimmed text "France", D asks for
    // "france", E has a code and asks nothing, and F and G share "Atlantis". The memo goes by the
    // exact text, so a difference in case costs another call.
    QCOMPARE(lookup.asked, (QStringList{"France", "france", "Atlantis"}));

    QStringList codes;
    for (const ContactRecord &record : *result)
        codes.append(column(record, "Country Code"));
    // The given code "no" is stored in upper case, and the unresolved "Atlantis" leaves the code
    // empty.
    QCOMPARE(codes, (QStringList{"FR", "FR", "FR", "FR", "NO", "", ""}));

    // The memo lives for one table only.
    const Result<QList<ContactRecord>> again = SpreadsheetImporter::records(
        table, QStringLiteral("club.csv"), QStringLiteral("US"), lookup.function());
    QVERIFY(again.ok());
    // The second read asks the same three texts again, so the list, kept by the same look-up
    // object, grows from 3 to 6.
    QCOMPARE(lookup.asked.size(), 6);
}

void TestSpreadsheetImporter::realRegionCodes_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("code");

    QTest::newRow("english name") << "United Kingdom" << "GB";
    QTest::newRow("us alias") << "USA" << "US";
    QTest::newRow("english name of the us") << "United States" << "US";
    // The two letters stand in the Country column, not in the code column, so it is the name
    // look-up that has to accept them.
    QTest::newRow("two-letter code as a name") << "fr" << "FR";
    QTest::newRow("unknown name") << "Atlantis" << "";
    QTest::newRow("own name of Austria") << "\u00D6sterreich" << "AT";
    QTest::newRow("own name of Switzerland") << "Schweiz" << "CH";
    QTest::newRow("own name of Denmark") << "Danmark" << "DK";
    QTest::newRow("Dutch name of Belgium") << "Belgi\u00EB" << "BE";
    QTest::newRow("French name of Belgium") << "Belgique" << "BE";
}

void TestSpreadsheetImporter::realRegionCodes()
{
    // The default look-up is the program's own region-name resolution.
    QFETCH(QString, country);
    const Table table = {{"Name", "City", "Country"}, {"Ann", "Somewhere", country}};
    // With the fourth argument left out, the importer uses its default look-up instead of
    // CountingLookup.
    const Result<QList<ContactRecord>> result = SpreadsheetImporter::records(
        table, QStringLiteral("club.csv"), QStringLiteral("DE"));
    QVERIFY(result.ok());
    QTEST(column(result->first(), "Country Code"), "code");
    // The derived code is added beside the country; the name itself stays as it was typed.
    QCOMPARE(column(result->first(), "Country"), country);
}

void TestSpreadsheetImporter::zipPadding_data()
{
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("homeRegion");
    QTest::addColumn<QString>("expected");

    // A ZIP of three or four digits is filled up to five when the contact is in the US. A given
    // code decides first, then the code found from the country name, and the home region counts
    // only when neither code nor country is given. Here the code US outweighs the home region DE.
    QTest::newRow("four digits, code US") << "2134" << "" << "US" << "DE" << "02134";
    QTest::newRow("three digits, home US") << "501" << "" << "" << "US" << "00501";
    QTest::newRow("lower-case code us") << "2134" << "" << "us" << "DE" << "02134";
    QTest::newRow("trimmed first") << " 2134 " << "" << "US" << "US" << "02134";
    QTest::newRow("country name resolves to US") << "2134" << "USA" << "" << "DE" << "02134";
    QTest::newRow("code CA") << "2134" << "" << "CA" << "US" << "2134";
    QTest::newRow("country name resolves to CA") << "2134" << "Canada" << "" << "US" << "2134";
    // A country that can't be resolved is still a country given, so the home region US must not
    // step in and pad the number.
    QTest::newRow("unresolved country is abroad") << "2134" << "Atlantis" << "" << "US" << "2134";
    QTest::newRow("home elsewhere, no country") << "2134" << "" << "" << "DE" << "2134";
    // The inner space makes it something other than a run of digits, so it is left alone, although
    // it has four digits in all.
    QTest::newRow("inner space") << "21 34" << "" << "US" << "US" << "21 34";
    // Two digits are too few for a lost leading zero to be assumed: only lengths three and four
    // are padded.
    QTest::newRow("two digits") << "12" << "" << "US" << "US" << "12";
    QTest::newRow("five digits") << "02134" << "" << "US" << "US" << "02134";
    QTest::newRow("zip plus four") << "2134-1234" << "" << "US" << "US" << "2134-1234";
    QTest::newRow("letters") << "A1B" << "" << "US" << "US" << "A1B";
    // Digits of other scripts count as digits, and the zeros put in front are ASCII ones. Four
    // digits get one zero; the three full-width digits in the next row get two.
    QTest::newRow("arabic-indic digits") << "٢١٣٤" << "" << "US" << "US" << "0٢١٣٤";
    QTest::newRow("full-width digits") << "２１３" << "" << "US" << "US" << "00２１３";
    QTest::newRow("empty") << "" << "" << "US" << "US" << "";
}

void TestSpreadsheetImporter::zipPadding()
{
    QFETCH(QString, zip);
    QFETCH(QString, country);
    QFETCH(QString, code);
    QFETCH(QString, homeRegion);
    QFETCH(QString, expected);

    const Table table = {{"Name", "Street", "ZIP", "Country", "Country Code"},
                         {"Ann", "1 Main St", zip, country, code}};
    const Result<QList<ContactRecord>> result = read(table, homeRegion);
    QVERIFY(result.ok());
    const ContactRecord &record = result->first();
    QCOMPARE(column(record, "ZIP / Postal Code"), expected);

    // The full address is composed with the padded code.
    PostalAddress address;
    // The expected text is built from the address parts by the same formatter the program uses, so
    // this test is about the padded code reaching it, not about the layout.
    address.streetLines = {QStringLiteral("1 Main St")};
    address.postalCode = expected;
    address.country = country;
    // The column holds the code in upper case, while the formatter is handed it in lower case.
    address.isoCountryCode = column(record, "Country Code").toLower();
    if (!expected.isEmpty())
        QCOMPARE(column(record, "Full Address"), AddressFormat::formattedAddress(address, homeRegion));
}

// With the program's own country look-up: a country written in its own language is
// abroad for a US user, and its postal code keeps its digits.
void TestSpreadsheetImporter::foreignPostalCodes_data()
{
    QTest::addColumn<QStringList>("cells");   // Street, ZIP, City, Country
    QTest::addColumn<QString>("homeRegion");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("full");

    // 1010 has four digits, so if the country were not recognized as foreign, a US user would get
    // 01010. The country line appears because the home region is not Austria.
    QTest::newRow("Österreich")
        << QStringList{"Stephansplatz 1", "1010", "Wien", "\u00D6sterreich"} << "US" << "AT"
        << "1010" << "Stephansplatz 1\n1010 Wien\n\u00D6sterreich";
    // The "CH-" belongs to the address layout only. The postal code column keeps the plain 8001.
    QTest::newRow("Schweiz: CH- before the code")
        << QStringList{"Bahnhofstrasse 1", "8001", "Z\u00FCrich", "Schweiz"} << "US" << "CH"
        << "8001" << "Bahnhofstrasse 1\nCH-8001 Z\u00FCrich\nSchweiz";
    QTest::newRow("Danmark")
        << QStringList{"Amagertorv 1", "1160", "K\u00F8benhavn K", "Danmark"} << "US" << "DK"
        << "1160" << "Amagertorv 1\n1160 K\u00F8benhavn K\nDanmark";
    QTest::newRow("België")
        << QStringList{"Grote Markt 1", "1000", "Brussel", "Belgi\u00EB"} << "US" << "BE"
        << "1000" << "Grote Markt 1\n1000 Brussel\nBelgi\u00EB";
    QTest::newRow("Belgique")
        << QStringList{"Rue de la Loi 16", "1000", "Bruxelles", "Belgique"} << "US" << "BE"
        << "1000" << "Rue de la Loi 16\n1000 Bruxelles\nBelgique";
    // The look-up gives no code for this country, yet the contact is not treated as being at home:
    // the number stays at four digits and the country closes the address.
    QTest::newRow("unknown country keeps its code as written")
        << QStringList{"1 Coral Way", "2134", "Poseidonis", "Atlantis"} << "US" << ""
        << "2134" << "1 Coral Way\nPoseidonis 2134\nAtlantis";
    // The same contact as in the first row, seen from Austria: the layout is unchanged but the
    // country line is gone.
    QTest::newRow("Österreich at home")
        << QStringList{"Stephansplatz 1", "1010", "Wien", "\u00D6sterreich"} << "AT" << "AT"
        << "1010" << "Stephansplatz 1\n1010 Wien";
    QTest::newRow("USA by its alias still gets its zero")
        << QStringList{"12 Oak St", "2134", "Boston", "USA"} << "US" << "US"
        << "02134" << "12 Oak St\nBoston 02134";
    // The home region decides the padding here, but it isn't written into the contact: the code
    // column stays empty.
    QTest::newRow("no country, home US: zero back")
        << QStringList{"12 Oak St", "2134", "Boston", ""} << "US" << "" << "02134"
        << "12 Oak St\nBoston 02134";
}

void TestSpreadsheetImporter::foreignPostalCodes()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, homeRegion);
    const Table table = {{"Name", "Street", "ZIP", "City", "Country"},
                         QStringList{"Ann"} + cells};
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(table, QStringLiteral("club.csv"), homeRegion);
    QVERIFY(result.ok());
    const ContactRecord &record = result->first();
    QTEST(column(record, "Country Code"), "code");
    QTEST(column(record, "ZIP / Postal Code"), "zip");
    QTEST(column(record, "Full Address"), "full");
}

void TestSpreadsheetImporter::fullAddress_data()
{
    // Cells under: Street, Street 2, Neighborhood, City, County, State, ZIP, Country,
    // Country Code, Full Address.
    QTest::addColumn<QStringList>("cells");
    // Either the address the formatter must be given, or (composed false) the exact text.
    QTest::addColumn<bool>("composed");
    // Used only when composed is true, and text only when it is false; the other one of the pair
    // is a filler.
    QTest::addColumn<PostalAddress>("address");
    QTest::addColumn<QString>("text");

    // The whole street goes in as one element of the street lines, even when it holds a line
    // break, because a second street line is expected to be joined to the first with a line break
    // before formatting.
    const auto postal = [](QString street, QString subLocality, QString city, QString county,
                           QString state, QString zip, QString country, QString code) {
        return PostalAddress{{street}, subLocality, city, county, state, zip, country, code};
    };

    QTest::newRow("composed from parts")
        << QStringList{"12 Oak St", "", "", "Springfield", "", "IL", "62704", "", "", ""} << true
        << postal("12 Oak St", "", "Springfield", "", "IL", "62704", "", "") << "";
    QTest::newRow("every part handed over")
        << QStringList{"1 Rue X", "Bât. B", "Marais", "Paris", "Seine", "IDF", "75004", "France",
                       "fr", ""}
        << true << postal("1 Rue X\nBât. B", "Marais", "Paris", "Seine", "IDF", "75004", "France", "fr")
        << "";
    QTest::newRow("resolved country code handed over in lower case")
        << QStringList{"10 Downing St", "", "", "London", "", "", "SW1A 2AA", "United Kingdom", "", ""}
        << true
        << postal("10 Downing St", "", "London", "", "", "SW1A 2AA", "United Kingdom", "gb") << "";
    QTest::newRow("second street line alone")
        << QStringList{"", "Suite 5", "", "", "", "", "", "", "", ""} << true
        << postal("Suite 5", "", "", "", "", "", "", "") << "";
    // A city, state or ZIP is enough to compose the address from its parts, and whatever stands in
    // the Full Address column is then dropped. The next row shows the same for a ZIP alone.
    QTest::newRow("full address column ignored when a city is given")
        << QStringList{"12 Oak St", "", "", "Springfield", "", "", "", "", "", "Elsewhere\nEntirely"}
        << true << postal("12 Oak St", "", "Springfield", "", "", "", "", "") << "";
    QTest::newRow("full address column ignored when a zip is given")
        << QStringList{"", "", "", "", "", "", "62704", "", "", "Elsewhere"} << true
        << postal("", "", "", "", "", "62704", "", "") << "";
    // A street alone doesn't outweigh the Full Address column. Its text is taken over with the
    // white space at both ends removed and the inner line break kept.
    QTest::newRow("full address column used without city, state and zip")
        << QStringList{"12 Oak St", "", "", "", "", "", "", "", "", " 12 Oak St\nSpringfield \n"}
        << false << PostalAddress{} << "12 Oak St\nSpringfield";
    QTest::newRow("full address column beats a street of several lines")
        << QStringList{"1 A St\nTown", "", "", "", "", "", "", "", "", "Other\nPlace"} << false
        << PostalAddress{} << "Other\nPlace";
    // Without city, state and ZIP, a street with a line break is taken as a complete address.
    // Neither "Apt 1" nor "France" is added to it, although both keep their own columns.
    QTest::newRow("street of several lines is the whole address")
        << QStringList{"12 Oak St\nSpringfield IL 62704", "Apt 1", "", "", "", "", "", "France", "", ""}
        << false << PostalAddress{} << "12 Oak St\nSpringfield IL 62704";
    // Only a line feed makes a street count as several lines. With a lone carriage return the text
    // goes through the formatter like any other street.
    QTest::newRow("street with a lone carriage return is composed")
        << QStringList{"12 Oak St\rSpringfield", "", "", "", "", "", "", "", "", ""} << true
        << postal("12 Oak St\rSpringfield", "", "", "", "", "", "", "") << "";
    // These three parts stay in their columns but don't make an address, so the full address is
    // empty and hasAddress() is false.
    QTest::newRow("neighborhood, county and country alone give none")
        << QStringList{"", "", "Marais", "", "Seine", "", "", "France", "", ""} << false
        << PostalAddress{} << "";
    QTest::newRow("nothing at all") << QStringList{"", "", "", "", "", "", "", "", "", ""} << false
                                    << PostalAddress{} << "";
}

void TestSpreadsheetImporter::fullAddress()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, composed);
    QFETCH(PostalAddress, address);
    QFETCH(QString, text);

    const QString home = QStringLiteral("US");
    QStringList row = cells;
    row.prepend(QStringLiteral("Ann"));
    const Table table = {{"Name", "Street", "Street 2", "Neighborhood", "City", "County", "State",
                          "ZIP", "Country", "Country Code", "Full Address"},
                         row};
    const Result<QList<ContactRecord>> result = read(table, home);
    QVERIFY(result.ok());
    const ContactRecord &record = result->first();
    // For composed rows the real formatter makes the expected text, so the test pins which parts
    // are handed over and leaves the layout to the formatter's own rules.
    const QString expected = composed ? AddressFormat::formattedAddress(address, home) : text;
    QCOMPARE(column(record, "Full Address"), expected);
    QCOMPARE(record.hasAddress(), !expected.trimmed().isEmpty());
    // If the formatter gave nothing for the address, the comparison above could pass with two
    // empty texts.
    if (composed)
        QVERIFY(!expected.isEmpty());
    // The parts stay in their own columns as written.
    QCOMPARE(column(record, "Street Address"), cells.at(0).trimmed());
    QCOMPARE(column(record, "Country"), cells.at(7));
}

void TestSpreadsheetImporter::fullAddressColumnLines()
{
    const Table table = {{"Name", "Full Address", "City"},
                         {"Ann Lee", "12 Oak St\r\nSpringfield", ""}};
    const Result<QList<ContactRecord>> result = read(table, QStringLiteral("US"));
    QVERIFY(result.ok());
    const ContactRecord &record = result->first();
    // The column keeps the Windows line break as written, while the label lines below are split at
    // it without a leftover carriage return. The empty city lets the Full Address column be used.
    QCOMPARE(column(record, "Full Address"), QStringLiteral("12 Oak St\r\nSpringfield"));
    QCOMPARE(record.labelLines(), (QStringList{"Ann Lee", "12 Oak St", "Springfield"}));
    QVERIFY(record.hasAddress());
}

void TestSpreadsheetImporter::countryLineFollowsHomeRegion_data()
{
    QTest::addColumn<QString>("homeRegion");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("fullAddress");

    QTest::newRow("at home in the US") << "US" << "02134" << "12 Oak St\nBoston, MA 02134";
    // The ZIP is padded as for a user at home, since that depends on where the contact lives. The
    // country line depends on where the user is, so only this row has one.
    QTest::newRow("from Germany") << "DE" << "02134"
                                  << "12 Oak St\nBoston, MA 02134\nUnited States";
}

void TestSpreadsheetImporter::countryLineFollowsHomeRegion()
{
    // The program's own region-name look-up and address layout, end to end: the country
    // name gives the code US, which pads the ZIP whatever the home region is.
    QFETCH(QString, homeRegion);
    const Table table = {{"Name", "Street", "City", "State", "ZIP", "Country"},
                         {"Ann Lee", "12 Oak St", "Boston", "MA", "2134", "United States"}};
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(table, QStringLiteral("club.csv"), homeRegion);
    QVERIFY(result.ok());
    const ContactRecord &record = result->first();
    QCOMPARE(column(record, "Country Code"), QStringLiteral("US"));
    QTEST(column(record, "ZIP / Postal Code"), "zip");
    QTEST(column(record, "Full Address"), "fullAddress");
}

void TestSpreadsheetImporter::readsBackOwnSpreadsheet()
{
    // Read a table once, then read the records' rows again under the contact spreadsheet's
    // own headings: every column lands in its own field, and the full address is composed
    // again from the parts rather than copied.
    const Table first = {
        {"Prefix", "First", "Middle", "Last", "Suffix", "Company", "Street", "Apt", "District",
         "City", "County", "State", "Zip", "Country", "Address Type"},
        {"Dr", "Ann", "B", "Lee", "Jr", "Acme", "12 Oak St", "Apt 4", "Old Town", "Springfield",
         "Sangamon", "IL", "62704", "USA", "home"},
        {"", "", "", "", "", "Zed Ltd", "1 High St", "", "", "Leeds", "", "", "LS1 1AA",
         "United Kingdom", "work"},
    };
    const Result<QList<ContactRecord>> once = read(first, QStringLiteral("US"));
    QVERIFY(once.ok());
    QCOMPARE(once->size(), 2);

    Table written = {ContactRecord::headings()};
    for (const ContactRecord &record : *once)
        written.append(record.row());
    // Row 0 holds the headings, so this is the first contact. Its city is filled, so the stale
    // text must lose against the address composed from the parts; the comparison with the first
    // read fails if it is copied.
    written[1][ContactRecord::fullAddressColumn] = QStringLiteral("stale text");
    const Result<QList<ContactRecord>> twice = read(written, QStringLiteral("US"));
    QVERIFY(twice.ok());
    QCOMPARE(twice->size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        // The same rows after a second pass mean that reading back is stable: the name, the code
        // and the postal code are not changed again.
        QCOMPARE(twice->at(i).row(), once->at(i).row());
        QCOMPARE(twice->at(i).labelLines(), once->at(i).labelLines());
        QCOMPARE(twice->at(i).sortKey(), once->at(i).sortKey());
    }
    QCOMPARE(column(once->first(), "Country Code"), QStringLiteral("US"));
    QCOMPARE(column(once->last(), "Country Code"), QStringLiteral("GB"));
    // The organization that stood in for the name is written to the name column and comes back
    // from there as a name given as a whole.
    QCOMPARE(column(once->last(), "Name on Label"), QStringLiteral("Zed Ltd"));
}

void TestSpreadsheetImporter::fileErrors_data()
{
    QTest::addColumn<QString>("name");
    // isNull() tells the two cases apart: QByteArray() is null and creates no file, while
    // QByteArray("") is empty but not null and creates a file of zero bytes.
    QTest::addColumn<QByteArray>("bytes"); // written to the file; a null array: no file
    QTest::addColumn<QString>("message");

    // Good content for a CSV file, so the rows that use it are refused for the file's name or
    // format and not for what the list says.
    const QByteArray addressList = "Name,City\nAnn,Oslo\n";
    QTest::newRow("pdf") << "notes.pdf" << addressList
                         << "\u201Cnotes.pdf\u201D isn\u2019t a file this app can read.";
    QTest::newRow("vcard is not a spreadsheet")
        << "friends.vcf" << addressList << "\u201Cfriends.vcf\u201D isn\u2019t a file this app can read.";
    QTest::newRow("no extension") << "contacts" << addressList
                                  << "\u201Ccontacts\u201D isn\u2019t a file this app can read.";
    QTest::newRow("old excel") << "club.xls" << addressList
                               << "\u201Cclub.xls\u201D isn\u2019t a file this app can read.";
    QTest::newRow("missing csv") << "Gone.csv" << QByteArray()
                                 << "Couldn\u2019t read \u201CGone.csv\u201D.";
    // The extension promises a workbook and the reader holds the file to it: there is no second
    // try as plain text.
    QTest::newRow("text that is no workbook")
        << "club.xlsx" << addressList
        << "\u201Cclub.xlsx\u201D doesn\u2019t look like a valid Excel file.";
    // The capitals in the extension are accepted, so the file gets as far as the search for
    // headings. The message keeps the name as the user wrote it.
    QTest::newRow("upper-case extension, no headings")
        << "club.CSV" << QByteArray("Name,Phone\nAnn,555\n")
        << "Couldn\u2019t find address columns in \u201Cclub.CSV\u201D. Make sure the first row "
           "has headings like First Name, Last Name, Street Address, City, State and ZIP.";
    QTest::newRow("empty tsv")
        << "club.tsv" << QByteArray("")
        << "Couldn\u2019t find address columns in \u201Cclub.tsv\u201D. Make sure the first row "
           "has headings like First Name, Last Name, Street Address, City, State and ZIP.";
    // A worksheet ends at row 1,048,576. A cell that claims to be far below that makes the whole
    // file invalid, instead of being skipped or making the table grow to that row.
    // workbookRows_data() has the last row that is allowed.
    QTest::newRow("workbook with headings in row 1 and one cell in row 25,000,000")
        << "far.xlsx"
        << workbook(sheetRow(1, {{"A", "Name"}, {"B", "Street"}}) + sheetRow(25'000'000, {{"A", "Ann"}}))
        << "\u201Cfar.xlsx\u201D doesn\u2019t look like a valid Excel file.";
}

void TestSpreadsheetImporter::fileErrors()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // The file object lives only in this block, so it is closed and its bytes are written out
    // before records() opens the path.
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const Result<QList<ContactRecord>> result = SpreadsheetImporter::records(path, QStringLiteral("US"));
    QVERIFY(!result.ok());
    QTEST(result.error().message, "message");
}

void TestSpreadsheetImporter::workbookRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QStringList>("firstLabel");
    QTest::addColumn<QStringList>("lastLabel");

    // As a rectangular table, 49 million texts: read from the cells with a text instead.
    QByteArray farApart = sheetRow(1, {{"A", "Name"}, {"XFD", "Street"}});
    // XFD is the 16,384th and last column of a worksheet, so a full table would need 3,000 ×
    // 16,384 = 49,152,000 cells for 6,000 texts. Row 1 holds the headings, which leaves 2,999
    // contacts, from "Ann 2" to "Ann 3000".
    for (int row = 2; row <= 3000; ++row)
        farApart += sheetRow(row, {{"A", "Ann " + QByteArray::number(row)}, {"XFD", "1 Elm St"}});
    QTest::newRow("columns A and XFD on 3,000 rows")
        << workbook(farApart) << qsizetype(2999) << QStringList{"Ann 2", "1 Elm St"}
        << QStringList{"Ann 3000", "1 Elm St"};
    // The headings stand in row 1 and the only contact more than a million rows below. The gap
    // must not end the reading early or give blank contacts.
    QTest::newRow("a contact in the sheet's last row")
        << workbook(sheetRow(1, {{"A", "Name"}, {"B", "Street"}})
                    + sheetRow(1'048'576, {{"A", "Bo"}, {"B", "2 Oak Rd"}}))
        << qsizetype(1) << QStringList{"Bo", "2 Oak Rd"} << QStringList{"Bo", "2 Oak Rd"};
    // The headings are in row 3, within the five rows searched, and start in column B. Row 4 holds
    // a single space outside the named columns and row 5 isn't there at all, so only row 6 becomes
    // a contact.
    QTest::newRow("heading row below empty rows, a blank row skipped")
        << workbook(sheetRow(3, {{"B", "Name"}, {"C", "Street"}}) + sheetRow(4, {{"D", " "}})
                    + sheetRow(6, {{"B", "Cy"}, {"C", "3 Elm St"}}))
        << qsizetype(1) << QStringList{"Cy", "3 Elm St"} << QStringList{"Cy", "3 Elm St"};
}

void TestSpreadsheetImporter::workbookRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, count);
    QFETCH(QStringList, firstLabel);
    QFETCH(QStringList, lastLabel);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out what is still buffered; the importer opens the path on its own just
    // after.
    file.close();

    const Result<QList<ContactRecord>> result = SpreadsheetImporter::records(path, QStringLiteral("US"));
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    QCOMPARE(result->size(), count);
    QCOMPARE(result->first().labelLines(), firstLabel);
    QCOMPARE(result->last().labelLines(), lastLabel);
}

void TestSpreadsheetImporter::addressGroups_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("labelLines");

    // Columns: Name, Home Street, Home City, Home State, Home ZIP, Business Street,
    // Business City, Business State, Business ZIP, Other City.
    QTest::newRow("home address")
        << QStringList{"Ann", "1 Elm St", "Troy", "NY", "12180", "9 Dock Rd", "Erie", "PA", "16501", ""}
        << QStringList{"Ann", "1 Elm St", "Troy, NY 12180"};
    // The choice between the address groups is made for each contact: the same headings that serve
    // a home address in the row above serve the business one here.
    QTest::newRow("business address when home is empty")
        << QStringList{"Ann", "", "", "", "", "9 Dock Rd", "Erie", "PA", "16501", ""}
        << QStringList{"Ann", "9 Dock Rd", "Erie, PA 16501"};
    // One filled home cell settles the group. Filling the gaps from the business columns would
    // give "9 Dock Rd, Troy", an address that doesn't exist.
    QTest::newRow("a partial home address is still the home address")
        << QStringList{"Ann", "", "Troy", "", "", "9 Dock Rd", "Erie", "PA", "16501", ""}
        << QStringList{"Ann", "Troy"};
    QTest::newRow("other address after business")
        << QStringList{"Ann", "", "", "", "", "", "", "", "", "Albany"}
        << QStringList{"Ann", "Albany"};
    // The space in the home city doesn't count as an address, so the search runs through all
    // groups and ends with none.
    QTest::newRow("no address anywhere")
        << QStringList{"Ann", "", " ", "", "", "", "", "", "", ""} << QStringList{"Ann"};
}

void TestSpreadsheetImporter::addressGroups()
{
    QFETCH(QStringList, row);
    const Table table = {{"Name", "Home Street", "Home City", "Home State", "Home ZIP",
                          "Business Street", "Business City", "Business State", "Business ZIP",
                          "Other City"},
                         row};
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(table, QStringLiteral("book.csv"), QStringLiteral("US"));
    QVERIFY(result.ok());
    QCOMPARE(result->size(), 1);
    QTEST(result->first().labelLines(), "labelLines");
}

void TestSpreadsheetImporter::streetLines_data()
{
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("street2");
    QTest::addColumn<QStringList>("labelLines");

    const QStringList outlook = {"First Name", "Last Name", "Home Street", "Home Street 2",
                                 "Home Street 3", "Home City", "Home State", "Home Postal Code"};
    // A record has two street columns, so the third line is added to the second with a comma:
    // "Floor 12" and "100 Main St" become "Floor 12, 100 Main St". On the label they share a line
    // too.
    QTest::newRow("outlook street 3 joins the second street line")
        << outlook << QStringList{"Ann", "Lee", "Acme Tower", "Floor 12", "100 Main St",
                                  "Springfield", "IL", "62701"}
        << "Acme Tower" << "Floor 12, 100 Main St"
        << QStringList{"Ann Lee", "Acme Tower", "Floor 12, 100 Main St", "Springfield, IL 62701"};
    // With no second line to join, the third one takes its place, without a leading comma.
    QTest::newRow("street 3 without street 2")
        << outlook << QStringList{"Ann", "Lee", "Acme Tower", "", "100 Main St", "Springfield",
                                  "IL", "62701"}
        << "Acme Tower" << "100 Main St"
        << QStringList{"Ann Lee", "Acme Tower", "100 Main St", "Springfield, IL 62701"};
    // The third street line has to come from the same group as the rest: when the home cells are
    // empty, all three lines are taken from the business columns.
    QTest::newRow("business street 3 when the home address is empty")
        << QStringList{"First Name", "Home Street", "Home Street 2", "Home Street 3", "Home City",
                       "Business Street", "Business Street 2", "Business Street 3", "Business City"}
        << QStringList{"Ann", "", "", "", "", "Acme Tower", "Floor 12", "100 Main St", "Albany"}
        << "Acme Tower" << "Floor 12, 100 Main St"
        << QStringList{"Ann", "Acme Tower", "Floor 12, 100 Main St", "Albany"};

    const QStringList google = {"Name", "Address 1 - Street", "Address 1 - Extended Address",
                                "Address 1 - PO Box", "Address 1 - City", "Address 1 - Region",
                                "Address 1 - Postal Code"};
    // A PO box fills the first free street column. With neither street nor second line, that is
    // the street itself.
    QTest::newRow("google PO box without a street is the street line")
        << google << QStringList{"Ann Lee", "", "", "PO Box 12", "Springfield", "IL", "62701"}
        << "PO Box 12" << ""
        << QStringList{"Ann Lee", "PO Box 12", "Springfield, IL 62701"};
    QTest::newRow("google PO box after the street")
        << google << QStringList{"Ann Lee", "1 Oak St", "", "PO Box 12", "Springfield", "IL", "62701"}
        << "1 Oak St" << "PO Box 12"
        << QStringList{"Ann Lee", "1 Oak St", "PO Box 12", "Springfield, IL 62701"};
    // In the second street column the box is joined with a comma, as a third street line would be,
    // but the label gives it a line of its own. The label lines are therefore not simply the
    // street columns one below the other.
    QTest::newRow("google PO box after the street and its second line")
        << google << QStringList{"Ann Lee", "1 Oak St", "Apt 3", "PO Box 12", "Springfield", "IL",
                                 "62701"}
        << "1 Oak St" << "Apt 3, PO Box 12"
        << QStringList{"Ann Lee", "1 Oak St", "Apt 3", "PO Box 12", "Springfield, IL 62701"};
    // The empty city shows that a box number alone is enough for the contact to have an address.
    QTest::newRow("a PO box and nothing else is an address")
        << QStringList{"Name", "PO Box", "City"} << QStringList{"Ann", "PO Box 5", ""}
        << "PO Box 5" << "" << QStringList{"Ann", "PO Box 5"};
}

void TestSpreadsheetImporter::streetLines()
{
    QFETCH(QStringList, headings);
    QFETCH(QStringList, row);
    const Result<QList<ContactRecord>> result = read({headings, row}, QStringLiteral("US"));
    QVERIFY(result.ok());
    QCOMPARE(result->size(), 1);
    const ContactRecord &record = result->first();
    QTEST(column(record, "Street Address"), "street");
    QTEST(column(record, "Street Address 2"), "street2");
    QTEST(record.labelLines(), "labelLines");
}

void TestSpreadsheetImporter::outlookExports()
{
    // Outlook's layout: Business, Home and Other address columns. The Home columns serve
    // the address; a contact whose Home columns are empty takes its Business address.
    const Result<QList<ContactRecord>> smith =
        SpreadsheetImporter::records(sample("csv/bug_6311.csv"), QStringLiteral("US"));
    QVERIFY(smith.ok());
    QCOMPARE(smith->size(), 1);
    const ContactRecord &john = smith->first();
    QCOMPARE(john.row(), (QStringList{"John Smith", "", "John", "", "Smith", "", "International Inc",
                                    "", "", "", "", "", "", "", "", "", "", ""}));
    QCOMPARE(john.labelLines(), QStringList{"John Smith"});
    QCOMPARE(john.displayName(), QStringLiteral("John Smith"));
    // The key is made of the last name, the first name and then the name on the label: "Smith",
    // "John", "John Smith". Sorting by it goes by last name first.
    QCOMPARE(john.sortKey(), QStringLiteral("Smith John John Smith"));
    QVERIFY(!john.hasAddress());

    const Result<QList<ContactRecord>> tower =
        SpreadsheetImporter::records(sample("csv/bug_6370.csv"), QStringLiteral("US"));
    QVERIFY(tower.ok());
    QCOMPARE(tower->size(), 1);
    const QString street = QStringLiteral("Big Tower'\", 1\" Floor\n123 Main Street");
    // Eighteen empty columns, with only the street at 7 and the full address at 16 filled. Both
    // hold the same text, since a street with a line break and no city, state or ZIP is taken as
    // the whole address.
    QStringList expected(18, QString());
    expected[7] = street;
    expected[16] = street;
    QCOMPARE(tower->first().row(), expected);
    // The contact has no name and no company, so the street stands in, line break and all. On the
    // label the same text is split into two lines and not repeated as a name.
    QCOMPARE(tower->first().displayName(), street);
    QCOMPARE(tower->first().labelLines(),
             (QStringList{"Big Tower'\", 1\" Floor", "123 Main Street"}));
    QVERIFY(tower->first().hasAddress());
}

void TestSpreadsheetImporter::yahooExport()
{
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(sample("csv/Yahoo.csv"), QStringLiteral("US"));
    QVERIFY(result.ok());
    QCOMPARE(result->size(), 1);
    const ContactRecord &record = result->first();
    // Home columns (Home Address, Home Town, Home County, …) serve the address; the
    // country name gives the code, and abroad the country closes the address. Indonesia
    // puts the province (here the county, as no state is given) before the postal code.
    QCOMPARE(record.row(), (QStringList{"Firman Wandayandi", "", "Firman", "", "Wandayandi", "", "Foo",
                                      "Foo Street", "", "", "Bandung", "West Java", "", "99999",
                                      "Indonesia", "ID",
                                      "Foo Street\nBandung\nWest Java 99999\nIndonesia", ""}));
    // The name, followed by the full address split at its line breaks. The county moves to the
    // line of the postal code only in the address; its own column still holds "West Java".
    QCOMPARE(record.labelLines(), (QStringList{"Firman Wandayandi", "Foo Street", "Bandung",
                                             "West Java 99999", "Indonesia"}));
    QVERIFY(record.hasAddress());
}

void TestSpreadsheetImporter::thunderbirdExports()
{
    // The same export as comma- and tab-separated text: the same records, names only.
    for (const QString &name : {QStringLiteral("csv/export.csv"), QStringLiteral("csv/export.txt")}) {
        const Result<QList<ContactRecord>> result =
            SpreadsheetImporter::records(sample(name), QStringLiteral("US"));
        // The file name goes into the failure message, because both turns of the loop run the same
        // checks.
        QVERIFY2(result.ok(), qPrintable(name));
        QCOMPARE(result->size(), 2);
        QCOMPARE(result->at(0).row(), (QStringList{"contact number one", "", "contact", "", "one", "",
                                                 "", "", "", "", "", "", "", "", "", "", "", ""}));
        QCOMPARE(result->at(1).row(), (QStringList{"contact number two", "", "contact", "", "two", "",
                                                 "", "", "", "", "", "", "", "", "", "", "", ""}));
        QCOMPARE(result->at(1).sortKey(), QStringLiteral("two contact contact number two"));
        QVERIFY(!result->at(0).hasAddress() && !result->at(1).hasAddress());
    }
}

void TestSpreadsheetImporter::semicolonListWithoutAddresses()
{
    // Names and e-mail addresses only: read fine, but no heading names an address.
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(sample("csv/csv_semicolon.csv"), QStringLiteral("US"));
    QVERIFY(!result.ok());
    QCOMPARE(result.error().message,
             QStringLiteral("Couldn\u2019t find address columns in \u201Ccsv_semicolon.csv\u201D. "
                            "Make sure the first row has headings like First Name, Last Name, "
                            "Street Address, City, State and ZIP."));

    // The same list with a City heading added reads into records.
    QTemporaryDir dir;
    QFile source(sample("csv/csv_semicolon.csv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Needs the heading line to end exactly like this, with a bare line feed. If it didn't,
    // nothing would be replaced and the read below would fail for want of a City heading. The data
    // lines get no extra cell, so they are one cell short and their city reads as empty.
    bytes.replace("Primary Email\n", "Primary Email;City\n");
    QFile copy(dir.filePath(QStringLiteral("list.csv")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    // The copy must be closed before the importer opens it, or buffered bytes could still be
    // outstanding. The file name stays available from the closed file.
    copy.close();
    const Result<QList<ContactRecord>> withCity =
        SpreadsheetImporter::records(copy.fileName(), QStringLiteral("US"));
    QVERIFY(withCity.ok());
    QCOMPARE(withCity->size(), 2);
    // Only the first five columns are compared, from the name on the label to the last name.
    QCOMPARE(withCity->at(0).row().mid(0, 5), (QStringList{"John Doe", "", "John", "", "Doe"}));
    QCOMPARE(withCity->at(1).displayName(), QStringLiteral("Jane Doe"));
}

void TestSpreadsheetImporter::workbookWithTextPostalCode()
{
    // A contact list with "Address 1"/"Address 2" headings, a styled but empty row under
    // the headings and a postal code stored as the text 04001.
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(sample("xlsx/51626_contact.xlsx"), QStringLiteral("US"));
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    QCOMPARE(result->size(), 2);

    const ContactRecord &frank = result->at(0);
    // The postal code already has five digits and passes unchanged. No country is given, so both
    // country columns stay empty and the address is laid out for the home region US.
    QCOMPARE(frank.row(), (QStringList{"Frank2 McKee", "", "Frank2", "", "McKee", "", "Company Co.",
                                     "St Peters", "", "", "Acton", "", "ME", "04001", "", "",
                                     "St Peters\nActon, ME 04001", ""}));
    QCOMPARE(frank.labelLines(), (QStringList{"Frank2 McKee", "St Peters", "Acton, ME 04001"}));
    QCOMPARE(frank.sortKey(), QStringLiteral("McKee Frank2 Frank2 McKee"));

    // A row holding only a company cell is a contact without address.
    const ContactRecord &company = result->at(1);
    // The company appears twice: in its own column and, for want of a person, as the name on the
    // label.
    QCOMPARE(company.row(), (QStringList{"@%#", "", "", "", "", "", "@%#", "", "", "", "", "", "", "",
                                       "", "", "", ""}));
    QVERIFY(!company.hasAddress());
}

void TestSpreadsheetImporter::prefixedWorkbook()
{
    // A workbook whose SpreadsheetML elements carry an "x:" prefix, with the ZIP codes
    // stored as numbers (so 2134 lost its leading zero) and a heading row below a title.
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(fixture(QStringLiteral("prefixed-contacts.xlsx")),
                                     QStringLiteral("US"));
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    // The title row above the headings must not be counted as a contact.
    QCOMPARE(result->size(), 2);

    // At home: the padded ZIP and no country line.
    QCOMPARE(result->at(0).row(),
             (QStringList{"Ann Lee", "", "Ann", "", "Lee", "", "", "12 Oak St", "", "", "Boston", "",
                          "MA", "02134", "USA", "US", "12 Oak St\nBoston, MA 02134", ""}));
    // Abroad: laid out for France, country line last.
    QCOMPARE(result->at(1).row(),
             (QStringList{"Bob Roy", "", "Bob", "", "Roy", "", "", "5 Rue Cler", "", "", "Paris", "",
                          "", "75007", "France", "FR", "5 Rue Cler\n75007 Paris\nFrance", ""}));

    // The sample with x: prefixes everywhere is a table of measurements: refused.
    const Result<QList<ContactRecord>> measurements =
        SpreadsheetImporter::records(sample("xlsx/59746_NoRowNums.xlsx"), QStringLiteral("US"));
    // The message asked for is the one about address columns, not the one about an invalid Excel
    // file: the workbook itself has to be read without trouble before it is refused.
    QVERIFY(!measurements.ok());
    QCOMPARE(measurements.error().message,
             QStringLiteral("Couldn\u2019t find address columns in \u201C59746_NoRowNums.xlsx\u201D. "
                            "Make sure the first row has headings like First Name, Last Name, "
                            "Street Address, City, State and ZIP."));
}

void TestSpreadsheetImporter::manyRows()
{
    // A long list with few distinct countries: every row read, every country text looked
    // up once.
    constexpr int count = 100'000;
    Table table;
    table.reserve(count + 1);
    table.append({"First Name", "Last Name", "Street", "City", "Zip", "Country"});
    // The rows below go through these in turn, so their first appearances come in this order, and
    // the list of look-ups can be compared with this one directly.
    const QStringList countries = {"USA", "Canada", "Deutschland"};
    // Every row has the ZIP "501", so the country alone decides the padding: row 0 is in the USA
    // and gets 00501, row 1 in Canada keeps 501.
    for (int i = 0; i < count; ++i) {
        table.append({QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i),
                      QStringLiteral("%1 Main St").arg(i), QStringLiteral("Springfield"),
                      QStringLiteral("501"), countries.at(i % 3)});
    }
    CountingLookup lookup;
    const Result<QList<ContactRecord>> result = SpreadsheetImporter::records(
        table, QStringLiteral("big.csv"), QStringLiteral("US"), lookup.function());
    QVERIFY(result.ok());
    QCOMPARE(result->size(), count);
    // Three calls for 100,000 rows: without the memo there would be one for each row.
    QCOMPARE(lookup.asked, countries);
    QCOMPARE(column(result->at(0), "ZIP / Postal Code"), QStringLiteral("00501"));
    QCOMPARE(column(result->at(1), "ZIP / Postal Code"), QStringLiteral("501"));
    QCOMPARE(result->last().displayName(), QStringLiteral("F99999 L99999"));
}

void TestSpreadsheetImporter::manyColumns()
{
    // As wide as a worksheet gets: 16,384 columns, the address headings at the far end
    // and a repeated noise heading everywhere else.
    constexpr qsizetype width = 16'384;
    // The same heading fills 16,381 columns, so repeats on this scale must neither match a field
    // nor push out the three headings at the end.
    QStringList headings(width, QStringLiteral("Notes"));
    headings[width - 3] = QStringLiteral("Name");
    headings[width - 2] = QStringLiteral("City");
    // A second "City" in the very last column. The first of two equal headings wins, so the
    // expected city is "Oslo" and not "Bergen".
    headings[width - 1] = QStringLiteral("City");
    QStringList data(width, QStringLiteral("x"));
    data[width - 3] = QStringLiteral("Ann");
    data[width - 2] = QStringLiteral("Oslo");
    data[width - 1] = QStringLiteral("Bergen");

    // Five wide rows that are no heading rows, then a sixth that is: refused.
    QStringList noise(width);
    // Every heading is different here, the opposite of the repeated "Notes": no two of the 16,384
    // texts can be treated as one.
    for (qsizetype i = 0; i < width; ++i)
        noise[i] = QStringLiteral("Column %1").arg(i);
    const Table refused = {noise, noise, noise, noise, noise, headings, data};
    const Result<QList<ContactRecord>> none = read(refused, QStringLiteral("US"));
    QVERIFY(!none.ok());
    QCOMPARE(none.error().message, noHeadings);

    // The headings are in the second row now, within the search, and the same data row twice must
    // give two records, as equal contacts are not merged.
    const Table table = {noise, headings, data, data};
    const Result<QList<ContactRecord>> result = read(table, QStringLiteral("NO"));
    QVERIFY(result.ok());
    QCOMPARE(result->size(), 2);
    QCOMPARE(column(result->first(), "Name on Label"), QStringLiteral("Ann"));
    QCOMPARE(column(result->first(), "City"), QStringLiteral("Oslo"));
}

// No window is needed, so the test runs with a plain core application. The moc output is included
// after it because the test class lives in this source file.
QTEST_GUILESS_MAIN(TestSpreadsheetImporter)

#include "tst_spreadsheetimporter.moc"
