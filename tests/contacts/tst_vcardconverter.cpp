// SPDX-License-Identifier: MIT
#include "contacts/VCardConverter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using VCardConverter::Contact;

namespace {

using Fields = std::map<QString, QString>;

// QUILLO_TEST_DATA has to expand to a string literal, because it is joined to the literal after it
// at compile time. The path is not checked here; a missing sample shows up as a failed result in
// the calling test.
QString fixture(const char *name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/samples/vcard/") + QLatin1String(name);
}

// Wraps the body in a version 3.0 card and converts it from memory. The body goes in without a
// final line break, since one is added before END; rows that hold several properties separate them
// with CR LF themselves.
QList<ContactRecord> recordsOf(const QByteArray &body, const QString &homeRegion = "US")
{
    const Result<QList<ContactRecord>> result = VCardConverter::vCardRecords(
        "BEGIN:VCARD\r\nVERSION:3.0\r\n" + body + "\r\nEND:VCARD\r\n", "test.vcf", homeRegion);
    // qFatal ends the whole program, not just the current row. QVERIFY would not do here: it
    // leaves by a plain return, which a function with a return value cannot use.
    if (!result)
        qFatal("no records: %s", qPrintable(result.error().message));
    return *result;
}

// The record's row as heading → value, empty columns left out, so that a comparison with
// the expected fields checks every column: those named and the emptiness of the rest.
Fields rowOf(const ContactRecord &record)
{
    Fields fields;
    const QStringList &headers = ContactRecord::headings();
    // Relies on value(i) belonging to heading i. The tests that read a column by number, such as
    // 0, 14 and 15, lean on the same order, so moving a column means changing them too.
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (!record.value(i).isEmpty())
            fields[headers.at(i)] = record.value(i);
    }
    return fields;
}

// Compares column 0, the name on the label, and gives the first match or null. The pointer goes
// into the caller's list, so that list has to outlive it and stay unchanged while it is used.
const ContactRecord *findByName(const QList<ContactRecord> &records, const QString &name)
{
    for (const ContactRecord &record : records) {
        if (record.value(0) == name)
            return &record;
    }
    return nullptr;
}

} // namespace

// Makes the map usable as a test data column, for addColumn and QFETCH. The alias matters as well:
// the comma in std::map<QString, QString> would split the argument of a macro in two. The macro
// belongs outside any namespace.
Q_DECLARE_METATYPE(Fields)

class TestVCardConverter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared and pairs them by name: names_data()
    // builds the rows, then names() runs once for each row. Renaming one of a pair without the
    // other cuts the test off from its data.
    void names_data();
    void names();
    void fullName_data();
    void fullName();
    void addresses_data();
    void addresses();
    void domesticAddressKeepsCountryColumn();
    void messages_data();
    void messages();
    void desktopAddressBookExport();
    void outlookCards_data();
    void outlookCards();
    void shiftJisCard();
    void organisationCard();
    void cutOffCard();
    void cutOffLastLine_data();
    void cutOffLastLine();
};

