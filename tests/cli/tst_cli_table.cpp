// SPDX-License-Identifier: MIT
// quillo-cli table: the table as JSON, the table as a workbook, and the ways it refuses.
#include "CliRun.h"
#include "contacts/XLSXReader.h"
#include "export/StoredZip.h"
#include "export/XLSXWriter.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::writeFile;

using namespace Qt::StringLiterals;

namespace {

// Gives `quillo-cli table` small input files and compares the table that comes back, parsed by
// fromJson from standard output or read by XLSXReader from the workbook written with -o. Inputs
// are written under the name in the data row, because the extension decides how the command reads
// them. The remaining tests cover refusals: exit code 1 for files that can't be read or saved, 2
// for a wrong command line, with nothing on standard output where that is checked and no workbook
// left behind.
Table fromJson(const QByteArray &json)
{
    Table table;
    for (const QJsonValue &row : QJsonDocument::fromJson(json).array()) {
        QStringList cells;
        // Cells have to be JSON strings: toString() gives an empty string for a number, so a ZIP
        // code printed as 7 instead of "007" shows up as a difference.
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        table.append(cells);
    }
    return table;
}

// Headings in row 1 and one name in row 25,000,000: a few hundred bytes that name a row far
// beyond Excel's last.
QByteArray farCellWorkbook()
{
    // The texts stand in the cells themselves (inlineStr), so the sheet needs no separate table of
    // shared strings.
    const QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\""
        "http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c><c r=\"B1\" t=\"inlineStr\"><is>"
        "<t>Street</t></is></c></row><row r=\"25000000\"><c r=\"A25000000\" t=\"inlineStr\">"
        "<is><t>Ann</t></is></c></row></sheetData></worksheet>";
    StoredZip zip;
    zip.add(u"xl/worksheets/sheet1.xml"_s, sheet);
    return zip.finish();
}

} // namespace

// Apart from the folder the tests share no state: each writes the input it needs, often over a
// file of the same name from an earlier row.
class TestCliTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsJson_data();
    void printsJson();
    void writesWorkbook_data();
    void writesWorkbook();
    void unreadableFile_data();
    void unreadableFile();
    void cannotSave();
    void usageErrors_data();
    void usageErrors();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCliTable::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Without the program each test would fail for the same reason; this check names the cause
    // once and stops there.
    QVERIFY(QFile::exists(QStringLiteral(QUILLO_CLI)));
}

void TestCliTable::printsJson_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Table>("expected");

    // The quoted comma stays inside its cell, the ZIP code keeps its zero, and the CR LF inside
    // quotes comes out as a single line feed.
    QTest::newRow("csv with quotes and zeros")
        << u"people.csv"_s
        << QByteArray("Name,ZIP,Note\r\n\"M\xC3\xBCller, J\xC3\xBCrgen\",04001,\"two\r\nlines\"\r\n")
        << Table{{u"Name"_s, u"ZIP"_s, u"Note"_s}, {u"Müller, Jürgen"_s, u"04001"_s, u"two\nlines"_s}};
    // The tab at the end of the second line opens one more cell, an empty one.
    QTest::newRow("tab separated")
        << u"people.tsv"_s << QByteArray("a\tb\n1\t\n")
        << Table{{u"a"_s, u"b"_s}, {u"1"_s, u""_s}};
    QTest::newRow("workbook")
        << u"people.xlsx"_s
        << XLSXWriter::make({u"Name"_s, u"ZIP"_s}, {{u"東京 & <Co>"_s, u"007"_s}}, {20, 10})
        << Table{{u"Name"_s, u"ZIP"_s}, {u"東京 & <Co>"_s, u"007"_s}};
    // An empty file is an empty table and not an error.
    QTest::newRow("empty file") << u"empty.csv"_s << QByteArray() << Table{};
    // The cell that ends in a backslash matters most: printed unescaped, it would swallow the
    // quote that closes the JSON string. The row also has doubled quotes, control characters below
    // U+0020, a character that needs a surrogate pair, and an empty last cell.
    QTest::newRow("texts that JSON escapes")
        << u"escapes.csv"_s
        << QByteArray("a,b,c\n\"say \"\"hi\"\"\",C:\\dir\\,\"\x01\t\x1F\"\n\xE2\x82\xAC \xF0\x9F\x93\xAE,\x7F,\r\n")
        << Table{{u"a"_s, u"b"_s, u"c"_s}, {u"say \"hi\""_s, u"C:\\dir\\"_s, u"\x01\t\x1F"_s},
                 {u"€ 📮"_s, u"\x7F"_s, u""_s}};
    // The list starts with 2999 empty rows and ends with Ann, so with the headings the table has
    // 3001 rows. The empty ones must come back too, each as one empty cell, to keep Ann in her
    // row.
    QTest::newRow("workbook rows far apart")
        << u"far.xlsx"_s
        << XLSXWriter::make({u"Name"_s}, QList<QStringList>(2999) << QStringList{u"Ann"_s}, {20})
        << (Table{{u"Name"_s}} + Table(2999, {u""_s}) + Table{{u"Ann"_s}});
}

