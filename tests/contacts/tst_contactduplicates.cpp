// SPDX-License-Identifier: MIT
// Duplicate contacts: the same person in two files or twice in one, told apart from people
// who only share a name or an address. Files are read by the real loader, so the addresses
// compared are the ones the program formats.
#include "contacts/ContactDuplicates.h"
#include "contacts/ContactLoader.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rows built on this heading keep its six columns. A row without a country therefore ends in a
// comma, as in "62704,".
const QByteArray csvHeading = "Name,Street Address,City,State,ZIP,Country\n";

// The name is given in FN alone, as N has only empty parts. adr holds the seven parts of an ADR
// value separated by semicolons, the street being the third, which is why a value starts with
// ";;". vCard lines end in CRLF.
QByteArray vCard(const QByteArray &name, const QByteArray &adr)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nN:;;;;\r\nADR;TYPE=HOME:" + adr
           + "\r\nEND:VCARD\r\n";
}

} // namespace

class TestContactDuplicates : public QObject
{
    Q_OBJECT

private slots:
    void duplicates_data();
    void duplicates();
    void firstInSortedOrderIsTheOriginal();
    void recordsWithoutAnAddressAreNeverDuplicates();
    void keysIgnoreWhatDoesNotMatter_data();
    void keysIgnoreWhatDoesNotMatter();
    void count();

private:
    // Shared by the tests and removed with the object. Tests that write here need file names of
    // their own.
    QTemporaryDir m_dir;
};

void TestContactDuplicates::duplicates_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QByteArray>("second");
    // duplicateOf of the loaded, sorted records
    QTest::addColumn<QList<qint64>>("expected");

    // The base row that most cases vary in one detail. Its country is empty.
    const QByteArray ann = csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704,\n";
    // The vCard names the USA while the CSV row has no country, so this pair also depends on the
    // home country being left out of the comparison.
    QTest::newRow("same person in a vCard and a CSV file")
        << u"Friends.vcf"_s << vCard("Ann Lee", ";;12 Oak St;Springfield;IL;62704;USA")
        << u"Club.csv"_s << ann << QList<qint64>{-1, 0};
    QTest::newRow("same person in two CSV files")
        << u"a.csv"_s << ann << u"b.csv"_s << ann << QList<qint64>{-1, 0};
    QTest::newRow("letter case")
        << u"a.csv"_s << ann << u"b.csv"_s
        << csvHeading + "ANN LEE,12 OAK ST,SPRINGFIELD,il,62704,\n" << QList<qint64>{-1, 0};
    // Besides the accents, the apostrophe differs: typographic in the first file, straight in the
    // second.
    QTest::newRow("accents")
        << u"a.csv"_s << csvHeading + "Zoë Brontë,3 Rue de l’Église,Québec,QC,G1R 4P5,Canada\n"
        << u"b.csv"_s << csvHeading + "Zoe Bronte,3 Rue de l'Eglise,Quebec,QC,G1R 4P5,Canada\n"
        << QList<qint64>{-1, 0};
    // Hyphens, apostrophes, full stops and spaces all drop out, so both names become
    // "maryjaneoneil" and "St." equals "St".
    QTest::newRow("punctuation and spacing")
        << u"a.csv"_s << csvHeading + "Mary-Jane O’Neil,12 Oak St.,Springfield,IL,62704,\n"
        << u"b.csv"_s << csvHeading + "Mary Jane ONeil,12  Oak St,Springfield,IL,62704,\n"
        << QList<qint64>{-1, 0};
    QTest::newRow("ZIP+4 against ZIP")
        << u"a.csv"_s << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704-1234,\n"
        << u"b.csv"_s << ann << QList<qint64>{-1, 0};
    // Both codes are cut to 62704 before they are compared, so even two different extensions do
    // not separate the records.
    QTest::newRow("two ZIP+4 codes of one ZIP")
        << u"a.csv"_s << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704-1234,\n"
        << u"b.csv"_s << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704-9999,\n"
        << QList<qint64>{-1, 0};
    QTest::newRow("another ZIP code")
        << u"a.csv"_s << ann << u"b.csv"_s
        << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62705,\n" << QList<qint64>{-1, -1};
    // The State cell is empty, hence the two commas after Berlin. The two spellings of the country
    // match because the country line is not part of the key.
    QTest::newRow("the country line: Germany and Deutschland")
        << u"a.csv"_s << csvHeading + "Jan Berg,Hauptstr. 1,Berlin,,10115,Germany\n"
        << u"b.csv"_s << csvHeading + "Jan Berg,Hauptstr. 1,Berlin,,10115,Deutschland\n"
        << QList<qint64>{-1, 0};
    QTest::newRow("the country line: home country named and not")
        << u"a.csv"_s << ann << u"b.csv"_s
        << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704,United States\n"
        << QList<qint64>{-1, 0};
    // There is no Country column here, so the country has to be recognised from the last line of
    // the cell itself.
    QTest::newRow("a whole address in one cell, with its country")
        << u"a.csv"_s << QByteArray("Name,Full Address\nJan Berg,\"Hauptstr. 1\n10115 Berlin\nGermany\"\n")
        << u"b.csv"_s << QByteArray("Name,Full Address\nJan Berg,\"Hauptstr. 1\n10115 Berlin\"\n")
        << QList<qint64>{-1, 0};
    QTest::newRow("a whole address in one cell, its country in its own language")
        << u"a.csv"_s << QByteArray("Name,Full Address\nJan Berg,\"Hauptstr. 1\n10115 Berlin\nDeutschland\"\n")
        << u"b.csv"_s << QByteArray("Name,Full Address\nJan Berg,\"Hauptstr. 1\n10115 Berlin\"\n")
        << QList<qint64>{-1, 0};
    QTest::newRow("same name at two addresses")
        << u"a.csv"_s << ann << u"b.csv"_s
        << csvHeading + "Ann Lee,14 Oak St,Springfield,IL,62704,\n" << QList<qint64>{-1, -1};
    QTest::newRow("same name in two cities")
        << u"a.csv"_s << ann << u"b.csv"_s
        << csvHeading + "Ann Lee,12 Oak St,Shelbyville,IL,62704,\n" << QList<qint64>{-1, -1};
    QTest::newRow("same address with two names")
        << u"a.csv"_s << ann << u"b.csv"_s
        << csvHeading + "Bob Lee,12 Oak St,Springfield,IL,62704,\n" << QList<qint64>{-1, -1};
    // Without a separator both records would run together as "annlee12oakst". The line break
    // between name and address in the key keeps them apart: "ann\nlee12oakst" against
    // "annlee\n12oakst".
    QTest::newRow("name and street run together differ")
        << u"a.csv"_s << csvHeading + "Ann,Lee 12 Oak St,Springfield,IL,62704,\n"
        << u"b.csv"_s << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704,\n"
        << QList<qint64>{-1, -1};
    // "Street" is not shortened to "St", so the second row stands on its own. The third row and
    // the other file's row both point at record 0: a copy names the first one, not the copy before
    // it.
    QTest::newRow("twice within one file, and once more in another")
        << u"a.csv"_s << csvHeading + "Ann Lee,12 Oak St,Springfield,IL,62704,\n"
                                      "Ann Lee,12 Oak Street,Springfield,IL,62704,\n"
                                      "ann lee,12 oak st,springfield,IL,62704,\n"
        << u"b.csv"_s << ann << QList<qint64>{-1, -1, 0, 0};
}

