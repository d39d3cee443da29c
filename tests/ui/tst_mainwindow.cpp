// SPDX-License-Identifier: MIT
// The window around the model: the tip banner's 90-day rule, drops reaching the model and the
// hover flag the drop zone shows, the alert that clears the error, the enabled states of the
// menus and the output buttons, the repeat picker, the preview's placeholders, summary and
// reload avoidance.
#include "ui/MainWindow.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "RenderGate.h"
#include "TestFiles.h"
#include "model/AppModel.h"
#include "model/Settings.h"
#include "ui/Controls.h"
#include "ui/PreviewPane.h"
#include "ui/Sidebar.h"
#include "ui/Theme.h"
#include "ui/TipBanner.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;
using ModelTest::person;

namespace {

// QUILLO_TEST_DATA has to be a string literal set by the build, since it is joined to the rest of
// the path by the compiler. The file holds 31 contacts, a number that the label and record counts
// below rely on.
const QString contacts31 = QStringLiteral(QUILLO_TEST_DATA "/ui/contacts-31.csv");
// In seconds, the unit of the window's clock and of the stored time of dismissal.
constexpr double day = 86400;
constexpr double now = 1'750'000'000; // a fixed "now" for the tip rule

// Packs local paths as URLs, the form in which a file drag arrives. The caller owns the result and
// has to keep it alive as long as the events that point to it.
QMimeData *filesMime(const QStringList &paths)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    return mime;
}

} // namespace

// Drives a real main window on a real model, with only the dialogs, the clock and, where timing
// matters, the render pool replaced. A test acts on one side, by a click, key or event on the
// window or by a call on the model, and checks that the other side follows. What is set up at once
// is checked directly; what needs the event loop, such as loading, rendering and window changes,
// is awaited with the QTRY macros.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tipRule_data();
    void tipRule();
    void hidingTheTipLastsAcrossRestarts();

    void dragShowsInTheDropZone();
    void dropHandsEveryFileToTheModel();
    void dropWithoutFilesIsRefused();

    void alertShowsAndClearsTheError();

    void withoutFileOutputAndPrintAreDisabled();
    void loadedFileEnablesOutputAndPrint();
    void loadingDisablesOutputButNotPrintMenu();
    void repeatPickerFollowsRepeatOne();
    void templatePickerWritesTheModel();
    void startAndCopiesFollowTheModel();
    void savedBannerShowsTheSavedFile();

    void placeholderTexts();
    void summaryBarFollowsThePreview();
    void summaryIsAtOnceAndTheCueWaits();
    void cueNeverShowsWhenThePreviewIsDoneFirst();
    void undrawableCharactersAreReported_data();
    void undrawableCharactersAreReported();
    void sameBytesNeverReload();

    void crowdedSidebarFitsAtTheMinimumSize();
    void windowRemembersItsSizeAndPlace();
    void openDialogStartsInTheLastFolder();
    void sampleContactsForAFirstTry();
    void focusIsVisibleEverywhere_data();
    void focusIsVisibleEverywhere();
    void menusHaveTheirShortcuts();
    void everyControlHasAnAccessibleName();

private:
    // The window takes its time from `clock`, which stands still; pass another value to open it at
    // a later date.
    std::unique_ptr<MainWindow> makeWindow(double clock = now);
    QString settingsPath() const { return m_dir->filePath(u"settings.ini"_s); }
    // A model on the test's settings file, as at a start of the program; its preview renders
    // run on `renderPool` when one is given.
    void startModel(QThreadPool *renderPool = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModel> m_model;
    // Takes the place of the real dialogs and records each request, so a test can count them
    // without anything opening on the screen.
    FakeDialogService m_dialogs;
};

// Runs before every test and every data row, so neither settings nor recorded dialog requests
// carry over.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = FakeDialogService();
    startModel();
}

void TestMainWindow::startModel(QThreadPool *renderPool)
{
    // The old model goes before the new one is made, so that the two never work on the same
    // settings file together.
    m_model.reset();
    m_model = std::make_unique<AppModel>(AppModel::Options{
        .settingsPath = settingsPath(), .homeRegion = u"US"_s, .renderPool = renderPool});
    m_model->setDialogService(&m_dialogs);
}

void TestMainWindow::cleanup()
{
    // The model goes before the folder that holds its settings file.
    m_model.reset();
    m_dir.reset();
}

std::unique_ptr<MainWindow> TestMainWindow::makeWindow(double clock)
{
    // The number is captured by value, so the window's time does not move while a test runs.
    auto window = std::make_unique<MainWindow>(*m_model, [clock] { return clock; });
    window->show();
    window->activateWindow();
    // Shortcuts reach only an active window. The failure is a warning because many tests send no
    // keys and can do without it.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active; shortcuts will not reach it");
    return window;
}

// The rows sit on both sides of the limit: the tip returns only when more than 90 days have
// passed.
void TestMainWindow::tipRule_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shown");
    // An invalid QVariant stands for a settings file without the key.
    QTest::newRow("never dismissed") << QVariant() << true;
    QTest::newRow("dismissed 91 days ago") << QVariant(now - 91 * day) << true;
    // Exactly 90 × 86400 = 7,776,000 seconds is not yet past the limit; one second more, two rows
    // below, is.
    QTest::newRow("exactly 90 days ago") << QVariant(now - 90 * day) << false;
    QTest::newRow("90 days less a second") << QVariant(now - 90 * day + 1) << false;
    QTest::newRow("90 days and a second") << QVariant(now - 90 * day - 1) << true;
    QTest::newRow("dismissed today") << QVariant(now - 60) << false;
}

