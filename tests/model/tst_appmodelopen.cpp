// SPDX-License-Identifier: MIT
// Opening files through the model: sorting them by kind, the background load and its
// messages, and overlapping loads, where the most recently started one wins.
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives AppModel::open() with small vCard, CSV and design files written to a temporary directory,
// then checks the loaded file, the messages and the signals. makeModel() gives the model a loader
// that first waits for the gate of any path registered with slowFile() and then calls
// ContactLoader::load(). A test that needs a slow load registers the path, opens it, and later
// calls release(), which writes the file and opens its gate. The gates are shared between the test
// thread and the workers under a mutex, and cleanup() opens whatever is left before it waits for
// the workers.
const QByteArray adaCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Byron;Ada;;;\r\nFN:Ada Byron\r\n"
                           "ADR;TYPE=HOME:;;1 Main St;Springfield;IL;62701;\r\nEND:VCARD\r\n";
// Ada at her second address: another contact, not a duplicate of the first.
const QByteArray adaElsewhereCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Byron;Ada;;;\r\n"
                                    "FN:Ada Byron\r\nADR;TYPE=HOME:;;9 Lake Rd;Springfield;IL;"
                                    "62704;\r\nEND:VCARD\r\n";
// Has no ADR line, so Aaron is loaded but gets no label. Put in front of Ada's card, he makes the
// first record and the first addressed record two different ones.
const QByteArray noAddressCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Able;Aaron;;;\r\n"
                                 "FN:Aaron Able\r\nEND:VCARD\r\n";
// Two people with an address; tests that load it alone expect two records.
const QByteArray listCSV = "First Name,Last Name,Street Address,City,State / Province,"
                           "ZIP / Postal Code\r\nCarl,Dunn,2 Oak St,Boston,MA,02134\r\n"
                           "Zoe,Zeller,3 Pine St,Boston,MA,02135\r\n";

// Keeps the order of the records, so comparing the result checks their order as well as their
// names.
QStringList displayNames(const LoadedFile &file)
{
    QStringList names;
    for (const ContactRecord &record : file.records)
        names.append(record.displayName());
    return names;
}

// Waits until no worker runs and every finished load has been delivered.
void settleWorkers()
{
    // QTRY_VERIFY runs the event loop while it polls. If it times out it returns from this helper
    // alone, and the calling test goes on.
    QTRY_VERIFY(QThreadPool::globalInstance()->activeThreadCount() == 0);
    // A worker that has returned may have left its result queued for the main thread, so an idle
    // pool is not enough. The second pass covers events that the handling of the first ones queues
    // in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots as test functions, with init() before and cleanup() after each
// run; a slot ending in _data supplies the rows for the one it is named after.
class TestAppModelOpen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusesFilesItCannotRead_data();
    void refusesFilesItCannotRead();
    void loadsContactFilesTogether();
    void passesOverOtherFilesSilently();
    void importsDesignFilesFirst();
    void designFileAloneLeavesContactsAlone();
    void failedLoadKeepsEarlierContacts();
    void successfulLoadClearsSavedFile();
    void repeatsTheFirstAddressedRecord();
    void newestLoadWinsOverSlowerOlderLoad();
    void olderLoadEndingFirstIsDropped();
    void chooseFilesOffersContactFiles();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // A file whose load waits until release() writes `bytes` into it.
    QString slowFile(const QString &name);
    void release(const QString &path, const QByteArray &bytes);
    std::unique_ptr<AppModel> makeModel();

    // Replaced in init(), which also removes the previous directory, so neither fixtures nor
    // settings.ini pass from one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The slow files and what holds their loads back; shared with the workers, which may
    // outlive a failed test for a moment.
    struct Gates
    {
        // Guards the table and is held just for lookups and changes, not while a load waits at its
        // gate; otherwise release() could not get in to open it.
        QMutex mutex;
        // Keyed by the full path as it is handed to open(). The shared pointer lets a worker go on
        // using its semaphore after the entry has been taken out.
        QHash<QString, std::shared_ptr<QSemaphore>> waiting;
    };
    std::shared_ptr<Gates> m_gates = std::make_shared<Gates>();
};

void TestAppModelOpen::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestAppModelOpen::cleanup()
{
    // A failed test must not leave a load waiting forever.
    {
        const QMutexLocker lock(&m_gates->mutex);
        // One permit per gate is enough, however many loads wait there, because a load that gets
        // through hands the permit on.
        for (const auto &gate : std::as_const(m_gates->waiting))
            gate->release();
        m_gates->waiting.clear();
    }
    // Comes after the lock's scope has ended: a load that is just starting needs the mutex to look
    // for its gate, and waiting for it with the mutex held would run into the timeout.
    settleWorkers();
}

