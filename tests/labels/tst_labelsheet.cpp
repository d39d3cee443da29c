// SPDX-License-Identifier: MIT
// The sheet summary the window shows, the label count it is made from (which must agree with
// the labels the sheet really gets), and where the labels go on real sheets: the start on a
// partly used sheet and copies of each label. Which records become labels is tested through
// the window's model (tst_appmodel) and the batch command (tst_cli_labels), its two callers.
#include "labels/LabelSheet.h"

#include "contacts/ContactRecord.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The postal address stays empty and the address text goes in as build()'s last argument, so
// "{Full Address}" reads "1 Elm St" for an addressed person and nothing for one with addressed
// false. The id is set after build(), which isn't given one.
ContactRecord person(qint64 id, const QString &first, bool addressed = true)
{
    ContactRecord record = ContactRecord::build({.first = first}, PostalAddress{}, {},
                                                addressed ? u"1 Elm St"_s : QString());
    record.id = id;
    return record;
}

// Shared by placement() and fedAsMade(). Bob has a name but no address, so he tests that such a
// record gets no label: the three labels expected are Ann, Cy and Di. Changing this list changes
// the expected lines, and the choice masks in fedAsMade_data() are matched to it by position.
const QList<ContactRecord> people{person(1, u"Ann"_s), person(2, u"Bob"_s, false),
                                  person(3, u"Cy"_s), person(4, u"Di"_s)};

} // namespace

// Most of these tests check one way of working out labels against another: a count against the
// list made, a range of slots against the same range cut from the whole list, a piecewise feed
// against the list made at once. Expected values written out by hand are kept for the summary
// text, the placement rows and the label counts. Qt Test pairs each test with the function of the
// same name ending in _data and runs it once for each row.
class TestLabelSheet : public QObject
{
    Q_OBJECT

private slots:
    void previewSummary_data();
    void previewSummary();
    void placement_data();
    void placement();
    void labelCountAgreesWithTheLabels_data();
    void labelCountAgreesWithTheLabels();
    void labelsInSlotsAreThoseOfTheWholeSheet_data();
    void labelsInSlotsAreThoseOfTheWholeSheet();
    void fedAsMade_data();
    void fedAsMade();
};

void TestLabelSheet::previewSummary_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<QString>("expected");
    // No labels still reads as one sheet, so the sheet count has a floor of 1 and "labels" is
    // plural for zero.
    QTest::newRow("none") << 0 << 30 << 0 << u"0 labels \u00B7 1 sheet"_s;
    QTest::newRow("one") << 1 << 30 << 0 << u"1 label \u00B7 1 sheet"_s;
    QTest::newRow("a full sheet") << 30 << 30 << 0 << u"30 labels \u00B7 1 sheet"_s;
    QTest::newRow("one more") << 31 << 30 << 0 << u"31 labels \u00B7 2 sheets"_s;
    QTest::newRow("two full sheets") << 60 << 30 << 0 << u"60 labels \u00B7 2 sheets"_s;
    QTest::newRow("return address sheet") << 80 << 80 << 0 << u"80 labels \u00B7 1 sheet"_s;
    // Slots already used count towards the sheet: 4 used and 26 new make exactly 30, so one sheet
    // is enough. The next row adds one label, 4 + 27 = 31, and needs a second sheet.
    QTest::newRow("the rest of a used sheet") << 26 << 30 << 4 << u"26 labels \u00B7 1 sheet"_s;
    QTest::newRow("one past a used sheet") << 27 << 30 << 4 << u"27 labels \u00B7 2 sheets"_s;
    // firstSlot counts from 0, so 29 is the last slot of 30, and 29 + 1 = 30 still fits on one
    // sheet.
    QTest::newRow("started on the last slot") << 1 << 30 << 29 << u"1 label \u00B7 1 sheet"_s;
}

void TestLabelSheet::previewSummary()
{
    QFETCH(int, labels);
    QFETCH(int, perSheet);
    QFETCH(int, firstSlot);
    // QTEST reads the "expected" column of the current row itself, which is why that column has no
    // QFETCH above.
    QTEST(LabelSheet::previewSummary(labels, perSheet, firstSlot), "expected");
}