void TestMainWindow::tipRule()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, shown);
    if (stored.isValid()) {
        // The temporary QSettings writes its file when it is destroyed, at the end of this
        // statement, and so before the model below reads it.
        QSettings(settingsPath(), QSettings::IniFormat).setValue(u"videoTipDismissedAt"_s, stored);
        // init() has already started a model without the stored value, so it is started again to
        // read it.
        startModel();
    }
    auto window = makeWindow();
    // The rule's answer and the banner on the screen are checked apart, since either could be
    // wrong alone.
    QCOMPARE(window->content()->isTipShown(), shown);
    QCOMPARE(window->content()->tipBanner()->isVisibleTo(window.get()), shown);
}

void TestMainWindow::hidingTheTipLastsAcrossRestarts()
{
    {
        auto window = makeWindow();
        QVERIFY(window->content()->isTipShown());
        window->content()->tipBanner()->hideButton()->click();
        QVERIFY(!window->content()->isTipShown());
        // The state changes with the click, but the banner may take a while to go, so this check
        // waits.
        QTRY_VERIFY(!window->content()->tipBanner()->isVisibleTo(window.get()));
    }
    // The check below reads the file through a QSettings of its own, so the value has to be on
    // disk by then.
    m_model->settings().flush();
    QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat).value(u"videoTipDismissedAt"_s).toDouble(),
             now);
    startModel();
    QVERIFY(!makeWindow(now + 30 * day)->content()->isTipShown());
    // The dismissal was stored as `now`, so one second after 90 days the tip is due again, with no
    // further change to the settings.
    QVERIFY(makeWindow(now + 90 * day + 1)->content()->isTipShown());
}

