// SPDX-License-Identifier: MIT
// The application model without a window: start-up from the settings, the change handling,
// the sheet's labels and summary, the live preview on its worker thread, and the picture and
// style actions.
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"
#include "designs/DesignLibrary.h"
#include "labels/LabelTemplate.h"
#include "model/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using TestFiles::png;

using namespace Qt::StringLiterals;
using ModelTest::person;

namespace {

using Records = QList<ContactRecord>;

// Decodes the bytes as PNG only. Bytes that do not decode give a null image of size 0 x 0, which
// differs from the invalid QSize() that the picture rows use for a refusal.
QSize pngSize(const QByteArray &png)
{
    return QImage::fromData(png, "PNG").size();
}

// Records 3 (addressed), 5 (no address), 7 (addressed).
Records threeSevenRecords()
{
    // The ids 3, 5 and 7 differ from the list positions 0, 1 and 2, so a lookup by position cannot
    // pass for a lookup by id. The middle record gets no street and so no address, which puts a
    // gap between two addressed ones.
    return {person(3, u"Ada"_s, u"Byron"_s, u"1 Main St"_s, u"Springfield"_s, u"01234"_s),
            person(5, u"Carl"_s, u"Dunn"_s),
            person(7, u"Eve"_s, u"Fox"_s, u"7 Elm St"_s, u"Shelbyville"_s, u"04567"_s)};
}

// Builds `count` records that each have a name and an address, with ids running from 0. Record 0
// is First0 Last0 at 1 Main St, so no two records give the same label. A count of 0 gives an empty
// list.
Records addressedRecords(int count)
{
    Records records;
    for (int i = 0; i < count; ++i) {
        records.append(person(i, u"First%1"_s.arg(i), u"Last%1"_s.arg(i),
                              u"%1 Main St"_s.arg(i + 1), u"Springfield"_s, u"01234"_s));
    }
    return records;
}

} // namespace

// Qt Test calls init() before each test function, and again for each row of its _data function, so
// every run starts with an empty folder and no stored settings. The designs folder lies outside
// that folder, so the tests that need it empty clear it themselves.
class TestAppModel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void startsFromEmptySettings();
    void startsFromStoredSettings_data();
    void startsFromStoredSettings();
    void usesTheUserSettingsByDefault();
    void marksTheStoredCurrentDesign();
    void forgetsACurrentDesignThatIsGone();

    void templateChangesDriveRepeatOne();
    void includeWithoutAddressIsStoredWithoutRefresh();
    void equalStyleDoesNothing();
    void styleChangeKeepsOrRebuildsPicture();

    void labelContents_data();
    void labelContents();
    void summaryCountsOnlyLabelsWithLines();
    void startAndCopies_data();
    void startAndCopies();
    void startStaysOnTheSheet();

    void previewFollowsTheState();
    void overtakenRendersAreDropped();

    void setImage_data();
    void setImage();
    void chooseImageAsksForOnePicture();
    void removeAndResetChangeNothingWhenAlreadyDefault();
    void resetStyleRemovesPicture();

private:
    std::unique_ptr<AppModel> makeModel();
    // Usable only once init() has set m_dir.
    QString settingsPath() const { return m_dir->filePath(u"settings.ini"_s); }
    QSettings storedSettings() const;

    // Holds the settings file and the pictures a test writes. Replacing the pointer deletes the
    // previous folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAppModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each call makes a new model on the same settings file, so a second call within a test acts as
// the next start of the application. Whatever a model should find stored has to be written before
// this call.
std::unique_ptr<AppModel> TestAppModel::makeModel()
{
    return std::make_unique<AppModel>(AppModel::Options{settingsPath(), u"US"_s});
}

// Opens the file independently of any model, so a test sees what was really stored. QSettings can
// be neither copied nor moved; returning it works because the object is constructed directly in
// the caller. A value set on the temporary is written out when the temporary is destroyed, at the
// end of the statement.
QSettings TestAppModel::storedSettings() const
{
    return QSettings(settingsPath(), QSettings::IniFormat);
}

