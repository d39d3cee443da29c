// SPDX-License-Identifier: MIT
// The Contacts view in the window: opened from the sidebar, whose status follows the choice;
// check boxes, greyed contacts without an address, the search typed into its field, the bulk
// buttons, "Skip Duplicates", Space over selected rows, the note when nothing matches, and the
// preview's word for an empty choice.
#include "ui/ContactsDialog.h"

#include "model/AppModel.h"
#include "model/ContactListModel.h"
#include "ui/Controls.h"
#include "ui/MainWindow.h"
#include "ui/PreviewPane.h"
#include "ui/Sidebar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds a record whose label text is the street, a line break and the city. Without a street that
// text is empty, which makes the contact one without an address, as with Carl Dunn.
ContactRecord contact(qint64 id, const QString &name, const QString &street = {},
                      const QString &city = {})
{
    PostalAddress address;
    address.streetLines = {street};
    address.city = city;
    // "1 Main St" and "Springfield" give "1 Main St\nSpringfield". The text hangs on the street
    // alone, so a city passed without one would be dropped from it.
    const QString full = street.isEmpty() ? QString() : street + u'\n' + city;
    ContactRecord record = ContactRecord::build({.onLabel = name}, address, {}, full);
    record.id = id;
    return record;
}

// Ann twice (the second a duplicate), Carl without an address, Eve, Gil.
LoadedFile friends()
{
    // The ids run from 0 to 4 in list order, and the names are in alphabetical order too, so row n
    // of an unfiltered table is the contact with id n. The tests use the two interchangeably; a
    // contact added in the middle would shift them.
    return LoadedFile{{u"/data/Friends.vcf"_s},
                      {contact(0, u"Ann Lee"_s, u"1 Main St"_s, u"Springfield"_s),
                       contact(1, u"Ann Lee"_s, u"1 Main St."_s, u"Springfield"_s),
                       contact(2, u"Carl Dunn"_s),
                       contact(3, u"Eve Fox"_s, u"7 Elm St"_s, u"Shelbyville"_s),
                       contact(4, u"Gil Hart"_s, u"9 Oak St"_s, u"Springfield"_s)}};
}

} // namespace

// A test here loads a file into a fresh model, opens the view through the sidebar, acts on the
// widgets, and then compares the labels with what the model says.
class TestContactsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sidebarOffersTheViewOnceContactsAreLoaded();
    void tableShowsEveryContact();
    void checkBoxesChangeTheChoice();
    void searchFieldFilters();
    void buttonsActOnWhatIsShown();
    void skipDuplicatesFollowsTheModel();
    void spaceTogglesTheSelectedRows();
    void emptyChoiceShowsInThePreview();

private:
    ContactsDialog *openView();
    void waitForRows(ContactsDialog *view);

    // A member and not a local, because a QTranslator uninstalls itself when it is destroyed and
    // the tests compare translated texts.
    QTranslator m_english;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModel> m_model;
    // Built on a reference to the model, so it has to be destroyed before m_model.
    std::unique_ptr<MainWindow> m_window;
};

void TestContactsView::initTestCase()
{
    // A failure in initTestCase() keeps Qt Test from running the tests at all, so a missing
    // catalogue shows up once and not as many wrong texts.
    QVERIFY(m_english.load(u":/i18n/quillo_en.qm"_s));
    QCoreApplication::installTranslator(&m_english);
}

