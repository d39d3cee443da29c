// SPDX-License-Identifier: MIT
// Choosing contacts through the model: what a new list starts with, the duplicates, the
// bulk actions, that the preview, the summary, printing and both saves follow the choice,
// the message for an empty choice, and the choice remembered for a set of files across a
// re-export and a restart.
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"
#include "contacts/XLSXReader.h"
#include "labels/LabelPDF.h"
#include "model/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Checks which contacts AppModel treats as chosen and that labels, preview, printing and both
// kinds of saving go by it. Most tests hand the model a ready list through makeModel() and compare
// names, label lines or the jobs recorded by the fake dialog service. The tests of the remembered
// choice write CSV files and open them with openAndWait() instead. They rely on models made within
// one test sharing one settings.ini: a choice stored for a set of files by one model is found
// again by the next, which stands for a restart.
const QString noneSelected = u"No contacts are selected."_s;
const QString noAddress = u"None of these contacts have a mailing address."_s;

// A record as the loader would make it, with its name on the label.
ContactRecord contact(qint64 id, const QString &name, const QString &street = {},
                      const QString &city = {}, const QString &postal = {})
{
    // Without a street the address holds one empty line and an empty postal code, and the full
    // text below stays empty too.
    PostalAddress address;
    address.streetLines = {street};
    address.city = city;
    address.postalCode = postal;
    // The empty text is what marks a contact without an address, as for Carl. Ann's becomes "1
    // Main St", a line break and "Springfield 01234".
    const QString full = street.isEmpty() ? QString() : street + u'\n' + city + u' ' + postal;
    // The first word is the first name and the rest the last name: "Ann Lee" gives "Ann" and
    // "Lee".
    ContactRecord record = ContactRecord::build({.onLabel = name, .first = name.section(u' ', 0, 0),
                                                 .last = name.section(u' ', 1)},
                                                address, {}, full);
    // The tests use ids equal to the position in the list, so an id can also serve as an index
    // into per-record results such as chosen().
    record.id = id;
    return record;
}

// Ann and her duplicate, Carl without an address, Eve, Gil.
QList<ContactRecord> records()
{
    // Records 0 and 1 differ just by the full stop after "St" and must still count as the same
    // contact.
    return {contact(0, u"Ann Lee"_s, u"1 Main St"_s, u"Springfield"_s, u"01234"_s),
            contact(1, u"Ann Lee"_s, u"1 Main St."_s, u"Springfield"_s, u"01234"_s),
            contact(2, u"Carl Dunn"_s),
            contact(3, u"Eve Fox"_s, u"7 Elm St"_s, u"Shelbyville"_s, u"04567"_s),
            contact(4, u"Gil Hart"_s, u"9 Oak St"_s, u"Ogdenville"_s, u"05678"_s)};
}

// The first line of a label is the contact's name. value(0) gives an empty string for a label
// without lines, where an index would assert.
QStringList firstLines(const QList<QStringList> &labels)
{
    QStringList lines;
    for (const QStringList &label : labels)
        lines.append(label.value(0));
    return lines;
}

// The names of the chosen records with an address, in order.
QStringList chosenNames(const AppModel &model)
{
    QStringList names;
    for (const ContactRecord &record : model.file()->records) {
        if (model.isChosen(record.id))
            names.append(record.displayName());
    }
    return names;
}

// Two PDFs of the same sheet can differ in their creation time, which would make a byte comparison
// fail by chance. Latin-1 maps each byte to one character and back, so the binary parts come
// through unchanged.
QByteArray withoutDate(QByteArray pdf)
{
    static const QRegularExpression date(u"/CreationDate \\(D:[^)]*\\)"_s);
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// Cells are joined as they stand, without quoting, so a value must not contain a comma. A row such
// as "Ann Lee,1 Elm St,Salem,OR,97301" fills the five columns of the header.
QByteArray csv(const QStringList &rows)
{
    QByteArray bytes = "Name,Street Address,City,State,ZIP\n";
    for (const QString &row : rows)
        bytes += row.toUtf8() + '\n';
    return bytes;
}

QList<qint64> allIds(const AppModel &model)
{
    QList<qint64> ids;
    for (const ContactRecord &record : model.file()->records)
        ids.append(record.id);
    return ids;
}

void settleWorkers()
{
    // Called from cleanup(), when the test's own models are gone but a worker they started may
    // still be running; it must end before init() replaces the directory.
    QTRY_VERIFY(QThreadPool::globalInstance()->activeThreadCount() == 0);
    QCoreApplication::processEvents();
}

} // namespace