void TestContactDuplicates::duplicates()
{
    QFETCH(QString, firstName);
    QFETCH(QByteArray, first);
    QFETCH(QString, secondName);
    QFETCH(QByteArray, second);
    QFETCH(QList<qint64>, expected);

    QVERIFY(m_dir.isValid());
    // The prefixes keep the two files apart from each other and from those of the other tests, and
    // leave the extension as the row gave it.
    const QString a = m_dir.filePath(u"1-"_s + firstName);
    const QString b = m_dir.filePath(u"2-"_s + secondName);
    QVERIFY(TestFiles::writeFile(a, first));
    QVERIFY(TestFiles::writeFile(b, second));
    // US is the home country, which the rows with an empty Country cell rely on.
    const Result<LoadedFile> loaded = ContactLoader::load({a, b}, u"US"_s);
    // The message may be evaluated even when the check passes, so error() is read only if loading
    // failed. The check must also come before loaded is dereferenced.
    QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.error().message));
    QCOMPARE(ContactDuplicates::find(loaded->records), expected);
}

void TestContactDuplicates::firstInSortedOrderIsTheOriginal()
{
    // Ann Lee comes first in the first file but sorts after Zed Adams: each original is the
    // copy that the sorted list shows first, and the ids are the sorted list's.
    const QString a = m_dir.filePath(u"sorted-a.csv"_s);
    const QString b = m_dir.filePath(u"sorted-b.csv"_s);
    QVERIFY(TestFiles::writeFile(a, "First Name,Last Name,Street Address,City,State,ZIP\n"
                                    "Ann,Lee,12 Oak St,Springfield,IL,62704\n"
                                    "Zed,Adams,1 Elm St,Springfield,IL,62704\n"));
    // Zed's ZIP+4 differs from the plain ZIP in the first file, yet he must still be found as a
    // copy.
    QVERIFY(TestFiles::writeFile(b, "First Name,Last Name,Street Address,City,State,ZIP\n"
                                    "Zed,Adams,1 Elm St,Springfield,IL,62704-0001\n"
                                    "Ann,Lee,12 Oak St,Springfield,IL,62704\n"));
    const Result<LoadedFile> loaded = ContactLoader::load({a, b}, u"US"_s);
    QVERIFY(loaded);
    QCOMPARE(loaded->records.at(0).displayName(), u"Zed Adams"_s);
    // The two Zeds are equal in name, and the one from the first path comes first. source is the
    // index of the file in the list given to load().
    QCOMPARE(loaded->records.at(0).source, 0);
    QCOMPARE(loaded->records.at(1).source, 1);
    // The sorted list is Zed, Zed, Ann, Ann, so record 1 repeats record 0 and record 3 repeats
    // record 2. In file order the indexes would be different.
    QCOMPARE(ContactDuplicates::find(loaded->records), (QList<qint64>{-1, 0, -1, 2}));
}

