// SPDX-License-Identifier: MIT
// The designs folder: where it is, design names to file names, listing and sorting, reading,
// writing atomically and moving designs to the Trash. Every test runs with its own XDG data
// folder, so the folder under test is private to it.
#include "designs/DesignLibrary.h"

#include "FileSizeLimit.h"
#include "PrivateHome.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::writeFile;
using TestFiles::readFile;

using namespace Qt::StringLiterals;

namespace {

// Leaves format, version and the repeat setting at SavedDesign's own defaults. Tests that need two
// unequal designs with one name change the label type.
SavedDesign design(const QString &name, const QString &labelType = u"5160"_s)
{
    SavedDesign d;
    d.name = name;
    d.labelType = labelType;
    d.style.layout = u"{Name on Label}\n{Full Address}"_s;
    return d;
}

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Stores `d` under a file name of the test's choosing, not the one url() would give.
void storeAs(const QString &fileName, const SavedDesign &d)
{
    // folder() creates the folder if needed, so this works as the first step of a test. A failed
    // check returns from this helper, not from the calling test.
    QVERIFY(writeFile(DesignLibrary::folder() + u'/' + fileName, d.toJSON()));
}

QString notADesign(const QString &fileName)
{
    return u"\u201C"_s + fileName + u"\u201D isn\u2019t a Quillo design."_s;
}

} // namespace

// The tests call DesignLibrary's functions directly and compare the results with the real folder,
// so the disk is the only state they share. init() resets it, along with the process's working
// directory.
class TestDesignLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void folderIsMadeBelowTheDataFolder();
    void fileNames_data();
    void fileNames();
    void savedDesignsLoadByName_data();
    void savedDesignsLoadByName();

    void namesSortLikeTheFileManager();
    void namesComeFromInsideTheFiles();
    void listingSkipsWhatIsNotADesign();

    void readFailuresNameTheFile_data();
    void readFailuresNameTheFile();
    void failedWriteKeepsTheEarlierFile();
    void writeIntoAMissingFolderFails();

    void removeMovesToTheTrash();
    void removeDeletesWhenThereIsNoTrash();
    void removeOfAMissingDesignDoesNothing();

private:
    QString m_workingDir; // the process's working directory, kept clean by every test
    // Held as a member so that the directory lasts through the whole test. QTemporaryDir deletes
    // it when the next init() replaces it.
    std::unique_ptr<QTemporaryDir> m_cwd;
};

// A failure here makes Qt Test skip the test functions, so nothing is cleared in a home folder
// that isn't private.
void TestDesignLibrary::initTestCase()
{
    QVERIFY2(ModelTest::hasPrivateHome(),
             "These tests empty the designs folder and the Trash: run them through ctest, "
             "which gives them a home folder of their own.");
}

void TestDesignLibrary::init()
{
    // Each test starts with an empty data folder and an empty working directory (where Qt
    // 6.4's Trash used to end up when the data folder was missing).
    ModelTest::clearDesignsAndTrash();
    m_cwd = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cwd->isValid());
    QVERIFY(QDir::setCurrent(m_cwd->path()));
}

void TestDesignLibrary::folderIsMadeBelowTheDataFolder()
{
    // Has to come before the first folder() call, because asking for the folder creates it.
    QVERIFY(!QFileInfo::exists(dataHome() + u"/Quillo"_s));
    const QString folder = DesignLibrary::folder();
    QCOMPARE(folder, dataHome() + u"/Quillo/Designs"_s);
    QVERIFY(QFileInfo(folder).isDir());
    // Made again on every call.
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(DesignLibrary::folder(), folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(DesignLibrary::fileExtension, u"quillo"_s);
}

void TestDesignLibrary::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << u"Holiday"_s << u"Holiday.quillo"_s;
    QTest::newRow("slash and colon") << u"a/b:c"_s << u"a-b-c.quillo"_s;
    // The three slashes become dashes while the dots stay: without separators the name can't lead
    // out of the designs folder.
    QTest::newRow("path-like") << u"../../etc/passwd"_s << u"..-..-etc-passwd.quillo"_s;
    QTest::newRow("spaces kept") << u" Club  list "_s << u" Club  list .quillo"_s;
    QTest::newRow("other characters kept") << u"Caf\u00E9 * ? \\ \" < > |"_s
                                           << u"Caf\u00E9 * ? \\ \" < > |.quillo"_s;
    QTest::newRow("leading dot kept") << u".hidden"_s << u".hidden.quillo"_s;
    QTest::newRow("dots and more kept") << u"..a"_s << u"..a.quillo"_s;
    QTest::newRow("NUL") << u"a"_s + QChar(u'\0') + u"b"_s << u"a-b.quillo"_s;
    // A design without a name still needs a file, so "Untitled" stands in for it. The name inside
    // the file stays empty, as savedDesignsLoadByName() checks with this same row.
    QTest::newRow("empty") << QString() << u"Untitled.quillo"_s;
    // A name that is just "." or ".." has its dots turned into dashes, one for each, whereas dots
    // at the start of a longer name such as "..a" are kept.
    QTest::newRow("one dot") << u"."_s << u"-.quillo"_s;
    QTest::newRow("two dots") << u".."_s << u"--.quillo"_s;
    QTest::newRow("only a slash") << u"/"_s << u"-.quillo"_s;
}