void TestVCardConverter::names_data()
{
    QTest::addColumn<QByteArray>("body");
    // The expected fields describe the whole row, so a heading that a data row leaves out is a
    // claim that the column is empty.
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("displayName");

    // N holds family, given, middle, prefix and suffix in that order, while the label runs prefix,
    // given, middle, family, suffix. The FN "Annie" has no influence once N has parts.
    QTest::newRow("name parts in western order")
        << QByteArray("N:Lee;Ann;Marie;Dr.;PhD\r\nFN:Annie")
        << Fields{{"Name on Label", "Dr. Ann Marie Lee PhD"}, {"Prefix", "Dr."},
                  {"First Name", "Ann"}, {"Middle Name", "Marie"}, {"Last Name", "Lee"},
                  {"Suffix", "PhD"}}
        << "Dr. Ann Marie Lee PhD";
    // An unescaped comma separates several values within one name part, and these are joined by a
    // space: "Richter,James" becomes "Richter James" and "Mr.,Dr." becomes "Mr. Dr.".
    QTest::newRow("comma lists joined by spaces")
        << QByteArray("N:Doe;John;Richter,James;Mr.,Dr.;")
        << Fields{{"Name on Label", "Mr. Dr. John Richter James Doe"}, {"Prefix", "Mr. Dr."},
                  {"First Name", "John"}, {"Middle Name", "Richter James"}, {"Last Name", "Doe"}}
        << "Mr. Dr. John Richter James Doe";
    // The part has to be split at commas before it is unescaped. The other way round, the escaped
    // comma would look like a list separator and give "Richter James".
    QTest::newRow("escaped comma is a comma")
        << QByteArray("N:Doe;John;Richter\\,James;;")
        << Fields{{"Name on Label", "John Richter,James Doe"}, {"First Name", "John"},
                  {"Middle Name", "Richter,James"}, {"Last Name", "Doe"}}
        << "John Richter,James Doe";
    // The escaped line feed after "Ann" is trimmed along with the tab before it, so trimming has
    // to come after unescaping.
    QTest::newRow("parts trimmed of white space")
        << QByteArray("N: Lee ;\tAnn\\n;;;")
        << Fields{{"Name on Label", "Ann Lee"}, {"First Name", "Ann"}, {"Last Name", "Lee"}}
        << "Ann Lee";
    // FN stands in for the label but is not taken apart: First Name and Last Name stay empty, and
    // the blanks around the text are dropped.
    QTest::newRow("no name parts: the FN")
        << QByteArray("N:;;;;\r\nFN:  Karl Marx ")
        << Fields{{"Name on Label", "Karl Marx"}} << "Karl Marx";
    // The label is built from the N parts, not copied from FN; FN has a space between the names
    // and the expected label has none.
    QTest::newRow("japanese: family first, no spaces")
        << QByteArray("N:山田;太郎;;;\r\nFN:山田 太郎")
        << Fields{{"Name on Label", "山田太郎"}, {"First Name", "太郎"}, {"Last Name", "山田"}}
        << "山田太郎";
    // The organisation takes over the label while the person's name keeps its own columns. Just
    // the first component of ORG is used, so "Sales" appears nowhere. The N has two components
    // here; the absent ones count as empty.
    QTest::newRow("company card (KIND:org)")
        << QByteArray("KIND:org\r\nN:Doe;John\r\nORG:Acme Inc;Sales")
        << Fields{{"Name on Label", "Acme Inc"}, {"First Name", "John"}, {"Last Name", "Doe"},
                  {"Organization", "Acme Inc"}}
        << "Acme Inc";
    QTest::newRow("company card (X-ABShowAs)")
        << QByteArray("N:Doe;John\r\nORG:Acme Inc\r\nX-ABShowAs:company")
        << Fields{{"Name on Label", "Acme Inc"}, {"First Name", "John"}, {"Last Name", "Doe"},
                  {"Organization", "Acme Inc"}}
        << "Acme Inc";
    // With no organisation to show, the company mark has no effect and the label falls back to the
    // person's name.
    QTest::newRow("company card without organisation")
        << QByteArray("KIND:org\r\nN:Doe;John")
        << Fields{{"Name on Label", "John Doe"}, {"First Name", "John"}, {"Last Name", "Doe"}}
        << "John Doe";
    // Last step of the fallback for a card not marked as a company: no N parts and no FN, so the
    // organisation becomes the label.
    QTest::newRow("person with only an organisation")
        << QByteArray("N:;;;;\r\nORG:Acme Inc;")
        << Fields{{"Name on Label", "Acme Inc"}, {"Organization", "Acme Inc"}} << "Acme Inc";
    QTest::newRow("first N, FN and ORG win")
        << QByteArray("N:Lee;Ann\r\nN:Other;One\r\nORG:First\r\nORG:Second")
        << Fields{{"Name on Label", "Ann Lee"}, {"First Name", "Ann"}, {"Last Name", "Lee"},
                  {"Organization", "First"}}
        << "Ann Lee";
    // The card still gives a record, but with all columns empty. "No Name" comes from
    // displayName() alone and is not stored in the label column.
    QTest::newRow("nothing at all") << QByteArray("NOTE:hello") << Fields{} << "No Name";
}

void TestVCardConverter::names()
{
    QFETCH(QByteArray, body);
    QFETCH(Fields, fields);
    QFETCH(QString, displayName);
    const QList<ContactRecord> records = recordsOf(body);
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(records.size(), 1);
    QCOMPARE(rowOf(records.first()), fields);
    QCOMPARE(records.first().displayName(), displayName);
}