void TestAppModel::startsFromEmptySettings()
{
    const auto model = makeModel();
    QCOMPARE(model->templateID(), u"5160"_s);
    QCOMPARE(model->repeatOne(), false);
    QCOMPARE(model->repeatContactID(), std::nullopt);
    QCOMPARE(model->includeWithoutAddress(), false);
    QVERIFY(model->style() == LabelStyle{});
    QVERIFY(!model->labelImage());
    QVERIFY(!model->file());
    QVERIFY(!model->isLoading());
    QVERIFY(!model->previewPDF());
    QVERIFY(!model->isPreviewPending());
    QVERIFY(!model->errorMessage());
    QVERIFY(!model->saved());
    QVERIFY(!model->currentDesign());
    // With no file loaded there are no labels, yet the summary still counts one sheet.
    QCOMPARE(model->previewSummary(), u"0 labels \u00B7 1 sheet"_s);
    // Nothing is written just by starting.
    model->settings().flush();
    QVERIFY(storedSettings().allKeys().isEmpty());
}

void TestAppModel::startsFromStoredSettings_data()
{
    // The two settings columns are QVariant so that a row can leave a key out: an invalid QVariant
    // means "not stored", which a plain false could not express. An empty styleJSON means the same
    // for the style.
    QTest::addColumn<QVariant>("templateID");
    QTest::addColumn<QVariant>("includeWithoutAddress");
    QTest::addColumn<QByteArray>("styleJSON");
    QTest::addColumn<QString>("expectedTemplateID");
    QTest::addColumn<QString>("expectedTemplateUsed");
    QTest::addColumn<bool>("expectedRepeatOne");
    QTest::addColumn<bool>("expectedInclude");
    QTest::addColumn<QString>("expectedFont");

    const QByteArray georgia =
        R"({"alignment":"center","autoSize":false,"boldFirstLine":true,"fontFamily":"Georgia",)"
        R"("fontSize":12,"layout":"{Name on Label}"})";
    QTest::newRow("return address template turns repeating on")
        << QVariant(u"5167"_s) << QVariant() << QByteArray() << u"5167"_s << u"5167"_s << true
        << false << u"Helvetica Neue"_s;
    QTest::newRow("address template, include stored")
        << QVariant(u"8160"_s) << QVariant(true) << QByteArray() << u"8160"_s << u"8160"_s
        << false << true << u"Helvetica Neue"_s;
    // Two columns are needed here because the stored id and the template in use part ways:
    // templateID() still returns 9999 while labelTemplate() is the 5160 one.
    QTest::newRow("unknown template id is kept, first template used")
        << QVariant(u"9999"_s) << QVariant(false) << QByteArray() << u"9999"_s << u"5160"_s
        << false << false << u"Helvetica Neue"_s;
    QTest::newRow("stored style") << QVariant() << QVariant() << georgia << u"5160"_s
                                  << u"5160"_s << false << false << u"Georgia"_s;
    // The object is never closed, so the text does not parse as JSON at all, and no part of it may
    // reach the style.
    QTest::newRow("unreadable style falls back to the default")
        << QVariant() << QVariant() << QByteArray("{\"fontFamily\": 3") << u"5160"_s
        << u"5160"_s << false << false << u"Helvetica Neue"_s;
}

void TestAppModel::startsFromStoredSettings()
{
    QFETCH(QVariant, templateID);
    QFETCH(QVariant, includeWithoutAddress);
    QFETCH(QByteArray, styleJSON);
    {
        // The block ends before the model is made, so that the destructor of this QSettings has
        // written the values by the time the model reads them.
        QSettings settings = storedSettings();
        if (templateID.isValid())
            settings.setValue(u"templateID"_s, templateID);
        if (includeWithoutAddress.isValid())
            settings.setValue(u"includeWithoutAddress"_s, includeWithoutAddress);
        if (!styleJSON.isEmpty())
            settings.setValue(u"labelStyle"_s, styleJSON);
    }

    const auto model = makeModel();
    QTEST(model->templateID(), "expectedTemplateID");
    QTEST(model->labelTemplate().id, "expectedTemplateUsed");
    QTEST(model->repeatOne(), "expectedRepeatOne");
    QTEST(model->includeWithoutAddress(), "expectedInclude");
    QTEST(model->style().fontFamily, "expectedFont");
    // Starting from stored settings does not bring up a preview by itself, as no file is loaded.
    QVERIFY(!model->previewPDF());
}