void TestDesignLibrary::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(DesignLibrary::url(name), DesignLibrary::folder() + u'/' + fileName);
}

// Reuses the rows above, so each awkward name is also taken through a full save, load and listing.
void TestDesignLibrary::savedDesignsLoadByName_data()
{
    fileNames_data();
}

void TestDesignLibrary::savedDesignsLoadByName()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);

    SavedDesign d = design(name, u"8662"_s);
    d.repeatOneContact = true;
    // The length is given because the data contains a zero byte: without it the array would end
    // after 8 bytes instead of holding all 10, and the zero byte would go untested.
    d.style.imagePNG = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    const Result<QString> saved = DesignLibrary::save(d);
    // The message may be evaluated even when the check passes, so error() is asked for only if the
    // save failed.
    QVERIFY2(saved, qPrintable(saved ? QString() : saved.error().message));
    QCOMPARE(*saved, DesignLibrary::folder() + u'/' + fileName);
    // Exactly one file, under the expected name. Hidden files are included because the row
    // ".hidden" produces one, and a leftover temporary file would show as well.
    QCOMPARE(QDir(DesignLibrary::folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{fileName});

    const Result<SavedDesign> loaded = DesignLibrary::load(name);
    QVERIFY(loaded);
    QCOMPARE(loaded->name, name); // the name inside, not the file's
    QVERIFY(*loaded == d);
    QCOMPARE(DesignLibrary::names(), QStringList{name});
}

void TestDesignLibrary::namesSortLikeTheFileManager()
{
    for (const QString &name : {u"Label 10"_s, u"label 2"_s, u"Label 1"_s, u"\u00C9t\u00E9"_s,
                                u"Zoo"_s, u"apple"_s})
        QVERIFY(DesignLibrary::save(design(name)));
    // Case is ignored, an accented letter sorts with its base letter and digits compare as
    // numbers: "label 2" comes after "Label 1" and before "Label 10", where plain text order would
    // put 10 before 2.
    QCOMPARE(DesignLibrary::names(), (QStringList{u"apple"_s, u"\u00C9t\u00E9"_s, u"Label 1"_s,
                                                  u"label 2"_s, u"Label 10"_s, u"Zoo"_s}));
}

void TestDesignLibrary::namesComeFromInsideTheFiles()
{
    // A file renamed in the folder keeps its inside name in the list ...
    storeAs(u"Renamed.quillo"_s, design(u"Original"_s));
    // ... and a hidden file is listed like any other.
    storeAs(u".Secret.quillo"_s, design(u"Secret"_s));
    // Two files with the same inside name give the name twice.
    storeAs(u"Twin A.quillo"_s, design(u"Twin"_s));
    // The other label type makes this a different design; the list still doesn't merge the two
    // names.
    storeAs(u"Twin B.quillo"_s, design(u"Twin"_s, u"8662"_s));

    QCOMPARE(DesignLibrary::names(),
             (QStringList{u"Original"_s, u"Secret"_s, u"Twin"_s, u"Twin"_s}));
    // Loading looks for the file named after the design, which is not there.
    const Result<SavedDesign> loaded = DesignLibrary::load(u"Original"_s);
    QVERIFY(!loaded);
    QCOMPARE(loaded.error().message, notADesign(u"Original.quillo"_s));
}

// Puts one valid design among files that each fail for a different reason: extension, broken JSON,
// no content, foreign format or being a folder. Listing passes over them without an error.
void TestDesignLibrary::listingSkipsWhatIsNotADesign()
{
    const QString folder = DesignLibrary::folder();
    QVERIFY(DesignLibrary::save(design(u"Kept"_s)));
    // The extension is compared exactly.
    storeAs(u"Capitals.QUILLO"_s, design(u"Capitals"_s));
    storeAs(u"Other.json"_s, design(u"Other"_s));
    storeAs(u"NoExtension"_s, design(u"No extension"_s));
    QVERIFY(writeFile(folder + u"/Broken.quillo"_s, "{\"format\": \"quillo-design\""));
    QVERIFY(writeFile(folder + u"/Empty.quillo"_s, QByteArray()));
    SavedDesign foreign = design(u"Foreign"_s);
    // Differs from the real format value only in its capitals, so that comparison is exact too.
    foreign.format = u"Quillo-Design"_s;
    storeAs(u"Foreign.quillo"_s, foreign);
    // Folders are not entered, not even one that looks like a design file.
    QVERIFY(QDir(folder).mkpath(u"Nested.quillo"_s));
    QVERIFY(writeFile(folder + u"/Nested.quillo/Inner.quillo"_s, design(u"Inner"_s).toJSON()));

    QCOMPARE(DesignLibrary::names(), QStringList{u"Kept"_s});
}