void TestContactDuplicates::recordsWithoutAnAddressAreNeverDuplicates()
{
    const QString a = m_dir.filePath(u"unaddressed.csv"_s);
    // There is no street column and the City cells are empty, so the two rows agree in name and
    // have no address.
    QVERIFY(TestFiles::writeFile(a, "First Name,Last Name,City\nAnn,Lee,\nAnn,Lee,\n"));
    const Result<LoadedFile> loaded = ContactLoader::load({a}, u"US"_s);
    QVERIFY(loaded);
    QCOMPARE(ContactDuplicates::find(loaded->records), (QList<qint64>{-1, -1}));
    // The key is empty rather than the name alone; a key of "annlee" would make namesakes without
    // an address look like one person.
    QCOMPARE(ContactDuplicates::key(loaded->records.at(0)), QString());
}

void TestContactDuplicates::keysIgnoreWhatDoesNotMatter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fullAddress");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("expected");

    // Shows the form of a key: the name, a line break, then the address with its own line breaks
    // and spaces removed.
    QTest::newRow("plain") << u"Ann Lee"_s << u"12 Oak St\nSpringfield IL 62704"_s << QString()
                           << u"annlee\n12oakstspringfieldil62704"_s;
    QTest::newRow("ZIP+4 with a dash") << u"Ann Lee"_s << u"12 Oak St\nSpringfield IL 62704-1234"_s
                                       << QString() << u"annlee\n12oakstspringfieldil62704"_s;
    QTest::newRow("ZIP+4 with an en dash and spaces")
        << u"Ann Lee"_s << u"12 Oak St\nSpringfield IL 62704 \u2013 1234"_s << QString()
        << u"annlee\n12oakstspringfieldil62704"_s;
    // The last five digits before the dash, 27041, would pass for a ZIP code if the digit in front
    // were ignored. All ten digits must stay in the key.
    QTest::newRow("not a ZIP+4: six digits")
        << u"Ann Lee"_s << u"Box 627041-1234"_s << QString() << u"annlee\nbox6270411234"_s;
    QTest::newRow("country line as the Country column")
        << u"Ann Lee"_s << u"12 Oak St\nSpringfield IL 62704\nU.S.A."_s << u"U.S.A."_s
        << u"annlee\n12oakstspringfieldil62704"_s;
    // With the Country column empty, the last line is dropped because it is a known country name.
    QTest::newRow("country line, no Country column")
        << u"Jan Berg"_s << u"Hauptstr. 1\n10115 Berlin\nGermany"_s << QString()
        << u"janberg\nhauptstr110115berlin"_s;
    // The country is recognised with its umlaut, and the one in the street is reduced to a plain
    // letter, giving "karntnerring5".
    QTest::newRow("country line in its own language, no Country column")
        << u"Eva Gruber"_s << u"K\u00E4rntner Ring 5\n1010 Wien\n\u00D6sterreich"_s << QString()
        << u"evagruber\nkarntnerring51010wien"_s;
    QTest::newRow("a last line that is no country stays")
        << u"Jan Berg"_s << u"Hauptstr. 1\nBerlin"_s << QString() << u"janberg\nhauptstr1berlin"_s;
    // The line equals the Country column and would be dropped as a last line, but that would leave
    // no address at all.
    QTest::newRow("a single line is never the country line")
        << u"Jan Berg"_s << u"Germany"_s << u"Germany"_s << u"janberg\ngermany"_s;
}

void TestContactDuplicates::keysIgnoreWhatDoesNotMatter()
{
    QFETCH(QString, name);
    QFETCH(QString, fullAddress);
    QFETCH(QString, country);
    QFETCH(QString, expected);
    PostalAddress address;
    // Sets the column separately from the full text, so a row can have a country line with or
    // without a matching column.
    address.country = country;
    const ContactRecord record = ContactRecord::build({.onLabel = name}, address, {}, fullAddress);
    QCOMPARE(ContactDuplicates::key(record), expected);
}

void TestContactDuplicates::count()
{
    QCOMPARE(ContactDuplicates::count({}), 0);
    // Counts the entries that point at an original, not the originals. Index 0 is a valid
    // original, so both zeros count, and with the 3 that makes three.
    QCOMPARE(ContactDuplicates::count({-1, 0, 0, -1, 3}), 3);
}

QTEST_GUILESS_MAIN(TestContactDuplicates)
#include "tst_contactduplicates.moc"
