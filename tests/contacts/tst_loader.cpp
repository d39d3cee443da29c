// SPDX-License-Identifier: MIT
#include "contacts/ContactLoader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

using Fields = std::map<QString, QString>;

// Compared for equality in failures_data() and everySampleLoads(), so a change of the loader's
// wording has to be repeated here.
const QString noContacts = QStringLiteral("No contacts were found in that file.");

// Turns a record into a heading-to-value map without its empty columns. A comparison with a
// literal Fields therefore fails for a wrong value and also for a column that should have stayed
// empty, while the expectation lists only what is filled.
Fields rowOf(const ContactRecord &record)
{
    Fields fields;
    const QStringList &headers = ContactRecord::headings();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (!record.value(i).isEmpty())
            fields[headers.at(i)] = record.value(i);
    }
    return fields;
}

// The card has an N line and no FN line, so the name on the label has to come from the parts:
// vcard("Lee", "Ann") writes N:Lee;Ann;;; and the tests expect "Ann Lee". Arguments go in
// unescaped, so a semicolon in one would begin another name part. The closing line break lets
// cards be joined with + into one file.
QString vcard(const QString &family, const QString &given)
{
    return QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:%1;%2;;;\nEND:VCARD\n").arg(family, given);
}

// The compact loading holds the records of the loading, in the same order: every column,
// the address flag, the file and the id.
void comparePacked(const LoadedFile &loaded, const PackedFile &packed)
{
    QCOMPARE(packed.sources, loaded.sources);
    // Sizes are compared before the loop because a failed QCOMPARE returns at once, which keeps
    // at(i) below from running past the end of the shorter list. That return leaves only this
    // helper, not the test that called it.
    QCOMPARE(packed.records.size(), loaded.records.size());
    for (qsizetype i = 0; i < loaded.records.size(); ++i) {
        const ContactRecord &expected = loaded.records.at(i);
        const ContactRecord actual = packed.records.at(i);
        QCOMPARE(actual.row(), expected.row());
        QCOMPARE(actual.hasAddress(), expected.hasAddress());
        QCOMPARE(actual.source, expected.source);
        QCOMPARE(actual.id, expected.id);
    }
}

} // namespace

// Runs ContactLoader::load and, in the order, failure and sample tests, loadPacked over the same
// paths, so the two loadings are held to the same outcome. A slot with a _data partner runs once
// for each row of that partner, and init() runs before each of these runs.
class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void order_data();
    void order();
    void manyEqualKeysKeepTheirOrder();
    void failures_data();
    void failures();
    void everySampleLoads();
    void outlookLayoutCsv();
    void semicolonCsv();
    void prefixedWorkbook();

private:
    // Writes `files` (name → content) into a fresh folder and gives their paths in order.
    QStringList write(const QList<std::pair<QString, QByteArray>> &files);
    // Replaced by init() before every run; the assignment destroys the former QTemporaryDir, which
    // deletes its folder. Two rows can therefore both write a long.csv without meeting each
    // other's file.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLoader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

QStringList TestLoader::write(const QList<std::pair<QString, QByteArray>> &files)
{
    QStringList paths;
    for (const auto &[name, content] : files) {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        // qFatal ends the whole test program. QVERIFY is no choice here, since it expands to a
        // return without a value and this function returns a list. The QFile closes at the end of
        // each turn of the loop, so the content is on disk before a loader opens the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        paths.append(path);
    }
    return paths;
}

