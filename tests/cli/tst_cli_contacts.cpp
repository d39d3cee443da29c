// SPDX-License-Identifier: MIT
// quillo-cli contacts: the loaded records as JSON, the home region, and the ways it refuses.
#include "CliRun.h"
#include "contacts/ContactRecord.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using TestFiles::writeFile;

namespace {

// The test's environment with the locale variables replaced by `variables` ("LANG=de_DE.UTF-8",
// …); unchanged when `variables` is empty.
QProcessEnvironment localeEnvironment(const QStringList &variables)
{
    // Nothing is replaced for an empty list, so the program sees the test's own locale.
    if (variables.isEmpty())
        return QProcessEnvironment(QProcessEnvironment::InheritFromParent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All six go before any is set. An LC_ALL left over from the machine, for instance, would
    // override the LANG a row asks for.
    for (const char *name : {"LC_ALL", "LC_ADDRESS", "LC_COLLATE", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    // Splits at the first "=" only: "LANG=de_DE.UTF-8" sets LANG to "de_DE.UTF-8", and a further
    // "=" would stay in the value.
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

// A card whose home address is in Germany, marked with its ISO code.
const QByteArray germanCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Zimmer;Zoe;;;\r\n"
                              "item1.ADR;type=HOME:;;Hauptstr. 1;Berlin;;10115;Deutschland\r\n"
                              "item1.X-ABADR:de\r\nEND:VCARD\r\n";

// Looks at the first record only. Output that is not a JSON array, or is an empty one, gives an
// empty list, so the caller's comparison fails without a crash.
QStringList labelLinesOf(const QByteArray &json)
{
    QStringList lines;
    const QJsonArray records = QJsonDocument::fromJson(json).array();
    for (const QJsonValue &line : records.at(0).toObject().value(u"labelLines").toArray())
        lines.append(line.toString());
    return lines;
}

} // namespace

// Runs the `contacts` command on small files that initTestCase() writes once, and checks its JSON,
// its error text and its exit codes. Each "_data" function supplies the rows for the test it is
// named after. Only jsonTexts() writes a file later, "names.csv", and replaces it for every row.
class TestCliContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsRecords();
    void jsonTexts_data();
    void jsonTexts();
    void homeRegion_data();
    void homeRegion();
    void sortOrder_data();
    void sortOrder();
    void failures_data();
    void failures();
    void usageErrors_data();
    void usageErrors();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCliContacts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(path("friends.vcf"), germanCard));
    QVERIFY(writeFile(path("club.csv"), "First Name,Last Name,Street,City,State,ZIP\n"
                                        "Bob,Adams,12 Oak St,Springfield,IL,62701\n"));
    // The names stand in neither of the orders sortOrder() expects, so unsorted output fails. The
    // literal is broken after \x96 because a hex escape takes every hex digit that follows: the
    // "be" of "berg" would become part of it.
    QVERIFY(writeFile(path("swedes.csv"), "First Name,Last Name,City\n"
                                          "Zara,Zetterlund,Malm\xC3\xB6\n"
                                          "Olle,\xC3\x96""berg,Lund\n"
                                          "Anna,Andersson,Kiruna\n"));
    // An empty file and one with text but no card are kept apart because they fail with different
    // messages.
    QVERIFY(writeFile(path("empty.vcf"), ""));
    QVERIFY(writeFile(path("junk.vcf"), "no cards here\n"));
    // What is no regular file is refused at once: a named pipe nobody writes to would
    // otherwise wait for ever, /dev/zero never ends.
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.csv")).constData(), 0600), 0);
    // The link gives the endless device a .csv name, so it gets past the check of the file's kind
    // and is refused for what it is.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero.csv")));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.vcf")));
}

void TestCliContacts::printsRecords()
{
    // Zoe's file is named first, yet Bob is expected as record 0: the records of all files are
    // sorted together, Adams before Zimmer.
    const Run run = runCli({"contacts", "--region", "US", path("friends.vcf"), path("club.csv")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith('\n'));
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(records.size(), 2);

    const QJsonObject bob = records.at(0).toObject();
    // QJsonObject gives its keys sorted, so this list is alphabetical whatever order the program
    // writes. An added or dropped key fails here.
    QCOMPARE(bob.keys(), (QStringList{"displayName", "duplicateOf", "hasAddress", "id",
                                      "labelLines", "row", "sortKey"}));
    QVERIFY(bob.value(u"duplicateOf").isNull());
    QCOMPARE(bob.value(u"id").toInteger(), 0);
    QCOMPARE(bob.value(u"displayName").toString(), QStringLiteral("Bob Adams"));
    // Family name, given name, then the display name: "Adams", "Bob", "Bob Adams".
    QCOMPARE(bob.value(u"sortKey").toString(), QStringLiteral("Adams Bob Bob Adams"));
    QCOMPARE(bob.value(u"hasAddress").toBool(), true);
    QCOMPARE(labelLinesOf(run.out),
             (QStringList{"Bob Adams", "12 Oak St", "Springfield, IL 62701"}));

    const QJsonObject row = bob.value(u"row").toObject();
    QStringList headings = ContactRecord::headings();
    // Sorted to match keys(). The comparison demands every heading in the row, including columns
    // with no value.
    headings.sort();
    QCOMPARE(row.keys(), headings);
    QCOMPARE(row.value(u"Street Address").toString(), QStringLiteral("12 Oak St"));
    QCOMPARE(row.value(u"Full Address").toString(),
             QStringLiteral("12 Oak St\nSpringfield, IL 62701"));
    // The file names no country, and the home region is not filled in for it. A missing key would
    // also read as empty, but the comparison of the keys above rules that out.
    QCOMPARE(row.value(u"Country Code").toString(), QString());

    const QJsonObject zoe = records.at(1).toObject();
    QCOMPARE(zoe.value(u"id").toInteger(), 1);
    QCOMPARE(zoe.value(u"displayName").toString(), QStringLiteral("Zoe Zimmer"));
    const QJsonObject zoeRow = zoe.value(u"row").toObject();
    // The card has the code as "de"; the record gives it in capitals.
    QCOMPARE(zoeRow.value(u"Country Code").toString(), QStringLiteral("DE"));
    QCOMPARE(zoeRow.value(u"Address Type").toString(), QStringLiteral("home"));
}

// Every character of a value comes back from the JSON as it was: the escapes JSON needs and
// text beyond ASCII.
void TestCliContacts::jsonTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << QStringLiteral("Ann \"Nan\" Lee");
    QTest::newRow("backslash") << QStringLiteral("Ann \\ Lee");
    QTest::newRow("tab") << QStringLiteral("Ann\tLee");
    // JSON requires U+0001 and U+001F to be escaped but not U+007F; all three must come back
    // unchanged.
    QTest::newRow("other controls") << QStringLiteral("Ann\u0001\u001F\u007FLee");
    // The last character lies beyond U+FFFF and takes two UTF-16 units in a QString, so both
    // halves must survive.
    QTest::newRow("beyond ASCII") << QStringLiteral("Zo\u00EB \u674E \U0001F600");
    // The text must read back the same whether or not the program escapes the slash or the angle
    // brackets.
    QTest::newRow("markup") << QStringLiteral("</script> & Co");
}

void TestCliContacts::jsonTexts()
{
    QFETCH(QString, name);
    QString quoted = name;
    // CSV doubles a quote inside a quoted field: Ann "Nan" Lee is written as "Ann ""Nan"" Lee".
    // Without this the field would end early and the test would be about broken CSV.
    quoted.replace(u'"', QStringLiteral("\"\""));
    QVERIFY(writeFile(path("names.csv"), "Name,Street\n\"" + quoted.toUtf8() + "\",1 Elm St\n"));
    const Run run = runCli({"contacts", "--region", "US", path("names.csv")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    // Checked first, because a failed parse gives an empty document, and the comparisons below
    // would then not show the real cause.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject record = document.array().at(0).toObject();
    // The name appears in two places of a record, and both must have kept it.
    QCOMPARE(record.value(u"displayName").toString(), name);
    QCOMPARE(record.value(u"row").toObject().value(u"Name on Label").toString(), name);
}

// The country line shows only for a foreign address; the home region comes from --region
// or, without it, from the locale.
void TestCliContacts::homeRegion_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("lines");

    // The same German card gives both lists; they differ only in the last line, which names the
    // country.
    const QStringList domestic{"Zoe Zimmer", "Hauptstr. 1", "10115 Berlin"};
    const QStringList foreign = domestic + QStringList{"Deutschland"};
    const QStringList german{"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"};
    QTest::newRow("--region US") << "friends.vcf" << QStringList{"--region", "US"} << QStringList{}
                                 << foreign;
    // The code is accepted in lower case and counts as the card's own country, so the country line
    // goes.
    QTest::newRow("--region de in lower case") << "friends.vcf" << QStringList{"--region", "de"}
                                               << QStringList{} << domestic;
    QTest::newRow("American locale") << "friends.vcf" << QStringList{}
                                     << QStringList{"LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"} << foreign;
    QTest::newRow("German locale") << "friends.vcf" << QStringList{} << german << domestic;
    // The locale alone would make the address domestic; the option makes it foreign again.
    QTest::newRow("--region wins over the locale")
        << "friends.vcf" << QStringList{"--region", "US"} << german << foreign;
}

void TestCliContacts::homeRegion()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, lines);
    // The time limit is the default, spelled out because the environment comes after it in the
    // parameter list.
    const Run run = runCli(QStringList{"contacts"} + options + QStringList{path(file)}, 60'000,
                           localeEnvironment(environment));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(labelLinesOf(run.out), lines);
}

// Records sort in the collation of LC_ALL, else LC_COLLATE, else LANG; never of LANGUAGE.
void TestCliContacts::sortOrder_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("order");

