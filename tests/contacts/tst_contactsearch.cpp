// SPDX-License-Identifier: MIT
// Finding contacts by what the user types: folding (case, accents, punctuation, spacing),
// which contacts a query matches, and the whole-list index agreeing with a plain search.
#include "contacts/ContactSearch.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a contact whose full address is its own street, city and country, one per line, with the
// country line left out when empty. The full address therefore holds nothing the columns lack. The
// address type is "home" for every contact made here.
ContactRecord contact(const QString &name, const QString &street, const QString &city,
                      const QString &country = {})
{
    PostalAddress address;
    address.streetLines = {street};
    address.city = city;
    address.country = country;
    QString full = street + u'\n' + city;
    if (!country.isEmpty())
        full += u'\n' + country;
    return ContactRecord::build({.onLabel = name}, address, u"home"_s, full);
}

} // namespace

// Follows a search from the typed text to the contacts found. fold() brings query and contact to
// the same plain form, terms() cuts the folded query into words, and matches() wants every word
// somewhere in the contact's search text. The index tests then take matches() as the measure: an
// index over the whole list must give the same contacts, whether searched in full or narrowed from
// an earlier result.
class TestContactSearch : public QObject
{
    Q_OBJECT

private slots:
    void fold_data();
    void fold();
    void terms_data();
    void terms();
    void matches_data();
    void matches();
    void fullAddressIsSearchedOnlyWhenItIsTheOnlyAddress();
    void indexAgreesWithAPlainSearch();
    void narrowingAgreesWithAFullSearch();
};

void TestContactSearch::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter case") << u"ANN Lee"_s << u"ann lee"_s;
    QTest::newRow("accents, precomposed") << u"Zoë Brontë"_s << u"zoe bronte"_s;
    QTest::newRow("accents, decomposed") << u"Zoe\u0308"_s << u"zoe"_s;
    QTest::newRow("cedilla and ring") << u"Ça Ångström"_s << u"ca angstrom"_s;
    QTest::newRow("typographic apostrophe") << u"O’Brien"_s << u"obrien"_s;
    QTest::newRow("straight apostrophe") << u"O'Brien"_s << u"obrien"_s;
    // Punctuation is removed without leaving a space, so "Mary-Jane" becomes one word and is found
    // by typing "maryjane".
    QTest::newRow("hyphen and full stop") << u"Mary-Jane St."_s << u"maryjane st"_s;
    QTest::newRow("runs of white space") << u"  Ann\t \nLee  "_s << u"ann lee"_s;
    QTest::newRow("no-break space") << u"12\u00A0Oak"_s << u"12 oak"_s;
    QTest::newRow("ligature") << u"ﬁne"_s << u"fine"_s;
    QTest::newRow("full-width letters") << u"ＡＢＣ"_s << u"abc"_s;
    // Dropping the "&" leaves two spaces side by side, which shrink to one. Plus, dollar and angle
    // brackets are symbols rather than punctuation and stay.
    QTest::newRow("symbols stay, punctuation goes") << u"Smith & Co. + $5 <ok>"_s
                                                    << u"smith co + $5 <ok>"_s;
    QTest::newRow("other scripts stay") << u"山田 太郎"_s << u"山田 太郎"_s;
    QTest::newRow("Greek, case folded") << u"ΑΘΗΝΑ"_s << u"αθηνα"_s;
    QTest::newRow("invisible characters go") << u"An\u200Bn\u00ADe"_s << u"anne"_s;
    // Tab and line feed are control characters too, but an earlier row expects them to act as
    // spaces, so white space has to be recognised before control characters are dropped.
    QTest::newRow("control characters go") << u"A\u0000B\u0007C"_s << u"abc"_s;
    QTest::newRow("only punctuation") << u"…!?"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestContactSearch::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ContactSearch::fold(text), expected);
}

void TestContactSearch::terms_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<QByteArray>>("expected");

    QTest::newRow("one word") << u"Ann"_s << QList<QByteArray>{"ann"};
    QTest::newRow("two words") << u" ann   LEE "_s << QList<QByteArray>{"ann", "lee"};
    QTest::newRow("accents as UTF-8 never stay") << u"Zoë"_s << QList<QByteArray>{"zoe"};
    QTest::newRow("other scripts as UTF-8") << u"山田"_s << QList<QByteArray>{"山田"};
    QTest::newRow("only spaces") << u"   "_s << QList<QByteArray>{};
    // Each mark folds to nothing, so no empty term may be left over; an empty term would be found
    // in any text.
    QTest::newRow("only punctuation") << u"- , ."_s << QList<QByteArray>{};
}

void TestContactSearch::terms()
{
    QFETCH(QString, query);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(ContactSearch::terms(query), expected);
}

void TestContactSearch::matches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("expected");

    // The contact: Zoë O’Brien, 12 Oak St., Québec, Canada
    QTest::newRow("name, plain letters") << u"zoe"_s << true;
    QTest::newRow("name, with the accent") << u"Zoë"_s << true;
    QTest::newRow("part of a word") << u"brie"_s << true;
    QTest::newRow("without the apostrophe") << u"obrien"_s << true;
    QTest::newRow("with another apostrophe") << u"o'brien"_s << true;
    QTest::newRow("city without accent") << u"QUEBEC"_s << true;
    QTest::newRow("country") << u"canada"_s << true;
    QTest::newRow("words in any order, any column") << u"quebec zoe oak"_s << true;
    // The query is folded like the contact, giving the terms "oak" and "st", so its full stop does
    // no harm.
    QTest::newRow("street with its full stop") << u"oak st."_s << true;
    QTest::newRow("address type") << u"home"_s << true;
    QTest::newRow("one word missing") << u"zoe paris"_s << false;
    QTest::newRow("another name") << u"ann"_s << false;
    // The search text keeps a line feed between columns, as in "12 oak st\nquebec", so a word
    // cannot match across the gap.
    QTest::newRow("a word across two columns") << u"stquebec"_s << false;
    // A query without terms asks for nothing, so every contact matches; the row with only
    // punctuation ends the same way.
    QTest::newRow("empty query") << QString() << true;
    QTest::newRow("only punctuation") << u"…"_s << true;
}

