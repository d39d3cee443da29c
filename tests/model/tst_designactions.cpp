// SPDX-License-Identifier: MIT
// The model's design actions, driven through a scripted dialog service: the snapshot of the
// live settings, the edited state and menu title, saving, loading, applying, reverting,
// deleting, importing (with "Name 2" renaming) and exporting, and the current design that
// start-up restores.
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "FileSizeLimit.h"
#include "ModelTestSupport.h"
#include "PrivateHome.h"
#include "TestFiles.h"
#include "designs/DesignLibrary.h"
#include "model/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

// On Linux this is the XDG data folder. Both the designs (Quillo/Designs) and the Trash sit below
// it, which is why the tests need a private home. It is looked up on each call, not cached.
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The exact error text expected when a file can't be read as a design. It takes the bare file
// name: the message is compared whole, so a path in it would fail the test.
QString notADesign(const QString &fileName)
{
    return u"\u201C"_s + fileName + u"\u201D isn\u2019t a Quillo design."_s;
}

// The defaults are chosen to differ from a fresh model, which starts on template 5160: applying
// such a design visibly moves the template to 8662. Format and version keep the values SavedDesign
// starts with. Import tests pass another font to get a design with the same name that is not
// equal.
SavedDesign design(const QString &name, const QString &labelType = u"8662"_s,
                   const QString &font = u"DejaVu Serif"_s)
{
    SavedDesign d;
    d.name = name;
    d.labelType = labelType;
    d.repeatOneContact = false;
    d.style.fontFamily = font;
    d.style.boldFirstLine = true;
    d.style.alignment = LabelStyle::Alignment::Center;
    d.style.layout = u"{First Name} {Last Name}\n{Full Address}"_s;
    return d;
}

// The designs folder made unusable: a plain file where the folder belongs.
void blockDesignsFolder()
{
    // Deletes the stored designs too, so call it after whatever the test needs from them. The last
    // check calls folder() once more, to prove that it can't put a directory back in place of the
    // file. A failing QVERIFY here returns from this helper only; the calling test carries on.
    const QString folder = dataHome() + u"/Quillo/Designs"_s;
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(writeFile(folder, "in the way"));
    QVERIFY(QFileInfo(DesignLibrary::folder()).isFile());
}

} // namespace

// Each test builds its own AppModel as a local variable, while the settings folder and the dialog
// fake belong to the fixture and are replaced by init(). A test that needs stored designs or
// settings at start-up writes them before calling makeModel(); dialog answers go into the fake
// before the action that asks for them.
class TestDesignActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void snapshotTakesTheLiveSettings();
    void titleFollowsEdits();

    void saveTrimsTheName();
    void saveWithABlankNameDoesNothing_data();
    void saveWithABlankNameDoesNothing();
    void savingAgainReplacesTheFile();
    void failedSaveChangesNothing();

    void loadAppliesTheDesign();
    void loadOfAVanishedDesignRefreshesTheList_data();
    void loadOfAVanishedDesignRefreshesTheList();
    void applyKeepsAnUnknownTemplate();
    void revertAppliesTheCurrentDesignAgain();
    void deleteMovesTheFileToTheTrash();

    void import_data();
    void import();
    void importOfANonDesignChangesNothing();
    void importNeverOverwritesAnotherDesign();
    void failedImportWriteChangesNothing();
    void importKeepsTheStoredVersion();
    void importWithPanel();

    void exportWritesTheLiveSettings_data();
    void exportWritesTheLiveSettings();
    void exportCancelled();
    void failedExport();

    void startUpRestoresTheCurrentDesign();
    void startUpForgetsAVanishedDesign();