void TestContactsView::init()
{
    // This also deletes the previous test's folder, which cleanup() leaves in place until its
    // model is gone.
    m_dir = std::make_unique<QTemporaryDir>();
    m_model = std::make_unique<AppModel>(
        AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
    // The callback returns the same number at each call, so whatever the window derives from it
    // does not change between runs.
    m_window = std::make_unique<MainWindow>(*m_model, [] { return 1'750'000'000.0; });
    m_window->show();
}

void TestContactsView::cleanup()
{
    // The order matters: first the window, which refers to the model, then a wait for running
    // workers, then the events they have queued, and the model last, so that no late result
    // arrives after it is gone.
    m_window.reset();
    QTRY_VERIFY(QThreadPool::globalInstance()->activeThreadCount() == 0);
    QCoreApplication::processEvents();
    m_model.reset();
}

ContactsDialog *TestContactsView::openView()
{
    Sidebar *sidebar = m_window->content()->sidebar();
    // A disabled button ignores click(), so a file with contacts has to be loaded before this
    // helper is called.
    sidebar->chooseContactsButton()->click();
    ContactsDialog *view = sidebar->contactsDialog();
    if (view)
        waitForRows(view);
    return view;
}

void TestContactsView::waitForRows(ContactsDialog *view)
{
    // The rows are renewed asynchronously after opening and after a search. Reading the row count
    // earlier could give the old rows.
    QTRY_VERIFY(!view->listModel()->isUpdating());
}

void TestContactsView::sidebarOffersTheViewOnceContactsAreLoaded()
{
    Sidebar *sidebar = m_window->content()->sidebar();
    QVERIFY(!sidebar->chooseContactsButton()->isEnabled());
    QVERIFY(!sidebar->choiceStatus()->isVisibleTo(sidebar));
    QCOMPARE(sidebar->chooseContactsButton()->text(), u"Choose Contacts…"_s);

    m_model->setFile(friends());
    QVERIFY(sidebar->chooseContactsButton()->isEnabled());
    QVERIFY(sidebar->choiceStatus()->isVisibleTo(sidebar));
    // Carl has no address and does not count here, which leaves 4. The second Ann is skipped, so 3
    // are chosen: ids 0, 3 and 4.
    QCOMPARE(sidebar->choiceStatus()->text(), u"3 of 4 contacts \u00B7 1 duplicate skipped"_s);
    m_model->setSkipDuplicates(false);
    QCOMPARE(sidebar->choiceStatus()->text(), u"All 4 contacts"_s);
    // Taking out ids 0 and 4 leaves the second Ann and Eve. Skipping is off by now, so the text
    // has no part about duplicates.
    m_model->setChosen(QList<qint64>{0, 4}, false);
    QCOMPARE(sidebar->choiceStatus()->text(), u"2 of 4 contacts"_s);

    ContactsDialog *view = openView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), u"Contacts"_s);
    // A second click brings the same view forward.
    sidebar->chooseContactsButton()->click();
    QCOMPARE(sidebar->contactsDialog(), view);
    // Counts the dialogs under the window as well, since a second one could exist although the
    // sidebar still returns the first.
    QCOMPARE(m_window->findChildren<ContactsDialog *>().size(), 1);
}

void TestContactsView::tableShowsEveryContact()
{
    m_model->setFile(friends());
    ContactsDialog *view = openView();
    const QAbstractItemModel *table = view->table()->model();
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->index(2, ContactListModel::NameColumn).data().toString(), u"Carl Dunn"_s);
    // Carl has no address: greyed, no check box to tick.
    QVERIFY(!(table->flags(table->index(2, 0)) & Qt::ItemIsEnabled));
    QVERIFY(!(table->flags(table->index(2, 0)) & Qt::ItemIsUserCheckable));
    QCOMPARE(table->index(1, 0).data(ContactListModel::DuplicateOfRole).toLongLong(), 0);
    // The total here is 5, not the sidebar's 4, because the table also lists Carl.
    QCOMPARE(view->countsLabel()->text(), u"3 selected \u00B7 5 shown \u00B7 5 total"_s);
    QCOMPARE(view->duplicatesLabel()->text(), u"1 found"_s);
    QVERIFY(view->table()->isSortingEnabled());
}

void TestContactsView::checkBoxesChangeTheChoice()
{
    m_model->setFile(friends());
    ContactsDialog *view = openView();
    QTableView *table = view->table();
    // A click on Eve's check box.
    const QModelIndex eve = table->model()->index(3, ContactListModel::NameColumn);
    const QRect cell = table->visualRect(eve);
    // Aims 12 pixels in from the cell's left edge, at mid height, to hit the check box and not the
    // name beside it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 12, cell.center().y()));
    QTRY_VERIFY(!m_model->isChosen(3));
    QCOMPARE(view->countsLabel()->text(), u"2 selected \u00B7 5 shown \u00B7 5 total"_s);
    QCOMPARE(m_window->content()->sidebar()->choiceStatus()->text(),
             u"2 of 4 contacts \u00B7 1 duplicate skipped"_s);
}

void TestContactsView::searchFieldFilters()
{
    m_model->setFile(friends());
    ContactsDialog *view = openView();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Capitals and an unfinished word still find the city "Springfield", so the search ignores
    // case and looks beyond the names. Rows 0, 1 and 4 remain.
    QTest::keyClicks(view->searchField(), u"SPRINGF"_s);
    waitForRows(view);
    QCOMPARE(view->table()->model()->rowCount(), 3);
    // "Selected" counts the whole choice, hidden rows included: Ann, Gil and Eve, although Eve is
    // filtered out.
    QCOMPARE(view->countsLabel()->text(), u"3 selected \u00B7 3 shown \u00B7 5 total"_s);
    QVERIFY(!view->emptyNote()->isVisible());

    view->searchField()->clear();
    QTest::keyClicks(view->searchField(), u"xyz"_s);
    waitForRows(view);
    QCOMPARE(view->table()->model()->rowCount(), 0);
    QVERIFY(view->emptyNote()->isVisible());
    QCOMPARE(view->emptyNote()->text(), u"No contacts match \u201Cxyz\u201D."_s);
    QVERIFY(!view->selectAllButton()->isEnabled());

    // Return in the search field presses no button.
    view->searchField()->clear();
    waitForRows(view);
    // Starts from an empty choice, so that a Return which pressed "Select All" or "Invert" would
    // show in the count; one that pressed "Done" would hide the view.
    m_model->chooseNone({0, 1, 2, 3, 4});
    QTest::keyClick(view->searchField(), Qt::Key_Return);
    QCOMPARE(m_model->chosenCount(), 0);
    QVERIFY(view->isVisible());
    view->doneButton()->click();
    QVERIFY(!view->isVisible());
}