void TestContactSearch::matches()
{
    QFETCH(QString, query);
    QFETCH(bool, expected);
    const ContactRecord record =
        contact(u"Zoë O’Brien"_s, u"12 Oak St."_s, u"Québec"_s, u"Canada"_s);
    // The same answer must come from the record itself and from search text prepared beforehand.
    QCOMPARE(ContactSearch::matches(record, ContactSearch::terms(query)), expected);
    QCOMPARE(ContactSearch::matches(ContactSearch::searchText(record), ContactSearch::terms(query)),
             expected);
}

void TestContactSearch::fullAddressIsSearchedOnlyWhenItIsTheOnlyAddress()
{
    // A full address composed of the columns adds nothing; one typed whole into its cell is
    // the only place the address is.
    PostalAddress parts;
    parts.streetLines = {u"1 Elm St"_s};
    parts.city = u"Salem"_s;
    const ContactRecord composed =
        ContactRecord::build({.onLabel = u"Ann"_s}, parts, {}, u"1 Elm St\nSalem"_s);
    QCOMPARE(ContactSearch::searchText(composed), QByteArray("ann\n1 elm st\nsalem"));

    const ContactRecord whole =
        ContactRecord::build({.onLabel = u"Ann"_s}, {}, {}, u"1 Elm St\nSalem"_s);
    // Inside the full address the line break folds to a space, while the line feed after the name
    // separates two columns.
    QCOMPARE(ContactSearch::searchText(whole), QByteArray("ann\n1 elm st salem"));
    QVERIFY(ContactSearch::matches(whole, ContactSearch::terms(u"salem"_s)));
}

void TestContactSearch::indexAgreesWithAPlainSearch()
{
    const QStringList names{u"Ann Lee"_s, u"Zoë Brontë"_s, u"Bob O’Neil"_s, u""_s, u"Åsa Berg"_s};
    const QStringList cities{u"Springfield"_s, u"Québec"_s, u"Berlin"_s, u""_s};
    QList<ContactRecord> records;
    // The fixed seed gives the same 500 contacts on every run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (int i = 0; i < 500; ++i) {
        // The running number makes names differ and gives queries of digits something to find.
        // With the empty name the text starts with a space, as in " 7".
        const QString name = names.at(random.bounded(names.size())) + u' ' + QString::number(i);
        records.append(contact(name, QString::number(random.bounded(99)) + u" Oak St"_s,
                               cities.at(random.bounded(cities.size()))));
    }
    const ContactSearch::Index index = ContactSearch::Index::build(records);
    QCOMPARE(index.size(), records.size());

    // These cover no terms at all, accents already folded, words from two columns and a word that
    // no contact has. "1 oak" is two terms, not a phrase, so the 1 may come from the name's number
    // as well.
    const QStringList queries{u""_s,      u"a"_s,     u"ann"_s,      u"zoe"_s,  u"bronte quebec"_s,
                              u"oak 7"_s, u"neil"_s,  u"springfield"_s, u"asa berg"_s,
                              u"xyz"_s,   u"1 oak"_s, u"9"_s};
    for (const QString &query : queries) {
        const QList<QByteArray> terms = ContactSearch::terms(query);
        QList<qint32> expected;
        // Positions are gathered in rising order, so matching() must return them in list order
        // too.
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (ContactSearch::matches(records.at(i), terms))
                expected.append(qint32(i));
        }
        QCOMPARE(index.matching(terms), expected);
    }
}

void TestContactSearch::narrowingAgreesWithAFullSearch()
{
    QList<ContactRecord> records;
    // The remainders 17 and 5 have no common factor, so street numbers and towns pair up in many
    // ways.
    for (int i = 0; i < 300; ++i)
        records.append(contact(u"Person %1"_s.arg(i), u"%1 Main St"_s.arg(i % 17), u"Town %1"_s.arg(i % 5)));
    const ContactSearch::Index index = ContactSearch::Index::build(records);
    // Typed one key at a time: each step searches only what the step before found.
    const QString typed = u"person 1 main st town 3"_s;
    // No terms match everything, so the narrowing starts from the full list.
    QList<qint32> found = index.matching({});
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        const QList<QByteArray> terms = ContactSearch::terms(typed.left(length));
        // Searching only the earlier result is enough because one more key either lengthens the
        // last term or starts a new one, and both can only remove contacts. A contact found by
        // "tow" was already found by "to".
        found = index.matching(terms, found);
        QCOMPARE(found, index.matching(terms));
    }
    // Guards against two empty lists agreeing all the way: number 13, "Person 13" at "13 Main St"
    // in "Town 3", has every typed word.
    QVERIFY(!found.isEmpty());
}

QTEST_GUILESS_MAIN(TestContactSearch)
#include "tst_contactsearch.moc"