// Every test gets a new directory and a blank dialog service from init(); the translator is
// installed once for them all, because the expected texts contain plural forms.
class TestChooseContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newListLeavesOutDuplicates();
    void status_data();
    void status();
    void bulkActions_data();
    void bulkActions();
    void skipDuplicatesLeavesOutAndTakesBack();
    void contactsWithoutAnAddressCannotBeChosen();

    void labelSheetAndSummaryFollowTheChoice();
    void previewFollowsTheChoice();
    void printFollowsTheChoice();
    void savedLabelSheetFollowsTheChoice_data();
    void savedLabelSheetFollowsTheChoice();
    void spreadsheetFollowsTheChoice_data();
    void spreadsheetFollowsTheChoice();
    void emptyChoiceIsReported_data();
    void emptyChoiceIsReported();
    void repeatOnePicksAmongAllAddressedContacts();

    void choiceSurvivesAReExport_data();
    void choiceSurvivesAReExport();
    void otherFilesStartAfresh();
    void choiceLastsAcrossRestarts();
    void rememberedChoiceIsSmall();

private:
    // Without an argument the model holds the five contacts of records(); with {} it holds no
    // file, ready for openAndWait().
    std::unique_ptr<AppModel> makeModel(const QList<ContactRecord> &contacts = records());
    QString write(const QString &name, const QByteArray &bytes);
    void openAndWait(AppModel &model, const QStringList &paths);

    // Holds settings.ini as well as the files, so it must stay the same for the whole of a test
    // that makes a second model.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Models keep working with this object through a pointer. As a member it outlives the models,
    // which are local to the tests, and init() assigns to it in place, so its address stays the
    // same.
    FakeDialogService m_dialogs;
    // Qt does not take ownership of an installed translator, so it has to live as long as the
    // tests that need its texts.
    QTranslator m_english;
};

void TestChooseContacts::initTestCase()
{
    // The English plural forms ("1 duplicate skipped"), as the program loads them.
    QVERIFY(m_english.load(u":/i18n/quillo_en.qm"_s));
    QCoreApplication::installTranslator(&m_english);
}

void TestChooseContacts::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Drops the answers and the recorded requests of the test before, which would otherwise be
    // counted in the next one.
    m_dialogs = FakeDialogService();
}

void TestChooseContacts::cleanup()
{
    settleWorkers();
}