void TestContactsView::buttonsActOnWhatIsShown()
{
    m_model->setFile(friends());
    ContactsDialog *view = openView();
    view->searchField()->setText(u"springfield"_s);
    waitForRows(view);
    // Clears just the rows the search shows, ids 0, 1 and 4.
    view->selectNoneButton()->click();
    QCOMPARE(m_model->chosenCount(), 1); // Eve, who is not shown
    QVERIFY(m_model->isChosen(3));
    view->invertButton()->click();
    QVERIFY(m_model->isChosen(0));
    QVERIFY(!m_model->isChosen(1)); // a skipped duplicate stays out
    QVERIFY(m_model->isChosen(4));
    view->selectNoneButton()->click();
    // The shown rows add ids 0 and 4 to Eve, who was chosen all along, which makes 3. The second
    // Ann is still skipped.
    view->selectAllButton()->click();
    QCOMPARE(m_model->chosenCount(), 3);
}

void TestContactsView::skipDuplicatesFollowsTheModel()
{
    ContactsDialog *view = nullptr;
    // A single contact can have no duplicate, so the check box has nothing to act on and is
    // greyed.
    m_model->setFile(LoadedFile{{u"/data/One.csv"_s}, {contact(0, u"Eve Fox"_s, u"7 Elm St"_s)}});
    view = openView();
    QVERIFY(!view->skipDuplicatesCheck()->isEnabled());
    QCOMPARE(view->duplicatesLabel()->text(), u"None found"_s);

    // The view stays open while the file is replaced, so it has to follow the model without being
    // opened again.
    m_model->setFile(friends());
    QVERIFY(view->skipDuplicatesCheck()->isEnabled());
    QVERIFY(view->skipDuplicatesCheck()->isChecked());
    view->skipDuplicatesCheck()->click();
    QVERIFY(!m_model->skipDuplicates());
    QVERIFY(m_model->isChosen(1));
    // The opposite direction: a change made in the model has to tick the box.
    m_model->setSkipDuplicates(true);
    QVERIFY(view->skipDuplicatesCheck()->isChecked());
}

void TestContactsView::spaceTogglesTheSelectedRows()
{
    m_model->setFile(friends());
    ContactsDialog *view = openView();
    QTableView *table = view->table();
    table->setFocus();
    table->selectionModel()->select(table->model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Adds row 4 to the selection and makes it current, in a column other than the check box's.
    // Space therefore has to work on the selected rows, wherever the current cell is.
    table->selectionModel()->setCurrentIndex(table->model()->index(4, 2),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(!m_model->isChosen(3));
    QVERIFY(!m_model->isChosen(4));
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(m_model->isChosen(3));
    QVERIFY(m_model->isChosen(4));
    // On a contact without an address Space does nothing.
    table->clearSelection();
    // NoUpdate moves the current cell to Carl without selecting his row.
    table->selectionModel()->setCurrentIndex(table->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(!m_model->isChosen(2));
}

void TestContactsView::emptyChoiceShowsInThePreview()
{
    m_model->setFile(friends());
    ContactsDialog *view = openView();
    view->selectNoneButton()->click();
    // The preview is renewed with a delay, so its result is read after nothing is pending any
    // more.
    QTRY_VERIFY(!m_model->isPreviewPending());
    QCOMPARE(m_model->previewPDF(), std::nullopt);
    const QList<QLabel *> labels = m_window->content()->previewPane()->findChildren<QLabel *>();
    const bool said = std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
        return label->text() == u"No contacts are selected"_s;
    });
    QVERIFY(said);
    // Printing an empty choice ends in an error message, worded like the preview's note but with a
    // full stop.
    m_model->printLabels();
    QCOMPARE(m_model->errorMessage(), u"No contacts are selected."_s);
}

// The .moc file is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestContactsView)
#include "tst_contactsview.moc"