    // English collation files Ö with O, before Z; Swedish treats it as a letter of its own after
    // Z. Only the places of Öberg and Zetterlund change.
    const QStringList english{"Anna Andersson", "Olle \u00D6berg", "Zara Zetterlund"};
    const QStringList swedish{"Anna Andersson", "Zara Zetterlund", "Olle \u00D6berg"};
    QTest::newRow("American English") << QStringList{"LC_ALL=en_US.UTF-8"} << english;
    QTest::newRow("Swedish") << QStringList{"LC_ALL=sv_SE.UTF-8"} << swedish;
    // LANGUAGE names English but concerns messages only, so LANG still decides the order.
    QTest::newRow("LANG Swedish, messages in English")
        << QStringList{"LANG=sv_SE.UTF-8", "LANGUAGE=en_US:en"} << swedish;
    // LC_COLLATE overrides LANG for sorting; the next row shows LC_ALL overriding both.
    QTest::newRow("LC_COLLATE Swedish, LANG English")
        << QStringList{"LANG=en_US.UTF-8", "LC_COLLATE=sv_SE.UTF-8", "LANGUAGE=en_US:en"} << swedish;
    QTest::newRow("LC_ALL before LC_COLLATE")
        << QStringList{"LC_ALL=en_US.UTF-8", "LC_COLLATE=sv_SE.UTF-8"} << english;
    // The reverse of the LANG row: Swedish messages leave the English order alone.
    QTest::newRow("messages in Swedish")
        << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=sv_SE:sv"} << english;
}