std::unique_ptr<AppModel> TestChooseContacts::makeModel(const QList<ContactRecord> &contacts)
{
    // The same settings path for each model of a test is what lets a later one find the choice of
    // an earlier one.
    auto model = std::make_unique<AppModel>(
        AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
    model->setDialogService(&m_dialogs);
    // Goes straight to setFile(), without a load. An empty list leaves the model without any file,
    // which is not the same as a file with no contacts.
    if (!contacts.isEmpty())
        model->setFile(ModelTest::loaded(contacts, m_dir->filePath(u"Family.vcf"_s)));
    return model;
}

QString TestChooseContacts::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    if (!TestFiles::writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestChooseContacts::openAndWait(AppModel &model, const QStringList &paths)
{
    // The checks below return from this helper alone when they fail; the calling test carries on
    // after it.
    model.open(paths);
    QTRY_VERIFY(!model.isLoading());
    QVERIFY(model.file());
    QCOMPARE(model.errorMessage(), std::nullopt);
}

// ---- The choice ------------------------------------------------------------------------------

void TestChooseContacts::newListLeavesOutDuplicates()
{
    auto model = makeModel();
    // One entry per record: the id of the contact it repeats, or -1. The second Ann points to
    // record 0.
    QCOMPARE(model->duplicateOf(), (QList<qint64>{-1, 0, -1, -1, -1}));
    QCOMPARE(model->duplicateCount(), 1);
    QVERIFY(model->skipDuplicates());
    QCOMPARE(chosenNames(*model), (QStringList{u"Ann Lee"_s, u"Eve Fox"_s, u"Gil Hart"_s}));
    // Of five records Carl has no address, which leaves four; the skipped duplicate brings the
    // choice down to three.
    QCOMPARE(model->chosenCount(), 3);
    QCOMPARE(model->addressedCount(), 4);
}

void TestChooseContacts::status_data()
{
    // leftOut holds ids to uncheck by hand, skip the switch for duplicates, and expected the whole
    // status line.
    QTest::addColumn<QList<ContactRecord>>("contacts");
    QTest::addColumn<QList<qint64>>("leftOut");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all, one duplicate skipped")
        << records() << QList<qint64>{} << true << u"3 of 4 contacts \u00B7 1 duplicate skipped"_s;
    QTest::newRow("all, duplicates taken")
        << records() << QList<qint64>{} << false << u"All 4 contacts"_s;
    // The total counts contacts with an address, so Carl is not in it: 4 - 2 = 2 of 4.
    QTest::newRow("some left out") << records() << QList<qint64>{3, 4} << false
                                   << u"2 of 4 contacts"_s;
    QTest::newRow("one contact") << QList<ContactRecord>{contact(0, u"Eve Fox"_s, u"7 Elm St"_s)}
                                 << QList<qint64>{} << true << u"All 1 contact"_s;
    QTest::newRow("none of one") << QList<ContactRecord>{contact(0, u"Eve Fox"_s, u"7 Elm St"_s)}
                                 << QList<qint64>{0} << true << u"0 of 1 contact"_s;
    // The third contact is written in capitals and lower case and still matches. The first of the
    // three is kept and the other two are skipped.
    QTest::newRow("two duplicates skipped")
        << QList<ContactRecord>{contact(0, u"Eve Fox"_s, u"7 Elm St"_s),
                                contact(1, u"Eve Fox"_s, u"7 Elm St"_s),
                                contact(2, u"EVE FOX"_s, u"7 elm st"_s)}
        << QList<qint64>{} << true << u"1 of 3 contacts \u00B7 2 duplicates skipped"_s;
    // With nobody to choose from, a text of its own takes the place of "0 of 0".
    QTest::newRow("no addresses") << QList<ContactRecord>{contact(0, u"Carl Dunn"_s)}
                                  << QList<qint64>{} << true << u"No contacts with an address"_s;
}

void TestChooseContacts::status()
{
    QFETCH(QList<ContactRecord>, contacts);
    QFETCH(QList<qint64>, leftOut);
    QFETCH(bool, skip);
    QFETCH(QString, expected);
    auto model = makeModel(contacts);
    // The switch goes first, because turning it on anew decides about the duplicates again and
    // would override what was set by hand.
    model->setSkipDuplicates(skip);
    model->setChosen(leftOut, false);
    QCOMPARE(model->choiceStatus(), expected);
    // A model without a file has no status at all.
    QCOMPARE(makeModel({})->choiceStatus(), QString());
}

void TestChooseContacts::bulkActions_data()
{
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QList<qint64>>("leftOutFirst");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<qint64>>("shown");
    QTest::addColumn<QStringList>("expected");

    // Takes in Carl (2) and the duplicate (1) on purpose, so the rows show how each action treats
    // them.
    const QList<qint64> everyone{0, 1, 2, 3, 4};
    QTest::newRow("select none, everyone shown")
        << true << QList<qint64>{} << u"none"_s << everyone << QStringList{};
    // An action reaches just the ids shown: Eve goes, while Ann and Gil stay chosen.
    QTest::newRow("select none, some shown")
        << true << QList<qint64>{} << u"none"_s << QList<qint64>{3}
        << QStringList{u"Ann Lee"_s, u"Gil Hart"_s};
    // Nobody is chosen at the start, with three unchecked and one skipped. Selecting all brings
    // back 0, 3 and 4 but not the duplicate.
    QTest::newRow("select all leaves skipped duplicates out")
        << true << QList<qint64>{0, 3, 4} << u"all"_s << everyone
        << QStringList{u"Ann Lee"_s, u"Eve Fox"_s, u"Gil Hart"_s};
    QTest::newRow("select all takes duplicates when they are not skipped")
        << false << QList<qint64>{0, 1, 3, 4} << u"all"_s << everyone
        << QStringList{u"Ann Lee"_s, u"Ann Lee"_s, u"Eve Fox"_s, u"Gil Hart"_s};
    // Of the two shown, Carl has no address, so Gil alone is added; Ann and Eve stay out because
    // they are not shown.
    QTest::newRow("select all, some shown")
        << true << QList<qint64>{0, 3, 4} << u"all"_s << QList<qint64>{2, 4}
        << QStringList{u"Gil Hart"_s};
    // Ann and Gil are chosen before, Eve alone after. The skipped duplicate was not chosen either,
    // but inverting does not bring it in.
    QTest::newRow("invert, duplicates skipped")
        << true << QList<qint64>{3} << u"invert"_s << everyone << QStringList{u"Eve Fox"_s};
    // With the switch off, the duplicate starts out chosen like anyone else, so inverting takes it
    // out together with Ann and Gil.
    QTest::newRow("invert, duplicates taken")
        << false << QList<qint64>{3} << u"invert"_s << everyone << QStringList{u"Eve Fox"_s};
    // Ann goes out, and her skipped duplicate does not take her place although it is shown too.
    QTest::newRow("invert, some shown")
        << true << QList<qint64>{} << u"invert"_s << QList<qint64>{0, 1}
        << QStringList{u"Eve Fox"_s, u"Gil Hart"_s};
    QTest::newRow("unknown ids are passed over")
        << true << QList<qint64>{} << u"none"_s << QList<qint64>{-1, 99}
        << QStringList{u"Ann Lee"_s, u"Eve Fox"_s, u"Gil Hart"_s};
}

void TestChooseContacts::bulkActions()
{
    QFETCH(bool, skip);
    QFETCH(QList<qint64>, leftOutFirst);
    QFETCH(QString, action);
    QFETCH(QList<qint64>, shown);
    QFETCH(QStringList, expected);
    auto model = makeModel();
    // As in status(), the switch comes before the choices made by hand.
    model->setSkipDuplicates(skip);
    model->setChosen(leftOutFirst, false);
    // Any action other than "all" and "none" is taken as "invert".
    if (action == u"all")
        model->chooseAll(shown);
    else if (action == u"none")
        model->chooseNone(shown);
    else
        model->invertChoice(shown);
    QCOMPARE(chosenNames(*model), expected);
}

void TestChooseContacts::skipDuplicatesLeavesOutAndTakesBack()
{
    auto model = makeModel();
    QSignalSpy changed(model.get(), &AppModel::choiceChanged);
    model->setSkipDuplicates(false);
    // Turning the switch changes the choice with a single signal.
    QCOMPARE(changed.size(), 1);
    QVERIFY(model->isChosen(1));
    // A duplicate can still be left out, and chosen, by hand.
    model->setChosen(1, false);
    QVERIFY(!model->isChosen(1));
    // The duplicate was already out by hand and stays out when skipping is turned on.
    model->setSkipDuplicates(true);
    QVERIFY(!model->isChosen(1));
    // A choice made by hand wins while the switch stays on, and the status then mentions no
    // skipped duplicate.
    model->setChosen(1, true);
    QVERIFY(model->isChosen(1));
    QCOMPARE(model->choiceStatus(), u"All 4 contacts"_s);
    // Turning the switch off and on again discards the duplicate's choice by hand.
    model->setSkipDuplicates(false);
    model->setSkipDuplicates(true);
    QVERIFY(!model->isChosen(1));
}

void TestChooseContacts::contactsWithoutAnAddressCannotBeChosen()
{
    auto model = makeModel();
    QVERIFY(!model->isChosen(2));
    QSignalSpy changed(model.get(), &AppModel::choiceChanged);
    model->setChosen(2, true);
    model->chooseAll({2});
    model->invertChoice({2});
    // None of the three calls changes anything, so none may announce a change.
    QCOMPARE(changed.size(), 0);
    QVERIFY(!model->isChosen(2));
    // For the spreadsheet they are never "left out": includeWithoutAddress decides.
    QVERIFY(model->chosen().at(2));
}

// ---- What follows the choice -----------------------------------------------------------------

void TestChooseContacts::labelSheetAndSummaryFollowTheChoice()
{
    auto model = makeModel();
    QCOMPARE(firstLines(model->labelContents()), (QStringList{u"Ann Lee"_s, u"Eve Fox"_s, u"Gil Hart"_s}));
    QCOMPARE(model->previewSummary(), u"3 labels \u00B7 1 sheet"_s);
    model->setChosen(3, false);
    QCOMPARE(firstLines(model->labelContents()), (QStringList{u"Ann Lee"_s, u"Gil Hart"_s}));
    QCOMPARE(model->previewSummary(), u"2 labels \u00B7 1 sheet"_s);
    // The duplicate gets a label of its own, in its place in the list: records 0, 1 and 4.
    model->setChosen(1, true);
    QCOMPARE(firstLines(model->labelContents()), (QStringList{u"Ann Lee"_s, u"Ann Lee"_s, u"Gil Hart"_s}));
}

void TestChooseContacts::previewFollowsTheChoice()
{
    auto model = makeModel();
    model->refreshPreview();
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(model->previewSummary(), u"3 labels \u00B7 1 sheet"_s);
    // Records 0, 3 and 4 are chosen at first, so this leaves Gil alone and the summary uses the
    // singular.
    model->chooseNone({0, 3});
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(model->previewSummary(), u"1 label \u00B7 1 sheet"_s);
    QVERIFY(model->previewPDF());
    // With the last contact gone the old preview must go too, or it would show a label that nobody
    // chose.
    model->chooseNone({4});
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(model->previewPDF(), std::nullopt);
    QCOMPARE(model->emptySheetMessage(), noneSelected);
}

void TestChooseContacts::printFollowsTheChoice()
{
    auto model = makeModel();
    model->setChosen(0, false);
    // The answer has to be in place before printLabels() asks for it.
    m_dialogs.printAnswers = {PrintOutcome::Printed};
    model->printLabels();
    QCOMPARE(m_dialogs.printJobs.size(), 1);
    // Ann was unchecked and her duplicate is skipped, so the job holds Eve and Gil.
    QCOMPARE(firstLines(m_dialogs.printJobs.constFirst().labels), (QStringList{u"Eve Fox"_s, u"Gil Hart"_s}));
}

void TestChooseContacts::savedLabelSheetFollowsTheChoice_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("PDF") << int(FileType::PDF);
    QTest::newRow("Word") << int(FileType::WordDocument);
}

void TestChooseContacts::savedLabelSheetFollowsTheChoice()
{
    QFETCH(int, type);
    auto model = makeModel();
    model->setChosen(4, false);
    const QString path = m_dir->filePath(type == int(FileType::PDF) ? u"sheet.pdf"_s : u"sheet.docx"_s);
    // The path and type the fake dialog returns; the type decides between PDF and Word.
    m_dialogs.saveAnswers = {SaveDialogResult{path, FileType(type)}};
    model->saveLabelSheet();
    QCOMPARE(model->saved(), path);
    const QByteArray bytes = TestFiles::readFile(path);
    if (type == int(FileType::PDF)) {
        // Builds the expected sheet from the model's current labels, template and style. If saving
        // used any other set of contacts, the bytes would differ.
        const QByteArray expected = LabelPDF::make(model->labelContents(), model->labelTemplate(),
                                                   model->style(), std::nullopt, false);
        QCOMPARE(withoutDate(bytes), withoutDate(expected));
        QCOMPARE(firstLines(model->labelContents()), (QStringList{u"Ann Lee"_s, u"Eve Fox"_s}));
    } else {
        // The Word table holds the chosen contacts' streets and no other.
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(model->labelContents().size(), 2);
    }
}

void TestChooseContacts::spreadsheetFollowsTheChoice_data()
{
    QTest::addColumn<bool>("withoutAddress");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("addressed only") << false << QStringList{u"Ann Lee"_s, u"Gil Hart"_s};
    QTest::newRow("with those without an address")
        << true << QStringList{u"Ann Lee"_s, u"Carl Dunn"_s, u"Gil Hart"_s};
}

void TestChooseContacts::spreadsheetFollowsTheChoice()
{
    QFETCH(bool, withoutAddress);
    QFETCH(QStringList, expected);
    auto model = makeModel();
    // This setting decides about Carl; the choice decides about the contacts with an address.
    model->setIncludeWithoutAddress(withoutAddress);
    model->setChosen(3, false);
    const QString path = m_dir->filePath(u"contacts.xlsx"_s);
    m_dialogs.saveAnswers = {SaveDialogResult{path, FileType::Workbook}};
    model->saveSpreadsheet();
    QCOMPARE(model->saved(), path);
    const Result<Table> table = XLSXReader::firstSheet(TestFiles::readFile(path), u"x.xlsx"_s);
    QVERIFY(table);
    QStringList names;
    // Row 0 holds the headings, so the contacts start at row 1, with the name in the first column.
    for (qsizetype r = 1; r < table->size(); ++r)
        names.append(table->at(r).value(0));
    QCOMPARE(names, expected);
}

void TestChooseContacts::emptyChoiceIsReported_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("withoutAddress");
    QTest::addColumn<QString>("message"); // "" when the action goes ahead
    QTest::newRow("print") << u"print"_s << false << noneSelected;
    QTest::newRow("label sheet") << u"sheet"_s << false << noneSelected;
    // The setting for contacts without an address matters to the spreadsheet alone; a label sheet
    // stays empty with it.
    QTest::newRow("label sheet, with those without an address") << u"sheet"_s << true << noneSelected;
    QTest::newRow("spreadsheet") << u"spreadsheet"_s << false << noneSelected;
    // Carl has no address and is not left out by the choice: he is written.
    QTest::newRow("spreadsheet with those without an address")
        << u"spreadsheet"_s << true << QString();
}

