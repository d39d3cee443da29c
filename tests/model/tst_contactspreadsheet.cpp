// SPDX-License-Identifier: MIT
// The contact spreadsheet: which records become rows, and the model's save command with its
// atomic write step, including writes that fail.
#include "export/ContactSpreadsheet.h"
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"
#include "contacts/XLSXReader.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using ModelTest::person;

namespace {

// Carl has no address, which makes him the record that the include option decides on. The postal
// codes start with zeros, which would be lost if a cell were stored as a number.
QList<ContactRecord> mixedRecords()
{
    return {person(0, u"Ada"_s, u"Byron"_s, u"1 Main St"_s, u"Springfield"_s, u"01234"_s),
            person(1, u"Carl"_s, u"Dunn"_s),
            person(2, u"Eve"_s, u"Fox"_s, u"7 Elm St"_s, u"Shelbyville"_s, u"00501"_s)};
}

Table readBack(const QByteArray &bytes)
{
    const Result<Table> table = XLSXReader::firstSheet(bytes, u"Contacts.xlsx"_s);
    // The helper must return a table, so it cannot use QVERIFY, which returns without a value.
    // qFatal ends the program with the reader's own message instead.
    if (!table)
        qFatal("the workbook does not read back: %s", qPrintable(table.error().message));
    return *table;
}

QStringList firstNames(const Table &table)
{
    QStringList names;
    // Row 0 holds the headings and column 2 the first name. A table with only headings gives an
    // empty list.
    for (qsizetype r = 1; r < table.size(); ++r)
        names.append(table.at(r).value(2));
    return names;
}

// Lowers the largest file this process may write, so that writing a bigger file fails
// part-way (as on a full disk), and restores the limit when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error that the save code can handle.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. A process may raise that again up to the hard limit,
        // which is what lets the destructor restore it.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit a second time, perhaps while the other object still needs it
    // lowered.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

class TestContactSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void keepsRecordsWithAddress_data();
    void keepsRecordsWithAddress();
    void columnWidthsFollowTheHeadings();

    void saveAsksForTheLocation();
    void saveWithoutContactsOrWhenCancelledDoesNothing();
    void saveReadsTheChoiceAtSaveTime();
    void failedWriteKeepsEarlierFileAndSaved_data();
    void failedWriteKeepsEarlierFileAndSaved();

private:
    std::unique_ptr<AppModel> makeModel();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Models get a pointer to this member, so it must outlive them. Each test keeps its model in a
    // local variable, which is gone before the fixture is.
    FakeDialogService m_dialogs;
};

void TestContactSpreadsheet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A new value clears the scripted answers and recorded requests of the previous test, so the
    // request counts start from zero.
    m_dialogs = FakeDialogService();
}