// The labels of three addressed people (and one without an address), by start and copies.
void TestLabelSheet::placement_data()
{
    QTest::addColumn<QString>("templateID");
    QTest::addColumn<bool>("repeatOne");
    // "start" counts slots from 1 and "firstSlot" from 0, so a start of 5 is expected to give slot
    // 4.
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<QStringList>("firstLines"); // each label's first line, in order
    QTest::addColumn<qint64>("firstSlot");
    QTest::newRow("as before") << u"5160"_s << false << qint64(1) << qint64(1)
                               << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(0);
    QTest::newRow("copies one after another")
        << u"5160"_s << false << qint64(1) << qint64(2)
        << QStringList{u"Ann"_s, u"Ann"_s, u"Cy"_s, u"Cy"_s, u"Di"_s, u"Di"_s} << qint64(0);
    QTest::newRow("a start leaves the labels as they are")
        << u"5160"_s << false << qint64(5) << qint64(1)
        << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(4);
    // Only one slot is left on this sheet, yet all three labels are still expected: a late start
    // moves labels on to further sheets and drops none.
    QTest::newRow("the last slot") << u"5160"_s << false << qint64(30) << qint64(1)
                                   << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(29);
    // A start outside the sheet is brought back to the nearest slot on it: 31 on a 30-slot sheet
    // gives slot 29, and in the next row 0 gives slot 0.
    QTest::newRow("a start past the sheet keeps to its last slot")
        << u"5160"_s << false << qint64(31) << qint64(1)
        << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(29);
    QTest::newRow("a start before the first slot") << u"5160"_s << false << qint64(0)
                                                   << qint64(1)
                                                   << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s}
                                                   << qint64(0);
    // Repeating takes the first addressed person and fills from the start to the end of the sheet.
    // Start 78 is slot 77, which leaves slots 77, 78 and 79 of the 80 on a 5167 sheet, hence three
    // labels.
    QTest::newRow("repeating fills the rest of the sheet")
        << u"5167"_s << true << qint64(78) << qint64(1)
        << QStringList{u"Ann"_s, u"Ann"_s, u"Ann"_s} << qint64(77);
    // Copies multiply the slots that are left: start 79 leaves 2 slots, and 2 × 3 copies gives 6
    // labels.
    QTest::newRow("repeating with copies")
        << u"5167"_s << true << qint64(79) << qint64(3)
        << QStringList(6, u"Ann"_s) << qint64(78);
    // The limit applies to each person, not to the whole run: 1000 copies become 99 each, 297
    // labels in all, still grouped by person.
    QTest::newRow("copies are at most 99")
        << u"5160"_s << false << qint64(1) << qint64(1000)
        << (QStringList(99, u"Ann"_s) + QStringList(99, u"Cy"_s) + QStringList(99, u"Di"_s))
        << qint64(0);
}

void TestLabelSheet::placement()
{
    QFETCH(QString, templateID);
    QFETCH(bool, repeatOne);
    QFETCH(qint64, start);
    QFETCH(qint64, copies);
    QFETCH(QStringList, firstLines);
    QFETCH(qint64, firstSlot);
    const LabelTemplate t = LabelTemplate::named(templateID);
    LabelStyle style;
    style.layout = u"{First Name}\n{Full Address}"_s;
    const LabelSheet::Placement placement{start, copies};
    // The template is needed here because its slot count sets the upper limit for the start.
    QCOMPARE(placement.firstSlot(t), firstSlot);
    const QList<QStringList> labels =
        LabelSheet::labelContents(people, t, style, repeatOne, std::nullopt, placement);
    QStringList first;
    for (const QStringList &label : labels) {
        // Both layout lines have text for everyone who gets a label. QCOMPARE leaves the test when
        // it fails, so constFirst() below is not reached with an empty label.
        QCOMPARE(label.size(), 2);
        first.append(label.constFirst());
    }
    QCOMPARE(first, firstLines);
}