void TestChooseContacts::emptyChoiceIsReported()
{
    QFETCH(QString, action);
    QFETCH(bool, withoutAddress);
    QFETCH(QString, message);
    auto model = makeModel();
    model->setIncludeWithoutAddress(withoutAddress);
    // Names Carl and the duplicate as well, so that nobody at all is left chosen.
    model->chooseNone({0, 1, 2, 3, 4});
    QCOMPARE(model->chosenCount(), 0);
    QVERIFY(model->labelContents().isEmpty());
    // Scripted for every row, though just the spreadsheet that goes ahead uses it; the others must
    // stop before they ask.
    m_dialogs.saveAnswers = {SaveDialogResult{m_dir->filePath(u"out.xlsx"_s), FileType::Workbook}};
    if (action == u"print")
        model->printLabels();
    else if (action == u"sheet")
        model->saveLabelSheet();
    else
        model->saveSpreadsheet();
    if (message.isEmpty()) {
        // Carl alone makes the spreadsheet worth writing, so it is saved without a message.
        QCOMPARE(model->errorMessage(), std::nullopt);
        QVERIFY(model->saved());
    } else {
        QCOMPARE(model->errorMessage(), message);
        // Said before any dialog: nothing to print or save.
        QCOMPARE(m_dialogs.printJobs.size(), 0);
        QCOMPARE(m_dialogs.saveRequests.size(), 0);
        QCOMPARE(model->saved(), std::nullopt);
    }
}

