// SPDX-License-Identifier: MIT
// quillo-cli choosing contacts: `contacts` names each record's duplicate, and `labels` and
// `spreadsheet` take --skip-duplicates, --only, --exclude and --match, with their refusals.
#include "CliRun.h"
#include "TestFiles.h"
#include "contacts/ContactRecord.h"
#include "contacts/XLSXReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The limit for one program run, twice the default of runProgram(). A run that exceeds it is
// killed and keeps the exit code -1, so the exit code checks below fail instead of the test
// hanging.
constexpr int timeoutMs = 120'000;

// Sorted, the two files give: 0 Zoë Brontë, 1 Carl Dunn (no address), 2 Ann Lee,
// 3 ANN LEE (a duplicate of 2: case, a full stop and ZIP+4 apart), 4 Bob Ray.
const QByteArray firstFile = "First Name,Last Name,Street Address,City,State,ZIP\n"
                             "Ann,Lee,12 Oak St,Springfield,IL,62704\n"
                             "Bob,Ray,2 Elm St,Salem,OR,97301\n"
                             "Carl,Dunn,,,,\n";
// ANN LEE is in the other file than Ann Lee, so the duplicate has to be found across files. The
// accented names also take UTF-8 through every step.
const QByteArray secondFile = "First Name,Last Name,Street Address,City,State,ZIP\n"
                              "ANN,LEE,12 Oak St.,Springfield,IL,62704-1234\n"
                              "Zoë,Brontë,3 Rue Haute,Québec,QC,G1R 4P5\n";
// A name's position here is the id that --only and --exclude take: Ann Lee is 2. Keep it in step
// with both files, since the expected lists and namesOnSheet() rely on it.
const QStringList everyone{u"Zoë Brontë"_s, u"Carl Dunn"_s, u"Ann Lee"_s, u"ANN LEE"_s,
                           u"Bob Ray"_s};

// How many labels of a PDF sheet begin with each name, for every name that does.
QStringList namesOnSheet(const QString &pdf)
{
    // The "-" makes pdftotext write to standard output. If it cannot run, the text is empty and so
    // is the result, which matches no row of labels_data().
    const Run text = runProgram(u"pdftotext"_s, {pdf, u"-"_s}, timeoutMs);
    const QStringList lines = QString::fromUtf8(text.out).split(u'\n');
    QStringList found;
    // Going through `everyone` gives the names in id order, wherever the labels lie on the sheet.
    // A line must equal the name exactly, case included, which keeps Ann Lee and ANN LEE apart.
    for (const QString &name : everyone) {
        const qsizetype count = lines.count(name);
        // A name found once stands alone; one found 30 times becomes "Bob Ray ×30", so an
        // unexpected repeat fails the comparison.
        if (count > 0)
            found.append(count == 1 ? name : u"%1 ×%2"_s.arg(name).arg(count));
    }
    return found;
}

} // namespace

// Runs the built program on the same two CSV files throughout. Qt Test calls initTestCase() first,
// then each test once per row of the function named like it with "_data". Tests share the folder
// but not results: each removes or overwrites its output file before a run, so rows may run in any
// order.
class TestCliChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contactsNameTheirDuplicates();
    void labels_data();
    void labels();
    void spreadsheet_data();
    void spreadsheet();
    void nothingChosen_data();
    void nothingChosen();
    void usageErrors_data();
    void usageErrors();

private:
    QStringList files() const { return {m_dir.filePath(u"a.csv"_s), m_dir.filePath(u"b.csv"_s)}; }
    // Deletes the folder, with the inputs and all outputs, when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestCliChoice::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestFiles::writeFile(m_dir.filePath(u"a.csv"_s), firstFile));
    QVERIFY(TestFiles::writeFile(m_dir.filePath(u"b.csv"_s), secondFile));
}