private:
    std::unique_ptr<AppModel> makeModel();
    // Valid only after init() has created m_dir. Tests also open this path with a QSettings of
    // their own, to prepare or inspect what the model stores.
    QString settingsPath() const { return m_dir->filePath(u"settings.ini"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // The model is given a plain pointer to this object, so it has to outlive the models. It does,
    // since those are locals of the test functions.
    FakeDialogService m_dialogs;
};

// Qt Test runs none of the test functions when initTestCase() fails, so this check keeps init()
// from emptying a real user's designs and Trash.
void TestDesignActions::initTestCase()
{
    QVERIFY2(ModelTest::hasPrivateHome(),
             "These tests empty the designs folder and the Trash: run them through ctest, "
             "which gives them a home folder of their own.");
}

// Runs before each test function and each data row, so rows can't see one another's designs,
// settings or dialog requests.
void TestDesignActions::init()
{
    ModelTest::clearDesignsAndTrash();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Assigning a fresh fake drops leftover answers and recorded requests and restarts the
    // unscripted count, which lets tests compare these with exact numbers.
    m_dialogs = FakeDialogService();
}

// The designs list and the current design are taken up while the model is constructed, so the
// state of the disk at this call matters. The dialog fake is set before the model is handed out,
// so import and export actions reach it from the start.
std::unique_ptr<AppModel> TestDesignActions::makeModel()
{
    auto model = std::make_unique<AppModel>(AppModel::Options{settingsPath(), u"US"_s});
    model->setDialogService(&m_dialogs);
    return model;
}

void TestDesignActions::snapshotTakesTheLiveSettings()
{
    auto model = makeModel();
    model->setTemplateID(u"5167"_s);
    // Set after the template on purpose: template 5167 suggests repeating, and the snapshot has to
    // show the explicit choice rather than the suggestion.
    model->setRepeatOne(false);
    LabelStyle style = model->style();
    style.fontSize = 9.5;
    style.autoSize = false;
    model->setStyle(style);

    const SavedDesign snapshot = model->currentDesignSnapshot(u"Kitchen"_s);
    QCOMPARE(snapshot.format, u"quillo-design"_s);
    QCOMPARE(snapshot.version, qint64(1));
    QCOMPARE(snapshot.name, u"Kitchen"_s);
    QCOMPARE(snapshot.labelType, u"5167"_s);
    QCOMPARE(snapshot.repeatOneContact, false);
    QVERIFY(snapshot.style == style);
}

// Walks through the title's states. Being edited is judged by comparing the live settings with the
// current design, not by a flag that the first change sets: going 5160, 8662 and back to 5160 ends
// with the plain title again.
void TestDesignActions::titleFollowsEdits()
{
    auto model = makeModel();
    QCOMPARE(model->designMenuTitle(), u"Unsaved Design"_s);
    QVERIFY(!model->isDesignEdited());

    model->saveDesign(u"Kitchen"_s);
    QCOMPARE(model->designMenuTitle(), u"Kitchen"_s);
    QVERIFY(!model->isDesignEdited());

    const QString edited = u"Kitchen (Edited)"_s;
    model->setTemplateID(u"8662"_s);
    QCOMPARE(model->designMenuTitle(), edited);
    model->setTemplateID(u"5160"_s);
    QCOMPARE(model->designMenuTitle(), u"Kitchen"_s); // back to what was saved

    model->setRepeatOne(true);
    QCOMPARE(model->designMenuTitle(), edited);
    // Put back before the style is touched, so that the alignment is the only difference when the
    // title is checked next.
    model->setRepeatOne(false);

    LabelStyle style = model->style();
    style.alignment = LabelStyle::Alignment::Center;
    model->setStyle(style);
    QCOMPARE(model->designMenuTitle(), edited);
    QVERIFY(model->isDesignEdited());

    // The changed alignment is still live at this point. Without a current design there is nothing
    // to compare it with, so the model no longer counts as edited.
    model->deleteCurrentDesign();
    QCOMPARE(model->designMenuTitle(), u"Unsaved Design"_s);
    QVERIFY(!model->isDesignEdited());
}

void TestDesignActions::saveTrimsTheName()
{
    auto model = makeModel();
    model->setTemplateID(u"8662"_s);
    QSignalSpy names(model.get(), &AppModel::designNamesChanged);
    // Mixes a space, a tab, a no-break space and a line break around the word, so trimming has to
    // cover Unicode spaces as well as ASCII ones. What remains is "Holiday", used for the list,
    // the file name and the name inside the file.
    model->saveDesign(u" \t Holiday \u00A0\n"_s);

    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->designNames(), QStringList{u"Holiday"_s});
    // One save announces the changed list once, not separately for writing the file and for making
    // the design current.
    QCOMPARE(names.count(), 1);
    QVERIFY(model->currentDesign());
    QVERIFY(*model->currentDesign() == model->currentDesignSnapshot(u"Holiday"_s));
    const QString path = DesignLibrary::folder() + u"/Holiday.quillo"_s;
    const Result<SavedDesign> stored = DesignLibrary::read(path);
    QVERIFY(stored);
    QCOMPARE(stored->name, u"Holiday"_s);
    QCOMPARE(stored->labelType, u"8662"_s);
    // Settings may still be waiting in memory. Without the flush, the second QSettings object
    // below could read a file that lacks the name.
    model->settings().flush();
    QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat).value(u"currentDesignName"_s),
             QVariant(u"Holiday"_s));
}