void TestMainWindow::dragShowsInTheDropZone()
{
    auto window = makeWindow();
    ContentView *content = window->content();
    DropZone *zone = content->sidebar()->dropZone();
    std::unique_ptr<QMimeData> mime(filesMime({contacts31}));
    // The events are made by hand and sent straight to the content view, so no real drag is
    // needed.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(content->isTargeted());
    // The content view takes the drag, and the drop zone inside it has to show it as well.
    QVERIFY(zone->isTargeted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(content, &leave);
    QVERIFY(!zone->isTargeted());
}

void TestMainWindow::dropHandsEveryFileToTheModel()
{
    auto window = makeWindow();
    // One more contact, so both files together give 31 + 1 = 32 records.
    const QString second = m_dir->filePath(u"Club.csv"_s);
    QVERIFY(TestFiles::writeFile(second, "First Name,Last Name,Street,City,State,ZIP\n"
                                         "Zoe,Young,1 Main St,Salem,OR,97301\n"));
    std::unique_ptr<QMimeData> mime(filesMime({contacts31, second}));
    // Qt delivers a drop only to the widget that took the drag when it entered.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->content(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->content(), &drop);
    // A drop ends the hover just as leaving does; no leave event follows it.
    QVERIFY(!window->content()->isTargeted());
    // Checked before any events run: the files are read in the background, and the window shows
    // the loading state straight after the drop.
    QVERIFY(m_model->isLoading());
    QCOMPARE(window->content()->sidebar()->dropZone()->state(), DropZone::State::Loading);
    QTRY_VERIFY(!m_model->isLoading());
    QVERIFY(m_model->file());
    // Both files arrive as one load, in the order in which they were dropped.
    QCOMPARE(m_model->file()->sources, (QStringList{contacts31, second}));
    QCOMPARE(m_model->file()->records.size(), 32);
    QCOMPARE(window->content()->sidebar()->dropZone()->fileTitle(), u"2 files"_s);
}

void TestMainWindow::dropWithoutFilesIsRefused()
{
    auto window = makeWindow();
    QMimeData mime;
    mime.setText(u"just some text"_s);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Put into a known state first, so that an accepted event can only be the view's doing.
    enter.setAccepted(false);
    QApplication::sendEvent(window->content(), &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(!window->content()->isTargeted());
}

void TestMainWindow::alertShowsAndClearsTheError()
{
    auto window = makeWindow();
    QVERIFY(!window->alert());
    const QString message = u"\u201CPhoto.jpg\u201D can\u2019t be opened. Drop a .vcf, .xlsx or .csv file."_s;
    // The test never creates this file; its name alone is enough for the refusal, and the message
    // is there as soon as the call returns.
    m_model->open({m_dir->filePath(u"Photo.jpg"_s)});
    QCOMPARE(m_model->errorMessage(), message);
    QMessageBox *alert = window->alert();
    QVERIFY(alert);
    QTRY_VERIFY(alert->isVisible());
    QCOMPARE(alert->accessibleName(), message);
    // The alert's text is rich text and holds the message escaped, while the accessible name above
    // is the plain message.
    QVERIFY(alert->text().contains(message.toHtmlEscaped()));
    QCOMPARE(alert->buttons().size(), 1);
    QCOMPARE(alert->buttons().constFirst()->text(), u"OK"_s);

    // Closing the alert is what clears the model's error. If the error stayed, the same message
    // could not count as a new one further down.
    alert->buttons().constFirst()->click();
    QCOMPARE(m_model->errorMessage(), std::nullopt);
    QTRY_VERIFY(!window->alert());

    // The same message again shows the alert again.
    m_model->open({m_dir->filePath(u"Photo.jpg"_s)});
    QVERIFY(window->alert());
    // Escape has to clear the error just as the button does.
    QTest::keyClick(window->alert(), Qt::Key_Escape);
    QCOMPARE(m_model->errorMessage(), std::nullopt);
}

void TestMainWindow::withoutFileOutputAndPrintAreDisabled()
{
    auto window = makeWindow();
    Sidebar *sidebar = window->content()->sidebar();
    QVERIFY(!sidebar->outputGroup()->isEnabled());
    QVERIFY(!sidebar->printButton()->isEnabled());
    QVERIFY(!window->printAction()->isEnabled());
    QVERIFY(window->openAction()->isEnabled());
    QVERIFY(window->importDesignAction()->isEnabled());
    // Designs can be imported and exported without contacts, so these actions do not wait for a
    // file.
    QVERIFY(window->exportDesignAction()->isEnabled());
    QCOMPARE(sidebar->dropZone()->state(), DropZone::State::Empty);
    QCOMPARE(sidebar->dropZone()->chooseButton()->text(), u"Choose File…"_s);

    // Ctrl+P does nothing while disabled.
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    // The fake dialogs count the print jobs, so an empty list shows that the shortcut did nothing.
    QCOMPARE(m_dialogs.printJobs.size(), 0);
}

void TestMainWindow::loadedFileEnablesOutputAndPrint()
{
    auto window = makeWindow();
    Sidebar *sidebar = window->content()->sidebar();
    // The contacts are handed over ready-made, so there is no loading to wait for and the controls
    // have to follow at once.
    m_model->setFile(ModelTest::loaded({person(1, u"Ann"_s, u"Lee"_s, u"1 Elm St"_s, u"Salem"_s, u"97301"_s)}));
    QVERIFY(sidebar->outputGroup()->isEnabled());
    QVERIFY(window->printAction()->isEnabled());
    QCOMPARE(sidebar->dropZone()->state(), DropZone::State::Loaded);
    QCOMPARE(sidebar->dropZone()->fileTitle(), u"Family.vcf"_s);
    QCOMPARE(sidebar->dropZone()->chooseButton()->text(), u"Choose Another…"_s);

    sidebar->dropZone()->chooseButton()->click();
    QCOMPARE(m_dialogs.openRequests.size(), 1);

    m_model->refreshPreview();
    // Printing is tried once there is a PDF for the labels.
    QTRY_VERIFY(m_model->previewPDF());
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_dialogs.printJobs.size(), 1);
    // The second way to print: the shortcut made the first job and the button has to make another.
    sidebar->printButton()->click();
    QCOMPARE(m_dialogs.printJobs.size(), 2);
    sidebar->saveLabelSheetButton()->click();
    sidebar->saveSpreadsheetButton()->click();
    // One request from each of the two save buttons.
    QCOMPARE(m_dialogs.saveRequests.size(), 2);

    sidebar->includeWithoutAddressCheck()->click();
    QVERIFY(m_model->includeWithoutAddress());
}

void TestMainWindow::loadingDisablesOutputButNotPrintMenu()
{
    auto window = makeWindow();
    Sidebar *sidebar = window->content()->sidebar();
    m_model->setFile(ModelTest::loaded({person(1, u"Ann"_s, u"Lee"_s, u"1 Elm St"_s, u"Salem"_s, u"97301"_s)}));
    m_model->open({contacts31});
    QVERIFY(m_model->isLoading());
    QVERIFY(!sidebar->outputGroup()->isEnabled());
    // The file loaded before is still there while the next one is read, so the menu can go on
    // printing it; only the output group is locked.
    QVERIFY(window->printAction()->isEnabled());
    QCOMPARE(sidebar->dropZone()->state(), DropZone::State::Loading);
    QVERIFY(sidebar->dropZone()->chooseButton()->isEnabled());
    QTRY_VERIFY(!m_model->isLoading());
    QVERIFY(sidebar->outputGroup()->isEnabled());
}

void TestMainWindow::repeatPickerFollowsRepeatOne()
{
    auto window = makeWindow();
    Sidebar *sidebar = window->content()->sidebar();
    m_model->setTemplateID(u"5160"_s);
    QVERIFY(!sidebar->contactPicker()->isVisibleTo(window.get()));

    sidebar->repeatCheck()->click();
    QVERIFY(m_model->repeatOne());
    QVERIFY(sidebar->contactPicker()->isVisibleTo(window.get()));
    // The picker shows as soon as repeating is on, but stays disabled while there is no one to
    // choose.
    QVERIFY(!sidebar->contactPicker()->isEnabled()); // no addressed records

    // Bob, with the id 5, has no address. The picker therefore holds Ann (3) and Cy (7) at the
    // indexes 0 and 1, and an index is neither an id nor a place in the file.
    m_model->setFile(ModelTest::loaded({person(3, u"Ann"_s, u"Lee"_s, u"1 Elm St"_s, u"Salem"_s, u"97301"_s),
                                        person(5, u"Bob"_s, u"Ray"_s),
                                        person(7, u"Cy"_s, u"Wu"_s, u"2 Oak St"_s, u"Salem"_s, u"97301"_s)}));
    QComboBox *picker = sidebar->contactPicker();
    QVERIFY(picker->isEnabled());
    QCOMPARE(picker->count(), 2); // only the addressed records
    QCOMPARE(picker->itemText(1), m_model->addressedRecords().at(1).displayName());
    QCOMPARE(picker->currentIndex(), 0);
    picker->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
    // emitted here.
    emit picker->activated(1);
    // Index 1 has to lead to the id 7. Counting in the file's own list would have given Bob's 5.
    QCOMPARE(m_model->repeatContactID(), std::optional<qint64>(7));

    // A return-address template turns it on; an address template off again.
    m_model->setTemplateID(u"5167"_s);
    QVERIFY(sidebar->repeatCheck()->isChecked());
    m_model->setTemplateID(u"5160"_s);
    QVERIFY(!sidebar->repeatCheck()->isChecked());
    QVERIFY(!sidebar->contactPicker()->isVisibleTo(window.get()));
}

void TestMainWindow::templatePickerWritesTheModel()
{
    auto window = makeWindow();
    Sidebar *sidebar = window->content()->sidebar();
    QComboBox *picker = sidebar->templatePicker();
    QCOMPARE(picker->count(), LabelTemplate::all().size());
    QCOMPARE(picker->itemText(0), LabelTemplate::all().constFirst().menuTitle());
    const LabelTemplate last = LabelTemplate::all().constLast();
    // The last sheet is chosen because it is far from the one at the start, so a picker that does
    // nothing cannot pass.
    picker->setCurrentIndex(picker->count() - 1);
    emit picker->activated(picker->count() - 1);
    QCOMPARE(m_model->templateID(), last.id);
    QCOMPARE(sidebar->templateDetail()->text(), last.detail());
    // Repeating is switched by the template chosen, so the check box has to agree with what the
    // template suggests.
    QCOMPARE(sidebar->repeatCheck()->isChecked(), last.suggestsRepeating());

    // The other direction: a change made in the model has to move the picker.
    m_model->setTemplateID(LabelTemplate::all().constFirst().id);
    QCOMPARE(picker->currentIndex(), 0);
}

void TestMainWindow::startAndCopiesFollowTheModel()
{
    auto window = makeWindow();
    Sidebar *sidebar = window->content()->sidebar();
    m_model->setTemplateID(u"5160"_s);
    QSpinBox *start = sidebar->startSpin();
    QSpinBox *copies = sidebar->copiesSpin();
    QCOMPARE(start->value(), 1);
    // One start position for each label of the sheet: 3 columns of 10 rows.
    QCOMPARE(start->maximum(), 30);
    QCOMPARE(copies->maximum(), 99);
    // Unlike a combo box's activated, a spin box's valueChanged is also emitted for a value set in
    // code, so nothing has to be emitted by hand.
    start->setValue(12);
    QCOMPARE(m_model->startLabel(), qint64(12));
    copies->setValue(3);
    QCOMPARE(m_model->copies(), qint64(3));
    // A smaller sheet: the start stays on it, and the spin box follows.
    m_model->setTemplateID(u"8662"_s);
    QCOMPARE(start->maximum(), 14);
    // 12 still fits on a sheet of 14, so only the maximum changes.
    QCOMPARE(start->value(), 12);
    m_model->setStartLabel(20);
    // 20 is past the end of the sheet, so the start is held at the last label, 14.
    QCOMPARE(start->value(), 14);
    m_model->setCopies(1);
    QCOMPARE(copies->value(), 1);
}

void TestMainWindow::savedBannerShowsTheSavedFile()
{
    auto window = makeWindow();
    SavedBanner *banner = window->content()->sidebar()->savedBanner();
    QVERIFY(!banner->isVisibleTo(window.get()));
    // The banner follows the value in the model; the test does not create the file.
    m_model->setSaved(m_dir->filePath(u"Family \u2013 Avery 5160.pdf"_s));
    QVERIFY(banner->isVisibleTo(window.get()));
    QCOMPARE(banner->openButton()->text(), u"Open"_s); // a PDF opens in its default application
    QCOMPARE(banner->revealButton()->text(), u"Show in Folder"_s);
    m_model->setSaved(std::nullopt);
    QVERIFY(!banner->isVisibleTo(window.get()));
}

void TestMainWindow::placeholderTexts()
{
    auto window = makeWindow();
    PreviewPane *pane = window->content()->previewPane();
    QCOMPARE(pane->placeholderText()->text(), u"Your labels will appear here"_s);
    // A contact with a name only: there is a file, but nothing that could become a label.
    m_model->setFile(ModelTest::loaded({person(1, u"Ann"_s, u"Lee"_s)}));
    QTRY_VERIFY(!m_model->isPreviewPending());
    // No PDF is the settled result here and not a state in passing, which is why the test waits
    // for the end of the pending state and not for a PDF.
    QVERIFY(!m_model->previewPDF());
    QCOMPARE(pane->placeholderText()->text(), u"None of these contacts have a mailing address"_s);
    QVERIFY(!pane->summaryBar()->isVisibleTo(window.get()));
}

void TestMainWindow::summaryBarFollowsThePreview()
{
    auto window = makeWindow();
    PreviewPane *pane = window->content()->previewPane();
    m_model->setTemplateID(u"5160"_s);
    m_model->open({contacts31});
    // Both conditions are needed: a PDF may be there while a newer one is still on its way.
    QTRY_VERIFY(m_model->previewPDF() && !m_model->isPreviewPending());
    QVERIFY(pane->summaryBar()->isVisibleTo(window.get()));
    // The sheet holds 30 labels, so the 31st needs a second one.
    QCOMPARE(pane->summaryLabel()->text(), u"31 labels \u00B7 2 sheets"_s);
    QCOMPARE(pane->pdfPreview()->lastData(), m_model->previewPDF());
}

void TestMainWindow::summaryIsAtOnceAndTheCueWaits()
{
    RenderGate renders;
    // The model is started again on the gate's pool, and before the window is made, since the
    // window is built on the model it is given.
    startModel(renders.pool());
    auto window = makeWindow();
    PreviewPane *pane = window->content()->previewPane();
    m_model->setTemplateID(u"5160"_s);
    m_model->open({contacts31});
    QTRY_VERIFY(m_model->previewPDF() && !m_model->isPreviewPending());
    // Kept to show later that the old preview stays until the new one is ready.
    const QByteArray shown = *m_model->previewPDF();
    QVERIFY(!pane->pendingIndicator()->isVisibleTo(window.get()));
    QVERIFY(!pane->pdfPreview()->isDimmed());

    // From here renders wait for release(), so the pending state lasts as long as the checks need,
    // whatever the speed of the machine.
    renders.hold();
    m_model->setTemplateID(u"8662"_s); // 14 a sheet
    // The summary is the new sheet's at once; the preview still shows the old one, and
    // nothing says so yet: a quick render would be done before anyone noticed.
    QVERIFY(m_model->isPreviewPending());
    // 31 labels at 14 a sheet are 14 + 14 + 3, so three sheets. The count cannot have come from
    // the render, which is still held.
    QCOMPARE(pane->summaryLabel()->text(), u"31 labels \u00B7 3 sheets"_s);
    QCOMPARE(*m_model->previewPDF(), shown);
    // This has to come before anything that runs the event loop, or the delay could end and the
    // cue appear.
    QVERIFY(!pane->pendingIndicator()->isVisibleTo(window.get()));
    QVERIFY(!pane->pdfPreview()->isDimmed());

    // A render that takes longer shows the busy indicator and veils the old sheet.
    QTRY_VERIFY(pane->pendingIndicator()->isVisibleTo(window.get()));
    QVERIFY(pane->pdfPreview()->isDimmed());
    QVERIFY(pane->summaryBar()->isVisibleTo(window.get()));
    QCOMPARE(pane->summaryLabel()->text(), u"31 labels \u00B7 3 sheets"_s);

    renders.release();
    QTRY_VERIFY(!m_model->isPreviewPending());
    QVERIFY(!pane->pendingIndicator()->isVisibleTo(window.get()));
    QVERIFY(!pane->pdfPreview()->isDimmed());
    // The pane must end up with the bytes of the new PDF, and not merely without its cue.
    QCOMPARE(pane->pdfPreview()->lastData(), m_model->previewPDF());
}

void TestMainWindow::cueNeverShowsWhenThePreviewIsDoneFirst()
{
    RenderGate renders;
    startModel(renders.pool());
    auto window = makeWindow();
    PreviewPane *pane = window->content()->previewPane();
    m_model->open({contacts31});
    QTRY_VERIFY(m_model->previewPDF() && !m_model->isPreviewPending());

    renders.hold();
    m_model->setTemplateID(u"8662"_s);
    QVERIFY(m_model->isPreviewPending());
    // Before the cue's delay is over the state needs no render any more (nothing can become
    // a label): the cue never appears.
    m_model->setFile(ModelTest::loaded({person(1, u"Ann"_s, u"Lee"_s)}));
    m_model->refreshPreview();
    // The gate is still closed here, so the pending state has not ended because a render was
    // finished.
    QVERIFY(!m_model->isPreviewPending());
    // Waits past the whole delay, so that a cue still due would have appeared by now.
    QTest::qWait(PreviewPane::pendingCueDelayMs + 200);
    QVERIFY(!pane->pendingIndicator()->isVisibleTo(window.get()));
    QVERIFY(!pane->pdfPreview()->isDimmed());
    QCOMPARE(pane->placeholderText()->text(), u"None of these contacts have a mailing address"_s);
}

void TestMainWindow::undrawableCharactersAreReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("warned");
    QTest::newRow("accented Latin") << u"Zoë Ångström"_s << false;
    // Private use: no font on any desktop draws it; Japanese needs fonts-noto-cjk or the like.
    QTest::newRow("a character no font has") << u"Zoe \U000F0001"_s << true;
}