void TestAppModel::usesTheUserSettingsByDefault()
{
    // The application's own store (the test's private home): the style goes where the style
    // itself reads it from, and the template id beside it.
    LabelStyle style;
    style.fontFamily = u"DejaVu Serif"_s;
    style.imagePNG = png(10, 10);
    {
        // The first model lives only in this block, so the second one below has to take its state
        // from the store and not from a model still running.
        AppModel model;
        model.setStyle(style);
        model.setTemplateID(u"5167"_s);
    }
    // A separate Settings object reads the style back, which shows that both use the same store
    // and that the picture survives the round trip along with the font.
    QVERIFY(Settings().labelStyle() == style);
    AppModel again;
    QVERIFY(again.style() == style);
    QVERIFY(again.labelImage());
    QCOMPARE(again.templateID(), u"5167"_s);
    QVERIFY(again.repeatOne());
    // Two calls must return the same object, hence the comparison of addresses.
    QCOMPARE(&AppModel::shared(), &AppModel::shared());
}

void TestAppModel::marksTheStoredCurrentDesign()
{
    // Designs are kept in a folder shared by all the tests, so leftovers of an earlier one would
    // show up in designNames(). Removing a folder that does not exist also counts as success.
    QVERIFY(QDir(DesignLibrary::folder()).removeRecursively());
    SavedDesign holiday;
    holiday.name = u"Holiday"_s;
    // The design differs from the default settings in template, repeating and font, so the checks
    // below would notice if the model applied it at start-up.
    holiday.labelType = u"5167"_s;
    holiday.repeatOneContact = true;
    holiday.style.fontFamily = u"DejaVu Serif"_s;
    QVERIFY(DesignLibrary::save(holiday).ok());
    storedSettings().setValue(u"currentDesignName"_s, u"Holiday"_s);

    // Only the name is in the settings file; the model has to find the design itself in the
    // library by that name.
    const auto model = makeModel();
    QCOMPARE(model->designNames(), QStringList{u"Holiday"_s});
    QVERIFY(model->currentDesign());
    QVERIFY(*model->currentDesign() == holiday);
    // It only marks the current design; the live settings stay as they were stored.
    QCOMPARE(model->templateID(), u"5160"_s);
    QVERIFY(model->style() == LabelStyle{});
    model->settings().flush();
    QCOMPARE(storedSettings().value(u"currentDesignName"_s).toString(), u"Holiday"_s);
}

void TestAppModel::forgetsACurrentDesignThatIsGone()
{
    QVERIFY(QDir(DesignLibrary::folder()).removeRecursively());
    // The name refers to a design that the emptied folder cannot contain.
    storedSettings().setValue(u"currentDesignName"_s, u"Gone"_s);
    const auto model = makeModel();
    QVERIFY(!model->currentDesign());
    QVERIFY(model->designNames().isEmpty());
    model->settings().flush();
    // The stale name is removed from the store too, so the next start does not look for it again,
    // and the user sees no error about it.
    QVERIFY(!storedSettings().contains(u"currentDesignName"_s));
    QVERIFY(!model->errorMessage());
}

void TestAppModel::templateChangesDriveRepeatOne()
{
    const auto model = makeModel();
    // Connected after construction, so it counts only the changes this test makes.
    QSignalSpy repeatSpy(model.get(), &AppModel::repeatOneChanged);

    model->setTemplateID(u"5167"_s);
    QVERIFY(model->repeatOne());
    model->settings().flush();
    QCOMPARE(storedSettings().value(u"templateID"_s).toString(), u"5167"_s);

    model->setTemplateID(u"5160"_s);
    QVERIFY(!model->repeatOne());

    // A choice made by hand lasts only until the next template change.
    model->setRepeatOne(true);
    model->setTemplateID(u"8160"_s);
    QVERIFY(!model->repeatOne());
    // The four changes are: on with 5167, off with 5160, on by hand, off with 8160. The last one
    // shows that a template change overrides the choice made by hand.
    QCOMPARE(repeatSpy.count(), 4);
    model->settings().flush();
    QCOMPARE(storedSettings().value(u"templateID"_s).toString(), u"8160"_s);
    // Not stored: the next start takes it from the template again.
    QVERIFY(!storedSettings().contains(u"repeatOne"_s));
}