// Returns the full path. A failed write ends the whole run through qFatal(), since QVERIFY's bare
// return does not compile in a function that returns a value.
QString TestAppModelOpen::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    if (!TestFiles::writeFile(path, bytes))
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// Call it before open(), because a load looks for its gate when it starts. The new semaphore has
// no permits, so the load blocks; the file itself is not created until release().
QString TestAppModelOpen::slowFile(const QString &name)
{
    const QString path = m_dir->filePath(name);
    const QMutexLocker lock(&m_gates->mutex);
    m_gates->waiting.insert(path, std::make_shared<QSemaphore>());
    return path;
}

void TestAppModelOpen::release(const QString &path, const QByteArray &bytes)
{
    // The bytes must be on disk before the gate opens, or the load could read a file that is
    // missing or half written.
    write(QFileInfo(path).fileName(), bytes);
    const QMutexLocker lock(&m_gates->mutex);
    // Taking the entry out lets later loads of the path run without waiting, and keeps cleanup()
    // from releasing it a second time. A path without a gate gives null and is passed over.
    if (const std::shared_ptr<QSemaphore> gate = m_gates->waiting.take(path))
        gate->release();
}

std::unique_ptr<AppModel> TestAppModelOpen::makeModel()
{
    // The settings live in the test's own directory, so the user's settings are neither read nor
    // changed.
    AppModel::Options options{m_dir->filePath(u"settings.ini"_s), u"US"_s};
    // Loads of a slow file wait for its release; every other load runs at once.
    options.loadContacts = [gates = m_gates](const QStringList &paths, const QString &region) {
        // Runs wherever the model runs its loader, so it works on its captured copy of the gates
        // pointer and does not touch the test object.
        for (const QString &path : paths) {
            std::shared_ptr<QSemaphore> gate;
            {
                // The lock covers the lookup alone; the copied pointer keeps the semaphore alive
                // during the wait below.
                const QMutexLocker lock(&gates->mutex);
                gate = gates->waiting.value(path);
            }
            if (gate) {
                gate->acquire();
                gate->release(); // for any other load of the same file
            }
        }
        return ContactLoader::load(paths, region);
    };
    return std::make_unique<AppModel>(options);
}

void TestAppModelOpen::refusesFilesItCannotRead_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::newRow("a photo") << QStringList{u"Photo.jpg"_s}
                             << u"\u201CPhoto.jpg\u201D can\u2019t be opened. Drop a .vcf, .xlsx "
                                "or .csv file."_s;
    QTest::newRow("the first of several is named")
        << QStringList{u"Report.pdf"_s, u"Photo.jpg"_s}
        << u"\u201CReport.pdf\u201D can\u2019t be opened. Drop a .vcf, .xlsx or .csv file."_s;
    QTest::newRow("nothing at all")
        << QStringList{}
        << u"\u201CThat file\u201D can\u2019t be opened. Drop a .vcf, .xlsx or .csv file."_s;
    // The name has 200 + 4 = 204 characters. The message keeps the first 50 and the last 29, which
    // are 25 x's and ".jpg", with an ellipsis between them: 80 in all.
    QTest::newRow("a long name is shortened")
        << QStringList{QString(200, u'x') + u".jpg"_s}
        << u"\u201C"_s + QString(50, u'x') + u"\u2026"_s + QString(25, u'x')
               + u".jpg\u201D can\u2019t be opened. Drop a .vcf, .xlsx or .csv file."_s;
}

void TestAppModelOpen::refusesFilesItCannotRead()
{
    QFETCH(QStringList, names);
    const auto model = makeModel();
    QStringList paths;
    // The files do exist, so the message cannot come from a missing one.
    for (const QString &name : std::as_const(names))
        paths.append(write(name, "not contacts"));
    QSignalSpy loadingSpy(model.get(), &AppModel::loadingChanged);

    model->open(paths);
    // Read right after open() without waiting: the refusal is immediate, and no load is started
    // for it.
    QTEST(model->errorMessage().value_or(QString()), "message");
    QCOMPARE(loadingSpy.count(), 0);
    QVERIFY(!model->file());
}

void TestAppModelOpen::loadsContactFilesTogether()
{
    const auto model = makeModel();
    const QString vcf = write(u"Contacts.vcf"_s, adaCard);
    // The upper-case extension checks that files are sorted by kind whatever the case of their
    // suffix.
    const QString csv = write(u"List.CSV"_s, listCSV);

    model->open({vcf, csv});
    QVERIFY(model->isLoading());
    QVERIFY(!model->file()); // applied later, on the main thread
    QTRY_VERIFY(!model->isLoading());
    QVERIFY(model->file());
    QCOMPARE(model->file()->sources, (QStringList{vcf, csv}));
    QCOMPARE(model->file()->title(), u"2 files"_s);
    QCOMPARE(displayNames(*model->file()),
             (QStringList{u"Ada Byron"_s, u"Carl Dunn"_s, u"Zoe Zeller"_s}));
    QVERIFY(!model->errorMessage());
    // The preview has its own wait, as it may arrive after loading has ended.
    QTRY_VERIFY(model->previewPDF());
    QCOMPARE(model->previewSummary(), u"3 labels \u00B7 1 sheet"_s);
}

