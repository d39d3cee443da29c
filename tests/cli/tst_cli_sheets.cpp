// SPDX-License-Identifier: MIT
// quillo-cli and label sheets beyond the built-in ones: gLabels' files and the user's own
// sheets in `templates`, `labels --sheet` with a sheet file or a gLabels file, and designs
// that carry their sheet.
#include "CliRun.h"
#include "TestFiles.h"
#include "designs/SavedDesign.h"
#include "labels/CustomSheet.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::readFile;
using TestFiles::writeFile;

using namespace Qt::StringLiterals;

namespace {

// Runs quillo-cli as a separate process and judges it from outside: by the JSON of `templates`, by
// the page count and page size that pdfinfo reads from the PDFs of `labels`, and by exit codes and
// error texts. initTestCase builds a private data tree of contacts, gLabels files and one custom
// sheet, and points the environment at it; the later tests depend on that setup. The data
// functions give each run's options and results, and the expected page counts rest on the twelve
// contacts written there.
constexpr int timeoutMs = 120'000;

// QUILLO_TEST_DATA is a string literal set by the build, so the compiler joins it to the folder
// name and only the file name is added at run time.
QString fixture(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/glabels/") + name;
}

// Gives -1 when pdfinfo prints no page count, for example because the PDF is missing. No test
// expects that number, so such a run fails at the comparison.
int pdfPages(const QString &path)
{
    const Run info = runProgram(u"pdfinfo"_s, {path}, timeoutMs);
    const auto match = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(QString::fromUtf8(info.out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Takes the rest of the line after the label, since the dot stops at a line break. The name in
// brackets stays in, as in "595.276 x 841.89 pts (A4)", so the tests compare that too. Without a
// match the result is empty.
QString pageSize(const QString &path)
{
    const Run info = runProgram(u"pdfinfo"_s, {path}, timeoutMs);
    const auto match = QRegularExpression(u"Page size:\\s+(.*)"_s).match(QString::fromUtf8(info.out));
    return match.captured(1).trimmed();
}

// A sheet of the user's own: 2 × 5 labels of 90 × 50 mm on A4.
LabelTemplate office()
{
    LabelTemplate t;
    t.source = LabelTemplate::Source::Custom;
    // The same id names the file that initTestCase writes and is what `templates` and `--template`
    // are expected to know the sheet by.
    t.id = u"custom-office"_s;
    t.name = u"Office"_s;
    t.pageWidth = LabelTemplate::a4Width;
    t.pageHeight = LabelTemplate::a4Height;
    t.columns = 2;
    t.rows = 5;
    // Lengths are kept in inches, hence the division: 90 mm is about 3.5433 in, which `templates`
    // reports as 255.1181 points.
    t.width = 90 / 25.4;
    t.height = 50 / 25.4;
    t.left = 10 / 25.4;
    t.top = 20 / 25.4;
    // A pitch runs from one label's edge to the same edge of the next, so 100 mm leaves a 10 mm
    // gap between columns. The right column ends at 10 + 100 + 90 = 200 mm of the page's 210, and
    // the last row at 20 + 4 × 52 + 50 = 278 mm of 297.
    t.hPitch = 100 / 25.4;
    t.vPitch = 52 / 25.4;
    return t;
}

} // namespace

// The members are filled once in initTestCase and only read afterwards. The tests share one
// temporary folder, which goes away with the object, so each must clear or overwrite the output it
// checks.
class TestCliSheets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_contacts;
    QProcessEnvironment m_environment; // gLabels' files from the fixtures only
    QString m_sheetsFolder;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Each run in this class goes through here and so gets m_environment. A direct call of runCli
    // without it would look for sheets in the real data folders.
    Run cli(const QStringList &arguments) const { return runCli(arguments, timeoutMs, m_environment); }

private slots:
    // Qt Test calls this once before the other slots and skips them if a check in it fails.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QByteArray csv = "First Name,Last Name,Street Address,City,State,ZIP\n";
        // Twelve contacts are two more than the ten labels of office(), so that sheet needs a
        // second page. Changing the number changes the page counts expected in
        // labelsOnOtherSheets_data and designCarriesItsSheet.
        for (int i = 0; i < 12; ++i)
            csv += QStringLiteral("Ann%1,Lee,%1 Elm St,Springvale,IL,62701\n").arg(i).toUtf8();
        m_contacts = path(u"contacts.csv"_s);
        QVERIFY(writeFile(m_contacts, csv));

        // gLabels' system folder: the fixtures; the sheets folder: one sheet of one's own.
        const QString data = path(u"data"_s);
        // The folder has to exist first, as QFile::copy creates none.
        QVERIFY(QDir().mkpath(data + u"/libglabels-3.0/templates"_s));
        for (const QString &name : {u"inches.xml"_s, u"points.xml"_s})
            QVERIFY(QFile::copy(fixture(name), data + u"/libglabels-3.0/templates/"_s + name));
        // Starts from the real environment, so that PATH and the like still reach the command, and
        // then replaces just the two data folders.
        m_environment = QProcessEnvironment::systemEnvironment();
        // Replaces the list instead of adding to it: sheets of an installed gLabels would
        // otherwise join the list and upset the exact ids and the count of five below.
        m_environment.insert(u"XDG_DATA_DIRS"_s, data);
        m_environment.insert(u"XDG_DATA_HOME"_s, path(u"home-data"_s));
        m_sheetsFolder = path(u"home-data/Quillo/Sheets"_s);
        QVERIFY(QDir().mkpath(m_sheetsFolder));
        // Written with the program's own serializer, so the file follows its format without a
        // second copy of it here.
        QVERIFY(writeFile(m_sheetsFolder + u"/custom-office.json"_s, CustomSheet::toBytes(office())));
    }

    // Built-in sheets, then gLabels', then the user's own, each with its source.
    void templatesListsEverySource()
    {
        const Run r = cli({u"templates"_s});
        QCOMPARE(r.exitCode, 0);
        // Output that isn't JSON gives an empty array here, and the comparison of the ids then
        // fails.
        const QJsonArray all = QJsonDocument::fromJson(r.out).array();
        QStringList ids;
        QStringList sources;
        for (const QJsonValue &entry : all) {
            ids.append(entry[u"id"_s].toString());
            sources.append(entry[u"source"_s].toString());
        }
        // The number comes from the library, so a new built-in sheet doesn't break the test. The
        // rest of the list is compared id by id, order included.
        const qsizetype builtIn = LabelTemplate::all().size();
        QCOMPARE(ids.mid(builtIn), (QStringList{u"acme-a100"_s, u"acme-r20"_s, u"shipco-3-up"_s,
                                                u"shipco-pica"_s, u"acme-a100-b"_s,
                                                u"custom-office"_s}));
        QCOMPARE(sources.count(u"built-in"_s), builtIn);
        QCOMPARE(sources.count(u"gLabels"_s), 5);
        QCOMPARE(sources.constLast(), u"custom"_s);
        // The id was checked above and a failed QCOMPARE leaves the function, so indexOf finds it
        // here.
        const QJsonObject shipco = all.at(ids.indexOf(u"shipco-3-up"_s)).toObject();
        QCOMPARE(shipco[u"page"_s].toString(), u"custom"_s);
        // The JSON gives lengths in points: 297 × 450 is also the page size that pdfinfo reports
        // for this sheet below.
        QCOMPARE(shipco[u"pageWidth"_s].toDouble(), 297.0);
        QCOMPARE(shipco[u"pageHeight"_s].toDouble(), 450.0);
        QCOMPARE(shipco[u"hPitch"_s].toDouble(), 288.0);
        QCOMPARE(shipco[u"brand"_s].toString(), u"Shipco"_s);
        QCOMPARE(shipco[u"part"_s].toString(), u"3-UP"_s);
        const QJsonObject own = all.last().toObject();
        QCOMPARE(own[u"title"_s].toString(), u"Office"_s);
        QCOMPARE(own[u"page"_s].toString(), u"A4"_s);
        // 90 / 25.4 × 72 is 255.11811…; QCOMPARE allows doubles only a tiny relative difference,
        // so the value has to come out rounded to four decimals.
        QCOMPARE(own[u"labelWidth"_s].toDouble(), 255.1181);
    }

    // The options are appended to a common `labels` command. The page size shows which sheet was
    // used, and the page count how many labels it holds: twelve contacts on four pages means three
    // to a page.
    void labelsOnOtherSheets_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("a gLabels sheet by id") << QStringList{u"--template"_s, u"acme-a100"_s}
                                               << 1 << u"612 x 792 pts (letter)"_s;
        QTest::newRow("a gLabels sheet by brand and number")
            << QStringList{u"--template"_s, u"Shipco 3-UP"_s} << 4 << u"297 x 450 pts"_s;
        QTest::newRow("a sheet of one's own") << QStringList{u"--template"_s, u"custom-office"_s}
                                              << 2 << u"595.276 x 841.89 pts (A4)"_s;
        QTest::newRow("a sheet file")
            << QStringList{u"--sheet"_s, u"SHEETS/custom-office.json"_s} << 2
            << u"595.276 x 841.89 pts (A4)"_s;
        // Together with a gLabels file, --template picks a sheet inside that file.
        QTest::newRow("a gLabels file with one usable sheet")
            << QStringList{u"--sheet"_s, fixture(u"points.xml"_s), u"--template"_s, u"3-UP"_s}
            << 4 << u"297 x 450 pts"_s;
        QTest::newRow("a gLabels file, the sheet named by its number")
            << QStringList{u"--sheet"_s, fixture(u"inches.xml"_s), u"--template"_s, u"r20"_s}
            << 1 << u"612 x 792 pts (letter)"_s;
        // The A4 page shows that the sheet file was used. With a Quillo sheet file the --template
        // value isn't looked up in it, unlike with a gLabels file, where a name it lacks is an
        // error.
        QTest::newRow("the sheet wins over the template")
            << QStringList{u"--template"_s, u"5167"_s, u"--sheet"_s,
                           u"SHEETS/custom-office.json"_s}
            << 2 << u"595.276 x 841.89 pts (A4)"_s;
    }
    void labelsOnOtherSheets()
    {
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        QFETCH(QString, pageSize);
        // Fills in the real folder. The match is case-sensitive, so the option --sheet itself
        // stays as it is.
        options.replaceInStrings(u"SHEETS"_s, m_sheetsFolder);
        const QString out = path(u"sheet.pdf"_s);
        // The rows share one output path; a PDF left by an earlier row could otherwise pass for
        // this one's.
        QFile::remove(out);
        const Run r = cli(QStringList{u"labels"_s, m_contacts, u"-o"_s, out} + options);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(pdfPages(out), pages);
        // The fetched variable hides the function of the same name, hence the leading colons.
        QCOMPARE(::pageSize(out), pageSize);
    }