namespace {

// A record with the given column values (by heading); other columns empty. It has an
// address when its "Full Address" has a line.
ContactRecord record(qint64 id, const QHash<QString, QString> &values)
{
    // A heading missing from the map gives an empty string, so callers list just the columns they
    // care about.
    const auto value = [&values](const char *heading) {
        return values.value(QString::fromLatin1(heading));
    };
    PostalAddress address;
    address.streetLines = {value("Street Address"), value("Street Address 2")};
    address.subLocality = value("Neighborhood");
    address.city = value("City");
    address.subAdministrativeArea = value("County / Region");
    address.state = value("State / Province");
    address.postalCode = value("ZIP / Postal Code");
    address.country = value("Country");
    address.isoCountryCode = value("Country Code");
    // The address text is passed on as given and not put together here from the street and city. A
    // caller can therefore make a record with a street but no address, which
    // labelsInSlotsAreThoseOfTheWholeSheet() relies on.
    ContactRecord r = ContactRecord::build(
        {.onLabel = value("Name on Label"), .prefix = value("Prefix"), .first = value("First Name"),
         .middle = value("Middle Name"), .last = value("Last Name"), .suffix = value("Suffix"),
         .organization = value("Organization")},
        address, value("Address Type"), value("Full Address"));
    r.id = id;
    // Every value given landed in its column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // This guards the tests against a wrong setup: a value that build() changed or put
        // elsewhere would make the expected counts meaningless. It stops the run with qFatal
        // because QCOMPARE returns without a value and so can't be used in a function that returns
        // a record.
        if (r.value(ContactRecord::headings().indexOf(it.key())) != it.value())
            qFatal("record(): %s did not land in its column", qPrintable(it.key()));
    }
    return r;
}

} // namespace

void TestLabelSheet::labelCountAgreesWithTheLabels_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("repeatOne");
    QTest::addColumn<qsizetype>("expected");

    // Counted over the records of labelCountAgreesWithTheLabels(): six with an address.
    QTest::newRow("the default layout") << u"{First Name} {Last Name}\n{Full Address}"_s << false << qsizetype(6);
    // Ann Lee, Acme Inc., Bo, Chu and Di make five. Record 1 has no name parts and is counted
    // through its Name on Label; record 5 has neither, so its label is empty and not counted.
    QTest::newRow("name parts only: a company's Name on Label stands in")
        << u"{First Name} {Last Name}"_s << false << qsizetype(5);
    QTest::newRow("a name part all lack: the company's Name on Label stands in")
        << u"{Suffix}"_s << false << qsizetype(1);
    // The Name on Label doesn't stand in for a field that isn't a name part, so Acme's label is
    // empty here too.
    QTest::newRow("a field all are empty in") << u"{Neighborhood}"_s << false << qsizetype(0);
    // Record 2 holds two spaces, which count as empty. Record 3 begins with a tab but has text
    // after it, so it is the one counted.
    QTest::newRow("a value of spaces only") << u"{Organization}"_s << false << qsizetype(1);
    // A line whose placeholders all come out empty is dropped together with its fixed text, so no
    // label reads just "To:". A line without placeholders, as in the next row, stays for all six
    // addressed records.
    QTest::newRow("text of its own does not keep a line") << u"To: {Neighborhood}"_s << false
                                                         << qsizetype(0);
    QTest::newRow("text alone") << u"Occupant"_s << false << qsizetype(6);
    QTest::newRow("an unknown placeholder stays") << u"{Nickname}"_s << false << qsizetype(6);
    // Names in braces match whatever their case and outer spaces: records 0 to 3 have a city,
    // which gives 4.
    QTest::newRow("placeholder spaces and case") << u"{ city }"_s << false << qsizetype(4);
    QTest::newRow("a value that is a line break") << u"{County / Region}"_s << false << qsizetype(0);
    QTest::newRow("spaces only") << u"   \n  "_s << false << qsizetype(0);
    // Without its closing brace this is plain text, so it prints for all six addressed records,
    // even the two without a city.
    QTest::newRow("an unclosed brace") << u"{City"_s << false << qsizetype(6);
    QTest::newRow("empty layout") << QString() << false << qsizetype(0);
    QTest::newRow("repeat: one full sheet") << u"{City}"_s << true << qsizetype(30);
    // The repeated label is the one of record 0, which has no suffix. Record 1 would give a label
    // for this layout, but the search doesn't move on to it, so the result is 0 and not a full
    // sheet.
    QTest::newRow("repeat: the repeated label is empty") << u"{Suffix}"_s << true << qsizetype(0);
}