void TestDesignActions::saveWithABlankNameDoesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces") << u"   "_s;
    // U+2028 is the Unicode line separator. It counts as blank too, so the row trims down to
    // nothing although it holds more than ASCII white space.
    QTest::newRow("line breaks and tabs") << u"\n\t\r\n \u2028"_s;
}

// A blank name is ignored silently: no signal, no error message and no file.
void TestDesignActions::saveWithABlankNameDoesNothing()
{
    QFETCH(QString, name);
    auto model = makeModel();
    QSignalSpy current(model.get(), &AppModel::currentDesignChanged);
    model->saveDesign(name);
    QCOMPARE(current.count(), 0);
    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->designNames(), QStringList());
    // Hidden files are listed as well, so a temporary file left by a write that was started would
    // show up here.
    QCOMPARE(QDir(DesignLibrary::folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Saving under a name that is already stored replaces the design without an error and without a
// "2" copy, unlike importing. The template goes from 5160 to 8160 in between, so the loaded value
// proves that the second save reached the file.
void TestDesignActions::savingAgainReplacesTheFile()
{
    auto model = makeModel();
    model->saveDesign(u"Holiday"_s);
    model->setTemplateID(u"8160"_s);
    model->saveDesign(u"Holiday"_s);
    QCOMPARE(model->designNames(), QStringList{u"Holiday"_s});
    QCOMPARE(DesignLibrary::load(u"Holiday"_s)->labelType, u"8160"_s);
    QCOMPARE(model->designMenuTitle(), u"Holiday"_s);
}

void TestDesignActions::failedSaveChangesNothing()
{
    auto model = makeModel();
    model->saveDesign(u"Kitchen"_s);
    // A copy taken before the failures. Comparing whole designs later shows that neither failed
    // save touched any part of the current one.
    const std::optional<SavedDesign> before = model->currentDesign();
    const QByteArray file = readFile(DesignLibrary::url(u"Kitchen"_s));

    // Writing stops half-way: the earlier file stays whole and the state stays.
    model->setTemplateID(u"8662"_s);
    LabelStyle style = model->style();
    // The picture alone is 8192 bytes, 16 times the 512 bytes allowed below, so the write can't
    // finish.
    style.imagePNG = QByteArray(8192, 'p');
    model->setStyle(style);
    {
        // The limit belongs to this block, so the checks and the second half of the test run after
        // it has ended. isActive() is checked first because without a working limit the save would
        // simply succeed.
        FileSizeLimit limit(512);
        QVERIFY(limit.isActive());
        model->saveDesign(u"Kitchen"_s);
    }
    QCOMPARE(model->errorMessage(), u"Couldn\u2019t save the design \u201CKitchen\u201D."_s);
    QVERIFY(model->currentDesign() == before);
    QCOMPARE(readFile(DesignLibrary::url(u"Kitchen"_s)), file);
    QCOMPARE(model->designNames(), QStringList{u"Kitchen"_s});

    // No designs folder at all.
    model->setErrorMessage(std::nullopt);
    blockDesignsFolder();
    // The message quotes the trimmed name: "  Garden " is reported as "Garden".
    model->saveDesign(u"  Garden "_s);
    QCOMPARE(model->errorMessage(), u"Couldn\u2019t save the design \u201CGarden\u201D."_s);
    QVERIFY(model->currentDesign() == before);
    // Kitchen's file went away with the blocked folder, yet the name is still listed: a failed
    // save leaves the list as it was instead of reading the folder again.
    QCOMPARE(model->designNames(), QStringList{u"Kitchen"_s});
}

void TestDesignActions::loadAppliesTheDesign()
{
    SavedDesign repeating = design(u"Return"_s, u"5160"_s);
    repeating.repeatOneContact = true; // 5160 itself suggests no repeating: the design wins
    QVERIFY(DesignLibrary::save(repeating));
    // Saved after "Return" but listed before it, so the list's order comes from sorting and not
    // from the order of saving.
    QVERIFY(DesignLibrary::save(design(u"Club"_s, u"5167"_s)));
    auto model = makeModel();
    QCOMPARE(model->designNames(), (QStringList{u"Club"_s, u"Return"_s}));
    // Moves the model away from its starting template 5160. Otherwise loading "Return", which uses
    // 5160 too, would prove nothing about the template.
    model->setTemplateID(u"8662"_s);

    model->loadDesign(u"Return"_s);
    QCOMPARE(model->templateID(), u"5160"_s);
    QCOMPARE(model->repeatOne(), true);
    QVERIFY(model->style() == repeating.style);
    QVERIFY(model->currentDesign() == repeating);
    QCOMPARE(model->designMenuTitle(), u"Return"_s);

    SavedDesign club = design(u"Club"_s, u"5167"_s); // 5167 suggests repeating: not this one
    model->loadDesign(u"Club"_s);
    QCOMPARE(model->templateID(), u"5167"_s);
    QCOMPARE(model->repeatOne(), false);
    QVERIFY(model->currentDesign() == club);
    QVERIFY(!model->isDesignEdited());
    QCOMPARE(model->errorMessage(), std::nullopt);
}

void TestDesignActions::loadOfAVanishedDesignRefreshesTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << u"Holiday"_s << u"Holiday.quillo"_s;
    // The message names the file, not the design: for "a/b:c" it has to say a-b-c.quillo, the form
    // in which the name is stored.
    QTest::newRow("slash and colon") << u"a/b:c"_s << u"a-b-c.quillo"_s;
}

void TestDesignActions::loadOfAVanishedDesignRefreshesTheList()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QVERIFY(DesignLibrary::save(design(name)));
    QVERIFY(DesignLibrary::save(design(u"Kept"_s)));
    auto model = makeModel();
    QCOMPARE(model->designNames().size(), 2);
    const QString templateBefore = model->templateID();

    // Removed behind the model's back, after it has listed both designs. The failed load is what
    // makes the model notice and drop the name, while the template and the missing current design
    // stay as they were.
    QVERIFY(QFile::remove(DesignLibrary::url(name)));
    model->loadDesign(name);
    QCOMPARE(model->errorMessage(), notADesign(fileName));
    QCOMPARE(model->designNames(), QStringList{u"Kept"_s});
    QCOMPARE(model->currentDesign(), std::nullopt);
    QCOMPARE(model->templateID(), templateBefore);
}