void TestCliChoice::contactsNameTheirDuplicates()
{
    // The fixed region keeps the result independent of the locale of the machine that runs the
    // test.
    const Run run = runCli(QStringList{u"contacts"_s} + files() + QStringList{u"--region"_s, u"US"_s},
                           timeoutMs);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(records.size(), 5);
    QStringList names;
    // Kept as JSON values because null and 0 differ here: 0 is a valid id, and converting null to
    // a number would also give 0.
    QList<QJsonValue> duplicateOf;
    for (const QJsonValue &record : records) {
        names.append(record[u"displayName"].toString());
        duplicateOf.append(record[u"duplicateOf"]);
        // The key must be there even for a contact that duplicates nobody, with null as its value.
        QVERIFY(record.toObject().contains(u"duplicateOf"));
    }
    QCOMPARE(names, everyone);
    // A default QJsonValue is null. Only ANN LEE (3) points to another contact, Ann Lee (2); Ann
    // Lee does not point back, so skipping duplicates keeps one of the pair.
    QCOMPARE(duplicateOf, (QList<QJsonValue>{QJsonValue(), QJsonValue(), QJsonValue(),
                                             QJsonValue(2), QJsonValue()}));
    // The ids stay the same for the same input.
    QCOMPARE(runCli(QStringList{u"contacts"_s} + files() + QStringList{u"--region"_s, u"US"_s},
                    timeoutMs)
                 .out,
             run.out);
}

void TestCliChoice::labels_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");

    // Carl Dunn (1) is loaded but has no address, so no label is made for him. The rows below
    // narrow this set of four.
    QTest::newRow("every contact with an address")
        << QStringList{} << QStringList{u"Zoë Brontë"_s, u"Ann Lee"_s, u"ANN LEE"_s, u"Bob Ray"_s};
    QTest::newRow("--skip-duplicates") << QStringList{u"--skip-duplicates"_s}
                                       << QStringList{u"Zoë Brontë"_s, u"Ann Lee"_s, u"Bob Ray"_s};
    // namesOnSheet() answers in id order, so this row checks which contacts are taken, not where
    // their labels lie.
    QTest::newRow("--only, in any order") << QStringList{u"--only"_s, u"4,0"_s}
                                          << QStringList{u"Zoë Brontë"_s, u"Bob Ray"_s};
    // Repeated --only options form a union: 4 and 2 are both taken. Compare --match below, where
    // repeating narrows the choice.
    QTest::newRow("--only twice adds up")
        << QStringList{u"--only"_s, u"4"_s, u"--only"_s, u"2"_s}
        << QStringList{u"Ann Lee"_s, u"Bob Ray"_s};
    QTest::newRow("--only with spaces") << QStringList{u"--only"_s, u"4, 2"_s}
                                        << QStringList{u"Ann Lee"_s, u"Bob Ray"_s};
    // Leaving out 2 does not take its duplicate 3 along: of the addressed contacts 0, 2, 3 and 4,
    // the last two remain.
    QTest::newRow("--exclude") << QStringList{u"--exclude"_s, u"0,2"_s}
                               << QStringList{u"ANN LEE"_s, u"Bob Ray"_s};
    QTest::newRow("--match without the accent") << QStringList{u"--match"_s, u"zoe"_s}
                                                << QStringList{u"Zoë Brontë"_s};
    // The words may match in different fields: "lee" is in the name and "oak" in the street.
    QTest::newRow("--match two words") << QStringList{u"--match"_s, u"lee oak"_s}
                                       << QStringList{u"Ann Lee"_s, u"ANN LEE"_s};
    // "SPRINGFIELD" matches 2 and 3 whatever its case; then 3 goes as the duplicate of 2.
    QTest::newRow("--match and --skip-duplicates")
        << QStringList{u"--match"_s, u"SPRINGFIELD"_s, u"--skip-duplicates"_s}
        << QStringList{u"Ann Lee"_s};
    // ANN LEE stays although she is a duplicate, because only --skip-duplicates drops those.
    QTest::newRow("--match and --exclude")
        << QStringList{u"--match"_s, u"lee"_s, u"--exclude"_s, u"2"_s} << QStringList{u"ANN LEE"_s};
    // Both texts must match the same contact, as if they were words of one --match.
    QTest::newRow("--match twice: both") << QStringList{u"--match"_s, u"salem"_s, u"--match"_s, u"ray"_s}
                                         << QStringList{u"Bob Ray"_s};
    // --only leaves Zoë alone, yet Bob fills the sheet: --repeat is not limited by --only. His
    // name is expected on 30 lines.
    QTest::newRow("--repeat picks among all addressed contacts")
        << QStringList{u"--repeat"_s, u"4"_s, u"--only"_s, u"0"_s} << QStringList{u"Bob Ray ×30"_s};
}

