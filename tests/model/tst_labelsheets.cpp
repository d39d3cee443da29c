// SPDX-License-Identifier: MIT
// The model's label sheets beyond the built-in ones: gLabels' files read in the background,
// sheets of the user's own made, edited, deleted and imported, and designs that carry their
// sheet to another machine.
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"
#include "designs/DesignLibrary.h"
#include "designs/SheetLibrary.h"
#include "labels/CustomSheet.h"
#include "model/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/glabels/") + name;
}

// What the dialog hands back: the sheet it was given, named, with 2 × 5 labels of 90 × 50 mm.
LabelTemplate entered(const LabelTemplate &start, const QString &name)
{
    LabelTemplate sheet = start;
    sheet.name = name;
    sheet.pageWidth = LabelTemplate::a4Width;
    sheet.pageHeight = LabelTemplate::a4Height;
    sheet.columns = 2;
    sheet.rows = 5;
    sheet.width = 90 / 25.4;
    sheet.height = 50 / 25.4;
    sheet.left = 10 / 25.4;
    sheet.top = 20 / 25.4;
    sheet.hPitch = 100 / 25.4;
    sheet.vPitch = 52 / 25.4;
    return sheet;
}

} // namespace

class TestLabelSheets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gLabelsSheetsArriveInTheBackground();
    void storedGLabelsChoiceResolvesWhenRead();
    void newSheetStartsFromTheChosenOne();
    void cancelledDialogChangesNothing();
    void editKeepsTheId();
    void deleteFallsBackToTheFirstSheet();
    void importGLabelsFile_data();
    void importGLabelsFile();
    void designCarriesItsSheet();
    void unknownSheetWithoutGeometry();

private:
    std::unique_ptr<AppModel> makeModel();
    QString settingsPath() const { return m_dir->filePath(u"settings.ini"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogService m_dialogs;
};

void TestLabelSheets::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs = FakeDialogService();
    QDir(SheetLibrary::folder()).removeRecursively();
    QDir(DesignLibrary::folder()).removeRecursively();
}

void TestLabelSheets::cleanup()
{
    QDir(SheetLibrary::folder()).removeRecursively();
    QDir(DesignLibrary::folder()).removeRecursively();
}

std::unique_ptr<AppModel> TestLabelSheets::makeModel()
{
    auto model = std::make_unique<AppModel>(AppModel::Options{settingsPath(), u"US"_s});
    model->setDialogService(&m_dialogs);
    return model;
}