void TestVCardConverter::fullName_data()
{
    QTest::addColumn<QStringList>("parts"); // prefix, given, middle, family, suffix, FN
    QTest::addColumn<QString>("name");

    // The FN "x" is there to show that it is ignored when name parts exist.
    QTest::newRow("western") << QStringList{"Mr.", "John", "Q", "Public", "Jr.", "x"}
                             << "Mr. John Q Public Jr.";
    QTest::newRow("gaps leave no double spaces") << QStringList{"", "John", "", "Public", "", ""}
                                                 << "John Public";
    // One part of any kind is enough to keep FN out: the suffix alone gives "III", not "FN".
    QTest::newRow("only a suffix") << QStringList{"", "", "", "", "III", "FN"} << "III";
    // The parts are listed given name first, so the result "王小明" shows that family and given name
    // change places and that no space is put between them.
    QTest::newRow("chinese") << QStringList{"", "小明", "", "王", "", ""} << "王小明";
    QTest::newRow("korean") << QStringList{"", "길동", "", "홍", "", ""} << "홍길동";
    // The digit at the end of the given name does not count as western script; otherwise the
    // result would be "ロイド1 安藤".
    QTest::newRow("japanese with a digit")
        << QStringList{"", "ロイド1", "", "安藤", "", ""} << "安藤ロイド1";
    // A Latin prefix does not switch the order back to western. All parts run together as prefix,
    // family, given, suffix.
    QTest::newRow("japanese prefix and suffix run together")
        << QStringList{"Dr.", "太郎", "", "山田", "様", ""} << "Dr.山田太郎様";
    // Given and family name have to agree on the script. A Latin given name beside a Chinese
    // family name keeps the western order and the space.
    QTest::newRow("mixed scripts stay western") << QStringList{"", "Ming", "", "王", "", ""}
                                                << "Ming 王";
    // Guards against treating all text outside Latin script as family-first: Greek letters follow
    // the western order.
    QTest::newRow("greek is western") << QStringList{"", "Νίκος", "", "Παππάς", "", ""}
                                      << "Νίκος Παππάς";
    QTest::newRow("fn when no parts") << QStringList{"", "", "", "", "", " Acme "} << "Acme";
    // fullName() reports a nameless contact as an empty string; the "No Name" seen in names_data()
    // is not made here.
    QTest::newRow("nothing") << QStringList{"", "", "", "", "", ""} << "";
}

void TestVCardConverter::fullName()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, name);
    // The contact is filled in by hand, so this test covers the joining of parts alone, without
    // parsing, unescaping or the choice of the organisation. The indexes follow the order noted at
    // the "parts" column.
    Contact contact;
    contact.namePrefix = parts.at(0);
    contact.givenName = parts.at(1);
    contact.middleName = parts.at(2);
    contact.familyName = parts.at(3);
    contact.nameSuffix = parts.at(4);
    contact.formattedName = parts.at(5);
    QCOMPARE(VCardConverter::fullName(contact), name);
}