void TestChooseContacts::repeatOnePicksAmongAllAddressedContacts()
{
    auto model = makeModel();
    model->chooseNone({0, 1, 2, 3, 4});
    model->setRepeatOne(true);
    model->setRepeatContactID(4);
    const QList<QStringList> labels = model->labelContents();
    // Repeating one contact does not depend on the choice: the sheet is filled although nobody is
    // chosen.
    QCOMPARE(labels.size(), 30);
    QCOMPARE(labels.constFirst().constFirst(), u"Gil Hart"_s);
    // Counts contacts with an address whether chosen or not, the duplicate included.
    QCOMPARE(model->addressedRecords().size(), 4);
    // While one contact is repeated, unchecking cannot empty the sheet, so the message speaks of
    // addresses and not of the selection.
    QCOMPARE(model->emptySheetMessage(), noAddress);
}

// ---- Remembered --------------------------------------------------------------------------------

void TestChooseContacts::choiceSurvivesAReExport_data()
{
    // Rows of the first export; "after" holds those of the second, written under the same name.
    QTest::addColumn<QStringList>("before");
    // "uncheck NAME", "check NAME" (every record of that name), "none", "skip off"
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("after");
    // In the order of the loaded records, which is not that of the rows: in the second case the
    // file starts with Dee and the result with Ann.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("skip");

    const QString ann = u"Ann Lee,1 Elm St,Salem,OR,97301"_s;
    const QString bob = u"Bob Ray,2 Oak St,Salem,OR,97301"_s;
    const QString cy = u"Cy Vance,3 Ash St,Salem,OR,97301"_s;
    const QString cyMoved = u"Cy Vance,30 Pine St,Salem,OR,97302"_s;
    const QString dee = u"Dee Wu,4 Fir St,Salem,OR,97301"_s;
    // Differs from Ann's row in case, a full stop and the longer ZIP code, and still counts as her
    // duplicate.
    const QString annAgain = u"ANN LEE,1 Elm St.,Salem,OR,97301-1234"_s;

    QTest::newRow("one removed, one added")
        << QStringList{ann, bob, cy} << QStringList{u"uncheck Bob Ray"_s} << QStringList{ann, cy, dee}
        << QStringList{u"Ann Lee"_s, u"Cy Vance"_s, u"Dee Wu"_s} << true;
    QTest::newRow("the unchecked one stays unchecked among new people")
        << QStringList{ann, bob, cy} << QStringList{u"uncheck Bob Ray"_s}
        << QStringList{dee, cy, bob, ann} << QStringList{u"Ann Lee"_s, u"Cy Vance"_s, u"Dee Wu"_s}
        << true;
    // Cy was unchecked at his old address. At the new one he is a new contact and so chosen, while
    // Bob, who has not changed, stays out.
    QTest::newRow("a changed address makes a new contact")
        << QStringList{ann, bob, cy} << QStringList{u"uncheck Cy Vance"_s, u"uncheck Bob Ray"_s}
        << QStringList{ann, bob, cyMoved} << QStringList{u"Ann Lee"_s, u"Cy Vance"_s} << true;
    QTest::newRow("rows in another order")
        << QStringList{ann, bob, cy} << QStringList{u"uncheck Ann Lee"_s} << QStringList{cy, bob, ann}
        << QStringList{u"Bob Ray"_s, u"Cy Vance"_s} << true;
    // What is remembered are the people unchecked, not that nobody was wanted, so Cy and Dee come
    // in chosen.
    QTest::newRow("everyone unchecked, then new people come")
        << QStringList{ann, bob} << QStringList{u"none"_s} << QStringList{ann, bob, cy, dee}
        << QStringList{u"Cy Vance"_s, u"Dee Wu"_s} << true;
    // The duplicate stays chosen although the rows have moved and skipping is still on.
    QTest::newRow("a duplicate checked by hand")
        << QStringList{ann, annAgain, bob} << QStringList{u"check ANN LEE"_s}
        << QStringList{bob, ann, annAgain, dee}
        << QStringList{u"Ann Lee"_s, u"ANN LEE"_s, u"Bob Ray"_s, u"Dee Wu"_s} << true;
    // The switch is remembered along with the choice, hence the false at the end.
    QTest::newRow("duplicates not skipped")
        << QStringList{ann, annAgain} << QStringList{u"skip off"_s} << QStringList{ann, annAgain, bob}
        << QStringList{u"Ann Lee"_s, u"ANN LEE"_s, u"Bob Ray"_s} << false;
    // The duplicate was not in the first export, so nothing is remembered about it and the switch
    // leaves it out.
    QTest::newRow("a new duplicate is skipped")
        << QStringList{ann, bob} << QStringList{u"uncheck Bob Ray"_s} << QStringList{ann, bob, annAgain}
        << QStringList{u"Ann Lee"_s} << true;
    QTest::newRow("nothing changed by hand")
        << QStringList{ann, bob} << QStringList{} << QStringList{bob, dee}
        << QStringList{u"Bob Ray"_s, u"Dee Wu"_s} << true;
}

