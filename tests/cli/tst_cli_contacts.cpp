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

// The test's environment with `locale` for LC_ALL and LANG; unchanged when `locale` is empty.
QProcessEnvironment localeEnvironment(const QString &locale)
{
    if (locale.isEmpty())
        return QProcessEnvironment(QProcessEnvironment::InheritFromParent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    // Qt takes the system locale from LANGUAGE before LC_ALL when it is set.
    environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}

// A card whose home address is in Germany, marked with its ISO code.
const QByteArray germanCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Zimmer;Zoe;;;\r\n"
                              "item1.ADR;type=HOME:;;Hauptstr. 1;Berlin;;10115;Deutschland\r\n"
                              "item1.X-ABADR:de\r\nEND:VCARD\r\n";

QStringList labelLinesOf(const QByteArray &json)
{
    QStringList lines;
    const QJsonArray records = QJsonDocument::fromJson(json).array();
    for (const QJsonValue &line : records.at(0).toObject().value(u"labelLines").toArray())
        lines.append(line.toString());
    return lines;
}

} // namespace

class TestCliContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsRecords();
    void homeRegion_data();
    void homeRegion();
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
    QVERIFY(writeFile(path("empty.vcf"), ""));
    QVERIFY(writeFile(path("junk.vcf"), "no cards here\n"));
    // What is no regular file is refused at once: a named pipe nobody writes to would
    // otherwise wait for ever, /dev/zero never ends.
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.csv")).constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero.csv")));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.vcf")));
}

void TestCliContacts::printsRecords()
{
    const Run run = runCli({"contacts", "--region", "US", path("friends.vcf"), path("club.csv")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith('\n'));
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(records.size(), 2);

    const QJsonObject bob = records.at(0).toObject();
    QCOMPARE(bob.keys(), (QStringList{"displayName", "duplicateOf", "hasAddress", "id",
                                      "labelLines", "row", "sortKey"}));
    QVERIFY(bob.value(u"duplicateOf").isNull());
    QCOMPARE(bob.value(u"id").toInteger(), 0);
    QCOMPARE(bob.value(u"displayName").toString(), QStringLiteral("Bob Adams"));
    QCOMPARE(bob.value(u"sortKey").toString(), QStringLiteral("Adams Bob Bob Adams"));
    QCOMPARE(bob.value(u"hasAddress").toBool(), true);
    QCOMPARE(labelLinesOf(run.out),
             (QStringList{"Bob Adams", "12 Oak St", "Springfield, IL 62701"}));

    const QJsonObject row = bob.value(u"row").toObject();
    QStringList headings = ContactRecord::headings();
    headings.sort();
    QCOMPARE(row.keys(), headings);
    QCOMPARE(row.value(u"Street Address").toString(), QStringLiteral("12 Oak St"));
    QCOMPARE(row.value(u"Full Address").toString(),
             QStringLiteral("12 Oak St\nSpringfield, IL 62701"));
    QCOMPARE(row.value(u"Country Code").toString(), QString());

    const QJsonObject zoe = records.at(1).toObject();
    QCOMPARE(zoe.value(u"id").toInteger(), 1);
    QCOMPARE(zoe.value(u"displayName").toString(), QStringLiteral("Zoe Zimmer"));
    const QJsonObject zoeRow = zoe.value(u"row").toObject();
    QCOMPARE(zoeRow.value(u"Country Code").toString(), QStringLiteral("DE"));
    QCOMPARE(zoeRow.value(u"Address Type").toString(), QStringLiteral("home"));
}

// The country line shows only for a foreign address; the home region comes from --region
// or, without it, from the locale.
void TestCliContacts::homeRegion_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");

    const QStringList domestic{"Zoe Zimmer", "Hauptstr. 1", "10115 Berlin"};
    const QStringList foreign = domestic + QStringList{"Deutschland"};
    QTest::newRow("--region US") << QStringList{"--region", "US"} << "" << foreign;
    QTest::newRow("--region de in lower case") << QStringList{"--region", "de"} << "" << domestic;
    QTest::newRow("American locale") << QStringList{} << "en_US.UTF-8" << foreign;
    QTest::newRow("German locale") << QStringList{} << "de_DE.UTF-8" << domestic;
    QTest::newRow("--region wins over the locale")
        << QStringList{"--region", "US"} << "de_DE.UTF-8" << foreign;
}

void TestCliContacts::homeRegion()
{
    QFETCH(QStringList, options);
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    const Run run = runCli(QStringList{"contacts"} + options + QStringList{path("friends.vcf")},
                           60'000, localeEnvironment(locale));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(labelLinesOf(run.out), lines);
}

void TestCliContacts::failures_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");
    QTest::newRow("no contacts") << QStringList{"empty.vcf"}
                                 << "No contacts were found in that file.";
    QTest::newRow("not a vCard") << QStringList{"friends.vcf", "junk.vcf"}
                                 << "“junk.vcf” doesn’t look like a valid vCard file.";
    QTest::newRow("missing file") << QStringList{"gone.vcf"} << "Couldn’t read “gone.vcf”.";
    QTest::newRow("unknown kind") << QStringList{"notes.pdf"}
                                  << "“notes.pdf” isn’t a file this app can read.";
    QTest::newRow("a named pipe") << QStringList{"pipe.csv"} << "Couldn’t read “pipe.csv”.";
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
    QCOMPARE(run.err, message + u'\n');
    QCOMPARE(run.out, QByteArray());
}

void TestCliContacts::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no file") << QStringList{"contacts"} << "contacts needs at least one file";
    QTest::newRow("region without value") << QStringList{"contacts", "x.vcf", "--region"}
                                          << "--region needs a value";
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
    QVERIFY2(run.err.startsWith(QStringLiteral("quillo-cli: ") + problem + u'\n'),
             qPrintable(run.err));
    QVERIFY(run.err.contains(u"quillo-cli contacts FILE… [--region CC]"));
    QCOMPARE(run.out, QByteArray());
}

QTEST_GUILESS_MAIN(TestCliContacts)
#include "tst_cli_contacts.moc"