void TestAppModel::includeWithoutAddressIsStoredWithoutRefresh()
{
    const auto model = makeModel();
    model->setFile(ModelTest::loaded(threeSevenRecords()));
    model->refreshPreview();
    // The first render must have arrived before the spies are connected, or its end would be
    // counted as a change of the pending state.
    QTRY_VERIFY(!model->isPreviewPending());
    QSignalSpy pendingSpy(model.get(), &AppModel::previewPendingChanged);
    QSignalSpy changedSpy(model.get(), &AppModel::includeWithoutAddressChanged);

    model->setIncludeWithoutAddress(true);
    QCOMPARE(changedSpy.count(), 1);
    model->settings().flush();
    QCOMPARE(storedSettings().value(u"includeWithoutAddress"_s).toBool(), true);
    model->setIncludeWithoutAddress(false);
    model->settings().flush();
    QCOMPARE(storedSettings().value(u"includeWithoutAddress"_s).toBool(), false);
    // Neither switching the option on nor switching it off started a render; only the store and
    // the option's own signal took part.
    QCOMPARE(pendingSpy.count(), 0);
}

void TestAppModel::equalStyleDoesNothing()
{
    const auto model = makeModel();
    model->setFile(ModelTest::loaded(threeSevenRecords()));
    model->refreshPreview();
    QTRY_VERIFY(!model->isPreviewPending());
    QSignalSpy styleSpy(model.get(), &AppModel::styleChanged);
    QSignalSpy pendingSpy(model.get(), &AppModel::previewPendingChanged);

    // A new model already has the default style, so this sets an equal value. It must not emit,
    // render or write.
    model->setStyle(LabelStyle{});
    QCOMPARE(styleSpy.count(), 0);
    QCOMPARE(pendingSpy.count(), 0);
    model->settings().flush();
    QVERIFY(!storedSettings().contains(u"labelStyle"_s));

    LabelStyle bold;
    bold.boldFirstLine = true;
    model->setStyle(bold);
    QCOMPARE(styleSpy.count(), 1);
    // A real style change starts the render on its own, without a call to refreshPreview().
    QVERIFY(model->isPreviewPending());
    model->settings().flush();
    QVERIFY(storedSettings().contains(u"labelStyle"_s));
    QTRY_VERIFY(!model->isPreviewPending());
}

void TestAppModel::styleChangeKeepsOrRebuildsPicture()
{
    const auto model = makeModel();
    LabelStyle style;
    style.imagePNG = png(40, 20);
    model->setStyle(style);
    QVERIFY(model->labelImage());
    // Copies of a QImage share their cache key until one is modified, while a newly decoded image
    // gets a new key. Comparing keys therefore tells a kept picture from one decoded again, even
    // when the pixels are the same.
    const qint64 firstPicture = model->labelImage()->image.cacheKey();

    style.fontFamily = u"DejaVu Sans"_s;
    model->setStyle(style);
    // Only the font changed, so the decoded picture must be the same one as before.
    QCOMPARE(model->labelImage()->image.cacheKey(), firstPicture);

    style.imagePNG = png(30, 30);
    model->setStyle(style);
    QVERIFY(model->labelImage()->image.cacheKey() != firstPicture);
    QCOMPARE(model->labelImage()->pixelSize, QSizeF(30, 30));

    // Bytes that do not decode leave no picture rather than the old one.
    style.imagePNG = QByteArray("not a picture");
    model->setStyle(style);
    QVERIFY(!model->labelImage());
}