// A template ID the model doesn't know is skipped while the rest of the design is applied. The
// current design keeps 9999 and the live settings keep 8662, so the two differ and the title says
// "(Edited)" straight after applying.
void TestDesignActions::applyKeepsAnUnknownTemplate()
{
    auto model = makeModel();
    model->setTemplateID(u"8662"_s);
    const SavedDesign unknown = design(u"Imported"_s, u"9999"_s);
    model->apply(unknown);
    QCOMPARE(model->templateID(), u"8662"_s);
    QVERIFY(model->style() == unknown.style);
    QCOMPARE(model->currentDesign()->labelType, u"9999"_s);
    QVERIFY(model->isDesignEdited());
    QCOMPARE(model->designMenuTitle(), u"Imported (Edited)"_s);
}

void TestDesignActions::revertAppliesTheCurrentDesignAgain()
{
    auto model = makeModel();
    model->revertDesign(); // no current design: nothing
    QCOMPARE(model->currentDesign(), std::nullopt);

    // Handed to apply() directly, without the test saving it to the designs folder. The revert
    // below has to bring back the template, the repeat setting and the font of this design.
    model->apply(design(u"Kitchen"_s, u"8160"_s));
    model->setTemplateID(u"5167"_s);
    LabelStyle style = model->style();
    style.fontFamily = u"Liberation Sans"_s;
    model->setStyle(style);
    QVERIFY(model->isDesignEdited());

    model->revertDesign();
    QCOMPARE(model->templateID(), u"8160"_s);
    QCOMPARE(model->repeatOne(), false);
    QCOMPARE(model->style().fontFamily, u"DejaVu Serif"_s);
    QVERIFY(!model->isDesignEdited());
}

