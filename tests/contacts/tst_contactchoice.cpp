// SPDX-License-Identifier: MIT
// The choice of contacts as values: what a new list starts with, which records a choice
// keeps, when a choice (not the addresses) leaves nothing, and the fingerprints that find the
// same contacts again in a re-exported file.
#include "contacts/ContactChoice.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Without a street the full address stays empty, which is how the tests make a contact that has no
// address. With one it is the street and the city on two lines, such as "1 Elm St\nSalem".
ContactRecord person(const QString &name, const QString &street = {}, const QString &city = {})
{
    PostalAddress address;
    address.streetLines = {street};
    address.city = city;
    const QString full = street.isEmpty() ? QString() : street + u'\n' + city;
    return ContactRecord::build({.onLabel = name}, address, {}, full);
}

// Reduces records to their names in list order, so that a single comparison checks both who was
// kept and in which order.
QStringList names(const QList<ContactRecord> &records)
{
    QStringList result;
    for (const ContactRecord &record : records)
        result.append(record.displayName());
    return result;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row.
class TestContactChoice : public QObject
{
    Q_OBJECT

private slots:
    void initialChoice_data();
    void initialChoice();
    void chosenKeepsOrder();
    void leavesNothing_data();
    void leavesNothing();
    void fingerprintsFollowTheContent();
    void identicalEntriesAreToldApart();
};

void TestContactChoice::initialChoice_data()
{
    // Holds one entry per record: -1 for a record that repeats none, otherwise the index of the
    // record it repeats.
    QTest::addColumn<QList<qint64>>("duplicateOf");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<ContactChoice::Mask>("expected");

    QTest::newRow("no duplicates") << QList<qint64>{-1, -1} << true << ContactChoice::Mask{true, true};
    // Records 1 and 3 both point at record 0, so just those two start unselected.
    QTest::newRow("duplicates skipped")
        << QList<qint64>{-1, 0, -1, 0} << true << ContactChoice::Mask{true, false, true, false};
    // The same list as above, but with skipping off the duplicate indexes have no effect on the
    // mask.
    QTest::newRow("duplicates kept")
        << QList<qint64>{-1, 0, -1, 0} << false << ContactChoice::Mask{true, true, true, true};
    QTest::newRow("empty list") << QList<qint64>{} << true << ContactChoice::Mask{};
}

void TestContactChoice::initialChoice()
{
    QFETCH(QList<qint64>, duplicateOf);
    QFETCH(bool, skip);
    QFETCH(ContactChoice::Mask, expected);
    QCOMPARE(ContactChoice::initial(duplicateOf, skip), expected);
}

void TestContactChoice::chosenKeepsOrder()
{
    const QList<ContactRecord> records{person(u"A"_s), person(u"B"_s), person(u"C"_s)};
    QCOMPARE(names(ContactChoice::chosen(records, {true, false, true})), (QStringList{u"A"_s, u"C"_s}));
    // An empty mask means that no choice was made and keeps everyone.
    QCOMPARE(names(ContactChoice::chosen(records, {})), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // A mask of nothing but false is a real choice of nobody. It must not be treated like the
    // empty mask above.
    QCOMPARE(names(ContactChoice::chosen(records, {false, false, false})), QStringList());
}

void TestContactChoice::leavesNothing_data()
{
    QTest::addColumn<QList<ContactRecord>>("records");
    QTest::addColumn<ContactChoice::Mask>("mask");
    // Tells whether contacts without an address are written as well. It decides if Bob counts as
    // output in the rows below.
    QTest::addColumn<bool>("withoutAddressToo");
    QTest::addColumn<bool>("expected");

    const ContactRecord addressed = person(u"Ann"_s, u"1 Elm St"_s, u"Salem"_s);
    const ContactRecord unaddressed = person(u"Bob"_s);
    QTest::newRow("all chosen") << QList<ContactRecord>{addressed, unaddressed}
                                << ContactChoice::Mask{true, true} << false << false;
    QTest::newRow("empty choice means all") << QList<ContactRecord>{addressed}
                                            << ContactChoice::Mask{} << false << false;
    // Bob is selected but has no address, so nothing is written. The choice is to blame, because
    // Ann would have been written had she been selected.
    QTest::newRow("the addressed one left out") << QList<ContactRecord>{addressed, unaddressed}
                                                << ContactChoice::Mask{false, true} << false << true;
    // The same mask as in the row before. Now Bob is written without an address, so something is
    // left.
    QTest::newRow("left out, but the unaddressed one is written")
        << QList<ContactRecord>{addressed, unaddressed} << ContactChoice::Mask{false, true} << true
        << false;
    QTest::newRow("everyone left out, unaddressed too")
        << QList<ContactRecord>{addressed, unaddressed} << ContactChoice::Mask{false, false} << true
        << true;
    // Bob could not be written even if he were selected, so leaving him out changes nothing and
    // the answer is false.
    QTest::newRow("no addresses: the addresses' fault, not the choice's")
        << QList<ContactRecord>{unaddressed} << ContactChoice::Mask{false} << false << false;
    // With no records there is nothing to choose from, so the choice is not what leaves the result
    // empty.
    QTest::newRow("no records") << QList<ContactRecord>{} << ContactChoice::Mask{} << false << false;
}

void TestContactChoice::leavesNothing()
{
    QFETCH(QList<ContactRecord>, records);
    QFETCH(ContactChoice::Mask, mask);
    QFETCH(bool, withoutAddressToo);
    QFETCH(bool, expected);
    QCOMPARE(ContactChoice::leavesNothing(records, mask, withoutAddressToo), expected);
    QCOMPARE(ContactChoice::noneChosenMessage(), u"No contacts are selected."_s);
}

void TestContactChoice::fingerprintsFollowTheContent()
{
    const QList<ContactRecord> before{person(u"Ann"_s, u"1 Elm St"_s, u"Salem"_s),
                                      person(u"Bob"_s, u"2 Oak St"_s, u"Salem"_s),
                                      person(u"Cy"_s, u"3 Ash St"_s, u"Salem"_s)};
    // Re-exported: Bob gone, Dee new, Cy moved house, the rest in another order.
    const QList<ContactRecord> after{person(u"Dee"_s, u"4 Fir St"_s, u"Salem"_s),
                                     person(u"Cy"_s, u"9 Ash St"_s, u"Salem"_s),
                                     person(u"Ann"_s, u"1 Elm St"_s, u"Salem"_s)};
    // Entry i is the fingerprint of record i, so the indexes below are positions in the two lists
    // above.
    const QList<quint64> old = ContactChoice::fingerprints(before);
    const QList<quint64> now = ContactChoice::fingerprints(after);
    // Ann moved from position 0 to position 2, so her position must not enter the number.
    QCOMPARE(now.at(2), old.at(0));                 // Ann: the same contact
    QVERIFY(!QSet<quint64>(old.cbegin(), old.cend()).contains(now.at(0))); // Dee: new
    // His name and city are the same; the house number going from 3 to 9 is enough to make a new
    // number.
    QVERIFY(!QSet<quint64>(old.cbegin(), old.cend()).contains(now.at(1))); // Cy: changed
    QCOMPARE(QSet<quint64>(old.cbegin(), old.cend()).size(), 3);

    // A full address composed of the columns plays no part: a change in the formatter's
    // layout does not make everyone new.
    PostalAddress annsAddress;
    // Street and city must equal those that person() sets for Ann, so that the composed text is
    // all that differs in the next record.
    annsAddress.streetLines = {u"1 Elm St"_s};
    annsAddress.city = u"Salem"_s;
    const ContactRecord relaidOut =
        ContactRecord::build({.onLabel = u"Ann"_s}, annsAddress, {}, u"SALEM\n1 Elm St"_s);
    QCOMPARE(ContactChoice::fingerprints({relaidOut}).constFirst(), old.at(0));
    // A text moving to another column is another contact.
    const ContactRecord moved =
        ContactRecord::build({.prefix = u"Ann"_s}, annsAddress, {}, u"1 Elm St\nSalem"_s);
    // The address and the full text are Ann's own, so the difference can come only from her name
    // standing in the prefix. A number made from the joined texts alone would be the same here.
    QVERIFY(ContactChoice::fingerprints({moved}).constFirst() != old.at(0));
}

void TestContactChoice::identicalEntriesAreToldApart()
{
    const ContactRecord ann = person(u"Ann"_s, u"1 Elm St"_s, u"Salem"_s);
    const ContactRecord bob = person(u"Bob"_s, u"2 Oak St"_s, u"Salem"_s);
    // Ann stands at 0, 2 and 3. Her three equal entries and Bob's must give four different
    // numbers, or a saved choice could not tell her copies apart.
    const QList<quint64> twice = ContactChoice::fingerprints({ann, bob, ann, ann});
    QCOMPARE(QSet<quint64>(twice.cbegin(), twice.cend()).size(), 4);
    // The nth copy is always the same number, wherever it stands.
    const QList<quint64> again = ContactChoice::fingerprints({ann, ann, bob});
    QCOMPARE(again.at(0), twice.at(0));
    // The second Ann is at index 1 here and was at index 2 before: it is her rank among equal
    // entries that counts.
    QCOMPARE(again.at(1), twice.at(2));
    // Bob has one copy in both lists, so the number of Anns before him does not change his number.
    QCOMPARE(again.at(2), twice.at(1));
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestContactChoice)
#include "tst_contactchoice.moc"