void TestVCardConverter::addresses_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Fields>("fields"); // the address columns only

    // ADR components run post office box, extended address, street, city, state, postal code,
    // country. The home address wins although the work address comes first and is marked PREF.
    QTest::newRow("work first, home second: home")
        << QByteArray("ADR;WORK;PREF:;;1 Work St;Albany;NY;12207;\r\n"
                      "ADR;HOME:;;5 Home Ave;Troy;NY;12180;")
        << Fields{{"Street Address", "5 Home Ave"}, {"City", "Troy"}, {"State / Province", "NY"},
                  {"ZIP / Postal Code", "12180"}, {"Address Type", "home"},
                  {"Full Address", "5 Home Ave\nTroy, NY 12180"}};
    QTest::newRow("only a work address")
        << QByteArray("ADR;TYPE=work:;;1 Work St;Albany;NY;12207;")
        << Fields{{"Street Address", "1 Work St"}, {"City", "Albany"}, {"State / Province", "NY"},
                  {"ZIP / Postal Code", "12207"}, {"Address Type", "work"},
                  {"Full Address", "1 Work St\nAlbany, NY 12207"}};
    // Without a home address the order in the card decides. The first address has no type, so
    // Address Type stays empty and is left out of the row.
    QTest::newRow("unlabelled first, no home: the first")
        << QByteArray("ADR:;;1 First St;;;;\r\nADR;TYPE=other:;;2 Second St;;;;")
        << Fields{{"Street Address", "1 First St"}, {"Full Address", "1 First St"}};
    // DOM and POSTAL say nothing about home or work, so the first address counts as unlabelled and
    // the second is preferred for its HOME.
    QTest::newRow("home among 2.1 bare types")
        << QByteArray("ADR;DOM;POSTAL:;;1 First St;;;;\r\nADR;DOM;HOME;POSTAL:;;2 Home St;;;;")
        << Fields{{"Street Address", "2 Home St"}, {"Address Type", "home"},
                  {"Full Address", "2 Home St"}};
    // The quoted list has to be split at its comma to find "home" in it. Home then outranks work
    // both in the choice of the address and in the Address Type column.
    QTest::newRow("type list with home and work counts as home")
        << QByteArray("ADR;TYPE=work:;;1 Work St;;;;\r\nADR;TYPE=\"work,home\":;;2 Both St;;;;")
        << Fields{{"Street Address", "2 Both St"}, {"Address Type", "home"},
                  {"Full Address", "2 Both St"}};
    // The type comes from a separate property, tied to the address by the shared group name
    // "item1". The markers around "Home" are removed and the word is written in lower case.
    QTest::newRow("address-book home label in its group")
        << QByteArray("ADR;TYPE=work:;;1 Work St;;;;\r\nitem1.ADR:;;2 Home St;;;;\r\n"
                      "item1.X-ABLabel:_$!<Home>!$_")
        << Fields{{"Street Address", "2 Home St"}, {"Address Type", "home"},
                  {"Full Address", "2 Home St"}};
    // A label in the owner's own words takes the place of "home" from the type parameter in the
    // Address Type column.
    QTest::newRow("custom label stays as written")
        << QByteArray("item2.ADR;type=HOME:;;9 Lake Rd;;;;\r\nitem2.X-ABLabel:Summer house")
        << Fields{{"Street Address", "9 Lake Rd"}, {"Address Type", "Summer house"},
                  {"Full Address", "9 Lake Rd"}};
    QTest::newRow("label of another group is not used")
        << QByteArray("item1.ADR:;;1 First St;;;;\r\nitem2.X-ABLabel:_$!<Home>!$_")
        << Fields{{"Street Address", "1 First St"}, {"Full Address", "1 First St"}};
    // Two orders differ from the card's own: the street comes first, then the extended address,
    // then the box. Street Address 2 joins the further lines by a comma, while Full Address gives
    // each its own line.
    QTest::newRow("extended address and post office box are further street lines")
        << QByteArray("ADR;HOME:PO Box 7;Apt 3;12 Oak St;Springfield;IL;62701;")
        << Fields{{"Street Address", "12 Oak St"}, {"Street Address 2", "Apt 3, PO Box 7"},
                  {"City", "Springfield"}, {"State / Province", "IL"},
                  {"ZIP / Postal Code", "62701"}, {"Address Type", "home"},
                  {"Full Address", "12 Oak St\nApt 3\nPO Box 7\nSpringfield, IL 62701"}};
    // The street component is broken at escaped line feeds and each piece is trimmed. The first
    // piece fills Street Address and the other two become "Building 6, Floor 8". With no state
    // there is no comma after the city: "New York 12345".
    QTest::newRow("three street lines")
        << QByteArray("ADR:;;Street4\\nBuilding 6\\n Floor 8 ;New York;;12345;")
        << Fields{{"Street Address", "Street4"}, {"Street Address 2", "Building 6, Floor 8"},
                  {"City", "New York"}, {"ZIP / Postal Code", "12345"},
                  {"Full Address", "Street4\nBuilding 6\nFloor 8\nNew York 12345"}};
    // Components are separated before they are unescaped, so the escaped semicolon stays inside
    // the city. The comma at the end of the street is text and is kept.
    QTest::newRow("escapes in the components")
        << QByteArray("ADR:;;Silicon Alley 5\\,;New\\;York;;;")
        << Fields{{"Street Address", "Silicon Alley 5,"}, {"City", "New;York"},
                  {"Full Address", "Silicon Alley 5,\nNew;York"}};
    // The code is stored in capitals. It also selects the layout, here without a comma after the
    // city, and the country name is added as a last line because the home region is US.
    QTest::newRow("CC parameter gives the country code")
        << QByteArray("ADR;CC=ca:;;1 Rue Sainte;Montréal;QC;H2X 1Y4;Canada")
        << Fields{{"Street Address", "1 Rue Sainte"}, {"City", "Montréal"},
                  {"State / Province", "QC"}, {"ZIP / Postal Code", "H2X 1Y4"},
                  {"Country", "Canada"}, {"Country Code", "CA"},
                  {"Full Address", "1 Rue Sainte\nMontréal QC H2X 1Y4\nCanada"}};
    // For DE the postal code goes before the city, unlike in the US rows above. The code is found
    // through the shared group "item1".
    QTest::newRow("X-ABADR of the same group gives the country code")
        << QByteArray("item1.ADR:;;Hauptstr. 1;Berlin;;10115;Germany\r\nitem1.X-ABADR:de")
        << Fields{{"Street Address", "Hauptstr. 1"}, {"City", "Berlin"},
                  {"ZIP / Postal Code", "10115"}, {"Country", "Germany"}, {"Country Code", "DE"},
                  {"Full Address", "Hauptstr. 1\n10115 Berlin\nGermany"}};
    // The text is neither stored as a code nor shown anywhere in the row.
    QTest::newRow("X-ABADR holding free text is no code")
        << QByteArray("item2.ADR:;;Silicon Alley 5;;;;\r\nitem2.X-ABADR:Silicon Alley")
        << Fields{{"Street Address", "Silicon Alley 5"}, {"Full Address", "Silicon Alley 5"}};
    // The type survives although nothing else does. Full Address is empty, so addresses() expects
    // hasAddress() to be false.
    QTest::newRow("empty components only") << QByteArray("ADR;HOME:;;;;;;")
                                           << Fields{{"Address Type", "home"}};
    // Having content comes before being a home address: an empty home entry must not hide a usable
    // work address.
    QTest::newRow("empty home address, filled work address: work")
        << QByteArray("ADR;TYPE=HOME:;;;;;;\r\nADR;TYPE=WORK:;;1 Work St;Albany;NY;12207;")
        << Fields{{"Street Address", "1 Work St"}, {"City", "Albany"}, {"State / Province", "NY"},
                  {"ZIP / Postal Code", "12207"}, {"Address Type", "work"},
                  {"Full Address", "1 Work St\nAlbany, NY 12207"}};
    // Blanks and an escaped line feed count as empty too. The type "home" of the address passed
    // over must not stick to the one chosen, so Address Type is empty.
    QTest::newRow("home address of blanks, then an unlabelled one")
        << QByteArray("ADR;HOME: ; ;  ;\\n; ;;\r\nADR:;;2 Elm St;;;;")
        << Fields{{"Street Address", "2 Elm St"}, {"Full Address", "2 Elm St"}};
    // The search goes on past the empty home entry and past the filled work address until it finds
    // a filled home address.
    QTest::newRow("filled home address after an empty one")
        << QByteArray("ADR;HOME:;;;;;;\r\nADR;TYPE=work:;;1 Work St;;;;\r\n"
                      "ADR;HOME:;;5 Home Ave;;;;")
        << Fields{{"Street Address", "5 Home Ave"}, {"Address Type", "home"},
                  {"Full Address", "5 Home Ave"}};
    // With nothing filled in, home still beats work although work comes first, and its label is
    // all that reaches the row.
    QTest::newRow("empty home and empty work: the home label stays")
        << QByteArray("ADR;TYPE=work:;;;;;;\r\nADR;HOME:;;;;;;")
        << Fields{{"Address Type", "home"}};
    QTest::newRow("no address") << QByteArray("TEL:1") << Fields{};
}

