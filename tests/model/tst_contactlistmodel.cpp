// SPDX-License-Identifier: MIT
// The Contacts view's table model, without the view: its columns, check marks that are the
// model's choice, contacts without an address, the search typed a key at a time, sorting by
// each column, and the bulk actions over the rows shown.
#include "model/ContactListModel.h"

#include "ModelTestSupport.h"
#include "model/AppModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The address goes into the record twice: as separate fields for the columns and as one text of
// several lines. Carl passes an empty street, so his streetLines holds one empty string rather
// than no entries.
ContactRecord contact(qint64 id, const QString &name, const QString &street, const QString &city,
                      const QString &country, qint32 source)
{
    PostalAddress address;
    address.streetLines = {street};
    address.city = city;
    address.country = country;
    QStringList lines{street, city, country};
    // A null QString equals any empty one, so every blank part goes. Ann's text becomes "12 Oak
    // St" and "Springfield" with no empty last line for her missing country, and Carl's becomes
    // empty.
    lines.removeAll(QString());
    ContactRecord record =
        ContactRecord::build({.onLabel = name}, address, {}, lines.join(u'\n'));
    // The id has to match the record's place in the list, because tests use the same number as a
    // row of the unfiltered list and as an id for isChosen(). The source is the position in the
    // LoadedFile's file names: 0 is Friends.vcf, 1 is Club.csv.
    record.id = id;
    record.source = source;
    return record;
}

// In the loader's order (by name). Zoë and her copy in the second file are duplicates;
// Carl has no address.
QList<ContactRecord> records()
{
    return {contact(0, u"Ann Lee"_s, u"12 Oak St"_s, u"Springfield"_s, u""_s, 0),
            contact(1, u"Carl Dunn"_s, u""_s, u""_s, u""_s, 0),
            contact(2, u"Eve Fox"_s, u"7 Elm St"_s, u"Albany"_s, u"Canada"_s, 1),
            contact(3, u"Zoë Brontë"_s, u"3 Rue Haute"_s, u"Québec"_s, u"Canada"_s, 0),
            contact(4, u"Zoë Brontë"_s, u"3 Rue Haute"_s, u"Québec"_s, u"Canada"_s, 1)};
}

// Reads the display text row by row, so the result follows the current search and sort order. Call
// waitForRows() first after changing either.
QStringList column(const ContactListModel &list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append(list.index(row, column).data().toString());
    return texts;
}

} // namespace

class TestContactListModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and around each data row, so no
    // search, sort or choice carries over.
    void init();
    void cleanup();

    void columns();
    void checkMarksAreTheChoice();
    void contactsWithoutAnAddressAreGreyed();
    void duplicatesAreMarked();
    void searchAsTheUserTypes_data();
    void searchAsTheUserTypes();
    void searchTypedOneKeyAtATime();
    void sortByEachColumn_data();
    void sortByEachColumn();
    void sortKeepsTheSearch();
    void bulkActionsActOnWhatIsShown();
    void counts();
    void newFileShowsNewRows();

private:
    void waitForRows(const ContactListModel &list);

    // Members are destroyed in reverse order, so the tester goes before the list it watches, and
    // the list before the model it was built on. Keep this order when adding members.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<ContactListModel> m_list;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestContactListModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings file lies in a new temporary folder, so a run neither reads nor changes the
    // user's own settings.
    m_model = std::make_unique<AppModel>(
        AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
    // The file is set before the list exists, so every test also covers a list that is built on a
    // model already holding contacts.
    m_model->setFile(LoadedFile{{u"/data/Friends.vcf"_s, u"/data/Club.csv"_s}, records()});
    m_list = std::make_unique<ContactListModel>(*m_model);
    // The tester listens to the list's signals and checks its rows and indexes at each change. A
    // broken model rule then fails whichever test is running, even one that looks at something
    // else.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    waitForRows(*m_list);
}

void TestContactListModel::cleanup()
{
    // Teardown runs against the order of init(): the tester, then the list, and the model last,
    // once background work has ended.
    m_tester.reset();
    m_list.reset();
    // Work started for the list may still be running in the global pool after the list is gone.
    // Waiting for it, and then delivering the events it queued, keeps that work from overlapping
    // the next test.
    QTRY_VERIFY(QThreadPool::globalInstance()->activeThreadCount() == 0);
    QCoreApplication::processEvents();
    m_model.reset();
}

void TestContactListModel::waitForRows(const ContactListModel &list)
{
    // QTRY_VERIFY keeps the event loop turning while it polls, which a plain loop on isUpdating()
    // would not do.
    QTRY_VERIFY(!list.isUpdating());
}