void TestAppModel::labelContents_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<bool>("repeatOne");
    QTest::addColumn<std::optional<qint64>>("repeatContactID");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<QStringList>>("expected");

    const QStringList ada{u"Ada Byron"_s, u"1 Main St"_s, u"Springfield 01234"_s};
    const QStringList eve{u"Eve Fox"_s, u"7 Elm St"_s, u"Shelbyville 04567"_s};
    const QString layout = LabelStyle::defaultLayout();
    // Repeating fills one whole sheet, and the 5160 template a new model starts with holds 30
    // labels.
    const QList<QStringList> thirtyEves(30, eve);
    const QList<QStringList> thirtyAdas(30, ada);

    // Record 5 has no address and is skipped. Without repeating, the list is not padded to a full
    // sheet: two addressed records give two labels.
    QTest::newRow("addressed records in order, others left out")
        << threeSevenRecords() << false << std::optional<qint64>() << layout
        << QList<QStringList>{ada, eve};
    QTest::newRow("repeat the chosen record")
        << threeSevenRecords() << true << std::optional<qint64>(7) << layout << thirtyEves;
    QTest::newRow("repeat a record without address: the first addressed")
        << threeSevenRecords() << true << std::optional<qint64>(5) << layout << thirtyAdas;
    QTest::newRow("repeat an unknown id: the first addressed")
        << threeSevenRecords() << true << std::optional<qint64>(99) << layout << thirtyAdas;
    QTest::newRow("repeat with no choice: the first addressed")
        << threeSevenRecords() << true << std::optional<qint64>() << layout << thirtyAdas;
    // The chosen record exists but has no address, and there is no addressed one to fall back on,
    // so the result is empty rather than a sheet of blanks.
    QTest::newRow("repeat without addressed records")
        << Records{person(0, u"Carl"_s, u"Dunn"_s)} << true << std::optional<qint64>(0)
        << layout << QList<QStringList>{};
    // The second record has an address but no name, so it passes the address check and then loses
    // its only line, because the layout asks just for the first name.
    QTest::newRow("labels without lines are dropped")
        << Records{person(0, u"Ada"_s, u"Byron"_s, u"1 Main St"_s, u"Springfield"_s, u"01234"_s),
                   person(1, {}, {}, u"2 Main St"_s, u"Springfield"_s, u"01234"_s)}
        << false << std::optional<qint64>() << u"{First Name}"_s
        << QList<QStringList>{{u"Ada"_s}};
    QTest::newRow("repeating a label without lines gives nothing")
        << threeSevenRecords() << true << std::optional<qint64>(3) << u"{Organization}"_s
        << QList<QStringList>{};
}

void TestAppModel::labelContents()
{
    QFETCH(Records, records);
    QFETCH(bool, repeatOne);
    QFETCH(std::optional<qint64>, repeatContactID);
    QFETCH(QString, layout);

    const auto model = makeModel();
    LabelStyle style;
    style.layout = layout;
    model->setStyle(style);
    model->setFile(ModelTest::loaded(records));
    // This has to come after any template change, since changing the template sets repeating anew.
    model->setRepeatOne(repeatOne);
    model->setRepeatContactID(repeatContactID);
    QTEST(model->labelContents(), "expected");
}

void TestAppModel::summaryCountsOnlyLabelsWithLines()
{
    const auto model = makeModel();
    Records records = addressedRecords(31);
    // This record is addressed but has no last name, so with the layout below it yields no lines
    // and must not be counted.
    records.append(person(31, {}, {}, u"9 Side St"_s, u"Springfield"_s, u"01234"_s));
    model->setFile(ModelTest::loaded(records));
    LabelStyle style;
    style.layout = u"{Last Name}"_s;
    model->setStyle(style);
    // 31 labels at 30 per sheet need a second sheet. Counting the nameless record would give 32.
    QCOMPARE(model->previewSummary(), u"31 labels \u00B7 2 sheets"_s);
    model->setTemplateID(u"5167"_s);
    // Changing to 5167 turns repeating on, so the 31 contacts no longer matter: one of them fills
    // all 80 places of a single sheet.
    QCOMPARE(model->previewSummary(), u"80 labels \u00B7 1 sheet"_s);
}