void TestLabelSheets::gLabelsSheetsArriveInTheBackground()
{
    auto model = makeModel();
    const qsizetype builtIn = model->catalogue().templates().size();
    QCOMPARE(builtIn, LabelTemplate::all().size());
    QSignalSpy read(model.get(), &AppModel::gLabelsSheetsRead);
    QSignalSpy changed(model.get(), &AppModel::catalogueChanged);
    model->readGLabelsSheets({QStringLiteral(QUILLO_TEST_DATA "/glabels")});
    QCOMPARE(model->catalogue().templates().size(), builtIn); // not yet: off the main thread
    QVERIFY(read.wait(10'000));
    QCOMPARE(changed.count(), 1);
    // inches.xml, millimetres.xml, points.xml and their equivalents; round-only.xml has none,
    // paper-sizes.xml and truncated.xml are passed over.
    QStringList ids;
    for (const LabelTemplate &t : model->catalogue().gLabels())
        ids.append(t.id);
    QCOMPARE(ids, (QStringList{u"acme-a100"_s, u"acme-r20"_s, u"etikett-70x37"_s,
                               u"etikett-cm-2"_s, u"shipco-3-up"_s, u"shipco-pica"_s,
                               u"acme-a100-b"_s, u"acme-a100-c"_s}));
    model->setTemplateID(u"Acme R20"_s);
    QCOMPARE(model->templateID(), u"acme-r20"_s);
    QVERIFY(model->repeatOne()); // a return address sheet
}

// A gLabels sheet chosen in an earlier run is not known until the files are read: until then
// the first sheet stands in, then the chosen one takes over, repeat suggestion and all.
void TestLabelSheets::storedGLabelsChoiceResolvesWhenRead()
{
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(u"templateID"_s, u"acme-r20"_s);
    }
    auto model = makeModel();
    model->setFile(ModelTest::loaded({ModelTest::person(0, u"Ann"_s, u"Lee"_s, u"1 Elm St"_s,
                                                        u"Salem"_s, u"97301"_s)}));
    QCOMPARE(model->templateID(), u"acme-r20"_s);
    QCOMPARE(model->labelTemplate().id, u"5160"_s);
    QVERIFY(!model->repeatOne());
    QSignalSpy templateChanged(model.get(), &AppModel::templateIDChanged);
    QSignalSpy read(model.get(), &AppModel::gLabelsSheetsRead);
    model->readGLabelsSheets({QStringLiteral(QUILLO_TEST_DATA "/glabels")});
    QVERIFY(read.wait(10'000));
    QCOMPARE(model->labelTemplate().id, u"acme-r20"_s);
    QCOMPARE(templateChanged.count(), 1);
    QVERIFY(model->repeatOne());
    QTRY_VERIFY(!model->isPreviewPending());
    QCOMPARE(model->previewSummary(), u"80 labels \u00B7 1 sheet"_s);
}

void TestLabelSheets::newSheetStartsFromTheChosenOne()
{
    auto model = makeModel();
    model->setTemplateID(u"7160"_s);
    m_dialogs.sheetAnswers = {entered(model->labelTemplate(), u"Office Labels"_s)};
    QSignalSpy changed(model.get(), &AppModel::catalogueChanged);
    model->newLabelSheet();

    QCOMPARE(m_dialogs.sheetRequests.size(), 1);
    QVERIFY(m_dialogs.sheetRequests.constFirst().isNew);
    QCOMPARE(m_dialogs.sheetRequests.constFirst().sheet.id, u"7160"_s);
    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->templateID(), u"custom-office-labels"_s);
    const LabelTemplate sheet = model->labelTemplate();
    QCOMPARE(sheet.source, LabelTemplate::Source::Custom);
    QCOMPARE(sheet.title(), u"Office Labels"_s);
    QCOMPARE(sheet.menuTitle(), u"Office Labels"_s);
    QVERIFY(sheet.brand.isEmpty() && sheet.part.isEmpty() && sheet.alsoSoldAs.isEmpty());
    QCOMPARE(sheet.perSheet(), 10);
    QCOMPARE(sheet.page(), LabelTemplate::Page::A4);
    QVERIFY(changed.count() >= 1);
    // Saved as a small file in the sheets folder, and there after a restart.
    const Result<LabelTemplate> file = CustomSheet::read(SheetLibrary::path(sheet.id));
    QVERIFY(file.ok());
    QVERIFY(CustomSheet::sameSheet(*file, sheet));
    model->settings().flush();
    auto next = makeModel();
    QCOMPARE(next->templateID(), u"custom-office-labels"_s);
    QCOMPARE(next->labelTemplate().title(), u"Office Labels"_s);

    // A second sheet of the same name gets an id of its own.
    m_dialogs.sheetAnswers = {entered(model->labelTemplate(), u"Office Labels"_s)};
    model->newLabelSheet();
    QCOMPARE(model->templateID(), u"custom-office-labels-2"_s);
    QCOMPARE(model->catalogue().custom().size(), 2);
}

void TestLabelSheets::cancelledDialogChangesNothing()
{
    auto model = makeModel();
    model->newLabelSheet(); // nothing scripted: cancelled
    QCOMPARE(m_dialogs.unscripted, 1);
    QCOMPARE(model->templateID(), u"5160"_s);
    QVERIFY(model->catalogue().custom().isEmpty());
    QVERIFY(QDir(SheetLibrary::folder()).isEmpty());
}

void TestLabelSheets::editKeepsTheId()
{
    auto model = makeModel();
    m_dialogs.sheetAnswers = {entered(model->labelTemplate(), u"Office"_s)};
    model->newLabelSheet();
    const QString id = model->templateID();
    LabelTemplate changed = model->labelTemplate();
    changed.name = u"Office, wide"_s;
    changed.columns = 1;
    changed.width = 150 / 25.4;
    changed.hPitch = changed.width;
    m_dialogs.sheetAnswers = {changed};
    model->editLabelSheet(id);
    QCOMPARE(m_dialogs.sheetRequests.size(), 2);
    QVERIFY(!m_dialogs.sheetRequests.last().isNew);
    QCOMPARE(m_dialogs.sheetRequests.last().sheet.id, id);
    QCOMPARE(model->templateID(), id);
    QCOMPARE(model->labelTemplate().title(), u"Office, wide"_s);
    QCOMPARE(model->labelTemplate().perSheet(), 5);
    QCOMPARE(model->catalogue().custom().size(), 1);

    // Only the user's own sheets are edited.
    model->editLabelSheet(u"5160"_s);
    QCOMPARE(m_dialogs.sheetRequests.size(), 2);
}

void TestLabelSheets::deleteFallsBackToTheFirstSheet()
{
    auto model = makeModel();
    m_dialogs.sheetAnswers = {entered(model->labelTemplate(), u"Office"_s)};
    model->newLabelSheet();
    const QString id = model->templateID();
    QVERIFY(QFile::exists(SheetLibrary::path(id)));
    model->deleteLabelSheet(id);
    QVERIFY(!QFile::exists(SheetLibrary::path(id)));
    QVERIFY(model->catalogue().custom().isEmpty());
    QCOMPARE(model->templateID(), u"5160"_s);
    // Built-in sheets stay.
    model->deleteLabelSheet(u"5167"_s);
    QVERIFY(model->catalogue().contains(u"5167"_s));
}

void TestLabelSheets::importGLabelsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("titles"); // of the user's sheets afterwards
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("inches") << u"inches.xml"_s
                            << QStringList{u"Acme A100"_s, u"Acme A100-B"_s, u"Acme R20"_s}
                            << u"custom-acme-a100"_s << QString();
    QTest::newRow("millimetres, one equivalent of a built-in sheet")
        << u"millimetres.xml"_s
        << QStringList{u"Avery L7160-X"_s, u"Etikett 70x37"_s, u"Etikett CM-2"_s}
        << u"custom-etikett-70x37"_s << QString();
    QTest::newRow("nothing usable") << u"round-only.xml"_s << QStringList() << u"5160"_s
                                    << u"\u201Cround-only.xml\u201D holds no rectangular label "
                                       "sheet that Quillo can use."_s;
    QTest::newRow("malformed") << u"truncated.xml"_s << QStringList() << u"5160"_s
                               << u"\u201Ctruncated.xml\u201D isn\u2019t a gLabels template file."_s;
}

void TestLabelSheets::importGLabelsFile()
{
    QFETCH(QString, file);
    QFETCH(QStringList, titles);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    auto model = makeModel();
    m_dialogs.openAnswers = {{fixture(file)}};
    model->importLabelSheetsWithPanel();
    QCOMPARE(m_dialogs.openRequests.constFirst().types, QList<FileType>{FileType::GLabelsTemplates});
    QCOMPARE(model->errorMessage().value_or(QString()), message);
    QStringList found;
    for (const LabelTemplate &t : model->catalogue().custom())
        found.append(t.title());
    QCOMPARE(found, titles);
    QCOMPARE(model->templateID(), chosen);
    // The same file again adds nothing: its sheets are known now.
    model->setErrorMessage(std::nullopt);
    model->importLabelSheets(fixture(file));
    QCOMPARE(model->catalogue().custom().size(), titles.size());
}

// A design on a sheet of the user's own carries the sheet's measurements: on a machine that
// does not have the sheet (here: the sheets folder emptied), loading the design brings the
// sheet back, chosen, and the design is not counted as edited.
void TestLabelSheets::designCarriesItsSheet()
{
    auto model = makeModel();
    m_dialogs.sheetAnswers = {entered(model->labelTemplate(), u"Office"_s)};
    model->newLabelSheet();
    const LabelTemplate sheet = model->labelTemplate();
    model->saveDesign(u"Office letters"_s);
    const Result<SavedDesign> saved = DesignLibrary::load(u"Office letters"_s);
    QVERIFY(saved.ok());
    QVERIFY(saved->sheet);
    QVERIFY(CustomSheet::sameSheet(*saved->sheet, sheet));
    QCOMPARE(saved->labelType, sheet.id);

    // Another machine: no such sheet.
    model->settings().flush();
    QDir(SheetLibrary::folder()).removeRecursively();
    auto other = makeModel();
    QCOMPARE(other->labelTemplate().id, u"5160"_s);
    other->loadDesign(u"Office letters"_s);
    QCOMPARE(other->templateID(), sheet.id);
    QVERIFY(CustomSheet::sameSheet(other->labelTemplate(), sheet));
    QVERIFY(!other->isDesignEdited());
    QVERIFY(QFile::exists(SheetLibrary::path(sheet.id)));

    // Built-in sheets are everywhere: a design on one carries no sheet.
    other->setTemplateID(u"7160"_s);
    QVERIFY(!other->currentDesignSnapshot(u"x"_s).sheet);
    QVERIFY(other->isDesignEdited());
}

// A design (or a stored choice) naming a sheet that is nowhere, without its measurements,
// does what it always did: the design keeps the current sheet, the stored choice falls back
// to 5160.
void TestLabelSheets::unknownSheetWithoutGeometry()
{
    auto model = makeModel();
    model->setTemplateID(u"8662"_s);
    SavedDesign design;
    design.name = u"Elsewhere"_s;
    design.labelType = u"custom-elsewhere"_s;
    model->apply(design);
    QCOMPARE(model->templateID(), u"8662"_s);
    QVERIFY(model->isDesignEdited());

    model->setTemplateID(u"custom-elsewhere"_s);
    QCOMPARE(model->templateID(), u"custom-elsewhere"_s);
    QCOMPARE(model->labelTemplate().id, u"5160"_s);
}

QTEST_MAIN(TestLabelSheets)
#include "tst_labelsheets.moc"