    // A design on a sheet this machine does not have carries the sheet; without it the
    // design's unknown sheet falls back to 5160, as ever.
    void designCarriesItsSheet()
    {
        SavedDesign design;
        design.name = u"Office letters"_s;
        design.labelType = u"custom-elsewhere"_s;
        LabelTemplate sheet = office();
        // The design refers to its sheet by id, so the carried sheet takes the id in labelType,
        // one that no sheet in the test's folders has.
        sheet.id = design.labelType;
        design.sheet = sheet;
        const QString carried = path(u"carried.quillo"_s);
        QVERIFY(design.write(carried).ok());
        // The two files differ only in the sheet, so the different outcomes below come from that
        // alone.
        design.sheet.reset();
        const QString bare = path(u"bare.quillo"_s);
        QVERIFY(design.write(bare).ok());

        const QString out = path(u"design.pdf"_s);
        QCOMPARE(cli({u"labels"_s, m_contacts, u"-o"_s, out, u"--design"_s, carried}).exitCode, 0);
        QCOMPARE(::pageSize(out), u"595.276 x 841.89 pts (A4)"_s);
        QCOMPARE(pdfPages(out), 2);
        // Writes over the first PDF. The expected size and page count both differ from the first
        // run's, so a file left unchanged would be noticed.
        QCOMPARE(cli({u"labels"_s, m_contacts, u"-o"_s, out, u"--design"_s, bare}).exitCode, 0);
        QCOMPARE(::pageSize(out), u"612 x 792 pts (letter)"_s);
        QCOMPARE(pdfPages(out), 1);
    }