void TestDesignActions::deleteMovesTheFileToTheTrash()
{
    auto model = makeModel();
    model->saveDesign(u"Kitchen"_s);
    // The later save becomes the current design, so the delete below has to take Garden and leave
    // Kitchen alone.
    model->saveDesign(u"Garden"_s);
    model->setTemplateID(u"8662"_s);
    const LabelStyle style = model->style();

    model->deleteCurrentDesign();
    QCOMPARE(model->currentDesign(), std::nullopt);
    QCOMPARE(model->designNames(), QStringList{u"Kitchen"_s});
    QVERIFY(!QFileInfo::exists(DesignLibrary::url(u"Garden"_s)));
    // On Linux the desktop Trash keeps the files themselves in its "files" subfolder, here under
    // the name the design had in the designs folder.
    QVERIFY(QFileInfo::exists(dataHome() + u"/Trash/files/Garden.quillo"_s));
    model->settings().flush();
    // The key has to be gone, not just blank, so that the next start finds no current design to
    // restore.
    QVERIFY(!QSettings(settingsPath(), QSettings::IniFormat).contains(u"currentDesignName"_s));
    // The live settings stay.
    QCOMPARE(model->templateID(), u"8662"_s);
    QVERIFY(model->style() == style);
    QCOMPARE(model->errorMessage(), std::nullopt);

    // Must not fall back to another stored design: Kitchen is still there afterwards.
    model->deleteCurrentDesign(); // none left: nothing
    QCOMPARE(model->designNames(), QStringList{u"Kitchen"_s});
}

void TestDesignActions::import_data()
{
    QTest::addColumn<QStringList>("stored");   // names saved before, each a different design
    QTest::addColumn<bool>("storeEqual");      // the imported design itself is saved too
    QTest::addColumn<QString>("importedName"); // the name inside the imported file
    QTest::addColumn<QString>("expectedName"); // the name the import arrives under
    QTest::addColumn<QStringList>("expectedNames");

    const QString holiday = u"Holiday"_s;
    QTest::newRow("new name") << QStringList{u"Garden"_s} << false << holiday << holiday
                              << QStringList{u"Garden"_s, holiday};
    // An equal design under the same name is already there, so the import reuses the name instead
    // of adding "Holiday 2".
    QTest::newRow("equal design stored") << QStringList() << true << holiday << holiday
                                         << QStringList{holiday};
    QTest::newRow("different design stored")
        << QStringList{holiday} << false << holiday << u"Holiday 2"_s
        << QStringList{holiday, u"Holiday 2"_s};
    QTest::newRow("Holiday 2 taken as well")
        << QStringList{holiday, u"Holiday 2"_s} << false << holiday << u"Holiday 3"_s
        << QStringList{holiday, u"Holiday 2"_s, u"Holiday 3"_s};
    // The first free number is taken, not the one after the highest: with "Holiday" and "Holiday
    // 3" stored, the import becomes "Holiday 2".
    QTest::newRow("Holiday 2 free, Holiday 3 taken")
        << QStringList{holiday, u"Holiday 3"_s} << false << holiday << u"Holiday 2"_s
        << QStringList{holiday, u"Holiday 2"_s, u"Holiday 3"_s};
    // Both spellings look like "Café", one with a single accented character and one with "e" plus
    // a combining accent. They count as the same name, so " 2" is added, but the imported name
    // keeps its own spelling.
    QTest::newRow("decomposed accent is the same name")
        << QStringList{u"Caf\u00E9"_s} << false << u"Cafe\u0301"_s << u"Cafe\u0301 2"_s
        << QStringList{u"Caf\u00E9"_s, u"Cafe\u0301 2"_s};
}

void TestDesignActions::import()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, storeEqual);
    QFETCH(QString, importedName);
    QFETCH(QString, expectedName);
    QFETCH(QStringList, expectedNames);

    // Template 5160 and Liberation Serif make these differ from the imported design (8662, DejaVu
    // Serif) even where the names match. The font also serves at the end to tell that they weren't
    // overwritten.
    for (const QString &name : stored)
        QVERIFY(DesignLibrary::save(design(name, u"5160"_s, u"Liberation Serif"_s)));
    const SavedDesign imported = design(importedName);
    if (storeEqual)
        QVERIFY(DesignLibrary::save(imported));
    QTemporaryDir outside;
    // Unrelated to the name inside, so the expected names can only come from the file's content.
    const QString path = outside.filePath(u"From a friend.quillo"_s);
    QVERIFY(writeFile(path, imported.toJSON()));

    auto model = makeModel();
    model->importDesign(path);
    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->designNames(), expectedNames);
    // Renaming is the one change an import may make: everything but the name has to equal the
    // imported design, both in the model and in the written file.
    SavedDesign arrived = imported;
    arrived.name = expectedName;
    QVERIFY(model->currentDesign() == arrived);
    QCOMPARE(model->currentDesign()->name, expectedName);
    const Result<SavedDesign> written = DesignLibrary::load(expectedName);
    QVERIFY(written);
    QVERIFY(*written == arrived);
    // Applied: the live settings are the design's.
    QCOMPARE(model->templateID(), u"8662"_s);
    QVERIFY(model->style() == imported.style);
    QVERIFY(!model->isDesignEdited());
    // The designs stored before are untouched.
    for (const QString &name : stored)
        QCOMPARE(DesignLibrary::load(name)->style.fontFamily, u"Liberation Serif"_s);
}