void TestMainWindow::undrawableCharactersAreReported()
{
    QFETCH(QString, name);
    QFETCH(bool, warned);
    auto window = makeWindow();
    PreviewPane *pane = window->content()->previewPane();
    const QString file = m_dir->filePath(u"Club.csv"_s);
    // The file is written as UTF-8, so that the accented and the private-use characters reach the
    // model through the normal reading of a file.
    QVERIFY(TestFiles::writeFile(file, (u"Name,Street,City,State,ZIP\n"_s + name
                                        + u",1 Main St,Salem,OR,97301\n"_s).toUtf8()));
    m_model->open({file});
    QTRY_VERIFY(m_model->previewPDF() && !m_model->isPreviewPending());
    // The model's finding and the warning on the screen have to agree, in the row with a warning
    // and in the one without.
    QCOMPARE(m_model->previewHasUndrawableCharacters(), warned);
    QCOMPARE(pane->glyphWarning()->isVisibleTo(window.get()), warned);
    const QLabel *text = pane->glyphWarning()->findChildren<QLabel *>().constLast();
    // The wording does not depend on whether the warning shows, so it is checked in both rows.
    QCOMPARE(text->text(), u"Some characters can\u2019t be printed with the installed fonts"_s);
}

void TestMainWindow::sameBytesNeverReload()
{
    // A preview of its own and not the window's, so that the loads counted are only those this
    // test asks for.
    PDFPreview preview;
    preview.resize(400, 500);
    preview.show();
    m_model->setFile(ModelTest::loaded({person(1, u"Ann"_s, u"Lee"_s, u"1 Elm St"_s, u"Salem"_s, u"97301"_s)}));
    m_model->refreshPreview();
    QTRY_VERIFY(m_model->previewPDF() && !m_model->isPreviewPending());
    const QByteArray first = *m_model->previewPDF();

    preview.setData(first);
    QCOMPARE(preview.loadCount(), 1);
    QPdfDocument *document = preview.document();
    preview.setData(QByteArray(first)); // equal bytes, another buffer
    QCOMPARE(preview.loadCount(), 1);
    // Keeping the same document means that nothing was loaded again.
    QCOMPARE(preview.document(), document);

    LabelStyle style = m_model->style();
    // Another layout prints other text, so the new PDF cannot have the same bytes.
    style.layout = u"{Last Name}"_s;
    m_model->setStyle(style);
    // The old PDF stays in the model while the new one is rendered, so the wait is for bytes that
    // differ and not just for a PDF.
    QTRY_VERIFY(m_model->previewPDF() && *m_model->previewPDF() != first && !m_model->isPreviewPending());
    preview.setData(*m_model->previewPDF());
    QCOMPARE(preview.loadCount(), 2);
    QVERIFY(preview.document() != document);
}