void TestLabelSheet::labelCountAgreesWithTheLabels()
{
    QFETCH(QString, layout);
    QFETCH(bool, repeatOne);
    // The expected counts in the data function are worked out by hand from these seven records, so
    // a change to any value here means going through those rows again. Record 6 has a name but no
    // address and must not be counted for any layout.
    const QList<ContactRecord> records{
        record(0, {{u"First Name"_s, u"Ann"_s}, {u"Last Name"_s, u"Lee"_s},
                   {u"City"_s, u"Salem"_s}, {u"Full Address"_s, u"1 Main St\nSalem"_s}}),
        record(1, {{u"Name on Label"_s, u"Acme Inc."_s}, {u"City"_s, u"Troy"_s},
                   {u"Full Address"_s, u"2 Oak Rd\nTroy"_s}}),
        record(2, {{u"First Name"_s, u"Bo"_s}, {u"Organization"_s, u"  "_s},
                   {u"County / Region"_s, u"\n"_s}, {u"City"_s, u"Nome"_s},
                   {u"Full Address"_s, u"Nome"_s}}),
        record(3, {{u"Last Name"_s, u"Chu"_s}, {u"Organization"_s, u"\tChu & Co"_s},
                   {u"City"_s, u"Erie"_s}, {u"Full Address"_s, u"Erie"_s}}),
        record(4, {{u"First Name"_s, u"Di"_s}, {u"Full Address"_s, u"3 Elm St"_s}}),
        record(5, {{u"Full Address"_s, u"9 Pine Ct"_s}}),
        record(6, {{u"First Name"_s, u"No"_s}, {u"Last Name"_s, u"Address"_s}}),
    };
    LabelStyle style;
    style.layout = layout;
    const LabelTemplate sheet = LabelTemplate::named(u"5160"_s);
    const qsizetype count = LabelSheet::labelCount(records, sheet, style, repeatOne, std::nullopt);
    QCOMPARE(count, LabelSheet::labelContents(records, sheet, style, repeatOne, std::nullopt).size());
    QTEST(count, "expected");

    // Counted from the flags kept for the list, with every record chosen and with some left
    // out: the same as the labels of the chosen records.
    const QList<bool> labelled = LabelSheet::labelled(records, style);
    // There is one flag for each record, also for those without a label, so that flags, records
    // and choice can be matched by position.
    QCOMPARE(labelled.size(), records.size());
    QCOMPARE(LabelSheet::labelCount(records, labelled, {}, sheet, repeatOne, std::nullopt), count);
    // Leaves out records 1 and 3. With the default layout, records 0, 2, 4 and 5 remain, since 6
    // has no address, and two copies make 8 labels. When "{City}" repeats, start 3 leaves 28 slots
    // and two copies make 56.
    const ContactChoice::Mask someLeftOut{true, false, true, false, true, true, true};
    const LabelSheet::Placement twoCopies{.start = 3, .copies = 2};
    QCOMPARE(LabelSheet::labelCount(records, labelled, someLeftOut, sheet, repeatOne, std::nullopt,
                                    twoCopies),
             LabelSheet::labelContents(records, someLeftOut, sheet, style, repeatOne, std::nullopt,
                                       twoCopies)
                 .size());
}