void TestAppModel::startAndCopies_data()
{
    QTest::addColumn<QString>("templateID");
    QTest::addColumn<int>("records");
    // The start is counted from 1, as on the sheet, while firstSlot is counted from 0: start 5
    // means slot 4.
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<int>("labels");
    QTest::addColumn<qint64>("firstSlot");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("pages");
    QTest::newRow("as before") << u"5160"_s << 31 << qint64(1) << qint64(1) << 31 << qint64(0)
                               << u"31 labels · 2 sheets"_s << 2;
    // Starting at label 5 leaves 30 - 4 = 26 places, which 26 labels fill exactly. The next row
    // adds one label, which needs a second sheet.
    QTest::newRow("the rest of a used sheet")
        << u"5160"_s << 26 << qint64(5) << qint64(1) << 26 << qint64(4)
        << u"26 labels · 1 sheet"_s << 1;
    QTest::newRow("one more than the rest")
        << u"5160"_s << 27 << qint64(5) << qint64(1) << 27 << qint64(4)
        << u"27 labels · 2 sheets"_s << 2;
    // Copies multiply the labels before the sheets are counted: 16 x 2 = 32, two more than one
    // sheet holds.
    QTest::newRow("copies") << u"5160"_s << 16 << qint64(1) << qint64(2) << 32 << qint64(0)
                            << u"32 labels · 2 sheets"_s << 2;
    // 19 places are skipped and 5 x 3 = 15 labels follow, so the last one falls on place 34,
    // beyond the first sheet.
    QTest::newRow("start and copies on A4")
        << u"7160"_s << 5 << qint64(20) << qint64(3) << 15 << qint64(19)
        << u"15 labels · 2 sheets"_s << 2;
    // Repeating prints the rest of the sheet, not a full sheet's worth: 80 - 40 = 40 labels,
    // whatever the number of records.
    QTest::newRow("repeating fills the rest of the sheet")
        << u"5167"_s << 3 << qint64(41) << qint64(1) << 40 << qint64(40)
        << u"40 labels · 1 sheet"_s << 1;
}

// Start and copies reach the labels, the summary and the preview's pages.
void TestAppModel::startAndCopies()
{
    QFETCH(QString, templateID);
    QFETCH(int, records);
    QFETCH(qint64, start);
    QFETCH(qint64, copies);
    QFETCH(int, labels);
    QFETCH(qint64, firstSlot);
    QFETCH(QString, summary);
    QFETCH(int, pages);
    const auto model = makeModel();
    model->setFile(ModelTest::loaded(addressedRecords(records)));
    model->setTemplateID(templateID);
    // Asks for a render with start and copies still at 1. The setters below have to replace it: in
    // the row with 27 labels the old placement would give one page, the new one two.
    model->refreshPreview();
    QSignalSpy placementSpy(model.get(), &AppModel::placementChanged);
    model->setStartLabel(start);
    model->setCopies(copies);
    // The signal comes only for a value other than the default 1, so a row expects no signal, one
    // or two.
    QCOMPARE(placementSpy.count(), int(start != 1) + int(copies != 1));
    QCOMPARE(model->startLabel(), start);
    QCOMPARE(model->copies(), copies);
    QCOMPARE(model->placement().firstSlot(model->labelTemplate()), firstSlot);
    QCOMPARE(model->labelContents().size(), labels);
    QCOMPARE(model->previewSummary(), summary);
    QTRY_VERIFY(!model->isPreviewPending());
    QVERIFY(model->previewPDF());
    QCOMPARE(ModelTest::pageCount(*model->previewPDF()), pages);
    // The summary, counted at once, still describes the sheet the render made.
    QCOMPARE(model->previewSummary(), summary);
    QCOMPARE(model->labelCount(), qsizetype(labels));
}

void TestAppModel::startStaysOnTheSheet()
{
    const auto model = makeModel();
    QSignalSpy placementSpy(model.get(), &AppModel::placementChanged);
    // Below the range, so it is brought up to 1. That is the value already set, and no signal
    // follows.
    model->setStartLabel(0);
    QCOMPARE(model->startLabel(), qint64(1));
    model->setStartLabel(31); // 5160 has 30
    QCOMPARE(model->startLabel(), qint64(30));
    model->setTemplateID(u"8662"_s); // 14 per sheet
    QCOMPARE(model->startLabel(), qint64(14));
    model->setTemplateID(u"5167"_s); // 80: the start stays where it was
    QCOMPARE(model->startLabel(), qint64(14));
    // The two signals are 1 to 30 and 30 to 14. The larger sheet of 5167 neither restores the
    // earlier start nor emits.
    QCOMPARE(placementSpy.count(), 2);
    model->setCopies(100);
    QCOMPARE(model->copies(), qint64(99));
    model->setCopies(-3);
    QCOMPARE(model->copies(), qint64(1));
    model->setCopies(1);
    // Copies are kept within 1 to 99. 100 becomes 99 and -3 becomes 1, which makes two more
    // signals; setting 1 again adds none.
    QCOMPARE(placementSpy.count(), 4);
    // Not stored: a new window starts on a fresh sheet.
    const auto next = makeModel();
    QCOMPARE(next->startLabel(), qint64(1));
    QCOMPARE(next->copies(), qint64(1));
}