void TestVCardConverter::addresses()
{
    QFETCH(QByteArray, body);
    QFETCH(Fields, fields);
    const QList<ContactRecord> records = recordsOf("N:Lee;Ann\r\n" + body);
    QCOMPARE(records.size(), 1);
    const ContactRecord &record = records.first();
    fields["Name on Label"] = "Ann Lee";
    fields["First Name"] = "Ann";
    fields["Last Name"] = "Lee";
    // Has to run before the Full Address lookups below. operator[] on a std::map inserts an empty
    // entry for a missing key, and that entry would make the maps differ for rows without an
    // address.
    QCOMPARE(rowOf(record), fields);
    const QStringList lines = fields["Full Address"].isEmpty()
        ? QStringList()
        : fields["Full Address"].split(u'\n');
    // The label is the name followed by the lines of Full Address, and by nothing else when there
    // is no address.
    QCOMPARE(record.labelLines(), QStringList{"Ann Lee"} + lines);
    QCOMPARE(record.hasAddress(), !lines.isEmpty());
}

void TestVCardConverter::domesticAddressKeepsCountryColumn()
{
    // One card is converted for two home regions, so any difference between the results comes from
    // the region alone.
    const QByteArray body = "N:Lee;Ann\r\nitem1.ADR;type=HOME:;;12 Oak St;Springfield;IL;62701;"
                            "United States\r\nitem1.X-ABADR:us";
    // Copied into an object of its own: the list returned by recordsOf() is a temporary, and a
    // reference to its first element would dangle after this statement.
    const ContactRecord home = recordsOf(body, "US").first();
    QCOMPARE(home.labelLines(), (QStringList{"Ann Lee", "12 Oak St", "Springfield, IL 62701"}));
    // The country is left off the label for a domestic address, yet columns 14 and 15 still hold
    // its name and its code in capitals.
    QCOMPARE(home.value(14), QStringLiteral("United States"));
    QCOMPARE(home.value(15), QStringLiteral("US"));
    const ContactRecord abroad = recordsOf(body, "DE").first();
    QCOMPARE(abroad.labelLines().last(), QStringLiteral("United States"));
}