void TestCliChoice::labels()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    const QString out = m_dir.filePath(u"labels.pdf"_s);
    // A sheet left by the previous row could otherwise pass for this run's output.
    QFile::remove(out);
    const Run run = runCli(QStringList{u"labels"_s} + files()
                               + QStringList{u"-o"_s, out, u"--region"_s, u"US"_s} + options,
                           timeoutMs);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(namesOnSheet(out), expected);
}

void TestCliChoice::spreadsheet_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("every contact with an address")
        << QStringList{} << QStringList{u"Zoë Brontë"_s, u"Ann Lee"_s, u"ANN LEE"_s, u"Bob Ray"_s};
    // With this option Carl Dunn gets a row too, so all five appear.
    QTest::newRow("everyone") << QStringList{u"--include-without-address"_s} << everyone;
    QTest::newRow("--skip-duplicates, everyone")
        << QStringList{u"--skip-duplicates"_s, u"--include-without-address"_s}
        << QStringList{u"Zoë Brontë"_s, u"Carl Dunn"_s, u"Ann Lee"_s, u"Bob Ray"_s};
    // The id alone is not enough for Carl Dunn; without the second option the same choice is
    // refused, as nothingChosen_data() expects.
    QTest::newRow("--only one without an address")
        << QStringList{u"--only"_s, u"1"_s, u"--include-without-address"_s}
        << QStringList{u"Carl Dunn"_s};
    QTest::newRow("--exclude one without an address")
        << QStringList{u"--exclude"_s, u"1"_s, u"--include-without-address"_s}
        << QStringList{u"Zoë Brontë"_s, u"Ann Lee"_s, u"ANN LEE"_s, u"Bob Ray"_s};
    QTest::newRow("--match a city") << QStringList{u"--match"_s, u"québec"_s}
                                    << QStringList{u"Zoë Brontë"_s};
    // Without a letter or digit there is no word to look for, so the text filters nothing out
    // instead of matching nobody.
    QTest::newRow("--match punctuation only matches all")
        << QStringList{u"--match"_s, u"…"_s}
        << QStringList{u"Zoë Brontë"_s, u"Ann Lee"_s, u"ANN LEE"_s, u"Bob Ray"_s};
}

void TestCliChoice::spreadsheet()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    const QString out = m_dir.filePath(u"contacts.xlsx"_s);
    QFile::remove(out);
    const Run run = runCli(QStringList{u"spreadsheet"_s} + files()
                               + QStringList{u"-o"_s, out, u"--region"_s, u"US"_s} + options,
                           timeoutMs);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const Result<Table> table = XLSXReader::firstSheet(out);
    QVERIFY(table.ok());
    QStringList names;
    // Row 0 holds the headings, so contacts start at 1, with the name in the first column. Unlike
    // namesOnSheet(), this keeps the order of the file, so the comparison checks the order of the
    // rows as well.
    for (qsizetype r = 1; r < table->size(); ++r)
        names.append(table->at(r).value(0));
    QCOMPARE(names, expected);
}

void TestCliChoice::nothingChosen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    const QString none = u"No contacts are selected."_s;
    // Contact 3 is dropped although its counterpart 2 is not chosen: duplicates are judged among
    // all loaded contacts, not within the choice.
    QTest::newRow("labels: a duplicate, skipped")
        << u"labels"_s << QStringList{u"--only"_s, u"3"_s, u"--skip-duplicates"_s} << none;
    QTest::newRow("labels: only a contact without an address")
        << u"labels"_s << QStringList{u"--only"_s, u"1"_s} << none;
    QTest::newRow("labels: nobody matches") << u"labels"_s << QStringList{u"--match"_s, u"xyz"_s}
                                            << none;
    QTest::newRow("labels: everyone excluded")
        << u"labels"_s << QStringList{u"--exclude"_s, u"0,1,2,3,4"_s} << none;
    QTest::newRow("spreadsheet: nobody matches")
        << u"spreadsheet"_s << QStringList{u"--match"_s, u"xyz"_s} << none;
    // Choosing an id does not imply --include-without-address, so the spreadsheet would have no
    // contact in it.
    QTest::newRow("spreadsheet: only a contact without an address")
        << u"spreadsheet"_s << QStringList{u"--only"_s, u"1"_s} << none;
}