void TestDesignActions::importOfANonDesignChangesNothing()
{
    QTemporaryDir outside;
    const QString path = outside.filePath(u"Notes.quillo"_s);
    // Valid JSON with a foreign format value, so the refusal comes from the format check and not
    // from the parser.
    QVERIFY(writeFile(path, "{\"format\": \"something-else\"}"));
    auto model = makeModel();
    model->saveDesign(u"Kitchen"_s);
    const std::optional<SavedDesign> before = model->currentDesign();

    model->importDesign(path);
    QCOMPARE(model->errorMessage(), notADesign(u"Notes.quillo"_s));
    QCOMPARE(model->designNames(), QStringList{u"Kitchen"_s});
    QVERIFY(model->currentDesign() == before);

    // A missing file gets the same wording as an unreadable one. The first message was not
    // cleared, but the different file name shows that this one is new.
    model->importDesign(outside.filePath(u"Missing.quillo"_s));
    QCOMPARE(model->errorMessage(), notADesign(u"Missing.quillo"_s));
}

void TestDesignActions::importNeverOverwritesAnotherDesign()
{
    // "a/b" is kept in a-b.quillo, the file of the saved design "a-b": the import takes the
    // next free name instead of replacing that design.
    const SavedDesign stored = design(u"a-b"_s, u"5160"_s);
    QVERIFY(DesignLibrary::save(stored));
    QTemporaryDir outside;
    const QString path = outside.filePath(u"Import.quillo"_s);
    QVERIFY(writeFile(path, design(u"a/b"_s).toJSON()));

    auto model = makeModel();
    model->importDesign(path);
    QCOMPARE(model->errorMessage(), std::nullopt);
    // The names "a/b" and "a-b" differ as text but share a file, so the clash has to be found by
    // file. With " 2" added the design gets a file of its own.
    QCOMPARE(model->currentDesign()->name, u"a/b 2"_s);
    QVERIFY(*DesignLibrary::load(u"a-b"_s) == stored);
    QCOMPARE(model->designNames(), (QStringList{u"a-b"_s, u"a/b 2"_s}));
}

void TestDesignActions::failedImportWriteChangesNothing()
{
    QTemporaryDir outside;
    const QString path = outside.filePath(u"Holiday.quillo"_s);
    QVERIFY(writeFile(path, design(u"Holiday"_s).toJSON()));
    auto model = makeModel();
    const QString templateBefore = model->templateID();
    // Blocked after the model has started and after the source file was written elsewhere: reading
    // the import succeeds and storing it fails. The error is therefore the one for saving, with
    // the design's name.
    blockDesignsFolder();

    model->importDesign(path);
    QCOMPARE(model->errorMessage(), u"Couldn\u2019t save the design \u201CHoliday\u201D."_s);
    QCOMPARE(model->currentDesign(), std::nullopt);
    QCOMPARE(model->designNames(), QStringList());
    // The design asks for 8662, so an unchanged template shows that a design which couldn't be
    // stored isn't applied either.
    QCOMPARE(model->templateID(), templateBefore);
}

void TestDesignActions::importKeepsTheStoredVersion()
{
    SavedDesign newer = design(u"Future"_s);
    // A higher version than the 1 that snapshots carry. The import keeps the number in the model
    // and in the stored file instead of rewriting it as 1.
    newer.version = 3;
    QTemporaryDir outside;
    const QString path = outside.filePath(u"Future.quillo"_s);
    QVERIFY(writeFile(path, newer.toJSON()));
    auto model = makeModel();
    model->importDesign(path);
    QCOMPARE(model->currentDesign()->version, qint64(3));
    QCOMPARE(DesignLibrary::load(u"Future"_s)->version, qint64(3));
    // The live settings are the design's, but a version 1 snapshot is not equal to it.
    QVERIFY(model->isDesignEdited());
}