    // Exit code 2 stands for a command line that can't be followed, with a message that starts
    // with the program's name; 1 stands for a file that can't be used, with the message alone.
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("several sheets, none named")
            << QStringList{u"--sheet"_s, fixture(u"inches.xml"_s)} << 2
            << u"quillo-cli: \u201Cinches.xml\u201D holds 3 label sheets; name one with "
               "--template: acme-a100, acme-r20, acme-a100-b\n"_s;
        // 5160 is a built-in sheet, yet it isn't found: with a gLabels file the search stays
        // inside the file.
        QTest::newRow("a sheet the file does not hold")
            << QStringList{u"--sheet"_s, fixture(u"inches.xml"_s), u"--template"_s, u"5160"_s}
            << 2 << u"quillo-cli: \u201Cinches.xml\u201D holds no label sheet 5160\n"_s;
        QTest::newRow("a malformed gLabels file")
            << QStringList{u"--sheet"_s, fixture(u"truncated.xml"_s)} << 1
            << u"\u201Ctruncated.xml\u201D isn\u2019t a gLabels template file.\n"_s;
        QTest::newRow("nothing usable")
            << QStringList{u"--sheet"_s, fixture(u"round-only.xml"_s)} << 1
            << u"\u201Cround-only.xml\u201D holds no rectangular label sheet that Quillo can use.\n"_s;
        QTest::newRow("a broken sheet file")
            << QStringList{u"--sheet"_s, u"BROKEN"_s} << 1
            << u"\u201Cbroken.json\u201D isn\u2019t a Quillo label sheet. The labels run off the "
               "right edge of the page.\n"_s;
        QTest::newRow("a missing file") << QStringList{u"--sheet"_s, u"no-such.json"_s} << 1
                                        << u"Couldn\u2019t read \u201Cno-such.json\u201D.\n"_s;
        QTest::newRow("no file named") << QStringList{u"--sheet"_s} << 2
                                       << u"quillo-cli: --sheet needs a value\n"_s;
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        LabelTemplate broken = office();
        // Two inches are 50.8 mm, so the right column would end at 50.8 + 100 + 90 = 240.8 mm on a
        // page 210 mm wide.
        broken.left = 2;
        const QString brokenPath = path(u"broken.json"_s);
        QVERIFY(writeFile(brokenPath, CustomSheet::toBytes(broken)));
        arguments.replaceInStrings(u"BROKEN"_s, brokenPath);
        const QString out = path(u"kept.pdf"_s);
        // A refused run must leave an existing output file as it was, so one is put there first.
        QVERIFY(writeFile(out, "earlier"));
        // The row's arguments come last, which leaves a lone --sheet at the end without a value.
        const Run r = cli(QStringList{u"labels"_s, m_contacts, u"-o"_s, out} + arguments);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        QCOMPARE(readFile(out), QByteArray("earlier"));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below belongs to it, because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCliSheets)
#include "tst_cli_sheets.moc"
