// SPDX-License-Identifier: MIT
// quillo-cli labels and templates: what goes on the sheet, the options that shape it, and
// the ways the command refuses without writing anything.
#include "CliRun.h"
#include "designs/SavedDesign.h"
#include "TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::writeFile;
using TestFiles::readFile;

namespace {

// Milliseconds, so two minutes. The limit goes to each child process started here, the PDF tools
// as well as quillo-cli.
constexpr int timeoutMs = 120'000;

Run run(const QString &program, const QStringList &arguments)
{
    return runProgram(program, arguments, timeoutMs);
}

// The command with the built-in sheets only: no gLabels template files, where gLabels is
// installed, join them.
Run cli(const QStringList &arguments)
{
    // Starting from a copy of the system environment keeps variables such as PATH as they are.
    // XDG_DATA_DIRS alone is replaced, and the count of 33 sheets in templates() depends on that.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QStringLiteral(QUILLO_TEST_DATA "/no-such-folder"));
    return runCli(arguments, timeoutMs, environment);
}

// Reads the count from the "Pages:" line that pdfinfo prints. Without such a line, as when the
// tool fails on a broken file, the result is -1, which no expected page count equals.
int pdfPages(const QString &path)
{
    const Run info = run("pdfinfo", {path});
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Gives the lines of text on one page, counted from 1, with blank lines dropped. The same number
// for -f and -l limits pdftotext to that page, and "-" sends the text to standard output.
QStringList pdfText(const QString &path, int page)
{
    const Run text = run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                       path, "-"});
    QStringList lines = QString::fromUtf8(text.out).split('\n', Qt::SkipEmptyParts);
    // pdftotext ends a page with a form feed, which is left as an item of its own after the split.
    // Kept, it would add one to the line counts that the tests compare.
    lines.removeAll(QStringLiteral("\f"));
    return lines;
}

} // namespace