void TestLabelSheet::labelsInSlotsAreThoseOfTheWholeSheet_data()
{
    QTest::addColumn<bool>("someLeftOut");
    QTest::addColumn<bool>("repeatOne");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<qint64>("fromSlot");
    QTest::addColumn<qint64>("count");
    // Over 40 records (every fifth without an address, every seventh without a name or
    // street, which "{Street}" leaves without lines) on Avery 5160, 30 slots a sheet.
    QTest::newRow("the first sheet") << false << false << qint64(1) << qint64(1) << qint64(0) << qint64(30);
    QTest::newRow("the second sheet: what is left") << false << false << qint64(1) << qint64(1) << qint64(30) << qint64(30);
    QTest::newRow("past the end") << false << false << qint64(1) << qint64(1) << qint64(60) << qint64(30);
    // Slots 0 to 3 are used up, so the answer begins with the first label and holds 26, not 30.
    QTest::newRow("a used first sheet") << false << false << qint64(5) << qint64(1) << qint64(0) << qint64(30);
    // Of the 40 records 27 give a label: 8 lack an address, 6 lack a name and street, and record
    // 17 lacks both. Placed from slot 4 they end at slot 30, so the second sheet has a single
    // label.
    QTest::newRow("a used first sheet, the next") << false << false << qint64(5) << qint64(1) << qint64(30) << qint64(30);
    QTest::newRow("copies split between sheets") << false << false << qint64(1) << qint64(3) << qint64(30) << qint64(30);
    // Start 2 is slot 1, so slots 7 to 11 are labels 6 to 10 of the run: all three copies for
    // record 4, then two of the three for record 5. The range ends inside a group of copies.
    QTest::newRow("copies, a slot in the middle") << false << false << qint64(2) << qint64(3) << qint64(7) << qint64(5);
    QTest::newRow("a choice") << true << false << qint64(1) << qint64(1) << qint64(0) << qint64(30);
    // The choice leaves 17 labels, so two copies make 34, in slots 2 to 35. The second sheet then
    // holds the last six.
    QTest::newRow("a choice, copies, later") << true << false << qint64(3) << qint64(2) << qint64(30) << qint64(30);
    QTest::newRow("repeat") << false << true << qint64(1) << qint64(1) << qint64(0) << qint64(30);
    QTest::newRow("repeat, a used sheet, copies") << true << true << qint64(4) << qint64(2) << qint64(30) << qint64(30);
    QTest::newRow("nothing asked for") << false << false << qint64(1) << qint64(1) << qint64(10) << qint64(0);
}

void TestLabelSheet::labelsInSlotsAreThoseOfTheWholeSheet()
{
    QFETCH(bool, someLeftOut);
    QFETCH(bool, repeatOne);
    QFETCH(qint64, start);
    QFETCH(qint64, copies);
    QFETCH(qint64, fromSlot);
    QFETCH(qint64, count);
    QList<ContactRecord> records;
    ContactChoice::Mask chosen;
    for (int i = 0; i < 40; ++i) {
        QHash<QString, QString> columns;
        // Record 3, for example, has an address but no name or street, so its label comes out
        // empty and takes no slot.
        if (i % 7 != 3) {
            columns.insert(u"First Name"_s, u"P%1"_s.arg(i));
            columns.insert(u"Street Address"_s, u"%1 Elm St"_s.arg(i));
        }
        // Record 2 has a name and street but no address text. The layout below would give it two
        // lines, yet it must not get a label.
        if (i % 5 != 2)
            columns.insert(u"Full Address"_s, u"%1 Elm St\nSalem"_s.arg(i));
        records.append(record(i, columns));
        // The mask gets an entry for every record, also when nobody is left out, so it matches the
        // list by position.
        chosen.append(!someLeftOut || i % 3 != 0);
    }
    LabelStyle style;
    style.layout = u"{First Name}\n{Street Address}"_s;
    const LabelTemplate sheet = LabelTemplate::named(u"5160"_s);
    const LabelSheet::Placement placement{.start = start, .copies = copies};
    const QList<QStringList> whole =
        LabelSheet::labelContents(records, chosen, sheet, style, repeatOne, std::nullopt, placement);
    const qint64 firstSlot = placement.firstSlot(sheet);
    // The labels of those slots in the whole sheet.
    QList<QStringList> expected;
    for (qint64 slot = fromSlot; slot < fromSlot + count; ++slot) {
        // Turns a slot on the sheets into a place in the label list: with start 5, slot 4 is label
        // 0 and slot 3 is -1, a used slot.
        const qint64 index = slot - firstSlot;
        // Used slots and slots after the last label add nothing, not even an empty label, so the
        // expected list may be shorter than count.
        if (index >= 0 && index < whole.size())
            expected.append(whole.at(index));
    }
    // The flags cover all the records, not just the chosen ones; the choice is passed separately.
    QCOMPARE(LabelSheet::labelsInSlots(records, LabelSheet::labelled(records, style), chosen, sheet,
                                       style, repeatOne, std::nullopt, placement, fromSlot, count),
             expected);
}