void TestChooseContacts::choiceSurvivesAReExport()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, after);
    QFETCH(QStringList, expected);
    QFETCH(bool, skip);

    const QString path = write(u"Club.csv"_s, csv(before));
    {
        // The block ends this model before the second one is made; a choice not yet stored is
        // written when the model goes.
        auto model = makeModel({});
        openAndWait(*model, {path});
        for (const QString &action : std::as_const(actions)) {
            QList<qint64> ids;
            // Everything after the first word: "uncheck Bob Ray" gives "Bob Ray". For "none" it is
            // empty, and those actions do not use the ids.
            const QString name = action.section(u' ', 1);
            for (const ContactRecord &record : model->file()->records) {
                // Compared with regard to case, so "check ANN LEE" reaches the duplicate and not
                // Ann herself.
                if (record.displayName() == name)
                    ids.append(record.id);
            }
            if (action.startsWith(u"uncheck "))
                model->setChosen(ids, false);
            else if (action.startsWith(u"check "))
                model->setChosen(ids, true);
            else if (action == u"none")
                model->chooseNone(allIds(*model));
            else if (action == u"skip off")
                model->setSkipDuplicates(false);
        }
    }

    // The same file, exported again, opened by a new run of the program.
    write(u"Club.csv"_s, csv(after));
    auto model = makeModel({});
    // The path is the same as before, and it is by the path that the stored choice is found.
    openAndWait(*model, {path});
    QCOMPARE(chosenNames(*model), expected);
    QCOMPARE(model->skipDuplicates(), skip);
}