void TestCliContacts::sortOrder()
{
    QFETCH(QStringList, environment);
    const Run run = runCli({"contacts", path("swedes.csv")}, 60'000, localeEnvironment(environment));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QStringList order;
    for (const QJsonValue &record : QJsonDocument::fromJson(run.out).array())
        order.append(record.toObject().value(u"displayName").toString());
    // QTEST fetches the expected column itself, which is why `order` has no QFETCH above.
    QTEST(order, "order");
}

void TestCliContacts::failures_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");
    QTest::newRow("no contacts") << QStringList{"empty.vcf"}
                                 << "No contacts were found in that file.";
    // One bad file refuses the whole run, although friends.vcf before it is readable.
    QTest::newRow("not a vCard") << QStringList{"friends.vcf", "junk.vcf"}
                                 << "“junk.vcf” doesn’t look like a valid vCard file.";
    QTest::newRow("missing file") << QStringList{"gone.vcf"} << "Couldn’t read “gone.vcf”.";
    // initTestCase() never creates this file, yet the message is about its kind, so the kind is
    // judged before the file is looked for.
    QTest::newRow("unknown kind") << QStringList{"notes.pdf"}
                                  << "“notes.pdf” isn’t a file this app can read.";
    QTest::newRow("a named pipe") << QStringList{"pipe.csv"} << "Couldn’t read “pipe.csv”.";
    // The first file is good, so the refusal must also hold back the records already available
    // from it.
    QTest::newRow("/dev/zero") << QStringList{"club.csv", "zero.csv"}
                               << "Couldn’t read “zero.csv”.";
    QTest::newRow("a folder") << QStringList{"folder.vcf"} << "Couldn’t read “folder.vcf”.";
}

void TestCliContacts::failures()
{
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    QStringList arguments{"contacts"};
    for (const QString &file : files)
        arguments.append(path(file));
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 1);
    // The whole error output is compared, so nothing else may be printed. The message has the bare
    // file name although the argument is a full path.
    QCOMPARE(run.err, message + u'\n');
    // A failed run prints no partial JSON that a caller could mistake for a result.
    QCOMPARE(run.out, QByteArray());
}

void TestCliContacts::usageErrors_data()
{
    // These rows hold the whole command line. No x.vcf is created, so the problem has to be
    // reported before any file is read.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no file") << QStringList{"contacts"} << "contacts needs at least one file";
    // The option stands last, so there is no argument left to serve as its value.
    QTest::newRow("region without value") << QStringList{"contacts", "x.vcf", "--region"}
                                          << "--region needs a value";
    // Three letters are refused instead of being cut to two.
    QTest::newRow("region not a code") << QStringList{"contacts", "--region", "USA", "x.vcf"}
                                       << "--region needs a two-letter region code";
    QTest::newRow("unknown option") << QStringList{"contacts", "--sort", "x.vcf"}
                                    << "unknown option --sort";
}

void TestCliContacts::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    // The newline belongs to the comparison: the first line must be exactly this problem, with the
    // usage text below it.
    QVERIFY2(run.err.startsWith(QStringLiteral("quillo-cli: ") + problem + u'\n'),
             qPrintable(run.err));
    QVERIFY(run.err.contains(u"quillo-cli contacts FILE… [--region CC]"));
    QCOMPARE(run.out, QByteArray());
}

// Needs no display, as the test only starts a command line program and reads its output.
QTEST_GUILESS_MAIN(TestCliContacts)
#include "tst_cli_contacts.moc"