void TestVCardConverter::messages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content"); // written to `path` when not null
    QTest::addColumn<QString>("message");    // "" for success with no records

    QTest::newRow("no card structure") << "notes.vcf" << QByteArray("Ann Lee\n12 Oak St\n")
                                       << "“notes.vcf” doesn’t look like a valid vCard file.";
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first of them. The count is 4 + 2 + 2 + 3 = 11.
    QTest::newRow("binary garbage") << "photo.vcf" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                                    << "“photo.vcf” doesn’t look like a valid vCard file.";
    // An empty array made from "" is not null, so messages() does write a file of zero bytes. The
    // rows below pass a null array, and no file is written for them.
    QTest::newRow("empty file") << "empty.vcf" << QByteArray("") << "";
    QTest::newRow("missing file") << "missing.vcf" << QByteArray()
                                  << "Couldn’t read “missing.vcf”.";
    // Reading a folder as a file has to fail with the same message as a missing file.
    QTest::newRow("a folder") << "folder.vcf" << QByteArray() << "Couldn’t read “folder.vcf”.";
}

void TestVCardConverter::messages()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString fullPath = dir.filePath(path);
    if (path == u"folder.vcf") {
        QVERIFY(QDir(dir.path()).mkdir(path));
    } else if (!content.isNull()) {
        // The file lives in this block so that its destructor flushes and closes it before the
        // converter opens the same path.
        QFile file(fullPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Result<QList<ContactRecord>> result = VCardConverter::vCardRecords(fullPath, "US");
    if (message.isEmpty()) {
        QVERIFY(result);
        QVERIFY(result->isEmpty());
    } else {
        QVERIFY(!result);
        QCOMPARE(result.error().message, message);
    }
}

// A desktop address-book export: ISO-8859-1 bytes without a charset, X-ABADR codes, one
// company card among 30.
void TestVCardConverter::desktopAddressBookExport()
{
    const Result<QList<ContactRecord>> result =
        VCardConverter::vCardRecords(fixture("vcard-vCards-SAP.vcf"), "US");
    QVERIFY(result);
    QCOMPARE(result->size(), 30);
    qsizetype addressed = 0;
    // Adds a bool per record, so the sum is the number of records with an address.
    for (const ContactRecord &record : *result)
        addressed += record.hasAddress();
    QCOMPARE(addressed, 8);

    const ContactRecord *margit = findByName(*result, "Margit Stern");
    QVERIFY(margit);
    // The layout follows the country code and not the country's name: code SE gives the prefix in
    // "SE-85635", while the name stays as the card spells it. The "ß" checks that the card's
    // single-byte text was decoded.
    QCOMPARE(rowOf(*margit),
             (Fields{{"Name on Label", "Margit Stern"}, {"First Name", "Margit"},
                     {"Last Name", "Stern"}, {"Street Address", "Brotmannstraße 7"},
                     {"City", "Siegertsbrunn"}, {"ZIP / Postal Code", "85635"},
                     {"Country", "Deutschland"}, {"Country Code", "SE"},
                     {"Address Type", "work"},
                     {"Full Address", "Brotmannstraße 7\nSE-85635 Siegertsbrunn\nDeutschland"}}));
    // The sort key is family name, given name and label joined by spaces, so the names occur
    // twice.
    QCOMPARE(margit->sortKey(), QStringLiteral("Stern Margit Margit Stern"));

    const ContactRecord *travel = findByName(*result, "Karlsruhe Travel");
    QVERIFY(travel);
    // A company card in a real export: the label shows the organisation, while the contact person
    // remains in the First Name and Last Name columns.
    QCOMPARE(rowOf(*travel),
             (Fields{{"Name on Label", "Karlsruhe Travel"}, {"First Name", "Frida"},
                     {"Last Name", "Töcken"}, {"Organization", "Karlsruhe Travel"}}));
    QVERIFY(!travel->hasAddress());

    const ContactRecord *ingrid = findByName(*result, "Ingrid Spaßlund");
    QVERIFY(ingrid);
    QCOMPARE(ingrid->value(6), QStringLiteral("Nike"));
}

// Outlook 2.1 cards list the work address first, the home address second; the home one
// is used. The QUOTED-PRINTABLE LABELs are not what the record reads.
void TestVCardConverter::outlookCards_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Fields>("fields");

    // The card has no country code, yet the country line is missing from Full Address: the
    // country's name is enough to see that the address lies in the home region US. The Country
    // column keeps the name.
    QTest::newRow("Outlook 2007")
        << "John_Doe_MS_OUTLOOK.vcf"
        << Fields{{"Name on Label", "Mr. John Richter James Doe Sr."}, {"Prefix", "Mr."},
                  {"First Name", "John"}, {"Middle Name", "Richter James"}, {"Last Name", "Doe"},
                  {"Suffix", "Sr."}, {"Organization", "IBM"},
                  {"Street Address", "Silicon Alley 5,"}, {"City", "New York"},
                  {"State / Province", "New York"}, {"ZIP / Postal Code", "12345"},
                  {"Country", "United States of America"}, {"Address Type", "home"},
                  {"Full Address", "Silicon Alley 5,\nNew York, New York 12345"}};
    // A foreign address without a code: the postal code precedes the city, the state has its
    // column but no place in the lines, and the country ends the address.
    QTest::newRow("Outlook 2003")
        << "vcard-antoni-outlook2003.vcf"
        << Fields{{"Name on Label", "Herr Antoni Jozef Mylka jun."}, {"Prefix", "Herr"},
                  {"First Name", "Antoni"}, {"Middle Name", "Jozef"}, {"Last Name", "Mylka"},
                  {"Suffix", "jun."}, {"Organization", "DFKI"},
                  {"Street Address", "Budryka 2/1110"}, {"City", "Krakow"},
                  {"State / Province", "malopolskie"}, {"ZIP / Postal Code", "30-072"},
                  {"Country", "Polen"}, {"Address Type", "home"},
                  {"Full Address", "Budryka 2/1110\n30-072 Krakow\nPolen"}};
}