void TestCliTable::printsJson()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(Table, expected);

    QVERIFY(writeFile(path(name), content));
    const Run run = runCli({u"table"_s, path(name)});
    // Standard error is compared first, so that a failing run shows its message in the test log
    // and not just an exit code.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith('\n'));
    // Compares the parsed cells, which leaves spacing and the style of escapes open.
    QCOMPARE(fromJson(run.out), expected);
}

// These tables pass through both the reader and the writer. Line breaks, tabs, leading zeros, a
// leading U+FEFF and texts that occur in several cells all have to survive.
void TestCliTable::writesWorkbook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Table>("expected");

    QTest::newRow("every cell kept")
        << u"in.csv"_s
        << QByteArray("Name,ZIP,Address\n\"O'Neil & Sons\",00501,\"1 Main St\nApt 2\"\n"
                      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7,007,\"tab\there\"\n")
        << Table{{u"Name"_s, u"ZIP"_s, u"Address"_s},
                 {u"O'Neil & Sons"_s, u"00501"_s, u"1 Main St\nApt 2"_s},
                 {u"مرحبا"_s, u"007"_s, u"tab\there"_s}};
    // The reader gives a rectangular table, so short rows come back padded.
    QTest::newRow("rows of different lengths")
        << u"in.csv"_s
        << QByteArray("a,b\n1\n2,3,4\n")
        << Table{{u"a"_s, u"b"_s, u""_s}, {u"1"_s, u""_s, u""_s}, {u"2"_s, u"3"_s, u"4"_s}};
    // A workbook's rows go from its sheet to the writer: the same table comes back.
    QTest::newRow("workbook, every cell kept")
        << u"in.xlsx"_s
        << XLSXWriter::make({u"Name"_s, u"ZIP"_s, u"Address"_s},
                            {{u"東京 & <Co>"_s, u"007"_s, u"1 Main St\nApt 2"_s},
                             {u"Ann"_s, u""_s, u"\uFEFFtab\there"_s},
                             {u"東京 & <Co>"_s, u"Ann"_s, u"007"_s}},
                            {20, 10, 30})
        << Table{{u"Name"_s, u"ZIP"_s, u"Address"_s},
                 {u"東京 & <Co>"_s, u"007"_s, u"1 Main St\nApt 2"_s},
                 {u"Ann"_s, u""_s, u"\uFEFFtab\there"_s},
                 {u"東京 & <Co>"_s, u"Ann"_s, u"007"_s}};
    // The widest row sets the width: three cells in the last row pad the headings and the first
    // row to three. The empty middle cell stays, so "4" remains in the third column.
    QTest::newRow("workbook, headings narrower than a row")
        << u"in.xlsx"_s
        << XLSXWriter::make({u"a"_s}, {{u"1"_s}, {u"2"_s, u""_s, u"4"_s}}, {20})
        << Table{{u"a"_s, u""_s, u""_s}, {u"1"_s, u""_s, u""_s}, {u"2"_s, u""_s, u"4"_s}};
    QTest::newRow("workbook, rows far apart")
        << u"in.xlsx"_s
        << XLSXWriter::make({u"Name"_s}, QList<QStringList>(2999) << QStringList{u"Ann"_s}, {20})
        << (Table{{u"Name"_s}} + Table(2999, {u""_s}) + Table{{u"Ann"_s}});
    // A heading row alone still counts as a table, while the next case, a workbook without any
    // text, gives an empty one.
    QTest::newRow("workbook, headings only")
        << u"in.xlsx"_s << XLSXWriter::make({u"a"_s, u"b"_s}, QList<QStringList>{}, {20, 20})
        << Table{{u"a"_s, u"b"_s}};
    QTest::newRow("workbook without a text")
        << u"in.xlsx"_s << XLSXWriter::make({}, QList<QStringList>{}, {}) << Table{};
}