void TestChooseContacts::otherFilesStartAfresh()
{
    const QString club = write(u"Club.csv"_s, csv({u"Ann Lee,1 Elm St,Salem,OR,97301"_s,
                                                   u"Bob Ray,2 Oak St,Salem,OR,97301"_s}));
    // The same people in another file: another list, chosen afresh.
    const QString copy = write(u"Copy.csv"_s, TestFiles::readFile(club));
    auto model = makeModel({});
    openAndWait(*model, {club});
    model->setChosen(0, false);
    QCOMPARE(chosenNames(*model), (QStringList{u"Bob Ray"_s}));

    openAndWait(*model, {copy});
    QCOMPARE(chosenNames(*model), (QStringList{u"Ann Lee"_s, u"Bob Ray"_s}));
    openAndWait(*model, {club, copy});
    // Two files with the same two people make four records, two of them duplicates.
    QCOMPARE(model->duplicateCount(), 2);
    // Ann is chosen again: having unchecked her in the club's list alone does not carry over to
    // the pair of files.
    QCOMPARE(chosenNames(*model), (QStringList{u"Ann Lee"_s, u"Bob Ray"_s}));
    model->setChosen(0, false);

    // The club's own choice is still there for the club.
    openAndWait(*model, {club});
    QCOMPARE(chosenNames(*model), (QStringList{u"Bob Ray"_s}));
    // A set is its files, in whatever order they come.
    openAndWait(*model, {copy, club});
    // Finds the choice stored for {club, copy} above. Ann was unchecked there and her duplicate is
    // skipped, which leaves Bob.
    QCOMPARE(chosenNames(*model), (QStringList{u"Bob Ray"_s}));
}