void TestAppModel::previewFollowsTheState()
{
    const auto model = makeModel();
    QSignalSpy previewSpy(model.get(), &AppModel::previewPDFChanged);

    model->setFile(ModelTest::loaded(addressedRecords(31)));
    model->refreshPreview();
    // No event loop runs between the request and these two checks, so the result cannot have been
    // delivered yet, however fast the worker is.
    QVERIFY(model->isPreviewPending());
    QVERIFY(!model->previewPDF()); // rendered off the main thread, not yet here
    QTRY_VERIFY(!model->isPreviewPending());
    QVERIFY(model->previewPDF());
    QVERIFY(model->previewPDF()->startsWith("%PDF-"));
    QCOMPARE(ModelTest::pageCount(*model->previewPDF()), 2);
    QCOMPARE(previewSpy.count(), 1);

    // One contact repeated over one sheet of the return-address template.
    model->setTemplateID(u"5167"_s);
    // The template change has to start a render by itself. If it did not, this wait would end at
    // once and the old two-page preview would fail the next check.
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(ModelTest::pageCount(*model->previewPDF()), 1);

    // Nothing to show: the preview goes at once, without a render.
    model->setFile(ModelTest::loaded({person(0, u"Carl"_s, u"Dunn"_s)}));
    model->refreshPreview();
    QVERIFY(!model->previewPDF());
    QVERIFY(!model->isPreviewPending());
}

void TestAppModel::overtakenRendersAreDropped()
{
    const auto model = makeModel();
    model->setFile(ModelTest::loaded(addressedRecords(31)));
    model->refreshPreview();
    QTRY_VERIFY(!model->isPreviewPending());
    // Both spies start after the first render is in, so they count only what the burst causes.
    QSignalSpy previewSpy(model.get(), &AppModel::previewPDFChanged);
    QSignalSpy pendingSpy(model.get(), &AppModel::previewPendingChanged);

    // A burst of changes: only the last state reaches the preview, once.
    LabelStyle style;
    // Thirteen styles with font sizes 7 to 19 follow one another without a turn of the event loop,
    // so no result can be delivered in between.
    for (int size = 7; size < 20; ++size) {
        style.autoSize = false;
        style.fontSize = size;
        model->setStyle(style);
    }
    model->setTemplateID(u"5167"_s); // one page instead of two
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(previewSpy.count(), 1);
    QCOMPARE(pendingSpy.count(), 2); // on at the first change, off after the last render
    // The styles alone would give two pages for 31 labels, so a single page shows that the preview
    // belongs to the last change and not to an earlier one.
    QCOMPARE(ModelTest::pageCount(*model->previewPDF()), 1);

    // A change to "nothing to show" overtakes a render that is still running.
    model->setTemplateID(u"5160"_s);
    QVERIFY(model->isPreviewPending());
    model->setFile(ModelTest::loaded({}));
    model->refreshPreview();
    QVERIFY(!model->previewPDF());
    // Gives a late result the chance to arrive. The pool must then be idle, and processEvents()
    // delivers whatever a worker queued just before it finished. Without these steps the checks
    // below could pass merely because the overtaken render was still on its way.
    QTest::qWait(50);
    QTRY_VERIFY(QThreadPool::globalInstance()->activeThreadCount() == 0);
    QCoreApplication::processEvents();
    QVERIFY(!model->previewPDF());
    QVERIFY(!model->isPreviewPending());
}

void TestAppModel::setImage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expectedSize"); // invalid: refused

    // The longer side is brought down to 512 and the shape is kept: 2000 x 1000 times 0.256 is 512
    // x 256. The next row shows that a smaller picture is not enlarged.
    QTest::newRow("large picture is scaled down")
        << u"wide.png"_s << png(2000, 1000) << QSize(512, 256);
    QTest::newRow("small picture is kept") << u"small.png"_s << png(40, 30) << QSize(40, 30);
    QTest::newRow("text file") << u"notes.txt"_s << QByteArray("Call Ada on Monday.\n") << QSize();
    QTest::newRow("empty file") << u"empty.png"_s << QByteArray() << QSize();
    // The first 60 bytes still hold the PNG signature and the header with the picture's size, 33
    // bytes together, so looking at the header alone would not be enough to refuse it.
    QTest::newRow("truncated picture")
        << u"cut.png"_s << png(100, 100).left(60) << QSize();
}