void TestContactListModel::columns()
{
    QCOMPARE(m_list->columnCount(), 5);
    QStringList headings;
    for (int c = 0; c < m_list->columnCount(); ++c)
        headings.append(m_list->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headings, (QStringList{u"Name"_s, u"Address"_s, u"City"_s, u"Country"_s, u"File"_s}));
    QCOMPARE(m_list->rowCount(), 5);
    QCOMPARE(column(*m_list, ContactListModel::NameColumn),
             (QStringList{u"Ann Lee"_s, u"Carl Dunn"_s, u"Eve Fox"_s, u"Zoë Brontë"_s, u"Zoë Brontë"_s}));
    // An expected QString() matches any empty text, since null and empty strings compare equal.
    // Carl's blank cells pass either way.
    QCOMPARE(column(*m_list, ContactListModel::AddressColumn),
             (QStringList{u"12 Oak St"_s, QString(), u"7 Elm St"_s, u"3 Rue Haute"_s, u"3 Rue Haute"_s}));
    QCOMPARE(column(*m_list, ContactListModel::CityColumn),
             (QStringList{u"Springfield"_s, QString(), u"Albany"_s, u"Québec"_s, u"Québec"_s}));
    QCOMPARE(column(*m_list, ContactListModel::CountryColumn),
             (QStringList{QString(), QString(), u"Canada"_s, u"Canada"_s, u"Canada"_s}));
    // The loaded paths are cut to the bare file name: source 1 gives "/data/Club.csv", shown as
    // "Club.csv".
    QCOMPARE(column(*m_list, ContactListModel::FileColumn),
             (QStringList{u"Friends.vcf"_s, u"Friends.vcf"_s, u"Club.csv"_s, u"Friends.vcf"_s,
                          u"Club.csv"_s}));
}