// Each test runs the command as a child process on contact files that initTestCase() writes once,
// then judges it by exit code, standard error and the file it leaves. All inputs and outputs share
// one temporary folder, so tests that use the same output name must clear or overwrite it first.
class TestCliLabels : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_contacts;
    QString m_unaddressed;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // Qt Test runs no test function after initTestCase() fails, so the tests can count on the
        // folder and both contact files.
        QVERIFY(m_dir.isValid());
        // 31 contacts with an address, one without, one whose label resolves to nothing
        // under a layout of organizations only.
        QByteArray csv = "First Name,Last Name,Organization,Street Address,City,State,ZIP\n";
        // Both %1 take the same number, giving Ann0 at 0 Elm St up to Ann30. The organization is
        // left empty on purpose: design() needs these labels to come out blank.
        for (int i = 0; i < 31; ++i)
            csv += QStringLiteral("Ann%1,Lee,,%1 Elm St,Springvale,IL,62701\n").arg(i).toUtf8();
        // Bob follows 31 Anns, so with ids counted from 0 he is contact 31. The failures use that
        // id for a contact who exists but has no address.
        csv += "Bob,Nohome,,,,,\n";
        csv += "Cy,Vance,Vance Tools,9 Oak Rd,Springvale,IL,62701\n";
        m_contacts = path("contacts.csv");
        QVERIFY(writeFile(m_contacts, csv));
        // Contacts, none of them with an address.
        m_unaddressed = path("unaddressed.csv");
        QVERIFY(writeFile(m_unaddressed, "First Name,Last Name,Street Address,City\n"
                                         "Bob,Nohome,,\nDee,Nowhere,,\n"));
    }

    void templates()
    {
        const Run r = cli({"templates"});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray all = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(all.size(), 33); // the built-in sheets; no gLabels files, no sheets of one's own
        QStringList ids;
        for (const QJsonValue &entry : all)
            ids.append(entry.toObject().value("id").toString());
        // The order is checked too, not just the content: the next comparison expects 5167 at
        // index 5.
        QCOMPARE(ids.mid(0, 6), (QStringList{"5160", "8160", "18660", "8660", "8662", "5167"}));
        // The whole object is compared, so a key added, dropped or renamed fails here. Sizes are
        // in points, 72 to the inch: the 1¾ by ½ inch label is 126 by 36. A vPitch equal to the
        // label height means rows touch, while 147.6 - 126 leaves 21.6 between columns.
        QCOMPARE(all.at(5).toObject(),
                 (QJsonObject{{"id", "5167"},
                              {"title", "Avery 5167"},
                              {"kind", "Return Address"},
                              {"detail", "\u00BD\" \u00D7 1\u00BE\" \u00B7 80 per sheet"},
                              {"brand", "Avery"},
                              {"part", "5167"},
                              {"alsoSoldAs", QJsonArray()},
                              {"page", "Letter"},
                              {"pageWidth", 612},
                              {"pageHeight", 792},
                              {"columns", 4},
                              {"rows", 20},
                              {"labelWidth", 126},
                              {"labelHeight", 36},
                              {"left", 21.6},
                              {"top", 36},
                              {"hPitch", 147.6},
                              {"vPitch", 36},
                              {"source", "built-in"}}));
        // If the id were absent, indexOf() would give -1 and at() an undefined value, so the
        // comparisons below would fail on an empty object rather than crash.
        const QJsonObject a4 = all.at(ids.indexOf("7160")).toObject();
        QCOMPARE(a4.value("alsoSoldAs").toArray(), (QJsonArray{"L7160", "J8160"}));
        QCOMPARE(a4.value("page").toString(), "A4");
        // A4 is 210 by 297 mm; 210 / 25.4 * 72 gives 595.276 points.
        QCOMPARE(a4.value("pageWidth").toDouble(), 595.276);
        QCOMPARE(a4.value("pageHeight").toDouble(), 841.89);
        QCOMPARE(a4.value("labelWidth").toDouble(), 181.4);
        QCOMPARE(a4.value("hPitch").toDouble(), 187.2);
        QCOMPARE(a4.value("title").toString(), "Avery 7160");
        const QJsonObject zweckform = all.at(ids.indexOf("zweckform-3474")).toObject();
        QCOMPARE(zweckform.value("title").toString(), "Zweckform 3474");
        QCOMPARE(zweckform.value("brand").toString(), "Zweckform");
        // An argument too many is a usage error, exit code 2.
        QCOMPARE(cli({"templates", "extra"}).exitCode, 2);
    }

    // The expected numbers follow from 32 contacts with an address (31 Anns and Cy) and three
    // lines of text per label. On the default sheet of 30, two labels go over to page 2, which
    // makes 6 lines.
    void sheets_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("linesOnLastPage");
        QTest::newRow("addressed contacts only") << QStringList{} << 2 << 6;
        // 14 labels per sheet: 14 + 14 + 4, so the third page has 4 labels and 12 lines.
        QTest::newRow("bigger labels") << QStringList{"--template", "8662"} << 3 << 12;
        QTest::newRow("repeat the first") << QStringList{"--repeat"} << 1 << 90;
        // One contact fills all 80 labels of the sheet, 80 * 3 = 240 lines.
        QTest::newRow("repeat one by id") << QStringList{"--repeat", "5", "--template", "5167"}
                                          << 1 << 240;
        QTest::newRow("outlines change no text") << QStringList{"--outlines"} << 2 << 6;
        // 21 labels per sheet leave 11 for the second page, 33 lines. The number given here is one
        // of those listed under alsoSoldAs for 7160.
        QTest::newRow("A4 by product number") << QStringList{"--template", "L7160"} << 2 << 33;
        QTest::newRow("A4 by another number, any case") << QStringList{"--template", "j8160"}
                                                         << 2 << 33;
        QTest::newRow("another brand") << QStringList{"--template", "Zweckform 3474"} << 2 << 24;
        // Four labels are skipped, so the first sheet takes 26 and the second the other 6, 18
        // lines.
        QTest::newRow("start on a used sheet") << QStringList{"--start", "5"} << 2 << 18;
        // 64 labels: 30 + 30 + 4.
        QTest::newRow("copies") << QStringList{"--copies", "2"} << 3 << 12;
        // Labels 41 to 80 are 40 labels, 120 lines. Repeating fills the sheet from the start
        // position and doesn't run on to another.
        QTest::newRow("repeat on the rest of a sheet")
            << QStringList{"--template", "5167", "--repeat", "--start", "41"} << 1 << 120;
        // 32 * 3 = 96 labels after 20 skipped places take up 116 places. Five sheets of 21 hold
        // 105, so the sixth has 11 labels, 33 lines.
        QTest::newRow("start and copies on A4")
            << QStringList{"--template", "7160", "--start", "21", "--copies", "3"} << 6 << 33;
    }
    void sheets()
    {
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        QFETCH(int, linesOnLastPage);
        const QString out = path("sheet.pdf");
        // The rows share one file name. Without this, a run that wrote nothing could be judged by
        // the PDF of the row before.
        QFile::remove(out);
        const Run r = cli(QStringList{"labels", m_contacts, "-o", out} + options);
        // Compared before the exit code so that a failing run shows its message in the test log.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(pdfPages(out), pages);
        const QStringList text = pdfText(out, pages);
        QCOMPARE(text.size(), linesOnLastPage);
        QVERIFY(!pdfText(out, 1).join('\n').contains("Nohome"));
    }

    void repeatById()
    {
        const QString out = path("repeat.pdf");
        QCOMPARE(cli({"labels", m_contacts, "-o", out, "--repeat", "5"}).exitCode, 0);
        const QStringList text = pdfText(out, 1);
        // Ids count from 0, so 5 is Ann5. count() matches whole lines, one name for each of the 30
        // labels on the default sheet.
        QCOMPARE(text.count("Ann5 Lee"), 30);
    }

    void design()
    {
        SavedDesign design;
        design.name = "Companies";
        // The same id that --template takes.
        design.labelType = "5167";
        design.style.layout = "{Organization}";
        design.style.fontFamily = "DejaVu Serif";
        const QString designPath = path("companies.quillo");
        QVERIFY(design.write(designPath).ok());

        const QString out = path("design.pdf");
        const Run r = cli({"labels", m_contacts, "-o", out, "--design", designPath});
        QCOMPARE(r.exitCode, 0);
        // Only Cy Vance has an organization; the other labels come out empty and are left off.
        QCOMPARE(pdfPages(out), 1);
        QCOMPARE(pdfText(out, 1), QStringList{"Vance Tools"});
        // PDF font names have no spaces and may carry a subset prefix, hence a search for
        // "DejaVuSerif" within the output. The font must be installed where the test runs.
        const QString fonts = QString::fromUtf8(run("pdffonts", {out}).out);
        QVERIFY(fonts.contains("DejaVuSerif"));

        // The design's template gives way to --template.
        QCOMPARE(cli({"labels", m_contacts, "-o", out, "--design", designPath, "--template",
                      "8662"})
                     .exitCode,
                 0);
        // The design's layout still applies when its sheet is overridden; otherwise names and
        // addresses would show up here.
        QCOMPARE(pdfText(out, 1), QStringList{"Vance Tools"});
    }

    void docx()
    {
        const QString out = path("sheet.docx");
        const Run r = cli({"labels", m_contacts, "-o", out});
        QCOMPARE(r.exitCode, 0);
        // The output's extension selects the format. A Word file is a ZIP archive, and these four
        // bytes are the signature of its first entry.
        QVERIFY(readFile(out).startsWith("PK\x03\x04"));
    }

    // Every failure leaves an earlier file exactly as it was.
    void failures_data()
    {
        // "OUT" (or "OUT.docx") stands for the output path, "CONTACTS" for 31 addressed
        // contacts and two others, "UNADDRESSED" for contacts without an address.
        QTest::addColumn<QStringList>("arguments");
        // 2 for a command line that is wrong in itself or for these contacts, 1 when a file can't
        // be read or saved or has nothing to print.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // start of standard error
        QTest::addColumn<qint64>("fileSizeLimit"); // bytes a written file may reach; 0: none
        QTest::newRow("missing contact file")
            << QStringList{"labels", "missing.vcf", "-o", "OUT"} << 1
            << "Couldn\u2019t read \u201Cmissing.vcf\u201D." << qint64(0);
        QTest::newRow("no output") << QStringList{"labels", "CONTACTS"} << 2
                                   << "quillo-cli: labels needs -o OUT.pdf or -o OUT.docx"
                                   << qint64(0);
        QTest::newRow("no contacts") << QStringList{"labels", "-o", "OUT"} << 2
                                     << "quillo-cli: labels needs at least one contact file"
                                     << qint64(0);
        QTest::newRow("unknown template")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--template", "9999"} << 2
            << "quillo-cli: unknown template 9999" << qint64(0);
        QTest::newRow("start before the first label")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--start", "0"} << 2
            << "quillo-cli: --start takes a label number from 1" << qint64(0);
        // The first number out of range: the sheet has labels 1 to 30.
        QTest::newRow("start past the sheet")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--start", "31"} << 2
            << "quillo-cli: --start 31 is past the last label of Avery 5160 (30 per sheet)"
            << qint64(0);
        QTest::newRow("start past another sheet")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--template", "8662", "--start", "15"}
            << 2 << "quillo-cli: --start 15 is past the last label of Avery 8662 (14 per sheet)"
            << qint64(0);
        QTest::newRow("start without a number")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--start"} << 2
            << "quillo-cli: --start needs a value" << qint64(0);
        QTest::newRow("too many copies")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--copies", "100"} << 2
            << "quillo-cli: --copies takes a number from 1 to 99" << qint64(0);
        QTest::newRow("copies not a number")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--copies", "two"} << 2
            << "quillo-cli: --copies takes a number from 1 to 99" << qint64(0);
        QTest::newRow("unknown option") << QStringList{"labels", "CONTACTS", "-o", "OUT", "-x"}
                                        << 2 << "quillo-cli: unknown option -x" << qint64(0);
        // The contact file serves as the design too. The message gives its bare name, not the full
        // path.
        QTest::newRow("not a design")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--design", "CONTACTS"} << 1
            << "\u201Ccontacts.csv\u201D isn\u2019t a Quillo design." << qint64(0);
        // Id 31 is Bob, who is in the file but has no address, so being in the file isn't enough
        // for --repeat.
        QTest::newRow("repeat id of no contact")
            << QStringList{"labels", "CONTACTS", "-o", "OUT", "--repeat", "31"} << 2
            << "quillo-cli: no contact with an address has id 31" << qint64(0);
        // The window's rule: no sheet without a label on it.
        QTest::newRow("no contact has an address")
            << QStringList{"labels", "UNADDRESSED", "-o", "OUT"} << 1
            << "None of these contacts have a mailing address.\n" << qint64(0);
        QTest::newRow("no contact has an address, repeated")
            << QStringList{"labels", "UNADDRESSED", "-o", "OUT", "--repeat"} << 1
            << "None of these contacts have a mailing address.\n" << qint64(0);
        QTest::newRow("no contact has an address, Word")
            << QStringList{"labels", "UNADDRESSED", "-o", "OUT.docx"} << 1
            << "None of these contacts have a mailing address.\n" << qint64(0);
        // A quota or `ulimit -f`: the write fails half-way (SIGXFSZ would end the command
        // silently).
        QTest::newRow("file size limit") << QStringList{"labels", "CONTACTS", "-o", "OUT"} << 1
                                         << "Couldn\u2019t save \u201Ckept.pdf\u201D.\n"
                                         << qint64(1024);
        // The limit must stay below the size of the finished file, or the write would succeed, and
        // above the 7 bytes of the earlier one.
        QTest::newRow("file size limit, Word")
            << QStringList{"labels", "CONTACTS", "-o", "OUT.docx"} << 1
            << "Couldn\u2019t save \u201Ckept.docx\u201D.\n" << qint64(1024);
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(qint64, fileSizeLimit);
        // Chosen while the placeholder is still in the arguments, since the replacements below
        // remove it.
        const QString out = path(arguments.contains("OUT.docx") ? "kept.docx" : "kept.pdf");
        QVERIFY(writeFile(out, "earlier"));
        // The anchors limit each replacement to an argument that is the placeholder and nothing
        // else, so ordinary options and file names pass through unchanged.
        arguments.replaceInStrings(QRegularExpression("^OUT(\\.docx)?$"), out);
        arguments.replaceInStrings(QRegularExpression("^CONTACTS$"), m_contacts);
        arguments.replaceInStrings(QRegularExpression("^UNADDRESSED$"), m_unaddressed);
        // A limit of 0 is turned into no limit at all; passed on as a number, it would forbid
        // writing even one byte.
        const Run r = runCli(arguments, timeoutMs,
                             QProcessEnvironment(QProcessEnvironment::InheritFromParent),
                             fileSizeLimit > 0 ? std::optional<rlim_t>(rlim_t(fileSizeLimit))
                                               : std::nullopt);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        // The seven bytes written above must survive, which shows that a refused or broken-off run
        // did not truncate or replace the file.
        QCOMPARE(readFile(out), QByteArray("earlier"));
    }

    // An unsupported extension is a usage error, and no file may be created under that name.
    void badOutputType()
    {
        const Run r = cli({"labels", m_contacts, "-o", path("sheet.txt")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!QFile::exists(path("sheet.txt")));
    }

    // The folder is missing, so saving fails with exit code 1, unlike the usage error for a wrong
    // extension.
    void unwritableOutput()
    {
        const QString out = path("no-such-folder/sheet.pdf");
        const Run r = cli({"labels", m_contacts, "-o", out});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, "Couldn\u2019t save \u201Csheet.pdf\u201D.\n");
    }
};

// The test runs without a GUI application, so it needs no display. The .moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCliLabels)
#include "tst_cli_labels.moc"