void TestAppModel::setImage()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expectedSize);

    const auto model = makeModel();
    // The model begins with a picture of its own, so a refused file can be seen to leave that
    // picture in place.
    LabelStyle withPicture;
    withPicture.imagePNG = png(10, 10);
    model->setStyle(withPicture);
    const QString path = m_dir->filePath(fileName);
    QVERIFY(TestFiles::writeFile(path, bytes));

    model->setImage(path);
    if (!expectedSize.isValid()) {
        // The message names the file without its folder, in typographic quotes.
        QCOMPARE(model->errorMessage(),
                 u"\u201C"_s + fileName + u"\u201D couldn\u2019t be used as a picture."_s);
        QVERIFY(model->style() == withPicture);
        return;
    }
    QVERIFY(!model->errorMessage());
    QVERIFY(model->style().imagePNG);
    QCOMPARE(pngSize(*model->style().imagePNG), expectedSize);
    QVERIFY(model->labelImage());
    model->settings().flush();
    // Reads the picture back through the stored JSON, which shows that the scaled bytes, and not
    // those of the chosen file, were saved unchanged.
    QCOMPARE(LabelStyle::fromJson(QJsonDocument::fromJson(
                                      storedSettings().value(u"labelStyle"_s).toByteArray())
                                      .object())
                 ->imagePNG,
             model->style().imagePNG);
}

void TestAppModel::chooseImageAsksForOnePicture()
{
    const auto model = makeModel();
    FakeDialogService dialogs;
    model->setDialogService(&dialogs);
    const QString path = m_dir->filePath(u"logo.png"_s);
    QVERIFY(TestFiles::writeFile(path, png(64, 32)));

    // The answers are used up in order: an empty list, which stands for a cancelled dialog, then
    // one path.
    dialogs.openAnswers = {{}, {path}};
    model->chooseImage(); // cancelled
    QVERIFY(!model->style().imagePNG);
    QVERIFY(!model->errorMessage());
    model->chooseImage();
    QVERIFY(model->style().imagePNG);
    QCOMPARE(dialogs.openRequests.size(), 2);
    QCOMPARE(dialogs.openRequests.first().types, QList<FileType>{FileType::Image});
    QCOMPARE(dialogs.openRequests.first().multipleFiles, false);
    QCOMPARE(dialogs.openRequests.first().prompt, u"Choose"_s);
    // Both dialogs took their answer from the script. A third, unexpected one would have been
    // counted here.
    QCOMPARE(dialogs.unscripted, 0);
}

void TestAppModel::removeAndResetChangeNothingWhenAlreadyDefault()
{
    const auto model = makeModel();
    QSignalSpy styleSpy(model.get(), &AppModel::styleChanged);
    // There is no picture to remove and the style is the default already, so both calls must end
    // without a signal or a write to the store.
    model->removeImage();
    model->resetStyle();
    QCOMPARE(styleSpy.count(), 0);
    model->settings().flush();
    QVERIFY(!storedSettings().contains(u"labelStyle"_s));
}

void TestAppModel::resetStyleRemovesPicture()
{
    const auto model = makeModel();
    LabelStyle style;
    style.fontFamily = u"DejaVu Serif"_s;
    style.imagePNG = png(20, 20);
    model->setStyle(style);

    model->removeImage();
    QVERIFY(!model->style().imagePNG);
    QVERIFY(!model->labelImage());
    // Removing the picture leaves the rest of the style alone, unlike the reset further down.
    QCOMPARE(model->style().fontFamily, u"DejaVu Serif"_s);

    // Brings the picture back, so that the reset has both a font and a picture to clear.
    model->setStyle(style);
    QSignalSpy styleSpy(model.get(), &AppModel::styleChanged);
    model->resetStyle();
    QVERIFY(model->style() == LabelStyle{});
    QVERIFY(!model->labelImage());
    model->resetStyle();
    // The first reset changed the style; the second found it at the default and emitted nothing.
    QCOMPARE(styleSpy.count(), 1);
}

QTEST_MAIN(TestAppModel)
#include "tst_appmodel.moc"