void TestMainWindow::crowdedSidebarFitsAtTheMinimumSize()
{
    // The crowded state: the tip banner, a file, a repeated contact and a saved file.
    auto window = makeWindow();
    QVERIFY(window->content()->isTipShown());
    m_model->open({contacts31});
    QTRY_VERIFY(!m_model->isLoading());
    m_model->setRepeatOne(true);
    m_model->setSaved(m_dir->filePath(u"Family \u2013 Avery 5160.pdf"_s));
    window->resize(window->minimumSizeHint());
    // The window system may carry out a resize later, so the size is awaited before anything is
    // measured.
    QTRY_COMPARE(window->size(), window->minimumSizeHint());
    QVERIFY(window->height() <= 760); // fits a 768-pixel screen with its panel
    // Lets layout changes that are still waiting take effect, as the positions are read next.
    QCoreApplication::processEvents();

    Sidebar *sidebar = window->content()->sidebar();
    QScrollArea *scroll = sidebar->scrollArea();
    QWidget *content = scroll->widget();
    QList<QWidget *> controls;
    for (QWidget *w : content->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(content))
            continue;
        // A widget without children is taken as a control. Containers are left out because they
        // enclose others by design and would fail the overlap check.
        const bool leaf = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
        // Buttons and combo boxes count even when they have child widgets of their own.
        const bool control = leaf || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w);
        // A picker's or a spin box's own parts are drawn inside it.
        if (control && w->parentWidget() && !qobject_cast<QComboBox *>(w->parentWidget())
            && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            controls.append(w);
    }
    // Keeps the loop below from passing with little or nothing to check.
    QVERIFY(controls.size() > 15);
    for (QWidget *w : std::as_const(controls)) {
        const QString name = QString::fromLatin1(w->metaObject()->className()) + u' '
                             + w->accessibleName() + u' '
                             + (qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text() : QString());
        // Measured in the column's own coordinates, which do not change as the loop scrolls.
        const QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
        // Unclipped: never below the height it asks for, and inside the column.
        QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(u"squeezed: "_s + name));
        QVERIFY2(content->rect().contains(r), qPrintable(u"outside: "_s + name));
        // No two controls on top of each other ("Labels" over the drop zone, Print cut in half).
        for (QWidget *other : std::as_const(controls)) {
            // A widget always lies over its ancestors, so such pairs say nothing about the layout.
            if (other == w || other->isAncestorOf(w) || w->isAncestorOf(other))
                continue;
            const QRect o(other->mapTo(content, QPoint(0, 0)), other->size());
            // Neighbours that merely touch are allowed: a control 10 pixels high at y 0 ends in
            // row 9 and does not meet one that starts at y 10.
            QVERIFY2(!r.intersects(o), qPrintable(u"overlap: "_s + name + u" / "_s
                                                  + QString::fromLatin1(other->metaObject()->className())));
        }
        // Visible: scrolled to, it is whole in view.
        scroll->ensureWidgetVisible(w, 0, 0);
        // Read again after scrolling, and this time relative to the viewport, where the position
        // depends on the scroll bar.
        const QRect shown(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown),
                 qPrintable(u"not in view: %1 at %2,%3 %4×%5 in %6×%7"_s.arg(name)
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(scroll->viewport()->width()).arg(scroll->viewport()->height())));
    }
    // Tab reaches the print button and the column scrolls to show it.
    scroll->verticalScrollBar()->setValue(0);
    sidebar->printButton()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(scroll->viewport()->rect().contains(
        QRect(sidebar->printButton()->mapTo(scroll->viewport(), QPoint(0, 0)), sidebar->printButton()->size())));
}