void TestDesignActions::importWithPanel()
{
    QTemporaryDir outside;
    const QString good = outside.filePath(u"Good.quillo"_s);
    const QString bad1 = outside.filePath(u"Bad one.quillo"_s);
    const QString bad2 = outside.filePath(u"Bad two.quillo"_s);
    QVERIFY(writeFile(good, design(u"Good"_s).toJSON()));
    QVERIFY(writeFile(bad1, "nonsense"));
    QVERIFY(writeFile(bad2, "more nonsense"));

    auto model = makeModel();
    // One answer holding three files. The good one stands between two bad ones, to show that a
    // failure doesn't stop the files after it and that a later failure still leaves the good
    // design current.
    m_dialogs.openAnswers = {{bad1, good, bad2}};
    model->importDesignWithPanel();
    QCOMPARE(m_dialogs.openRequests.size(), 1);
    // Refers into the fake's own list, so it is read before the second dialog is opened below.
    const OpenDialogRequest &request = m_dialogs.openRequests.constFirst();
    QCOMPARE(request.types, QList<FileType>{FileType::Design});
    QVERIFY(request.multipleFiles);
    QCOMPARE(request.prompt, u"Import"_s);
    // Every file is tried; the last failure is the message that stays.
    QCOMPARE(model->designNames(), QStringList{u"Good"_s});
    QCOMPARE(model->currentDesign()->name, u"Good"_s);
    QCOMPARE(model->errorMessage(), notADesign(u"Bad two.quillo"_s));

    // Cancelled: nothing.
    model->setErrorMessage(std::nullopt);
    // The single scripted answer is used up. The fake counts this request as unscripted and the
    // model treats it as a cancelled dialog.
    model->importDesignWithPanel();
    QCOMPARE(m_dialogs.unscripted, 1);
    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->designNames(), QStringList{u"Good"_s});
}

void TestDesignActions::exportWritesTheLiveSettings_data()
{
    QTest::addColumn<QString>("current"); // "" for no current design
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposedName");

    // Without a current design the export still needs a name: "Label Design" goes both into the
    // file and into the proposed file name.
    QTest::newRow("no current design") << QString() << u"Label Design"_s << u"Label Design.quillo"_s;
    QTest::newRow("edited current design") << u"Kitchen"_s << u"Kitchen"_s << u"Kitchen.quillo"_s;
    // The designs folder's safe file name, never a path into a folder "Home".
    QTest::newRow("a name with a slash") << u"Home/Work"_s << u"Home/Work"_s << u"Home-Work.quillo"_s;
    QTest::newRow("a name with a colon") << u"Re: Club"_s << u"Re: Club"_s << u"Re- Club.quillo"_s;
}

void TestDesignActions::exportWritesTheLiveSettings()
{
    QFETCH(QString, current);
    QFETCH(QString, name);
    QFETCH(QString, proposedName);

    auto model = makeModel();
    if (!current.isEmpty())
        model->saveDesign(current);
    const QStringList namesBefore = model->designNames();
    model->setTemplateID(u"8662"_s); // after saving: the export has it, the stored file not
    LabelStyle style = model->style();
    style.layout = u"{Organization}"_s;
    model->setStyle(style);

    QTemporaryDir outside;
    const QString target = outside.filePath(u"Shared.quillo"_s);
    m_dialogs.saveAnswers = {SaveDialogResult{target, FileType::Design}};
    model->exportDesign();

    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    const SaveDialogRequest &request = m_dialogs.saveRequests.constFirst();
    QCOMPARE(request.types, QList<FileType>{FileType::Design});
    QCOMPARE(request.proposedName, proposedName);
    QCOMPARE(request.prompt, u"Export"_s);
    QCOMPARE(request.title, QString());
    QCOMPARE(request.directory, QString());

    QCOMPARE(model->errorMessage(), std::nullopt);
    const Result<SavedDesign> exported = DesignLibrary::read(target);
    QVERIFY(exported);
    // The snapshot is taken from the live settings, so this covers the template and layout changed
    // after saving. The name inside keeps its slash or colon; only the proposed file name replaces
    // them.
    QVERIFY(*exported == model->currentDesignSnapshot(name));
    // Not added to the designs folder, and the current design is what it was.
    QCOMPARE(model->designNames(), namesBefore);
    QCOMPARE(model->currentDesign().has_value(), !current.isEmpty());
    // The stored design still has 5160, the template at the time of saving, while the exported
    // file has 8662.
    if (!current.isEmpty())
        QCOMPARE(DesignLibrary::load(current)->labelType, u"5160"_s);
}