void TestCliChoice::nothingChosen()
{
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const QString out = m_dir.filePath(command == u"labels" ? u"kept.pdf"_s : u"kept.xlsx"_s);
    // A file is already there, so the last check can show that a refused run leaves it untouched.
    QVERIFY(TestFiles::writeFile(out, "earlier file"));
    const Run run = runCli(QStringList{command} + files() + QStringList{u"-o"_s, out} + options,
                           timeoutMs);
    // An empty choice exits with 1, while a malformed command line exits with 2, as usageErrors()
    // checks.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), message);
    QCOMPARE(TestFiles::readFile(out), QByteArray("earlier file"));
}

void TestCliChoice::usageErrors_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    // The common end of the message; each row puts its option in front, as in "--only needs
    // contact ids separated by commas".
    const QString ids = u"needs contact ids separated by commas"_s;
    // usageErrors() appends the options last, so nothing follows the option that could be taken
    // for its value.
    QTest::newRow("--only without ids") << QStringList{u"--only"_s} << u"--only needs a value"_s;
    QTest::newRow("--exclude without ids") << QStringList{u"--exclude"_s}
                                           << u"--exclude needs a value"_s;
    QTest::newRow("--match without text") << QStringList{u"--match"_s} << u"--match needs a value"_s;
    // One empty piece refuses the whole list; 1 and 2 are not used on their own.
    QTest::newRow("an empty id") << QStringList{u"--only"_s, u"1,,2"_s} << u"--only "_s + ids;
    QTest::newRow("a trailing comma") << QStringList{u"--only"_s, u"1,"_s} << u"--only "_s + ids;
    QTest::newRow("a name for an id") << QStringList{u"--exclude"_s, u"Ann"_s} << u"--exclude "_s + ids;
    // "-1" is taken as the value of --exclude and refused as an id, not reported as an unknown
    // option.
    QTest::newRow("a negative id") << QStringList{u"--exclude"_s, u"-1"_s} << u"--exclude "_s + ids;
    QTest::newRow("a range") << QStringList{u"--only"_s, u"1-3"_s} << u"--only "_s + ids;
    // Contact 2 exists, but one unknown id is enough to refuse the run.
    QTest::newRow("an id no contact has") << QStringList{u"--only"_s, u"2,99"_s}
                                          << u"no contact has id 99"_s;
    // The ids run from 0 to 4, so 5 is the first one past the end.
    QTest::newRow("an id no contact has, excluded") << QStringList{u"--exclude"_s, u"5"_s}
                                                    << u"no contact has id 5"_s;
}

void TestCliChoice::usageErrors()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    // Both commands must refuse the same options with the same words.
    for (const QString &command : {u"labels"_s, u"spreadsheet"_s}) {
        const QString out = m_dir.filePath(command == u"labels" ? u"usage.pdf"_s : u"usage.xlsx"_s);
        QFile::remove(out);
        const Run run = runCli(QStringList{command} + files() + QStringList{u"-o"_s, out} + options,
                               timeoutMs);
        QCOMPARE(run.exitCode, 2);
        // Only the start is compared, so more text may follow; a mismatch prints the whole error
        // output.
        QVERIFY2(run.err.startsWith(u"quillo-cli: "_s + message), qPrintable(run.err));
        // The file was removed before the run, so if it exists now, the refused run created it.
        QVERIFY(!QFile::exists(out));
    }
}

// Sets up a QCoreApplication rather than a GUI one, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliChoice)
#include "tst_cli_choice.moc"