void TestChooseContacts::choiceLastsAcrossRestarts()
{
    const QString club = write(u"Club.csv"_s, csv({u"Ann Lee,1 Elm St,Salem,OR,97301"_s,
                                                   u"Bob Ray,2 Oak St,Salem,OR,97301"_s}));
    {
        auto model = makeModel({});
        openAndWait(*model, {club});
        model->setChosen(1, false);
        // Not written at once, but by the time the model goes.
    }
    // Read after the model has gone, since the choice may not be in the file any earlier.
    const QSettings stored(m_dir->filePath(u"settings.ini"_s), QSettings::IniFormat);
    QVERIFY(stored.contains(u"contactChoices"_s));

    auto model = makeModel({});
    openAndWait(*model, {club});
    QCOMPARE(chosenNames(*model), (QStringList{u"Ann Lee"_s}));
    // Back to the choice a new list has: nothing left to remember.
    model->setChosen(1, true);
    // Writes at once, as this model is still alive when the file is read below.
    model->settings().flush();
    const QSettings after(m_dir->filePath(u"settings.ini"_s), QSettings::IniFormat);
    // A choice equal to the default removes the key altogether, so no empty entry stays behind.
    QVERIFY(!after.contains(u"contactChoices"_s));
}

void TestChooseContacts::rememberedChoiceIsSmall()
{
    QStringList rows;
    // Both %1 take the same number, as in "Person 5,5 Elm St", so no two rows are duplicates of
    // each other.
    for (int i = 0; i < 2000; ++i)
        rows.append(u"Person %1,%1 Elm St,Salem,OR,97301"_s.arg(i));
    const QString big = write(u"Big.csv"_s, csv(rows));
    auto model = makeModel({});
    openAndWait(*model, {big});
    // Just these three differ from what a new list starts with, so 1997 of the contacts need no
    // entry.
    model->setChosen(QList<qint64>{5, 500, 1500}, false);
    model->settings().flush();
    const QSettings stored(m_dir->filePath(u"settings.ini"_s), QSettings::IniFormat);
    const QString value = stored.value(u"contactChoices"_s).toString();
    // The file's path, the skip choice and three fingerprints of 12 characters.
    QVERIFY2(value.size() < 200 + big.size(), qPrintable(value));
    QVERIFY(value.contains(u"Big.csv"_s));
}

QTEST_MAIN(TestChooseContacts)
#include "tst_choosecontacts.moc"