void TestDesignActions::exportCancelled()
{
    auto model = makeModel();
    model->exportDesign();
    QCOMPARE(m_dialogs.unscripted, 1);
    QCOMPARE(model->errorMessage(), std::nullopt);
    // A confirmed dialog without a location counts as cancelled as well.
    m_dialogs.saveAnswers = {SaveDialogResult{QString(), FileType::Design}};
    model->exportDesign();
    QCOMPARE(model->errorMessage(), std::nullopt);
}

// Two failures in a row: first a write that breaks off over an existing file, then a target in a
// folder that doesn't exist.
void TestDesignActions::failedExport()
{
    auto model = makeModel();
    QTemporaryDir outside;
    const QString earlier = outside.filePath(u"Earlier.quillo"_s);
    const QByteArray earlierBytes = design(u"Earlier"_s).toJSON();
    QVERIFY(writeFile(earlier, earlierBytes));
    LabelStyle style = model->style();
    style.imagePNG = QByteArray(8192, 'p');
    model->setStyle(style);

    // Answers are used in order, one for each exportDesign() call below.
    m_dialogs.saveAnswers = {SaveDialogResult{earlier, FileType::Design},
                             SaveDialogResult{outside.filePath(u"missing/X.quillo"_s),
                                              FileType::Design}};
    {
        // The 8192-byte picture is 8 times this limit, so the write can't finish. The file chosen
        // as target was written before and has to keep its bytes.
        FileSizeLimit limit(1024);
        QVERIFY(limit.isActive());
        model->exportDesign();
    }
    QCOMPARE(model->errorMessage(), u"Couldn\u2019t export the design."_s);
    QCOMPARE(readFile(earlier), earlierBytes);

    // Both failures give the same text. Without clearing it, the check after the second export
    // would pass on the message left by the first.
    model->setErrorMessage(std::nullopt);
    model->exportDesign();
    QCOMPARE(model->errorMessage(), u"Couldn\u2019t export the design."_s);
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"Earlier.quillo"_s});
}

void TestDesignActions::startUpRestoresTheCurrentDesign()
{
    const SavedDesign kitchen = design(u"Kitchen"_s, u"8160"_s);
    QVERIFY(DesignLibrary::save(kitchen));
    QVERIFY(DesignLibrary::save(design(u"Garden"_s)));
    {
        // The block destroys this object before the model starts, which makes QSettings write the
        // values out to the file.
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(u"currentDesignName"_s, u"Kitchen"_s);
        settings.setValue(u"templateID"_s, u"8662"_s);
    }
    auto model = makeModel();
    QCOMPARE(model->designNames(), (QStringList{u"Garden"_s, u"Kitchen"_s}));
    QVERIFY(model->currentDesign() == kitchen);
    // Marked as current, not applied: the live settings are the stored ones.
    QCOMPARE(model->templateID(), u"8662"_s);
    // The restored design has template 8160 and the stored settings have 8662, so the model starts
    // out as edited.
    QCOMPARE(model->designMenuTitle(), u"Kitchen (Edited)"_s);
}

void TestDesignActions::startUpForgetsAVanishedDesign()
{
    QVERIFY(DesignLibrary::save(design(u"Garden"_s)));
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        // Names a design that has no file. Start-up has to drop it without making the one design
        // that exists, Garden, current in its place.
        settings.setValue(u"currentDesignName"_s, u"Kitchen"_s);
    }
    auto model = makeModel();
    QCOMPARE(model->designNames(), QStringList{u"Garden"_s});
    QCOMPARE(model->currentDesign(), std::nullopt);
    QCOMPARE(model->designMenuTitle(), u"Unsaved Design"_s);
    model->settings().flush();
    QSettings settings(settingsPath(), QSettings::IniFormat);
    // The stale name is removed from the settings file as well, so a design saved as "Kitchen"
    // later by other means isn't taken for the current one at the next start.
    QVERIFY(!settings.contains(u"currentDesignName"_s));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDesignActions)
#include "tst_designactions.moc"