void TestAppModelOpen::passesOverOtherFilesSilently()
{
    const auto model = makeModel();
    // Unlike in refusesFilesItCannotRead(), there is a contact file among those given, so the PDF
    // raises no message.
    model->open({write(u"Scan.pdf"_s, "%PDF-1.4"), write(u"List.csv"_s, listCSV)});
    QTRY_VERIFY(!model->isLoading());
    QVERIFY(model->file());
    QCOMPARE(model->file()->records.size(), 2);
    QVERIFY(!model->errorMessage());
}

void TestAppModelOpen::importsDesignFilesFirst()
{
    const auto model = makeModel();
    // A design file that is no design: its message comes at once, and the contacts handed
    // over with it are loaded all the same.
    const QString design = write(u"Broken.quillo"_s, "{}");
    // The design comes second in the list, yet its message is there as soon as open() returns.
    model->open({write(u"List.csv"_s, listCSV), design});
    QCOMPARE(model->errorMessage(), u"\u201CBroken.quillo\u201D isn\u2019t a Quillo design."_s);
    QVERIFY(model->isLoading());
    QTRY_VERIFY(!model->isLoading());
    QVERIFY(model->file());
    QCOMPARE(model->file()->records.size(), 2);
}

void TestAppModelOpen::designFileAloneLeavesContactsAlone()
{
    const auto model = makeModel();
    model->open({write(u"List.csv"_s, listCSV)});
    QTRY_VERIFY(!model->isLoading());

    SavedDesign design;
    design.name = u"Holiday"_s;
    design.labelType = u"5160"_s;
    // Both spies start after the CSV has loaded, so they count just what the design file causes.
    QSignalSpy loadingSpy(model.get(), &AppModel::loadingChanged);
    QSignalSpy fileSpy(model.get(), &AppModel::fileChanged);
    model->open({write(u"Holiday.quillo"_s, design.toJSON())});
    QCOMPARE(loadingSpy.count(), 0);
    QCOMPARE(fileSpy.count(), 0);
    QVERIFY(!model->errorMessage());
    QCOMPARE(model->file()->records.size(), 2);
}

void TestAppModelOpen::failedLoadKeepsEarlierContacts()
{
    const auto model = makeModel();
    model->open({write(u"List.csv"_s, listCSV)});
    QTRY_VERIFY(!model->isLoading());
    // The preview must have settled before its bytes are copied, or the comparison further down
    // would have nothing firm to go by.
    QTRY_VERIFY(!model->isPreviewPending());
    // Set after the first load, because a successful load clears it.
    model->setSaved(m_dir->filePath(u"List.xlsx"_s));
    const QByteArray preview = *model->previewPDF();
    const std::optional<qint64> repeated = model->repeatContactID();
    QSignalSpy fileSpy(model.get(), &AppModel::fileChanged);

    model->open({write(u"Broken.vcf"_s, "this is no vCard")});
    QTRY_VERIFY(!model->isLoading());
    QCOMPARE(model->errorMessage(),
             u"\u201CBroken.vcf\u201D doesn\u2019t look like a valid vCard file."_s);
    QCOMPARE(fileSpy.count(), 0);
    QCOMPARE(model->file()->records.size(), 2);
    QCOMPARE(model->saved(), m_dir->filePath(u"List.xlsx"_s));
    QCOMPARE(model->repeatContactID(), repeated);
    QCOMPARE(*model->previewPDF(), preview);
    QVERIFY(!model->isPreviewPending());

    // A file with no contacts at all is a failed load too.
    model->open({write(u"Empty.vcf"_s, "")});
    QTRY_VERIFY(!model->isLoading());
    QCOMPARE(model->errorMessage(), u"No contacts were found in that file."_s);
    QCOMPARE(model->file()->records.size(), 2);
}

void TestAppModelOpen::successfulLoadClearsSavedFile()
{
    const auto model = makeModel();
    model->setSaved(m_dir->filePath(u"Earlier.pdf"_s));
    model->setErrorMessage(u"An earlier message."_s);
    model->open({write(u"Contacts.vcf"_s, adaCard)});
    QTRY_VERIFY(!model->isLoading());
    QVERIFY(!model->saved());
    // Only the user dismisses a message.
    QCOMPARE(model->errorMessage(), u"An earlier message."_s);
}