void TestMainWindow::windowRemembersItsSizeAndPlace()
{
    {
        // The window lives in a block of its own, so that it is closed and gone before the model
        // is started again.
        auto window = makeWindow();
        window->resize(1111, 777);
        window->move(40, 30);
        // The new size has to have arrived before the window closes, or an earlier one could be
        // remembered.
        QTRY_COMPARE(window->size(), QSize(1111, 777));
        window->close();
    }
    m_model->settings().flush();
    // Read with a QSettings of its own, to show that the geometry has reached the file and not
    // only the model's memory.
    QVERIFY(!QSettings(settingsPath(), QSettings::IniFormat).value(u"windowGeometry"_s).toByteArray().isEmpty());
    startModel();
    auto again = makeWindow();
    // Only the size is compared; not every window system lets a program place its windows.
    QCOMPARE(again->size(), QSize(1111, 777));
}

void TestMainWindow::openDialogStartsInTheLastFolder()
{
    auto window = makeWindow();
    m_dialogs.openAnswers = {{}};
    window->openAction()->trigger();
    QCOMPARE(m_dialogs.openRequests.constLast().directory, QString()); // nothing opened yet

    m_model->open({contacts31});
    QTRY_VERIFY(!m_model->isLoading());
    window->openAction()->trigger();
    // The file was opened through the model and not through the dialog, and its folder is
    // remembered all the same.
    QCOMPARE(m_dialogs.openRequests.constLast().directory, QFileInfo(contacts31).absolutePath());
    m_model->settings().flush();
    startModel(); // and at the next start
    // Asked of the model directly, as no window is made for the new one.
    m_model->chooseFiles();
    QCOMPARE(m_dialogs.openRequests.constLast().directory, QFileInfo(contacts31).absolutePath());
}