void TestDesignLibrary::readFailuresNameTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // null: no file at all

    QTest::newRow("missing") << u"Missing.quillo"_s << QByteArray();
    // An empty array made from "" is not null, unlike the one in the row above. The test uses that
    // difference to choose between writing an empty file and writing none.
    QTest::newRow("empty") << u"Empty.quillo"_s << QByteArray("");
    QTest::newRow("not JSON") << u"Text.quillo"_s << QByteArray("Dear Ada,");
    QTest::newRow("JSON array") << u"Array.quillo"_s << QByteArray("[1, 2]");
    // Takes a proper design and swaps the format text, so the format is what makes it unreadable.
    QTest::newRow("other format")
        << u"Other.quillo"_s << design(u"X"_s).toJSON().replace("quillo-design", "label-design");
}

void TestDesignLibrary::readFailuresNameTheFile()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    const QString path = DesignLibrary::folder() + u'/' + fileName;
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    const Result<SavedDesign> read = DesignLibrary::read(path);
    QVERIFY(!read);
    QCOMPARE(read.error().message, notADesign(fileName));
}

void TestDesignLibrary::failedWriteKeepsTheEarlierFile()
{
    QVERIFY(DesignLibrary::save(design(u"Holiday"_s)));
    const QString path = DesignLibrary::url(u"Holiday"_s);
    const QByteArray before = readFile(path);

    SavedDesign bigger = design(u"Holiday"_s, u"8662"_s);
    // The picture alone is 4 times the 1024 bytes allowed below, so the save has to break off. The
    // new label type would also show if the old file had been replaced.
    bigger.style.imagePNG = QByteArray(4096, 'x');
    {
        FileSizeLimit limit(1024);
        // Without a working limit the save would succeed, and the test would fail for a misleading
        // reason.
        QVERIFY(limit.isActive());
        const Result<QString> saved = DesignLibrary::save(bigger);
        QVERIFY(!saved);
        QVERIFY(!saved.error().message.isEmpty());
    }
    QCOMPARE(readFile(path), before);
    // No temporary file is left behind either.
    QCOMPARE(QDir(DesignLibrary::folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"Holiday.quillo"_s});
}

// Unlike folder(), write() doesn't create the directory of the path it is given; it returns an
// error with a message.
void TestDesignLibrary::writeIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    const Result<std::monostate> written =
        DesignLibrary::write(design(u"X"_s), dir.filePath(u"missing/X.quillo"_s));
    QVERIFY(!written);
    QVERIFY(!written.error().message.isEmpty());
}

void TestDesignLibrary::removeMovesToTheTrash()
{
    QVERIFY(DesignLibrary::save(design(u"a/b"_s)));
    QVERIFY(DesignLibrary::save(design(u"Kept"_s)));
    // remove() takes the design's name and finds the file as url() does, so "a/b" has to move
    // a-b.quillo.
    DesignLibrary::remove(u"a/b"_s);

    QVERIFY(!QFileInfo::exists(DesignLibrary::url(u"a/b"_s)));
    QCOMPARE(DesignLibrary::names(), QStringList{u"Kept"_s});
    const QString trash = dataHome() + u"/Trash"_s;
    QVERIFY(QFileInfo(trash + u"/files/a-b.quillo"_s).isFile());
    // The desktop Trash on Linux pairs each file with a .trashinfo record, which file managers use
    // to restore it. Both have to exist.
    QVERIFY(QFileInfo(trash + u"/info/a-b.quillo.trashinfo"_s).isFile());
    QVERIFY(DesignLibrary::read(trash + u"/files/a-b.quillo"_s));
    // Nothing may end up in the working directory, which init() left empty for this check.
    QCOMPARE(QDir(m_cwd->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void TestDesignLibrary::removeDeletesWhenThereIsNoTrash()
{
    QVERIFY(DesignLibrary::save(design(u"Holiday"_s)));
    // A plain file where the Trash folder would go: nothing can be moved there.
    QVERIFY(writeFile(dataHome() + u"/Trash"_s, "not a folder"));
    DesignLibrary::remove(u"Holiday"_s);
    // When moving to the Trash isn't possible the file is deleted for good, so a removed design
    // doesn't come back in the list.
    QVERIFY(!QFileInfo::exists(DesignLibrary::url(u"Holiday"_s)));
    QCOMPARE(DesignLibrary::names(), QStringList());
    QCOMPARE(readFile(dataHome() + u"/Trash"_s), QByteArray("not a folder"));
    QCOMPARE(QDir(m_cwd->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void TestDesignLibrary::removeOfAMissingDesignDoesNothing()
{
    QVERIFY(DesignLibrary::save(design(u"Kept"_s)));
    DesignLibrary::remove(u"Gone"_s);
    QCOMPARE(DesignLibrary::names(), QStringList{u"Kept"_s});
    // Not even an empty Trash folder appears, so a missing design is left alone before the Trash
    // comes into play.
    QVERIFY(!QFileInfo::exists(dataHome() + u"/Trash"_s));
}

QTEST_GUILESS_MAIN(TestDesignLibrary)
#include "tst_designlibrary.moc"