void TestAppModelOpen::repeatsTheFirstAddressedRecord()
{
    const auto model = makeModel();
    model->open({write(u"Mixed.vcf"_s, noAddressCard + adaCard)});
    QTRY_VERIFY(!model->isLoading());
    QCOMPARE(displayNames(*model->file()), (QStringList{u"Aaron Able"_s, u"Ada Byron"_s}));
    // Aaron has id 0 and Ada id 1, so the first record with an address is 1.
    QCOMPARE(model->repeatContactID(), std::optional<qint64>(1));

    // The same first id after a new load: the preview is still rendered for the new records.
    QTRY_VERIFY(!model->isPreviewPending());
    // Started once the first preview has settled, so the count of 1 below belongs to the second
    // load alone.
    QSignalSpy previewSpy(model.get(), &AppModel::previewPDFChanged);
    model->open({write(u"Again.vcf"_s, noAddressCard + adaCard + adaElsewhereCard)});
    QTRY_VERIFY(!model->isLoading());
    QCOMPARE(model->repeatContactID(), std::optional<qint64>(1));
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(previewSpy.count(), 1);
    // Three records, of which Aaron has no address: two labels.
    QCOMPARE(model->previewSummary(), u"2 labels \u00B7 1 sheet"_s);

    model->open({write(u"Nobody.vcf"_s, noAddressCard)});
    QTRY_VERIFY(!model->isLoading());
    QCOMPARE(model->repeatContactID(), std::nullopt);
    QVERIFY(!model->previewPDF());
}

void TestAppModelOpen::newestLoadWinsOverSlowerOlderLoad()
{
    const auto model = makeModel();
    const QString slow = slowFile(u"Slow.vcf"_s);
    model->open({slow});
    model->open({write(u"List.csv"_s, listCSV)});

    // The newer load ends first and is applied; loading is over although the older load
    // still runs.
    QTRY_VERIFY(!model->isLoading());
    QVERIFY(model->file());
    QCOMPARE(model->file()->sources.constFirst(), m_dir->filePath(u"List.csv"_s));

    // Started after the newer load was applied; any signal from here on would come from the older
    // one.
    QSignalSpy fileSpy(model.get(), &AppModel::fileChanged);
    QSignalSpy loadingSpy(model.get(), &AppModel::loadingChanged);
    release(slow, adaCard);
    // Without this wait the counts would be read before the older load had a chance to deliver
    // anything.
    settleWorkers();
    QCOMPARE(fileSpy.count(), 0);
    QCOMPARE(loadingSpy.count(), 0);
    QCOMPARE(model->file()->sources.constFirst(), m_dir->filePath(u"List.csv"_s));
    QVERIFY(!model->errorMessage());
}

void TestAppModelOpen::olderLoadEndingFirstIsDropped()
{
    const auto model = makeModel();
    // The older load fails quickly; neither its message nor its end reach the model.
    model->open({write(u"Broken.vcf"_s, "this is no vCard")});
    const QString slow = slowFile(u"Slow.vcf"_s);
    model->open({slow});
    // settleWorkers() is no use here, since the slow load keeps a worker busy until its release. A
    // fixed wait gives the broken file time to fail and be delivered.
    QTest::qWait(200);
    QCoreApplication::processEvents();
    QVERIFY(model->isLoading());
    QVERIFY(!model->file());
    QVERIFY(!model->errorMessage());

    release(slow, adaCard);
    QTRY_VERIFY(!model->isLoading());
    QVERIFY(model->file());
    QCOMPARE(model->file()->sources, QStringList{slow});
    QVERIFY(!model->errorMessage());
}

void TestAppModelOpen::chooseFilesOffersContactFiles()
{
    const auto model = makeModel();
    FakeDialogService dialogs;
    model->setDialogService(&dialogs);
    const QString vcf = write(u"Contacts.vcf"_s, adaCard);
    const QString csv = write(u"List.csv"_s, listCSV);
    // Answers are used in order: an empty list stands for a cancelled dialog, then two files are
    // picked.
    dialogs.openAnswers = {{}, {csv, vcf}};

    model->chooseFiles(); // cancelled
    QVERIFY(!model->isLoading());
    model->chooseFiles();
    QVERIFY(model->isLoading());
    QTRY_VERIFY(!model->isLoading());
    // The files keep the order in which the dialog returned them.
    QCOMPARE(model->file()->sources, (QStringList{csv, vcf}));

    QCOMPARE(dialogs.openRequests.size(), 2);
    const OpenDialogRequest &request = dialogs.openRequests.first();
    QCOMPARE(request.types, (QList<FileType>{FileType::VCard, FileType::CommaSeparated,
                                             FileType::TabSeparated, FileType::Workbook}));
    QVERIFY(request.multipleFiles);
    QCOMPARE(request.prompt, u"Open"_s);
    QCOMPARE(dialogs.unscripted, 0);
}

QTEST_MAIN(TestAppModelOpen)
#include "tst_appmodelopen.moc"
