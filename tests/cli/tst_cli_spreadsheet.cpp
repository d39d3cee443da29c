// SPDX-License-Identifier: MIT
// quillo-cli spreadsheet: contact files in, the contact spreadsheet out, and the ways it
// refuses without writing anything.
#include "CliRun.h"
#include "TestFiles.h"
#include "contacts/ContactRecord.h"
#include "contacts/XLSXReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::writeFile;

using namespace Qt::StringLiterals;

namespace {

// Turns a CSV list and a vCard into one workbook with `quillo-cli spreadsheet` and reads the
// result back with the application's own reader. initTestCase writes the inputs to a temporary
// folder that both tests share. The refusal test then checks the exit code and message and that no
// output file is left. Of the three people, Nora has a name but no address, which is what tells
// the two selections of contacts apart.
const QByteArray listCSV = "First Name,Last Name,Street Address,City,State / Province,"
                           "ZIP / Postal Code\r\nCarl,Dunn,2 Oak St,Boston,MA,02134\r\n"
                           "Nora,Nobody,,,,\r\n";
const QByteArray adaCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Byron;Ada;;;\r\nFN:Ada Byron\r\n"
                           "ADR;TYPE=HOME:;;1 Main St;Springfield;IL;62701;\r\nEND:VCARD\r\n";

} // namespace

// The output names keep the tests apart: a successful run writes Out.xlsx, the refused ones aim at
// Refused.xlsx.
class TestCliSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheContacts_data();
    void writesTheContacts();
    void refuses_data();
    void refuses();

private:
    QTemporaryDir m_dir;
};

void TestCliSpreadsheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath(u"List.csv"_s), listCSV));
    QVERIFY(writeFile(m_dir.filePath(u"Ada.vcf"_s), adaCard));
    QVERIFY(writeFile(m_dir.filePath(u"Bad.vcf"_s), "no vCard here"));
}

// Ada is expected first although her file is passed second, so the rows come sorted and not in
// input order. First and last names give the same order here: Ada Byron, Carl Dunn, Nora Nobody.
void TestCliSpreadsheet::writesTheContacts_data()
{
    QTest::addColumn<QString>("outputOption");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expectedFirstNames");
    QTest::newRow("addressed only") << u"-o"_s << QStringList{} << QStringList{u"Ada"_s, u"Carl"_s};
    QTest::newRow("everyone") << u"-o"_s << QStringList{u"--include-without-address"_s}
                              << QStringList{u"Ada"_s, u"Carl"_s, u"Nora"_s};
    QTest::newRow("--output") << u"--output"_s << QStringList{}
                              << QStringList{u"Ada"_s, u"Carl"_s};
}

void TestCliSpreadsheet::writesTheContacts()
{
    QFETCH(QString, outputOption);
    QFETCH(QStringList, options);
    const QString out = m_dir.filePath(u"Out.xlsx"_s);
    // Each row writes to the same path, so an older workbook must not be left to be read in place
    // of a new one.
    QFile::remove(out);
    const Run run = runCli(QStringList{u"spreadsheet"_s, m_dir.filePath(u"List.csv"_s),
                                       m_dir.filePath(u"Ada.vcf"_s), outputOption, out,
                                       u"--region"_s, u"US"_s}
                           + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());

    const Result<Table> table = XLSXReader::firstSheet(out);
    QVERIFY(table.ok());
    QCOMPARE(table->first(), ContactRecord::headings());
    QStringList firstNames;
    // Row 0 holds the headings, compared above. Column 2 is the first name, and value() gives an
    // empty string if a row is too short.
    for (qsizetype r = 1; r < table->size(); ++r)
        firstNames.append(table->at(r).value(2));
    QTEST(firstNames, "expectedFirstNames");
    // Row 2 is Carl in each data row, after the headings and Ada.
    QCOMPARE(table->at(2).value(13), u"02134"_s); // the ZIP code keeps its leading zero
}

// Exit code 2 goes with a wrong command line, 1 with a file that can't be read or saved. The save
// messages give the file's name without its folder.
void TestCliSpreadsheet::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("fileSizeLimit"); // bytes a written file may reach; 0: no limit
    const QString out = u"Refused.xlsx"_s;
    QTest::newRow("no -o") << QStringList{u"List.csv"_s} << 2 << u"needs -o OUT.xlsx"_s << qint64(0);
    QTest::newRow("no files") << QStringList{u"-o"_s, out} << 2 << u"at least one file"_s
                              << qint64(0);
    QTest::newRow("unknown option") << QStringList{u"List.csv"_s, u"-o"_s, out, u"--all"_s} << 2
                                    << u"unknown option --all"_s << qint64(0);
    QTest::newRow("unreadable contacts")
        << QStringList{u"List.csv"_s, u"Bad.vcf"_s, u"-o"_s, out} << 1
        << u"\u201CBad.vcf\u201D doesn\u2019t look like a valid vCard file."_s << qint64(0);
    // The command is expected to fail here and not to create the folder.
    QTest::newRow("folder missing")
        << QStringList{u"List.csv"_s, u"-o"_s, u"missing/Refused.xlsx"_s} << 1
        << u"Couldn\u2019t save \u201CRefused.xlsx\u201D."_s << qint64(0);
    // A quota or `ulimit -f`: the write fails half-way (SIGXFSZ would end the command silently).
    QTest::newRow("file size limit") << QStringList{u"List.csv"_s, u"-o"_s, out} << 1
                                     << u"Couldn\u2019t save \u201CRefused.xlsx\u201D."_s
                                     << qint64(1024);
}

void TestCliSpreadsheet::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, fileSizeLimit);
    QStringList absolute{u"spreadsheet"_s};
    // Options pass unchanged and other arguments become paths in the temporary folder, so
    // "missing/Refused.xlsx" points to a subfolder that doesn't exist. The command word is already
    // in the list and escapes this.
    for (const QString &argument : std::as_const(arguments))
        absolute.append(argument.startsWith(u'-') ? argument : m_dir.filePath(argument));
    // The limit is the last parameter, so the time limit and the inherited environment have to be
    // spelled out before it. A column value of 0 becomes nullopt, since a limit of zero bytes
    // would mean something else.
    const Run run = runCli(absolute, 60'000,
                           QProcessEnvironment(QProcessEnvironment::InheritFromParent),
                           fileSizeLimit > 0 ? std::optional<rlim_t>(rlim_t(fileSizeLimit))
                                             : std::nullopt);
    QTEST(run.exitCode, "exitCode");
    QFETCH(QString, message);
    // Only part of the text is required, because usage errors put the program's name before it and
    // may add more after it.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Neither the file nor a half-written temporary one beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({u"Refused*"_s}, QDir::Files | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(TestCliSpreadsheet)
#include "tst_cli_spreadsheet.moc"