void TestContactListModel::checkMarksAreTheChoice()
{
    const QModelIndex eve = m_list->index(2, ContactListModel::NameColumn);
    QCOMPARE(eve.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(eve.flags() & Qt::ItemIsUserCheckable);
    // Only the name column carries a check box. The others must return no check state at all,
    // because a view draws a box for any valid value, even Unchecked.
    QVERIFY(!(m_list->index(2, ContactListModel::CityColumn).flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!m_list->index(2, ContactListModel::CityColumn).data(Qt::CheckStateRole).isValid());

    // The spy starts after the rows have settled, so it counts this one change alone. A single
    // toggle must give exactly one dataChanged.
    QSignalSpy changed(m_list.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(m_list->setData(eve, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!m_model->isChosen(2));
    QCOMPARE(eve.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QCOMPARE(changed.size(), 1);
    // A change in the model shows here too.
    m_model->setChosen(2, true);
    QCOMPARE(eve.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // Writing through the display role is refused, so contact texts cannot be edited from the
    // table.
    QVERIFY(!m_list->setData(eve, Qt::Unchecked, Qt::DisplayRole));
}

void TestContactListModel::contactsWithoutAnAddressAreGreyed()
{
    const QModelIndex carl = m_list->index(1, ContactListModel::NameColumn);
    QVERIFY(!(carl.flags() & Qt::ItemIsEnabled));
    QVERIFY(!(carl.flags() & Qt::ItemIsUserCheckable));
    QCOMPARE(carl.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QCOMPARE(carl.data(Qt::ToolTipRole).toString(), u"No address: gets no label"_s);
    // The flags only keep a view from offering the box. A direct setData() call has to be refused
    // as well, or Carl would be chosen without an address to print.
    QVERIFY(!m_list->setData(carl, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!m_model->isChosen(1));
}

void TestContactListModel::duplicatesAreMarked()
{
    // The role gives the id of the contact that is duplicated, or -1 for none. records() marks
    // nothing itself: contacts 3 and 4 differ only in id and source, and the earlier one counts as
    // the original.
    QCOMPARE(m_list->index(3, 0).data(ContactListModel::DuplicateOfRole).toLongLong(), -1);
    QCOMPARE(m_list->index(4, 0).data(ContactListModel::DuplicateOfRole).toLongLong(), 3);
    QCOMPARE(m_list->index(4, 0).data(Qt::ToolTipRole).toString(),
             u"Duplicate of Zoë Brontë (Friends.vcf)"_s);
    QCOMPARE(m_list->index(4, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QCOMPARE(m_list->index(4, 0).data(ContactListModel::IdRole).toLongLong(), 4);
}

void TestContactListModel::searchAsTheUserTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing typed") << QString()
                                   << QStringList{u"Ann Lee"_s, u"Carl Dunn"_s, u"Eve Fox"_s,
                                                  u"Zoë Brontë"_s, u"Zoë Brontë"_s};
    QTest::newRow("accent left off") << u"zoe"_s << QStringList{u"Zoë Brontë"_s, u"Zoë Brontë"_s};
    QTest::newRow("city, in capitals, without accent")
        << u"QUEBEC"_s << QStringList{u"Zoë Brontë"_s, u"Zoë Brontë"_s};
    QTest::newRow("a country") << u"canada"_s
                               << QStringList{u"Eve Fox"_s, u"Zoë Brontë"_s, u"Zoë Brontë"_s};
    // Each word must match, but they may match in different fields: "canada" finds three contacts
    // by country, and "elm" leaves only Eve, by her street.
    QTest::newRow("two words") << u"canada elm"_s << QStringList{u"Eve Fox"_s};
    QTest::newRow("a street") << u"oak st"_s << QStringList{u"Ann Lee"_s};
    QTest::newRow("a contact without an address") << u"carl"_s << QStringList{u"Carl Dunn"_s};
    QTest::newRow("nobody") << u"xyz"_s << QStringList{};
    QTest::newRow("only spaces") << u"   "_s
                                 << QStringList{u"Ann Lee"_s, u"Carl Dunn"_s, u"Eve Fox"_s,
                                                u"Zoë Brontë"_s, u"Zoë Brontë"_s};
}

void TestContactListModel::searchAsTheUserTypes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    m_list->setFilterText(text);
    waitForRows(*m_list);
    QCOMPARE(column(*m_list, ContactListModel::NameColumn), expected);
    // The search text comes back exactly as typed, with its capitals and spaces, and not in the
    // form used for matching.
    QCOMPARE(m_list->filterText(), text);
}

void TestContactListModel::searchTypedOneKeyAtATime()
{
    QSignalSpy updated(m_list.get(), &ContactListModel::updated);
    const QString text = u"zoë québec"_s;
    // The ten prefixes, from "z" to the whole text, are set without returning to the event loop,
    // so each one replaces a search whose result has not been delivered yet. The check below
    // allows nine updates at most.
    for (qsizetype length = 1; length <= text.size(); ++length)
        m_list->setFilterText(text.left(length));
    waitForRows(*m_list);
    QCOMPARE(column(*m_list, ContactListModel::NameColumn),
             (QStringList{u"Zoë Brontë"_s, u"Zoë Brontë"_s}));
    // Overtaken searches never reach the rows: far fewer updates than keys.
    QVERIFY(updated.size() < text.size());
    // Taking letters away widens the search again.
    m_list->setFilterText(u"z"_s);
    waitForRows(*m_list);
    QCOMPARE(m_list->rowCount(), 2);
    m_list->setFilterText(QString());
    waitForRows(*m_list);
    QCOMPARE(m_list->rowCount(), 5);
}

// Addresses sort by the value of their numbers: 3 Rue Haute, 7 Elm St, 12 Oak St, then Carl's
// blank. Plain text order would put 12 first.
void TestContactListModel::sortByEachColumn_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("name") << int(ContactListModel::NameColumn) << int(Qt::AscendingOrder)
                          << QList<qint64>{0, 1, 2, 3, 4};
    QTest::newRow("name, descending") << int(ContactListModel::NameColumn) << int(Qt::DescendingOrder)
                                      << QList<qint64>{4, 3, 2, 1, 0};
    // Blank texts last; equal texts in the loader's order.
    QTest::newRow("address") << int(ContactListModel::AddressColumn) << int(Qt::AscendingOrder)
                             << QList<qint64>{3, 4, 2, 0, 1};
    QTest::newRow("city") << int(ContactListModel::CityColumn) << int(Qt::AscendingOrder)
                          << QList<qint64>{2, 3, 4, 0, 1};
    // Descending is the exact reverse of ascending, so the blank city comes first and the equal
    // Québec rows swap to 4, 3.
    QTest::newRow("city, descending") << int(ContactListModel::CityColumn) << int(Qt::DescendingOrder)
                                      << QList<qint64>{1, 0, 4, 3, 2};
    QTest::newRow("country") << int(ContactListModel::CountryColumn) << int(Qt::AscendingOrder)
                             << QList<qint64>{2, 3, 4, 0, 1};
    // Club.csv holds 2 and 4, Friends.vcf holds 0, 1 and 3. Within a file the loader's order
    // stays.
    QTest::newRow("file") << int(ContactListModel::FileColumn) << int(Qt::AscendingOrder)
                          << QList<qint64>{2, 4, 0, 1, 3};
}

void TestContactListModel::sortByEachColumn()
{
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(QList<qint64>, expected);
    m_list->sort(sortColumn, Qt::SortOrder(order));
    waitForRows(*m_list);
    QCOMPARE(m_list->shownIds(), expected);
    QCOMPARE(m_list->sortColumn(), sortColumn);
}

void TestContactListModel::sortKeepsTheSearch()
{
    m_list->setFilterText(u"canada"_s);
    // The sort is asked for while the search may still be under way, so neither request may drop
    // the other. Of the matches 2, 3 and 4, Club.csv gives 2 and 4 and Friends.vcf gives 3.
    m_list->sort(ContactListModel::FileColumn, Qt::AscendingOrder);
    waitForRows(*m_list);
    QCOMPARE(m_list->shownIds(), (QList<qint64>{2, 4, 3}));
    m_list->sort(ContactListModel::FileColumn, Qt::DescendingOrder);
    waitForRows(*m_list);
    QCOMPARE(m_list->shownIds(), (QList<qint64>{3, 4, 2}));
    // rowOf() turns an id into its current row: 3 is now on top, while Ann's 0 is hidden by the
    // search and gives -1.
    QCOMPARE(m_list->rowOf(3), 0);
    QCOMPARE(m_list->rowOf(0), -1);
}

void TestContactListModel::bulkActionsActOnWhatIsShown()
{
    m_list->setFilterText(u"canada"_s);
    waitForRows(*m_list);
    m_list->chooseNoneShown();
    // Ann does not match "canada", so she keeps her mark through all three bulk actions.
    QVERIFY(m_model->isChosen(0));
    QVERIFY(!m_model->isChosen(2));
    QVERIFY(!m_model->isChosen(3));
    m_list->chooseShown(); // the duplicate stays out while duplicates are skipped
    QVERIFY(m_model->isChosen(2));
    QVERIFY(m_model->isChosen(3));
    QVERIFY(!m_model->isChosen(4));
    m_list->invertShown();
    QVERIFY(!m_model->isChosen(2));
    QVERIFY(!m_model->isChosen(3));
    QVERIFY(m_model->isChosen(0));
}

void TestContactListModel::counts()
{
    // The three selected are 0, 2 and 3. Carl has no address and contact 4 is a skipped duplicate.
    QCOMPARE(m_list->countsText(), u"3 selected \u00B7 5 shown \u00B7 5 total"_s);
    QSignalSpy counts(m_list.get(), &ContactListModel::countsChanged);
    m_list->setFilterText(u"zoe"_s);
    waitForRows(*m_list);
    QVERIFY(!counts.isEmpty());
    // The selected count covers the whole file, not just the rows shown: it stays 3 with only the
    // two Zoës visible, and drops to 2 when hidden Ann is unchosen.
    QCOMPARE(m_list->countsText(), u"3 selected \u00B7 2 shown \u00B7 5 total"_s);
    m_model->setChosen(0, false);
    QCOMPARE(m_list->countsText(), u"2 selected \u00B7 2 shown \u00B7 5 total"_s);
}

void TestContactListModel::newFileShowsNewRows()
{
    m_list->setFilterText(u"ann"_s);
    waitForRows(*m_list);
    QCOMPARE(m_list->rowCount(), 1);
    // The new contacts reuse ids 0 and 1, so ids alone could not tell old rows from new ones. The
    // names and file names compared below can.
    m_model->setFile(LoadedFile{{u"/data/Other.csv"_s},
                                {contact(0, u"Anna Berg"_s, u"1 Elm"_s, u"Bonn"_s, u""_s, 0),
                                 contact(1, u"Bo Ek"_s, u"2 Elm"_s, u"Bonn"_s, u""_s, 0)}});
    waitForRows(*m_list);
    // The search stays and applies to the new list.
    QCOMPARE(column(*m_list, ContactListModel::NameColumn), (QStringList{u"Anna Berg"_s}));
    QCOMPARE(column(*m_list, ContactListModel::FileColumn), (QStringList{u"Other.csv"_s}));
    m_model->setFile(std::nullopt);
    waitForRows(*m_list);
    QCOMPARE(m_list->rowCount(), 0);
    // With no file open the text is empty rather than a line of zeros.
    QCOMPARE(m_list->countsText(), QString());
}

QTEST_MAIN(TestContactListModel)
#include "tst_contactlistmodel.moc"