std::unique_ptr<AppModel> TestContactSpreadsheet::makeModel()
{
    auto model = std::make_unique<AppModel>(
        AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
    model->setDialogService(&m_dialogs);
    return model;
}

void TestContactSpreadsheet::keepsRecordsWithAddress_data()
{
    QTest::addColumn<QList<ContactRecord>>("records");
    QTest::addColumn<bool>("includeWithoutAddress");
    QTest::addColumn<QStringList>("expectedFirstNames");

    QTest::newRow("without address left out")
        << mixedRecords() << false << QStringList{u"Ada"_s, u"Eve"_s};
    QTest::newRow("without address included")
        << mixedRecords() << true << QStringList{u"Ada"_s, u"Carl"_s, u"Eve"_s};
    // Leaving everyone out still gives a readable workbook with its heading row, not an empty
    // result.
    QTest::newRow("everyone left out: the heading row alone")
        << QList<ContactRecord>{person(0, u"Carl"_s, u"Dunn"_s)} << false << QStringList{};
    QTest::newRow("no records") << QList<ContactRecord>{} << true << QStringList{};
}

void TestContactSpreadsheet::keepsRecordsWithAddress()
{
    QFETCH(QList<ContactRecord>, records);
    QFETCH(bool, includeWithoutAddress);

    const Table table = readBack(ContactSpreadsheet::make(records, includeWithoutAddress));
    QVERIFY(!table.isEmpty());
    QCOMPARE(table.first(), ContactRecord::headings());
    // QTEST returns on a mismatch, so past this line every name in the table is known to come from
    // the records. The lookup below relies on that when it dereferences the result of find_if.
    QTEST(firstNames(table), "expectedFirstNames");
    for (qsizetype r = 1; r < table.size(); ++r) {
        const QString firstName = table.at(r).value(2);
        const ContactRecord &record = *std::find_if(
            records.cbegin(), records.cend(),
            [&](const ContactRecord &candidate) { return candidate.value(2) == firstName; });
        // Every column as the record has it: leading zeros and line breaks kept.
        for (qsizetype c = 0; c < ContactRecord::columnCount; ++c)
            QCOMPARE(table.at(r).value(c), record.value(c));
    }
}

void TestContactSpreadsheet::columnWidthsFollowTheHeadings()
{
    const QList<double> &widths = ContactSpreadsheet::columnWidths();
    // The size is checked first because at() asserts on an index out of range.
    QCOMPARE(widths.size(), ContactRecord::columnCount);
    QCOMPARE(widths.at(0), 26.0);                              // Name on Label
    QCOMPARE(widths.at(7), 28.0);                              // Street Address
    QCOMPARE(widths.at(ContactRecord::fullAddressColumn), 34.0); // Full Address
    QCOMPARE(widths.at(17), 12.0);                             // Address Type
}

void TestContactSpreadsheet::saveAsksForTheLocation()
{
    const auto model = makeModel();
    const QString folder = m_dir->filePath(u"letters"_s);
    // With two files loaded, the first decides the proposal: its folder is where the dialog opens,
    // and Family.vcf becomes Family.xlsx. Club.csv lies in another folder to show that it has no
    // say.
    model->setFile(LoadedFile{{folder + u"/Family.vcf"_s, m_dir->filePath(u"Club.csv"_s)},
                              mixedRecords()});
    const QString target = m_dir->filePath(u"Out.xlsx"_s);
    m_dialogs.saveAnswers = {SaveDialogResult{target, FileType::Workbook}};
    QSignalSpy savedSpy(model.get(), &AppModel::savedChanged);

    model->saveSpreadsheet();
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    const SaveDialogRequest &request = m_dialogs.saveRequests.first();
    QCOMPARE(request.title, u"Save Spreadsheet"_s);
    QCOMPARE(request.types, QList<FileType>{FileType::Workbook});
    QCOMPARE(request.directory, folder);
    QCOMPARE(request.proposedName, u"Family.xlsx"_s);
    QVERIFY(request.canCreateFolders);

    QCOMPARE(model->saved(), target);
    QCOMPARE(savedSpy.count(), 1);
    QVERIFY(!model->errorMessage());
    // Carl is missing because contacts without an address are left out unless the option is set.
    QCOMPARE(firstNames(readBack(TestFiles::readFile(target))), (QStringList{u"Ada"_s, u"Eve"_s}));
}

void TestContactSpreadsheet::saveWithoutContactsOrWhenCancelledDoesNothing()
{
    const auto model = makeModel();
    model->saveSpreadsheet();
    // Without a file the command stops before the dialog, so the user is never asked for a place
    // to save nothing.
    QCOMPARE(m_dialogs.saveRequests.size(), 0);

    model->setFile(ModelTest::loaded(mixedRecords()));
    model->setSaved(u"/tmp/Earlier.xlsx"_s);
    model->saveSpreadsheet(); // nothing scripted: cancelled
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QCOMPARE(model->saved(), u"/tmp/Earlier.xlsx"_s);
    QVERIFY(!model->errorMessage());
}

void TestContactSpreadsheet::saveReadsTheChoiceAtSaveTime()
{
    const auto model = makeModel();
    model->setFile(ModelTest::loaded(mixedRecords()));
    // The option changes after the file is loaded, so a row list fixed at load time would miss
    // Carl.
    model->setIncludeWithoutAddress(true);
    const QString target = m_dir->filePath(u"All.xlsx"_s);
    m_dialogs.saveAnswers = {SaveDialogResult{target, FileType::Workbook}};
    model->saveSpreadsheet();
    QCOMPARE(firstNames(readBack(TestFiles::readFile(target))),
             (QStringList{u"Ada"_s, u"Carl"_s, u"Eve"_s}));
}

void TestContactSpreadsheet::failedWriteKeepsEarlierFileAndSaved_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("limitFileSize");
    // The "gone" folder is never created, so the save fails before any data is written. The other
    // row has a folder and an earlier file, and fails once the data passes the limit.
    QTest::newRow("folder gone") << u"gone/Family.xlsx"_s << false;
    QTest::newRow("disk full part-way") << u"out/Family.xlsx"_s << true;
}

void TestContactSpreadsheet::failedWriteKeepsEarlierFileAndSaved()
{
    QFETCH(QString, fileName);
    QFETCH(bool, limitFileSize);

    const auto model = makeModel();
    model->setFile(ModelTest::loaded(mixedRecords()));
    model->setSaved(m_dir->filePath(u"Earlier.pdf"_s));
    const QString target = m_dir->filePath(fileName);
    const QByteArray earlier = "the earlier file, shorter than any workbook";
    if (limitFileSize) {
        QVERIFY(QDir(m_dir->path()).mkpath(u"out"_s));
        // The earlier file is written before the limit applies. Its differing content shows
        // whether the failed save touched the target.
        QVERIFY(TestFiles::writeFile(target, earlier));
    }
    m_dialogs.saveAnswers = {SaveDialogResult{target, FileType::Workbook}};
    QSignalSpy savedSpy(model.get(), &AppModel::savedChanged);

    {
        // The optional sets the limit for one data row only, and the block lifts it again before
        // the checks, so it affects nothing but the save.
        std::optional<FileSizeLimit> limit;
        if (limitFileSize)
            limit.emplace(512);
        model->saveSpreadsheet();
    }

    QCOMPARE(model->errorMessage(),
             u"Couldn\u2019t save \u201C"_s + fileName.section(u'/', -1) + u"\u201D."_s);
    // A failed save must leave the last saved path as it was and announce no change, since the
    // earlier document is still the latest one.
    QCOMPARE(model->saved(), m_dir->filePath(u"Earlier.pdf"_s));
    QCOMPARE(savedSpy.count(), 0);
    if (limitFileSize) {
        // The old bytes survive only if new data is written elsewhere and takes the target's place
        // after it is complete. Writing straight into the target would have cut the file first.
        QCOMPARE(TestFiles::readFile(target), earlier);
        // No temporary file is left beside it.
        QCOMPARE(QDir(m_dir->filePath(u"out"_s)).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"Family.xlsx"_s}));
    }
}

QTEST_MAIN(TestContactSpreadsheet)
#include "tst_contactspreadsheet.moc"