// The labels handed out a few at a time are the labels made at once, in the same order,
// whatever the pieces asked for.
void TestLabelSheet::fedAsMade_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("repeatOne");
    QTest::addColumn<qint64>("copies");
    // An empty mask stands for no choice made, so everyone is included. That differs from a mask
    // with all entries false, which includes nobody.
    QTest::addColumn<QList<bool>>("mask");
    QTest::addColumn<qsizetype>("piece");

    const QString both = u"{First Name}\n{Full Address}"_s;
    QTest::newRow("one at a time") << both << false << qint64(1) << QList<bool>() << qsizetype(1);
    QTest::newRow("a page at a time") << both << false << qint64(1) << QList<bool>() << qsizetype(30);
    // Nine labels in pieces of two: the second piece holds Ann's last copy and Cy's first, so the
    // feed has to remember how many copies it has handed out.
    QTest::newRow("copies split across pieces")
        << both << false << qint64(3) << QList<bool>() << qsizetype(2);
    QTest::newRow("copies are at most 99")
        << both << false << qint64(1000) << QList<bool>() << qsizetype(30);
    // Bob is chosen but has no address, so just Cy's two copies come out and the first piece of
    // three is already short.
    QTest::newRow("a choice") << both << false << qint64(2)
                              << QList<bool>{false, true, true, false} << qsizetype(3);
    // The mask says nothing about Bob, Cy and Di. The row asks that the feed treats them as
    // labelContents() does.
    QTest::newRow("a choice shorter than the list")
        << both << false << qint64(1) << QList<bool>{true} << qsizetype(1);
    QTest::newRow("a choice of nobody") << both << false << qint64(1)
                                        << QList<bool>{false, false, false, false} << qsizetype(5);
    QTest::newRow("labels that come out empty are left off")
        << u"{Suffix}"_s << false << qint64(1) << QList<bool>() << qsizetype(4);
    // Start 3 leaves 28 slots, and two copies make 56 labels, which is exactly eight pieces of
    // seven. The end shows only in a ninth, empty piece.
    QTest::newRow("repeating ignores the choice")
        << both << true << qint64(2) << QList<bool>{false, false, false, true} << qsizetype(7);
    QTest::newRow("repeating an empty label") << u"{Suffix}"_s << true << qint64(1)
                                              << QList<bool>() << qsizetype(30);
}

void TestLabelSheet::fedAsMade()
{
    QFETCH(QString, layout);
    QFETCH(bool, repeatOne);
    QFETCH(qint64, copies);
    QFETCH(QList<bool>, mask);
    QFETCH(qsizetype, piece);
    const LabelTemplate t = LabelTemplate::named(u"5160"_s);
    LabelStyle style;
    style.layout = layout;
    const LabelSheet::Placement placement{3, copies};
    const QList<QStringList> made =
        LabelSheet::labelContents(people, mask, t, style, repeatOne, std::nullopt, placement);

    LabelSheet::LabelFeed feed(people, mask, t, style, repeatOne, std::nullopt, placement);
    // Asked before anything is taken, so the feed has to know at once whether any label will come,
    // also when every label turns out empty.
    QCOMPARE(feed.atEnd(), made.isEmpty());
    QList<QStringList> fed;
    for (;;) {
        const QList<QStringList> taken = feed.take(piece);
        QVERIFY(taken.size() <= piece);
        fed.append(taken);
        // A piece smaller than asked for marks the end. This needs a piece size of at least 1,
        // since with 0 the loop would not stop.
        if (taken.size() < piece)
            break;
    }
    QVERIFY(feed.atEnd());
    // Asking again after the end must give an empty list and not start over.
    QVERIFY(feed.take(piece).isEmpty());
    QCOMPARE(fed, made);
}

// The tests compare text and numbers, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestLabelSheet)
#include "tst_labelsheet.moc"