void TestLoader::order_data()
{
    QTest::addColumn<QList<std::pair<QString, QByteArray>>>("files");
    QTest::addColumn<QStringList>("names"); // Name on Label in loaded order

    using Files = QList<std::pair<QString, QByteArray>>;
    // Both records share the last name Adams, so the first name decides: Bob goes ahead of Zoe
    // although his file is given second.
    QTest::newRow("sorted across files")
        << Files{{"friends.vcf", vcard("Adams", "Zoe").toUtf8()},
                 {"club.csv", "First Name,Last Name,City\nBob,Adams,Springfield\n"}}
        << QStringList{"Bob Adams", "Zoe Adams"};
    // Compared character by character, "Item 10" and "Item 100" would both come before "Item 9",
    // because 1 is less than 9. The expected order reads the digits as the numbers 9, 10 and 100.
    QTest::newRow("numbers by value")
        << Files{{"items.csv", "Name,City\nItem 10,A\nItem 9,B\nItem 100,C\n"}}
        << QStringList{"Item 9", "Item 10", "Item 100"};
    // Names differing only in case count as equal and keep their file order: "Alpha" stands above
    // "alpha" in the file, but "beta" above "Beta", so neither capitals first nor small letters
    // first would give this result.
    QTest::newRow("case does not separate")
        << Files{{"case.csv", "Name,City\nbeta,x\nAlpha,x\nBeta,x\nalpha,x\n"}}
        << QStringList{"Alpha", "alpha", "beta", "Beta"};
    // b.vcf is given first although a.csv has the smaller name, so the tie between the two Ann
    // Lees must follow the order of the paths. order() tells them apart by the organization
    // "Second", which only the CSV record has.
    QTest::newRow("equal keys keep file and card order")
        << Files{{"b.vcf", (vcard("Lee", "Ann") + vcard("Kim", "Jo")).toUtf8()},
                 {"a.csv", "First Name,Last Name,Street,Organization\nAnn,Lee,1 Oak St,Second\n"}}
        << QStringList{"Jo Kim", "Ann Lee", "Ann Lee"};
    // By code point É comes after Z, which would put Émile last. Sorted as an E, it is compared
    // with Eve on the second letter, and m comes before v.
    QTest::newRow("accents sort with their letter")
        << Files{{"accents.vcf",
                  (vcard("Zulu", "") + vcard("Émile", "") + vcard("Eve", "")).toUtf8()}}
        << QStringList{"Émile", "Eve", "Zulu"};
    QTest::newRow("extension in capitals is a vCard")
        << Files{{"SHOUT.VCF", vcard("Lee", "Ann").toUtf8()}} << QStringList{"Ann Lee"};
    QTest::newRow(".vcard extension") << Files{{"one.vcard", vcard("Lee", "Ann").toUtf8()}}
                                      << QStringList{"Ann Lee"};
    // Keys too long to be worth a sort key are compared as texts, in the same order.
    const QByteArray longName = QByteArray(5000, 'x');
    // The two long names differ only in the number after 5,000 equal characters, so 9 before 10 is
    // decided at their very end. Both must still fall between the short names C and Y.
    QTest::newRow("very long names among short ones")
        << Files{{"long.csv", "Name,City\nC,x\n" + longName + " 10,x\nA,x\n" + longName
                                  + " 9,x\nY,x\n"}}
        << QStringList{"A", "C", QString::fromLatin1(longName + " 9"),
                       QString::fromLatin1(longName + " 10"), "Y"};
    QTest::newRow("text beyond Latin-1")
        << Files{{"world.csv", "Name,City\n\xE5\xB1\xB1\xE7\x94\xB0,Tokyo\nZo\xC3\xAB,Oslo\n"}}
        << QStringList{"Zoë", "山田"};
    // The long record comes second in the file, so sorting has to move it ahead of B.
    // comparePacked() then checks that its 70,000-character street survives the compact form,
    // beyond what a 16-bit length can count.
    QTest::newRow("a record longer than 65,535 units")
        << Files{{"wide.csv", "Name,Street\nB,1 Elm St\nA," + QByteArray(70'000, 's') + "\n"}}
        << QStringList{"A", "B"};
    QTest::newRow("a record of an enormous value")
        << Files{{"huge.csv", "Name,Street\nB,1 Elm St\nA," + QByteArray(300'000, 's') + "\n"}}
        << QStringList{"A", "B"};
    // Keys that agree in their first bytes and part later, or end early.
    QTest::newRow("long shared beginnings")
        << Files{{"long.csv", "Name,City\nMaximilian Alexandra,x\nMaximilian Alexander,x\n"
                              "Maximilian,x\nMaximilian Alexander B,x\nMax,x\n"}}
        << QStringList{"Max", "Maximilian", "Maximilian Alexander", "Maximilian Alexander B",
                       "Maximilian Alexandra"};
    // An empty file adds nothing and does no harm as long as another file gives a record. On its
    // own it is an error, as failures_data() shows.
    QTest::newRow("an empty file next to a full one")
        << Files{{"empty.vcf", ""}, {"full.vcf", vcard("Lee", "Ann").toUtf8()}}
        << QStringList{"Ann Lee"};
}

void TestLoader::order()
{
    using Files = QList<std::pair<QString, QByteArray>>;
    // The alias keeps the comma of the pair type out of the macro call, where it would split the
    // arguments.
    QFETCH(Files, files);
    QFETCH(QStringList, names);
    const QStringList paths = write(files);
    const Result<LoadedFile> loaded = ContactLoader::load(paths, "US");
    // error() is read only from a failed result, hence the conditional: QVERIFY2 may evaluate its
    // description even when the check passes.
    QVERIFY2(loaded, loaded ? "" : qPrintable(loaded.error().message));
    QCOMPARE(loaded->sources, paths);
    QStringList actual;
    for (qsizetype i = 0; i < loaded->records.size(); ++i) {
        actual.append(loaded->records.at(i).value(0));
        // Ids follow the sorted order across all files, not the position within a file: the first
        // record of the result has id 0.
        QCOMPARE(loaded->records.at(i).id, i);
    }
    QCOMPARE(actual, names);
    // The tag must equal the row name in order_data() letter for letter; after a renaming there,
    // this check would silently no longer run. Column 6 is Organization.
    if (QByteArray(QTest::currentDataTag()) == "equal keys keep file and card order")
        QCOMPARE(loaded->records.at(2).value(6), QStringLiteral("Second"));
    const Result<PackedFile> packed = ContactLoader::loadPacked(paths, "US");
    QVERIFY(packed);
    comparePacked(*loaded, *packed);
}

// However many records share a key, they keep the order of their file among the others.
void TestLoader::manyEqualKeysKeepTheirOrder()
{
    // A hundred Ann Lees carry their row number as organization. After every third one, from i = 0
    // to i = 99, a Bo and an Al are put in, 34 of each. The sort has to pull the Als to the front
    // and push the Bos to the back without disturbing the Anns between them.
    QByteArray csv = "First Name,Last Name,Organization,City\n";
    for (int i = 0; i < 100; ++i) {
        csv += "Ann,Lee," + QByteArray::number(i) + ",Oslo\n";
        if (i % 3 == 0)
            csv += "Bo,Lee,other,Oslo\nAl,Lee,other,Oslo\n";
    }
    const Result<LoadedFile> loaded = ContactLoader::load(write({{"many.csv", csv}}), "US");
    QVERIFY(loaded);
    QList<int> organisations;
    for (const ContactRecord &record : loaded->records) {
        if (record.value(0) == u"Ann Lee")
            organisations.append(record.value(6).toInt());
    }
    QCOMPARE(organisations.size(), 100);
    // The numbers written were all different, so with 100 of them collected, ascending order means
    // that the file order was kept.
    QVERIFY(std::is_sorted(organisations.cbegin(), organisations.cend()));
    QCOMPARE(loaded->records.first().value(0), QStringLiteral("Al Lee"));
    QCOMPARE(loaded->records.last().value(0), QStringLiteral("Bo Lee"));
}

void TestLoader::failures_data()
{
    QTest::addColumn<QList<std::pair<QString, QByteArray>>>("files");
    // These paths are never created, which is how a row gets a file that can't be opened.
    QTest::addColumn<QStringList>("extraPaths"); // appended after the written files
    QTest::addColumn<QString>("message");

    using Files = QList<std::pair<QString, QByteArray>>;
    QTest::newRow("no files") << Files{} << QStringList{} << noContacts;
    QTest::newRow("empty vCard file") << Files{{"empty.vcf", ""}} << QStringList{} << noContacts;
    // Each file can be read but has no contact: one holds a bare line break, the other a heading
    // row without data. The error comes from the load as a whole being empty, not from either
    // file.
    QTest::newRow("only empty files")
        << Files{{"a.vcf", "\r\n"}, {"b.csv", "Name,City\n"}} << QStringList{} << noContacts;
    // The good file before the bad one doesn't rescue the load, and the PDF after it, which has an
    // error of its own, isn't the one reported: files are judged in the order given.
    QTest::newRow("first failure ends the load")
        << Files{{"good.vcf", vcard("Lee", "Ann").toUtf8()}, {"bad.vcf", "hello"},
                 {"worse.pdf", "%PDF"}}
        << QStringList{} << "“bad.vcf” doesn’t look like a valid vCard file.";
    // The message names the file without its folder.
    QTest::newRow("missing vCard file")
        << Files{{"good.vcf", vcard("Lee", "Ann").toUtf8()}}
        << QStringList{"/nonexistent/folder/gone.vcf"} << "Couldn’t read “gone.vcf”.";
    QTest::newRow("unknown extension")
        << Files{{"labels.pdf", "%PDF-1.4"}} << QStringList{}
        << "“labels.pdf” isn’t a file this app can read.";
    // The content is a valid vCard, so the refusal shows that the extension alone decides how a
    // file is read.
    QTest::newRow("no extension") << Files{{"contacts", vcard("Lee", "Ann").toUtf8()}}
                                  << QStringList{} << "“contacts” isn’t a file this app can read.";
    QTest::newRow("spreadsheet error passes through")
        << Files{{"list.csv", "Name,Phone\nAnn,123\n"}} << QStringList{}
        << "Couldn’t find address columns in “list.csv”. Make sure the first row has headings "
           "like First Name, Last Name, Street Address, City, State and ZIP.";
}

void TestLoader::failures()
{
    using Files = QList<std::pair<QString, QByteArray>>;
    QFETCH(Files, files);
    QFETCH(QStringList, extraPaths);
    QFETCH(QString, message);
    const QStringList paths = write(files) + extraPaths;
    const Result<LoadedFile> loaded = ContactLoader::load(paths, "US");
    QVERIFY(!loaded);
    QCOMPARE(loaded.error().message, message);
    const Result<PackedFile> packed = ContactLoader::loadPacked(paths, "US");
    QVERIFY(!packed);
    QCOMPARE(packed.error().message, message);
}

// Every real-world contact file of the sample collection loads without harm: records, or
// one of the messages a user can act on.
void TestLoader::everySampleLoads()
{
    // QUILLO_TEST_DATA has to expand to a string literal, because it is joined to the text after
    // it by the compiler.
    const QString root = QStringLiteral(QUILLO_TEST_DATA "/samples");
    const QStringList filters{"*.vcf", "*.csv", "*.tsv", "*.txt", "*.xlsx"};
    QDirIterator it(root, filters, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        // Each file is loaded alone, so a refused one can't hide the outcome of another.
        const Result<LoadedFile> loaded = ContactLoader::load({path}, "US");
        const Result<PackedFile> packed = ContactLoader::loadPacked({path}, "US");
        QCOMPARE(packed.ok(), loaded.ok());
        if (loaded) {
            comparePacked(*loaded, *packed);
            // A failed comparison inside comparePacked() returns only from that helper. Without
            // this check the loop would go on with a test that has already failed.
            if (QTest::currentTestFailed())
                return;
            // A load that finds nothing reports an error, so a successful one has at least one
            // record.
            QVERIFY(!loaded->records.isEmpty());
            for (const ContactRecord &record : loaded->records) {
                QCOMPARE(record.row().size(), ContactRecord::columnCount);
                QVERIFY(!record.displayName().isEmpty());
            }
            continue;
        }
        const QString name = QFileInfo(path).fileName();
        const QString message = loaded.error().message;
        QCOMPARE(packed.error().message, message);
        // Only these four refusals are accepted. "Couldn't read" and "isn't a file this app can
        // read" are left out on purpose of the check: a listed file with a known extension must
        // get past both.
        const bool described = message == noContacts
            || message.startsWith(QStringLiteral("Couldn’t find address columns in “") + name)
            || message == QStringLiteral("“") + name + QStringLiteral("” doesn’t look like a valid Excel file.")
            || message == QStringLiteral("“") + name
                    + QStringLiteral("” doesn’t look like a valid vCard file.");
        QVERIFY2(described, qPrintable(name + QStringLiteral(": ") + message));
        // A vCard file of the collection always holds contacts.
        QVERIFY2(!path.endsWith(u".vcf"), qPrintable(name + QStringLiteral(": ") + message));
    }
    // Guards against a wrong or empty folder, where the loop would never run and the test would
    // pass without checking a file.
    QVERIFY(files >= 30);
}

// An Outlook contact export: 92 fully quoted headings, the contact's address columns empty.
void TestLoader::outlookLayoutCsv()
{
    const Result<LoadedFile> loaded =
        ContactLoader::load({QStringLiteral(QUILLO_TEST_DATA "/samples/csv/bug_6311.csv")}, "US");
    QVERIFY(loaded);
    QCOMPARE(loaded->records.size(), 1);
    const ContactRecord &record = loaded->records.first();
    // rowOf() leaves out empty columns, so these four entries also say that the street, city,
    // postal code and country columns are empty.
    QCOMPARE(rowOf(record), (Fields{{"Name on Label", "John Smith"}, {"First Name", "John"},
                                    {"Last Name", "Smith"}, {"Organization", "International Inc"}}));
    QCOMPARE(record.labelLines(), QStringList{"John Smith"});
    QVERIFY(!record.hasAddress());
    QCOMPARE(loaded->summary(), QStringLiteral("1 contact · 0 with an address"));
}

void TestLoader::semicolonCsv()
{
    // The collection's semicolon list has names and e-mail addresses but no address column.
    const Result<LoadedFile> names =
        ContactLoader::load({QStringLiteral(QUILLO_TEST_DATA "/samples/csv/csv_semicolon.csv")}, "US");
    QVERIFY(!names);
    QVERIFY(names.error().message.startsWith(u"Couldn’t find address columns in “csv_semicolon.csv”."));

    const Result<LoadedFile> loaded = ContactLoader::load(
        {QStringLiteral(QUILLO_TEST_DATA "/loader/semicolon-contacts.csv")}, "US");
    QVERIFY(loaded);
    QCOMPARE(loaded->records.size(), 3);
    // Without a country the address is laid out for the home region US, with the postal code after
    // the city, and the Country Code column stays empty.
    QCOMPARE(rowOf(loaded->records.at(0)),
             (Fields{{"Name on Label", "Ann Lee"}, {"Street Address", "12 Oak St"},
                     {"City", "Boston"}, {"ZIP / Postal Code", "02134"},
                     {"Full Address", "12 Oak St\nBoston 02134"}}));
    // The code DE is derived from the name Germany. It puts the postal code before the city, and
    // as the home region is US, the country closes the address.
    QCOMPARE(rowOf(loaded->records.at(1)),
             (Fields{{"Name on Label", "Hans Müller"}, {"Street Address", "Hauptstraße 5"},
                     {"City", "Berlin"}, {"ZIP / Postal Code", "10115"}, {"Country", "Germany"},
                     {"Country Code", "DE"},
                     {"Full Address", "Hauptstraße 5\n10115 Berlin\nGermany"}}));
    // The name contains the separator itself and must still arrive as one cell.
    QCOMPARE(rowOf(loaded->records.at(2)),
             (Fields{{"Name on Label", "Marie; Dupont"}, {"Street Address", "12 rue de la Paix"},
                     {"City", "Paris"}, {"ZIP / Postal Code", "75002"}, {"Country", "France"},
                     {"Country Code", "FR"},
                     {"Full Address", "12 rue de la Paix\n75002 Paris\nFrance"}}));
    QCOMPARE(loaded->summary(), QStringLiteral("3 contacts · 3 with an address"));
}

// A workbook whose elements all carry an x: prefix, with a title row above the headings.
void TestLoader::prefixedWorkbook()
{
    const QString path = QStringLiteral(QUILLO_TEST_DATA "/importer/prefixed-contacts.xlsx");
    const Result<LoadedFile> loaded = ContactLoader::load({path}, "US");
    QVERIFY2(loaded, loaded ? "" : qPrintable(loaded.error().message));
    QCOMPARE(loaded->records.size(), 2);
    // "USA" gives the code US, which is the home region, so the country keeps its column but gets
    // no line in the full address.
    QCOMPARE(rowOf(loaded->records.at(0)),
             (Fields{{"Name on Label", "Ann Lee"}, {"First Name", "Ann"}, {"Last Name", "Lee"},
                     {"Street Address", "12 Oak St"}, {"City", "Boston"},
                     {"State / Province", "MA"}, {"ZIP / Postal Code", "02134"},
                     {"Country", "USA"}, {"Country Code", "US"},
                     {"Full Address", "12 Oak St\nBoston, MA 02134"}}));
    QCOMPARE(rowOf(loaded->records.at(1)),
             (Fields{{"Name on Label", "Bob Roy"}, {"First Name", "Bob"}, {"Last Name", "Roy"},
                     {"Street Address", "5 Rue Cler"}, {"City", "Paris"},
                     {"ZIP / Postal Code", "75007"}, {"Country", "France"},
                     {"Country Code", "FR"}, {"Full Address", "5 Rue Cler\n75007 Paris\nFrance"}}));
    QCOMPARE(loaded->title(), QStringLiteral("prefixed-contacts.xlsx"));
}

// The test runs without a GUI application. The moc file has to be included below because the
// Q_OBJECT class is declared in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"