void TestMainWindow::sampleContactsForAFirstTry()
{
    auto window = makeWindow();
    DropZone *zone = window->content()->sidebar()->dropZone();
    // The label has no accessor and is found by its object name, so renaming that object makes the
    // lookup return null.
    QCOMPARE(zone->findChild<QLabel *>(u"kinds"_s)->text(),
             u"A .vcf from your address book, or an .xlsx or .csv"_s);
    QVERIFY(zone->sampleButton()->isVisibleTo(window.get()));
    QCOMPARE(zone->sampleButton()->text(), u"Try Sample Contacts"_s);

    zone->sampleButton()->click();
    QTRY_VERIFY(!m_model->isLoading());
    QVERIFY(m_model->file());
    QCOMPARE(m_model->errorMessage(), std::nullopt);
    QCOMPARE(zone->fileTitle(), u"Sample Contacts.vcf"_s);
    QVERIFY(!zone->sampleButton()->isVisibleTo(window.get()));
    const QList<ContactRecord> &records = m_model->file()->records;
    // A range and not a number, so that contacts can be added to the sample or taken out without a
    // change here.
    QVERIFY(records.size() >= 25 && records.size() <= 40);
    // From several countries: foreign addresses end in their country's line.
    QSet<QString> countries;
    // The set keeps each country once. A record without a country adds the empty string, which
    // counts as one value of its own.
    for (const ContactRecord &record : records)
        countries.insert(record.value(ContactRecord::headings().indexOf(u"Country"_s)));
    QVERIFY2(countries.size() >= 8, qPrintable(QStringList(countries.cbegin(), countries.cend()).join(u',')));
    // Its folder is no place to save to, nor to open from next time.
    QVERIFY(!m_model->saveFolder().startsWith(u":"_s));
    QVERIFY(m_model->settings().contactsFolder().isEmpty());
    QTRY_VERIFY(m_model->previewPDF());
}

void TestMainWindow::focusIsVisibleEverywhere_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("light") << int(Theme::Scheme::Light);
    QTest::newRow("dark") << int(Theme::Scheme::Dark);
}