void TestVCardConverter::outlookCards()
{
    QFETCH(QString, file);
    QFETCH(Fields, fields);
    // The temporary Latin-1 array lives until the end of the whole statement, long enough for
    // fixture() to read the pointer.
    const Result<QList<ContactRecord>> result =
        VCardConverter::vCardRecords(fixture(file.toLatin1().constData()), "US");
    QVERIFY(result);
    QCOMPARE(result->size(), 1);
    QCOMPARE(rowOf(result->first()), fields);
}

void TestVCardConverter::shiftJisCard()
{
    // The home region is JP, so the label has no country line. The postal code stands on a line of
    // its own above the address, with the postal mark in front.
    const Result<QList<ContactRecord>> result =
        VCardConverter::vCardRecords(fixture("v21_japanese_2.vcf"), "JP");
    QVERIFY(result);
    QCOMPARE(result->size(), 1);
    const ContactRecord &record = result->first();
    QCOMPARE(rowOf(record),
             (Fields{{"Name on Label", "安藤ロイド1"}, {"First Name", "ロイド1"},
                     {"Last Name", "安藤"},
                     {"Street Address", "東京都渋谷区桜丘町26-1セルリアンタワー6階"},
                     {"ZIP / Postal Code", "150-8512"}, {"Address Type", "home"},
                     {"Full Address", "〒150-8512\n東京都渋谷区桜丘町26-1セルリアンタワー6階"}}));
    QCOMPARE(record.sortKey(), QStringLiteral("安藤 ロイド1 安藤ロイド1"));
}