void TestCliTable::writesWorkbook()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(Table, expected);

    QVERIFY(writeFile(path(name), content));
    const QString out = path(u"out.xlsx"_s);
    // The rows share out.xlsx, and a leftover from the row before would hide a run that wrote
    // nothing.
    QFile::remove(out);
    const Run run = runCli({u"table"_s, path(name), u"-o"_s, out});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // With -o the table goes to the file alone, and standard output stays empty.
    QCOMPARE(run.out, QByteArray());

    const Result<Table> read = XLSXReader::firstSheet(out);
    // QVERIFY2 can evaluate its message even when the check passes, so error() is asked for only
    // if there is one.
    QVERIFY2(read, qPrintable(read ? QString() : read.error().message));
    QCOMPARE(*read, expected);
}

// Messages are compared in full. They name the file without its folder, although the command gets
// an absolute path.
void TestCliTable::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: the file is not created
    QTest::addColumn<QString>("message");

    QTest::newRow("missing csv") << u"missing.csv"_s << QByteArray()
                                 << u"Couldn’t read “missing.csv”."_s;
    // A missing workbook gets the message for an invalid one, unlike the missing CSV above.
    QTest::newRow("missing workbook") << u"missing.xlsx"_s << QByteArray()
                                      << u"“missing.xlsx” doesn’t look like a valid Excel file."_s;
    // The capital extension still selects the Excel reader, which then refuses the plain text.
    QTest::newRow("text named .xlsx") << u"notes.XLSX"_s << QByteArray("Name,ZIP\n")
                                      << u"“notes.XLSX” doesn’t look like a valid Excel file."_s;
    QTest::newRow("a PDF") << u"report.pdf"_s << QByteArray("%PDF-1.4\n%\xE2\xE3\n1 0 obj\n")
                           << u"“report.pdf” isn’t a file this app can read."_s;
    QTest::newRow("a vCard") << u"friends.vcf"_s
                             << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n")
                             << u"“friends.vcf” isn’t a file this app can read."_s;
    // The same text would be readable as a CSV file; the name without an extension is what gets it
    // refused.
    QTest::newRow("no extension") << u"contacts"_s << QByteArray("Name,ZIP\n")
                                  << u"“contacts” isn’t a file this app can read."_s;
    // Excel's last row is 1,048,576. Filling the gap as for the 3001-row workbook would mean 25
    // million rows, so the file has to be refused.
    QTest::newRow("workbook with a cell in row 25,000,000")
        << u"far.xlsx"_s
        << farCellWorkbook()
        << u"“far.xlsx” doesn’t look like a valid Excel file."_s;
}

void TestCliTable::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    // Tests for null and not for empty: an empty but existing file would be a different case.
    if (!content.isNull())
        QVERIFY(writeFile(path(name), content));
    const QString out = path(u"never.xlsx"_s);
    const Run run = runCli({u"table"_s, path(name), u"-o"_s, out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, message + u"\n"_s);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(!QFile::exists(out));
    // The pattern also catches a temporary file left under a longer name that starts the same way.
    QCOMPARE(QDir(m_dir.path()).entryList({u"never*"_s}), QStringList());
}

// The input is readable, so the only obstacle is the missing folder, which the command must not
// create.
void TestCliTable::cannotSave()
{
    QVERIFY(writeFile(path(u"ok.csv"_s), "a,b\n"));
    const QString out = path(u"no/such/folder/out.xlsx"_s);
    const Run run = runCli({u"table"_s, path(u"ok.csv"_s), u"-o"_s, out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, u"Couldn’t save “out.xlsx”.\n"_s);
    QVERIFY(!QFile::exists(out));
}

// No test writes a.csv or b.csv, yet the expected message is about the arguments, so these are
// checked before a file is opened.
void TestCliTable::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no file") << QStringList{u"table"_s} << u"table needs a file"_s;
    QTest::newRow("two files") << QStringList{u"table"_s, u"a.csv"_s, u"b.csv"_s}
                               << u"table reads one file"_s;
    QTest::newRow("unknown option") << QStringList{u"table"_s, u"--json"_s, u"a.csv"_s}
                                    << u"unknown option --json"_s;
    QTest::newRow("output without a value") << QStringList{u"table"_s, u"a.csv"_s, u"-o"_s}
                                            << u"-o needs a value"_s;
}

void TestCliTable::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    // The line break is part of the comparison, so the first line must be this problem and nothing
    // more. The usage text checked next comes on the same stream.
    QVERIFY2(run.err.startsWith(u"quillo-cli: "_s + problem + u"\n"_s), qPrintable(run.err));
    QVERIFY(run.err.contains(u"usage: quillo-cli table FILE"_s));
    QCOMPARE(run.out, QByteArray());
}

// Supplies main() with a QCoreApplication, enough for running processes and handling files.
QTEST_GUILESS_MAIN(TestCliTable)
#include "tst_cli_table.moc"