// Takes a picture of each control without and with keyboard focus and counts the pixels that
// differ. It covers whatever Tab can reach, so a new control is checked without being added here.
void TestMainWindow::focusIsVisibleEverywhere()
{
    QFETCH(int, scheme);
    // The window's own style and palette, as the program runs; given back afterwards.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    // The name is kept and not the pointer, because setStyle deletes the style it replaces.
    const QString styleName = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    // A failed check returns from the function early; the guard still runs then, so later tests
    // get the old style and palette back. The window is declared after it and is therefore
    // destroyed before the style changes.
    const auto restore = qScopeGuard([&] {
        QApplication::setStyle(QStyleFactory::create(styleName));
        QApplication::setPalette(palette);
    });
    Theme::apply(*app, Theme::Scheme(scheme));
    auto window = makeWindow();
    // What the toolkit sets when focus moves by keyboard: styles draw focus only then.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    m_model->open({contacts31});
    QTRY_VERIFY(!m_model->isLoading() && m_model->previewPDF());
    // A repeated contact and a saved file bring more controls on show, so that they are checked
    // too.
    m_model->setRepeatOne(true);
    m_model->setSaved(m_dir->filePath(u"x.pdf"_s));
    QCoreApplication::processEvents();
    QTRY_VERIFY(!m_model->isPreviewPending());
    QStringList invisible;
    int checked = 0;
    // Held weakly from the start: the preview puts each new sheet in a view of its own and
    // deletes the old one while events run below, so a plain pointer may dangle by its turn.
    QList<QPointer<QWidget>> widgets;
    for (QWidget *child : window->findChildren<QWidget *>())
        widgets.append(child);
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        // Skips what is gone, hidden or out of Tab's reach, what hands its focus to another
        // widget, and scroll bars.
        if (!widget || !widget->isVisibleTo(window.get()) || !(widget->focusPolicy() & Qt::TabFocus)
            || widget->focusProxy() || qobject_cast<QScrollBar *>(widget))
            continue;
        // Scrolled into view in its column, then drawn without and with keyboard focus.
        for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                area->ensureWidgetVisible(widget);
                // Only the nearest scroll area is moved.
                break;
            }
        }
        // Takes the focus away from the control, so that the first picture shows it without;
        // otherwise the two could be alike.
        window->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // The events just run may have deleted the widget, so the pointer is tested again before
        // it is used.
        if (!widget)
            continue;
        // Four pixels more on each side, so that a focus ring drawn around the control is counted
        // as well.
        const QRect area = QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size())
                               .adjusted(-4, -4, 4, 4);
        const QImage before = window->grab(area).toImage();
        widget->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // A control that does not take the focus, for instance a disabled one, is passed over and
        // not counted as checked.
        if (!widget || !widget->hasFocus())
            continue;
        const QImage after = window->grab(area).toImage();
        int changed = 0;
        // Stops at the smaller of the two pictures, so that no pixel outside either is read.
        for (int y = 0; y < std::min(before.height(), after.height()); ++y)
            for (int x = 0; x < std::min(before.width(), after.width()); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        ++checked;
        // Fewer than 12 changed pixels count as no visible focus: 11 fail, 12 pass.
        if (changed < 12)
            invisible.append(QString::fromLatin1(widget->metaObject()->className()) + u' '
                             + widget->accessibleName());
    }
    // Without this the test would pass if nearly every control were skipped above.
    QVERIFY(checked > 20);
    QVERIFY2(invisible.isEmpty(), qPrintable(u"no visible focus: "_s + invisible.join(u", "_s)));
}

void TestMainWindow::menusHaveTheirShortcuts()
{
    auto window = makeWindow();
    QCOMPARE(window->openAction()->text(), u"Open…"_s);
    // Compared with Qt's standard key, which can differ between platforms, and not with fixed
    // keys.
    QCOMPARE(window->openAction()->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(window->printAction()->text(), u"Print Labels…"_s);
    QCOMPARE(window->printAction()->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(window->videoAction()->text(), u"Watch the Quillo Video"_s);
    QCOMPARE(window->videoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Question));
    QCOMPARE(window->updatesAction()->text(), u"Check for Updates…"_s);
    QCOMPARE(window->windowTitle(), u"Quillo"_s);
    // At least as wide as the content's minimum of 1060.
    QVERIFY(window->minimumSizeHint().width() >= 1060);
    QVERIFY(window->content()->minimumSize() == QSize(1060, 700));

    // Ctrl+O shows the open dialog at any time.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    // No file has been loaded in this test, and the shortcut works all the same.
    QCOMPARE(m_dialogs.openRequests.size(), 1);
}

void TestMainWindow::everyControlHasAnAccessibleName()
{
    auto window = makeWindow();
    m_model->setFile(ModelTest::loaded({person(1, u"Ann"_s, u"Lee"_s, u"1 Elm St"_s, u"Salem"_s, u"97301"_s)}));
    // The saved file and the repeated contact show controls that are hidden otherwise, so that
    // these need a name too.
    m_model->setSaved(m_dir->filePath(u"x.pdf"_s));
    m_model->setRepeatOne(true);
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    int focusable = 0;
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window.get()) || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // The PDF view is recognised by its class name, which needs no header for it here.
        if (qobject_cast<QScrollBar *>(widget) || widget->inherits("QPdfView"))
            continue;
        ++focusable;
        // A button may go by its text; any other widget that takes the focus needs an accessible
        // name of its own.
        const QString name = !widget->accessibleName().isEmpty() ? widget->accessibleName()
                             : qobject_cast<QAbstractButton *>(widget)
                                 ? qobject_cast<QAbstractButton *>(widget)->text()
                                 : QString();
        // The class and the object name are in the message because a widget without a name is hard
        // to find by anything else.
        QVERIFY2(!name.isEmpty(), qPrintable(u"unnamed: "_s + QString::fromLatin1(widget->metaObject()->className())
                                             + u" "_s + widget->objectName()));
    }
    // Guards against a pass in which almost nothing was visible and so almost nothing was checked.
    QVERIFY(focusable > 15);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