void TestVCardConverter::organisationCard()
{
    const Result<QList<ContactRecord>> result =
        VCardConverter::vCardRecords(fixture("022.vcf"), "US");
    QVERIFY(result);
    QCOMPARE(result->size(), 1);
    // Both columns come out the same: the card gives no person's name, and labelLines() then
    // consists of the one line.
    QCOMPARE(rowOf(result->first()),
             (Fields{{"Name on Label", "ACME Inc."}, {"Organization", "ACME Inc."}}));
    QCOMPARE(result->first().labelLines(), QStringList{"ACME Inc."});
    QVERIFY(!result->first().hasAddress());
}

void TestVCardConverter::cutOffCard()
{
    const Result<QList<ContactRecord>> result =
        VCardConverter::vCardRecords(fixture("028.vcf"), "US");
    QVERIFY(result);
    QCOMPARE(result->size(), 1);
    QCOMPARE(result->first().displayName(), QStringLiteral("second contact with minimal Vcard"));
}

void TestVCardConverter::cutOffLastLine_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("labelLines");

    // Deliberately without END:VCARD, so that each row decides how the card goes on and where the
    // data stops.
    const QByteArray start = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n";
    // "62" could pass for a postal code, so a cut value cannot be told from a whole one. The
    // entire property is dropped and the name alone remains.
    QTest::newRow("file ends inside the address: no half address")
        << start + "ADR;TYPE=HOME:;;1 Oak St;Springfield;IL;62" << QStringList{"Ann Lee"};
    // The cut falls in the continuation, but the loss covers the whole unfolded line, including
    // the part before the fold.
    QTest::newRow("file ends inside a folded address")
        << start + "ADR;TYPE=HOME:;;1 Oak St;Spring\r\n field;IL;627" << QStringList{"Ann Lee"};
    // The line break after the address proves the line whole, even though END is missing.
    QTest::newRow("file ends after a whole address line")
        << start + "ADR;TYPE=HOME:;;1 Oak St;Springfield;IL;62704\r\n"
        << QStringList{"Ann Lee", "1 Oak St", "Springfield, IL 62704"};
    // The first card keeps its address and the second loses its cut one; the loop in
    // cutOffLastLine() looks at the first.
    QTest::newRow("a card after a whole one")
        << start + "ADR;TYPE=HOME:;;1 Oak St;Springfield;IL;62704\r\nEND:VCARD\r\n" + start
               + "ADR;TYPE=HOME:;;9 Elm"
        << QStringList{"Ann Lee"};
}

// A file cut off inside its last line keeps the last card but not the cut line; the cards
// before it are whole.
void TestVCardConverter::cutOffLastLine()
{
    QFETCH(QByteArray, data);
    const Result<QList<ContactRecord>> result = VCardConverter::vCardRecords(data, "cut.vcf", "US");
    QVERIFY(result);
    QVERIFY(!result->isEmpty());
    // QTEST compares with the column of that name in the current row, so no QFETCH is needed for
    // it.
    QTEST(result->last().labelLines(), "labelLines");
    for (qsizetype i = 0; i + 1 < result->size(); ++i)
        QVERIFY(result->at(i).hasAddress());
}

// Starts a QCoreApplication, so the tests run without a display. The .moc file has to be included
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestVCardConverter)
#include "tst_vcardconverter.moc"
